/*
 * Checks the profitability calculation per animal and for the farm, and the preparation of its
 * input. The fixture builds one animal whose every value is computed by hand. tierauswahlabfrage
 * selects animals, and tierwerteberechnen or alleTierwerte turn each one into 16 amounts: costs
 * 0–8, income 9–12, then total costs 13, total income 14 and result 15. rentabilitaetsliste turns
 * a Rentabilitaetslauf into table rows, and rentabilitaetVervollstaendigen fills and checks raw
 * input before a run. Smaller tests pin down the day counts, milk price and cent rounding those
 * sums rest on.
 */
#include "bookkeeping/rentabilitaet.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;

namespace {

// Builds an amount from whole cents, so cent(1235) is 12.35.
Betrag cent(qint64 c)
{
    return Betrag::ausCent(c);
}

// Inserts one animal row and returns its id; an invalid birth date is stored as null, and the
// empty QVariant defaults leave departure, purchase and sale price unset.
qint64 tier(db::Database &db, const char *lebensnr, QDate geburt, QVariant abgang = {}, const char *selektiert = "",
            const char *geschlecht = "W", int laktationen = 0, QVariant einkauf = {}, QVariant verkauf = {})
{
    return db.insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QString::fromLatin1(lebensnr)},
                                                   {QStringLiteral("Geburtsdatum"), geburt.isValid() ? QVariant(geburt) : QVariant()},
                                                   {QStringLiteral("Abgangsdatum"), abgang},
                                                   {QStringLiteral("Selektiert"), QString::fromLatin1(selektiert)},
                                                   {QStringLiteral("Geschlecht"), QString::fromLatin1(geschlecht)},
                                                   {QStringLiteral("AnzLakt"), laktationen},
                                                   {QStringLiteral("Einkaufspreis"), einkauf},
                                                   {QStringLiteral("Verkaufspreis"), verkauf}});
}

// Inserts a dated amount for an animal into any table keyed by Kennung; feld names the amount
// column when it is not Kosten.
void kosten(db::Database &db, const char *tabelle, qint64 id, QDate datum, double betrag, const char *feld = "Kosten")
{
    db.insert(QString::fromLatin1(tabelle), {{QStringLiteral("Kennung"), id},
                                             {QStringLiteral("Datum"), datum},
                                             {QString::fromLatin1(feld), betrag}});
}

// Feed bookings carry a Sommer flag: J marks the summer ration and N the winter one, as the
// fixture's summer 2.00 and winter 3.00 show.
void futter(db::Database &db, qint64 id, QDate datum, double betrag, const char *sommer)
{
    db.insert(QStringLiteral("Futterdaten"), {{QStringLiteral("Kennung"), id},
                                              {QStringLiteral("Datum"), datum},
                                              {QStringLiteral("Kosten"), betrag},
                                              {QStringLiteral("Sommer"), QString::fromLatin1(sommer)}});
}

// Inserts a milk test day; amount, fat and protein may each be null to test missing values.
void probe(db::Database &db, qint64 id, QDate datum, QVariant menge, QVariant fett, QVariant eiweiss)
{
    db.insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Kennung"), id},
                                           {QStringLiteral("Datum"), datum},
                                           {QStringLiteral("Menge"), menge},
                                           {QStringLiteral("Fett"), fett},
                                           {QStringLiteral("Eiweiss"), eiweiss}});
}

// Requests every value column.
Rentabilitaetsauswahl alles()
{
    Rentabilitaetsauswahl a;
    a.gewuenscht.fill(true);
    return a;
}

// Base price 0.30, fat base 4.0 and protein base 3.4, then the fat premium 0.02 per 0.1 above
// base, as the fixture's 0.30 + 0.4 x 10 x 0.02 = 0.38 shows.
const Milchpreise Preise{0.30, 4.0, 3.4, 0.02, 0.03};

