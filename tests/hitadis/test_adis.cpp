/*
 * Tests the Adis fixed-width format: the item directory built from a definition line, decoding of
 * numbers and dates, and encoding of values to their widths. They also cover the reader adisLesen
 * with its line handling and findings, the writer AdisSchreiber with a round trip back through the
 * reader, and the byte encoding. Definition lines start with DN and value lines with VN, each
 * followed by a six-digit entity number; each value line is cut by the directory of the definition
 * before it. Findings carry a line number and a text, which hatFinding matches by fragment. Two
 * loops with fixed seeds feed generated input to the decoder and to the reader.
 */
#include "hitadis/adis.h"

#include "core/listfile.h"

#include <gtest/gtest.h>

#include <random>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

// QByteArray from a const char* copies up to the first zero byte and keeps all other bytes as
// written, so a zero byte must be appended on its own, as CodePageAndForeignBytes does.
QByteArray cp1252(const char *text)
{
    return QByteArray(text);
}

// Matches by line and by a part of the text, so the tests pin only key words of the German
// messages.
bool hatFinding(const Findings &f, int zeile, const QString &teil)
{
    for (const Finding &x : f)
        if (x.line == zeile && x.text.contains(teil))
            return true;
    return false;
}

} // namespace

// ---- Item directory ----

TEST(AdisVerzeichnis, StartsWidthsAndDecimalsOfTheCalvingDefinition)
{
    // Starts are 1-based and run on from each other: 9 after the eight-character header, then
    // 9+15=24, 24+8=32, 32+2=34 and 34+2=36. The line length 36 is the last start plus its width
    // minus one.
    const Satzverzeichnis v =
        Satzverzeichnis::ausDefinitionssatz(QStringLiteral("DN8800120090008015000900028080008001050200080010602000800109010"));
    const QVector<Verzeichniseintrag> soll = {{QStringLiteral("900080"), 9, 15, 0},
                                              {QStringLiteral("900028"), 24, 8, 0},
                                              {QStringLiteral("800105"), 32, 2, 0},
                                              {QStringLiteral("800106"), 34, 2, 0},
                                              {QStringLiteral("800109"), 36, 1, 0}};
    EXPECT_EQ(v.eintraege(), soll);
    EXPECT_EQ(v.zeilenlaenge(), 36);
    EXPECT_EQ(v.eintrag(ItemKalbedatum)->start, 24);
    // An item the definition does not name gives a null pointer, not an entry of width zero.
    EXPECT_EQ(v.eintrag(ItemLactose), nullptr);
}

TEST(AdisVerzeichnis, RepairsOfBrokenGroupsAreNotedWithTheirLine)
{
    Findings f;
    // 900080 with width "1x", 800044 with decimals "x", 900077 with 5 decimals in width 3.
    const Satzverzeichnis v = Satzverzeichnis::ausDefinitionssatz(
        QStringLiteral("DN880006") + QStringLiteral("00900080") + QStringLiteral("1x0") + QStringLiteral("00800044") +
            QStringLiteral("03x") + QStringLiteral("00900077") + QStringLiteral("035") + QStringLiteral("00900026"),
        &f, 7);
    // Each of the four groups keeps its entry even when its width or decimals are broken.
    ASSERT_EQ(v.eintraege().size(), 4);
    EXPECT_EQ(v.eintraege()[0].breite, 0);
    EXPECT_EQ(v.eintraege()[1].start, 9); // a width that is no number adds nothing
    EXPECT_EQ(v.eintraege()[1].breite, 3);
    EXPECT_EQ(v.eintraege()[1].dezimalen, 0);
    // Five decimals in a width of three are capped to three.
    EXPECT_EQ(v.eintraege()[2].dezimalen, 3);
    EXPECT_EQ(v.eintraege()[3].item, QStringLiteral("900026"));
    EXPECT_EQ(v.eintraege()[3].breite, 0); // group cut after the item number
    EXPECT_TRUE(hatFinding(f, 7, QStringLiteral("\"1x\"")));
    EXPECT_TRUE(hatFinding(f, 7, QStringLiteral("Nachkommastellen \"x\"")));
    EXPECT_TRUE(hatFinding(f, 7, QStringLiteral("mehr Nachkommastellen (5) als Stellen (3)")));
    EXPECT_TRUE(hatFinding(f, 7, QStringLiteral("unvollständigen Item-Gruppe")));
}

