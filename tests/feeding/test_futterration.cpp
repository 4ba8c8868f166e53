/*
 * Checks the ration calculation: per-animal feed totals, maintenance need, the milk the rest can
 * cover, warnings against the settings limits, the need for a given milk amount and how much of a
 * chosen feed must be added. FutterrationLogik::berechnen takes a FutterrationAuswahl, which it
 * may change in place, and the current animal id, and returns a run with a result list, a message,
 * the animal count and the animals without a milk test. The fixture Beispiel gives one cow with
 * known feed rows so each kind's cells can be traced by hand. The free functions rationssummen,
 * milchdeckung, rationswarnungen, zufuetterung and mjJeLiterAus are also tested alone.
 */
#include "feeding/futterration.h"

#include "core/herdgrid.h"
#include "core/kxsubs.h"

#include "feedingtest.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::feeding;

namespace {

// Three empty animal cells for the detail rows; only the totals row fills them.
const QStringList kLeer3{QString(), QString(), QString()};

// Returns a with b appended; a is taken by value, so the caller's list is not changed.
QStringList mit(QStringList a, const QStringList &b)
{
    a += b;
    return a;
}

// One cow with three summer rows, 20 kg grass silage, 6 kg hay and 10 kg concentrate (totals
// 36 kg, 15740 g dry matter, 3200 g fibre, 2420 protein, 219.40 MJ), and one winter row of beets
// that must never mix in.
struct Beispiel
{
    // Each Beispiel owns its own database, so tests and table cases never see each other's rows.
    test::TestContext t;
    qint64 kuh = 0;

    Beispiel()
    {
        kuh = test::tierAnlegen(t.db(), {QStringLiteral("DE 01 234 56789"), QStringLiteral("Berta"), QStringLiteral("12")});
        // After the name come amount, dry matter, fibre, protein, MJ and cost, as the kind zero
        // totals confirm; only the beet row passes N, the winter flag.
        test::futterzeileAnlegen(t.db(), kuh, QStringLiteral("Grassilage"), 20.0, 7000.0, 2000.0, 1000.0, 120.0, 4.0);
        test::futterzeileAnlegen(t.db(), kuh, QStringLiteral("Heu"), 6.0, 5140.0, 1200.0, 420.0, 29.4, 3.0);
        test::futterzeileAnlegen(t.db(), kuh, QStringLiteral("Kraftfutter"), 10.0, 3600.0, 0.0, 1000.0, 70.0, 2.5);
        test::futterzeileAnlegen(t.db(), kuh, QStringLiteral("Rüben"), 30.0, 4000.0, 500.0, 300.0, 50.0, 1.0,
                                 QStringLiteral("N"));
        // The one feed type on file; its last two values, 100 protein and 7 MJ per kg, are what
        // kinds five and six divide the gaps by.
        test::futterartAnlegen(t.db(), QStringLiteral("Kraftfutter"), 25.0, 2.0, 900.0, 60.0, 100.0, 7.0);
    }

    // Fat 4.20 and protein 3.40 give 3.218 MJ per litre instead of the 3.165 from the defaults
    // 4.00 and 3.50.
    FutterrationAuswahl auswahl(int art) const
    {
        FutterrationAuswahl a;
        a.art = art;
        a.warnungen = true;
        a.fett = QStringLiteral("4.20");
        a.eiweiss = QStringLiteral("3.40");
        return a;
    }

    // Current animal id 0; a is taken by reference because the run writes ticks and defaults back
    // into it.
    FutterrationLauf lauf(FutterrationAuswahl &a)
    {
        FutterrationLogik logik(t.db(), t.settings);
        return logik.berechnen(a, 0);
    }
};

} // namespace

