// Herd index: the rows built from the stored tests, and the judgement of the four graphs.
#include "milkrecording/mlpindex.h"
#include "milkrecording/mlpindexgrafik.h"

#include "testcontext.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kerfa;
using namespace kerfa::milkrecording;
using kerfa::test::TestContext;

namespace {

// Working date every index in this file is computed for; lactation days and the 100- and 200-day
// persistency windows in the tests below are counted back from 15.06.2009.
const QDate kArbeitsdatum(2009, 6, 15);

// Wraps a fresh test database and inserts animals and stored tests into it. Each Herde starts
// empty, so the rows a test sees come only from what that test inserted.
struct Herde
{
    TestContext tc;

    // Inserts one animal and returns its ID, which test() takes as the link of each stored test.
    // The defaults make a female with no calving and no departure date. Every animal gets stall
    // place 7, which the expected rows show in their third cell.
    qint64 tier(const QString &lnr, const QString &geschlecht = QStringLiteral("W"), const QVariant &kalbung = {},
                const QVariant &abgang = {}, const QString &name = {})
    {
        return tc.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                             {QStringLiteral("TierName"), name},
                                                             {QStringLiteral("StallPlatz"), QStringLiteral("7")},
                                                             {QStringLiteral("Geschlecht"), geschlecht},
                                                             {QStringLiteral("L_Kalbung"), kalbung},
                                                             {QStringLiteral("Abgangsdatum"), abgang}});
    }
    // Stores one test for the animal with the given ID. Fat, protein, cell count and urea default
    // to 4,0 / 3,4 / 150 / 220. Passing an empty QVariant leaves the value unset, and the index
    // then shows an empty cell rather than 0.
    void test(qint64 id, const QDate &datum, const QVariant &menge, const QVariant &fett = 4.0,
              const QVariant &eiweiss = 3.4, const QVariant &zell = 150, const QVariant &harn = 220)
    {
        tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), datum},
                                                     {QStringLiteral("Menge"), menge},
                                                     {QStringLiteral("Fett"), fett},
                                                     {QStringLiteral("Eiweiss"), eiweiss},
                                                     {QStringLiteral("Zellzahl"), zell},
                                                     {QStringLiteral("Harnstoff"), harn},
                                                     {QStringLiteral("Kennung"), id}});
    }
    // Builds the index at the working date and hands back only its text rows, one per animal that
    // gets a row.
    QList<QStringList> zeilen() { return mlpIndexBerechnen(tc.db(), kArbeitsdatum).liste.zeilen(); }
};

// Finds the row whose ear-tag cell matches. With no such row it returns an empty list, whose
// value() gives empty strings, so a missing row fails the comparisons instead of crashing.
QStringList zeileVon(const QList<QStringList> &zeilen, const QString &lnr)
{
    for (const QStringList &z : zeilen)
        if (z.value(SpLebensnr) == lnr)
            return z;
    return {};
}

TEST(MlpIndex, SpaltenUndLetzterTest)
{
    Herde h;
    const qint64 a = h.tier(QStringLiteral("DE 02"), QStringLiteral("W"), QDate(2009, 4, 5), {}, QStringLiteral("Berta"));
    h.test(a, QDate(2009, 3, 1), 20.0, 3.9, 3.3, 100, 200);
    h.test(a, QDate(2009, 5, 1), 25.5, 4.0, 3.2, 151, 233);
    h.test(a, QDate(2009, 6, 1), 0.0, 5.0, 3.0, 99, 99);   // no milk: never the latest test
    const MlpIndex idx = mlpIndexBerechnen(h.tc.db(), kArbeitsdatum);
    QStringList schluessel, titel;
    for (const output::ErgebnisSpalte &s : idx.liste.spalten()) {
        schluessel << s.schluessel;
        titel << s.beschriftung;
    }
    // Keys and titles come in the order of the row cells. The Sp* indices and the mid(3, 7) slices
    // used below rely on that order.
    EXPECT_EQ(schluessel.join(u','), QStringLiteral("lebensnr,tiername,stallplatz,milchkg,fett,eiweiss,fetteiwq,persistenz,"
                                                     "zellzahl,harnstoff,laktationstag"));
    EXPECT_EQ(titel.join(u','), QStringLiteral("Lebensnr,Tiername,StallPlatz,MilchKg,Fett,Eiweiß,FettEiweissQ,Persistenz,"
                                               "Zellzahl,Harnstoff,Laktationstag"));
    // Only one animal, so one row. Its cells come from the 01.05. test: the later 0-kg test is
    // skipped, the 01.03. test is older, and the quotient cell is 4,00 / 3,20 = 1,25.
    ASSERT_EQ(idx.liste.anzahlZeilen(), 1);
    // tierIds runs parallel to the rows, one animal ID per row.
    EXPECT_EQ(idx.tierIds, QList<qint64>{a});
    // 71 days from 05.04. to 15.06.; 25,5 kg in the last 100 days over 20 kg 106 days back.
    EXPECT_EQ(idx.liste.zeilen().at(0),
              (QStringList{"DE 02", "Berta", "7", "25,50", "4,00", "3,20", "1,25", "127,50", "151", "233", "71"}));
}

