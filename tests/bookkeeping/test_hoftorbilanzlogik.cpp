/*
 * Tests `HoftorbilanzLogik`, which backs the booking window over a `TestContext` with settings and
 * a temporary folder. `laden` reads the stored year, kind and area and shows that kind's catalogue
 * and bookings. Setting a field and then calling `naehrstoffeberechnen` for it recalculates the
 * derived fields and totals. `neu`, `aendern`, `loeschen` and `sortieren` write to the year's
 * `Jahresdatei` and rebuild the list lines, whose characters from index 101 on hold the record
 * number. An `Ergebnis` reports whether an action ran and what message to show.
 */
#include "hoftortest.h"

#include "bookkeeping/hoftorbilanzlogik.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;
using namespace kerfa::bookkeeping::test;

namespace {

// Each test gets its own context and folder, with the logic object built on them.
class Logik : public ::testing::Test
{
protected:
    kerfa::test::TestContext t;
    HoftorbilanzLogik logik{t.ctx};

    QString datei(const QString &name) const { return t.dir.filePath(name); }

    // Opens on fiscal year 2003-04 with an area, kind `art` current.
    void oeffnen(int art = 0)
    {
        // Year index 13 is "2003-04". A non-empty area together with a year makes `laden` give no
        // hint.
        t.settings.setHoftorbilanzJahr(13);
        t.settings.setHoftorbilanzPosten(art);
        t.settings.setHoftorbilanzText(QStringLiteral("50"));
        logik.laden();
    }

    // Types a booking into the mask (product, values as texts, leaving each field; a null text
    // leaves the field alone) and saves it.
    Ergebnis buchen(const QString &produkt, const std::vector<QString> &felder, bool neu = true)
    {
        logik.setProduktText(produkt);
        for (std::size_t i = 0; i < felder.size(); ++i) {
            if (felder[i].isNull())
                continue;
            logik.setFeld(int(i), felder[i]);
            logik.naehrstoffeberechnen(int(i));
        }
        return neu ? logik.neu() : logik.aendern();
    }
};

} // namespace

// Without stored settings the first year, kind 0 and the hint appear, and the year's message is
// not an error.
TEST_F(Logik, DefaultSettingsOpenOn1990WithTheHintAndWriteTheCatalogueSorted)
{
    const Ergebnis e = logik.laden();
    EXPECT_FALSE(e.fehler);
    EXPECT_TRUE(e.meldung.startsWith(QString::fromUtf8("Bitte stellen Sie das Kombinationsfeld rechts auf das korrekte "
                                                        "Wirtschaftsjahr ein")));
    EXPECT_TRUE(e.meldung.endsWith(QString::fromUtf8("\n\nAb dem nächsten Programmstart wird automatisch das zuletzt "
                                                      "aktivierte Wirtschaftsjahr geöffnet!")));
    EXPECT_EQ(logik.jahrName(), QStringLiteral("1990-91"));
    EXPECT_EQ(logik.art(), 0);
    EXPECT_EQ(logik.datumText(), QStringLiteral("15.06.2009"));
    EXPECT_EQ(logik.feld(0), QStringLiteral("0.00"));
    // Reports need at least one booking.
    EXPECT_FALSE(logik.berichteMoeglich());
    // The stored kind's catalogue was written back in alphabetical order.
    EXPECT_TRUE(dateiBytes(datei(QStringLiteral("0.hof"))).startsWith("Bullen "));
    EXPECT_TRUE(logik.produkte().first().startsWith(QStringLiteral("Bullen")));
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("6.hof"))));
}

// Year 500 and kind -3 lie outside their ranges and are taken as 0, and without an area the hint
// still appears.
TEST_F(Logik, SettingsOutsideTheirRangeCountAsZeroAndAnAreaWithAYearGivesNoHint)
{
    t.settings.setHoftorbilanzJahr(500);
    t.settings.setHoftorbilanzPosten(-3);
    EXPECT_FALSE(logik.laden().meldung.isEmpty());
    EXPECT_EQ(logik.jahrPosition(), 0);
    EXPECT_EQ(logik.art(), 0);

    HoftorbilanzLogik zweite(t.ctx);
    t.settings.setHoftorbilanzJahr(13);
    t.settings.setHoftorbilanzPosten(9);
    t.settings.setHoftorbilanzText(QStringLiteral("12,5"));
    // With a year and an area the message is empty, and the area text is kept as typed, comma
    // included.
    EXPECT_EQ(zweite.laden().meldung, QString());
    EXPECT_EQ(zweite.jahrName(), QStringLiteral("2003-04"));
    EXPECT_EQ(zweite.art(), 9);
    EXPECT_EQ(zweite.flaeche(), QStringLiteral("12,5"));
}

