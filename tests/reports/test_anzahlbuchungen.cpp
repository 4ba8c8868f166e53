/*
 * Runs the booking-count engine anzahlbuchungen on the fixture database, without a window, and
 * checks its columns, cell texts and messages. Each test builds a fresh Berichtsherde, fills an
 * AnzahlOptionen and reads back a Berichtsausgang. That result is either a list (Art::Liste)
 * holding a table or a message (Art::Meldung). Counts come back as text with a leading space, such
 * as " 1", so rows are compared cell by cell as strings.
 */
#include "berichtsherde.h"

#include "reports/anzahlbuchungen.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

TEST(Anzahlbuchungen, KeineBoxWaehltAlleZehn)
{
    test::Berichtsherde h;
    AnzahlOptionen o;
    // Selected animals only, with no count column ticked in the options.
    o.tierauswahl = {int(Tierwahl::Selektiert), {}, {}};
    const Berichtsausgang a = anzahlbuchungen(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    // The engine writes back into o: with no column ticked it ticks all ten, and the table has one
    // column for each.
    EXPECT_TRUE(std::all_of(o.spalten.begin(), o.spalten.end(), [](bool b) { return b; }));
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 10);
    // Column 5 is centered like a count; column 1, the name, is left-aligned.
    EXPECT_EQ(a.tabelle.spalten().at(5), (output::ErgebnisSpalte{QStringLiteral("traecht"), QStringLiteral("Trächtigkeit"), output::Zentriert}));
    EXPECT_EQ(a.tabelle.spalten().at(1), (output::ErgebnisSpalte{QStringLiteral("tiername"), QStringLiteral("Tiername"), output::Links}));
    // Selected animals, the departed Carla included.
    const QList<L> erwartet = {
        {"DE 01 000 00002", "Berta", "A2", " 1", " 2", " 0", " 0", " 0", " 1", " 0"},
        {"DE 01 000 00003", "Carla", "B1", " 0", " 1", " 0", " 0", " 0", " 1", " 0"},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Anzahlbuchungen, NurEineZaehlspalteErgaenztDieTierspalten)
{
    test::Berichtsherde h;
    AnzahlOptionen o;
    o.spalten[7] = true;   // Kalbung: twins count as two
    // Sorting 1 orders the rows by name: Erna and Frida share a Lebensnr but both are listed, in
    // name order, and Max comes last.
    o.sortierung = 1;
    // No animal choice is set, and the departed Carla and Gerda are absent from the rows below, so
    // six animals remain.
    const Berichtsausgang a = anzahlbuchungen(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    L titel;
    for (const auto &s : a.tabelle.spalten())
        titel << s.beschriftung;
    // Only a count column is ticked, so the three animal columns are put in front of it.
    EXPECT_EQ(titel, (L{"Lebensnr", "Tiername", "StallPlatz", "Kalbung"}));
    const QList<L> erwartet = {
        {"DE 01 000 00001", "Anna", "A1", " 2"},
        {"DE 01 000 00002", "Berta", "A2", " 0"},
        {"DE 01 000 00005", "Dora", "C1", " 0"},
        {"DE 01 000 00006", "Erna", "C2", " 0"},
        {"DE 01 000 00006", "Frida", "C3", " 0"},
        {"DE 01 000 00004", "Max", "B2", " 0"},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Anzahlbuchungen, AktuellesTierUndKeineTiere)
{
    test::Berichtsherde h;
    AnzahlOptionen o;
    // Tiername is itself ticked here, so no other animal column is added and each row has two
    // cells.
    o.spalten[1] = o.spalten[4] = true;
    o.tierauswahl = {int(Tierwahl::AktuellesTier), 8, {}};   // departed: listed all the same
    Berichtsausgang a = anzahlbuchungen(o, h.db());
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Gerda", " 1"}}));
    // o is reused, so the ticked columns stay; only the chosen animal changes.
    o.tierauswahl = {int(Tierwahl::AktuellesTier), 5, {}};
    a = anzahlbuchungen(o, h.db());
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Dora", " 0"}}));   // no bookings
    // Without a current animal the engine returns the message instead of an empty list.
    o.tierauswahl = {int(Tierwahl::AktuellesTier), std::nullopt, {}};
    a = anzahlbuchungen(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung, kAnzahlKeineTiere);
}

} // namespace