// Of six animals only two get a row. DE 01 has no test and DE 03 only a 0-kg test. DE 04 has a
// departure date (01.01.2009, before the working date), and DE 05 is male.
TEST(MlpIndex, WelcheTiereEineZeileBekommen)
{
    Herde h;
    const qint64 ohneTest = h.tier(QStringLiteral("DE 01"));
    const qint64 nurNull = h.tier(QStringLiteral("DE 03"));
    h.test(nurNull, QDate(2009, 5, 1), 0.0);
    const qint64 abgang = h.tier(QStringLiteral("DE 04"), QStringLiteral("W"), {}, QDate(2009, 1, 1));
    h.test(abgang, QDate(2008, 12, 1), 20.0);
    const qint64 bulle = h.tier(QStringLiteral("DE 05"), QStringLiteral("M"));
    h.test(bulle, QDate(2009, 5, 1), 20.0);
    const qint64 b = h.tier(QStringLiteral("DE 00 B"));
    h.test(b, QDate(2009, 5, 1), 20.0);
    const qint64 a = h.tier(QStringLiteral("AT 9"));
    h.test(a, QDate(2009, 5, 1), 20.0);
    Q_UNUSED(ohneTest);
    const MlpIndex idx = mlpIndexBerechnen(h.tc.db(), kArbeitsdatum);
    // Rows are sorted by ear tag as text, so "AT 9" comes before "DE 00 B" although it was
    // inserted later. tierIds follows the same sorted order.
    ASSERT_EQ(idx.liste.anzahlZeilen(), 2);
    EXPECT_EQ(idx.liste.zeilen().at(0).at(0), QStringLiteral("AT 9"));
    EXPECT_EQ(idx.liste.zeilen().at(1).at(0), QStringLiteral("DE 00 B"));
    EXPECT_EQ(idx.tierIds, (QList<qint64>{a, b}));
}