TEST(AdisVerzeichnis, StartsBeyondCharacter999AreKept)
{
    QString def = QStringLiteral("DN880006");
    // 80 filler items of width 15 push the ear tag to start 9 + 1200 = 1209, a position past three
    // digits.
    for (int i = 0; i < 80; ++i)
        def += QStringLiteral("00") + QString::number(100000 + i) + QStringLiteral("150");
    def += QStringLiteral("00900080150");
    const Satzverzeichnis v = Satzverzeichnis::ausDefinitionssatz(def);
    ASSERT_NE(v.eintrag(ItemLebensnummer), nullptr);
    EXPECT_EQ(v.eintrag(ItemLebensnummer)->start, 9 + 80 * 15);
    // Eight header characters plus 1200 filler characters place the ear tag at character 1209,
    // where the directory says it starts.
    QString wert = QStringLiteral("VN880006") + QString(80 * 15, QLatin1Char('x')) + QStringLiteral("DE 01 234 56789");
    const AdisSatz satz(2, QStringLiteral("880006"), wert, std::make_shared<const Satzverzeichnis>(v));
    EXPECT_EQ(satz.wert(ItemLebensnummer), QStringLiteral("DE 01 234 56789"));
}

// ---- Decoding ----

struct ZahlFall
{
    // Field text, its implied decimal places, the expected value, and whether zahlDekodieren
    // should report the field as clean.
    const char *feld;
    int dezimalen;
    double wert;
    bool sauber;
};

class AdisZahl : public testing::TestWithParam<ZahlFall>
{
};

TEST_P(AdisZahl, ReadsDigitsAndOnePointOnly)
{
    const ZahlFall &f = GetParam();
    // sauber starts false, so a clean result shows that zahlDekodieren set it to true.
    bool sauber = false;
    EXPECT_DOUBLE_EQ(zahlDekodieren(QString::fromLatin1(f.feld), f.dezimalen, &sauber), f.wert) << f.feld;
    EXPECT_EQ(sauber, f.sauber) << f.feld;
}

// Blanks anywhere are skipped and still clean: "  8" with one decimal is 0.8 and " 1 2" is 12.
// Digits are scaled by the decimals, so "412" with two is 4.12 and "00050" with two is 0.5. A
// sign, letter, exponent or point makes the field unclean, with the digits read before it ("1E5"
// gives 1, "-12" gives 0), while "1.5" still gives 1.5.
INSTANTIATE_TEST_SUITE_P(Tabelle, AdisZahl,
                         testing::Values(ZahlFall{"253", 1, 25.3, true}, ZahlFall{"  8", 1, 0.8, true},
                                         ZahlFall{"412", 2, 4.12, true}, ZahlFall{"   ", 1, 0, true},
                                         ZahlFall{"  0", 1, 0, true}, ZahlFall{"1234", 0, 1234, true},
                                         ZahlFall{" 1 2", 0, 12, true}, ZahlFall{"", 2, 0, true},
                                         ZahlFall{"1E5", 0, 1, false}, ZahlFall{"-12", 0, 0, false},
                                         ZahlFall{"&H1F", 0, 0, false}, ZahlFall{"12", 5, 0.12, true},
                                         ZahlFall{"ab", 1, 0, false}, ZahlFall{"00050", 2, 0.5, true},
                                         ZahlFall{"1.5", 0, 1.5, false}, ZahlFall{"12345678901234567890", 4,
                                                                                  1234567890123456.789, true}));

// The value is the double nearest to the decimal text, however many digits and decimals the
// field has: compared bit for bit with the conversion of the same text with its point.
TEST(AdisZahlen, EveryValueIsTheNearestDoubleToItsDecimalText)
{
    // The fixed seed makes every run check the same 20000 fields.
    std::mt19937 zufall(7);
    for (int runde = 0; runde < 20000; ++runde) {
        // Widths of 1 to 24 digits, with anywhere from none to all of them as decimals.
        const int breite = 1 + int(zufall() % 24);
        const int dezimalen = int(zufall() % (breite + 1));
        QString feld;
        for (int i = 0; i < breite; ++i)
            feld += QLatin1Char(char('0' + zufall() % 10));
        // Puts the point before the last dezimalen digits, so "12345" with 2 becomes "123.45".
        const QString text = feld.left(breite - dezimalen) + QLatin1Char('.') + feld.mid(breite - dezimalen);
        EXPECT_EQ(zahlDekodieren(feld, dezimalen), text.toDouble()) << qPrintable(feld) << " " << dezimalen;
    }
}

