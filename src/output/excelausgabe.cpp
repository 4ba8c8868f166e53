#include "excelausgabe.h"

#include "listenausgabe.h"

#include "core/atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>

namespace kerfa::output {

namespace {
constexpr int kMaxFormatspalten = 52;

// Column width in characters from the longest text, as the spreadsheet's own fitting would do.
double spaltenbreite(int zeichen)
{
    return std::clamp(zeichen + 2, 6, 80) * 1.1;
}
} // namespace

std::optional<double> excelZahl(const QString &zelle)
{
    if (zelle.contains(QLatin1Char('.')))
        return std::nullopt;
    QString t = zelle.trimmed();
    const qsizetype komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0)
        t[komma] = QLatin1Char('.');
    static const QRegularExpression zahl(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!zahl.match(t).hasMatch())
        return std::nullopt;
    const QString ziffern = t.mid(t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0);
    if (ziffern.size() > 1 && ziffern.at(0) == QLatin1Char('0') && ziffern.at(1).isDigit())
        return std::nullopt;
    int anzahlZiffern = 0;
    for (QChar c : ziffern)
        anzahlZiffern += c.isDigit() ? 1 : 0;
    if (anzahlZiffern > 15)
        return std::nullopt;
    bool ok = false;
    const double wert = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

QString excelSpaltenbuchstaben(int spalte)
{
    static const QString abc = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (spalte >= 1 && spalte <= 26)
        return abc.mid(spalte - 1, 1);
    if (spalte >= 27 && spalte <= 52)
        return QStringLiteral("A") + abc.mid(spalte - 27, 1);
    return {};
}

QString excelDateiname(const QString &ordner)
{
    const QDir dir(ordner);
    for (int i = 1;; ++i) {
        const QString name = i == 1 ? QStringLiteral("Excel-Auswertung.xlsx")
                                    : QStringLiteral("Excel-Auswertung-%1.xlsx").arg(i);
        // Every output is a new workbook: a name is free when no file has it and no spreadsheet
        // program holds it open (LibreOffice marks an open file with ".~lock.<name>#", Excel with
        // "~$<name>").
        if (!QFileInfo::exists(dir.filePath(name)) && !QFileInfo(dir.filePath(name)).isSymLink()
            && !dir.exists(QStringLiteral(".~lock.%1#").arg(name)) && !dir.exists(QStringLiteral("~$") + name))
            return dir.filePath(name);
    }
}

namespace {

// Builds the workbook in a temporary file of the folder and hands back its bytes; false with the
// German reason in grund.
bool arbeitsmappeBauen(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &ordner, QByteArray &inhalt,
                       QString &grund)
{
    // The library writes a file of its own; a unique name, so that two outputs at once do not
    // meet in it. It is removed when done.
    QTemporaryFile temp(QDir(ordner).filePath(QStringLiteral(".Excel-Auswertung-XXXXXX.part")));
    errno = 0;
    if (!temp.open()) {
        grund = dateifehlerGrund(errno);
        if (grund.isEmpty())
            grund = QStringLiteral("die Datei kann nicht angelegt werden");
        return false;
    }
    temp.close();
    lxw_workbook_options optionen{};
    optionen.constant_memory = LXW_TRUE;
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    const QByteArray tmpdir = QFile::encodeName(QFileInfo(ordner).absoluteFilePath());
    optionen.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *wb = workbook_new_opt(tempName.constData(), &optionen);
    if (!wb) {
        grund = QStringLiteral("die Datei kann nicht angelegt werden");
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);

    lxw_format *fett = workbook_add_format(wb);
    format_set_bold(fett);
    lxw_format *rechts = workbook_add_format(wb);
    format_set_align(rechts, LXW_ALIGN_RIGHT);
    format_set_num_format(rechts, "#,##0.00");

    const int n = liste.anzahlSpalten();
    QList<int> zeichen(n, 0);
    for (int i = 0; i < n; ++i)
        zeichen[i] = liste.spalten().at(i).beschriftung.size();
    for (const QStringList &z : liste.zeilen())
        for (int i = 0; i < n && i < z.size(); ++i)
            zeichen[i] = std::max<int>(zeichen[i], z.at(i).size());
    for (int i = 0; i < n; ++i) {
        lxw_format *f = (i < kMaxFormatspalten && liste.spalten().at(i).ausrichtung == Rechts) ? rechts : nullptr;
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), spaltenbreite(zeichen[i]), f);
    }