// Decides which stored test fills a row's cells and how zero or unset values show.
TEST(MlpIndex, GleichstandTestNachArbeitsdatumUndOhneEiweiss)
{
    Herde h;
    const qint64 gleich = h.tier(QStringLiteral("A"));
    h.test(gleich, QDate(2009, 5, 1), 20.0, 4.0, 3.4, 100, 200);
    h.test(gleich, QDate(2009, 5, 1), 21.0, 4.1, 3.5, 101, 201);   // stored last: taken
    // An older test with far more milk is not taken: the latest date decides, not the amount.
    h.test(gleich, QDate(2009, 4, 1), 99.0);
    const qint64 spaet = h.tier(QStringLiteral("B"));
    h.test(spaet, QDate(2009, 1, 15), 30.0);
    h.test(spaet, QDate(2009, 5, 15), 24.0);
    h.test(spaet, QDate(2009, 7, 1), 40.0, 3.0, 3.0, 90, 180);     // after the working date
    const qint64 ohne = h.tier(QStringLiteral("C"));
    // Protein stored as 0; cell count and urea left unset.
    h.test(ohne, QDate(2009, 5, 1), 20.0, 4.0, 0.0, QVariant(), QVariant());
    const qint64 leer = h.tier(QStringLiteral("D"));
    h.test(leer, QDate(2009, 5, 1), 18.0, QVariant(), QVariant(), QVariant(), QVariant());

    // Undated tests: behind every dated one, and alone still a row.
    const qint64 undatiert = h.tier(QStringLiteral("E"));
    h.test(undatiert, QDate(), 15.0);
    h.test(undatiert, QDate(2009, 5, 1), 19.0);
    const qint64 nurUndatiert = h.tier(QStringLiteral("F"));
    h.test(nurUndatiert, QDate(), 17.0);

    const QList<QStringList> z = h.zeilen();
    EXPECT_EQ(zeileVon(z, "E").value(SpMilchkg), QStringLiteral("19,00"));
    EXPECT_EQ(zeileVon(z, "F").value(SpMilchkg), QStringLiteral("17,00"));
    EXPECT_EQ(zeileVon(z, "F").value(SpPersistenz), QString());
    // Cells 3 to 9 hold milk, fat, protein, quotient, persistency, cell count and urea. For A the
    // quotient is 4,10 / 3,50 = 1,17. Persistency stays empty because all three tests lie 45 and
    // 75 days back, so none falls in the earlier window.
    EXPECT_EQ(zeileVon(z, "A").mid(3, 7), (QStringList{"21,00", "4,10", "3,50", "1,17", "", "101", "201"}));
    // The later test fills the cells but counts in neither average: 24 now, 30 before.
    EXPECT_EQ(zeileVon(z, "B").mid(3, 7), (QStringList{"40,00", "3,00", "3,00", "1,00", "80,00", "90", "180"}));
    // With protein 0 the quotient cell is empty instead of a division by zero. Persistency is
    // empty since C has no earlier test, and the unset cell count and urea give empty cells.
    EXPECT_EQ(zeileVon(z, "C").mid(3, 7), (QStringList{"20,00", "4,00", "0,00", "", "", "", ""}));
    // Empty fat and protein are missing, not 0: empty cells (a stored 0 shows as 0,00 above).
    EXPECT_EQ(zeileVon(z, "D").mid(3, 7), (QStringList{"18,00", "", "", "", "", "", ""}));
}

// One persistency case: the cow's tests as (days before the working date, kg) and the expected
// cell, empty where no value is formed.
struct PersistenzFall
{
    const char *name;
    QList<QPair<int, double>> tests;   // days before the working date, milk
    QString erwartet;
};

class Persistenz : public ::testing::TestWithParam<PersistenzFall> {};

// Stores the case's tests for one cow and checks only the persistency cell. As the cases show, it
// is the mean milk of the tests 0 to 100 days back over the mean of those 101 to 200 days back,
// times 100, with 0-kg tests left out of both.
TEST_P(Persistenz, RecentOverEarlier)
{
    Herde h;
    const qint64 id = h.tier(QStringLiteral("X"));
    for (const auto &[tage, menge] : GetParam().tests)
        h.test(id, kArbeitsdatum.addDays(-tage), menge);
    const QList<QStringList> z = h.zeilen();
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z.at(0).at(SpPersistenz), GetParam().erwartet);
}

// MittelJeTest: the earlier tests (190 and 110 days back) average (20 + 40) / 2 = 30, and the
// recent ones (60 and 30 days) average (33 + 27) / 2 = 30, giving 100,00. Grenze101Und201: 101
// days gives an earlier mean of 20, 201 days is dropped, and day 0 gives a recent mean of 10, so
// 10 / 20 = 50,00.
INSTANTIATE_TEST_SUITE_P(
    MlpIndex, Persistenz,
    ::testing::Values(
        PersistenzFall{"Abfall", {{150, 30}, {50, 24}}, "80,00"},
        PersistenzFall{"Anstieg", {{150, 24}, {50, 30}}, "125,00"},
        PersistenzFall{"NurJuengst", {{50, 24}, {10, 30}}, ""},
        PersistenzFall{"NurFrueher", {{150, 24}, {120, 30}}, ""},
        // Exactly 100 days back is recent, exactly 200 earlier, 201 neither.
        PersistenzFall{"Grenze100", {{100, 30}, {200, 24}}, "125,00"},
        PersistenzFall{"Grenze101Und201", {{101, 20}, {201, 99}, {0, 10}}, "50,00"},
        PersistenzFall{"NurAeltereAls200", {{201, 20}, {5, 10}}, ""},
        PersistenzFall{"MittelJeTest", {{190, 20}, {110, 40}, {60, 33}, {30, 27}}, "100,00"},
        PersistenzFall{"NullMilchZaehltNicht", {{150, 30}, {140, 0}, {50, 24}}, "80,00"}),
    [](const auto &p) { return std::string(p.param.name); });