// Kinds 3 and 9 have a heading 70 wide, and all others 97. Field 1 is hidden for kind 2 and kinds
// 5 to 8, and field 4 is hidden for kinds 3 and 9.
TEST_F(Logik, LayoutByKind)
{
    oeffnen();
    for (int art = 0; art < 10; ++art) {
        logik.artWaehlen(art);
        EXPECT_EQ(logik.ueberschrift().size(), art == 3 || art == 9 ? 70 : 97) << art;
        EXPECT_TRUE(logik.feldSichtbar(0));
        EXPECT_EQ(logik.feldSichtbar(1), art != 2 && (art < 5 || art > 8)) << art;
        EXPECT_EQ(logik.feldSichtbar(4), art != 3 && art != 9) << art;
    }
    logik.artWaehlen(3);
    EXPECT_EQ(logik.bezeichnung(0), QStringLiteral("Tierart:"));
    EXPECT_EQ(logik.bezeichnung(2), QStringLiteral("Lagerverlust (%):"));
    EXPECT_EQ(logik.bezeichnung(4), QStringLiteral("N (kg/Tier):"));
    logik.artWaehlen(6);
    EXPECT_EQ(logik.bezeichnung(0), QString::fromUtf8("Zufuhr Wirtschaftsdünger"));
    EXPECT_EQ(logik.ueberschrift(),
              QString::fromUtf8("Zufuhr Wirtschaftsdünger  Datum         Menge                     GesN  GesP2O5   GesK2O   GesMgO"));
    // Kind 6 lists kind 2's catalogue.
    EXPECT_EQ(logik.produkte(), katalogLaden(t.dir.path(), 2));
}

// Kind 3 starts with loss fields of 10 and 20, and a first loss of 45 is cut to 30.
TEST_F(Logik, KindThreeCapsLossesAndKeepsItsDefaults)
{
    oeffnen(3);
    EXPECT_EQ(logik.feld(1), QStringLiteral("  10.00"));
    EXPECT_EQ(logik.feld(2), QStringLiteral("  20.00"));
    logik.setFeld(1, QStringLiteral("45"));
    logik.naehrstoffeberechnen(1);
    EXPECT_EQ(logik.feld(1), QStringLiteral("30"));
    logik.maskeLeeren();
    logik.setProduktText(QString::fromUtf8("Milchkühe"));
    logik.setFeld(0, QStringLiteral("50"));
    logik.naehrstoffeberechnen(0);
    logik.setFeld(3, QStringLiteral("100"));
    logik.naehrstoffeberechnen(3);
    EXPECT_EQ(logik.gesamt(0), QStringLiteral(" 1500.00"));
    EXPECT_EQ(logik.gesamt(1), QStringLiteral("    0.00"));
    ASSERT_TRUE(logik.neu().ausgefuehrt);
    EXPECT_EQ(Jahresdatei(t.dir.path(), QStringLiteral("2003-04")).lesen(1).ges[0], 1500.0f);
    // No animals: the loss fields pass the check and the totals are 0.
    EXPECT_TRUE(buchen(QStringLiteral("Kälber"), {QStringLiteral("0")}).ausgefuehrt);
    EXPECT_EQ(Jahresdatei(t.dir.path(), QStringLiteral("2003-04")).lesen(2).ges[0], 0.0f);
    EXPECT_EQ(logik.zeilen().size(), 2);
    EXPECT_TRUE(logik.summenzeile().startsWith(QStringLiteral("Summe (2 Buchungen)")));
    // The sum line matches kind 3's 70-wide heading and ends with the 1500 total.
    EXPECT_EQ(logik.summenzeile().size(), 70);
    EXPECT_TRUE(logik.summenzeile().endsWith(QStringLiteral("  1500.00")));
}

class Gewichtsarten : public Logik, public ::testing::WithParamInterface<int>
{
};