struct DatumFall
{
    const char *feld;
    const char *datum;
};

class AdisDatum : public testing::TestWithParam<DatumFall>
{
};

// An empty string means the field holds no valid calendar date.
TEST_P(AdisDatum, CalendarDateOrNothing)
{
    EXPECT_EQ(datumDekodieren(QString::fromLatin1(GetParam().feld)), QString::fromLatin1(GetParam().datum));
}

// 29.02.2004 is valid in the leap year, while 31.02.2004 and month 13 are not. Eight zeros,
// blanks, seven digits, an inner blank or a sign give nothing, and characters after the first
// eight are ignored.
INSTANTIATE_TEST_SUITE_P(Tabelle, AdisDatum,
                         testing::Values(DatumFall{"20090615", "15.06.2009"}, DatumFall{"20040229", "29.02.2004"},
                                         DatumFall{"20040231", ""}, DatumFall{"00000000", ""}, DatumFall{"        ", ""},
                                         DatumFall{"2009061", ""}, DatumFall{"2009 615", ""}, DatumFall{"20091301", ""},
                                         DatumFall{"-2009061", ""}, DatumFall{"20090615xx", "15.06.2009"}));

// ---- Encoding ----

TEST(AdisKodierung, EncodingsByKind)
{
    // Each case holds the encoder's result, the expected text and whether the value fit.
    struct Fall
    {
        Kodiert ist;
        QString text;
        bool passt;
    };
    // textRechts trims and right-aligns, and a text longer than the width becomes all blanks
    // without fit. nameKodieren upper-cases, turns the apostrophe into a backtick and pads on the
    // right. It writes ? for a character such as Ω and cuts an overlong name to the width without
    // fit.
    const QVector<Fall> faelle = {
        {textRechts(QStringLiteral(" DE 09 876 54321 "), 15), QStringLiteral("DE 09 876 54321"), true},
        {textRechts(QStringLiteral("276091234567"), 14), QStringLiteral("  276091234567"), true},
        {textRechts(QStringLiteral("DE 09 876 543210"), 15), QString(15, QLatin1Char(' ')), false},
        {nameKodieren(QStringLiteral(" o'hara "), 10), QStringLiteral("O`HARA    "), true},
        {nameKodieren(QStringLiteral("jößi"), 10), QStringLiteral("JÖßI      "), true},
        {nameKodieren(QStringLiteral("ÿµœš"), 6), QStringLiteral("ŸµŒŠ  "), true},
        {nameKodieren(QStringLiteral("Ωmega"), 6), QStringLiteral("?MEGA "), true},
        {nameKodieren(QStringLiteral("Lieselotte-Marie"), 10), QStringLiteral("LIESELOTTE"), false},
        {ganzzahlKodieren(7, 2), QStringLiteral(" 7"), true},
        {ganzzahlKodieren(100, 2), QStringLiteral("??"), false},
        {ganzzahlKodieren(-1, 2), QStringLiteral("??"), false},
        {ganzzahlKodieren(QVariant(), 4), QStringLiteral("????"), true},
        {ganzzahlKodieren(QStringLiteral("x"), 2), QStringLiteral("??"), false},
        {dezimalKodieren(25.3, 3, 1), QStringLiteral("253"), true},
        {dezimalKodieren(8.0, 3, 1), QStringLiteral(" 80"), true},
        {dezimalKodieren(4.2, 3, 2), QStringLiteral("420"), true},
        {dezimalKodieren(4.25, 3, 2), QStringLiteral("425"), true},
        {dezimalKodieren(double(4.125f), 3, 2), QStringLiteral("413"), true},
        {dezimalKodieren(99.96, 3, 1), QStringLiteral("???"), false},
        {dezimalKodieren(100.0, 3, 1), QStringLiteral("???"), false},
        {dezimalKodieren(-0.5, 3, 1), QStringLiteral("???"), false},
        {dezimalKodieren(-0.01, 3, 1), QStringLiteral(" 00"), true},
        {dezimalKodieren(QVariant(), 3, 2), QStringLiteral("???"), true},
        // Numbers without a value, or not fitting, are "?" over the width (an unknown value);
        // empty texts and dates stay blanks.
        {datumKodieren(QDate(2009, 6, 15)), QStringLiteral("20090615"), true},
        {datumKodieren(QStringLiteral("01.02.2003")), QStringLiteral("20030201"), true},
        {datumKodieren(QVariant()), QStringLiteral("        "), true},
        {datumKodieren(QStringLiteral("31.02.2003")), QStringLiteral("        "), true},
    };
    for (int i = 0; i < faelle.size(); ++i) {
        EXPECT_EQ(faelle[i].ist.text, faelle[i].text) << "Fall " << i;
        EXPECT_EQ(faelle[i].ist.passt, faelle[i].passt) << "Fall " << i;
    }
}