// Lactation day is the working date minus the last calving. K3 calved 14 + 30 + 31 + 15 = 90 days
// before 15.06. K4 calves five days after it and gets -5. A cow with no calving date gets 0.
TEST(MlpIndex, Laktationstag)
{
    Herde h;
    const struct { const char *lnr; QVariant kalbung; const char *tag; } faelle[] = {
        {"K1", QVariant(), "0"},
        {"K2", QDate(2009, 6, 15), "0"},
        {"K3", QDate(2009, 3, 17), "90"},
        {"K4", QDate(2009, 6, 20), "-5"},
        {"K5", QDate(2008, 6, 15), "365"},
    };
    for (const auto &f : faelle)
        h.test(h.tier(QString::fromLatin1(f.lnr), QStringLiteral("W"), f.kalbung), QDate(2009, 5, 1), 20.0);
    const QList<QStringList> z = h.zeilen();
    for (const auto &f : faelle)
        EXPECT_EQ(zeileVon(z, QString::fromLatin1(f.lnr)).value(SpLaktationstag), QString::fromLatin1(f.tag)) << f.lnr;
}

// ---- Judgement ----

struct Zeile
{
    // Defaults: 30 kg, 4,00 % fat, 3,50 % protein, persistency 90, cell count 100, urea 210 at
    // lactation day 50. With these the persistency, fat and urea graphs judge green, and the urea
    // band is 201.646 to 231.646.
    QString milchkg = QStringLiteral("30,00");
    QString fett = QStringLiteral("4,00");
    QString eiweiss = QStringLiteral("3,50");
    QString persistenz = QStringLiteral("90,00");
    QString zellzahl = QStringLiteral("100");
    QString harnstoff = QStringLiteral("210");
    QString laktationstag = QStringLiteral("50");

    // Lays the fields out as an index row of eleven cells in the herd index's column order. The
    // quotient cell is left empty; the quotient tool tip below still shows 1,44, so the graphs
    // work it out from fat and protein.
    QStringList zellen() const
    {
        return {QStringLiteral("DE 1"), QStringLiteral("Berta"), QStringLiteral("12"), milchkg, fett, eiweiss, QString(),
                persistenz, zellzahl, harnstoff, laktationstag};
    }
};

// One judgement case: the graph, the row, whether only critical cows are kept, and the expected
// verdict.
struct UrteilFall
{
    const char *name;
    Indexgrafik grafik;
    Zeile zeile;
    bool nurKritisch;
    std::optional<Urteil> erwartet;   // nothing: the row is skipped
};

// Returns a copy of z, a default row unless one is given, with one field set through the member
// pointer. Passing one mit() as the z of another sets two fields, as fettEiweiss does.
Zeile mit(QString Zeile::*feld, const char *wert, Zeile z = {})
{
    z.*feld = QString::fromUtf8(wert);
    return z;
}

Zeile fettEiweiss(const char *fett, const char *eiweiss)
{
    return mit(&Zeile::eiweiss, eiweiss, mit(&Zeile::fett, fett));
}

class Judgement : public ::testing::TestWithParam<UrteilFall> {};

// Checks the single-row judgement and the whole-graph walk against the same expectation. A row
// with no verdict must come out of the walk as Urteil::Keins.
TEST_P(Judgement, AsTheCellsShowThem)
{
    const UrteilFall &f = GetParam();
    const std::optional<Bewertung> b = bewerten(f.grafik, indexwerteLesen(f.zeile.zellen()), f.nurKritisch);
    ASSERT_EQ(b.has_value(), f.erwartet.has_value());
    if (b) {
        EXPECT_EQ(int(b->urteil), int(*f.erwartet));
    }
    // The whole walk colours the row the same way.
    const Grafikergebnis e = grafikBerechnen(f.grafik, {f.zeile.zellen()}, f.nurKritisch);
    EXPECT_EQ(int(e.zeilen.value(0)), int(f.erwartet.value_or(Urteil::Keins)));
}

