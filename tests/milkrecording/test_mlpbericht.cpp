// Milk-recording report: test-day rows and summary rows, checks, animal choice, sorting and the
// yield modes over a seeded herd.
#include "milkrecording/mlpbericht.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

class MlpBericht : public ::testing::Test
{
protected:
    qint64 tier(const char *lnr, const char *name, const char *platz, const char *geschlecht = "W",
                const char *selektiert = "", const QVariant &abgang = {})
    {
        return t.db().insert(QStringLiteral("Tierdaten"),
                             {{QStringLiteral("Lebensnr"), QString::fromUtf8(lnr)},
                              {QStringLiteral("TierName"), QString::fromUtf8(name)},
                              {QStringLiteral("StallPlatz"), QString::fromUtf8(platz)},
                              {QStringLiteral("Geschlecht"), QString::fromUtf8(geschlecht)},
                              {QStringLiteral("Selektiert"), QString::fromUtf8(selektiert)},
                              {QStringLiteral("Abgangsdatum"), abgang}});
    }
    void test(qint64 id, const char *datum, const QVariant &menge, const QVariant &fett = {},
              const QVariant &eiweiss = {}, const QVariant &lactose = {}, const QVariant &zellzahl = {})
    {
        t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), d(datum)},
                                                   {QStringLiteral("Menge"), menge},
                                                   {QStringLiteral("Fett"), fett},
                                                   {QStringLiteral("Eiweiss"), eiweiss},
                                                   {QStringLiteral("Lactose"), lactose},
                                                   {QStringLiteral("Zellzahl"), zellzahl},
                                                   {QStringLiteral("Kennung"), id}});
    }
    void kalbung(qint64 id, const char *datum, const QVariant &laktation)
    {
        t.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), d(datum)},
                                                         {QStringLiteral("Laktation"), laktation},
                                                         {QStringLiteral("Kennung"), id}});
    }
    void trocken(qint64 id, const char *datum)
    {
        t.db().insert(QStringLiteral("Trockenstellung"), {{QStringLiteral("Datum"), d(datum)},
                                                          {QStringLiteral("Kennung"), id}});
    }
    // Berta with two tests (the second without milk), Anna with one, a selected bull and a
    // selected departed cow.
    void herde()
    {
        berta = tier("DE 02", "Berta", "7");
        test(berta, "01.02.2020", 30, 4.0, 3.5, 4.8, 100);
        test(berta, "01.03.2020", {}, 4.2);
        anna = tier("DE 01", "Anna", "3");
        test(anna, "15.02.2020", 20, 3.8, 3.3, 4.6, 200);
        bulle = tier("DE 03", "Max", "9", "M", "X");
        test(bulle, "10.02.2020", 10);
        weg = tier("DE 04", "Weg", "1", "W", "X", d("01.01.2021"));
        test(weg, "20.02.2020", 5);
    }
    static QStringList zeilen(const reports::Berichtsausgang &a)
    {
        QStringList z;
        for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
            z << a.tabelle.zeile(i).join(QLatin1Char('|'));
        return z;
    }
    // The rows as one text, a row a line: a failed comparison shows the lines that differ.
    static std::string text(const QStringList &zeilen) { return zeilen.join(QLatin1Char('\n')).toStdString(); }
    static QStringList spalten(const reports::Berichtsausgang &a)
    {
        QStringList s;
        for (const output::ErgebnisSpalte &c : a.tabelle.spalten())
            s << c.schluessel + QLatin1Char('=') + c.beschriftung + QLatin1Char('/') + QString::number(c.ausrichtung);
        return s;
    }

    test::TestContext t;
    qint64 berta = 0, anna = 0, bulle = 0, weg = 0;
};

