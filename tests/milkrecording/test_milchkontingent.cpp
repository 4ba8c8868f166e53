// Milk-quota estimate: the averages of an animal's newest tests, x and the days of the period,
// and the list with its closing rows over a seeded herd.
#include "milkrecording/milchkontingent.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

// ---- Averages of the newest tests ----

struct MittelFall
{
    const char *name;
    QVector<KontingentPruefung> tests;   // newest first
    int n;
    int tests_;
    double milch;
    double fett;
    std::optional<double> fettProzent;
};

class KontingentMittelTabelle : public ::testing::TestWithParam<MittelFall>
{
};

TEST_P(KontingentMittelTabelle, Mittel)
{
    const MittelFall &f = GetParam();
    const KontingentMittel m = kontingentMittel(f.tests, f.n);
    EXPECT_EQ(m.tests, f.tests_);
    EXPECT_NEAR(m.milch, f.milch, 1e-9);
    EXPECT_NEAR(m.fett, f.fett, 1e-9);
    ASSERT_EQ(m.fettProzent.has_value(), f.fettProzent.has_value());
    if (f.fettProzent) {
        EXPECT_NEAR(*m.fettProzent, *f.fettProzent, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KontingentMittelTabelle,
    ::testing::Values(
        // 30 kg at 4 % and 20 kg at 5 %: milk 25, fat (1.2 + 1.0) / 2 = 1.1, which is 25 kg at
        // the milk-weighted (1.2 + 1.0) / 50 = 4.4 %.
        MittelFall{"ZweiTests", {{30.0, 4.0}, {20.0, 5.0}}, 2, 2, 25.0, 1.1, 4.4},
        // Only the newest test counts with n = 1, however many there are.
        MittelFall{"NurDerNeueste", {{30.0, 4.0}, {20.0, 5.0}, {10.0, 3.0}}, 1, 1, 30.0, 1.2, 4.0},
        // Fewer tests than n: the average runs over those there are.
        MittelFall{"WenigerAlsN", {{30.0, 4.0}, {20.0, 5.0}}, 5, 2, 25.0, 1.1, 4.4},
        // An empty value is missing, not 0: a test without milk is passed over (the next older
        // one is taken). The test taken has no fat: its 20 kg at the 4 % of the newest test with
        // fat, 0.8 (that test's milk is unknown, its fat was measured).
        MittelFall{"LeereWerte", {{QVariant(), 4.0}, {20.0, QVariant()}}, 2, 1, 20.0, 0.8, 4.0},
        MittelFall{"OhneMilchDerNaechste", {{QVariant(), 4.0}, {20.0, 5.0}, {30.0, 4.0}}, 2, 2, 25.0, 1.1, 4.4},
        // Rule: the fat runs over the same tests as the milk. Milk (30 + 20) / 2 = 25 at the 4 %
        // of the one test with fat: 1.0 (not that test's 1.2 kg alone, 4.8 % of 25 kg).
        MittelFall{"OhneFett", {{30.0, 4.0}, {20.0, QVariant()}}, 2, 2, 25.0, 1.0, 4.0},
        // Bella, newest first: 23 kg of unknown fat, 24 kg at 4.20 %, 25 kg at 4.10 %. The newest
        // test alone: 23 kg at the 4.20 % of her newest test with fat, 0.966 kg. The newest three:
        // milk 72 / 3 = 24; fat % (24 * 4.20 + 25 * 4.10) / (24 + 25) = 203.3 / 49 = 4.1490;
        // fat 24 * 4.1490 % = 0.9958, shown 1,00 (not (1.008 + 1.025) / 2 = 1.0165 over two tests).
        MittelFall{"BellaNeuesteOhneFett", {{23.0, QVariant()}, {24.0, 4.2}, {25.0, 4.1}}, 1, 1, 23.0, 0.966, 4.2},
        MittelFall{"BellaNeuesteDrei", {{23.0, QVariant()}, {24.0, 4.2}, {25.0, 4.1}}, 3, 3, 24.0,
                   24.0 * 203.3 / 49.0 / 100.0, 203.3 / 49.0},
        // No test with fat at all: no fat % and no fat.
        MittelFall{"KeinTestMitFett", {{30.0, QVariant()}, {QVariant(), QVariant()}, {20.0, QVariant()}}, 1, 1, 30.0,
                   0.0, std::nullopt},
        // The tests taken with fat have no milk: the fat % of the newest test with fat, 4 %, on
        // the milk (0 + 20) / 2 = 10: 0.4.
        MittelFall{"FettNurBeiNullMilch", {{0.0, 4.0}, {20.0, QVariant()}, {30.0, 5.0}}, 2, 2, 10.0, 0.4, 4.0},
        // Values are taken at two decimals first: 20.004 kg is 20.00, 3.996 % is 4.00.
        MittelFall{"ZweiStellen", {{20.004, 3.996}}, 1, 1, 20.0, 0.8, 4.0},
        // 0.005 rounds away from zero to 0.01 before the averaging.
        MittelFall{"HalbeAufrunden", {{10.005, 0.0}, {0.0, 0.0}}, 2, 2, 5.005, 0.0, 0.0},
        MittelFall{"KeinTest", {}, 5, 0, 0.0, 0.0, std::nullopt}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- x and the days ----

TEST(KontingentEingaben, AnzahlGanzzahligHalbeZurGeradenZahl)
{
    const std::vector<std::pair<const char *, int>> faelle = {
        {"5", 5}, {"12", 12}, {"", 0}, {"*", 0}, {"0", 0}, {"999", 999}, {"2,5", 2}, {"3,5", 4}, {"7x", 7}};
    for (const auto &[text, x] : faelle)
        EXPECT_EQ(kontingentAnzahl(QString::fromLatin1(text)), x) << text;
}

TEST(KontingentEingaben, TageOhneLetztenTag)
{
    EXPECT_EQ(kontingentTage(QStringLiteral("01.01.2003"), QStringLiteral("31.12.2003")), 364);
    EXPECT_EQ(kontingentTage(QStringLiteral("01.03.2004"), QStringLiteral("01.03.2004")), 0);
    EXPECT_EQ(kontingentTage(QStringLiteral("28.02.2004"), QStringLiteral("01.03.2004")), 2);
    EXPECT_EQ(kontingentTage(QStringLiteral("01.03.2004"), QStringLiteral("")), 0);
}

// ---- The list over a seeded herd ----

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

class Milchkontingent : public ::testing::Test
{
protected:
    qint64 tier(const char *lnr, const char *name, const char *platz, const char *geschlecht = "W",
                const char *selektiert = "", const QVariant &abgang = {}, int anzLakt = 1)
    {
        return t.db().insert(QStringLiteral("Tierdaten"),
                             {{QStringLiteral("Lebensnr"), QString::fromUtf8(lnr)},
                              {QStringLiteral("TierName"), QString::fromUtf8(name)},
                              {QStringLiteral("StallPlatz"), QString::fromUtf8(platz)},
                              {QStringLiteral("Geschlecht"), QString::fromUtf8(geschlecht)},
                              {QStringLiteral("Selektiert"), QString::fromUtf8(selektiert)},
                              {QStringLiteral("AnzLakt"), anzLakt},
                              {QStringLiteral("Abgangsdatum"), abgang}});
    }
    void test(qint64 id, const QVariant &datum, const QVariant &menge, const QVariant &fett)
    {
        t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), datum},
                                                   {QStringLiteral("Menge"), menge},
                                                   {QStringLiteral("Fett"), fett},
                                                   {QStringLiteral("Kennung"), id}});
    }
    // Anna: newest test 25 kg at 4 %, before it 35 kg at 3 % and 10 kg at 5 % (years before any
    // period); Berta: one test of 20 kg at 5 %; Clara: no test; a selected bull with a test and a
    // selected departed cow with a test.
    void herde()
    {
        anna = tier("DE 01", "Anna", "3");
        test(anna, d("01.02.2001"), 10.0, 5.0);
        test(anna, d("01.03.2001"), 35.0, 3.0);
        test(anna, d("01.04.2001"), 25.0, 4.0);
        berta = tier("DE 02", "Berta", "7");
        test(berta, d("15.02.2001"), 20.0, 5.0);
        clara = tier("DE 03", "Clara", "8", "W", "", {}, 0);
        bulle = tier("DE 04", "Max", "9", "M", "X", {}, 0);
        test(bulle, d("10.02.2001"), 12.0, 4.0);
        weg = tier("DE 05", "Weg", "1", "W", "X", d("01.01.2002"));
        test(weg, d("20.02.2001"), 8.0, 5.0);
    }
    KontingentOptionen optionen()
    {
        KontingentOptionen o;
        o.von = QStringLiteral("01.01.2003");
        o.bis = QStringLiteral("11.01.2003");
        return o;
    }
    static QStringList zeilen(const reports::Berichtsausgang &a)
    {
        QStringList z;
        for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
            z << a.tabelle.zeile(i).join(QLatin1Char('|'));
        return z;
    }
    static QStringList spalten(const reports::Berichtsausgang &a)
    {
        QStringList s;
        for (const output::ErgebnisSpalte &c : a.tabelle.spalten())
            s << c.schluessel + QLatin1Char('=') + c.beschriftung + QLatin1Char('/') + QString::number(c.ausrichtung);
        return s;
    }

    test::TestContext t;
    qint64 anna = 0, berta = 0, clara = 0, bulle = 0, weg = 0;
};