TEST(Futterration, SingleCalculationWithFeedRowsMatchesTheWorkedExample)
{
    Beispiel b;
    FutterrationAuswahl a = b.auswahl(1);
    const FutterrationLauf l = b.lauf(a);
    ASSERT_TRUE(l.meldung.isEmpty()) << l.meldung.toStdString();
    const QStringList tier{QStringLiteral("DE 01 234 56789"), QStringLiteral("Berta"), QStringLiteral("12")};
    // Feed rows, the totals row carrying the animal columns, need and coverage rows, three
    // warnings and a blank nine-cell row. Worked: protein 2420 - 450 = 1970 and 1970 / 85 = 23.18
    // litres; MJ 219.40 - 35.50 = 183.90 and 183.90 / 3.218 = 57.15 litres. Feed rows show their
    // values without fixed decimals, totals with two.
    const QList<QStringList> erwartet{
        mit(kLeer3, {"Grassilage", "20", "7000", "2000", "1000", "120"}),
        mit(kLeer3, {"Heu", "6", "5140", "1200", "420", "29,4"}),
        mit(kLeer3, {"Kraftfutter", "10", "3600", "0", "1000", "70"}),
        mit(tier, {"Summe der Futterwerte", "36,00", "15740", "3200", "2420", "219,40"}),
        mit(kLeer3, {"- Selbsterh. Bedarf", "", "", "", "450", "35,50"}),
        mit(kLeer3, {"Zwischensumme", "", "", "", "1970", "183,90"}),
        mit(kLeer3, {"Bedarf je Liter Milch", "", "", "", "85", "3,22"}),
        mit(kLeer3, {"Reicht für Liter Milch", "", "", "", "23,18", "57,15"}),
        mit(kLeer3, {"Max. Milchmenge lt. Einstellung überschritten", "", "", "", "", ""}),
        mit(kLeer3, {"Mindest-Rohfaser lt. Einstellung unterschritten", "", "", "", "", ""}),
        mit(kLeer3, {"Max. Trockensubst. lt. Einstellung überschritten", "", "", "", "", ""}),
        QStringList(9),
    };
    // The warnings follow from the default limits: 57.15 litres is above the milk maximum, fibre
    // 3200 below the 5000 minimum and dry matter 15740 above 11500.
    EXPECT_EQ(l.liste.zeilen(), erwartet);
    // All three animal columns were ticked because none was.
    EXPECT_EQ(a.spalten, (std::array<bool, 3>{true, true, true}));
    QStringList keys;
    for (const output::ErgebnisSpalte &s : l.liste.spalten())
        keys << s.schluessel + QLatin1Char('=') + s.beschriftung + QLatin1Char('/') + QString::number(s.ausrichtung);
    EXPECT_EQ(keys, QStringList({"lebensnr=Lebensnr/0", "tiername=Tiername/0", "stallplatz=StallPlatz/0",
                                 "hinweise=Futter / Hinweise/0", "menge=Menge (kg)/1", "ts=Trockensub. (g)/1",
                                 "rf=Rohfaser (g)/1", "rp=Rohprotein/1", "mj=MegaJoule/NEL/1"}));
    // The settings slot is never replaced by the run's value.
    EXPECT_DOUBLE_EQ(b.t.settings.mjJeLiter(), 3.17);
}

TEST(Futterration, KindTwoIsKindOneWithoutFeedRowsAndWithoutWarningsWhenUnticked)
{
    Beispiel b;
    // Same totals and coverage as kind one but no feed rows; warnings off removes the warning
    // rows.
    FutterrationAuswahl a = b.auswahl(2);
    a.warnungen = false;
    a.spalten = {true, false, false};
    const FutterrationLauf l = b.lauf(a);
    // Totals, maintenance, subtotal, need per litre, coverage and the blank row, each of seven
    // cells: one animal column, the hint and five numbers.
    ASSERT_EQ(l.liste.anzahlZeilen(), 6);
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList({"DE 01 234 56789", "Summe der Futterwerte", "36,00", "15740", "3200",
                                                   "2420", "219,40"}));
    EXPECT_EQ(l.liste.zeilen().at(4), QStringList({"", "Reicht für Liter Milch", "", "", "", "23,18", "57,15"}));
    EXPECT_EQ(l.liste.zeilen().at(5), QStringList(7));
}

TEST(Futterration, KindZeroListsTheSixTotalsWithMoneyAsCurrency)
{
    Beispiel b;
    // One row per animal with the six summer totals; only the name column is ticked.
    FutterrationAuswahl a = b.auswahl(0);
    a.spalten = {false, true, false};
    const FutterrationLauf l = b.lauf(a);
    ASSERT_EQ(l.liste.anzahlZeilen(), 1);
    // Cost 4.0 + 3.0 + 2.5 shows as 9,50 €, other totals with two decimals; the winter beet row is
    // left out.
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList({"Berta", "36,00", "9,50 €", "15740,00", "3200,00", "2420,00", "219,40"}));
    QStringList captions;
    for (const output::ErgebnisSpalte &s : l.liste.spalten())
        captions << s.beschriftung;
    EXPECT_EQ(captions, QStringList({"Tiername", "Menge(kg)", "Kosten", "Trockensub.(g)", "Rohfaser(g)", "Rohprotein",
                                     "MegaJoule/NEL"}));
}

TEST(Futterration, WinterListsOnlyWinterRows)
{
    Beispiel b;
    FutterrationAuswahl a = b.auswahl(0);
    // saison 1 sums the winter rows only, here the 30 kg beet row.
    a.saison = 1;
    a.spalten = {true, false, false};
    const FutterrationLauf l = b.lauf(a);
    ASSERT_EQ(l.liste.anzahlZeilen(), 1);
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList({"DE 01 234 56789", "30,00", "1,00 €", "4000,00", "500,00", "300,00", "50,00"}));
}