TEST_F(MlpBericht, PruefungsdatenMitSummenzeilen)
{
    herde();
    MlpBerichtOptionen o;
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    // No identification box ticked: the three first ones are ticked by the run.
    EXPECT_EQ(o.kontier, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(spalten(a),
              (QStringList{"lebensnr=Lebensnr/0", "tiername=Tiername/0", "stallplatz=StallPlatz/0", "datum=Datum/0",
                           "menge=Menge/1", "fett=Fett/1", "eiweiss=Eiweiss/1", "lactose=Lactose/1",
                           "zellzahl=Zellzahl/1", "harnstoff=Harnstoff/1", "bakterien=Bakterien/1",
                           "melktage=Melktage/1", "sonst1=Sonst1/1", "sonst2=Sonst2/1", "bemerkung=Bemerkung/0"}));
    EXPECT_EQ(zeilen(a), (QStringList{
                             "DE 01|Anna|3|15.02.2020|20,00|3,80|3,30|4,60|200||||||",
                             "DE 02|Berta|7|01.02.2020|30,00|4,00|3,50|4,80|100||||||",
                             "DE 02|Berta|7|01.03.2020||4,20|||||||||",
                             // Each average over the tests that have its value: the milk over
                             // the 2 tests with milk (30 + 20) / 2 = 25,00; the fat over all 3
                             // tests, the one of unknown milk too: (3,80 + 4,00 + 4,20) / 3 = 4,00;
                             // protein (3,30 + 3,50) / 2, lactose (4,60 + 4,80) / 2, cells
                             // (200 + 100) / 2.
                             "Durchschn. Milchmengen:|25,00",
                             "Durchschn. Fett%|4,00",
                             "Durchschn. Eiw%|3,40",
                             "Durchschn. Laktose:|4,70",
                             "Durchschn. Zellzahl:|150,00",
                         }));
}

TEST_F(MlpBericht, SortierungNachDatumUndMilch)
{
    herde();
    MlpBerichtOptionen o;
    o.kontier = {false, true, false, false};
    o.sortierung = 2;
    QStringList z = zeilen(mlpBericht(o, t.db()));
    EXPECT_EQ(z.mid(0, 3), (QStringList{"Berta|01.03.2020||4,20|||||||||",
                                        "Anna|15.02.2020|20,00|3,80|3,30|4,60|200||||||",
                                        "Berta|01.02.2020|30,00|4,00|3,50|4,80|100||||||"}));
    o.sortierung = 3;
    z = zeilen(mlpBericht(o, t.db()));
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("Berta|01.02.2020|30,00")));
    EXPECT_TRUE(z[1].startsWith(QStringLiteral("Anna|15.02.2020|20,00")));
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("Berta|01.03.2020||4,20")));
    EXPECT_EQ(z[3], QStringLiteral("Durchschn. Milchmengen:|25,00"));
}

TEST_F(MlpBericht, TierauswahlUndLetzteBuchung)
{
    herde();
    MlpBerichtOptionen o;
    o.kontier = {true, false, false, false};
    o.tierauswahl = 1; // selected animals: the bull and the departed cow too
    QStringList z = zeilen(mlpBericht(o, t.db()));
    EXPECT_EQ(z.mid(0, 2), (QStringList{"DE 03|10.02.2020|10,00||||||||||",
                                        "DE 04|20.02.2020|5,00||||||||||"}));

    o.tierauswahl = 0;
    o.buchung = 2;
    z = zeilen(mlpBericht(o, t.db()));
    EXPECT_EQ(z.mid(0, 2), (QStringList{"DE 01|15.02.2020|20,00|3,80|3,30|4,60|200||||||",
                                        "DE 02|01.03.2020||4,20|||||||||"}));

    o.tierauswahl = 2; // no cow with a lactation
    EXPECT_EQ(mlpBericht(o, t.db()).meldung, kKeineTiere);
    o.tierauswahl = 3; // "Aktuelles Tier" without a current row
    EXPECT_EQ(mlpBericht(o, t.db()).meldung, kKeineTiere);
    o.aktuellesTier = anna;
    EXPECT_EQ(zeilen(mlpBericht(o, t.db())).value(0), QStringLiteral("DE 01|15.02.2020|20,00|3,80|3,30|4,60|200||||||"));
}