// One animal that fills every value, computed by hand:
//  0 Rindern 10.00 + 2.3456 = 12.3456 -> 12.35     1 Besamung 20.00     2 Trächtigkeit 5.50
//  3 Trockenstellung 7.25   4 Geburten 15.00        5 Gesundheit 33.33
//  6 feed: born 1.1.2008, working date 1.1.2009: 366 days; winter 3.00 x 366 x 40 % + summer
//    2.00 x 366 x 60 % = 439.20 + 439.20 = 878.40
//  7 purchase 1000.005 -> 1000.01   8 flat cost 12.50
//  9 milk: test days 1.3. and 31.3.2008 -> 60 days, average 25.00 l; fat 4.40 is 0.40 above
//    the base: price 0.30 + 0.4 x 10 x 0.02 = 0.38; protein 3.30 is below its base. 25 x 60 x
//    0.38 = 570.00 (450.00 without premiums)
// 10 calf value 200.00   11 no sale price: 0   12 flat income 100.00
class Rentabilitaet : public testing::Test
{
protected:
    void SetUp() override
    {
        db::Database &db = t.db();
        // The purchase price 1000.005 rounds up to 1000.01 (100001 cents); the animal has one
        // lactation and no departure.
        id = tier(db, "DE 01", QDate(2008, 1, 1), {}, "", "W", 1, 1000.005);
        kosten(db, "Rindern", id, QDate(2008, 2, 1), 10.00);
        kosten(db, "Rindern", id, QDate(2008, 2, 2), 2.3456);
        kosten(db, "Besamung", id, QDate(2008, 3, 1), 20.00);
        kosten(db, "Traechtigkeitsfeststellung", id, QDate(2008, 4, 1), 5.50);
        kosten(db, "Trockenstellung", id, QDate(2008, 5, 1), 7.25);
        db.insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Kennung"), id},
                                                     {QStringLiteral("Datum"), QDate(2008, 6, 1)},
                                                     {QStringLiteral("Kosten"), 15.00},
                                                     {QStringLiteral("Wert"), 200.00}});
        kosten(db, "Gesundheitsdaten", id, QDate(2008, 7, 1), 33.33);
        futter(db, id, QDate(2008, 5, 1), 2.00, "J");
        futter(db, id, QDate(2008, 11, 1), 3.00, "N");
        // Averages of the two test days: amount (20 + 30) / 2 = 25, fat (4.3 + 4.5) / 2 = 4.40,
        // protein (3.4 + 3.2) / 2 = 3.30.
        probe(db, id, QDate(2008, 3, 31), 20.0, 4.3, 3.4);
        probe(db, id, QDate(2008, 3, 1), 30.0, 4.5, 3.2);
        a = alles();
        // Shares in percent that weight the summer and winter feed prices.
        a.sommeranteil = 60;
        a.winteranteil = 40;
        // Flat cost 12.50 and flat income 100.00 count once per animal.
        a.pauschaleKosten = cent(1250);
        a.pauschaleEinnahmen = cent(10000);
        a.milchzuschlaege = true;
    }

    test::TestContext t;
    qint64 id = 0;
    Rentabilitaetsauswahl a;
    // logik is initialised from t.db(), so t must stay declared before it; the working date 1
    // January 2009 ends the feed days and fixes the working year.
    RentabilitaetLogik logik{t.db(), QDate(2009, 1, 1), Preise};
};