TEST_F(Milchkontingent, LetzteMessungMitSchlusszeilen)
{
    herde();
    KontingentOptionen o = optionen();
    o.anzahl = QStringLiteral("0");
    const reports::Berichtsausgang a = milchkontingent(o, t.db());
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    // No box ticked: all three are ticked; x is left alone with the newest-test basis.
    EXPECT_EQ(o.kontier, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(o.anzahl, QStringLiteral("0"));
    EXPECT_EQ(spalten(a), (QStringList{"lebensnr=Lebensnr/0", "tiername=Tiername/0", "stallplatz=StallPlatz/0",
                                       "milchkg=Milch (kg)/1", "fettkg=Fett (kg)/1"}));
    // Anna's newest test years before the period; Clara has no test and no row.
    EXPECT_EQ(zeilen(a), (QStringList{"DE 01|Anna|3|25,00|1,00",
                                      "DE 02|Berta|7|20,00|1,00",
                                      "",
                                      "Summen:|||45,00|2,00",
                                      "",
                                      "Kontingent für 10 Tage",
                                      "Bei Milch (kg):  450,00",
                                      "Bei Fett (kg):  20,00"}));
}

TEST_F(Milchkontingent, UnlesbareMlpDatenNennenDenSchrittUndDenGrund)
{
    herde();
    t.db().exec(QStringLiteral("DROP TABLE MLPDaten"));
    KontingentOptionen o = optionen();
    const reports::Berichtsausgang a = milchkontingent(o, t.db());
    EXPECT_FALSE(a.istListe());
    EXPECT_TRUE(a.meldung.startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden: Das Lesen der MLP-Daten ist "
                                                    "fehlgeschlagen.\n\n")))
        << a.meldung.toStdString();
}

