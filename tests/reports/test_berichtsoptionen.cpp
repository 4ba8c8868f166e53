/*
 * Checks how the report option structs are written to Settings slots and read back: round trips
 * for the animal information, health, event list and booking count options, slots that several
 * windows share, a field choice kept per event list table, fallbacks for stored indices out of
 * range, and the clearing of feed data when the event report box is set at load time.
 */
#include "reports/berichtsoptionen.h"

#include "core/settings.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

// Field list given to the save and load functions; the sort field is stored as its index here, so
// StallPlatz becomes 2 and an unknown name -1.
const L kTierdaten = {"Lebensnr", "TierName", "StallPlatz", "Zugangsgewicht", "ID"};
// Field list against which gesundheitLaden reads the stored field choice back.
const L kGesundheit = {"Datum", "Medikament", "Menge", "Kennung", "ID"};

TEST(Berichtsoptionen, TierinformationsberichtHinUndZurueck)
{
    Settings s;
    TierinfoOptionen o;
    o.tierauswahl.option = 6;
    o.tierauswahl.abgangsursache = QStringLiteral("Tod");
    o.zeitraum = {true, QStringLiteral("01.01.2009"), QStringLiteral("31.12.2009")};
    // Only tables 1 and 8 are ticked; the round trip below must give back the whole array, the
    // other entries still unticked.
    o.tabellen[1] = o.tabellen[8] = true;
    o.ereignisbericht = true;
    o.sortierfeld = QStringLiteral("StallPlatz");
    o.felder = {QStringLiteral("TierName"), QStringLiteral("ID")};
    tierinfoSpeichern(o, s, kTierdaten);
    // The field choice text has a semicolon before, between and after the names, in the order
    // given.
    EXPECT_EQ(s.text(11), QStringLiteral(";TierName;ID;"));
    EXPECT_EQ(s.wert(160), 2);
    // The event report box is stored as 1 in slot 156, a slot that the next test shows other
    // options also write.
    EXPECT_EQ(s.wert(156), 1);
    const TierinfoOptionen z = tierinfoLaden(s, kTierdaten);
    EXPECT_EQ(z.tierauswahl.option, 6);
    EXPECT_TRUE(z.tierauswahl.abgangsursache.isEmpty());   // the reason is not stored
    EXPECT_TRUE(z.zeitraum.aktiv);
    EXPECT_EQ(z.zeitraum.von, QStringLiteral("01.01.2009"));
    EXPECT_EQ(z.tabellen, o.tabellen);
    EXPECT_TRUE(z.ereignisbericht);
    EXPECT_EQ(z.sortierfeld, QStringLiteral("StallPlatz"));
    EXPECT_EQ(z.felder, o.felder);

    // A typed sort field that is no field is stored as -1 and read back as Lebensnr.
    o.sortierfeld = QStringLiteral("Unsinn");
    tierinfoSpeichern(o, s, kTierdaten);
    EXPECT_EQ(s.wert(160), -1);
    EXPECT_EQ(tierinfoLaden(s, kTierdaten).sortierfeld, QStringLiteral("Lebensnr"));
}