TEST_F(MlpBericht, ZeitraumUndPruefung)
{
    herde();
    MlpBerichtOptionen o;
    o.kontier = {true, false, false, false};
    o.buchung = 1;
    o.von = QStringLiteral("01.02.2020");
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    EXPECT_EQ(o.bis, QStringLiteral("01.02.2020")); // one day when only the start is given
    EXPECT_EQ(zeilen(a).value(0), QStringLiteral("DE 02|01.02.2020|30,00|4,00|3,50|4,80|100||||||"));
    EXPECT_EQ(zeilen(a).size(), 6);

    o.von = QStringLiteral("32.01.2020");
    reports::Berichtsausgang b = mlpBericht(o, t.db());
    EXPECT_EQ(b.art, reports::Berichtsausgang::Art::Befunde);
    EXPECT_EQ(b.meldung, reports::kPruefKopf + "\n\n" + reports::kZeitraumFalsch + "\n");
    o.von = QStringLiteral("02.02.2020");
    b = mlpBericht(o, t.db());
    EXPECT_EQ(b.meldung, reports::kPruefKopf + "\n\n" + reports::kZeitraumVertauscht + "\n");

    o.von = QStringLiteral("01.01.2019");
    o.bis = QStringLiteral("31.12.2019");
    EXPECT_EQ(mlpBericht(o, t.db()).meldung, reports::kKeineDaten);
}

// Every listed milk 0 while fat is not: a test of milk 0 (a dry test) counts in no average, so
// there is none to write.
TEST_F(MlpBericht, KeinMittelOhneMilch)
{
    const qint64 id = tier("DE 05", "Null", "2");
    test(id, "01.02.2020", 0, 4.0);
    MlpBerichtOptionen o;
    o.kontier = {true, false, false, false};
    EXPECT_EQ(zeilen(mlpBericht(o, t.db())), (QStringList{"DE 05|01.02.2020|0,00|4,00|||||||||"}));
}