// One-letter graph names keep the case table to one line per case.
const auto P = Indexgrafik::Persistenz;
const auto F = Indexgrafik::Milchfett;
const auto Q = Indexgrafik::Quotient;
const auto H = Indexgrafik::Harnstoff;

// Persistency is red below 80, orange from 80 to 85, green above 85, and gives no verdict when
// empty. The quotient is fat / protein: 3,00 / 3,20 = 0,9375 is red, 3,40 / 3,20 = 1,0625 orange,
// 3,52 / 3,20 = 1,10 green. Its upper limit moves with protein, so 1,50 is orange at 3,00 but
// green at 3,10. Urea at day 50: 210 green, 190 and 250 orange, 181 and 255 red. With the filter
// set, P, F and Q keep only red rows; urea keeps orange too.
INSTANTIATE_TEST_SUITE_P(
    MlpIndex, Judgement,
    ::testing::Values(
        UrteilFall{"P7999", P, mit(&Zeile::persistenz, "79,99"), false, Urteil::Rot},
        UrteilFall{"P8000", P, mit(&Zeile::persistenz, "80,00"), false, Urteil::Orange},
        UrteilFall{"P8500", P, mit(&Zeile::persistenz, "85,00"), false, Urteil::Orange},
        UrteilFall{"P8501", P, mit(&Zeile::persistenz, "85,01"), false, Urteil::Gruen},
        UrteilFall{"PLeer", P, mit(&Zeile::persistenz, ""), false, std::nullopt},
        UrteilFall{"P7999Filter", P, mit(&Zeile::persistenz, "79,99"), true, Urteil::Rot},
        UrteilFall{"P8000Filter", P, mit(&Zeile::persistenz, "80,00"), true, std::nullopt},
        UrteilFall{"F480E310", F, fettEiweiss("4,80", "3,10"), false, Urteil::Orange},
        UrteilFall{"F500E310", F, fettEiweiss("5,00", "3,10"), false, Urteil::Rot},
        UrteilFall{"F500E320", F, fettEiweiss("5,00", "3,20"), false, Urteil::Gruen},
        UrteilFall{"F479E310", F, fettEiweiss("4,79", "3,10"), false, Urteil::Gruen},
        UrteilFall{"F0", F, fettEiweiss("0,00", "3,10"), false, std::nullopt},
        // An empty protein cell (the test has none) is missing, not 0 %: no judgement by protein.
        UrteilFall{"FOhneEiweiss", F, fettEiweiss("5,00", ""), false, std::nullopt},
        UrteilFall{"HOhneEiweiss", H, mit(&Zeile::eiweiss, ""), false, std::nullopt},
        // The band is worked from the protein yield and the cell count: with an empty milk or
        // cell-count cell there is none (read as 0, the cell count would give 203.346 to 233.346
        // and judge 210 green).
        UrteilFall{"HOhneMilch", H, mit(&Zeile::milchkg, ""), false, std::nullopt},
        UrteilFall{"HOhneZellzahl", H, mit(&Zeile::zellzahl, ""), false, std::nullopt},
        UrteilFall{"F480Filter", F, fettEiweiss("4,80", "3,10"), true, std::nullopt},
        UrteilFall{"F500Filter", F, fettEiweiss("5,00", "3,00"), true, Urteil::Rot},
        UrteilFall{"Q09375", Q, fettEiweiss("3,00", "3,20"), false, Urteil::Rot},
        UrteilFall{"Q10625", Q, fettEiweiss("3,40", "3,20"), false, Urteil::Orange},
        UrteilFall{"Q14375", Q, fettEiweiss("4,60", "3,20"), false, Urteil::Gruen},
        UrteilFall{"Q14333", Q, fettEiweiss("4,30", "3,00"), false, Urteil::Orange},
        UrteilFall{"Q15333", Q, fettEiweiss("4,60", "3,00"), false, Urteil::Rot},
        UrteilFall{"QGenau110", Q, fettEiweiss("3,52", "3,20"), false, Urteil::Gruen},
        UrteilFall{"QGenau100", Q, fettEiweiss("3,20", "3,20"), false, Urteil::Orange},
        UrteilFall{"QGenau150E300", Q, fettEiweiss("4,50", "3,00"), false, Urteil::Orange},
        UrteilFall{"QGenau150E310", Q, fettEiweiss("4,65", "3,10"), false, Urteil::Gruen},
        UrteilFall{"QEiweiss0", Q, fettEiweiss("4,00", "0,00"), false, std::nullopt},
        UrteilFall{"QFett0", Q, fettEiweiss("0,00", "3,00"), false, std::nullopt},
        UrteilFall{"QOrangeFilter", Q, fettEiweiss("3,40", "3,20"), true, std::nullopt},
        UrteilFall{"QRotFilter", Q, fettEiweiss("3,00", "3,20"), true, Urteil::Rot},
        UrteilFall{"H210", H, mit(&Zeile::harnstoff, "210"), false, Urteil::Gruen},
        UrteilFall{"H190", H, mit(&Zeile::harnstoff, "190"), false, Urteil::Orange},
        UrteilFall{"H181", H, mit(&Zeile::harnstoff, "181"), false, Urteil::Rot},
        UrteilFall{"H250", H, mit(&Zeile::harnstoff, "250"), false, Urteil::Orange},
        UrteilFall{"H255", H, mit(&Zeile::harnstoff, "255"), false, Urteil::Rot},
        UrteilFall{"H190Filter", H, mit(&Zeile::harnstoff, "190"), true, Urteil::Orange},
        UrteilFall{"H210Filter", H, mit(&Zeile::harnstoff, "210"), true, std::nullopt},
        UrteilFall{"H0", H, mit(&Zeile::harnstoff, ""), false, std::nullopt},
        UrteilFall{"HTag0", H, mit(&Zeile::laktationstag, "0"), false, std::nullopt},
        UrteilFall{"HTag301", H, mit(&Zeile::laktationstag, "301"), false, std::nullopt},
        UrteilFall{"HTagNegativ", H, mit(&Zeile::laktationstag, "-3"), false, std::nullopt},
        // Second third (day 150): band 220.6915 to 250.6915.
        UrteilFall{"H2Drittel230", H, mit(&Zeile::harnstoff, "230", mit(&Zeile::laktationstag, "150")), false, Urteil::Gruen},
        UrteilFall{"H2Drittel215", H, mit(&Zeile::harnstoff, "215", mit(&Zeile::laktationstag, "150")), false, Urteil::Orange},
        // Third third (day 250): band 219.5285 to 249.5285, red above 274.48.
        UrteilFall{"H3Drittel240", H, mit(&Zeile::harnstoff, "240", mit(&Zeile::laktationstag, "250")), false, Urteil::Gruen},
        UrteilFall{"H3Drittel260", H, mit(&Zeile::harnstoff, "260", mit(&Zeile::laktationstag, "250")), false, Urteil::Orange},
        UrteilFall{"H3Drittel275", H, mit(&Zeile::harnstoff, "275", mit(&Zeile::laktationstag, "250")), false, Urteil::Rot},
        // Bad cells: letters read as 0, very large values judged without overflow.
        UrteilFall{"Buchstaben", P, mit(&Zeile::persistenz, "abc"), false, std::nullopt},
        UrteilFall{"RiesigerFett", F, fettEiweiss("99999999999999999999", "3,00"), false, Urteil::Rot},
        UrteilFall{"NegativesEiweiss", Q, fettEiweiss("4,00", "-3,00"), false, Urteil::Rot}),
    [](const auto &p) { return std::string(p.param.name); });