TEST_F(Milchkontingent, DurchschnittDerLetztenXMessungen)
{
    herde();
    KontingentOptionen o = optionen();
    o.basis = 1;
    o.kontier = {false, true, false};
    o.anzahl = QStringLiteral("2");
    QStringList z = zeilen(milchkontingent(o, t.db()));
    // Anna: (25 + 35) / 2 = 30 kg, (1.00 + 1.05) / 2 = 1.025 kg fat.
    EXPECT_EQ(z, (QStringList{"Anna|30,00|1,03", "Berta|20,00|1,00", "", "Summen:|50,00|2,03", "",
                              "Kontingent für 10 Tage", "Bei Milch (kg):  500,00", "Bei Fett (kg):  20,25"}));

    // x 999: every test of each animal.
    o.anzahl = QStringLiteral("999");
    z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z.value(0), QStringLiteral("Anna|23,33|0,85"));
}

TEST_F(Milchkontingent, XUnterEinsWirdFuenf)
{
    herde();
    for (const char *x : {"", "0", "*"}) {
        KontingentOptionen o = optionen();
        o.basis = 1;
        o.kontier = {true, false, false};
        o.anzahl = QString::fromLatin1(x);
        const QStringList z = zeilen(milchkontingent(o, t.db()));
        EXPECT_EQ(o.anzahl, QStringLiteral("5")) << x;
        // Five tests asked for, Anna's three averaged.
        EXPECT_EQ(z.value(0), QStringLiteral("DE 01|23,33|0,85")) << x;
    }
}

TEST_F(Milchkontingent, ZeitraumPruefung)
{
    herde();
    struct Fall
    {
        const char *von, *bis, *meldung;
    };
    const QString kopf = QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n");
    for (const Fall &f : {Fall{"01.01.2003", "", "...die Berechnungszeiträume von...bis nicht korrekt sind\n"},
                          Fall{"", "", "...die Berechnungszeiträume von...bis nicht korrekt sind\n"},
                          Fall{"31.02.2003", "01.03.2003", "...die Berechnungszeiträume von...bis nicht korrekt sind\n"},
                          Fall{"02.01.2003", "01.01.2003", "...das 'Datum bis' kleiner ist als das 'Datum von'\n"}}) {
        KontingentOptionen o;
        o.basis = 1;
        o.von = QString::fromLatin1(f.von);
        o.bis = QString::fromLatin1(f.bis);
        const reports::Berichtsausgang a = milchkontingent(o, t.db());
        EXPECT_EQ(a.art, reports::Berichtsausgang::Art::Befunde) << f.von << "-" << f.bis;
        EXPECT_EQ(a.meldung, kopf + QString::fromUtf8(f.meldung));
        // The corrections before the check stay.
        EXPECT_EQ(o.kontier, (std::array<bool, 3>{true, true, true}));
        EXPECT_EQ(o.anzahl, QStringLiteral("5"));
    }
}

