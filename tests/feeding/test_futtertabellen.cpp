/*
 * Tests the fixed feeding tables: futtertabelle(n) returns table n as a list of lines,
 * futtertabellenTitel lists their titles, and futtertabelleSchreiben writes a chosen table to
 * LISTE.TXT under the program path. The written table can follow a report header built from the
 * settings, and an empty set of findings means the write succeeded. Expected file contents are
 * built with crlf, so the tests pin down both the CR LF line endings and the code page 1252
 * encoding. The tests check exact line counts and kept irregularities of the tables, that each
 * write replaces the file, and that an invalid choice or an unwritable path is reported.
 */
#include "feeding/futtertabellen.h"

#include "core/listfile.h"
#include "core/settings.h"
#include "feedingtest.h"
#include "testcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::feeding;

namespace {

// Reads the whole file. A file that cannot be opened yields an empty byte array, so a later
// comparison fails as a normal expectation instead of aborting the test.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every line, including the last, gets CR LF before the whole text is encoded with encodeCp1252,
// so the result matches the writer's byte format exactly.
QByteArray crlf(const QStringList &zeilen)
{
    QString s;
    for (const QString &z : zeilen)
        s += z + QStringLiteral("\r\n");
    return encodeCp1252(s);
}

// Switches off the date, the header text and the page information, so the written file starts
// directly with the first table line.
void kopfAus(test::TestContext &t)
{
    t.settings.setDatumImKopf(0);
    t.settings.setKopfzeilentext(QString());
    t.settings.setSeitenAngabe(0);
}

} // namespace

TEST(Futtertabellen, MilkEnergyTableWholeFileWithoutHeader)
{
    test::TestContext t;
    kopfAus(t);
    // ASSERT stops the test here if writing failed, because reading the list file afterwards would
    // be meaningless.
    ASSERT_TRUE(futtertabelleSchreiben(t.ctx, 0).isEmpty());
    // Writing sets ctx.Listendatei as a side effect, placing LISTE.TXT inside Programmpfad.
    EXPECT_EQ(t.ctx.Listendatei, QDir(t.ctx.Programmpfad).filePath(QStringLiteral("LISTE.TXT")));
    const QStringList erwartet{
        "Bedarf je Liter Milch in MJ/NEL (Nettoenergielaktation)",
        "",
        "",
        "Berechnung, wenn Fettgehalt bekannt:",
        "Bedarf = 1.50 + (0.4 * Fettgehalt%)",
        "",
        "Berechnung, wenn Fettgehalt und Eiweißgehalt bekannt:",
        "Bedarf = 0.95 + (0.37 * Fettgehalt%) + (0.21 * Eiweißgehalt%)",
        "",
        "Berechnung, wenn Fettgehalt und Trockenmasse bekannt:",
        "Bedarf = -0.24 + (0.18 * Fettgehalt%) + (0.20 * Trockenmasse)",
        "",
        "",
        "Bei durchschnittlichen Fett- und Eiweißwerten kann ein",
        "Bedarf von 3.17 NEL je Liter Milch angenommen werden.",
    };
    EXPECT_EQ(lesen(t.ctx.Listendatei), crlf(erwartet));
}

TEST(Futtertabellen, MaintenanceTableAfterTheReportHeader)
{
    test::TestContext t;
    // With the date on and a header text set, the file begins with "Datum: " plus the working
    // date, then the header text, then three empty lines, as the expected lines below show.
    t.settings.setDatumImKopf(1);
    t.settings.setKopfzeilentext(QStringLiteral("KERFA 8.0"));
    t.settings.setSeitenAngabe(0);
    ASSERT_TRUE(futtertabelleSchreiben(t.ctx, 1).isEmpty());
    const QStringList erwartet{
        "Datum: " + t.ctx.Arbeitsdatum,
        "KERFA 8.0",
        "",
        "",
        "",
        "Selbsterhaltungsbedarf MJ/NEL für Milchkühe",
        "",
        "|Lebendmasse | metabolische | Erhaltungsbedarf|",
        "|     kg     | Lebendmasse  | MJ NEL pro Tag  |",
        "|------------|--------------|-----------------|",
        "|    450     |     97.7     |      28.6       |",
        "|    500     |    105.7     |      31.0       |",
        "|    550     |    113.6     |      33.3       |",
        "|    600     |    121.2     |      35.5       |",
        "|    650     |    128.7     |      37.7       |",
    };
    EXPECT_EQ(lesen(t.ctx.Listendatei), crlf(erwartet));
}