TEST(Futterration, KindThreeShowsNegativeMilkAsZero)
{
    Beispiel b;
    // A second animal fed only hay: 420 protein and 29.4 MJ are both below maintenance, 450 and
    // 35.5.
    const qint64 mager = test::tierAnlegen(b.t.db(), {QStringLiteral("DE 02"), QStringLiteral("Mager"), QStringLiteral("1")});
    test::futterzeileAnlegen(b.t.db(), mager, QStringLiteral("Heu"), 6.0, 5140.0, 1200.0, 420.0, 29.4, 3.0);
    // Kind three lists per animal the rests after maintenance and the milk each rest yields.
    FutterrationAuswahl a = b.auswahl(3);
    a.spalten = {true, false, false};
    const FutterrationLauf l = b.lauf(a);
    ASSERT_EQ(l.liste.anzahlZeilen(), 2);
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList({"DE 01 234 56789", "1970", "23,18", "183,90", "57,15"}));
    // Rests stay negative, 420 - 450 = -30 and 29.4 - 35.5 = -6.10, but the milk columns show
    // 0,00.
    EXPECT_EQ(l.liste.zeilen().at(1), QStringList({"DE 02", "-30", "0,00", "-6,10", "0,00"}));
    QStringList captions;
    for (const output::ErgebnisSpalte &s : l.liste.spalten())
        captions << s.beschriftung;
    EXPECT_EQ(captions.mid(1), QStringList({"RP ohne Selbsterhaltung", "ergibt Milch (kg)", "MJ/NEL ohne Selbsterh.",
                                            "ergibt Milch (kg)"}));
}

TEST(Futterration, KindOneKeepsNegativeMilkAndWarnsAboutIt)
{
    Beispiel b;
    const qint64 mager = test::tierAnlegen(b.t.db(), {QStringLiteral("DE 02"), QStringLiteral("Mager"), QStringLiteral("1")});
    test::futterzeileAnlegen(b.t.db(), mager, QStringLiteral("Heu"), 6.0, 5140.0, 1200.0, 420.0, 29.4, 3.0);
    FutterrationAuswahl a = b.auswahl(2);
    // Current-animal choice with the hay-only animal passed as current, so it alone is calculated.
    a.tierauswahl = FutterrationAuswahl::AktuellesTier;
    a.spalten = {true, false, false};
    FutterrationLogik logik(b.t.db(), b.t.settings);
    const FutterrationLauf l = logik.berechnen(a, mager);
    QStringList hinweise;
    for (const QStringList &z : l.liste.zeilen())
        hinweise << z.value(1);
    // Below maintenance, four warnings come before the fibre warning; dry matter 5140 stays under
    // its limit.
    EXPECT_EQ(hinweise, QStringList({"Summe der Futterwerte", "- Selbsterh. Bedarf", "Zwischensumme", "Bedarf je Liter Milch",
                                     "Reicht für Liter Milch", "Rohprotein sind unter 0", "MegaJoule sind unter 0",
                                     "Milchmenge nach RP unter 0", "Milchmenge nach MJ/NEL unter 0",
                                     "Mindest-Rohfaser lt. Einstellung unterschritten", ""}));
    // The coverage row keeps negative milk: -30 / 85 = -0.35 and -6.10 / 3.218 = -1.90.
    EXPECT_EQ(l.liste.zeilen().at(4).mid(5), QStringList({"-0,35", "-1,90"}));
}

TEST(Futterration, KindFourListsTheRequirementOfTheLitres)
{
    Beispiel b;
    // Kind four lists the need for the litres in liter4 as hint and value columns.
    FutterrationAuswahl a = b.auswahl(4);
    a.liter4 = QStringLiteral("25.0");
    const FutterrationLauf l = b.lauf(a);
    ASSERT_TRUE(l.meldung.isEmpty());
    // With 3.218 MJ per litre: protein 25 × 85 = 2125, plus 450 gives 2575; energy 25 × 3.218 =
    // 80.45, plus 35.5 gives 115.95. The heading repeats the litre text as entered.
    const QList<QStringList> erwartet{
        {"Futterwerte, um 25.0 Liter Milch zu erzeugen:", ""},
        {"", ""},
        {"Berechnung nach RP (Rohprotein)", ""},
        {"Milchmenge (kg):", "25"},
        {"Rohproteinbedarf je kg Milch:", "85"},
        {"Rohproteinbedarf für Milch (Milchmenge * RP je kg):", "2125"},
        {"+ RP Selbsterhaltungsbedarf:", "450"},
        {"= Gesamt-Rohproteinbedarf:", "2575"},
        {"", ""},
        {"Berechnung nach MJ/NEL (MegaJoule)", ""},
        {"Milchmenge (kg):", "25"},
        {"MegaJoule-Bedarf je kg Milch:", "3,218"},
        {"MegaJoule-Bedarf für Milch (Milchmenge * MJ/NEL je kg):", "80,45"},
        {"+ MJ/NEL Selbsterhaltungsbedarf:", "35,5"},
        {"= Gesamt-MegaJoule-Bedarf:", "115,95"},
    };
    EXPECT_EQ(l.liste.zeilen(), erwartet);
    ASSERT_EQ(l.liste.anzahlSpalten(), 2);
    EXPECT_EQ(l.liste.spalten().at(0).schluessel, QStringLiteral("hinweis"));
    EXPECT_EQ(l.liste.spalten().at(1).ausrichtung, int(output::Rechts));
}