// At the default day 50 the band is 201.646 to 231.646. Days 1 to 300 form a band, while day 0,
// 301 or an empty cell do not, which is why the HTag cases get no verdict.
TEST(MlpIndexGrafik, HarnstoffbandDerDrittel)
{
    const Indexwerte w = indexwerteLesen(Zeile().zellen());
    const std::optional<Harnstoffband> b = harnstoffband(w);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->unten, 201.646, 1e-9);
    EXPECT_NEAR(b->oben, 231.646, 1e-9);
    for (const char *tag : {"1", "100", "101", "200", "201", "300"})
        EXPECT_TRUE(harnstoffband(indexwerteLesen(mit(&Zeile::laktationstag, tag).zellen()))) << tag;
    for (const char *tag : {"0", "301", ""})
        EXPECT_FALSE(harnstoffband(indexwerteLesen(mit(&Zeile::laktationstag, tag).zellen()))) << tag;
    // Cell count rounded to a whole number: 100,4 is 100.
    EXPECT_EQ(indexwerteLesen(mit(&Zeile::zellzahl, "100,4").zellen()).zellzahl, 100);
}

// The expected points fit x = 950 + 700 × fat and y = 4750 − 700 × protein twips on P, F and Q:
// fat 4,00 gives 3750 and protein 3,50 gives 2300. The urea graph keeps y and uses x = 950 + 14 ×
// urea, so urea 210 gives 3890 and 468 gives 7502, off the surface.
TEST(MlpIndexGrafik, MarkerOrte)
{
    const Indexwerte w = indexwerteLesen(Zeile().zellen());
    for (Indexgrafik g : {P, F, Q})
        EXPECT_EQ(markerOrt(g, w), QPoint(3750, 2300));
    EXPECT_EQ(markerOrt(H, w), QPoint(3890, 2300));
    // Fat 0 sits on the protein axis; protein 0 on the fat axis.
    EXPECT_EQ(markerOrt(P, indexwerteLesen(mit(&Zeile::fett, "0,00").zellen())), QPoint(950, 2300));
    EXPECT_EQ(markerOrt(P, indexwerteLesen(mit(&Zeile::eiweiss, "0,00").zellen())), QPoint(3750, 4750));
    // Off the surface: fat 9,36 % (x 7502), protein 6,79 % (y -3), negative values, urea 468.
    EXPECT_EQ(markerOrt(P, indexwerteLesen(mit(&Zeile::fett, "9,35").zellen())), QPoint(7495, 2300));
    EXPECT_FALSE(markerOrt(P, indexwerteLesen(mit(&Zeile::fett, "9,36").zellen())));
    EXPECT_EQ(markerOrt(P, indexwerteLesen(mit(&Zeile::eiweiss, "6,78").zellen())), QPoint(3750, 4));
    EXPECT_FALSE(markerOrt(P, indexwerteLesen(mit(&Zeile::eiweiss, "6,79").zellen())));
    EXPECT_EQ(markerOrt(P, indexwerteLesen(mit(&Zeile::fett, "-1,00").zellen())), QPoint(250, 2300));
    EXPECT_FALSE(markerOrt(P, indexwerteLesen(mit(&Zeile::fett, "-1,40").zellen())));
    EXPECT_FALSE(markerOrt(P, indexwerteLesen(mit(&Zeile::eiweiss, "-0,50").zellen())));
    EXPECT_FALSE(markerOrt(H, indexwerteLesen(mit(&Zeile::harnstoff, "468").zellen())));
    EXPECT_FALSE(markerOrt(F, indexwerteLesen(mit(&Zeile::fett, "99999999999999999999").zellen())));
}

