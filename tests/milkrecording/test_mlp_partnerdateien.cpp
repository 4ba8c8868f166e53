// Milk-recording files of partners, second round: two logical files of different test-day
// layouts, ear tags in small letters, a file saved as UTF-8 with a byte order mark. The fixtures
// were written with an independent ISO 11787 writer (the UTF-8 one converted from its code page
// 1252 afterwards, so its widths count characters). Each test names the rule its values show.
#include "milkrecording/leistungsgruppierung.h"
#include "milkrecording/mlpbericht.h"
#include "milkrecording/mlpimport.h"
#include "milkrecording/mlpindex.h"

#include "booking/dienst.h"
#include "core/kxsubs.h"
#include "hitadis/adis.h"
#include "testcontext.h"
#include "testdatei.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

QByteArray lies(const char *name)
{
    return test::testdateiLesen(MLP_TESTDATA, name);
}

class MlpPartnerdateien : public ::testing::Test
{
protected:
    qint64 kuh(const QString &lnr)
    {
        return t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                           {QStringLiteral("TierName"), QStringLiteral("ALMA")},
                                                           {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                           {QStringLiteral("Geburtsdatum"), QDate(2015, 3, 1)}});
    }
    QVariant wert(const QString &sql, const QVariantList &p = {}) { return t.db().scalar(sql, p); }
    MlpImportErgebnis importieren(const char *name)
    {
        const MlpDatei d = mlpDatenLesen(lies(name));
        EXPECT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
        return mlpImportieren(t.ctx, d, false);
    }

    test::TestContext t;
};

QStringList zeilen(const output::Ergebnisliste &l)
{
    QStringList z;
    for (int i = 0; i < l.anzahlZeilen(); ++i)
        z << l.zeilen().at(i).join(QLatin1Char('|'));
    return z;
}

} // namespace

// Rule: an item the governing 880006 definition does not hold is no value, stored empty; a blank
// field of an item it holds keeps its reading 0. The first logical file defines every value (its
// second test day has a blank urea field), the second only milk and fat.
TEST_F(MlpPartnerdateien, AnItemTheDefinitionLacksIsStoredEmpty)
{
    const qint64 alma = kuh(QStringLiteral("DE 09 111 00001"));
    const MlpImportErgebnis r = importieren("mlp_zwei_layouts.ads");
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 3);
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Kennung = ? AND Datum = ? AND Eiweiss IS NULL AND "
                                  "Lactose IS NULL AND Zellzahl IS NULL AND Harnstoff IS NULL AND Fett > 4.49 AND Fett < 4.51"),
                   {alma, QDate(2020, 3, 5)})
                  .toInt(),
              1);
    EXPECT_EQ(wert(QStringLiteral("SELECT Harnstoff FROM MLPDaten WHERE Kennung = ? AND Datum = ?"), {alma, QDate(2020, 2, 5)}),
              QVariant(0));
    EXPECT_EQ(wert(QStringLiteral("SELECT Zellzahl FROM MLPDaten WHERE Kennung = ? AND Datum = ?"), {alma, QDate(2020, 2, 5)})
                  .toInt(),
              300);
}