TEST_F(Rentabilitaet, HandgerechnetesTierMitUndOhneZuschlaege)
{
    // Selection 0 with no current id returns the one present animal.
    const QList<RentabilitaetsTier> tiere = logik.tierauswahlabfrage(0, 0);
    ASSERT_EQ(tiere.size(), 1);
    EXPECT_EQ(tiere.at(0).einkaufspreis, cent(100001));
    // Totals: costs 12.35 + 20.00 + 5.50 + 7.25 + 15.00 + 33.33 + 878.40 + 1000.01 + 12.50 =
    // 1984.34; income 570.00 + 200.00 + 0 + 100.00 = 870.00; result 870.00 - 1984.34 = -1114.34.
    const Tierwerte soll{cent(1235),  cent(2000),  cent(550),   cent(725),    cent(1500),  cent(3333),
                         cent(87840), cent(100001), cent(1250), cent(57000), cent(20000), cent(0),
                         cent(10000), cent(198434), cent(87000), cent(-111434)};
    EXPECT_EQ(logik.tierwerteberechnen(tiere.at(0), a), soll);
    // alleTierwerte gives the same row per animal as single calls.
    EXPECT_EQ(logik.alleTierwerte(tiere, a), QList<Tierwerte>{soll});

    // Without premiums milk is 25 x 60 x 0.30 = 450.00, income 750.00 and result 750.00 - 1984.34
    // = -1234.34.
    a.milchzuschlaege = false;
    const Tierwerte ohne = logik.tierwerteberechnen(tiere.at(0), a);
    EXPECT_EQ(ohne[9], cent(45000));
    EXPECT_EQ(ohne[14], cent(75000));
    EXPECT_EQ(ohne[15], cent(-123434));
}

TEST_F(Rentabilitaet, NurSummenspalteErgibtNull)
{
    Rentabilitaetsauswahl nur;
    // Only the cost total is requested. The totals add only requested columns, so with none of its
    // parts requested every amount, the total included, is zero.
    nur.gewuenscht[13] = true;
    const auto tiere = logik.tierauswahlabfrage(0, 0);
    EXPECT_EQ(logik.tierwerteberechnen(tiere.at(0), nur), Tierwerte{});
}

TEST_F(Rentabilitaet, ZeitraumMitJahresraendern)
{
    // 2008 only: the bookings of 2008 count, one on 31 December included; 2009 does not.
    kosten(t.db(), "Besamung", id, QDate(2008, 12, 31), 1.00);
    kosten(t.db(), "Besamung", id, QDate(2009, 1, 1), 100.00);
    probe(t.db(), id, QDate(2009, 1, 1), 1000.0, 9.0, 9.0);
    a.nachZeitraum = true;
    a.jahrVon = 2008;
    a.jahrBis = 2008;
    const auto tiere = logik.tierauswahlabfrage(0, 0);
    const Tierwerte w = logik.tierwerteberechnen(tiere.at(0), a);
    // 20.00 + 1.00 from 31 December; the 100.00 booked in 2009 is left out.
    EXPECT_EQ(w[1], cent(2100));
    // The 2009 test day is outside the period, so milk stays 570.00.
    EXPECT_EQ(w[9], cent(57000));
    // 365 feeding days in a year before the working year: 3 x 365 x 40 % + 2 x 365 x 60 %.
    EXPECT_EQ(w[6], cent(87600));
    // The list path honours the period the same way.
    EXPECT_EQ(logik.alleTierwerte(tiere, a).at(0), w);
}

TEST_F(Rentabilitaet, TierOhneBuchungenUndOhnePreise)
{
    // No birth date and no bookings; selection 5 with this id returns just this animal.
    const qint64 leer = tier(t.db(), "DE 02", QDate());
    const auto tiere = logik.tierauswahlabfrage(5, leer);
    ASSERT_EQ(tiere.size(), 1);
    const Tierwerte w = logik.tierwerteberechnen(tiere.at(0), a);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})
        EXPECT_EQ(w[i], Betrag()) << i;
    // Flat cost and flat income apply even without bookings, so the result is 100.00 - 12.50 =
    // 87.50.
    EXPECT_EQ(w[8], cent(1250));
    EXPECT_EQ(w[12], cent(10000));
    EXPECT_EQ(w[15], cent(10000 - 1250));
}