    lxw_row_t zeile = 0;
    auto text = [&](lxw_row_t r, lxw_col_t c, const QString &t, lxw_format *f) {
        const QByteArray utf8 = t.toUtf8();
        return worksheet_write_string(ws, r, c, utf8.constData(), f);
    };
    const bool mitKopftext = !kopf.kopfzeilentext.isEmpty();
    if (kopf.datumImKopf) {
        text(zeile, 0, kopf.arbeitsdatum, nullptr);
        zeile += mitKopftext ? 1 : 2;
    }
    if (mitKopftext) {
        text(zeile, 0, kopf.kopfzeilentext, nullptr);
        zeile += 2;
    }

    lxw_error rc = LXW_NO_ERROR;
    worksheet_set_row(ws, zeile, LXW_DEF_ROW_HEIGHT, fett);
    for (int i = 0; i < n && rc == LXW_NO_ERROR; ++i)
        rc = text(zeile, lxw_col_t(i), liste.spalten().at(i).beschriftung, fett);
    ++zeile;

    for (const QStringList &z : liste.zeilen()) {
        for (int i = 0; i < n && i < z.size() && rc == LXW_NO_ERROR; ++i) {
            const QString &zelle = z.at(i);
            if (zelle.isEmpty())
                continue;
            lxw_format *f = (i < kMaxFormatspalten && liste.spalten().at(i).ausrichtung == Rechts) ? rechts : nullptr;
            if (const auto wert = excelZahl(zelle))
                rc = worksheet_write_number(ws, zeile, lxw_col_t(i), *wert, f);
            else
                rc = text(zeile, lxw_col_t(i), zelle, f);
        }
        if (rc != LXW_NO_ERROR)
            break;
        ++zeile;
    }

    errno = 0;
    const lxw_error closeRc = workbook_close(wb);
    const int err = errno;
    if (rc == LXW_NO_ERROR && closeRc != LXW_NO_ERROR)
        rc = closeRc;
    if (rc != LXW_NO_ERROR) {
        // The library's own texts are English: a full disk or size limit gets its German reason.
        grund = dateifehlerGrund(err);
        if (grund.isEmpty())
            grund = QStringLiteral("Fehler beim Erstellen der Arbeitsmappe (%1)").arg(QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    QFile fertig(temp.fileName());
    if (!fertig.open(QIODevice::ReadOnly)) {
        grund = QStringLiteral("die Datei kann nicht gelesen werden");
        return false;
    }
    inhalt = fertig.readAll();
    if (fertig.error() != QFileDevice::NoError) {
        grund = QStringLiteral("die Datei kann nicht gelesen werden");
        return false;
    }
    return true;
}

QString schreibfehler(const QString &pfad, const QString &grund)
{
    return QStringLiteral("Die Excel-Datei %1 konnte nicht geschrieben werden: %2").arg(QDir::toNativeSeparators(pfad), grund);
}

} // namespace

bool excelDateiSchreiben(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &pfad, QString *fehler)
{
    QByteArray inhalt;
    QString grund;
    if (!arbeitsmappeBauen(liste, kopf, QFileInfo(pfad).absolutePath(), inhalt, grund)) {
        if (fehler)
            *fehler = schreibfehler(pfad, grund);
        return false;
    }
    // The finished workbook goes to its name through the shared atomic writer (flushed, synced
    // and checked), never by deleting an old file first.
    AtomicFile ziel(pfad);
    if (!ziel.open() || !ziel.write(inhalt) || !ziel.commit()) {
        if (fehler)
            *fehler = schreibfehler(pfad, ziel.reason());
        return false;
    }
    return true;
}

bool excelAuswertungSchreiben(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &ordner, QString *pfad,
                              QString *fehler)
{
    QString name = excelDateiname(ordner);
    QByteArray inhalt;
    QString grund;
    if (!arbeitsmappeBauen(liste, kopf, ordner, inhalt, grund)) {
        if (fehler)
            *fehler = schreibfehler(name, grund);
        return false;
    }
    // A file that takes the name after it was chosen (another output at the same moment) is
    // never replaced: the workbook takes the next free name.
    for (int versuch = 0;; ++versuch) {
        AtomicFile ziel(name);
        ziel.setNurNeu(true);
        if (ziel.open() && ziel.write(inhalt) && ziel.commit()) {
            if (pfad)
                *pfad = name;
            return true;
        }
        if (!ziel.zielVorhanden() || versuch >= 100) {
            if (fehler)
                *fehler = schreibfehler(name, ziel.reason());
            return false;
        }
        name = excelDateiname(ordner);
    }
}

} // namespace kerfa::output