// Field 2 is field 0 times field 1: 12 · 5.5 = 66. The first total is field 2 times field 3: 66 ·
// 2 = 132, right-aligned in 8.
TEST_P(Gewichtsarten, TwelveTimesFiveAndAHalfIsSixtySix)
{
    oeffnen(GetParam());
    logik.setFeld(0, QStringLiteral("12"));
    logik.naehrstoffeberechnen(0);
    logik.setFeld(1, QStringLiteral("5.5"));
    logik.naehrstoffeberechnen(1);
    EXPECT_EQ(logik.feld(0), QStringLiteral("12.00"));
    EXPECT_EQ(logik.feld(2), QStringLiteral("66.00"));
    logik.setFeld(3, QStringLiteral("2"));
    logik.naehrstoffeberechnen(3);
    EXPECT_EQ(logik.gesamt(0), QStringLiteral("  132.00"));
    // With the first two fields 0 a typed total stays and drives the totals.
    logik.maskeLeeren();
    // A typed field 2 of 40 stays when the first two fields are 0, and the total is 40 · 3 = 120.
    logik.setFeld(2, QStringLiteral("40"));
    logik.naehrstoffeberechnen(2);
    logik.setFeld(3, QStringLiteral("3"));
    logik.naehrstoffeberechnen(3);
    EXPECT_EQ(logik.feld(2), QStringLiteral("40.00"));
    EXPECT_EQ(logik.gesamt(0), QStringLiteral("  120.00"));
}

INSTANTIATE_TEST_SUITE_P(Hoftorbilanz, Gewichtsarten, ::testing::Values(0, 1, 4, 9));

// Kind 7 multiplies the quantity in field 0 by each content field from 3 to 6: 3·10 = 30, 3·15 =
// 45, 3·20 = 60 and 3·0 = 0.
TEST_F(Logik, QuantityKindsMultiplyEachContentByTheQuantity)
{
    oeffnen(7);
    // The product is picked by its position in the list, found through its whole catalogue line.
    logik.produktWaehlen(int(logik.produkte().indexOf(katalogzeile(QStringLiteral("NPK 10+15+20"), 10, 15, 20, 0))));
    EXPECT_EQ(logik.feld(3), QStringLiteral("   10.00"));
    EXPECT_EQ(logik.feld(5), QStringLiteral("   20.00"));
    logik.setFeld(0, QStringLiteral("3"));
    logik.naehrstoffeberechnen(0);
    EXPECT_EQ(logik.gesamt(0), QStringLiteral("   30.00"));
    EXPECT_EQ(logik.gesamt(1), QStringLiteral("   45.00"));
    EXPECT_EQ(logik.gesamt(2), QStringLiteral("   60.00"));
    EXPECT_EQ(logik.gesamt(3), QStringLiteral("    0.00"));
}

// One-line catalogues for kinds 1 and 9. 10000.00 fills its 8-character column completely.
TEST_F(Logik, ProductChoiceTakesEachValueFromItsOwnEightCharacters)
{
    ASSERT_TRUE(dateiSchreiben(datei(QStringLiteral("1.hof")),
                               encodeCp1252(katalogzeile(QStringLiteral("Gross"), 10000, 1.5f, 2, 3)) + "\r\n"));
    ASSERT_TRUE(dateiSchreiben(datei(QStringLiteral("9.hof")),
                               encodeCp1252(katalogzeile(QStringLiteral("Klee"), 4, 1.5f, 2, 3)) + "\r\n"));
    oeffnen(1);
    logik.produktWaehlen(0);
    EXPECT_EQ(logik.produktText().size(), 58);
    EXPECT_EQ(logik.feld(3), QStringLiteral("10000.00"));
    EXPECT_EQ(logik.feld(4), QStringLiteral("    1.50"));
    EXPECT_TRUE(logik.produktGewaehlt());
    // Kind 9 has no field 4, so it stays "0.00" although the line carries 1.50.
    logik.artWaehlen(9);
    logik.produktWaehlen(0);
    EXPECT_EQ(logik.feld(3), QStringLiteral("    4.00"));
    EXPECT_EQ(logik.feld(4), QStringLiteral("0.00"));
}

