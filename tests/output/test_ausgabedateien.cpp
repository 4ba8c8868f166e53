// The output files on a disk that fills while they are written (a child process with a small
// file-size limit): the old file stays byte for byte and the reason is German. Every spreadsheet
// output is a new workbook.
#include "output/ergebnisliste.h"
#include "output/excelausgabe.h"
#include "output/htmlausgabe.h"
#include "output/listenausgabe.h"
#include "output/textdatei.h"

#include "support/dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace kerfa::output;

using namespace kerfa;
using kerfa::test::mitDateigroessengrenze;

namespace {

// Builds a two-column list with 3000 rows. Each row is one tab-separated string, for example row 1
// gives "DE 0100000001\t1,00". This is far more than the 4096-byte limit used below.
Ergebnisliste grosseListe()
{
    Ergebnisliste l;
    l.spalteHinzufuegen("n", "Lebensnummer");
    l.spalteHinzufuegen("b", "Betrag", Rechts);
    for (int r = 1; r <= 3000; ++r)
        l.zeileHinzufuegen(QStringLiteral("DE 0%1\t%2,00").arg(100000000 + r).arg(r));
    return l;
}

// Returns the marker "<fehlt>" when the file cannot be opened. A vanished file then fails the byte
// comparison, where an empty array could be mistaken for a file that exists but is empty.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// One suite parameter: name labels the case, datei is the file the writer produces inside the
// folder, and schreiben runs that writer on the folder and fills the error text.
struct Ausgabe
{
    const char *name;
    QString datei;
    std::function<bool(const QString &ordner, QString *fehler)> schreiben;
};

// Makes gtest print a parameter by its name, since the struct holds a std::function that it cannot
// show otherwise.
void PrintTo(const Ausgabe &a, std::ostream *os) { *os << a.name; }

class AusgabeVollerDatentraeger : public ::testing::TestWithParam<Ausgabe> {};

TEST_P(AusgabeVollerDatentraeger, AlteDateiBleibt)
{
    // Seeds the target file with known old bytes before the writer runs, so the test can tell
    // whether a failed write touched them.
    QTemporaryDir dir;
    const QString pfad = dir.filePath(GetParam().datei);
    const QByteArray alt = "die Ausgabe von gestern\r\n";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    // The writer runs under a 4096-byte file-size limit; beendet, ok and meldung of the result are
    // checked below.
    const auto lauf = mitDateigroessengrenze(4096, [&](QString *fehler) {
        return GetParam().schreiben(dir.path(), fehler);
    });
    // ASSERT rather than EXPECT, because the later checks read ok and meldung from this run.
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok) << "a failed write reported as success";
    EXPECT_EQ(lesen(pfad), alt);
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("konnte nicht geschrieben werden"))) << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Die Datei wäre größer als erlaubt"))) << lauf.meldung.toStdString();
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{GetParam().datei});
}

INSTANTIATE_TEST_SUITE_P(
    Ausgaben, AusgabeVollerDatentraeger,
    ::testing::Values(
        Ausgabe{"Ergebnisliste", QStringLiteral("gridli.txt"),
                [](const QString &ordner, QString *fehler) {
                    return ergebnislisteSpeichern(grosseListe(), ergebnisdateiPfad(ordner), fehler);
                }},
        Ausgabe{"Listentext", QStringLiteral("LISTE.TXT"),
                [](const QString &ordner, QString *fehler) {
                    QString text;
                    // Each line is at least 19 bytes, so 2000 lines come to roughly 38,000 bytes,
                    // well past the limit.
                    for (int i = 0; i < 2000; ++i)
                        text += QStringLiteral("Zeile %1 der Liste\r\n").arg(i);
                    return listentextSchreiben(QDir(ordner).filePath(QStringLiteral("LISTE.TXT")), text, fehler);
                }},
        Ausgabe{"HtmlSeite", QStringLiteral("report.htm"),
                [](const QString &ordner, QString *fehler) {
                    HtmlOptionen o;
                    // 5000 lies above the 3000 rows of grosseListe(), and afterwards the folder
                    // may hold only report.htm.
                    o.zeilenProSeite = 5000;
                    return htmlSeitenSchreiben(grosseListe(), o, ordner, fehler);
                }},
        Ausgabe{"Arbeitsmappe", QStringLiteral("Excel-Auswertung.xlsx"),
                [](const QString &ordner, QString *fehler) {
                    // The path is fixed rather than taken from excelDateiname, so the seeded
                    // Excel-Auswertung.xlsx is the file under test; {} passes default options.
                    return excelDateiSchreiben(grosseListe(), {},
                                               QDir(ordner).filePath(QStringLiteral("Excel-Auswertung.xlsx")), fehler);
                }}),
    [](const auto &p) { return std::string(p.param.name); });

// Each write asks excelDateiname for a name in the same folder. The first gives
// Excel-Auswertung.xlsx and the second Excel-Auswertung-2.xlsx. A third call already offers -3,
// yet only two files exist, so asking for a name creates no file.
TEST(Excel, ZweiAusgabenGebenZweiArbeitsmappen)
{
    QTemporaryDir dir;
    Ergebnisliste eins;
    eins.spalteHinzufuegen("n", "Nr");
    eins.zeileHinzufuegen(QStringLiteral("0815"));
    Ergebnisliste zwei;
    zwei.spalteHinzufuegen("n", "Nr");
    zwei.zeileHinzufuegen(QStringLiteral("4711"));

    const QString erste = excelDateiname(dir.path());
    ASSERT_TRUE(excelDateiSchreiben(eins, {}, erste));
    // Read straight after the first write, so a later overwrite of erste shows as a difference.
    const QByteArray ersterInhalt = lesen(erste);
    const QString zweite = excelDateiname(dir.path());
    ASSERT_TRUE(excelDateiSchreiben(zwei, {}, zweite));

    EXPECT_TRUE(erste.endsWith(QStringLiteral("/Excel-Auswertung.xlsx")));
    EXPECT_TRUE(zweite.endsWith(QStringLiteral("/Excel-Auswertung-2.xlsx")));
    EXPECT_EQ(lesen(erste), ersterInhalt) << "the first workbook was replaced";
    EXPECT_NE(lesen(zweite), ersterInhalt);
    EXPECT_TRUE(excelDateiname(dir.path()).endsWith(QStringLiteral("/Excel-Auswertung-3.xlsx")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Excel-Auswertung-2.xlsx"), QStringLiteral("Excel-Auswertung.xlsx")}));
}

} // namespace