TEST_F(Rentabilitaet, MilchOhneMengeUndOhneDatumsangaben)
{
    const qint64 kuh = tier(t.db(), "DE 03", QDate(2005, 1, 1));
    // A test day whose values are all null yields no milk amount.
    probe(t.db(), kuh, QDate(2008, 5, 5), QVariant(), QVariant(), QVariant());
    const auto tiere = logik.tierauswahlabfrage(5, kuh);
    EXPECT_EQ(logik.tierwerteberechnen(tiere.at(0), a)[9], Betrag());
    // Adding 10 l on the same day gives 10 x 30 x 0.30 = 90.00, so the null test day does not
    // lower the average.
    probe(t.db(), kuh, QDate(2008, 5, 5), 10.0, QVariant(), QVariant());
    // One test day: 30 days, fat and protein below their bases.
    EXPECT_EQ(logik.tierwerteberechnen(tiere.at(0), a)[9], cent(9000));
}

TEST(Rentabilitaetsteile, Tierauswahl)
{
    test::TestContext t;
    const qint64 bestand = tier(t.db(), "A", QDate(2005, 1, 1), {}, "", "W", 2);
    const qint64 weg = tier(t.db(), "B", QDate(2005, 1, 1), QDate(2008, 1, 1), "X", "W", 1);
    const qint64 bulle = tier(t.db(), "C", QDate(2005, 1, 1), {}, "X", "M", 0);
    const qint64 kalb = tier(t.db(), "D", QDate(2008, 1, 1), {}, "", "W", 0);
    // Prices are empty because no milk is valued here.
    RentabilitaetLogik logik(t.db(), QDate(2009, 1, 1), {});
    const auto ids = [&](int auswahl, qint64 aktuell = 0) {
        QList<qint64> l;
        for (const auto &x : logik.tierauswahlabfrage(auswahl, aktuell))
            l << x.id;
        return l;
    };
    // 0 keeps the animals without a departure; B has left.
    EXPECT_EQ(ids(0), (QList<qint64>{bestand, bulle, kalb}));
    // 1 keeps the animals marked X, whether they have left or not.
    EXPECT_EQ(ids(1), (QList<qint64>{weg, bulle}));
    // 2 keeps the present females.
    EXPECT_EQ(ids(2), (QList<qint64>{bestand, kalb}));
    // 3 keeps the males.
    EXPECT_EQ(ids(3), (QList<qint64>{bulle}));
    // 4 keeps only A, the present female with lactations; calf D has none.
    EXPECT_EQ(ids(4), (QList<qint64>{bestand}));
    // 5 returns only the animal with the given id.
    EXPECT_EQ(ids(5, weg), (QList<qint64>{weg}));
}

// One feed-day case: birth and departure, whether a year period applies with its bounds, the
// working date and the expected days.
struct Futterfall
{
    const char *name;
    QDate geburt, abgang;
    bool zeitraum;
    int von, bis;
    QDate arbeitsdatum;
    int tage;
};

class Futtertage : public testing::TestWithParam<Futterfall>
{
};

TEST_P(Futtertage, Tage)
{
    const Futterfall &f = GetParam();
    RentabilitaetsTier tier;
    tier.geburtsdatum = f.geburt;
    tier.abgangsdatum = f.abgang;
    Rentabilitaetsauswahl a;
    a.nachZeitraum = f.zeitraum;
    a.jahrVon = f.von;
    a.jahrBis = f.bis;
    EXPECT_EQ(RentabilitaetLogik::futtertage(tier, a, f.arbeitsdatum), f.tage);
}