// Each list line holds the product, the date, the values and the totals. Here 2 · 6 = 12, and 12 ·
// 2.45 = 29.40, 12 · 1.37 = 16.44 and 12 · 0.24 = 2.88.
TEST_F(Logik, ListLinesCarryTheRecordNumberFromCharacter102)
{
    oeffnen(0);
    ASSERT_TRUE(buchen(QStringLiteral("Kühe"), {QStringLiteral("2"), QStringLiteral("6"), {}, QStringLiteral("2.45"),
                                                QStringLiteral("1.37"), QStringLiteral("0.24"), QStringLiteral("0")})
                    .ausgefuehrt);
    // Both kinds share the year file, so the kind 5 booking is record 2 while kind 0 still lists
    // only its own.
    logik.artWaehlen(5);
    ASSERT_TRUE(buchen(QStringLiteral("Heu"), {QStringLiteral("10"), {}, {}, QStringLiteral("1.76")}).ausgefuehrt);
    logik.artWaehlen(0);
    ASSERT_EQ(logik.zeilen().size(), 1);
    const QString zeile = logik.zeilen().first();
    EXPECT_EQ(zeile, QString::fromUtf8("Kühe                      15.06.2009     2.00    6.00   12.00    29.40    16.44     2.88     0.00    1"));
    EXPECT_EQ(zeile.mid(101), QStringLiteral("1"));
    // The label is padded to 61 characters, followed by the four totals, each 9 wide.
    EXPECT_EQ(logik.summenzeile(),
              QStringLiteral("Summe (1 Buchungen)").leftJustified(61) + QStringLiteral("    29.40    16.44     2.88     0.00"));
    logik.artWaehlen(5);
    EXPECT_EQ(logik.zeilen().first().mid(101), QStringLiteral("2"));
    EXPECT_EQ(logik.zeilen().first().mid(36, 25), QStringLiteral("    10.00                "));
    EXPECT_TRUE(logik.berichteMoeglich());
}

// Saving with an empty product and no values is refused, and no booking file is written.
TEST_F(Logik, SaveCheckRefusesAnEmptyProductOrValuesSummingToZero)
{
    oeffnen(0);
    EXPECT_EQ(logik.neu().meldung,
              QString::fromUtf8("Bitte geben Sie vor der Datenübergabe das Buchungsprodukt und die Nährstoffwerte ein."));
    logik.setFeld(0, QStringLiteral("3"));
    EXPECT_FALSE(logik.neu().ausgefuehrt);
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("2003-04.hof"))));
    EXPECT_EQ(logik.feld(0), QStringLiteral("3")); // the mask keeps its content
}

// Field 0 of kind 2 allows seven integer digits. 12345678 is refused before anything is written,
// so neither file exists.
TEST_F(Logik, IntegerDigitsBeyondTheFieldAreRefusedAndNothingIsStored)
{
    oeffnen(2);
    logik.setProduktText(QStringLiteral("Rindermist"));
    logik.setFeld(0, QStringLiteral("12345678"));
    logik.naehrstoffeberechnen(0);
    const Ergebnis e = logik.neu();
    EXPECT_FALSE(e.ausgefuehrt);
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("Vorkommastellen"))) << e.meldung.toStdString();
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("2003-04.hof"))));
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("2003-04.ho1"))));
    // Seven digits fit; a total beyond eight does not.
    logik.setFeld(0, QStringLiteral("1000000"));
    logik.setFeld(3, QStringLiteral("1000"));
    logik.naehrstoffeberechnen(3);
    EXPECT_FALSE(logik.neu().ausgefuehrt);
    logik.setFeld(3, QStringLiteral("5"));
    logik.naehrstoffeberechnen(3);
    EXPECT_TRUE(logik.neu().ausgefuehrt);
    EXPECT_EQ(Jahresdatei(t.dir.path(), QStringLiteral("2003-04")).lesen(1).wert[0], 1000000.0f);
}

// "ł" has no code page 1252 byte, so the save is refused and nothing is counted.
TEST_F(Logik, ProductNameOutsideTheCodePageIsRefused)
{
    oeffnen(5);
    const Ergebnis e = buchen(QString::fromUtf8("Heu \u20ac\u0142"), {QStringLiteral("1"), {}, {}, QStringLiteral("1")});
    EXPECT_FALSE(e.ausgefuehrt);
    EXPECT_FALSE(e.meldung.isEmpty());
    EXPECT_EQ(logik.buchungszahl(), 0);
}