// Rule: the reports that read test days take an empty value as missing, not as 0. Over the three
// test days (protein 3.4, 3.6 and none; lactose 4.8, 4.6 and none; cells 100, 300 and none; urea
// 20, blank 0 and none) the averages are those of the days that have the value.
TEST_F(MlpPartnerdateien, ReportsAverageOnlyTheValuesThere)
{
    const qint64 alma = kuh(QStringLiteral("DE 09 111 00001"));
    t.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), QDate(2019, 12, 10)},
                                                     {QStringLiteral("Laktation"), 1},
                                                     {QStringLiteral("Kennung"), alma}});
    ASSERT_TRUE(importieren("mlp_zwei_layouts.ads").gespeichert);

    // The milk-recording report's test-day list and its averages.
    MlpBerichtOptionen o;
    o.art = 0;
    o.kontier = {true, false, false, false};
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    QStringList liste;
    for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
        liste << a.tabelle.zeile(i).join(QLatin1Char('|'));
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Milchmengen:|25,00"))) << liste.join('\n').toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Fett%|4,50"))) << liste.join('\n').toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Eiw%|3,50"))) << liste.join('\n').toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Laktose:|4,70"))) << liste.join('\n').toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Zellzahl:|200,00"))) << liste.join('\n').toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Harnstoff:|10,00"))) << liste.join('\n').toStdString();

    // The yield engine: 26, 31 and 29 days at 30, 20 and 25 kg (2125 kg); protein 3.4 % and 3.6 %
    // on the first two intervals (48.84 kg) is 3.49 % of their 1400 kg, not 2.30 % of all milk;
    // the row's protein kg are that content on all 2125 kg: 48.84 * 2125 / 1400 = 74.13.
    o.art = 2;
    const reports::Berichtsausgang l = mlpBericht(o, t.db());
    QStringList leistung;
    for (int i = 0; i < l.tabelle.anzahlZeilen(); ++i)
        leistung << l.tabelle.zeile(i).join(QLatin1Char('|'));
    const QString laktation = leistung.filter(QStringLiteral("|4,46|94,83|")).value(0);
    EXPECT_TRUE(laktation.endsWith(QStringLiteral("|3,49|74,13"))) << leistung.join('\n').toStdString();

    // The performance grouping's averages per cow.
    Gruppierungsoptionen g;
    g.spalten.fill(true);
    g.gruppen = {{QStringLiteral("Alle"), QStringLiteral("0"), QStringLiteral("100")}};
    const Gruppierungsergebnis e = gruppieren(t.db(), g);
    ASSERT_TRUE(e.testsGefunden);
    EXPECT_EQ(zeilen(e.liste).value(0),
              QStringLiteral("DE 09 111 00001|ALMA|||Alle|25,0|4,50|3,50|4,70|200|10,00|"));

    // The herd index: the latest test has no protein, cells or urea: empty cells, no quotient.
    const MlpIndex index = mlpIndexBerechnen(t.db(), QDate(2020, 3, 10));
    ASSERT_EQ(index.liste.anzahlZeilen(), 1);
    const QStringList z = index.liste.zeilen().at(0);
    EXPECT_EQ(z.at(3), QStringLiteral("25,00"));
    EXPECT_EQ(z.at(4), QStringLiteral("4,50"));
    EXPECT_EQ(z.at(5), QString());   // protein
    EXPECT_EQ(z.at(6), QString());   // fat-protein quotient
    EXPECT_EQ(z.at(8), QString());   // cells
    EXPECT_EQ(z.at(9), QString());   // urea
}

// Rule: each average of the test-day list runs over exactly the tests whose value it adds: a
// content over the tests that have it, the milk over the tests with milk; a test of milk 0 (a
// dry test) counts in no average. A value that is not there is an empty cell, not "0,00". The
// fixture: ten test days of two cows, two of them of unknown milk ("????") with measured
// contents, one of milk 0 with contents, one of unknown protein.
//   milk:    30 + 28 + 26 + 32 + 25 + 27 + 24 = 192 over the 7 tests with milk    = 27,43
//   fat:     3,70 + 3,80 + 3,90 + 4,00 + 4,10 + 4,20 + 4,00 (= 27,70) and the
//            unknown-milk tests' 4,50 + 3,60 (= 8,10): 35,80 over 9 tests         =  3,98
//   protein: 3,40 + 3,50 + 3,30 + 3,20 + 3,60 + 3,40 + 3,70 + 3,10 = 27,20 over 8 =  3,40
//   urea:    200 + 210 + 220 + 230 + 240 + 240 + 250 + 180 + 230 = 2000 over 9     = 222,22
// (The sums over all rows divided by the 7 tests with milk gave fat 5,83 and urea 300,00.)
TEST_F(MlpPartnerdateien, UnknownMilkLeavesOnlyTheMilkAverage)
{
    kuh(QStringLiteral("DE 09 111 00001"));
    kuh(QStringLiteral("DE 09 111 00002"));
    const MlpImportErgebnis r = importieren("mlp_unbekannte_milch.ads");
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 10);
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Menge IS NULL AND Fett IS NOT NULL")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Menge = 0 AND Fett IS NOT NULL")).toInt(), 1);

    MlpBerichtOptionen o;
    o.art = 0;
    o.kontier = {true, false, false, false};
    o.sortierung = 2;   // newest first
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    QStringList liste;
    for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
        liste << a.tabelle.zeile(i).join(QLatin1Char('|'));
    ASSERT_EQ(liste.size(), 14) << liste.join('\n').toStdString();
    // Date, milk, fat, protein, lactose, cells, urea, bacteria, milking days, other 1 and 2,
    // remark: a value the file does not give (lactose, cells) is empty, and so is the milk of
    // unknown amount and the protein of 05.04.; the import stores the milking days 30 itself and
    // leaves the bacteria and the other values, which no layout carries, empty.
    EXPECT_EQ(liste.at(0).toStdString(), std::string("DE 09 111 00002|10.05.2020|0,00|5,00|4,00|||100||30|||"));
    EXPECT_EQ(liste.at(1).toStdString(), std::string("DE 09 111 00001|05.05.2020||4,50|3,70|||240||30|||"));
    EXPECT_EQ(liste.at(2).toStdString(), std::string("DE 09 111 00002|10.04.2020||3,60|3,10|||230||30|||"));
    EXPECT_EQ(liste.at(3).toStdString(), std::string("DE 09 111 00001|05.04.2020|32,00|4,00||||230||30|||"));
    EXPECT_EQ(liste.mid(10).join('\n').toStdString(), "Durchschn. Milchmengen:|27,43\n"
                                                       "Durchschn. Fett%|3,98\n"
                                                       "Durchschn. Eiw%|3,40\n"
                                                       "Durchschn. Harnstoff:|222,22");
}