// Without a period the days run from birth to departure or working date: 1.1.2008 to 1.1.2009 is
// 366, to 1.7.2008 is 182, and a missing birth or an end before birth gives 0. With a period no
// birth date is needed, and a birth in June 2008 still yields 365 for 2008. Since 2008 counts 365
// here and in ZeitraumMitJahresraendern, 2007–2009 up to 30 June gives 365 + 365 + 181 = 911.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Futtertage,
    testing::Values(Futterfall{"BisArbeitsdatum", QDate(2008, 1, 1), {}, false, 0, 0, QDate(2009, 1, 1), 366},
                    Futterfall{"BisAbgang", QDate(2008, 1, 1), QDate(2008, 7, 1), false, 0, 0, QDate(2009, 1, 1), 182},
                    Futterfall{"OhneGeburt", {}, {}, false, 0, 0, QDate(2009, 1, 1), 0},
                    Futterfall{"AbgangVorGeburt", QDate(2008, 1, 1), QDate(2007, 1, 1), false, 0, 0, QDate(2009, 1, 1), 0},
                    Futterfall{"ArbeitsdatumVorGeburt", QDate(2010, 1, 1), {}, false, 0, 0, QDate(2009, 1, 1), 0},
                    Futterfall{"DreiJahreBisArbeitsjahr", {}, {}, true, 2007, 2009, QDate(2009, 6, 30), 911},
                    Futterfall{"FruehererJahrgang", QDate(2008, 6, 1), {}, true, 2008, 2008, QDate(2010, 5, 5), 365}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Rentabilitaetsteile, MelktageMilchpreisUndRundung)
{
    // A single test day counts 30 days; two test days count the days between them plus 30, so 1 to
    // 31 March gives 30 + 30 = 60.
    EXPECT_EQ(RentabilitaetLogik::melktage(QDate(2008, 3, 1), QDate(2008, 3, 1)), 30);
    EXPECT_EQ(RentabilitaetLogik::melktage(QDate(2008, 3, 1), QDate(2008, 3, 31)), 60);
    const Milchpreise p{0.30, 3.5, 3.4, 0.02, 0.03};
    // Fat 4.0 is 0.5 above its base 3.5: 0.30 + 0.5 x 10 x 0.02 = 0.40. Protein below its base
    // adds nothing, and without premiums the base price stays.
    EXPECT_NEAR(RentabilitaetLogik::milchpreis(p, true, 4.0, 3.0), 0.40, 1e-12);
    EXPECT_DOUBLE_EQ(RentabilitaetLogik::milchpreis(p, true, 3.0, 3.0), 0.30);
    EXPECT_DOUBLE_EQ(RentabilitaetLogik::milchpreis(p, false, 4.0, 4.0), 0.30);
    // Rounding goes half away from zero for both signs.
    EXPECT_EQ(RentabilitaetLogik::cent(12.345), cent(1235));
    EXPECT_EQ(RentabilitaetLogik::cent(-12.345), cent(-1235));
    EXPECT_EQ(RentabilitaetLogik::cent(240.0), cent(24000));
}

TEST(Rentabilitaetsteile, Futterbeispiel)
{
    // 100 feeding days, summer 2.00 at 60 %, winter 3.00 at 40 %: 240.00.
    test::TestContext t;
    // Born 1 January, departed 10 April 2008: 31 + 29 + 31 + 9 = 100 feeding days.
    const qint64 id = tier(t.db(), "A", QDate(2008, 1, 1), QDate(2008, 4, 10));
    futter(t.db(), id, QDate(2008, 2, 1), 2.00, "J");
    futter(t.db(), id, QDate(2008, 2, 1), 3.00, "N");
    RentabilitaetLogik logik(t.db(), QDate(2009, 1, 1), {});
    Rentabilitaetsauswahl a;
    a.gewuenscht[6] = true;
    a.sommeranteil = 60;
    a.winteranteil = 40;
    // Selection 1 is empty because the animal is not marked X; selection 5 reaches it by id.
    const auto tiere = logik.tierauswahlabfrage(1, 0);
    ASSERT_TRUE(tiere.isEmpty());
    const auto w = logik.tierwerteberechnen(logik.tierauswahlabfrage(5, id).at(0), a);
    // 2.00 x 100 x 60 % + 3.00 x 100 x 40 % = 120.00 + 120.00; only column 6 is requested, so it
    // is also the whole cost total.
    EXPECT_EQ(w[6], cent(24000));
    EXPECT_EQ(w[13], cent(24000));
    EXPECT_EQ(w[15], cent(-24000));
}

