#include "datensicherung.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <zip.h>

namespace kerfa::maintenance {

namespace {

const QString muster = QStringLiteral("kerfa90_backup_*.zip");

QString br2(const AppContext &ctx)
{
    return ctx.Zeilenumbruch + ctx.Zeilenumbruch;
}

// rename(2) replaces an existing target in one step; QFile::rename refuses to.
bool ersetzen(const QString &von, const QString &nach)
{
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

QString zipfehler(zip_t *za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

QString zipfehler(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// SQLite's side files and the single-instance lock belong to the running program, not to the data.
bool laufzeitdatei(const QString &name)
{
    return name.compare(QStringLiteral("kerfa.lock"), Qt::CaseInsensitive) == 0
           || name.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral("-wal"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral("-shm"), Qt::CaseInsensitive);
}

// An entry name from an archive is outside input: only a plain file name is taken.
bool sichererName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(QLatin1Char(':'))
           && !name.contains(QChar(0));
}

} // namespace

DatensicherungLogik::DatensicherungLogik(AppContext &ctx) : m_ctx(ctx) {}

QString DatensicherungLogik::archivname(const QString &arbeitsdatum)
{
    return QStringLiteral("kerfa90_backup_") + arbeitsdatum.mid(6, 4) + QLatin1Char('_') + arbeitsdatum.mid(3, 2)
           + QLatin1Char('_') + arbeitsdatum.mid(0, 2) + QStringLiteral(".zip");
}

bool DatensicherungLogik::gehoertInSicherung(const QString &dateiname)
{
    static const QStringList aus = {QStringLiteral("DLL"), QStringLiteral("EXE"), QStringLiteral("HLP"),
                                    QStringLiteral("TXT"), QStringLiteral("OCX"), QStringLiteral("VBX"),
                                    QStringLiteral("INI"), QStringLiteral("DOC"), QStringLiteral("ZIP")};
    return !aus.contains(dateiname.right(3).toUpper());
}

QStringList DatensicherungLogik::dateien() const
{
    return QDir(m_ctx.Programmpfad).entryList(QDir::Files, QDir::Name);
}

QStringList DatensicherungLogik::sicherungen() const
{
    return QDir(m_ctx.Programmpfad).entryList({muster}, QDir::Files, QDir::Name);
}

bool DatensicherungLogik::sicherungErstellen(const Fortschritt &fortschritt)
{
    Ui &ui = *m_ctx.ui;
    const QString name = archivname(m_ctx.Arbeitsdatum);
    const QString archiv = m_ctx.path(name);
    // With Yes the old archive stays until the new one is complete and renamed over it.
    if (QFileInfo::exists(archiv)
        && !ui.yes(QStringLiteral("Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben werden?")))
        return false;

    const QString dbname = QFileInfo(m_ctx.Datenbankpfad).fileName();
    // Hidden names, so that neither the file list nor a later backup picks them up.
    const QString teil = m_ctx.path(QLatin1Char('.') + name + QStringLiteral(".teil"));
    const QString abbild = m_ctx.path(QLatin1Char('.') + dbname + QStringLiteral(".sicherung"));
    auto fehlschlag = [&](const QString &grund) {
        QFile::remove(teil);
        QFile::remove(abbild);
        ui.message(QStringLiteral("Die Datensicherung konnte nicht erstellt werden.") + br2(m_ctx) + grund + br2(m_ctx)
                       + QStringLiteral("Die vorhandenen Datensicherungen wurden nicht verändert."),
                   Ui::Icon::Critical);
        return false;
    };

    // The database enters the archive as a consistent snapshot, never as a copy of the live file.
    QFile::remove(abbild);
    if (m_ctx.db) {
        try {
            m_ctx.db->exec(QStringLiteral("VACUUM INTO ?"), {abbild});
        } catch (const db::DbError &e) {
            return fehlschlag(e.message());
        }
    } else if (QFileInfo::exists(m_ctx.Datenbankpfad) && !QFile::copy(m_ctx.Datenbankpfad, abbild)) {
        return fehlschlag(QStringLiteral("Die Datenbank %1 konnte nicht gelesen werden.").arg(m_ctx.Datenbankpfad));
    }

    QFile::remove(teil);
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(teil).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht angelegt werden (%2).").arg(teil, zipfehler(err)));

    const QStringList liste = dateien();
    int erledigt = 0;
    for (const QString &datei : liste) {
        ++erledigt;
        if (!gehoertInSicherung(datei) || laufzeitdatei(datei)) {
            if (fortschritt)
                fortschritt(erledigt, int(liste.size()));
            continue;
        }
        const QString quelle = datei == dbname ? abbild : m_ctx.path(datei);
        zip_source_t *src = zip_source_file(za, QFile::encodeName(quelle).constData(), 0, 0);
        zip_int64_t idx = -1;
        if (src) {
            idx = zip_file_add(za, datei.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (idx < 0)
                zip_source_free(src);
        }
        if (idx < 0 || zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6) != 0) {
            const QString grund = zipfehler(za);
            zip_discard(za);
            return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht gesichert werden (%2).").arg(datei, grund));
        }
        if (fortschritt)
            fortschritt(erledigt, int(liste.size()));
    }
    // The files are read and compressed here; a file that cannot be read or a full disk fails now.
    if (zip_close(za) != 0) {
        const QString grund = zipfehler(za);
        zip_discard(za);
        return fehlschlag(QStringLiteral("Das Archiv konnte nicht geschrieben werden (%1).").arg(grund));
    }
    QFile::remove(abbild);
    if (!ersetzen(teil, archiv))
        return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(archiv));

    ui.message(QStringLiteral("Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im "
                              "Installationsverzeichnis von Kerfa 9.0 unter dem Dateinamen ")
                   + QDir::toNativeSeparators(archiv) + QStringLiteral(" abgelegt!") + br2(m_ctx)
                   + QStringLiteral("Bitte kopieren Sie die Datensicherungsdatei noch auf einen anderen Datenträger!"),
               Ui::Icon::Information);
    m_ctx.settings->setLetzteSicherung(m_ctx.Arbeitsdatum);
    return true;
}

QStringList DatensicherungLogik::archivAuspacken(const QString &archiv, const QString &ziel,
                                                 const QString &datenbankname, QString *fehler)
{
    auto nein = [&](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return QStringList();
    };
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return nein(QStringLiteral("Die Datei ist kein lesbares ZIP-Archiv (%1).").arg(zipfehler(err)));
    struct Schliessen { zip_t *z; ~Schliessen() { zip_discard(z); } } schliessen{za};

    const zip_int64_t anzahl = zip_get_num_entries(za, 0);
    QStringList namen;
    QSet<QString> klein;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const char *roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = roh ? QString::fromUtf8(roh) : QString();
        if (!sichererName(name))
            return nein(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag \"%1\".").arg(name));
        if (klein.contains(name.toLower()))
            return nein(QStringLiteral("Das Archiv enthält den Eintrag \"%1\" mehrfach.").arg(name));
        klein.insert(name.toLower());
        namen << name;
    }
    if (!namen.contains(datenbankname))
        return nein(QStringLiteral("Das Archiv enthält keine Datenbank %1.").arg(datenbankname));

    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const QString name = namen.at(int(i));
        zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!zf)
            return nein(QStringLiteral("Der Eintrag \"%1\" ist nicht lesbar (%2).").arg(name, zipfehler(za)));
        QFile aus(QDir(ziel).filePath(name));
        bool gut = aus.open(QIODevice::WriteOnly);
        char puffer[65536];
        zip_int64_t n = 0;
        // libzip checks the CRC when the entry is read to its end: a damaged entry ends in -1.
        while (gut && (n = zip_fread(zf, puffer, sizeof puffer)) > 0)
            gut = aus.write(puffer, n) == n;
        const QString zgrund = QString::fromLocal8Bit(zip_file_strerror(zf));
        const bool zok = zip_fclose(zf) == 0 && n == 0;
        gut = gut && aus.flush();
        aus.close();
        if (!zok)
            return nein(QStringLiteral("Der Eintrag \"%1\" ist beschädigt (%2).").arg(name, zgrund));
        if (!gut)
            return nein(QStringLiteral("Der Eintrag \"%1\" konnte nicht ausgepackt werden (%2).").arg(name, aus.errorString()));
    }

    // The archived database must be one of this program's: an SQLite file holding the herd.
    const QString dbdatei = QDir(ziel).filePath(datenbankname);
    QFile kopf(dbdatei);
    QByteArray anfang;
    if (kopf.open(QIODevice::ReadOnly))
        anfang = kopf.read(32);
    kopf.close();
    if (anfang.mid(4, 15) == "Standard Jet DB" || anfang.mid(4, 15) == "Standard ACE DB")
        return nein(QStringLiteral("Die Datenbank im Archiv stammt aus der Windows-Version von Kerfa. Bitte übernehmen "
                                   "Sie diese Daten mit \"Datenübernahme von Kerfa 8.0\"."));
    if (!anfang.startsWith(QByteArrayLiteral("SQLite format 3")))
        return nein(QStringLiteral("Die Datei %1 im Archiv ist keine Kerfa-Datenbank.").arg(datenbankname));
    try {
        auto probe = db::Database::open(dbdatei);
        probe->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten"));
    } catch (const db::DbError &) {
        return nein(QStringLiteral("Die Datei %1 im Archiv ist keine Kerfa-Datenbank.").arg(datenbankname));
    }
    return namen;
}