// Rule: an item no layout carries is no value. The import stores the bacteria count and the two
// other values of its test (DE 09 111 00021, 10.03.2021, written with the independent writer)
// empty, and the milking days 30; a test entered by hand on 10.04.2021 holds a count of 50000.
// The test-day list: the imported test's cells empty, not "0" and "0,00"; the bacteria average
// 50000 / 1 = 50000,00 over the one count there is (not (0 + 50000) / 2 = 25000,00).
TEST_F(MlpPartnerdateien, BacteriaAndOtherValuesNoLayoutCarriesAreNone)
{
    const qint64 cora = kuh(QStringLiteral("DE 09 111 00021"));
    ASSERT_TRUE(importieren("mlp_bakterien.ads").gespeichert);
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Kennung = ? AND Bakterienzahl IS NULL AND "
                                  "Sonst1 IS NULL AND Sonst2 IS NULL AND Melktage = 30"),
                   {cora})
                  .toInt(),
              1);
    booking::Buchung hand;
    hand.kind = 5;
    hand.animalId = cora;
    hand.lebensnr = QStringLiteral("DE 09 111 00021");
    hand.datum = QDate(2021, 4, 10);
    hand.felder = {{QStringLiteral("Menge"), 25.0}, {QStringLiteral("Bakterienzahl"), 50000}};
    ASSERT_EQ(booking::buchungenSpeichern(t.ctx, {hand}, booking::Nebenwirkungen{}).outcome,
              booking::StoreResult::Outcome::Stored);

    MlpBerichtOptionen o;
    o.art = 0;
    o.kontier = {true, false, false, false};
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    QStringList liste;
    for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
        liste << a.tabelle.zeile(i).join(QLatin1Char('|'));
    ASSERT_GE(liste.size(), 2) << liste.join('\n').toStdString();
    // Date, milk, fat, protein, lactose, cells, urea, bacteria, milking days, other 1 and 2, remark.
    EXPECT_EQ(liste.at(0).toStdString(), std::string("DE 09 111 00021|10.03.2021|26,50|4,05|3,38|4,85|150|22||30|||"));
    EXPECT_TRUE(liste.at(1).startsWith(QStringLiteral("DE 09 111 00021|10.04.2021|25,00|"))) << liste.at(1).toStdString();
    EXPECT_TRUE(liste.at(1).contains(QStringLiteral("|50000|"))) << liste.at(1).toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Durchschn. Bakterien:|50000,00"))) << liste.join('\n').toStdString();
}

