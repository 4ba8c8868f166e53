/*
 * Tests plain-text list output. listeTextSchreiben renders an Ergebnisliste into LISTE.TXT under
 * the context's path and records that path in ctx.Listendatei. The head depends on the settings
 * for date in head, header text and column separator, and output is compared byte for byte with
 * reference files. listeAlsText gives the same layout as a CRLF string: header, a dash line as
 * wide as the header, then rows, with at most 52 columns. Cells that code page 1252 cannot hold
 * make the file UTF-8 with a byte order mark, and listentextZeilen reads it back.
 */
#include "output/listenausgabe.h"
#include "output/textdatei.h"
#include "testcontext.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kerfa::output;

using namespace kerfa;

namespace {

// A failed open yields "<fehlt>", so a missing file never passes a comparison.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

QByteArray referenz(const char *name)
{
    return lesen(QStringLiteral(KERFA_OUTPUT_TESTDATA "/") + QLatin1String(name));
}

// The list covers left, right and centred columns, three separator rows in a row, a trailing
// separator, an "Ö" and a thousands-grouped amount.
Ergebnisliste basisliste()
{
    Ergebnisliste l;
    l.spalteHinzufuegen("Lebensnr", "Lebensnummer");
    l.spalteHinzufuegen("Betrag", "Betrag", Rechts);
    l.spalteHinzufuegen("Anz", "Anz", Zentriert);
    l.zeileHinzufuegen(QStringLiteral("DE 0123\t1,00\t3"));
    l.trennzeileHinzufuegen();
    l.trennzeileHinzufuegen();
    l.trennzeileHinzufuegen();
    l.zeileHinzufuegen(QStringLiteral("Kuh Ölm\t1.234,50\t17"));
    l.trennzeileHinzufuegen();
    return l;
}

struct GoldenFall
{
    const char *name;
    Ergebnisliste liste;
    int datumImKopf;
    QString kopfzeilentext;
    QString trenner;
    const char *referenz;
};

class TextGolden : public ::testing::TestWithParam<GoldenFall> {};

TEST_P(TextGolden, GanzeDateiWieReferenz)
{
    test::TestContext t;
    t.settings.setDatumImKopf(GetParam().datumImKopf);
    t.settings.setKopfzeilentext(GetParam().kopfzeilentext);
    t.settings.setSpaltentrenner(GetParam().trenner);
    QString fehler;
    ASSERT_TRUE(listeTextSchreiben(t.ctx, GetParam().liste, &fehler)) << fehler.toStdString();
    EXPECT_EQ(t.ctx.Listendatei, t.ctx.path("LISTE.TXT"));
    const QByteArray ist = lesen(t.ctx.Listendatei);
    const QByteArray soll = referenz(GetParam().referenz);
    // Comparing sizes first gives a short message when the lengths differ. The string comparison
    // then shows where the text diverges.
    EXPECT_EQ(ist.size(), soll.size());
    EXPECT_EQ(ist.toStdString(), soll.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TextGolden,
    ::testing::Values(GoldenFall{"KopfTrennzeilenAusrichtung", basisliste(), 1, "KERFA 8.0", " | ", "liste_basis.txt"},
                      GoldenFall{"OhneKopf", [] {
                                     Ergebnisliste l;
                                     l.spalteHinzufuegen("a", "A");
                                     l.spalteHinzufuegen("w", "Wert", Rechts);
                                     l.zeileHinzufuegen(QStringLiteral("x\t5"));
                                     return l;
                                 }(), 0, "", ";", "liste_ohnekopf.txt"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Textausgabe, LeererTrennerWirdGesetztUndBleibt)
{
    test::TestContext t;
    // With an empty separator setting, " | " is used and also stored in Einstelltexte[60], so
    // later runs see it.
    t.settings.setSpaltentrenner(QString());
    Ergebnisliste l;
    l.spalteHinzufuegen("a", "A");
    l.spalteHinzufuegen("b", "B");
    l.zeileHinzufuegen(QStringLiteral("1\t2"));
    ASSERT_TRUE(listeTextSchreiben(t.ctx, l));
    EXPECT_EQ(t.settings.Einstelltexte[60], QStringLiteral(" | "));
    // The dash line is five characters, as wide as "A | B", and each line ends with CRLF.
    EXPECT_TRUE(lesen(t.ctx.Listendatei).endsWith("A | B\r\n-----\r\n1 | 2\r\n"));
}

TEST(Textausgabe, HoechstensZweiundfuenfzigSpalten)
{
    Ergebnisliste l;
    for (int i = 1; i <= 60; ++i)
        l.spalteHinzufuegen(QString::number(i), QStringLiteral("S%1").arg(i));
    QStringList z;
    for (int i = 1; i <= 60; ++i)
        z << QStringLiteral("w%1").arg(i);
    l.zeileHinzufuegen(z);
    // Columns 53 to 60 are dropped from both the header and the row.
    const QStringList zeilen = listeAlsText(l, {}, " | ").split("\r\n");
    ASSERT_GE(zeilen.size(), 3);
    EXPECT_TRUE(zeilen.at(0).endsWith("S52")) << zeilen.at(0).toStdString();
    EXPECT_FALSE(zeilen.at(0).contains("S53"));
    // "S1".."S9" are 2 wide, "S10".."S52" 3 wide (cells w1..w52 the same), 51 separators of 3
    const int laenge = 9 * 2 + 43 * 3 + 51 * 3;
    // 18 + 129 + 153 = 300 dashes, the same as the width of the header and the row.
    EXPECT_EQ(zeilen.at(1), QString(laenge, '-'));
    EXPECT_EQ(zeilen.at(0).size(), laenge);
    EXPECT_EQ(zeilen.at(2).size(), laenge);
}

TEST(Textausgabe, ZellenMitSteuerzeichenUndFremdenZeichenBleibenLesbar)
{
    test::TestContext t;
    Ergebnisliste l;
    l.spalteHinzufuegen("a", "Name");
    // The tab inside the cell must not split it; reading back shows it as a space.
    l.zeileHinzufuegen(QStringList{QStringLiteral("Kuh\tΩ <&>\";")});
    ASSERT_TRUE(listeTextSchreiben(t.ctx, l));
    const QByteArray roh = lesen(t.ctx.Listendatei);
    EXPECT_TRUE(roh.startsWith("\xEF\xBB\xBF")); // not representable in code page 1252: UTF-8
    // Reading back decodes the UTF-8 file, so "Ω" and the other characters come back intact.
    const auto zeilen = listentextZeilen(t.ctx.Listendatei);
    ASSERT_TRUE(zeilen.has_value());
    EXPECT_EQ(zeilen->last(), QStringLiteral("Kuh Ω <&>\";"));
}

TEST(Textausgabe, SchreibfehlerWirdGemeldet)
{
    test::TestContext t;
    // Pointing the program path at a directory that does not exist makes the write fail, and the
    // error message names LISTE.TXT.
    t.ctx.Programmpfad = t.dir.filePath("gibtesnicht");
    Ergebnisliste l;
    l.spalteHinzufuegen("a", "A");
    l.zeileHinzufuegen(QStringLiteral("1"));
    QString fehler;
    EXPECT_FALSE(listeTextSchreiben(t.ctx, l, &fehler));
    EXPECT_TRUE(fehler.contains("LISTE.TXT")) << fehler.toStdString();
}

} // namespace
