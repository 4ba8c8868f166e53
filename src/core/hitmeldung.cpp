#include "hitmeldung.h"

#include "appcontext.h"
#include "listfile.h"
#include "settings.h"
#include "ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace kerfa {

namespace {

struct Layout
{
    QString datei;
    QString kopf;
    int felder = 0;
    bool semikolonAmEnde = false;
};

Layout layoutOf(const QString &art)
{
    if (art == QLatin1String(HitGeburt))
        return {QStringLiteral("geburt.in"),
                QStringLiteral("LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB"), 9, true};
    if (art == QLatin1String(HitZugang))
        return {QStringLiteral("zugang.in"), QStringLiteral("LOM;BNR15;ZUGA_DAT"), 3, false};
    if (art == QLatin1String(HitAbgang))
        return {QStringLiteral("abgang.in"), QStringLiteral("LOM;BNR15;ABGA_DAT"), 3, false};
    if (art == QLatin1String(HitTod))
        return {QStringLiteral("tod.in"), QStringLiteral("LOM;BNR15;TOD_DAT"), 3, false};
    return {};
}

// Appends the line (and the header first when the file is new) with one write, so the
// reporting program, which takes the files at its start, never sees half a notice. A failed
// write is undone.
bool appendNotice(const QString &pfad, const QString &kopf, const QString &zeile, QString &fehler)
{
    const QFileInfo info(pfad);
    if (!info.absoluteDir().exists()) {
        fehler = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QFile file(pfad);
    bool neu = false;
    if (!file.exists()) {
        neu = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!neu && !file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fehler = QStringLiteral("Die Datei %1 kann nicht geöffnet werden (Ordner schreibgeschützt oder Datei in "
                                "Benutzung).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    const qint64 sizeBefore = file.size();
    QString text = zeile + QStringLiteral("\r\n");
    if (neu)
        text.prepend(kopf + QStringLiteral("\r\n"));
    const QByteArray bytes = encodeCp1252(text);
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    if (!ok) {
        file.resize(sizeBefore);
        file.close();
        if (neu)
            file.remove();
        fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (Datenträger voll oder "
                                "schreibgeschützt).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    file.close();
    return true;
}

QString headerName(const Layout &layout, int index)
{
    return layout.kopf.split(QLatin1Char(';')).value(index);
}

// One entry of a folder, found without regard to case (Windows names are case-blind, the
// Wine prefix on Linux is not); empty when there is none.
QString findEntry(const QDir &dir, const QString &name)
{
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// The Linux path a Windows path of the reporting program stands for: "X:\..." lies in the
// drive X of the Wine prefix that holds the ini file (<prefix>/dosdevices/x:, for C: also
// <prefix>/drive_c); a path that already is a Linux path stays.
QString linuxPathOf(QString winPath, const QString &iniPfad)
{
    while (!winPath.isEmpty() && winPath.back().isSpace())
        winPath.chop(1);
    if (winPath.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(winPath);
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):(.*)$"));
    const QRegularExpressionMatch m = drive.match(winPath);
    if (!m.hasMatch())
        return QDir::fromNativeSeparators(winPath).replace(QLatin1Char('\\'), QLatin1Char('/'));

    const QString letter = m.captured(1).toLower();
    QDir windowsDir = QFileInfo(iniPfad).absoluteDir(); // <prefix>/drive_c/windows
    QDir driveC = windowsDir;
    driveC.cdUp();
    QDir prefix = driveC;
    prefix.cdUp();
    QString base;
    const QString dosdevice = prefix.filePath(QStringLiteral("dosdevices/") + letter + QLatin1Char(':'));
    if (QFileInfo(dosdevice).isDir())
        base = QFileInfo(dosdevice).canonicalFilePath();
    else if (letter == QLatin1String("c"))
        base = driveC.absolutePath();
    else
        return QString(); // a drive the prefix does not know

    const QStringList parts = m.captured(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    QString path = base;
    bool exists = true;
    for (const QString &part : parts) {
        QString found;
        if (exists)
            found = findEntry(QDir(path), part);
        if (found.isEmpty()) {
            exists = false;
            path = QDir(path).filePath(part);
        } else {
            path = found;
        }
    }
    return QDir::cleanPath(path);
}

// A subfolder, found without regard to case or created.
QString subfolder(const QString &parent, const QString &name)
{
    QDir dir(parent);
    const QString found = findEntry(dir, name);
    if (!found.isEmpty())
        return found;
    dir.mkdir(name);
    return dir.filePath(name);
}

const char *const iniKey = "HaiTier/IniPfad";

} // namespace

int betriebsnummerpruefen(AppContext &ctx)
{
    QString ziffern;
    for (QChar c : ctx.settings->eigeneBetriebsnummer())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern.append(c);
    ctx.settings->setEigeneBetriebsnummer(ziffern);
    if (ziffern.size() == 12)
        return 1;
    if (ctx.settings->hitMeldemodus() != 2) { // 2 = never
        const QString &zb = ctx.Zeilenumbruch;
        ctx.ui->message(QStringLiteral("Wichtiger Hinweis:") + zb + zb +
                            QStringLiteral("Die Bestandsänderung kann nicht für den Export nach HI-Tier vorbereitet "
                                           "werden, weil die Betriebsnummer nicht existiert oder nicht korrekt ist. Die "
                                           "Betriebsnummer muß genau 12 Zeichen (nur Zahlen 0-9) beinhalten!") +
                            zb + zb + QStringLiteral("Bitte tragen Sie in den Einstellungen die Betriebsnummer ein."),
                        Ui::Icon::Information);
    }
    return 0;
}

bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder)
{
    const QString &zb = ctx.Zeilenumbruch;
    const bool ordnerBekannt = !ctx.HitMeldeordner.isEmpty();
    if (!ordnerBekannt)
        ctx.ui->message(QStringLiteral("Die Daten können zur Zeit nicht in die Meldedatei für HIT geschrieben werden, "
                                       "weil das dafür notwendige Programm HAI-TIER nicht gefunden wurde. Näheres "
                                       "siehe unter 'Aktionen/Meldungen nach HIT'."),
                        Ui::Icon::Information);
    const Layout layout = layoutOf(art);
    if (layout.datei.isEmpty())
        return false;

    bool abgelehnt = false;
    if (art == QLatin1String(HitGeburt) && felder.value(3).isEmpty()) {
        ctx.ui->message(QStringLiteral("Die Geburt konnte nicht für HIT übernommen werden, weil die Rassenzahl fehlt. "
                                       "Bitte hängen Sie die Rassenzahl 2-stellig an den Rassen-Namen an oder "
                                       "importieren Sie die Standard-Tierrassen aus den Stammdaten!"),
                        Ui::Icon::Information);
        abgelehnt = true;
    }

    QString gruende;
    const QString lom = felder.value(0);
    const QString bnr = felder.value(1);
    if (lom.size() <= 7)
        gruende += QStringLiteral("...die Lebensnummer ") + lom + QStringLiteral(" zu kurz ist.") + zb;
    if (bnr.size() < 12)
        gruende += QStringLiteral("...die Betriebsnummer ") + bnr + QStringLiteral(" nicht 12-stellig ist.") + zb;
    // A ";" or a line break inside a field would shift the fields of the reporting program.
    for (int i = 0; i < felder.size() && i < layout.felder; ++i) {
        const QString &feld = felder.at(i);
        if (feld.contains(QLatin1Char(';')))
            gruende += QStringLiteral("...das Feld ") + headerName(layout, i) + QStringLiteral(" (") + feld +
                       QStringLiteral(") ein Semikolon enthält.") + zb;
        else if (feld.contains(QLatin1Char('\n')) || feld.contains(QLatin1Char('\r')))
            gruende += QStringLiteral("...das Feld ") + headerName(layout, i) +
                       QStringLiteral(" einen Zeilenumbruch enthält.") + zb;
    }
    if (felder.size() != layout.felder)
        gruende += QStringLiteral("...die Meldung %1 statt %2 Felder hat.").arg(felder.size()).arg(layout.felder) + zb;
    if (!gruende.isEmpty()) {
        ctx.ui->message(QStringLiteral("Die Meldung konnte nicht für HIT übernommen werden, weil...") + zb + zb + gruende,
                        Ui::Icon::Information);
        abgelehnt = true;
    }
    if (abgelehnt || !ordnerBekannt)
        return false;

    QString zeile = felder.join(QLatin1Char(';'));
    if (layout.semikolonAmEnde)
        zeile += QLatin1Char(';');
    const QString pfad = QDir(ctx.HitMeldeordner).filePath(layout.datei);
    QString fehler;
    if (!appendNotice(pfad, layout.kopf, zeile, fehler)) {
        ctx.ui->message(QStringLiteral("Die Meldung für HIT konnte nicht gespeichert werden.") + zb + zb + fehler,
                        Ui::Icon::Warning);
        return false;
    }
    return true;
}

bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QString &satz)
{
    QStringList felder = satz.split(QLatin1Char(';'));
    // A birth notice ends in ";": the empty part after it is no field.
    if (art == QLatin1String(HitGeburt) && felder.size() == 10 && felder.last().isEmpty())
        felder.removeLast();
    return hitmeldungschreiben(ctx, art, felder);
}

QString hitmeldedateiname(const QString &art)
{
    return layoutOf(art).datei;
}

QString hitmeldekopfzeile(const QString &art)
{
    return layoutOf(art).kopf;
}

QString verzeichnishaitier(const QString &iniPfad)
{
    QString ort;
    QFile ini(iniPfad);
    if (!ini.exists() || !ini.open(QIODevice::ReadOnly))
        return {};
    const QString text = decodeCp1252(ini.readAll());
    ini.close();
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (zeilen.at(i).trimmed() != QLatin1String("[Hai-Tier]"))
            continue;
        // The line after the section line is taken in any case; a later match wins.
        ++i;
        if (i < zeilen.size() && zeilen.at(i).startsWith(QLatin1String("Ort=")))
            ort = zeilen.at(i).mid(4, 100);
    }
    if (ort.trimmed().isEmpty())
        return {};

    const QString ordner = linuxPathOf(ort, iniPfad);
    if (ordner.isEmpty())
        return {};
    if (findEntry(QDir(ordner), QStringLiteral("HaiTier.exe")).isEmpty())
        return ordner;
    return subfolder(subfolder(ordner, QStringLiteral("Import")), QStringLiteral("Kerfa"));
}

void verzeichnishaitier(AppContext &ctx)
{
    ctx.HitMeldeordner = verzeichnishaitier(haitierIniPfad());
}

QString haitierIniStandardpfad()
{
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::home().filePath(QStringLiteral(".wine"));
    return QDir(prefix).filePath(QStringLiteral("drive_c/windows/wvonline.ini"));
}

QString haitierIniPfad()
{
    const QString pfad = QSettings().value(QLatin1String(iniKey)).toString();
    return pfad.isEmpty() ? haitierIniStandardpfad() : pfad;
}

void setHaitierIniPfad(const QString &pfad)
{
    QSettings settings;
    if (pfad.isEmpty())
        settings.remove(QLatin1String(iniKey));
    else
        settings.setValue(QLatin1String(iniKey), pfad);
}

} // namespace kerfa