TEST_F(Logik, ChangeAfterADeletionRenumberedTheLinesHitsTheRightBooking)
{
    oeffnen(5);
    for (const char *p : {"Eins", "Zwei", "Drei"})
        ASSERT_TRUE(buchen(QString::fromLatin1(p), {QStringLiteral("1"), {}, {}, QStringLiteral("1")}).ausgefuehrt);
    logik.zeileWaehlen(0);
    EXPECT_EQ(logik.produktText(), QStringLiteral("Eins"));
    ASSERT_TRUE(logik.loeschen().ausgefuehrt);
    ASSERT_EQ(logik.zeilen().size(), 2);
    EXPECT_EQ(logik.zeilen().at(0).mid(101), QStringLiteral("1"));
    EXPECT_EQ(logik.zeilen().at(1).mid(101), QStringLiteral("2"));
    logik.zeileWaehlen(1);
    EXPECT_EQ(logik.produktText(), QStringLiteral("Drei"));
    ASSERT_TRUE(buchen(QStringLiteral("Drei neu"), {QStringLiteral("7")}, false).ausgefuehrt);
    Jahresdatei jahr(t.dir.path(), QStringLiteral("2003-04"));
    ASSERT_EQ(jahr.buchungszahl(), 2);
    EXPECT_EQ(jahr.lesen(1).produkt.trimmed(), QStringLiteral("Zwei"));
    EXPECT_EQ(jahr.lesen(2).produkt.trimmed(), QStringLiteral("Drei neu"));
    EXPECT_EQ(jahr.lesen(2).wert[0], 7.0f);
    EXPECT_TRUE(logik.zeilen().at(1).startsWith(QStringLiteral("Drei neu ")));
    EXPECT_EQ(logik.gewaehlteZeile(), -1);
}

// 1300 records alternate between kinds 7 and 5, so kind 5 holds the even n and gives 650 lines.
// 1234 = 2 · 617 is the 617th of them, at index 616, which shows four-digit record numbers still
// reach the right record.
TEST_F(Logik, BookingNumber1234OfMoreThan999IsReadChangedAndDeleted)
{
    Jahresdatei vorbereitet(t.dir.path(), QStringLiteral("2003-04"));
    QByteArray inhalt;
    for (int n = 1; n <= 1300; ++n)
        inhalt += satzKodieren(buchung(n % 2 == 0 ? 5 : 7, QStringLiteral("P%1").arg(n), {}, {float(n)}));
    ASSERT_TRUE(dateiSchreiben(vorbereitet.pfad(), inhalt));
    ASSERT_TRUE(dateiSchreiben(vorbereitet.zaehlerPfad(), " 1300\r\n"));
    oeffnen(5);
    ASSERT_EQ(logik.zeilen().size(), 650);
    const int zeile = 616; // the 617th booking of kind 5 is booking 1234
    ASSERT_EQ(logik.zeilen().at(zeile).mid(101), QStringLiteral("1234"));
    logik.zeileWaehlen(zeile);
    EXPECT_EQ(logik.produktText(), QStringLiteral("P1234"));
    EXPECT_EQ(logik.feld(0), QStringLiteral("1234.00"));
    ASSERT_TRUE(buchen(QStringLiteral("Neu1234"), {QStringLiteral("9")}, false).ausgefuehrt);
    Jahresdatei jahr(t.dir.path(), QStringLiteral("2003-04"));
    EXPECT_EQ(jahr.lesen(1234).produkt.trimmed(), QStringLiteral("Neu1234"));
    EXPECT_EQ(jahr.lesen(1233).produkt.trimmed(), QStringLiteral("P1233"));
    logik.zeileWaehlen(zeile);
    ASSERT_TRUE(logik.loeschen().ausgefuehrt);
    // `jahr` was opened before the deletion and still holds the old count, so the count is read
    // again. Record 1234 now holds "P1235", moved up by one.
    jahr.zaehlerLesen();
    EXPECT_EQ(jahr.buchungszahl(), 1299);
    EXPECT_EQ(jahr.lesen(1234).produkt.trimmed(), QStringLiteral("P1235"));
    EXPECT_EQ(logik.zeilen().at(zeile).mid(101), QStringLiteral("1235"));
}

