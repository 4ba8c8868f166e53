// The per-cow test chart: vertical places and caps, the window of 16 tests, the days in milk,
// and stepping over the herd grid's female animals.
#include "milkrecording/mlpgrafik.h"

#include "testcontext.h"

#include "core/herdgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kerfa;
using namespace kerfa::milkrecording;
using kerfa::test::TestContext;

namespace {

TEST(MlpGrafik, HoehenUndKappen)
{
    const struct { int reihe; double wert; int y; } faelle[] = {
        {Menge, 0, 4700},      {Menge, 30, 3200},     {Menge, 75, 950},      {Menge, 80, 950},
        {Menge, -2, 4800},     {Fett, 8.2, 950},      {Fett, 4.0, 2700},     {Eiweiss, 7.5, 950},
        {Laktose, 4.8, 2300},  {Zellzahl, 1200, 950}, {Zellzahl, 150, 3950}, {Harnstoff, 750, 950},
        // Halves go to the even twip: 4700 - 0.5, 4700 - 1.5, 4700 - 1700.5 (fat 3.401).
        {Menge, 0.01, 4700},   {Menge, 0.03, 4698},   {Fett, float(3.401), 3000},
        {Menge, 1e30, 950},    {Menge, -1e30, 1000000},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(reihenY(f.reihe, f.wert), f.y) << f.reihe << " " << f.wert;
}

MlpGrafikDaten tage(int n)
{
    MlpGrafikDaten d;
    d.tiername = QStringLiteral("Berta");
    for (int i = 0; i < n; ++i) {
        Testtag t;
        t.datum = QDate(2008, 1, 1).addDays(30 * i).toString(QStringLiteral("dd.MM.yyyy"));
        t.werte = {20.0 + i, 4.0, 3.4, 4.8, 100.0 + i, 250.0};
        t.laktage = 10 + i;
        d.tests << t;
    }
    return d;
}

QList<Zeichenlinie> farbige(const Zeichnung &z)
{
    QList<Zeichenlinie> l;
    for (const Zeichenlinie &x : z.linien)
        if (x.farbe != kSchwarz)
            l << x;
    return l;
}

const Zeichentext *text(const Zeichnung &z, const QString &t)
{
    for (const Zeichentext &x : z.texte)
        if (x.text == t)
            return &x;
    return nullptr;
}

// A test without a value is no point of that curve: the line joins the tests on either side of
// it, and the legend stands at the curve's last point; the other curves go on as before.
TEST(MlpGrafik, LeererWertIstKeinPunkt)
{
    MlpGrafikDaten d = tage(4);
    const double leer = std::numeric_limits<double>::quiet_NaN();
    d.tests[1].werte[Eiweiss] = leer;
    d.tests[3].werte[Harnstoff] = leer;
    for (Testtag &t : d.tests)
        t.werte[Laktose] = leer;
    const Zeichnung z = mlpGrafikZeichnung(d);
    QList<Zeichenlinie> eiweiss, laktose, harnstoff, menge;
    for (const Zeichenlinie &l : farbige(z)) {
        if (l.farbe == reihenart(Eiweiss).farbe)
            eiweiss << l;
        else if (l.farbe == reihenart(Laktose).farbe)
            laktose << l;
        else if (l.farbe == reihenart(Harnstoff).farbe)
            harnstoff << l;
        else if (l.farbe == reihenart(Menge).farbe)
            menge << l;
    }
    EXPECT_EQ(menge.size(), 3);
    ASSERT_EQ(eiweiss.size(), 2);
    EXPECT_EQ(eiweiss.at(0).von, QPoint(1000, reihenY(Eiweiss, 3.4)));
    EXPECT_EQ(eiweiss.at(0).bis, QPoint(2000, reihenY(Eiweiss, 3.4)));
    EXPECT_TRUE(laktose.isEmpty());
    EXPECT_FALSE(text(z, QStringLiteral("Laktose")));
    ASSERT_EQ(harnstoff.size(), 2);
    EXPECT_EQ(text(z, QStringLiteral("Harnstoff"))->ort, QPoint(2000 + 50, reihenY(Harnstoff, 250) - 100));
    EXPECT_EQ(text(z, QStringLiteral("Menge"))->ort, QPoint(2500 + 50, reihenY(Menge, 23) - 100));
    // No curve point lies on the axis for an empty value.
    for (const Zeichenlinie &l : farbige(z))
        EXPECT_NE(l.bis.y(), 4700);
}

TEST(MlpGrafik, RahmenUndKopf)
{
    const Zeichnung z = mlpGrafikZeichnung(MlpGrafikDaten{});
    // Two axes, eight dotted levels, sixteen dotted verticals; no curve.
    EXPECT_EQ(z.linien.size(), 2 + 8 + 16);
    EXPECT_EQ(z.linien.at(0).von, QPoint(1000, 1000));
    EXPECT_EQ(z.linien.at(1).bis, QPoint(8700, 4700));
    for (const char *t : {"0kg/0%", "10kg/1%", "70kg/7%", "Melkdatum", "Lak-Tage", "Name:  ", "Lebensnr:  ", "Platz-Nr:  ",
                          "Es werden max. die letzten 16 MLP-Messungen grafisch erfaßt!"})
        EXPECT_TRUE(text(z, QString::fromUtf8(t))) << t;
    EXPECT_EQ(text(z, QStringLiteral("70kg/7%"))->ort, QPoint(300, 1100));
    EXPECT_EQ(z.linien.last().von, QPoint(8500, 4800));
    EXPECT_FALSE(text(z, QStringLiteral("Menge")));
}

struct FensterFall
{
    int n;
    int xLetzt;       // place of the newest charted test
    int erstesDatum;  // index of the first test with a date label
};

class Fenster16 : public ::testing::TestWithParam<FensterFall> {};

TEST_P(Fenster16, PlaetzeDerTests)
{
    const FensterFall f = GetParam();
    const MlpGrafikDaten d = tage(f.n);
    const Zeichnung z = mlpGrafikZeichnung(d);
    const int gezeichnet = std::min(f.n, 16);
    const QList<Zeichenlinie> kurven = farbige(z);
    ASSERT_EQ(kurven.size(), 6 * (gezeichnet - 1));
    if (!kurven.isEmpty()) {
        EXPECT_EQ(kurven.first().von.x(), 1000);
        EXPECT_EQ(kurven.last().bis.x(), f.xLetzt);
        // Milk of the first charted test: 20 + its index kg.
        EXPECT_EQ(kurven.first().von.y(), reihenY(Menge, 20.0 + ersterGezeichneterTest(f.n)));
        EXPECT_EQ(kurven.first().farbe, 0x008000u);
        EXPECT_EQ(kurven.first().breite, 2);
        EXPECT_EQ(kurven.at(3).breite, 1);
    }
    // Legend beside the newest test, 100 twips above each curve's end.
    const Zeichentext *menge = text(z, QStringLiteral("Menge"));
    ASSERT_TRUE(menge);
    EXPECT_EQ(menge->ort, QPoint(f.xLetzt + 50, reihenY(Menge, 20.0 + f.n - 1) - 100));
    EXPECT_EQ(text(z, QStringLiteral("Harnstoff"))->ort, QPoint(f.xLetzt + 50, reihenY(Harnstoff, 250) - 100));
    EXPECT_EQ(text(z, QStringLiteral("Eiweiß"))->farbe, 0x800000u);
    // Dates and days: the first charted test has none.
    int daten = 0;
    for (const Zeichentext &t : z.texte)
        if (t.ort.y() == 4900 && t.text != QLatin1String("Melkdatum"))
            ++daten;
    EXPECT_EQ(daten, gezeichnet - 1);
    if (gezeichnet > 1) {
        const Testtag &zweiter = d.tests.at(f.erstesDatum);
        const Zeichentext *datum = text(z, zweiter.datum.left(5));
        ASSERT_TRUE(datum);
        EXPECT_EQ(datum->ort, QPoint(1300, 4900));
        const Zeichentext *tag = text(z, QString::number(*zweiter.laktage));
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->ort, QPoint(1300, 5100));
    }
}

INSTANTIATE_TEST_SUITE_P(MlpGrafik, Fenster16,
                         ::testing::Values(FensterFall{1, 1000, 0}, FensterFall{15, 8000, 1}, FensterFall{16, 8500, 1},
                                           FensterFall{20, 8500, 5}),
                         [](const auto &p) { return "n" + std::to_string(p.param.n); });

TEST(MlpGrafik, LesenMitKalbungenUndFilter)
{
    TestContext tc;
    const qint64 id = tc.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 7")},
                                                                    {QStringLiteral("TierName"), QStringLiteral("Olga")},
                                                                    {QStringLiteral("StallPlatz"), QStringLiteral("12")},
                                                                    {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
    auto test = [&](const QVariant &datum, double menge, const QVariant &fett = 4.1) {
        tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), datum},
                                                     {QStringLiteral("Menge"), menge},
                                                     {QStringLiteral("Fett"), fett},
                                                     {QStringLiteral("Kennung"), id}});
    };
    for (const QDate &k : {QDate(2008, 1, 10), QDate(2009, 1, 10)})
        tc.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), k}, {QStringLiteral("Kennung"), id}});
    test(QDate(2009, 3, 1), 30.0);
    test(QDate(2008, 1, 10), 25.0);        // on the calving day: the earlier calving counts
    test(QDate(2007, 12, 1), 0.0);         // before every calving, no milk
    test(QDate(2009, 1, 10), 28.0, QVariant());
    test(QVariant(), 22.0);                // no date: first in date order, no days

    MlpGrafikDaten d = mlpGrafikLesen(tc.db(), id, false);
    EXPECT_EQ(d.lebensnr, QStringLiteral("DE 7"));
    EXPECT_EQ(d.tiername, QStringLiteral("Olga"));
    EXPECT_EQ(d.stallplatz, QStringLiteral("12"));
    ASSERT_EQ(d.tests.size(), 5);
    EXPECT_EQ(d.tests.at(0).datum, QString());
    EXPECT_FALSE(d.tests.at(0).laktage);
    EXPECT_EQ(d.tests.at(1).datum, QStringLiteral("01.12.2007"));
    EXPECT_FALSE(d.tests.at(1).laktage);
    // A calving on the test day is not before it.
    EXPECT_FALSE(d.tests.at(2).laktage);
    EXPECT_EQ(d.tests.at(3).laktage, 366);
    // An empty fat value is no value, not 0 (an item the file's layout does not hold is stored empty).
    EXPECT_TRUE(std::isnan(d.tests.at(3).werte[Fett]));
    EXPECT_EQ(d.tests.at(4).laktage, 50);
    EXPECT_NEAR(d.tests.at(4).werte[Menge], 30.0, 1e-5);
    EXPECT_NEAR(d.tests.at(4).werte[Fett], 4.1, 1e-5);

    d = mlpGrafikLesen(tc.db(), id, true);
    ASSERT_EQ(d.tests.size(), 4);
    EXPECT_EQ(d.tests.at(1).datum, QStringLiteral("10.01.2008"));

    // An animal without tests: no header values, no tests.
    d = mlpGrafikLesen(tc.db(), id + 1, false);
    EXPECT_TRUE(d.tests.isEmpty());
    EXPECT_TRUE(d.lebensnr.isEmpty());
}