TEST(AdisKodierung, ExportDefinitionLines)
{
    EXPECT_EQ(exportLayout(EntitaetBetrieb).definitionssatz(), QStringLiteral("DN88000100800004140"));
    EXPECT_EQ(exportLayout(EntitaetAbgang).definitionssatz(),
              QStringLiteral("DN880003009000801500080000414000800042010009000340800090003808000800029100"));
    EXPECT_EQ(exportLayout(EntitaetTier).definitionssatz(),
              QStringLiteral("DN8800050090008015000800029100008000300200090005308000800032150008000351500080004201000800111010"));
    EXPECT_EQ(exportLayout(EntitaetMlp).definitionssatz(),
              QStringLiteral("DN8800060090008015000900032080008000170200080004403100900077032008000460320090004704000900026030"));
    EXPECT_EQ(exportLayout(EntitaetKalbung).definitionssatz(),
              QStringLiteral("DN8800120090008015000900028080008001050200080010602000800109010"));
    EXPECT_EQ(exportLayout(EntitaetBesamung).definitionssatz(),
              QStringLiteral("DN8800130090008015000900030080008001160200080011715000800118100"));
    // The Kalbung layout is the definition parsed in the first directory test, so its 36 agrees.
    // Mlp's 49 is the length the reader measures short lines against.
    const QVector<QPair<int, int>> laengen = {{EntitaetBetrieb, 22}, {EntitaetAbgang, 64}, {EntitaetTier, 75},
                                              {EntitaetMlp, 49},     {EntitaetKalbung, 36}, {EntitaetBesamung, 58}};
    // The entity is streamed so that a failing length names its layout.
    for (const auto &[entitaet, laenge] : laengen)
        EXPECT_EQ(exportLayout(entitaet).zeilenlaenge(), laenge) << entitaet;
}

// ---- Reader ----

TEST(AdisLesen, LineKindsLineEndsAndLineNumbers)
{
    // CR LF, bare CR, bare LF; an empty line; lines of other kinds and lower-case kinds.
    const QByteArray bytes = cp1252("DN88000100800004140\r\n"
                                    "VN880001  276091234567\r"
                                    "\r\n"
                                    "XX880001whatever\n"
                                    "vn880001  999999999999\r\n"
                                    "\n"
                                    "DN8800120090008015000900028080\r\n"
                                    "VN880012DE 01 234 5678920090210");
    const AdisDatei d = adisLesen(bytes);
    EXPECT_EQ(d.zeilen, 8);
    EXPECT_EQ(d.entitaeten, (QStringList{QStringLiteral("880001"), QStringLiteral("880012")}));
    const QVector<AdisSatz> betrieb = d.werte(EntitaetBetrieb);
    ASSERT_EQ(betrieb.size(), 1);
    EXPECT_EQ(betrieb[0].zeilennummer(), 2);
    EXPECT_EQ(betrieb[0].wert(ItemBetriebsnummer), QStringLiteral("  276091234567"));
    // feste reads by position and width alone, here the 14 places from character 9, the same as
    // the directory's item.
    EXPECT_EQ(betrieb[0].feste(9, 14), QStringLiteral("  276091234567"));
    // textWert drops the leading blanks that wert keeps.
    EXPECT_EQ(betrieb[0].textWert(ItemBetriebsnummer), QStringLiteral("276091234567"));
    const QVector<AdisSatz> kalbung = d.werte(EntitaetKalbung);
    ASSERT_EQ(kalbung.size(), 1);
    EXPECT_EQ(kalbung[0].zeilennummer(), 8);
    EXPECT_EQ(kalbung[0].datum(ItemKalbedatum), QStringLiteral("10.02.2009"));
    EXPECT_EQ(d.definitionszeilen.value(QStringLiteral("880012")), 7);
}