TEST(Futterration, KindSixSupplementsTheChosenFeedForTheLitres)
{
    Beispiel b;
    FutterrationAuswahl a = b.auswahl(6);
    a.futter6 = QStringLiteral("kraftfutter"); // found without regard to case
    a.liter6 = QStringLiteral("30.0");
    a.spalten = {true, false, false};
    // Target 30 litres needs 30 × 85 + 450 = 3000 protein and 30 × 3.218 + 35.5 = 132.04 MJ.
    const FutterrationLauf l = b.lauf(a);
    ASSERT_TRUE(l.meldung.isEmpty()) << l.meldung.toStdString();
    ASSERT_EQ(l.liste.anzahlZeilen(), 1);
    // Protein gap 3000 - 2420 = 580 at 100 per kg; the energy is already above the need.
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList({"DE 01 234 56789", "2420", "219,40", "23,18", "57,15", "30,00", "5,80", "0,00"}));
    QStringList keys;
    for (const output::ErgebnisSpalte &s : l.liste.spalten())
        keys << s.schluessel;
    // Animal, ration protein and MJ, the milk each covers, the target, then the feed amounts for
    // the protein gap and the energy gap.
    EXPECT_EQ(keys, QStringList({"lebensnr", "rpfutter", "mjfutter", "rpmenge", "mjmenge", "soll", "rpfutter1", "rpfutter2"}));
}

TEST(Futterration, KindFiveUsesEachAnimalsNewestTest)
{
    // Built without the fixture so each animal's milk tests can be set apart.
    test::TestContext t;
    test::futterartAnlegen(t.db(), QStringLiteral("Kraftfutter"), 25.0, 2.0, 900.0, 60.0, 100.0, 7.0);
    const qint64 anna = test::tierAnlegen(t.db(), {QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("1")});
    const qint64 bella = test::tierAnlegen(t.db(), {QStringLiteral("DE 02"), QStringLiteral("Bella"), QStringLiteral("2")});
    const qint64 clara = test::tierAnlegen(t.db(), {QStringLiteral("DE 03"), QStringLiteral("Clara"), QStringLiteral("3")});
    for (qint64 k : {anna, bella, clara})
        test::futterzeileAnlegen(t.db(), k, QStringLiteral("Heu"), 6.0, 5140.0, 1200.0, 420.0, 29.4, 3.0);
    // Inserts a milk-test row with litres, fat and protein for animal k.
    auto pruefung = [&t](qint64 k, QDate d, double menge, double fett, double eiweiss) {
        t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), d}, {QStringLiteral("Menge"), menge},
                                                   {QStringLiteral("Fett"), fett}, {QStringLiteral("Eiweiss"), eiweiss},
                                                   {QStringLiteral("Kennung"), k}});
    };
    // The older test of the first animal, to be passed over for the newer one.
    pruefung(anna, QDate(2009, 4, 1), 10.0, 3.0, 3.0);
    pruefung(anna, QDate(2009, 5, 1), 30.0, 4.0, 3.5);  // newest: 3.165 MJ per litre
    pruefung(bella, QDate(2009, 5, 1), 30.0, 5.0, 4.0); // 3.64 MJ per litre
    FutterrationAuswahl a;
    a.art = 5;
    a.futter5 = QStringLiteral("Kraftfutter");
    a.spalten = {false, true, false};
    FutterrationLogik logik(t.db(), t.settings);
    const FutterrationLauf l = logik.berechnen(a, 0);
    ASSERT_EQ(l.liste.anzahlZeilen(), 3);
    // Protein need 30 × 85 + 450 = 3000, gap 2580, / 100 = 25.80 kg; energy need 30 × 3.165 + 35.5
    // = 130.45, gap 101.05, / 7 = 14.44 kg. The ration alone covers (420 - 450) / 85 = -0.35 and
    // (29.4 - 35.5) / 3.165 = -1.93 litres.
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList({"Anna", "420", "29,40", "-0,35", "-1,93", "30,00", "25,80", "14,44"}));
    // 3.64 MJ per litre gives -6.1 / 3.64 = -1.68 and (30 × 3.64 + 35.5 - 29.4) / 7 = 16.47.
    EXPECT_EQ(l.liste.zeilen().at(1), QStringList({"Bella", "420", "29,40", "-0,35", "-1,68", "30,00", "25,80", "16,47"}));
    // No test: target milk 0 with the window's fat and protein (defaults 4.00 and 3.50).
    EXPECT_EQ(l.liste.zeilen().at(2), QStringList({"Clara", "420", "29,40", "-0,35", "-1,93", "0,00", "0,30", "0,87"}));
    // ohnePruefung lists the life numbers of animals with no test.
    EXPECT_EQ(l.ohnePruefung, QStringList({"DE 03"}));
}