bool DatensicherungLogik::sicherungRueckgewinnen(const QString &markiert)
{
    Ui &ui = *m_ctx.ui;
    const QStringList liste = sicherungen();
    if (liste.isEmpty())
        return false;
    const QString name = markiert.isEmpty() ? liste.last() : markiert;
    const QString br = br2(m_ctx);
    if (name != liste.last()
        && !ui.yes(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!") + br
                   + QStringLiteral("Soll diese Datei wirklich verwendet werden?")))
        return false;
    if (!ui.yes(QStringLiteral("Durch das importieren der Backup-Datei werden die aktuell in Kerfa befindlichen Daten durch "
                               "die Daten in der Backup-Datei ersetzt. Soll das Backup wirklich eingespielt werden?")))
        return false;

    auto abgelehnt = [&](const QString &grund) {
        ui.message(QStringLiteral("Die Backup-Datei %1 kann nicht eingespielt werden.").arg(name) + br + grund + br
                       + QStringLiteral("Es wurden keine Daten verändert."),
                   Ui::Icon::Critical);
        return false;
    };
    Sitzung *sitzung = m_ctx.sitzung;
    if (!sitzung)
        return abgelehnt(QStringLiteral("Die Datenbank kann nicht geschlossen werden."));

    // Unpacked and checked beside the data first; the data folder is touched only after that.
    QTemporaryDir temp(m_ctx.path(QStringLiteral(".rueckgewinnung-XXXXXX")));
    if (!temp.isValid())
        return abgelehnt(QStringLiteral("Im Datenverzeichnis kann kein Arbeitsordner angelegt werden."));
    const QString dbname = QFileInfo(m_ctx.Datenbankpfad).fileName();
    ui.setBusy(true);
    QString fehler;
    const QStringList namen = archivAuspacken(m_ctx.path(name), temp.path(), dbname, &fehler);
    ui.setBusy(false);
    if (namen.isEmpty())
        return abgelehnt(fehler);

    const bool warOffen = sitzung->datenbankOffen();
    if (warOffen)
        sitzung->datenbankSchliessen();
    // Each file moves into place by rename; the one it replaces waits in the working folder, so
    // that a failed rename puts every earlier file back.
    QStringList getauscht;
    QSet<QString> hatteAlte;
    QString fehlgeschlagen;
    const QDir t(temp.path());
    const QString alt = QStringLiteral(".alt");
    for (const QString &n : namen) {
        const QString ziel = m_ctx.path(n);
        const bool vorhanden = QFileInfo::exists(ziel);
        if (vorhanden && !ersetzen(ziel, t.filePath(n + alt))) {
            fehlgeschlagen = n;
            break;
        }
        if (!ersetzen(t.filePath(n), ziel)) {
            if (vorhanden)
                ersetzen(t.filePath(n + alt), ziel);
            fehlgeschlagen = n;
            break;
        }
        if (vorhanden)
            hatteAlte.insert(n);
        getauscht << n;
    }
    if (!fehlgeschlagen.isEmpty()) {
        for (auto it = getauscht.crbegin(); it != getauscht.crend(); ++it) {
            if (hatteAlte.contains(*it))
                ersetzen(t.filePath(*it + alt), m_ctx.path(*it));
            else
                QFile::remove(m_ctx.path(*it));
        }
        if (warOffen) {
            try {
                sitzung->datenbankOeffnen();
            } catch (const db::DbError &e) {
                ui.message(sitzung->abweisungstext(e.message()), Ui::Icon::Critical);
                sitzung->programmBeenden();
                return false;
            }
        }
        return abgelehnt(QStringLiteral("Die Datei %1 konnte nicht ersetzt werden.").arg(fehlgeschlagen));
    }

    ui.message(QStringLiteral("Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten "
                              "Programmstart werden die Daten endgültig übernommen!"),
               Ui::Icon::Information);
    // No shut-down steps: the settings file from the archive stays as it was unpacked.
    sitzung->programmBeenden();
    return true;
}

