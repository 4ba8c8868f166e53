#include "rueckgewinnung.h"

#include "appcontext.h"
#include "atomicwrite.h"
#include "db/database.h"
#include "fehlergrenze.h"
#include "schema.h"
#include "settings.h"
#include "ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kerfa::rueckgewinnung {

std::function<void(int)> nachTauschschritt;

namespace {

const QString plandateiname = QStringLiteral("plan");
const QByteArray kennung = QByteArrayLiteral("KERFA-Rueckgewinnung 1");

// A name read back from the plan is taken only as a plain name inside the data folder.
bool einfacherName(const QString &name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// Whether anything (also a dangling link) has this name.
bool vorhanden(const QString &pfad)
{
    struct stat st;
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

// rename(2): replaces an existing target in one step.
bool umbenennen(const QString &von, const QString &nach, QString *grund = nullptr)
{
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    if (grund) {
        const int err = errno;
        const QString g = dateifehlerGrund(err);
        *grund = g.isEmpty() ? QString::fromLocal8Bit(std::strerror(err)) : g;
    }
    return false;
}

QString br2(const AppContext &ctx)
{
    return ctx.Zeilenumbruch + ctx.Zeilenumbruch;
}

QStringList arbeitsordner(const AppContext &ctx)
{
    return QDir(ctx.Programmpfad)
        .entryList({arbeitsordnerMuster()}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

QString arbeitsordnerMuster()
{
    return QStringLiteral(".rueckgewinnung-*");
}

QString ablagename(const QString &datenordner, const QDateTime &jetzt)
{
    const QString basis = QStringLiteral("Vor_Rueckgewinnung_") + jetzt.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QDir d(datenordner);
    QString name = basis;
    for (int i = 2; vorhanden(d.filePath(name)); ++i)
        name = basis + QLatin1Char('_') + QString::number(i);
    return name;
}

QString teilarchivname(const QString &archivname)
{
    return QLatin1Char('.') + archivname + QStringLiteral(".teil");
}

QString abbildname(const QString &datenbankname)
{
    return QLatin1Char('.') + datenbankname + QStringLiteral(".sicherung");
}

QString komprimatname(const QString &datenbankname)
{
    // The extension ("mdb") replaced by "$$$".
    return datenbankname.left(datenbankname.size() - 3) + QStringLiteral("$$$");
}

bool planSchreiben(const QString &arbeitsordner, const Plan &plan, QString *fehler)
{
    QByteArray text = kennung + '\n';
    text += QByteArrayLiteral("stand ") + (plan.rueckgaengig ? "rueckgaengig" : plan.getauscht ? "getauscht" : "tauschen")
            + '\n';
    text += "archiv " + plan.archiv.toUtf8() + '\n';
    text += "ablage " + plan.ablage.toUtf8() + '\n';
    for (const QString &n : plan.namen)
        text += (plan.ersetzt.contains(n) ? "ersetzt " : "neu ") + n.toUtf8() + '\n';
    text += "ende\n";
    return writeFileAtomically(QDir(arbeitsordner).filePath(plandateiname), text, fehler);
}

std::optional<Plan> planLesen(const QString &arbeitsordner)
{
    QFile f(QDir(arbeitsordner).filePath(plandateiname));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    if (zeilen.size() < 5 || zeilen.first() != kennung)
        return std::nullopt;
    Plan plan;
    bool ende = false;
    bool stand = false;
    for (qsizetype i = 1; i < zeilen.size() && !ende; ++i) {
        const QByteArray &z = zeilen.at(i);
        const qsizetype leer = z.indexOf(' ');
        const QByteArray art = leer < 0 ? z : z.left(leer);
        const QString wert = leer < 0 ? QString() : QString::fromUtf8(z.mid(leer + 1));
        if (art == "ende") {
            ende = true;
        } else if (art == "stand") {
            plan.getauscht = wert == QStringLiteral("getauscht");
            plan.rueckgaengig = wert == QStringLiteral("rueckgaengig");
            stand = true;
        } else if (art == "archiv") {
            plan.archiv = wert;
        } else if (art == "ablage") {
            if (!einfacherName(wert))
                return std::nullopt;
            plan.ablage = wert;
        } else if (art == "neu" || art == "ersetzt") {
            if (!einfacherName(wert))
                return std::nullopt;
            plan.namen << wert;
            if (art == "ersetzt")
                plan.ersetzt.insert(wert);
        } else {
            return std::nullopt;
        }
    }
    if (!ende || !stand || plan.ablage.isEmpty())
        return std::nullopt;
    return plan;
}

bool tauschen(const QString &datenordner, const QString &arbeitsordner, Plan &plan, QString *fehler)
{
    const QDir daten(datenordner);
    const QDir arbeit(arbeitsordner);
    const QDir ablage(daten.filePath(plan.ablage));
    auto nein = [&](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (!QDir().mkpath(ablage.path()))
        return nein(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ablage.path())));
    int getauscht = 0;
    for (const QString &n : std::as_const(plan.namen)) {
        const QString ziel = daten.filePath(n);
        const QString neu = arbeit.filePath(n);
        const QString alt = ablage.filePath(n);
        QString grund;
        if (vorhanden(neu)) {
            // The file in its place goes aside first; after a crash between the two renames it
            // is aside already.
            if (vorhanden(ziel) && !vorhanden(alt) && !umbenennen(ziel, alt, &grund))
                return nein(QStringLiteral("Die Datei %1 konnte nicht beiseitegelegt werden (%2).").arg(n, grund));
            if (!umbenennen(neu, ziel, &grund))
                return nein(QStringLiteral("Die Datei %1 konnte nicht ersetzt werden (%2).").arg(n, grund));
        } else if (!vorhanden(ziel) || (plan.ersetzt.contains(n) && !vorhanden(alt))) {
            // Moved in already only when the file it replaced is aside; otherwise it is lost.
            return nein(QStringLiteral("Die Datei %1 aus der Backup-Datei fehlt.").arg(n));
        }
        ++getauscht;
        if (nachTauschschritt)
            nachTauschschritt(getauscht);
    }
    plan.getauscht = true;
    // When the mark cannot be written, the next start finds every file in place and marks it.
    planSchreiben(arbeitsordner, plan, nullptr);
    return true;
}

bool zuruecknehmen(const QString &datenordner, const QString &arbeitsordner, const Plan &plan)
{
    const QDir daten(datenordner);
    const QDir arbeit(arbeitsordner);
    const QDir ablage(daten.filePath(plan.ablage));
    bool alleZurueck = true;
    for (auto it = plan.namen.crbegin(); it != plan.namen.crend(); ++it) {
        const QString &n = *it;
        const QString ziel = daten.filePath(n);
        const QString alt = ablage.filePath(n);
        if (vorhanden(alt)) {
            if (!umbenennen(alt, ziel))
                alleZurueck = false;
        } else if (!plan.ersetzt.contains(n) && !vorhanden(arbeit.filePath(n))) {
            // A file that came from the archive where there was none before.
            QFile::remove(ziel);
        }
    }
    QDir().rmdir(ablage.path());
    return alleZurueck;
}

void beimStartAufraeumen(AppContext &ctx)
{
    const QDir daten(ctx.Programmpfad);
    const QString br = br2(ctx);
    for (const QString &ordner : arbeitsordner(ctx)) {
        const QString pfad = daten.filePath(ordner);
        std::optional<Plan> plan = planLesen(pfad);
        if (!plan) {
            // Cut short while unpacking or checking: nothing of the data folder was touched.
            QDir(pfad).removeRecursively();
            if (ctx.ui)
                ctx.ui->message(QStringLiteral("Das Einspielen einer Datensicherung wurde beim letzten Programmlauf "
                                               "abgebrochen, bevor Dateien ersetzt wurden. Es wurden keine Daten "
                                               "verändert."),
                                Ui::Icon::Information);
            continue;
        }
        if (plan->getauscht)
            continue; // the database opens next; nachDemOeffnenAufraeumen removes the rest
        QString grund;
        bool fertig = !plan->rueckgaengig && tauschen(ctx.Programmpfad, pfad, *plan, &grund);
        if (fertig) {
            try {
                // The archive's database, now in place of the live one, which lies aside.
                datenbankoeffnenGeprueft(ctx.Datenbankpfad, true,
                                         QStringLiteral("%1 aus der Backup-Datei %2")
                                             .arg(QFileInfo(ctx.Datenbankpfad).fileName(), plan->archiv));
            } catch (const db::DbError &e) {
                fertig = false;
                grund = fehlergrund(e, QStringLiteral("Die Prüfung der zurückgespielten Datenbank"));
            }
        }
        if (fertig) {
            if (ctx.ui)
                ctx.ui->message(QStringLiteral("Das Einspielen der Backup-Datei %1 wurde beim letzten Programmlauf "
                                               "unterbrochen und ist jetzt abgeschlossen: alle Dateien der "
                                               "Backup-Datei sind eingelesen, die Datenbank ist geprüft.")
                                    .arg(plan->archiv),
                                Ui::Icon::Information);
            continue;
        }
        const bool zurueck = zuruecknehmen(ctx.Programmpfad, pfad, *plan);
        QDir(pfad).removeRecursively();
        QString text = QStringLiteral("Das Einspielen der Backup-Datei %1 wurde beim letzten Programmlauf "
                                      "unterbrochen und konnte nicht abgeschlossen werden.")
                           .arg(plan->archiv)
                       + br + (grund.isEmpty() ? QString() : grund + br);
        if (zurueck)
            text += QStringLiteral("Es wurde rückgängig gemacht: die bisherigen Dateien sind wieder an ihrem Platz.");
        else
            text += QStringLiteral("Es wurde rückgängig gemacht, soweit möglich. Die übrigen bisherigen Dateien "
                                   "liegen im Ordner %1.")
                        .arg(QDir::toNativeSeparators(daten.filePath(plan->ablage)));
        if (ctx.ui)
            ctx.ui->message(text, Ui::Icon::Warning);
    }

    // What a killed backup left: its unfinished archive, libzip's temporary copy of it (the
    // archive's name and six characters), the database snapshot and SQLite's journal of it (a
    // kill while the snapshot is written). What a killed compaction left: the compacted copy,
    // whole or in part, and its journal; the database itself is whole then, as the copy replaces
    // it only by one rename. Names are matched with their case; only regular files go (lstat): a
    // folder is the user's, and a link is neither followed nor removed.
    const QString db = QFileInfo(ctx.Datenbankpfad).fileName();
    const QString journal = QStringLiteral("-journal");
    const QStringList reste = daten.entryList(
        {teilarchivname(QStringLiteral("kerfa90_backup_*.zip")),
         teilarchivname(QStringLiteral("kerfa90_backup_*.zip")) + QStringLiteral(".??????"), abbildname(db),
         abbildname(db) + journal, komprimatname(db), komprimatname(db) + journal},
        QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive);
    for (const QString &rest : reste) {
        const QString pfad = daten.filePath(rest);
        struct stat st;
        if (::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode))
            QFile::remove(pfad);
    }
    // What earlier saves of the settings left beside the settings file, before it is read.
    einstellungsresteEntfernen(ctx.Programmpfad);
}

void nachDemOeffnenAufraeumen(AppContext &ctx)
{
    const QDir daten(ctx.Programmpfad);
    for (const QString &ordner : arbeitsordner(ctx)) {
        const QString pfad = daten.filePath(ordner);
        const std::optional<Plan> plan = planLesen(pfad);
        if (!plan || !plan->getauscht)
            continue;
        const QString ablage = daten.filePath(plan->ablage);
        if (QFileInfo(ablage).isDir() && !QFileInfo(ablage).isSymLink())
            QDir(ablage).removeRecursively();
        QDir(pfad).removeRecursively();
    }
}

} // namespace kerfa::rueckgewinnung