TEST_F(Milchkontingent, GleicheTageGebenNull)
{
    herde();
    KontingentOptionen o = optionen();
    o.bis = o.von;
    const QStringList z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z.mid(z.size() - 3), (QStringList{"Kontingent für 0 Tage", "Bei Milch (kg):  0,00", "Bei Fett (kg):  0,00"}));
    o.von = QStringLiteral("01.01.2003");
    o.bis = QStringLiteral("31.12.2003");
    EXPECT_EQ(zeilen(milchkontingent(o, t.db())).value(5), QStringLiteral("Kontingent für 364 Tage"));
}

TEST_F(Milchkontingent, Tierauswahl)
{
    herde();
    KontingentOptionen o = optionen();
    o.kontier = {true, false, false};
    // Selected animals: the bull and the departed cow too.
    o.tierauswahl = 1;
    QStringList z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z.mid(0, 2), (QStringList{"DE 04|12,00|0,48", "DE 05|8,00|0,40"}));
    // Cows in stock: Clara has no calving and no row anyway, the departed cow is out.
    o.tierauswahl = 2;
    z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z.mid(0, 3), (QStringList{"DE 01|25,00|1,00", "DE 02|20,00|1,00", ""}));
    // The current animal.
    o.tierauswahl = 3;
    o.aktuellesTier = berta;
    z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z.mid(0, 4), (QStringList{"DE 02|20,00|1,00", "", "Summen:|20,00|1,00", ""}));
    // An animal without tests: only the closing rows, sums 0,00.
    o.aktuellesTier = clara;
    z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z, (QStringList{"", "Summen:|0,00|0,00", "", "Kontingent für 10 Tage", "Bei Milch (kg):  0,00",
                              "Bei Fett (kg):  0,00"}));
    // "Aktuelles Tier" without a current row chooses nobody.
    o.aktuellesTier.reset();
    const reports::Berichtsausgang a = milchkontingent(o, t.db());
    EXPECT_EQ(a.art, reports::Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
}

TEST_F(Milchkontingent, TestsOhneDatumUndLeereWerte)
{
    const qint64 id = tier("DE 07", "Dora", "2");
    // An undated test counts as the oldest; an empty value is missing, not 0: the test without
    // milk is passed over, the one without fat leaves the fat average.
    test(id, QVariant(), 40.0, 4.0);
    test(id, d("01.05.2001"), 30.0, QVariant());
    test(id, d("01.04.2001"), QVariant(), 4.0);
    KontingentOptionen o = optionen();
    o.basis = 1;
    o.anzahl = QStringLiteral("2");
    o.kontier = {true, false, false};
    // The two newest tests with milk: 30 kg of unknown fat and the undated 40 kg at 4 %; milk 35
    // at the 4 % of the one with fat: 1,40.
    EXPECT_EQ(zeilen(milchkontingent(o, t.db())).value(0), QStringLiteral("DE 07|35,00|1,40"));
    // The newest test alone has no fat: its 30 kg at the 4 % of the newest test with fat (of
    // 01.04.2001, its milk unknown): 1,20.
    o.anzahl = QStringLiteral("1");
    EXPECT_EQ(zeilen(milchkontingent(o, t.db())).value(0), QStringLiteral("DE 07|30,00|1,20"));
}

// Rule: an average of no value is an empty cell and adds nothing to the sums. Dora's only test
// has milk (30 kg) and no fat, so she has no fat figure and is named under the sums; Emma's only
// test has fat but unknown milk, so she has no milk and no fat yield (a fat yield needs the
// milk) and is in neither sum. Sums: milk 30,00, fat 0,00; 10 days.
TEST_F(Milchkontingent, OhneWertLeereZellen)
{
    const qint64 dora = tier("DE 07", "Dora", "2");
    test(dora, d("01.05.2001"), 30.0, QVariant());
    const qint64 emma = tier("DE 08", "Emma", "3");
    test(emma, d("01.05.2001"), QVariant(), 4.0);
    KontingentOptionen o = optionen();
    o.kontier = {true, false, false};
    EXPECT_EQ(zeilen(milchkontingent(o, t.db())),
              (QStringList{"DE 07|30,00|", "DE 08||", "", "Summen:|30,00|0,00", "", "Kontingent für 10 Tage",
                           "Bei Milch (kg):  300,00", "Bei Fett (kg):  0,00", "",
                           "Ohne Fettgehalt, nicht in der Fettmenge:", "DE 07"}));
}