TEST(AdisLesen, ShortValueLineGivesEmptyValuesAndANote)
{
    const QByteArray bytes = cp1252("DN8800060090008015000900032080008000170200080004403100900077032008000460320090004704000900026030\r\n"
                                    "VN880006DE 01 234 5678920090120 1253425340 123 25\r\n"
                                    "VN880006DE 01 234 5678920090120 125\r\n"
                                    "VN880006DE 01 2\r\n"
                                    "VN8800\r\n");
    const AdisDatei d = adisLesen(bytes);
    const QVector<AdisSatz> s = d.werte(EntitaetMlp);
    // The line holding only "VN8800" has no full entity number and gives no record, so three
    // remain.
    ASSERT_EQ(s.size(), 3);
    // With the widths the round-trip writer uses (ear tag 15, date 8, test number 2, yield 3 with
    // one decimal, fat and protein 3 with two, cells 4, urea 3), "253" is 25.3 and "425" is 4.25.
    EXPECT_DOUBLE_EQ(s[0].zahl(ItemMilchmenge), 25.3);
    EXPECT_DOUBLE_EQ(s[0].zahl(ItemFett), 4.25);
    EXPECT_DOUBLE_EQ(s[0].zahl(ItemEiweiss), 3.40);
    EXPECT_EQ(s[0].ganzzahl(ItemZellzahl), 123);
    EXPECT_EQ(s[0].ganzzahl(ItemHarnstoff), 25);
    EXPECT_EQ(s[0].ganzzahl(ItemPruefnummer), 1);
    // Cut inside the milk yield: "25" with the point after the second place.
    EXPECT_DOUBLE_EQ(s[1].zahl(ItemMilchmenge), 25.0);
    EXPECT_DOUBLE_EQ(s[1].zahl(ItemFett), 0.0);
    EXPECT_EQ(s[1].wert(ItemHarnstoff), QString());
    EXPECT_EQ(s[2].wert(ItemLebensnummer), QStringLiteral("DE 01 2"));
    EXPECT_EQ(s[2].datum(ItemPruefdatum), QString());
    EXPECT_TRUE(hatFinding(d.befunde, 3, QStringLiteral("35 statt 49")));
    EXPECT_TRUE(hatFinding(d.befunde, 4, QStringLiteral("15 statt 49")));
    EXPECT_TRUE(hatFinding(d.befunde, 5, QStringLiteral("sechsstellige Entitätsnummer")));
    // Short lines and a broken entity number are notes, not errors.
    EXPECT_FALSE(d.befunde.hasErrors());
}

TEST(AdisLesen, EachDefinitionGovernsTheLinesThatFollowIt)
{
    const QByteArray bytes = cp1252("DN880006009000801500080004403100\r\n"
                                    "VN880006DE 01 234 56789253\r\n"
                                    "DN880006008000440310090008015000\r\n"
                                    "VN880006187DE 01 234 56789\r\n"
                                    "DN880006008000440310090008015000\r\n"
                                    "VN880006192DE 01 234 56789\r\n");
    const AdisDatei d = adisLesen(bytes);
    const QVector<AdisSatz> s = d.werte(EntitaetMlp);
    ASSERT_EQ(s.size(), 3);
    // The first line is cut with the layout before it, the others with the second one.
    EXPECT_EQ(s[0].wert(ItemLebensnummer), QStringLiteral("DE 01 234 56789"));
    EXPECT_DOUBLE_EQ(s[0].zahl(ItemMilchmenge), 25.3);
    EXPECT_EQ(s[1].wert(ItemLebensnummer), QStringLiteral("DE 01 234 56789"));
    // The second layout puts the three places of yield first, so "187" is 18.7.
    EXPECT_DOUBLE_EQ(s[1].zahl(ItemMilchmenge), 18.7);
    EXPECT_DOUBLE_EQ(s[2].zahl(ItemMilchmenge), 19.2);
    // One note for the layout that differs, naming the line from which it applies; none for
    // the identical repetition.
    EXPECT_TRUE(hatFinding(d.befunde, 3, QStringLiteral("ab Zeile 3")));
    EXPECT_FALSE(hatFinding(d.befunde, 5, QStringLiteral("anders definiert")));
    EXPECT_TRUE(d.befunde.texts().filter(QStringLiteral("anders definiert")).size() == 1);
}