TEST(Futtertabellen, TablesKeepTheirShapeAndQuirks)
{
    // The nine counts belong to tables 0 to 8, indexed by table number.
    const int zeilen[FuttertabellenAnzahl] = {15, 10, 36, 16, 17, 13, 14, 64, 54};
    for (int n = 0; n < FuttertabellenAnzahl; ++n)
        EXPECT_EQ(futtertabelle(n).size(), zeilen[n]) << n;
    // Indices just past either end return an empty list rather than failing.
    EXPECT_TRUE(futtertabelle(9).isEmpty());
    EXPECT_TRUE(futtertabelle(-1).isEmpty());

    // Rearing cattle: energy and minerals apart by four empty lines.
    const QStringList &aufzucht = futtertabelle(2);
    EXPECT_EQ(aufzucht.at(15), QStringLiteral("|  550  |9,0-10,5|75,5| 835|81,4| 915|88,0|1000|95,4|1085|103,2|1165|"));
    EXPECT_EQ(aufzucht.mid(16, 4), QStringList(4));
    EXPECT_EQ(aufzucht.at(20), QStringLiteral("Mineralversorgung Aufzuchtrinder"));
    EXPECT_EQ(aufzucht.last(), QStringLiteral("|  550  |9,0-10,5| 34 | 21 | 39 | 23 | 11 |  8 |"));

    // Black-and-white bulls: the irregular dash row and the closing row of blank cells.
    const QStringList &bullen = futtertabelle(3);
    EXPECT_EQ(bullen.at(6), QStringLiteral("|-------|----|----|----|----|-----|----| ----|----|----|----|"));
    EXPECT_EQ(bullen.last(), QStringLiteral("|       |    |    |    |    |     |    |     |    |    |    |"));
    EXPECT_EQ(futtertabelle(4).at(2), QStringLiteral("|Lebend-|            bei täglichen Zunahmen von            |"));

    // Minerals of growing cattle: the slip in the title kept; four parts apart by two empty lines.
    const QStringList &mineral = futtertabelle(7);
    EXPECT_EQ(mineral.first(), QStringLiteral("Mengenelementversorgung wachsender Ringer (LM=Lebendmasse)"));
    EXPECT_EQ(mineral.mid(16, 3), QStringList({"", "", "|              Phosphor             |"}));
    EXPECT_EQ(mineral.at(50), QStringLiteral("|              Natrium              |"));
    EXPECT_EQ(mineral.last(), QStringLiteral("| 625 |    |  7 |  8 |  8 |    |    |"));

    const QStringList &futterwerte = futtertabelle(8);
    EXPECT_EQ(futterwerte.at(14), QStringLiteral("|Ackerbohne (Gelbreife)   |  300   | 274 |  133   | 5,68|"));
    EXPECT_EQ(futterwerte.at(47), QStringLiteral("|Zuckerrübe (Rübe)        |  230   |  54 |  152   | 8,01|"));
    EXPECT_EQ(futterwerte.last(), QStringLiteral("In Fachbüchern sind die Futterwerte in detailierterer Form erhältlich."));
    // Every data row from 14 to 47 must be exactly 57 characters wide, so the columns stay
    // aligned. The width is QString size, so an umlaut counts as one character and not as encoded
    // bytes.
    for (int i = 14; i <= 47; ++i)
        EXPECT_EQ(futterwerte.at(i).size(), 57) << i;

    EXPECT_EQ(futtertabellenTitel().size(), FuttertabellenAnzahl);
    // A title need not equal the table's first line: table 5's first line adds "in MegaJoule".
    EXPECT_EQ(futtertabellenTitel().at(5), QStringLiteral("Energieversorgung Färsen"));
    EXPECT_EQ(futtertabelle(5).first(), QStringLiteral("Energieversorgung Färsen in MegaJoule"));
    EXPECT_EQ(futtertabelle(6).last(), QStringLiteral("|  575  |  90,4 |  94,1 | 102,0 |       |"));
}

TEST(Futtertabellen, EachChoiceReplacesTheFile)
{
    test::TestContext t;
    kopfAus(t);
    // Writing table 8 and then table 5 must leave only table 5 in the file, which shows the file
    // is overwritten and not appended to.
    ASSERT_TRUE(futtertabelleSchreiben(t.ctx, 8).isEmpty());
    ASSERT_TRUE(futtertabelleSchreiben(t.ctx, 5).isEmpty());
    EXPECT_EQ(lesen(t.ctx.Listendatei), crlf(futtertabelle(5)));
    // Umlauts in code page 1252.
    EXPECT_TRUE(lesen(t.ctx.Listendatei).contains("F\xe4rsen"));
}

TEST(Futtertabellen, UnwritableFileIsReportedAndNoTableIsRefused)
{
    test::TestContext t;
    kopfAus(t);
    ASSERT_TRUE(futtertabelleSchreiben(t.ctx, 0).isEmpty());
    const QByteArray vorher = lesen(t.ctx.Listendatei);
    // Choice 9 is out of range. It must report an error and leave the earlier file byte-for-byte
    // unchanged.
    EXPECT_TRUE(futtertabelleSchreiben(t.ctx, 9).hasErrors());
    EXPECT_EQ(lesen(t.ctx.Listendatei), vorher);

    // A nested directory that does not exist makes the list file impossible to create. The first
    // finding must carry a non-empty message.
    t.ctx.Programmpfad = QDir(t.dir.path()).filePath(QStringLiteral("fehlt/nicht/da"));
    const Findings f = futtertabelleSchreiben(t.ctx, 1);
    ASSERT_TRUE(f.hasErrors());
    EXPECT_FALSE(f.at(0).text.isEmpty());
}