TEST(MlpGrafik, SchrittUeberWeiblicheTiere)
{
    auto grid = [](std::initializer_list<const char *> geschlechter) {
        QList<QVariantList> rows;
        int id = 1;
        for (const char *g : geschlechter)
            rows << QVariantList{id++, QString::fromLatin1(g)};
        return MemoryHerdGrid({QStringLiteral("ID"), QStringLiteral("Geschlecht")}, rows);
    };
    MemoryHerdGrid g = grid({"W", "M", "M", "W", "M"});
    g.setCurrentRow(1);
    weiblichesTierWechseln(g, 1);
    EXPECT_EQ(g.currentRow(), 4);
    weiblichesTierWechseln(g, 1);   // over the male at the end, round to the first row
    EXPECT_EQ(g.currentRow(), 1);
    weiblichesTierWechseln(g, 0);
    EXPECT_EQ(g.currentRow(), 4);
    weiblichesTierWechseln(g, 0);
    EXPECT_EQ(g.currentRow(), 1);

    MemoryHerdGrid eine = grid({"M", "W", "M"});
    eine.setCurrentRow(2);
    weiblichesTierWechseln(eine, 1);
    EXPECT_EQ(eine.currentRow(), 2);
    weiblichesTierWechseln(eine, 0);
    EXPECT_EQ(eine.currentRow(), 2);

    // No female at all: one round, back where it started.
    MemoryHerdGrid keine = grid({"M", "M", "M"});
    keine.setCurrentRow(2);
    weiblichesTierWechseln(keine, 1);
    EXPECT_EQ(keine.currentRow(), 2);
    weiblichesTierWechseln(keine, 0);
    EXPECT_EQ(keine.currentRow(), 2);

    MemoryHerdGrid leer = grid({});
    weiblichesTierWechseln(leer, 1);
    EXPECT_EQ(leer.currentRow(), 0);
}

} // namespace