TEST(AdisLesen, ItemsInAnotherOrderAndATwiceDeclaredItem)
{
    const QByteArray bytes = cp1252("DN88001200900028080009000801500080010901000800109010\r\n"
                                    "VN88001220090210DE 01 234 5678923\r\n");
    const AdisDatei d = adisLesen(bytes);
    const QVector<AdisSatz> s = d.werte(EntitaetKalbung);
    ASSERT_EQ(s.size(), 1);
    // The date comes first in this definition and is still found by item, not by position.
    EXPECT_EQ(s[0].datum(ItemKalbedatum), QStringLiteral("10.02.2009"));
    EXPECT_EQ(s[0].wert(ItemLebensnummer), QStringLiteral("DE 01 234 56789"));
    EXPECT_EQ(s[0].ganzzahl(ItemMehrling), 3); // the later occurrence wins
}

TEST(AdisLesen, ValueLinesWithoutDefinitionAreReported)
{
    const AdisDatei d = adisLesen(cp1252("\r\nVN880013DE 01 234 5678920090501\r\nVN880013x\r\n"));
    ASSERT_EQ(d.werte(EntitaetBesamung).size(), 2);
    // Without a directory every item is empty, though the text stays for feste.
    EXPECT_EQ(d.werte(EntitaetBesamung)[0].wert(ItemLebensnummer), QString());
    EXPECT_EQ(d.werte(EntitaetBesamung)[0].feste(9, 15), QStringLiteral("DE 01 234 56789"));
    EXPECT_TRUE(hatFinding(d.befunde, 2, QStringLiteral("fehlt der Definitionssatz")));
    EXPECT_FALSE(d.hatDefinition(EntitaetBesamung));
}

TEST(AdisLesen, CodePageAndForeignBytes)
{
    QByteArray bytes = cp1252("DN8800050090008015000800029100\r\nVN880005DE 01 234 56789J");
    // 0xD6 and 0xDF are Ö and ß in Windows-1252.
    bytes += char(0xD6);
    bytes += char(0xDF);
    bytes += "I      \r\nVN880005DE 01 234 5678";
    bytes += char(0x81);
    bytes += "A";
    bytes += char(0x00);
    bytes += "B\r\n";
    // "DE 01 234 5678" fills 14 places, and 0x81 takes the ear tag's fifteenth. The name therefore
    // gets A, the zero byte and B.
    const AdisDatei d = adisLesen(bytes);
    const QVector<AdisSatz> s = d.werte(EntitaetTier);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].wert(ItemName), QStringLiteral("JÖßI      "));
    EXPECT_EQ(s[1].wert(ItemName).size(), 3); // positions stay one character per byte
    EXPECT_TRUE(hatFinding(d.befunde, 3, QStringLiteral("Windows-1252")));
    EXPECT_FALSE(hatFinding(d.befunde, 2, QStringLiteral("Windows-1252")));
}

TEST(AdisLesen, MissingFileIsAnErrorFinding)
{
    const AdisDatei d = adisDateiLesen(QStringLiteral("/nonexistent/KERFAADS.ADS"));
    EXPECT_TRUE(d.befunde.hasErrors());
    EXPECT_TRUE(d.entitaeten.isEmpty());
}

// ---- Writer and round trip ----