// Rule: ear tags match without regard to letter case and blanks: "de 09 111 00001" and
// "de0911100006" find the cows "DE 09 111 00001" and "DE 09 111 00006".
TEST_F(MlpPartnerdateien, EarTagsInSmallLettersFindTheirCows)
{
    const qint64 erste = kuh(QStringLiteral("DE 09 111 00001"));
    const qint64 sechste = kuh(QStringLiteral("DE 09 111 00006"));
    const MlpImportErgebnis r = importieren("mlp_kleinbuchstaben.ads");
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 2);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ?"), {erste}).toFloat(), 30.0f);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ?"), {sechste}).toFloat(), 26.0f);
}

// Rule: a file with a byte order mark is read as UTF-8: its first line, the definition, is found
// behind the mark, the widths count characters ("Müller" and "Jößi" in the key before the ear
// tag), and the notes say the file was read as UTF-8.
TEST_F(MlpPartnerdateien, UtfEightWithByteOrderMark)
{
    const qint64 erste = kuh(QStringLiteral("DE 09 111 00001"));
    const qint64 sechste = kuh(QStringLiteral("DE 09 111 00006"));
    const MlpDatei d = mlpDatenLesen(lies("mlp_utf8_bom.ads"));
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    EXPECT_EQ(d.hinweise.texts(), QStringList{hitadis::utf8GelesenText()});
    ASSERT_EQ(d.saetze.size(), 2);
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, false);
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 2);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Fett FROM MLPDaten WHERE Kennung = ?"), {erste}).toFloat(), 4.1f);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ?"), {sechste}).toFloat(), 26.5f);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Fett FROM MLPDaten WHERE Kennung = ?"), {sechste}).toFloat(), 3.9f);
}

// Rule: the milk-recording import reads a file as the herd import does, in the way under which its
// value lines have their definitions' lengths. The same file written by a UTF-8 writer that pads
// by bytes, without a mark ("Müller" in 10 bytes, 9 characters): read by characters the ear tag
// would begin one place early and no cow would match; read by bytes both test days find their
// cows, and the note says the widths were counted in bytes.
TEST_F(MlpPartnerdateien, UtfEightPaddedByBytes)
{
    const qint64 erste = kuh(QStringLiteral("DE 09 111 00001"));
    const qint64 sechste = kuh(QStringLiteral("DE 09 111 00006"));
    QByteArray bytes = lies("mlp_utf8_bom.ads");
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    bytes.remove(0, 3);
    bytes.replace("M\xC3\xBCller    DE", "M\xC3\xBCller   DE");
    bytes.replace("J\xC3\xB6\xC3\x9Fi      DE", "J\xC3\xB6\xC3\x9Fi    DE");
    const MlpDatei d = mlpDatenLesen(bytes);
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    EXPECT_EQ(d.hinweise.texts(), QStringList{hitadis::lesartText(hitadis::Lesart::Utf8Bytes, false)});
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, false);
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 2);
    EXPECT_EQ(r.ohneTier, 0);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Fett FROM MLPDaten WHERE Kennung = ?"), {erste}).toFloat(), 4.1f);
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ?"), {sechste}).toFloat(), 26.5f);
}

// Rule: a byte code page 1252 does not define is named by the milk-recording reader as by the herd
// import, with its line and position, as "kein Zeichen in Windows-1252" (before: "Zeichen, die es
// im Zeichensatz Windows-1252 nicht gibt"); the byte is kept, one position, so the test date after
// the ear tag stays in place and the test is read.
TEST_F(MlpPartnerdateien, ByteTheCodePageDoesNotDefineIsNamed)
{
    QByteArray inhalt = lies("mlp_ohrmarke_vorlage.ads");
    ASSERT_TRUE(inhalt.contains("XXXXXXXXXXXXXXX20200105"));
    inhalt.replace("XXXXXXXXXXXXXXX", "DE 09 111 0007\x81");
    const MlpDatei d = mlpDatenLesen(inhalt);
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    EXPECT_EQ(d.hinweise.items(),
              (QVector<Finding>{{QStringLiteral("Das Byte 81 an Position 23 ist kein Zeichen in Windows-1252; es wurde als "
                                                "unsichtbares Steuerzeichen übernommen."),
                                 2, QStringLiteral("880006"), Finding::Severity::Warning}}));
    ASSERT_EQ(d.saetze.size(), 1);
    EXPECT_EQ(d.saetze.first().datum(hitadis::ItemPruefdatum), QStringLiteral("05.01.2020"));
}