TEST(MlpIndexGrafik, JedeKuhBekommtIhrenMarker)
{
    // 250 qualifying cows: every one gets her marker and colour (no pool of 200).
    QList<QStringList> zeilen;
    // Even i gets 90,00 (green), odd i gets 79,99 (red), so row 249 is red.
    for (int i = 0; i < 250; ++i)
        zeilen << mit(&Zeile::persistenz, i % 2 ? "79,99" : "90,00").zellen();
    // One cow off the surface: counted and coloured, marker hidden; one without a value.
    zeilen << mit(&Zeile::persistenz, "50,00", mit(&Zeile::fett, "12,00")).zellen();
    zeilen << mit(&Zeile::persistenz, "").zellen();
    const Grafikergebnis e = grafikBerechnen(P, zeilen, false);
    // 251 markers: the 250 cows plus the off-surface cow, whose fat 12,00 would put x at 9350. The
    // empty-persistency row gets a colour entry but no marker, hence 252 colours.
    ASSERT_EQ(e.marker.size(), 251);
    ASSERT_EQ(e.zeilen.size(), 252);
    EXPECT_EQ(int(e.zeilen.at(0)), int(Urteil::Gruen));
    EXPECT_EQ(int(e.zeilen.at(249)), int(Urteil::Rot));
    EXPECT_EQ(int(e.zeilen.at(250)), int(Urteil::Rot));
    EXPECT_EQ(int(e.zeilen.at(251)), int(Urteil::Keins));
    // The off-surface cow's marker exists but is hidden, and it still points back to its row, 250.
    EXPECT_FALSE(e.marker.at(250).sichtbar);
    EXPECT_EQ(e.marker.at(250).zeile, 250);
    EXPECT_TRUE(e.marker.at(249).sichtbar);
    // The tool tip is ear tag / name / stall place = the judged value, written with a decimal
    // comma.
    EXPECT_EQ(e.marker.at(1).tooltip, QStringLiteral("DE 1 / Berta / 12 = 79,99"));
    const Grafikergebnis kritisch = grafikBerechnen(P, zeilen, true);
    // With the filter only red cows keep a marker: the 125 odd rows plus the off-surface cow at
    // 50,00, giving 126. Green row 0 loses its colour.
    EXPECT_EQ(kritisch.marker.size(), 126);
    EXPECT_EQ(int(kritisch.zeilen.at(0)), int(Urteil::Keins));
    // The quotient's tool tip shows the quotient, the urea graph the urea.
    EXPECT_EQ(grafikBerechnen(Q, {fettEiweiss("4,60", "3,20").zellen()}, false).marker.at(0).tooltip,
              QStringLiteral("DE 1 / Berta / 12 = 1,44"));
    EXPECT_EQ(grafikBerechnen(H, {Zeile().zellen()}, false).marker.at(0).tooltip, QStringLiteral("DE 1 / Berta / 12 = 210,00"));
    // An empty row list draws no markers.
    EXPECT_TRUE(grafikBerechnen(P, {}, false).marker.isEmpty());
}

