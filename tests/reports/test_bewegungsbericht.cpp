/*
 * Tests for the movement report: each test fills BewegungsOptionen, runs bewegungsbericht on the
 * database of the shared test herd and checks the result kind, the notes, the columns and the cell
 * texts, which test::zeilen turns into one string list per row. The options are passed in and read
 * back, because the report rewrites them. It drops unknown fields, narrows the animal columns,
 * resets the sort order and replaces indexes that are out of range, and several tests check those
 * changes as well as the rows.
 */
#include "berichtsherde.h"

#include "reports/bewegungsbericht.h"
#include "reports/gesundheitsbericht.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

// Table index for o.tabelle. The tests read this table as the insemination bookings, with the
// fields Datum, Bemerkung and BesamNr.
constexpr int kBesamungen = 1;

TEST(Bewegungsbericht, AlleBuchungenNachTierUndDatum)
{
    test::Berichtsherde h;
    BewegungsOptionen o;
    o.tabelle = kBesamungen;
    o.sortierung = 1;   // Name
    o.tierspalten = {true, false, false};
    // "Gibtsnicht" is no field of the table. The report removes it from o.felder and adds no note
    // for it, so only three columns remain.
    o.felder = {QStringLiteral("Datum"), QStringLiteral("Bemerkung"), QStringLiteral("Gibtsnicht")};
    const Berichtsausgang a = bewegungsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste) << qPrintable(a.meldung);
    EXPECT_TRUE(a.hinweise.isEmpty());
    EXPECT_EQ(o.felder, (L{"Datum", "Bemerkung"}));
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 3);
    // The first chosen field gets the column key "x1", and its label is the field name.
    EXPECT_EQ(a.tabelle.spalten().at(1), (output::ErgebnisSpalte{QStringLiteral("x1"), QStringLiteral("Datum"), output::Links}));
    // Rows come grouped by ear tag. The two entries for 00002 on the same date keep the order in
    // which they were entered ("erste" before "zweite").
    const QList<L> erwartet = {
        {"DE 01 000 00001", "05.01.2009", ""},
        {"DE 01 000 00001", "01.02.2009", ""},
        {"DE 01 000 00002", "02.04.2009", "erste"},
        {"DE 01 000 00002", "02.04.2009", "zweite"},
        {"DE 01 000 00006", "01.03.2009", "Erna"},
        {"DE 01 000 00006", "02.03.2009", "Frida"},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

// The latest booking and the empty rows tell animals apart by their ID: Erna and Frida share an
// ear tag and still give one row each; of Berta's two bookings on one day the later entered one.
TEST(Bewegungsbericht, LetzteBuchungJeTierMitLeerzeilen)
{
    test::Berichtsherde h;
    BewegungsOptionen o;
    o.tabelle = kBesamungen;
    o.buchung = int(Buchungswahl::Letzte);
    o.leerzeile = true;
    o.sortierung = 1;
    o.felder = {QStringLiteral("Datum"), QStringLiteral("Bemerkung")};
    const Berichtsausgang a = bewegungsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    // Choosing the latest booking forces the ear-tag column only, resets the sort order and adds
    // the note kLebensnummerImmer.
    EXPECT_EQ(a.hinweise, L{kLebensnummerImmer});
    EXPECT_EQ(o.tierspalten, (std::array<bool, 3>{true, false, false}));   // Lebensnr only, not all three
    EXPECT_EQ(o.sortierung, 0);
    // An empty list is an empty separator row. It stands only between two animals and never after
    // the last one.
    const QList<L> erwartet = {
        {"DE 01 000 00001", "01.02.2009", ""},
        {},
        {"DE 01 000 00002", "02.04.2009", "zweite"},
        {},
        {"DE 01 000 00006", "01.03.2009", "Erna"},
        {},
        {"DE 01 000 00006", "02.03.2009", "Frida"},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Bewegungsbericht, LeerzeileZwischenDenTierenUndAbgegangeneSelektierte)
{
    test::Berichtsherde h;
    BewegungsOptionen o;
    o.tabelle = kBesamungen;
    o.leerzeile = true;
    // The selected animals include Carla, who has left, so this choice does not drop animals that
    // are no longer in stock.
    o.tierauswahl.option = int(Tierwahl::Selektiert);
    o.tierspalten = {true, true, false};
    o.felder = {QStringLiteral("BesamNr")};
    const Berichtsausgang a = bewegungsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_TRUE(a.hinweise.isEmpty());
    // BesamNr is numeric, so its column is right-aligned; the text fields stay left-aligned.
    EXPECT_EQ(a.tabelle.spalten().at(2).ausrichtung, int(output::Rechts));   // a number
    const QList<L> erwartet = {
        {"DE 01 000 00002", "Berta", "1"},
        {"DE 01 000 00002", "Berta", "2"},
        {},
        {"DE 01 000 00003", "Carla", "1"},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Bewegungsbericht, NotizenOhneZeitraumUndMitZeichenInDerZelle)
{
    test::Berichtsherde h;
    EXPECT_EQ(bewegungFelder(h.db(), kNotizen), (L{"Notizdatum", "Notiztext"}));
    BewegungsOptionen o;
    o.tabelle = kNotizen;
    // A time span in 2000 still lists the 2009 note, so notes are not filtered by date. The period
    // is still checked, as the second run shows.
    o.tierauswahl = {int(Tierwahl::AktuellesTier), 1, {}};
    o.buchung = int(Buchungswahl::Zeitraum);
    o.von = QStringLiteral("01.01.2000");
    o.bis = QStringLiteral("02.01.2000");
    Berichtsausgang a = bewegungsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(test::zeilen(a.tabelle),
              (QList<L>{{"DE 01 000 00001", "Anna", "A1", "10.01.2009", QStringLiteral("Klaue\tlinks\r\nprüfen")}}));
    EXPECT_EQ(a.tabelle.spalten().at(4).beschriftung, QStringLiteral("Notiztext"));

    // An end date that cannot be parsed gives findings instead of a list: kPruefKopf, a blank
    // line, then kZeitraumFalsch followed by a newline.
    o.bis = QStringLiteral("kein Datum");
    a = bewegungsbericht(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Befunde);
    EXPECT_EQ(a.meldung, kPruefKopf + QStringLiteral("\n\n") + kZeitraumFalsch + QStringLiteral("\n"));
}

TEST(Bewegungsbericht, FutterNachJahreszeitUndMlpFormatiert)
{
    test::Berichtsherde h;
    BewegungsOptionen o;
    o.tierspalten = {false, true, false};
    // Tables 8 and 9 both offer Futterart but give different rows for Anna (Gras and Silage).
    // Table 10 offers Menge and Fett.
    o.tabelle = 8;
    o.felder = {QStringLiteral("Futterart")};
    Berichtsausgang a = bewegungsbericht(o, h.db());
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Anna", "Gras"}}));
    o.tabelle = 9;
    o.felder = {QStringLiteral("Futterart")};
    a = bewegungsbericht(o, h.db());
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Anna", "Silage"}}));
    o.tabelle = 10;
    o.felder = {QStringLiteral("Menge"), QStringLiteral("Fett")};
    a = bewegungsbericht(o, h.db());
    // The test has no fat value: an empty cell, not 0,00.
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Anna", "31,40", ""}}));
    EXPECT_EQ(a.tabelle.spalten().at(1).ausrichtung, int(output::Rechts));
}

TEST(Bewegungsbericht, BemerkungMitZeilenumbruchBleibtInIhrerZelle)
{
    test::Berichtsherde h;
    BewegungsOptionen o;
    o.tabelle = 0;
    o.tierauswahl = {int(Tierwahl::AktuellesTier), 2, {}};
    o.tierspalten = {false, true, false};
    o.felder = {QStringLiteral("Bemerkung"), QStringLiteral("Kosten")};
    const Berichtsausgang a = bewegungsbericht(o, h.db());
    // Costs get the currency format, so even a zero amount shows as "0,00 €".
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Berta", QStringLiteral("Zeile1\r\nZeile2"), "0,00 €"}}));
}

TEST(Bewegungsbericht, ZeitraumUndKeineDaten)
{
    test::Berichtsherde h;
    BewegungsOptionen o;
    o.tabelle = kBesamungen;
    o.tierspalten = {false, true, false};
    o.felder = {QStringLiteral("Datum")};
    o.buchung = int(Buchungswahl::Zeitraum);
    o.von = QStringLiteral("05.01.2009");
    o.bis = QStringLiteral("01.03.2009");
    Berichtsausgang a = bewegungsbericht(o, h.db());
    // Both bounds are included: the bookings on 05.01.2009 and on 01.03.2009 are both listed.
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Anna", "05.01.2009"}, {"Anna", "01.02.2009"}, {"Erna", "01.03.2009"}}));
    o.buchung = 0;
    o.tabelle = 3;
    // Table 3 with male animals only finds nothing, which gives a message rather than an empty
    // list.
    o.tierauswahl.option = int(Tierwahl::Maennlich);
    a = bewegungsbericht(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung, kKeineDatenGefunden);
    // Option indexes out of range (a hand-edited settings file) choose the first button.
    o.tabelle = 42;
    o.buchung = 7;
    o.sortierung = -3;
    o.felder.clear();
    o.tierauswahl.option = 9;
    a = bewegungsbericht(o, h.db());
    // After the invalid indexes the table is reset to 0, and the emptied field list is refilled
    // with every field of that table.
    EXPECT_EQ(o.tabelle, 0);
    EXPECT_EQ(o.felder, bewegungFelder(h.db(), 0));
    EXPECT_EQ(a.art, Berichtsausgang::Art::Liste);
}

} // namespace