// Clearing the mask empties the product but keeps the chosen line, so `aendern` still overwrites
// record 1 and the count stays 2.
TEST_F(Logik, ClearingTheMaskKeepsTheSelection)
{
    oeffnen(8);
    for (const char *p : {"Kompost", "Schlamm"})
        ASSERT_TRUE(buchen(QString::fromLatin1(p), {QStringLiteral("2"), {}, {}, QStringLiteral("1")}).ausgefuehrt);
    logik.zeileWaehlen(0);
    logik.maskeLeeren();
    EXPECT_EQ(logik.gewaehlteZeile(), 0);
    EXPECT_TRUE(logik.aendernMoeglich());
    EXPECT_EQ(logik.produktText(), QString());
    ASSERT_TRUE(buchen(QStringLiteral("Ersatz"), {QStringLiteral("4"), {}, {}, QStringLiteral("1")}, false).ausgefuehrt);
    Jahresdatei jahr(t.dir.path(), QStringLiteral("2003-04"));
    EXPECT_EQ(jahr.lesen(1).produkt.trimmed(), QStringLiteral("Ersatz"));
    EXPECT_EQ(jahr.lesen(2).produkt.trimmed(), QStringLiteral("Schlamm"));
    EXPECT_EQ(jahr.buchungszahl(), 2);
}

// Kind 3's two loss defaults do not count as filled, but a loss typed as "0.00" differs from its
// default and does. A chosen stored booking also makes closing ask.
TEST_F(Logik, CloseQuestionCountsFilledFieldsLessTheTwoLossDefaults)
{
    oeffnen(3);
    EXPECT_FALSE(logik.schliessenFrageNoetig());
    logik.setFeld(2, QStringLiteral("0.00"));
    EXPECT_TRUE(logik.schliessenFrageNoetig());
    logik.artWaehlen(4);
    EXPECT_FALSE(logik.schliessenFrageNoetig());
    ASSERT_TRUE(buchen(QStringLiteral("Rinder"), {QStringLiteral("1"), QStringLiteral("5")}).ausgefuehrt);
    EXPECT_FALSE(logik.schliessenFrageNoetig());
    // A chosen booking in the mask asks although it is stored.
    logik.zeileWaehlen(0);
    EXPECT_TRUE(logik.schliessenFrageNoetig());
    logik.artWaehlen(9);
    // Stores the current kind, the year index and the area text in the settings.
    logik.einstellungenMerken();
    EXPECT_EQ(t.settings.hoftorbilanzPosten(), 9);
    EXPECT_EQ(t.settings.hoftorbilanzJahr(), 13);
    EXPECT_EQ(t.settings.hoftorbilanzText(), QStringLiteral("50"));
}

// The product from a kind 6 booking is written into `2.hof` when the year changes, with the first
// catalogue value taken from field 3. The new year "2004-05" has no bookings.
TEST_F(Logik, BookedProductReachesTheCatalogueAtTheNextYearChoice)
{
    oeffnen(6);
    ASSERT_TRUE(buchen(QString::fromUtf8("Ziegenmist"), {QStringLiteral("2"), {}, {}, QStringLiteral("3")}).ausgefuehrt);
    logik.jahrWaehlen(14);
    EXPECT_EQ(logik.art(), 6);
    EXPECT_TRUE(logik.zeilen().isEmpty());
    EXPECT_TRUE(dateiBytes(datei(QStringLiteral("2.hof")))
                    .contains(encodeCp1252(katalogzeile(QStringLiteral("Ziegenmist"), 3, 0, 0, 0))));
    EXPECT_FALSE(logik.berichteMoeglich());
}

// Removing needs a product picked from the list, not one typed. The question names the picked
// entry, and removal rewrites `9.hof` without it.
TEST_F(Logik, RemovingAProductNeedsAPickedEntry)
{
    oeffnen(9);
    logik.setProduktText(QStringLiteral("Erbsen"));
    EXPECT_EQ(logik.produktEntfernen().meldung, QString::fromUtf8("Bitte wählen Sie zuerst das zu löschende Produkt aus"));
    const qsizetype vorher = logik.produkte().size();
    logik.produktWaehlen(0);
    EXPECT_TRUE(logik.entfernenFrage().contains(QStringLiteral("Ackerbohnen")));
    ASSERT_TRUE(logik.produktEntfernen().ausgefuehrt);
    EXPECT_EQ(logik.produkte().size(), vorher - 1);
    EXPECT_FALSE(dateiBytes(datei(QStringLiteral("9.hof"))).contains("Ackerbohnen"));
}