TEST(Rentabilitaetsteile, BetriebsbetraegeImZeitraum)
{
    test::TestContext t;
    const auto buchen = [&](const char *tabelle, QDate d, double ein, double aus) {
        db::Fields f{{QStringLiteral("Datum"), d}, {QStringLiteral("Einnahmen"), ein}};
        // Milchverkauf bookings get no Ausgaben column.
        if (QString::fromLatin1(tabelle) != QStringLiteral("Milchverkauf"))
            f.emplace_back(QStringLiteral("Ausgaben"), aus);
        t.db().insert(QString::fromLatin1(tabelle), f);
    };
    buchen("Betriebskosten", QDate(2003, 1, 1), 100.0, 1.1);
    buchen("Betriebskosten", QDate(2004, 12, 31), 0.1, 2.2);
    buchen("Betriebskosten", QDate(2005, 1, 1), 1000.0, 1000.0);
    buchen("Milchverkauf", QDate(2002, 12, 31), 7.0, 0);
    RentabilitaetLogik logik(t.db(), QDate(2009, 1, 1), {});
    Rentabilitaetsauswahl a;
    a.nachZeitraum = true;
    a.jahrVon = 2003;
    a.jahrBis = 2004;
    // Only 2003 and 2004 count: income 100.00 + 0.10 and costs 1.10 + 2.20; the 2005 booking lies
    // outside.
    EXPECT_EQ(logik.betriebsbetraglesen(QStringLiteral("Betriebskosten"), QStringLiteral("Einnahmen"), a), cent(10010));
    EXPECT_EQ(logik.betriebsbetraglesen(QStringLiteral("Betriebskosten"), QStringLiteral("Ausgaben"), a), cent(330));
    // The only milk sale, in 2002, lies outside the period; without a period it counts.
    EXPECT_EQ(logik.betriebsbetraglesen(QStringLiteral("Milchverkauf"), QStringLiteral("Einnahmen"), a), Betrag());
    a.nachZeitraum = false;
    EXPECT_EQ(logik.betriebsbetraglesen(QStringLiteral("Milchverkauf"), QStringLiteral("Einnahmen"), a), cent(700));
    // A table without rows gives zero.
    EXPECT_EQ(logik.betriebsbetraglesen(QStringLiteral("Einverkauf"), QStringLiteral("Ausgaben"), a), Betrag());
}

} // namespace