TEST(AdisSchreiben, RoundTripThroughTheReader)
{
    AdisSchreiber w;
    w.entitaet(exportLayout(EntitaetBetrieb));
    w.wertesatz({textRechts(QStringLiteral("276091234567"), 14).text});
    w.entitaet(exportLayout(EntitaetAbgang)); // no value lines: no definition line either
    w.entitaet(exportLayout(EntitaetMlp));
    w.wertesatz({textRechts(QStringLiteral("DE 01 234 56789"), 15).text, datumKodieren(QDate(2009, 1, 20)).text,
                 ganzzahlKodieren(1, 2).text, dezimalKodieren(25.3, 3, 1).text, dezimalKodieren(4.25, 3, 2).text,
                 dezimalKodieren(3.4, 3, 2).text, ganzzahlKodieren(123, 4).text, ganzzahlKodieren(25, 3).text});
    w.entitaet(exportLayout(EntitaetBesamung));
    w.wertesatz({textRechts(QStringLiteral("276000987654321"), 15).text, datumKodieren(QVariant()).text,
                 ganzzahlKodieren(2, 2).text, textRechts(QStringLiteral("DE 09 111 22233"), 15).text,
                 nameKodieren(QStringLiteral("d'Artagnan"), 10).text});
    EXPECT_TRUE(w.befunde().isEmpty());
    // Six lines: a definition and a value line each for Betrieb, Mlp and Besamung.
    EXPECT_EQ(w.zeilen(), 6);
    const QByteArray bytes = w.bytes();
    // Every line, the last included, ends in CR LF.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 6);
    EXPECT_FALSE(bytes.contains("DN880003"));

    const AdisDatei d = adisLesen(bytes);
    EXPECT_TRUE(d.befunde.isEmpty()) << d.befunde.message().toStdString();
    EXPECT_EQ(d.werte(EntitaetBetrieb)[0].textWert(ItemBetriebsnummer), QStringLiteral("276091234567"));
    const AdisSatz mlp = d.werte(EntitaetMlp).value(0);
    // The eight values, each in its layout width, fill the 49 characters of the Mlp layout.
    EXPECT_EQ(mlp.text().size(), 49);
    EXPECT_EQ(mlp.textWert(ItemLebensnummer), QStringLiteral("DE 01 234 56789"));
    EXPECT_EQ(mlp.datum(ItemPruefdatum), QStringLiteral("20.01.2009"));
    EXPECT_DOUBLE_EQ(mlp.zahl(ItemMilchmenge), 25.3);
    EXPECT_DOUBLE_EQ(mlp.zahl(ItemFett), 4.25);
    EXPECT_DOUBLE_EQ(mlp.zahl(ItemEiweiss), 3.4);
    EXPECT_EQ(mlp.ganzzahl(ItemZellzahl), 123);
    const AdisSatz bes = d.werte(EntitaetBesamung).value(0);
    // The blank date written for a null QVariant reads back as no date.
    EXPECT_EQ(bes.datum(ItemBesamungsdatum), QString());
    // The backtick from nameKodieren survives the round trip unchanged.
    EXPECT_EQ(bes.wert(ItemNameBulle), QStringLiteral("D`ARTAGNAN"));
    EXPECT_EQ(bes.textWert(ItemLnrBulle), QStringLiteral("DE 09 111 22233"));
}

TEST(AdisSchreiben, AValueOfTheWrongWidthNeverShiftsItsNeighbours)
{
    AdisSchreiber w;
    w.entitaet(exportLayout(EntitaetKalbung));
    w.wertesatz({QStringLiteral("DE 01 234 56789"), QStringLiteral("2009021"), QStringLiteral("123"), QStringLiteral(" 1")});
    const QStringList zeilen = w.text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    // Each value is fitted to its item: "2009021" is padded to eight, "123" cut to "12" and " 1"
    // kept. The missing fifth item is left as one blank, so the line stays 36 long.
    EXPECT_EQ(zeilen[1], QStringLiteral("VN880012DE 01 234 567892009021 12 1 "));
    EXPECT_EQ(w.befunde().size(), 4);
}