TEST_F(Logik, DateSortRebuildsTheListInDateOrder)
{
    // Year index 9 is "1999-00".
    t.settings.setHoftorbilanzJahr(9);
    t.settings.setHoftorbilanzPosten(5);
    logik.laden();
    for (const char *d : {"10.01.2000", "15.12.1999", ""}) {
        // `datumVerlassen` takes over the typed date. It is skipped for the empty entry, which
        // then keeps the working date, as the comment below says.
        logik.setDatumText(QString::fromLatin1(d));
        if (!QByteArray(d).isEmpty())
            logik.datumVerlassen();
        ASSERT_TRUE(buchen(QString::fromLatin1(d).isEmpty() ? QStringLiteral("Ohne") : QString::fromLatin1(d),
                           {QStringLiteral("1"), {}, {}, QStringLiteral("1")})
                        .ausgefuehrt);
    }
    // The empty date became the working date on clearing: give the third booking no date.
    Jahresdatei jahr(t.dir.path(), QStringLiteral("1999-00"));
    Hoftorbuchung ohne = jahr.lesen(3);
    ohne.datum = QString(10, QLatin1Char(' '));
    ASSERT_EQ(jahr.ueberschreiben(3, ohne), QString());
    // After the date sort the list follows the new file order, so 10.01.2000 is now record 3.
    ASSERT_TRUE(logik.sortieren(0).ausgefuehrt);
    ASSERT_EQ(logik.zeilen().size(), 3);
    EXPECT_TRUE(logik.zeilen().at(0).startsWith(QStringLiteral("Ohne")));
    EXPECT_TRUE(logik.zeilen().at(1).startsWith(QStringLiteral("15.12.1999")));
    EXPECT_TRUE(logik.zeilen().at(2).startsWith(QStringLiteral("10.01.2000")));
    EXPECT_EQ(logik.zeilen().at(2).mid(101), QStringLiteral("3"));
}

// Deleting the only booking leaves zero sums under a "0 Buchungen" label, no reports and a count
// file of 0.
TEST_F(Logik, DeletingTheOnlyBookingLeavesAnEmptyListWithZeroSums)
{
    oeffnen(1);
    ASSERT_TRUE(buchen(QStringLiteral("Weizen"), {QStringLiteral("1"), QStringLiteral("2"), {}, QStringLiteral("1")}).ausgefuehrt);
    logik.zeileWaehlen(0);
    ASSERT_TRUE(logik.loeschen().ausgefuehrt);
    EXPECT_TRUE(logik.zeilen().isEmpty());
    EXPECT_EQ(logik.summenzeile(), QStringLiteral("Summe (0 Buchungen)").leftJustified(61) +
                                       QStringLiteral("     0.00     0.00     0.00     0.00"));
    EXPECT_FALSE(logik.berichteMoeglich());
    EXPECT_EQ(dateiBytes(datei(QStringLiteral("2003-04.ho1"))), QByteArray(" 0\r\n"));
}

// A folder named `4.hof` makes loading the catalogue fail. The error carries the file name and the
// year hint together, and the kind stays 4 with an empty product list.
TEST_F(Logik, UnwritableCatalogueIsSaidAtOpeningAndTheWindowStaysUsable)
{
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("4.hof")));
    t.settings.setHoftorbilanzPosten(4);
    const Ergebnis e = logik.laden();
    EXPECT_TRUE(e.fehler);
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("4.hof")));
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("Bitte stellen Sie das Kombinationsfeld")));
    EXPECT_EQ(logik.art(), 4);
    EXPECT_TRUE(logik.produkte().isEmpty());
    // Booking still works; the catalogue failure is said again when the kind is left.
    logik.jahrWaehlen(13);
    logik.setProduktText(QStringLiteral("Rinder"));
    logik.setFeld(0, QStringLiteral("1"));
    EXPECT_TRUE(logik.neu().ausgefuehrt);
    // Leaving kind 4 tries to write its catalogue again and reports the failure, while the switch
    // to kind 5 still happens.
    EXPECT_TRUE(logik.artWaehlen(5).fehler);
    EXPECT_EQ(logik.art(), 5);
}