namespace {

// Builds an expected amount with the euro sign after a space, as the list writes it.
QString eur(const char *betrag)
{
    return QString::fromUtf8(betrag) + QStringLiteral(" \u20AC");
}

TEST_F(Rentabilitaet, ListeMitSummeUndBetriebszeilen)
{
    // The second animal has a sale price of 50.00 and no purchase price.
    const qint64 zweites = tier(t.db(), "DE 02", QDate(2008, 6, 1), {}, "", "W", 0, {}, 50.0);
    t.db().update(QStringLiteral("Tierdaten"), zweites, {{QStringLiteral("TierName"), QStringLiteral("Berta")}});
    t.db().insert(QStringLiteral("Betriebskosten"), {{QStringLiteral("Datum"), QDate(2008, 1, 1)},
                                                      {QStringLiteral("Einnahmen"), 1050.0},
                                                      {QStringLiteral("Ausgaben"), 39.4}});
    Rentabilitaetslauf lauf;
    lauf.auswahl.gewuenscht[7] = true;
    lauf.auswahl.gewuenscht[11] = true;
    lauf.auswahl.gewuenscht[15] = true;
    // Animal columns 0 and 1 (keys 17 and 18) are shown; betrieb flags 2 and 3 add the farm income
    // and farm cost rows.
    lauf.tierspalten = {true, true, false};
    lauf.summenzeile = true;
    lauf.betrieb = {false, false, true, true, false};
    const output::Ergebnisliste l = rentabilitaetsliste(logik, lauf);
    QStringList schluessel, titel;
    for (const auto &s : l.spalten()) {
        schluessel << s.schluessel;
        titel << s.beschriftung;
    }
    // Animal columns come first, then the requested value columns in index order.
    EXPECT_EQ(schluessel, (QStringList{"17", "18", "7", "11", "15"}));
    EXPECT_EQ(titel, (QStringList{"Lebensnr", "Tiername", "K-Tiereink", "E-Tierverk", "KE-Gesamt"}));
    // T: 15 of both animals, -1000.01 + 50.00 = -950.01; then + 1050.00 - 39.40 = 60.59.
    const QList<QStringList> soll{
        {"DE 01", "", eur("1.000,01"), eur("0,00"), eur("-1.000,01")},
        {"DE 02", "Berta", eur("0,00"), eur("50,00"), eur("50,00")},
        {"", "", "", "", ""},
        {"Summe", "", eur("1.000,01"), eur("50,00"), eur("-950,01")},
        {"", "", "", "", ""},
        {"Zwischensumme Tiere", "", "-950,01", "", ""},
        {"Betriebseinnahmen", "", eur("1.050,00"), "", ""},
        {"Betriebsausgaben", "", eur("39,40"), "", ""},
        {"", "", "", "", ""},
        {"Gesamtsumme", "", eur("60,59"), "", ""},
    };
    // Farm rows put their label in the first column and the amount in the first value column. The
    // animal subtotal is the only amount written without the euro sign.
    EXPECT_EQ(l.zeilen(), soll);
}

TEST_F(Rentabilitaet, OhneTiereNurBetriebszeilenUndGanzLeer)
{
    Rentabilitaetslauf lauf;
    lauf.auswahl.tierauswahl = 3; // no male animal
    lauf.auswahl.gewuenscht.fill(true);
    lauf.tierspalten = {true, true, true};
    lauf.summenzeile = true;
    // With no animal selected the sum row is dropped, and without farm rows the list is empty.
    EXPECT_EQ(rentabilitaetsliste(logik, lauf).anzahlZeilen(), 0);
    lauf.betrieb = {false, false, false, false, true};
    const output::Ergebnisliste l = rentabilitaetsliste(logik, lauf);
    // Flag 4 adds the milk sales row; the subtotal and grand total still appear, here as zero,
    // with the amount in column 3 because all three animal columns are shown.
    ASSERT_EQ(l.anzahlZeilen(), 5);
    EXPECT_EQ(l.zeilen().at(1).mid(0, 4), (QStringList{"Zwischensumme Tiere", "", "", "0,00"}));
    EXPECT_EQ(l.zeilen().at(2).mid(0, 4), (QStringList{"Milchverkäufe", "", "", eur("0,00")}));
    EXPECT_EQ(l.zeilen().at(4).mid(0, 4), (QStringList{"Gesamtsumme", "", "", eur("0,00")}));
}

} // namespace