TEST(Berichtsoptionen, GeteilteSlotsSiehtDasNaechsteFenster)
{
    Settings s;
    GesundheitsOptionen g;
    g.tierauswahl.option = 4;
    g.tierspalten = {true, false, true};
    // The period is inactive, yet its start date still reaches the event list below, so the dates
    // are stored whatever the box says.
    g.zeitraum = {false, QStringLiteral("02.02.2009"), QStringLiteral("03.03.2009")};
    g.filterAktiv = {false, true, false};
    g.filterText[1] = QStringLiteral("Dr. Weiß");
    g.felder = {QStringLiteral("Menge")};
    gesundheitSpeichern(g, s);
    const GesundheitsOptionen g2 = gesundheitLaden(s, kGesundheit);
    EXPECT_EQ(g2.filterAktiv, g.filterAktiv);
    EXPECT_TRUE(g2.filterText[1].isEmpty());   // pick-list texts are not kept
    EXPECT_EQ(g2.felder, L{"Menge"});

    // The event list sees the animal choice, the animal columns and the period.
    const BewegungsOptionen b = bewegungLaden(s, {});
    EXPECT_EQ(b.tierauswahl.option, 4);
    EXPECT_EQ(b.tierspalten, g.tierspalten);
    EXPECT_EQ(b.von, QStringLiteral("02.02.2009"));
    // "Stall/Platz" (156) is the event report box of the animal information report.
    EXPECT_TRUE(tierinfoLaden(s, kTierdaten).ereignisbericht);

    // The sort option is shared by the booking counts and the event list.
    AnzahlOptionen a;
    // Written through anzahlSpeichern; bewegungLaden below reads the same sort slot.
    a.sortierung = 2;
    a.spalten[4] = true;
    anzahlSpeichern(a, s);
    EXPECT_EQ(bewegungLaden(s, {}).sortierung, 2);
    const AnzahlOptionen a2 = anzahlLaden(s);
    EXPECT_EQ(a2.spalten, a.spalten);
    // The booking counts keep their own animal choice.
    EXPECT_EQ(a2.tierauswahl.option, 0);
}

TEST(Berichtsoptionen, BewegungsberichtFeldauswahlJeTabelle)
{
    Settings s;
    BewegungsOptionen o = bewegungLaden(s, {});
    // Choosing table 8 stores its index in slot 157 and loads that table's field choice, which is
    // empty here.
    bewegungTabelleWaehlen(o, 8, s, {QStringLiteral("Datum"), QStringLiteral("Futterart")});
    EXPECT_EQ(s.wert(157), 8);   // stored at once
    EXPECT_TRUE(o.felder.isEmpty());
    o.felder = {QStringLiteral("Futterart")};
    // Saves the field choice under the current table, 8, into text slot 37.
    bewegungFeldauswahlSpeichern(o, s);
    EXPECT_EQ(s.text(37), QStringLiteral(";Futterart;"));
    // Switching tables replaces o.felder with the new table's own choice.
    bewegungTabelleWaehlen(o, 9, s, {QStringLiteral("Datum"), QStringLiteral("Futterart")});
    EXPECT_TRUE(o.felder.isEmpty());   // the winter feed keeps its own choice
    bewegungTabelleWaehlen(o, 8, s, {QStringLiteral("Datum"), QStringLiteral("Futterart")});
    EXPECT_EQ(o.felder, L{"Futterart"});
}

TEST(Berichtsoptionen, IndexAusserhalbWaehltDenErstenKnopf)
{
    Settings s;
    // Each stored index lies outside its option range or is -1; loading must give the first
    // option, or an inactive period, and not the raw number.
    s.setTierinformationTierauswahl(7);
    s.setTierinformationBuchungen(5);
    s.setTierauswahlBericht(6);
    s.setBewegungsberichtBuchungen(3);
    s.setBewegungsberichtDaten(11);
    s.setSortierungTier(-1);
    s.setFutterrationenTierauswahl(6);
    EXPECT_EQ(tierinfoLaden(s, kTierdaten).tierauswahl.option, 0);
    EXPECT_FALSE(tierinfoLaden(s, kTierdaten).zeitraum.aktiv);
    const BewegungsOptionen b = bewegungLaden(s, {});
    EXPECT_EQ(b.tierauswahl.option, 0);
    EXPECT_EQ(b.buchung, 0);
    EXPECT_EQ(b.tabelle, 0);
    EXPECT_EQ(b.sortierung, 0);
    EXPECT_EQ(anzahlLaden(s).tierauswahl.option, 0);
}

TEST(Berichtsoptionen, EreignisberichtBeimLadenLeertFutterdaten)
{
    Settings s;
    // Slot 156 set to 1 is the event report box; with it, loading clears the feed data table and
    // tabellarisch although both were stored as 1.
    s.setWert(156, 1);
    s.setTierinformationDaten(kFutterdatenBox, 1);
    s.setTierinformationTabellarisch(1);
    const TierinfoOptionen o = tierinfoLaden(s, kTierdaten);
    EXPECT_FALSE(o.tabellen[kFutterdatenBox]);
    EXPECT_FALSE(o.tabellarisch);
}

} // namespace