// Each drawn text is rendered as text@x,y so that label positions can be looked up in one list.
TEST(MlpIndexGrafik, Rahmen)
{
    auto texte = [](const Zeichnung &z) {
        QStringList t;
        for (const Zeichentext &x : z.texte)
            t << QStringLiteral("%1@%2,%3").arg(x.text).arg(x.ort.x()).arg(x.ort.y());
        return t;
    };
    const Zeichnung fett = achsenZeichnung(P);
    // Two solid axes come first, then 7 + 10 dotted grid lines.
    EXPECT_EQ(fett.linien.size(), 2 + 7 + 10);
    EXPECT_FALSE(fett.linien.at(0).gepunktet);
    EXPECT_EQ(fett.linien.at(0).von, QPoint(1000, 400));
    EXPECT_EQ(fett.linien.at(1).bis, QPoint(7500, 4800));
    EXPECT_TRUE(fett.linien.at(2).gepunktet);
    const QStringList ft = texte(fett);
    EXPECT_TRUE(ft.contains(QStringLiteral("0 %@300,4700")));
    EXPECT_TRUE(ft.contains(QStringLiteral("6 %@300,500")));
    EXPECT_TRUE(ft.contains(QStringLiteral("Eiweiß(%)@300,200")));
    EXPECT_TRUE(ft.contains(QStringLiteral("8 %@6500,5000")));
    EXPECT_TRUE(ft.contains(QStringLiteral("Fett(%)@7200,5000")));
    // The urea graph labels its own axis in mg and carries no fat label.
    const QStringList ht = texte(achsenZeichnung(H));
    EXPECT_TRUE(ht.contains(QStringLiteral("000@900,5000")));
    EXPECT_TRUE(ht.contains(QStringLiteral("300@5100,5000")));
    EXPECT_TRUE(ht.contains(QStringLiteral("400 Harnstoff(mg)@6500,5000")));
    EXPECT_FALSE(ht.contains(QStringLiteral("Fett(%)@7200,5000")));
    // The explanation text is matched by a phrase exactly as it is written there.
    EXPECT_TRUE(grafikErklaerung(Q).contains(QStringLiteral("um kritsch zu sein")));
}

} // namespace