// "Leistungsgruppierung" alone never stands as the only identification column: the three
// others are ticked beside it, and its cell is the animal's performance group.
TEST_F(MlpBericht, LeistungsgruppeNieAllein)
{
    const qint64 id = tier("DE 06", "Gruppe", "8");
    t.db().exec(QStringLiteral("update Tierdaten set Leistungsgruppe = ? where ID = ?"), {QStringLiteral("Hoch"), id});
    test(id, "01.02.2020", 22);
    MlpBerichtOptionen o;
    o.kontier = {false, false, false, true};
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    EXPECT_EQ(o.kontier, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(spalten(a).mid(0, 5), (QStringList{"lebensnr=Lebensnr/0", "tiername=Tiername/0", "stallplatz=StallPlatz/0",
                                                 "leistgruppe=LeistGruppe/0", "datum=Datum/0"}));
    EXPECT_EQ(zeilen(a).value(0), QStringLiteral("DE 06|Gruppe|8|Hoch|01.02.2020|22,00||||||||||"));
}

// Rule: a yield row's fat and protein kilograms are its content applied to all of its milk, and
// "Fettmenge kg" and "Eiweissmenge kg" add the rows' kilograms. Bella calved on 10.01.2020 and
// was tested after 21 days (25 kg, fat 4,10 %, protein 3,40 %), 92 days (24 kg, fat 4,20 %,
// protein unknown) and 120 days (23 kg, fat unknown, protein 3,50 %).
//   milk    21 * 25 + 92 * 24 + 120 * 23 = 525 + 2208 + 2760 = 5493 kg over 233 days
//   fat     525 * 4,10 % + 2208 * 4,20 % = 114,261 kg over 2733 kg: 4,1808 %, shown 4,18;
//           fat kg 114,261 * 5493 / 2733 = 229,65 (the 114,26 kg measured are 2,08 % of 5493 kg)
//   protein 525 * 3,40 % + 2760 * 3,50 % = 114,45 kg over 3285 kg: 3,4840 %, shown 3,48;
//           protein kg 114,45 * 5493 / 3285 = 191,38
// All of it lies in one year, one lactation and the first 305 days, and is the herd's.
TEST_F(MlpBericht, LeistungskgUeberDieGanzeMilch)
{
    const qint64 bella = tier("DE 11", "Bella", "4");
    kalbung(bella, "10.01.2020", 2);
    test(bella, "31.01.2020", 25, 4.1, 3.4);
    test(bella, "02.05.2020", 24, 4.2);
    test(bella, "30.08.2020", 23, {}, 3.5);
    const QStringList summen{"Summe der Milchmengen: |5493,00", "Durchschn. Fett%|4,18", "Durchschn. Eiw%|3,48",
                             "Fettmenge kg:|229,65", "Eiweissmenge kg:|191,38"};
    struct Fall
    {
        int art;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {1, QStringList{"DE 11|2020| 233|5493,00|4,18|229,65|3,48|191,38"} + summen},
        {2, QStringList{"DE 11| 2| 233|5493,00|4,18|229,65|3,48|191,38"} + summen},
        {3, QStringList{"DE 11| 2| 233|5493,00|4,18|229,65|3,48|191,38"} + summen},
        {7, QStringList{"5493,00| 233|4,18|229,65|3,48|191,38"}},
    };
    for (const Fall &f : faelle) {
        MlpBerichtOptionen o;
        o.art = f.art;
        o.kontier = {true, false, false, false};
        o.einstellungen.arbeitsjahr = 2021;
        EXPECT_EQ(zeilen(mlpBericht(o, t.db())), f.zeilen) << "Art " << f.art;
    }
}

// Rule: a yield row whose milk had no fat (protein) content at all has empty fat (protein) cells
// and adds nothing to "Fettmenge kg" ("Eiweissmenge kg") while its milk is in "Summe der
// Milchmengen"; the rows so left out are named under the sums by their cells up to the milk. The
// three cows calved on 01.03.2020 and were tested on 31.03.2020 and 30.04.2020 (30 days each):
//   Rieke (DE 21, lactation 2): 20 kg at fat 4,00 %, protein 3,50 %; then 22 kg at fat 4,20 %,
//     protein unknown. Milk 600 + 660 = 1260 kg; fat 24,00 + 27,72 = 51,72 kg (4,105 %, shown
//     4,10); protein 21,00 kg over 600 kg = 3,50 %, over all 1260 kg 44,10 kg. Some tests of
//     unknown protein leave her in both kilogram sums.
//   Wilma (DE 22, lactation 3): 25 kg twice, fat unknown, protein 3,30 %: 1500 kg, no fat,
//     protein 49,50 kg.
//   Greta (DE 23, lactation 1): 30 kg twice at fat 3,80 %, protein unknown: 1800 kg, fat
//     68,40 kg, no protein.
// Sums of modes 1 to 3: milk 1260 + 1500 + 1800 = 4560,00; fat % (4,10 + 3,80) / 2 = 3,95;
// protein % (3,50 + 3,30) / 2 = 3,40; fat kg 51,72 + 68,40 = 120,12 (the milk of Rieke and
// Greta, 3060 kg; Wilma's 1500 kg left out); protein kg 44,10 + 49,50 = 93,60 (2760 kg; Greta's
// 1800 kg left out).
// Mode 0 lists the tests: milk (20 + 22 + 25 + 25 + 30 + 30) / 6 = 25,33, fat over the four tests
// with fat (4,00 + 4,20 + 3,80 + 3,80) / 4 = 3,95, protein over the three with protein
// (3,50 + 3,30 + 3,30) / 3 = 3,37; it has no kilograms, so it names nobody.
// Mode 7, one row over the herd and no sums: 4560 kg in 180 days; fat 120,12 kg over the 3060 kg
// with fat = 3,9255 %, shown 3,93, over all 4560 kg 179,00 kg (Wilma's milk at the herd's fat
// %); protein 21,00 + 49,50 = 70,50 kg over 2100 kg = 3,357 %, shown 3,36, over 4560 kg 153,09.
TEST_F(MlpBericht, SummenNennenDieZeilenOhneGehalt)
{
    struct Kuh
    {
        const char *lnr, *name;
        int laktation;
        double menge1;
        QVariant fett1, eiweiss1;
        double menge2;
        QVariant fett2, eiweiss2;
    };
    const Kuh kuehe[] = {{"DE 21", "Rieke", 2, 20, 4.0, 3.5, 22, 4.2, {}},
                         {"DE 22", "Wilma", 3, 25, {}, 3.3, 25, {}, 3.3},
                         {"DE 23", "Greta", 1, 30, 3.8, {}, 30, 3.8, {}}};
    for (const Kuh &k : kuehe) {
        const qint64 id = tier(k.lnr, k.name, "1");
        kalbung(id, "01.03.2020", k.laktation);
        test(id, "31.03.2020", k.menge1, k.fett1, k.eiweiss1);
        test(id, "30.04.2020", k.menge2, k.fett2, k.eiweiss2);
    }
    const QStringList summen{"Summe der Milchmengen: |4560,00", "Durchschn. Fett%|3,95", "Durchschn. Eiw%|3,40",
                             "Fettmenge kg:|120,12", "Eiweissmenge kg:|93,60"};
    const auto leistungen = [&](const char *r, const char *w, const char *g) {
        const QString rieke = QStringLiteral("DE 21|Rieke|%1| 60|1260,00").arg(QLatin1String(r));
        const QString wilma = QStringLiteral("DE 22|Wilma|%1| 60|1500,00").arg(QLatin1String(w));
        const QString greta = QStringLiteral("DE 23|Greta|%1| 60|1800,00").arg(QLatin1String(g));
        return QStringList{rieke + "|4,10|51,72|3,50|44,10", wilma + "|||3,30|49,50", greta + "|3,80|68,40||"} +
               summen +
               QStringList{"", "Ohne Fettgehalt, nicht in der Fettmenge:", wilma, "",
                           "Ohne Eiweissgehalt, nicht in der Eiweissmenge:", greta};
    };
    struct Fall
    {
        int art;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {0, QStringList{"DE 21|Rieke|31.03.2020|20,00|4,00|3,50||||||||", "DE 21|Rieke|30.04.2020|22,00|4,20|||||||||",
                        "DE 22|Wilma|31.03.2020|25,00||3,30||||||||", "DE 22|Wilma|30.04.2020|25,00||3,30||||||||",
                        "DE 23|Greta|31.03.2020|30,00|3,80|||||||||", "DE 23|Greta|30.04.2020|30,00|3,80|||||||||",
                        "Durchschn. Milchmengen:|25,33", "Durchschn. Fett%|3,95", "Durchschn. Eiw%|3,37"}},
        {1, leistungen("2020", "2020", "2020")},
        {2, leistungen(" 2", " 3", " 1")},
        {3, leistungen(" 2", " 3", " 1")},
        {7, QStringList{"4560,00| 180|3,93|179,00|3,36|153,09"}},
    };
    for (const Fall &f : faelle) {
        MlpBerichtOptionen o;
        o.art = f.art;
        o.kontier = {true, true, false, false};
        o.einstellungen.arbeitsjahr = 2021;
        EXPECT_EQ(text(zeilen(mlpBericht(o, t.db()))), text(f.zeilen)) << "Art " << f.art;
    }
}

// The rows left out are named in the order of the list above them, also where no fat is in any
// sum: Ilse (DE 31) 10 kg and Jule (DE 32) 20 kg a day for 30 days, both without fat at protein
// 3,00 %; sorted by "Milchleistung" Jule's 600 kg come before Ilse's 300 kg.
TEST_F(MlpBericht, OhneGehaltInDerReihenfolgeDerListe)
{
    for (const auto &[lnr, name, menge] : {std::tuple{"DE 31", "Ilse", 10}, std::tuple{"DE 32", "Jule", 20}}) {
        const qint64 id = tier(lnr, name, "1");
        kalbung(id, "01.03.2020", 1);
        test(id, "31.03.2020", menge, {}, 3.0);
    }
    MlpBerichtOptionen o;
    o.art = 1;
    o.kontier = {true, true, false, false};
    o.sortierung = 3;
    o.einstellungen.arbeitsjahr = 2021;
    EXPECT_EQ(text(zeilen(mlpBericht(o, t.db()))),
              text({"DE 32|Jule|2020| 30|600,00|||3,00|18,00", "DE 31|Ilse|2020| 30|300,00|||3,00|9,00",
                    "Summe der Milchmengen: |900,00", "Durchschn. Eiw%|3,00", "Eiweissmenge kg:|27,00", "",
                    "Ohne Fettgehalt, nicht in der Fettmenge:", "DE 32|Jule|2020| 30|600,00",
                    "DE 31|Ilse|2020| 30|300,00"}));
}

class MlpLeistungsbericht : public MlpBericht
{
protected:
    void SetUp() override
    {
        kuh = tier("DE 09", "Erna", "4");
        kalbung(kuh, "10.09.2019", 2);
        test(kuh, "05.10.2019", 30, 4.0, 3.5);
        test(kuh, "09.11.2019", 28, 4.2, 3.4);
        trocken(kuh, "15.07.2020");
        kalbung(kuh, "01.09.2020", 3);
        test(kuh, "01.10.2020", 32, 3.8, 3.3);
        test(tier("DE 10", "Ohne", "5"), "01.10.2020", 20);
        o.kontier = {true, false, false, false};
        o.einstellungen.arbeitsjahr = 2021;
    }
    qint64 kuh = 0;
    MlpBerichtOptionen o;
};

TEST_F(MlpLeistungsbericht, LaktationenMitSummen)
{
    o.art = 2;
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    EXPECT_EQ(spalten(a), (QStringList{"lebensnr=Lebensnr/0", "jahr=Laktation/0", "melktage=Melktage/1",
                                       "menge=MengeLakt.(kg)/1", "fett=Fett%/1", "mengefett=MengeFett(kg)/1",
                                       "eiweiss=Eiweiss%/1", "mengeeiweiss=MengeEiw.(kg)/1"}));
    const QStringList z = zeilen(a);
    ASSERT_EQ(z.size(), 7);
    EXPECT_EQ(z.mid(0, 2), (QStringList{"DE 09| 2| 309|8754,00|4,17|364,61|3,42|299,17",
                                        "DE 09| 3| 30|960,00|3,80|36,48|3,30|31,68"}));
    EXPECT_EQ(z[2], QStringLiteral("Summe der Milchmengen: |9714,00"));
    EXPECT_TRUE(z[3].startsWith(QStringLiteral("Durchschn. Fett%|")));
    EXPECT_EQ(z.mid(4), (QStringList{"Durchschn. Eiw%|3,36", "Fettmenge kg:|401,09", "Eiweissmenge kg:|330,85"}));
}

// Rule: the averages of the yield rows run over the rows that show the value; a yield without
// a protein content shows empty protein cells. Lotte's first lactation: 30 days at 10 kg with fat
// 4,5 % (13,50 kg) and no protein. Fat over the three rows: (4,17 + 3,80 + 4,50) / 3 = 4,16;
// protein over Erna's two: (3,42 + 3,30) / 2 = 3,36 (over all three rows it would be 2,24).
TEST_F(MlpLeistungsbericht, MittelNurUeberZeilenMitWert)
{
    const qint64 lotte = tier("DE 07", "Lotte", "6");
    kalbung(lotte, "01.01.2020", 1);
    test(lotte, "31.01.2020", 10, 4.5);
    o.art = 2;
    const QStringList z = zeilen(mlpBericht(o, t.db()));
    ASSERT_EQ(z.size(), 11);
    EXPECT_EQ(z[0], QStringLiteral("DE 07| 1| 30|300,00|4,50|13,50||"));   // sorted by ear tag
    // Lotte's 300 kg are in the milk sum, not in the protein kilograms: she is named under them.
    EXPECT_EQ(z.mid(3), (QStringList{"Summe der Milchmengen: |10014,00", "Durchschn. Fett%|4,16", "Durchschn. Eiw%|3,36",
                                     "Fettmenge kg:|414,59", "Eiweissmenge kg:|330,85", "",
                                     "Ohne Eiweissgehalt, nicht in der Eiweissmenge:", "DE 07| 1| 30|300,00"}));
}

// The final sort in the yield modes: "Milchleistung" orders the yields by value, highest first
// (as text "990,00" would stand before "8754,00"); a key that is no column of the mode ("datum")
// is passed over, so each animal's rows keep the engine's order; the summary rows stay last.
TEST_F(MlpLeistungsbericht, SortierungDerLeistungszeilen)
{
    const qint64 zweite = tier("DE 08", "Dora", "2");
    kalbung(zweite, "01.09.2020", 1);
    test(zweite, "01.10.2020", 33, 4.0, 3.4);
    o.art = 2;
    const auto kurz = [](const reports::Berichtsausgang &a) {
        QStringList z;
        for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
            z << a.tabelle.zeile(i).value(0) + QLatin1Char('|') + a.tabelle.zeile(i).value(3);
        return z;
    };
    o.sortierung = 3;
    QStringList z = kurz(mlpBericht(o, t.db()));
    ASSERT_GE(z.size(), 4);
    EXPECT_EQ(z.mid(0, 3), (QStringList{"DE 09|8754,00", "DE 08|990,00", "DE 09|960,00"}));
    EXPECT_EQ(z.value(3), QStringLiteral("Summe der Milchmengen: |"));
    o.sortierung = 2;
    EXPECT_EQ(kurz(mlpBericht(o, t.db())).mid(0, 3), (QStringList{"DE 09|8754,00", "DE 09|960,00", "DE 08|990,00"}));
    o.sortierung = 0;
    EXPECT_EQ(kurz(mlpBericht(o, t.db())).mid(0, 3), (QStringList{"DE 08|990,00", "DE 09|8754,00", "DE 09|960,00"}));
    // "Name" without the name column: the engine's order stands.
    o.sortierung = 1;
    EXPECT_EQ(kurz(mlpBericht(o, t.db())).mid(0, 3), (QStringList{"DE 09|8754,00", "DE 09|960,00", "DE 08|990,00"}));
}

TEST_F(MlpLeistungsbericht, BestandOhneKennspalten)
{
    o.art = 7;
    o.kontier = {true, true, true, true};
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 6);
    EXPECT_EQ(a.tabelle.spalten()[0].beschriftung, QStringLiteral("Bestandsleist.(kg)"));
    EXPECT_EQ(zeilen(a), (QStringList{"9714,00| 339|4,13|401,09|3,41|330,85"}));
}

TEST_F(MlpLeistungsbericht, MittelOhneSummenzeilen)
{
    o.art = 5;
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    EXPECT_EQ(a.tabelle.spalten()[0].ausrichtung, int(output::Rechts));
    EXPECT_EQ(zeilen(a), (QStringList{"DE 09|8754,00| 309|4,17|364,61|3,42|299,17"}));
}

} // namespace