TEST(Futterration, RunSetUpPutsDefaultsIntoFatAndProteinBelowOne)
{
    struct Fall { const char *fett, *eiweiss, *fettDanach, *eiweissDanach, *mj; };
    // Text below 1, unreadable or negative is replaced by 4.00 for fat and 3.50 for protein; 1.00
    // is kept, while its partner 0.99 is replaced. The last column is the MJ per litre the run
    // then uses.
    const Fall faelle[] = {
        {"", "", "4.00", "3.50", "3,165"},
        {"0.5", "3.4", "4.00", "3.4", "3,144"},
        {"1.00", "0.99", "1.00", "3.50", "2,055"},
        {"abc", "-2", "4.00", "3.50", "3,165"},
    };
    for (const Fall &f : faelle) {
        Beispiel b;
        FutterrationAuswahl a = b.auswahl(4);
        a.liter4 = QStringLiteral("1");
        a.fett = QString::fromLatin1(f.fett);
        a.eiweiss = QString::fromLatin1(f.eiweiss);
        const FutterrationLauf l = b.lauf(a);
        EXPECT_EQ(a.fett, QString::fromLatin1(f.fettDanach)) << f.fett;
        EXPECT_EQ(a.eiweiss, QString::fromLatin1(f.eiweissDanach)) << f.eiweiss;
        ASSERT_EQ(l.liste.anzahlZeilen(), 15);
        // Index 11 is kind four's MJ-per-litre row, showing the value the set-up led to.
        EXPECT_EQ(l.liste.zeilen().at(11).at(1), QString::fromUtf8(f.mj)) << f.fett;
    }
}

TEST(Futterration, RefusalsAndEmptyResultsGiveTheirMessages)
{
    struct Fall { int art; const char *futter5, *futter6, *liter4, *liter6; int auswahl; const char *meldung; };
    const QString kopf = QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n");
    // Kind four needs litres above 0, and 0.0 with spaces fails too; kind five needs a feed type;
    // kind six needs feed and litres together.
    const Fall faelle[] = {
        {4, "", "", "", "", 0, "...bei der gewählten Futterberechnungsart die Milchmenge fehlt!\n"},
        {4, "", "", "  0.0 ", "", 0, "...bei der gewählten Futterberechnungsart die Milchmenge fehlt!\n"},
        {5, "", "", "", "", 0, "...bei der gewählten Futterberechnungsart die Futterart fehlt!\n"},
        {6, "", "", "", "20", 0, "...bei der gewählten Futterberechnungsart die Futterart und die Milchmenge angegeben werden muß!\n"},
        {6, "", "Kraftfutter", "", "", 0,
         "...bei der gewählten Futterberechnungsart die Futterart und die Milchmenge angegeben werden muß!\n"},
    };
    for (const Fall &f : faelle) {
        Beispiel b;
        FutterrationAuswahl a = b.auswahl(f.art);
        a.futter5 = QString::fromLatin1(f.futter5);
        a.futter6 = QString::fromLatin1(f.futter6);
        a.liter4 = QString::fromLatin1(f.liter4);
        a.liter6 = QString::fromLatin1(f.liter6);
        // Emptied so the set-up would write 4.00 into it had the run got that far.
        a.fett.clear();
        const FutterrationLauf l = b.lauf(a);
        EXPECT_EQ(l.meldung, kopf + QString::fromUtf8(f.meldung));
        EXPECT_EQ(l.liste.anzahlZeilen(), 0);
        // Refused before the set-up: the fat field keeps its text.
        EXPECT_EQ(a.fett, QString());
    }
}

TEST(Futterration, FeedTypeWithoutProteinOrEnergyIsRefused)
{
    Beispiel b;
    // A feed type with 0 protein; a name not on file must get the same refusal.
    test::futterartAnlegen(b.t.db(), QStringLiteral("Stroh"), 5.0, 2.0, 900.0, 400.0, 0.0, 3.0);
    for (const char *name : {"Stroh", "Unbekannt"}) {
        FutterrationAuswahl a = b.auswahl(5);
        a.futter5 = QString::fromLatin1(name);
        EXPECT_EQ(b.lauf(a).meldung,
                  QStringLiteral("Die benötigte Futtermenge des ausgewählten Futters kann nicht berechnet werden, weil die "
                                 "Eingabe der Rohproteine (RP) und MegaJoule (MJ) enthalten sein müssen!"));
    }
}