void DatensicherungLogik::sicherungKopieren(int richtung, const QString &markiert, const QString &zielordner)
{
    Ui &ui = *m_ctx.ui;
    const QString m10 = QStringLiteral("Es ist ein Fehler aufgetreten. Bitte überprüfen Sie den Datenträger. Eine "
                                       "Datensicherung auf CD ist nur mit einem Brennprogramm möglich!");
    const QDir ordner(zielordner);
    if (zielordner.isEmpty() || !ordner.exists()) {
        ui.message(m10);
        return;
    }
    // Copied under a hidden name and renamed when complete, so a full medium leaves no half archive.
    auto kopieren = [](const QString &von, const QString &nach) {
        const QFileInfo fi(nach);
        const QString teil = fi.dir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".teil"));
        QFile::remove(teil);
        if (!QFile::copy(von, teil))
            return false;
        if (!ersetzen(teil, nach)) {
            QFile::remove(teil);
            return false;
        }
        return true;
    };
    if (richtung == 0) {
        const QStringList liste = sicherungen();
        if (liste.isEmpty())
            return;
        const QString name = markiert.isEmpty() ? liste.last() : markiert;
        if (name != liste.last()
            && !ui.yes(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!") + br2(m_ctx)
                       + QStringLiteral("Soll diese Datei auf Diskette kopiert werden?")))
            return;
        const QString ziel = ordner.filePath(name);
        if (QFileInfo::exists(ziel)
            && !ui.yes(QStringLiteral("Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die "
                                      "Datensicherung dennoch kopiert werden?")))
            return;
        ui.setBusy(true);
        const bool gut = kopieren(m_ctx.path(name), ziel);
        ui.setBusy(false);
        if (!gut) {
            ui.message(m10);
            return;
        }
        ui.message(QStringLiteral("Die Datensicherung wurde kopiert und ist unter ") + QDir::toNativeSeparators(ziel)
                   + QStringLiteral(" abgelegt."));
        return;
    }
    const QStringList gefunden = ordner.entryList({muster}, QDir::Files, QDir::Name);
    if (gefunden.isEmpty()) {
        ui.message(QStringLiteral("Auf dem Datenträger wurde keine Datensicherung gefunden!"));
        return;
    }
    ui.setBusy(true);
    for (const QString &n : gefunden) {
        if (!kopieren(ordner.filePath(n), m_ctx.path(n))) {
            ui.setBusy(false);
            ui.message(m10);
            return;
        }
    }
    ui.setBusy(false);
}

void DatensicherungLogik::alteSicherungenLoeschen()
{
    QStringList liste = sicherungen();
    if (liste.size() <= 3)
        return;
    if (!m_ctx.ui->yes(QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen auf Ihrem Rechner vorhanden.")
                       + br2(m_ctx)
                       + QStringLiteral("Sollen die ältesden Datensicherungen (bis auf die jünsten 3) gelöscht werden?")))
        return;
    while (liste.size() > 3) {
        if (!QFile::remove(m_ctx.path(liste.first())))
            break;
        liste = sicherungen();
    }
}

} // namespace kerfa::maintenance