TEST(AdisSchreiben, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    AdisSchreiber w;
    w.entitaet(exportLayout(EntitaetBetrieb));
    w.wertesatz({QStringLiteral("  27609123456Ω")});
    // Ω has no Windows-1252 byte and is written as ?.
    EXPECT_EQ(w.bytes(), QByteArray("DN88000100800004140\r\nVN880001  27609123456?\r\n"));
    AdisSchreiber u;
    u.entitaet(exportLayout(EntitaetBetrieb));
    u.wertesatz({QStringLiteral("    ÄÖÜäöüß€12")});
    // The definition line with CR LF is 21 bytes, "VN880001" adds 8 and the four blanks 4, so byte
    // 33 is the first umlaut. Each of the ten characters is one byte, the euro sign too.
    EXPECT_EQ(u.bytes().mid(33, 10), QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\x80" "12"));
}

// ---- Robustness ----

TEST(AdisLesen, RandomAndMutatedInputNeverBreaksTheReader)
{
    // The fixed seed makes the 3000 rounds repeatable.
    std::mt19937 zufall(20091215);
    const QByteArray vorlage =
        "DN8800060090008015000900032080008000170200080004403100900077032008000460320090004704000900026030\r\n"
        "VN880006DE 01 234 5678920090120 1253425340 123 25\r\n"
        "DN8800120090008015000900028080008001050200080010602000800109010\r\n"
        "VN880012DE 01 234 5678920090210 3 12\r\n";
    // These items are read from every record of every entity, so items a layout lacks are probed
    // as well.
    const int items[] = {ItemLebensnummer, ItemPruefdatum, ItemPruefnummer, ItemMilchmenge, ItemFett,
                         ItemEiweiss,      ItemZellzahl,   ItemHarnstoff,   ItemKalbedatum, ItemMehrling};
    // sizeof minus one leaves out the terminating zero but keeps the zero byte written inside the
    // alphabet.
    const char alphabet[] = "DNV0123456789 \r\n.-E&H\x00\x81\xFF";
    for (int runde = 0; runde < 3000; ++runde) {
        QByteArray bytes;
        // Even rounds change the valid template 1 to 8 times, each time replacing a byte, deleting
        // 1 to 12 bytes or inserting one.
        if (runde % 2 == 0) {
            bytes = vorlage;
            const int aenderungen = 1 + int(zufall() % 8);
            // The isEmpty check keeps % bytes.size() from dividing by zero after deletions.
            for (int i = 0; i < aenderungen && !bytes.isEmpty(); ++i) {
                const int pos = int(zufall() % bytes.size());
                switch (zufall() % 3) {
                case 0: bytes[pos] = alphabet[zufall() % (sizeof(alphabet) - 1)]; break;
                case 1: bytes.remove(pos, 1 + int(zufall() % 12)); break;
                default: bytes.insert(pos, alphabet[zufall() % (sizeof(alphabet) - 1)]); break;
                }
            }
        } else {
            const int laenge = int(zufall() % 300);
            for (int i = 0; i < laenge; ++i)
                bytes += char(zufall() % 256);
            // Odd rounds give up to 299 random bytes behind a definition header when runde % 4 is
            // 1 and behind a value header when it is 3.
            bytes.prepend(runde % 4 == 1 ? "DN880006" : "VN880006");
        }
        const AdisDatei d = adisLesen(bytes);
        // Records are fetched from saetze for every entity the reader listed.
        for (const QString &entitaet : d.entitaeten) {
            for (const AdisSatz &s : d.saetze.value(entitaet)) {
                for (int item : items) {
                    const QString datum = s.datum(item);
                    // Whatever the bytes, dates must be empty or a valid dd.MM.yyyy, numbers must
                    // not be negative and values must be at most 99 characters.
                    EXPECT_TRUE(datum.isEmpty() || QDate::fromString(datum, QStringLiteral("dd.MM.yyyy")).isValid());
                    const double z = s.zahl(item);
                    EXPECT_GE(z, 0.0);
                    EXPECT_GE(s.ganzzahl(item), 0);
                    EXPECT_LE(s.wert(item).size(), 99);
                }
            }
        }
    }
}

TEST(AdisSchreiben, FileBytesAreCodePage1252ForEveryCharacter)
{
    // The quick way for Latin-1 text and the converter must give the same bytes: every
    // character up to U+02FF, the euro sign and characters 1252 holds only above U+00FF.
    QString alle;
    // The loop starts at 1, so U+0000 is left out and alle[i] holds U+(i+1).
    for (char16_t u = 1; u < 0x300; ++u)
        alle.append(QChar(u));
    alle += QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    // alle.mid(0xA0, 0x60) runs from U+00A1 to U+0100 and alle.left(0x7F) from U+0001 to U+007F,
    // one index below each code point; the empty string is checked too.
    for (const QString &text : {QStringLiteral("VN880005  DE 01 234 56789MÜLLER`S ß"), alle, alle.mid(0xA0, 0x60),
                                alle.left(0x7F), QString()})
        EXPECT_EQ(kerfa::hitadis::adisBytes(text), kerfa::encodeCp1252(text)) << text.size();
}