// Rule: a cow's fat runs over the same tests as her milk. Bella: 25 kg at 4,10 % (01.03.2003),
// 24 kg at 4,20 % (01.04.2003), 23 kg of unknown fat (01.05.2003); Gerda: 30 kg at 3,80 %; Hanna
// two tests of 20 and 22 kg without fat. 10 days.
// The newest test: Bella 23 kg at the 4,20 % of her newest test with fat, 0,966 kg, shown 0,97;
// Gerda 30 kg, 1,14 kg; Hanna 22 kg, no fat, named under the sums. Sums: milk 23 + 30 + 22 = 75,
// fat 0,966 + 1,14 = 2,106, shown 2,11; over 10 days 750,00 and 21,06.
// The newest three: Bella milk 72 / 3 = 24,00 at (24 * 4,20 + 25 * 4,10) / 49 = 4,1490 %:
// 0,9958 kg, shown 1,00; Gerda unchanged; Hanna 42 / 2 = 21,00. Sums: milk 24 + 30 + 21 = 75,
// fat 0,9958 + 1,14 = 2,1358, shown 2,14; over 10 days 750,00 and 21,36.
TEST_F(Milchkontingent, FettUeberDieselbenTestsWieDieMilch)
{
    const qint64 bella = tier("DE 11", "Bella", "4");
    test(bella, d("01.03.2003"), 25.0, 4.1);
    test(bella, d("01.04.2003"), 24.0, 4.2);
    test(bella, d("01.05.2003"), 23.0, QVariant());
    const qint64 gerda = tier("DE 12", "Gerda", "5");
    test(gerda, d("01.05.2003"), 30.0, 3.8);
    const qint64 hanna = tier("DE 13", "Hanna", "6");
    test(hanna, d("01.04.2003"), 20.0, QVariant());
    test(hanna, d("01.05.2003"), 22.0, QVariant());
    KontingentOptionen o = optionen();
    o.kontier = {true, true, false};
    EXPECT_EQ(zeilen(milchkontingent(o, t.db())),
              (QStringList{"DE 11|Bella|23,00|0,97", "DE 12|Gerda|30,00|1,14", "DE 13|Hanna|22,00|", "",
                           "Summen:||75,00|2,11", "", "Kontingent für 10 Tage", "Bei Milch (kg):  750,00",
                           "Bei Fett (kg):  21,06", "", "Ohne Fettgehalt, nicht in der Fettmenge:",
                           "DE 13|Hanna"}));
    o.basis = 1;
    o.anzahl = QStringLiteral("3");
    EXPECT_EQ(zeilen(milchkontingent(o, t.db())),
              (QStringList{"DE 11|Bella|24,00|1,00", "DE 12|Gerda|30,00|1,14", "DE 13|Hanna|21,00|", "",
                           "Summen:||75,00|2,14", "", "Kontingent für 10 Tage", "Bei Milch (kg):  750,00",
                           "Bei Fett (kg):  21,36", "", "Ohne Fettgehalt, nicht in der Fettmenge:",
                           "DE 13|Hanna"}));
}

TEST_F(Milchkontingent, SummenInDoppelterGenauigkeit)
{
    // 400 animals of 33,33 kg at 3,33 %: a float sum would drift in the cents of the total.
    {
        db::Transaction tx(t.db());
        for (int i = 0; i < 400; ++i) {
            const QByteArray lnr = "DE " + QByteArray::number(1000 + i);
            const qint64 id = tier(lnr.constData(), "", "");
            test(id, d("01.01.2003"), 33.33, 3.33);
        }
        tx.commit();
    }
    KontingentOptionen o = optionen();
    o.von = QStringLiteral("01.01.2003");
    o.bis = QStringLiteral("31.12.2003");
    const QStringList z = zeilen(milchkontingent(o, t.db()));
    EXPECT_EQ(z.value(z.size() - 5), QStringLiteral("Summen:|||13332,00|443,96"));
    EXPECT_EQ(z.value(z.size() - 2), QStringLiteral("Bei Milch (kg):  4852848,00"));
}

} // namespace