TEST(Futterration, NoAnimalAndNoRationGiveTheirMessages)
{
    Beispiel b;
    FutterrationAuswahl a = b.auswahl(4);
    a.liter4 = QStringLiteral("25");
    a.tierauswahl = FutterrationAuswahl::Maennliche; // kind 4 lists no animal, yet needs one
    EXPECT_EQ(b.lauf(a).meldung, QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!"));

    a = b.auswahl(1);
    // Current-animal choice with id 0 finds no animal either.
    a.tierauswahl = FutterrationAuswahl::AktuellesTier;
    FutterrationLogik logik(b.t.db(), b.t.settings);
    EXPECT_EQ(logik.berechnen(a, 0).meldung, QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!"));

    // An animal with no feed rows; with the fixture cow it makes two found animals.
    test::tierAnlegen(b.t.db(), {QStringLiteral("DE 09"), QStringLiteral("Ohne"), QStringLiteral("9")});
    a = b.auswahl(1);
    a.saison = 1;
    // After the only winter row is deleted the winter run has nothing to list, yet tiere still
    // counts the two animals found.
    b.t.db().exec(QStringLiteral("DELETE FROM Futterdaten WHERE Sommer = 'N'"));
    const FutterrationLauf l = b.lauf(a);
    EXPECT_EQ(l.meldung, QStringLiteral("Keine zu listenden Daten gefunden"));
    EXPECT_EQ(l.tiere, 2);
    EXPECT_EQ(l.liste.anzahlSpalten(), 0);
}

TEST(Futterration, AnimalChoicesAndOrder)
{
    test::TestContext t;
    // Creates an animal with the given sex letter, lakt, abgang and sel mark, plus one 1 kg hay
    // row so it has data to list.
    auto anlegen = [&t](const char *lnr, const char *name, const char *stall, const char *sex, int lakt, QVariant abgang,
                        const char *sel) {
        const qint64 id = test::tierAnlegen(t.db(), {QString::fromLatin1(lnr), QString::fromLatin1(name), QString::fromLatin1(stall),
                                                     QString::fromLatin1(sex), lakt, {}, {}, abgang, QString::fromLatin1(sel)});
        test::futterzeileAnlegen(t.db(), id, QStringLiteral("Heu"), 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    };
    anlegen("DE 03", "Anna", "2", "W", 2, {}, "X");
    anlegen("DE 01", "Carla", "3", "W", 0, {}, "");
    anlegen("DE 02", "Bert", "1", "M", 0, {}, "");
    // The one departed animal, also marked.
    anlegen("DE 04", "Dora", "4", "W", 3, QDate(2009, 1, 1), "X");
    struct Fall { int auswahl; int sortierung; QStringList namen; };
    // Choice 0 leaves out the departed animal; sort 0 orders by life number, 1 by name, 2 by stall
    // place. Choice 1 takes marked animals, departed included, 2 the female ones still present, 3
    // the male one.
    const Fall faelle[] = {
        {0, 0, {"Carla", "Bert", "Anna"}},
        {0, 1, {"Anna", "Bert", "Carla"}},
        {0, 2, {"Bert", "Anna", "Carla"}},
        {1, 1, {"Anna", "Dora"}},   // marked animals, departed ones included
        {2, 1, {"Anna", "Carla"}},
        {3, 1, {"Bert"}},
        {4, 1, {"Anna"}},
    };
    for (const Fall &f : faelle) {
        FutterrationAuswahl a;
        a.art = 0;
        a.tierauswahl = f.auswahl;
        a.sortierung = f.sortierung;
        a.spalten = {false, true, false};
        FutterrationLogik logik(t.db(), t.settings);
        const FutterrationLauf l = logik.berechnen(a, 0);
        QStringList namen;
        for (const QStringList &z : l.liste.zeilen())
            namen << z.at(0);
        EXPECT_EQ(namen, f.namen) << f.auswahl << "/" << f.sortierung;
    }
}

TEST(Rationssummen, RowsAddRoundedOrTruncatedValues)
{
    // Row B is all null and adds nothing.
    const QVector<Rationszeile> zeilen{
        {QStringLiteral("A"), 1.005, 0.125, 816.5, 99.99, 10.9, 83.756},
        {QStringLiteral("B"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("C"), 2.0, 1.0, 0.99, 0.5, 0.1, 0.004},
    };
    const Rationssummen s = rationssummen(zeilen);
    // Amount, cost and MJ come out at two places: 3.005 gives 3.01, 1.125 gives 113 cents, 83.756
    // + 0.004 gives 83.76.
    EXPECT_FLOAT_EQ(s.menge, 3.01f);
    EXPECT_EQ(s.kosten, Betrag::ausCent(113));
    // Dry matter, fibre and protein drop each row's fraction before adding: 816 + 0, 99 + 0 and 10
    // + 0, where summing first would give 817, 100 and 11.
    EXPECT_FLOAT_EQ(s.trocken, 816.0f);
    EXPECT_FLOAT_EQ(s.rohfaser, 99.0f);
    EXPECT_FLOAT_EQ(s.rohprotein, 10.0f);
    EXPECT_FLOAT_EQ(s.megajoule, 83.76f);
}

TEST(Rationswarnungen, LimitsAreStrict)
{
    struct Fall { const char *name; float trocken, rohfaser, rohprotein, megajoule; QStringList warnungen; };
    const QString ts = QStringLiteral("Max. Trockensubst. lt. Einstellung überschritten");
    const QString rf = QStringLiteral("Mindest-Rohfaser lt. Einstellung unterschritten");
    const QString mm = QStringLiteral("Max. Milchmenge lt. Einstellung überschritten");
    // Dry matter above 11500 and fibre below 5000 warn, but no fibre at all does not. At 3.165 MJ
    // per litre, protein 2575 covers (2575 - 450) / 85 = 25 litres without warning and 2660 covers
    // 26, which warns. Both milk amounts above the maximum give a single line.
    const Fall faelle[] = {
        {"dry matter exactly at the limit", 11500, 6000, 1000, 60, {}},
        {"one gram more dry matter", 11501, 6000, 1000, 60, {ts}},
        {"fibre exactly at the minimum", 10000, 5000, 1000, 60, {}},
        {"one gram less fibre", 10000, 4999, 1000, 60, {rf}},
        {"no fibre at all", 10000, 0, 1000, 60, {}},
        {"milk exactly at the maximum", 10000, 6000, 2575, 60, {}},
        {"protein milk above the maximum", 10000, 6000, 2660, 60, {mm}},
        {"both milks above give one line", 10000, 6000, 2660, 200, {mm}},
        {"protein exactly maintenance", 10000, 6000, 450, 60, {}},
        {"below maintenance", 10000, 6000, 449, 35, {QStringLiteral("Rohprotein sind unter 0"), QStringLiteral("MegaJoule sind unter 0"),
                                                     QStringLiteral("Milchmenge nach RP unter 0"),
                                                     QStringLiteral("Milchmenge nach MJ/NEL unter 0")}},
    };
    const Bedarfsmodell m;
    for (const Fall &f : faelle) {
        Rationssummen s;
        s.trocken = f.trocken;
        s.rohfaser = f.rohfaser;
        s.rohprotein = f.rohprotein;
        s.megajoule = f.megajoule;
        const Milchdeckung d = milchdeckung(s, m, 3.165f, false);
        EXPECT_EQ(rationswarnungen(s, d, m), f.warnungen) << f.name;
    }
}

TEST(Milchdeckung, ZeroDivisorsAndZeroRestsGiveZeroMilk)
{
    Bedarfsmodell m;
    // Zero protein need and zero MJ per litre give zero milk instead of a division by zero; 35.5
    // MJ equals maintenance, so the MJ rest is 0.
    m.rpJeLiter = 0;
    Rationssummen s;
    s.rohprotein = 900;
    s.megajoule = 35.5f;
    const Milchdeckung d = milchdeckung(s, m, 0.0f, false);
    EXPECT_EQ(d.milchNachRp, 0.0f);
    EXPECT_EQ(d.milchNachMj, 0.0f);
    EXPECT_EQ(d.mjRest, 0.0f);
    Rationssummen wenig = s;
    wenig.rohprotein = 100;
    // Protein 100 is below maintenance; the feed offers 0.004 protein and 7 MJ per kg toward 20
    // litres.
    const Zufuetterung z = zufuetterung(wenig, m, 0.0f, 20, 0.004f, 7);
    EXPECT_EQ(z.milchNachRp, 0.0f);
    EXPECT_EQ(z.futterNachRp, 0.0f); // 0.004 per kg rounds to 0: no division
    EXPECT_EQ(z.futterNachMj, 0.0f); // no energy gap
}

TEST(MjJeLiter, FromFatAndProtein)
{
    // 3.165 is the default pair's value used by the run set-up; 4.2 and 3.4 give the fixture's
    // 3.218.
    EXPECT_FLOAT_EQ(mjJeLiterAus(4.0f, 3.5f), 3.165f);
    EXPECT_FLOAT_EQ(mjJeLiterAus(4.2f, 3.4f), 3.218f);
}

TEST(FutterrationAuswahl, SlotsRoundTripAndOutOfRangeSelectsTheFirstOption)
{
    test::TestContext t;
    FutterrationAuswahl a;
    a.tierauswahl = 4;
    a.spalten = {true, false, true};
    a.saison = 1;
    a.sortierung = 2;
    a.art = 6;
    a.warnungen = true;
    a.futter5 = QStringLiteral("Heu");
    a.futter6 = QStringLiteral("Kraftfutter");
    a.liter4 = QStringLiteral("25.0");
    a.liter6 = QStringLiteral("30");
    a.fett = QStringLiteral("4.2");
    a.eiweiss = QStringLiteral("3.4");
    // Writes each choice to its settings slot; slot numbers are checked as they stand.
    a.inEinstellungen(t.settings);
    EXPECT_EQ(t.settings.wert(61), 4);
    EXPECT_EQ(t.settings.wert(155), 0);
    EXPECT_EQ(t.settings.text(44), QStringLiteral("25.0"));
    const FutterrationAuswahl b = FutterrationAuswahl::ausEinstellungen(t.settings);
    EXPECT_EQ(b.tierauswahl, 4);
    EXPECT_EQ(b.spalten, a.spalten);
    EXPECT_EQ(b.saison, 1);
    EXPECT_EQ(b.sortierung, 2);
    EXPECT_EQ(b.art, 6);
    EXPECT_TRUE(b.warnungen);
    EXPECT_EQ(b.futter5, a.futter5);
    EXPECT_EQ(b.futter6, a.futter6);
    EXPECT_EQ(b.liter6, a.liter6);
    EXPECT_EQ(b.eiweiss, a.eiweiss);

    // Stored values outside their option ranges must each read back as the first option, 0.
    t.settings.setFutterrationenTierauswahl(9);
    t.settings.setFutterrationenBerechnungsart(-1);
    t.settings.setSortierungTier(3);
    t.settings.setFutterrationenFutterart(2);
    const FutterrationAuswahl c = FutterrationAuswahl::ausEinstellungen(t.settings);
    EXPECT_EQ(c.tierauswahl, 0);
    EXPECT_EQ(c.art, 0);
    EXPECT_EQ(c.sortierung, 0);
    EXPECT_EQ(c.saison, 0);
}

TEST(FutterrationAuswahl, InterplayOfChoices)
{
    FutterrationAuswahl a;
    a.tierauswahl = FutterrationAuswahl::Maennliche;
    // Kind two keeps the male choice, kind three resets it to all animals in the herd; the reset
    // happens when the kind is chosen, not later.
    a.artWaehlen(2);
    EXPECT_EQ(a.tierauswahl, FutterrationAuswahl::Maennliche);
    a.artWaehlen(3);
    EXPECT_EQ(a.tierauswahl, FutterrationAuswahl::AlleImBestand);
    // A kind first, then the male animals, is allowed.
    a.tierauswahl = FutterrationAuswahl::Maennliche;
    EXPECT_EQ(a.art, 3);

    FutterrationAuswahl b;
    // Editing a kind's field selects that kind, even for the text 0.0.
    b.liter6Geaendert(QStringLiteral("2"));
    EXPECT_EQ(b.art, 6);
    b.liter4Geaendert(QStringLiteral("0.0"));
    EXPECT_EQ(b.art, 4);
    b.futter5Gewaehlt(QStringLiteral("Heu"));
    EXPECT_EQ(b.art, 5);
    EXPECT_EQ(b.futter5, QStringLiteral("Heu"));

    b.tierauswahl = FutterrationAuswahl::AktuellesTier;
    // Losing the current animal falls back to all animals in the herd; keeping it leaves the
    // choice.
    b.aktuellesTierVerfuegbar(true);
    EXPECT_EQ(b.tierauswahl, FutterrationAuswahl::AktuellesTier);
    b.aktuellesTierVerfuegbar(false);
    EXPECT_EQ(b.tierauswahl, FutterrationAuswahl::AlleImBestand);
}

TEST(FutterrationAuswahl, NumberFieldsRewrittenOnLeaving)
{
    // Litre text keeps at least one decimal and empty becomes 0.0; each percent result here is
    // four characters, 4 padded to 4.00 and 12.50 cut to 12.5.
    EXPECT_EQ(literfeldVerlassen(QStringLiteral("22.5")), QStringLiteral("22.5"));
    EXPECT_EQ(literfeldVerlassen(QStringLiteral("25")), QStringLiteral("25.0"));
    EXPECT_EQ(literfeldVerlassen(QString()), QStringLiteral("0.0"));
    EXPECT_EQ(prozentfeldVerlassen(QStringLiteral("4")), QStringLiteral("4.00"));
    EXPECT_EQ(prozentfeldVerlassen(QStringLiteral("12.50")), QStringLiteral("12.5"));
    EXPECT_EQ(prozentfeldVerlassen(QString()), QStringLiteral("0.00"));
}

TEST(FutterrationAuswahl, CurrentAnimalFromTheHerdGrid)
{
    // The first column holds the id that aktuellesTierKennung returns.
    MemoryHerdGrid grid({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("StallPlatz")},
                        {{7, QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("3")},
                         {9, QStringLiteral("DE 02"), QStringLiteral("Bella"), QStringLiteral("4")}});
    // Row 0 gives the generic caption and id 0; the animals sit in rows 1 and 2.
    grid.setCurrentRow(0);
    EXPECT_EQ(aktuellesTierBeschriftung(&grid, true), QStringLiteral("Aktuelles Tier"));
    EXPECT_EQ(aktuellesTierKennung(&grid), 0);
    grid.setCurrentRow(2);
    EXPECT_EQ(aktuellesTierBeschriftung(&grid, true), QStringLiteral("DE 02, Bella, 4"));
    // With false the generic caption is shown even on a valid row.
    EXPECT_EQ(aktuellesTierBeschriftung(&grid, false), QStringLiteral("Aktuelles Tier"));
    EXPECT_EQ(aktuellesTierKennung(&grid), 9);
    tierzeilewechseln(grid, 1); // from the last row to the first
    EXPECT_EQ(aktuellesTierBeschriftung(&grid, true), QStringLiteral("DE 01, Anna, 3"));
    // A null grid also gives the generic caption.
    EXPECT_EQ(aktuellesTierBeschriftung(nullptr, true), QStringLiteral("Aktuelles Tier"));
}