namespace {

// One input case: whether a period applies, the raw year texts and the reasons expected back.
struct Pruefall
{
    const char *name;
    bool zeitraum;
    QString von, bis;
    QStringList gruende;
};

class Laufpruefung : public testing::TestWithParam<Pruefall>
{
};

const QString VonGroesser = QStringLiteral("...das 'Wirtschaftsjahr von' größer ist als das 'Wirtschaftsjahr bis'!");
const QString BisZuHoch = QStringLiteral("...das 'Wirtschaftsjahr bis' nicht höher sein darf als das aktuelle Jahr 2009");
const QString KeinJahr = QStringLiteral("...der Jahreszeitraum zwischen 1901 und 2099 liegen muß.");

// Reasons come in a fixed order: von above bis, then bis above the working year 2009, then a year
// outside 1901–2099.
TEST_P(Laufpruefung, GruendeInIhrerOrdnung)
{
    const Pruefall &f = GetParam();
    RentabilitaetsEingabe e;
    e.nachZeitraum = f.zeitraum;
    e.jahrVon = f.von;
    e.jahrBis = f.bis;
    EXPECT_EQ(rentabilitaetVervollstaendigen(e, QDate(2009, 6, 30)).texts(), f.gruende);
}

// Empty or blank year fields become the working year without complaint; "20a9" raises both the
// order and the range reason; without a period nothing is checked, not even "*" or 2010.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Laufpruefung,
    testing::Values(Pruefall{"Passend", true, "2007", "2009", {}},
                    Pruefall{"LeerWirdArbeitsjahr", true, "", " ", {}},
                    Pruefall{"VonGroesser", true, "2009", "2008", {VonGroesser}},
                    Pruefall{"BisNachArbeitsjahr", true, "2008", "2010", {BisZuHoch}},
                    Pruefall{"Beide", true, "2011", "2010", {VonGroesser, BisZuHoch}},
                    Pruefall{"Stern", true, "*", "2009", {KeinJahr}},
                    Pruefall{"Text", true, "20a9", "2009", {VonGroesser, KeinJahr}},
                    Pruefall{"AlleBuchungenOhnePruefung", false, "*", "2010", {}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Laufvorbereitung, VervollstaendigungUndKaesten)
{
    // Empty input is filled completely: every value box and animal column ticked, both years set
    // to the working year 2009, and feed shares 50/50.
    RentabilitaetsEingabe e;
    EXPECT_TRUE(rentabilitaetVervollstaendigen(e, QDate(2009, 6, 30)).isEmpty());
    EXPECT_TRUE(std::all_of(e.werte.begin(), e.werte.end(), [](bool b) { return b; }));
    EXPECT_TRUE(std::all_of(e.tierspalten.begin(), e.tierspalten.end(), [](bool b) { return b; }));
    EXPECT_EQ(e.jahrVon, QStringLiteral("2009"));
    EXPECT_EQ(e.jahrBis, QStringLiteral("2009"));
    EXPECT_EQ(e.sommer, QStringLiteral("50"));
    EXPECT_EQ(e.winter, QStringLiteral("50"));

    RentabilitaetsEingabe teil;
    // Input with any ticked box keeps its selection as given.
    teil.werte[13] = true;
    teil.tierspalten[1] = true;
    teil.sommer = QStringLiteral("70");
    rentabilitaetVervollstaendigen(teil, QDate(2009, 6, 30));
    EXPECT_EQ(std::count(teil.werte.begin(), teil.werte.end(), true), 1);
    EXPECT_EQ(std::count(teil.tierspalten.begin(), teil.tierspalten.end(), true), 1);
    EXPECT_EQ(teil.winter, QString()); // one empty box alone stays empty and counts 0 %

    // futteranteile gives winter as 100 minus summer, capping summer at 100: 130 gives 100/0, 35
    // gives 35/65, and an empty summer gives winter 100.
    EXPECT_EQ(futteranteile(QStringLiteral("130")), std::make_pair(QStringLiteral("100"), QStringLiteral("0")));
    EXPECT_EQ(futteranteile(QString()), std::make_pair(QString(), QStringLiteral("100")));
    EXPECT_EQ(futteranteile(QStringLiteral("35")), std::make_pair(QStringLiteral("35"), QStringLiteral("65")));
    // pauschaltext writes two decimals and turns a non-number into 0.00; kastenzahl reads the
    // leading number and ignores trailing text.
    EXPECT_EQ(pauschaltext(QStringLiteral("12.5")), QStringLiteral("12.50"));
    EXPECT_EQ(pauschaltext(QStringLiteral("abc")), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(kastenzahl(QStringLiteral("12.5x")), 12.5);
}

} // namespace
