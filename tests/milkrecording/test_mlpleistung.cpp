// Yield engine: small animals in, result rows out, each expected row computed by hand.
#include "milkrecording/mlpleistung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kerfa::milkrecording;

namespace {

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

Pruefung p(const char *datum, std::optional<double> milch, std::optional<double> fett = {},
           std::optional<double> eiweiss = {})
{
    return {d(datum), milch, fett, eiweiss};
}

Kalbung k(const char *datum, std::optional<double> laktation)
{
    return {d(datum), laktation};
}

// A cow with three tests (30, 28 and 32 kg of milk in October and November 2019 and October
// 2020), her second calving on 10.09.2019 and her third on 01.09.2020, and one dry-off between
// them on 15.07.2020; the cases compute her yields for the working year 2021.
TierEreignisse beispielkuh()
{
    TierEreignisse t;
    t.pruefungen = {p("05.10.2019", 30, 4.0, 3.5), p("09.11.2019", 28, 4.2, 3.4), p("01.10.2020", 32, 3.8, 3.3)};
    t.kalbungen = {k("10.09.2019", 2), k("01.09.2020", 3)};
    t.trockenstellungen = {d("15.07.2020")};
    return t;
}

LeistungsEinstellungen standard(int arbeitsjahr)
{
    LeistungsEinstellungen e;
    e.arbeitsjahr = arbeitsjahr;
    return e;
}

struct Fall
{
    const char *name;
    Leistungsart art;
    bool nurLetzte;
    LeistungsEinstellungen einst;
    std::vector<TierEreignisse> tiere;
    std::vector<const char *> zeilen; // cells joined by '|'
};

std::vector<std::string> auswerten(const Fall &f)
{
    LeistungsLogik logik(f.art, f.nurLetzte, f.einst);
    QVector<QStringList> zeilen;
    for (const TierEreignisse &t : f.tiere)
        logik.tierAuswerten({}, t, zeilen);
    if (f.art == Leistungsart::Bestand)
        zeilen.append(logik.bestandszeile());
    std::vector<std::string> text;
    for (const QStringList &z : zeilen)
        text.push_back(z.join(QLatin1Char('|')).toStdString());
    return text;
}

class Leistungsfaelle : public ::testing::TestWithParam<Fall>
{
};

TEST_P(Leistungsfaelle, Zeilen)
{
    const Fall &f = GetParam();
    const std::vector<std::string> erwartet(f.zeilen.begin(), f.zeilen.end());
    EXPECT_EQ(auswerten(f), erwartet);
}

TierEreignisse ohneKalbung()
{
    TierEreignisse t;
    t.pruefungen = {p("01.02.2020", 25, 4.0, 3.4), p("01.03.2020", 24, 4.1, 3.5)};
    return t;
}

// A test of the dry cow, then a calving and a year end before the next test: the days up to
// 31 October count without milk. Then one test in November.
TierEreignisse jahresendeVorPruefung()
{
    TierEreignisse t;
    t.pruefungen = {p("01.08.2019", 15, 4.0, 3.0), p("10.11.2019", 20, 4.0, 3.0)};
    t.kalbungen = {k("01.10.2019", 1)};
    return t;
}

// Tests after a dry-off with no calving following are not credited; empty fat and protein.
TierEreignisse nachTrockenstellung()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 10), p("01.03.2020", 10), p("01.04.2020", 50, 4.0, 3.0)};
    t.kalbungen = {k("01.01.2020", 1)};
    t.trockenstellungen = {d("10.02.2020")};
    return t;
}

// 60 days from the calving to the first test (2020 is a leap year).
TierEreignisse langerAbstand()
{
    TierEreignisse t;
    t.pruefungen = {p("01.03.2020", 10)};
    t.kalbungen = {k("01.01.2020", 1)};
    return t;
}

TierEreignisse zweiIntervalle()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 10), p("01.03.2020", 20)};
    t.kalbungen = {k("01.01.2020", 1)};
    return t;
}

// A calving without a lactation number: both lactations run together under the next number.
TierEreignisse laktationNull()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 10), p("31.03.2020", 20)};
    t.kalbungen = {k("01.01.2020", 0), k("01.03.2020", 2)};
    return t;
}

TierEreignisse laktationLeer()
{
    TierEreignisse t = laktationNull();
    t.kalbungen[0].laktation.reset();
    return t;
}

// Year end 31.10.2019 closes 2019; the November test opens a running year with the same text.
TierEreignisse zweiJahre2019()
{
    TierEreignisse t;
    t.pruefungen = {p("01.10.2019", 10), p("30.11.2019", 10)};
    t.kalbungen = {k("01.09.2019", 1)};
    return t;
}

// Lactations of 30 and 31 days closed by the walk, a third one running.
TierEreignisse zweiGeschlossene()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 10, 4.0), p("02.03.2020", 20, 3.0), p("12.03.2020", 30, 5.0)};
    t.kalbungen = {k("01.01.2020", 1), k("31.01.2020", 2), k("02.03.2020", 3)};
    return t;
}

// The running lactation has no milk (a test day measured at 0 kg): the last-booking option falls
// back to the closed one.
TierEreignisse laufendeOhneMilch()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 10), p("15.03.2020", 0)};
    t.kalbungen = {k("01.01.2020", 1), k("01.03.2020", 2)};
    return t;
}

// Departure between the tests, an event without a date and a dry-off before the first test
// change nothing.
TierEreignisse beispielMitStoerungen()
{
    TierEreignisse t = beispielkuh();
    t.abgang = d("01.12.2019");
    t.pruefungen.append(p("", 99, 9, 9));
    t.kalbungen.append(k("", 7));
    t.trockenstellungen.prepend(d("01.01.2019"));
    t.trockenstellungen.append(QDate());
    return t;
}

// A test day whose values are all unknown (stored empty) is no measurement: it changes nothing.
TierEreignisse beispielMitUnbekanntemTesttag()
{
    TierEreignisse t = beispielkuh();
    t.pruefungen.insert(2, p("12.11.2019", {}));
    return t;
}

// zweiGeschlossene with the second lactation's test of unknown fat: that lactation has no fat
// content, the others have.
TierEreignisse zweiteLaktationOhneFett()
{
    TierEreignisse t = zweiGeschlossene();
    t.pruefungen[1].fett.reset();
    return t;
}

// Two intervals after a calving on 01.01.2020: 30 days at 10 kg with fat 4,0 %, then 30 days at
// 20 kg of unknown fat.
TierEreignisse zweitesIntervallOhneFett()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 10, 4.0), p("01.03.2020", 20)};
    t.kalbungen = {k("01.01.2020", 1)};
    return t;
}

// Bella: calved on 10.01.2020 (her second lactation), tested after 21 days (31.01.2020: 25 kg,
// fat 4,10 %, protein 3,40 %), 92 days later (02.05.2020: 24 kg, fat 4,20 %, protein unknown) and
// 120 days later (30.08.2020: 23 kg, fat unknown, protein 3,50 %).
TierEreignisse bella()
{
    TierEreignisse t;
    t.pruefungen = {p("31.01.2020", 25, 4.1, 3.4), p("02.05.2020", 24, 4.2), p("30.08.2020", 23, {}, 3.5)};
    t.kalbungen = {k("10.01.2020", 2)};
    return t;
}

// Bella with her third calving on the day of her last test and a test of the third lactation a
// month later: the second lactation is closed (the test is credited before the calving of its
// day) and so averaged; the running third one is not.
TierEreignisse bellaAbgeschlossen()
{
    TierEreignisse t = bella();
    t.kalbungen.append(k("30.08.2020", 3));
    t.pruefungen.append(p("29.09.2020", 30, 4.0, 3.4));
    return t;
}

LeistungsEinstellungen mit(int arbeitsjahr, int t305, int maxTage, int abstand)
{
    LeistungsEinstellungen e;
    e.arbeitsjahr = arbeitsjahr;
    e.melktageLeistung305 = t305;
    e.maxMelktage = maxTage;
    e.maxPruefabstand = abstand;
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Leistungsfaelle,
    ::testing::Values(
        Fall{"BeispielJahre", Leistungsart::Jahr, false, standard(2021), {beispielkuh()},
             {"2019| 51|1530,00|4,00|61,20|3,50|53,55", "2020| 288|8184,00|4,15|339,89|3,39|277,30"}},
        Fall{"BeispielLaktationen", Leistungsart::Laktation, false, standard(2021), {beispielkuh()},
             {" 2| 309|8754,00|4,17|364,61|3,42|299,17", " 3| 30|960,00|3,80|36,48|3,30|31,68"}},
        Fall{"Beispiel305", Leistungsart::Tage305, false, standard(2021), {beispielkuh()},
             {" 2| 305|8642,00|4,16|359,90|3,42|295,36", " 3| 30|960,00|3,80|36,48|3,30|31,68"}},
        Fall{"BeispielMittelJahr", Leistungsart::MittelJahr, false, standard(2021), {beispielkuh()},
             {"1530,00| 51|4,00|61,20|3,50|53,55"}},
        Fall{"BeispielMittelLaktation", Leistungsart::MittelLaktation, false, standard(2021), {beispielkuh()},
             {"8754,00| 309|4,17|364,61|3,42|299,17"}},
        Fall{"BeispielMittel305", Leistungsart::Mittel305, false, standard(2021), {beispielkuh()},
             {"8642,00| 305|4,16|359,90|3,42|295,36"}},
        Fall{"BeispielBestand", Leistungsart::Bestand, false, standard(2021), {beispielkuh()},
             {"9714,00| 339|4,13|401,09|3,41|330,85"}},
        Fall{"BeispielNurLetzteLaktation", Leistungsart::Laktation, true, standard(2021), {beispielkuh()},
             {" 3| 30|960,00|3,80|36,48|3,30|31,68"}},
        Fall{"StoerungenOhneWirkung", Leistungsart::Laktation, false, standard(2021), {beispielMitStoerungen()},
             {" 2| 309|8754,00|4,17|364,61|3,42|299,17", " 3| 30|960,00|3,80|36,48|3,30|31,68"}},
        Fall{"UnbekannterTesttagOhneWirkung", Leistungsart::Laktation, false, standard(2021),
             {beispielMitUnbekanntemTesttag()},
             {" 2| 309|8754,00|4,17|364,61|3,42|299,17", " 3| 30|960,00|3,80|36,48|3,30|31,68"}},
        Fall{"UnbekannterTesttagOhneWirkungBestand", Leistungsart::Bestand, false, standard(2021),
             {beispielMitUnbekanntemTesttag()}, {"9714,00| 339|4,13|401,09|3,41|330,85"}},
        Fall{"OhneKalbungKeineZeilen", Leistungsart::Jahr, false, standard(2021), {ohneKalbung()}, {}},
        Fall{"OhneKalbungBestandNull", Leistungsart::Bestand, false, standard(2021), {ohneKalbung()},
             {"0,00| 0||||"}},
        Fall{"BestandOhneTiere", Leistungsart::Bestand, false, standard(2021), {}, {"0,00| 0||||"}},
        Fall{"JahresendeVorPruefungJahr", Leistungsart::Jahr, false, standard(2020), {jahresendeVorPruefung()},
             {"2019| 10|200,00|4,00|8,00|3,00|6,00"}},
        Fall{"JahresendeVorPruefungLaktation", Leistungsart::Laktation, false, standard(2020),
             {jahresendeVorPruefung()}, {" 1| 40|200,00|4,00|8,00|3,00|6,00"}},
        Fall{"NachTrockenstellungNichts", Leistungsart::Laktation, false, standard(2020), {nachTrockenstellung()},
             {" 1| 40|400,00||||"}},
        Fall{"PruefabstandBegrenzt", Leistungsart::Bestand, false, mit(2020, 305, 365, 40), {langerAbstand()},
             {"400,00| 40||||"}},
        Fall{"PruefabstandBegrenztLaktation", Leistungsart::Laktation, false, mit(2020, 305, 365, 40),
             {langerAbstand()}, {" 1| 40|400,00||||"}},
        Fall{"MaxMelktageSchneidet", Leistungsart::Laktation, false, mit(2020, 30, 50, 0), {zweiIntervalle()},
             {" 1| 50|700,00||||"}},
        Fall{"Melktage305Schneidet", Leistungsart::Tage305, false, mit(2020, 30, 50, 0), {zweiIntervalle()},
             {" 1| 30|300,00||||"}},
        Fall{"LaktationsgrenzenNichtFuerJahr", Leistungsart::Jahr, false, mit(2020, 30, 50, 0), {zweiIntervalle()},
             {"2020| 60|900,00||||"}},
        Fall{"MaxMelktageNullKeineLaktation", Leistungsart::Laktation, false, mit(2020, 305, 0, 0),
             {zweiIntervalle()}, {}},
        Fall{"Melktage305NullKeine305", Leistungsart::Tage305, false, mit(2020, 0, 365, 0), {zweiIntervalle()}, {}},
        Fall{"LaktationNullLaeuftZusammen", Leistungsart::Laktation, false, standard(2020), {laktationNull()},
             {" 2| 90|1200,00||||"}},
        Fall{"LaktationLeerLaeuftZusammen", Leistungsart::Laktation, false, standard(2020), {laktationLeer()},
             {" 2| 90|1200,00||||"}},
        Fall{"ZweiJahreEinText", Leistungsart::Jahr, false, standard(2020), {zweiJahre2019()},
             {"2019| 60|600,00||||", "2019| 30|300,00||||"}},
        Fall{"ZweiJahreNurLetzte", Leistungsart::Jahr, true, standard(2020), {zweiJahre2019()},
             {"2019| 30|300,00||||"}},
        Fall{"ZweiJahreMittelNurGeschlossenes", Leistungsart::MittelJahr, false, standard(2020), {zweiJahre2019()},
             {"600,00| 60||||"}},
        Fall{"ArbeitsjahrNieGeschlossen", Leistungsart::Jahr, false, standard(2020), {[] {
                 TierEreignisse tier;
                 tier.pruefungen = {p("15.11.2020", 10)};
                 tier.kalbungen = {k("01.10.2020", 1)};
                 return tier;
             }()},
             {"2020| 45|450,00||||"}},
        Fall{"LaufendesJahrNieGemittelt", Leistungsart::MittelJahr, false, standard(2020), {[] {
                 TierEreignisse tier;
                 tier.pruefungen = {p("15.11.2020", 10)};
                 tier.kalbungen = {k("01.10.2020", 1)};
                 return tier;
             }()},
             {}},
        Fall{"MittelLaktationTageHalbGerade", Leistungsart::MittelLaktation, false, standard(2020),
             {zweiGeschlossene()}, {"460,00| 30|3,50|15,30||"}},
        Fall{"Mittel305TageHalbGerade", Leistungsart::Mittel305, false, standard(2020), {zweiGeschlossene()},
             {"460,00| 30|3,50|15,30||"}},
        Fall{"NurLetzteFaelltZurueck", Leistungsart::Laktation, true, standard(2020), {laufendeOhneMilch()},
             {" 1| 60|600,00||||"}},
        // Rule: an average runs over the values it adds, and no value is an empty cell. The two
        // closed lactations: 30 days at 10 kg, fat 4,0 % (12,00 kg), and 31 days at 20 kg of unknown
        // fat. Milk and days over both: (300 + 620) / 2 = 460,00 and 30,5 = 30 days (half to even);
        // fat over the one lactation with fat: 4,00 % and 12,00 kg (not (4,00 + 0) / 2 = 2,00 %);
        // no protein at all: empty cells.
        Fall{"MittelFettNurUeberLaktationenMitFett", Leistungsart::MittelLaktation, false, standard(2020),
             {zweiteLaktationOhneFett()}, {"460,00| 30|4,00|12,00||"}},
        Fall{"LaktationOhneFettLeereZellen", Leistungsart::Laktation, false, standard(2020), {zweiteLaktationOhneFett()},
             {" 1| 30|300,00|4,00|12,00||", " 2| 31|620,00||||", " 3| 10|300,00|5,00|15,00||"}},
        // The herd: 300 kg with fat 4,0 % (12,00 kg) and 600 kg of unknown fat: the fat content is
        // 12,00 kg of the 300 kg that had fat, 4,00 % (not 12,00 / 900 = 1,33 %), and the fat kg
        // are 4,00 % of all 900 kg, 36,00 (not the 12,00 kg measured, which are 1,33 %).
        Fall{"BestandFettNurUeberMilchMitFett", Leistungsart::Bestand, false, standard(2020), {zweitesIntervallOhneFett()},
             {"900,00| 60|4,00|36,00||"}},
        // Rule: a yield's kilograms are its content applied to all of its milk. Bella (bella()):
        // milk 21 * 25 + 92 * 24 + 120 * 23 = 525 + 2208 + 2760 = 5493 kg over 233 days.
        // Fat measured 525 * 4,10 % + 2208 * 4,20 % = 21,525 + 92,736 = 114,261 kg over the
        // 2733 kg that had fat: 4,1808 %, shown 4,18; fat kg 114,261 * 5493 / 2733 = 229,65 (not
        // the 114,26 kg measured, which are 2,08 % of 5493 kg). Protein measured
        // 525 * 3,40 % + 2760 * 3,50 % = 17,85 + 96,60 = 114,45 kg over 3285 kg: 3,4840 %, shown
        // 3,48; protein kg 114,45 * 5493 / 3285 = 191,38. All 233 days lie in one lactation, one
        // year (2020) and the first 305 days, and make the herd.
        Fall{"BellaJahrKgUeberAlleMilch", Leistungsart::Jahr, false, standard(2021), {bella()},
             {"2020| 233|5493,00|4,18|229,65|3,48|191,38"}},
        Fall{"BellaLaktationKgUeberAlleMilch", Leistungsart::Laktation, false, standard(2021), {bella()},
             {" 2| 233|5493,00|4,18|229,65|3,48|191,38"}},
        Fall{"Bella305KgUeberAlleMilch", Leistungsart::Tage305, false, standard(2021), {bella()},
             {" 2| 233|5493,00|4,18|229,65|3,48|191,38"}},
        Fall{"BellaBestandKgUeberAlleMilch", Leistungsart::Bestand, false, standard(2021), {bella()},
             {"5493,00| 233|4,18|229,65|3,48|191,38"}},
        // Her closed lactation averaged alone: the average row takes the period's kilograms.
        Fall{"BellaMittelLaktationKgUeberAlleMilch", Leistungsart::MittelLaktation, false, standard(2021),
             {bellaAbgeschlossen()}, {"5493,00| 233|4,18|229,65|3,48|191,38"}},
        // The herd of Bella and the example cow (9714 kg over 339 days, fat 401,088 kg and protein
        // 330,846 kg measured on all of it): milk 5493 + 9714 = 15207 kg; fat 114,261 + 401,088 =
        // 515,349 kg over 2733 + 9714 = 12447 kg: 4,1403 %, shown 4,14; fat kg
        // 515,349 * 15207 / 12447 = 629,62. Protein 114,45 + 330,846 = 445,296 kg over
        // 3285 + 9714 = 12999 kg: 3,4256 %, shown 3,43; protein kg 445,296 * 15207 / 12999 = 520,93.
        Fall{"BestandMitBellaKgUeberAlleMilch", Leistungsart::Bestand, false, standard(2021), {bella(), beispielkuh()},
             {"15207,00| 572|4,14|629,62|3,43|520,93"}},
        Fall{"BestandUeberTiere", Leistungsart::Bestand, false, standard(2021),
             {beispielkuh(), ohneKalbung(), beispielkuh()}, {"19428,00| 678|4,13|802,18|3,41|661,69"}}),
    [](const auto &fallInfo) { return std::string(fallInfo.param.name); });

TEST(Leistungssummen, ModusZweiSummiertGerundeteZellen)
{
    LeistungsLogik logik(Leistungsart::Laktation, false, standard(2021));
    QVector<QStringList> zeilen;
    logik.tierAuswerten({QStringLiteral("DE 01"), QStringLiteral("Berta")}, beispielkuh(), zeilen);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].mid(0, 3), (QStringList{QStringLiteral("DE 01"), QStringLiteral("Berta"), QStringLiteral(" 2")}));
    const Berichtssummen &s = logik.berichtssummen();
    EXPECT_DOUBLE_EQ(s.milchKg, 9714.0);
    EXPECT_NEAR(s.fettProzent, 4.17 + 3.80, 1e-9);
    EXPECT_NEAR(s.fettKg, 364.61 + 36.48, 1e-9);
    EXPECT_NEAR(s.eiweissProzent, 3.42 + 3.30, 1e-9);
    EXPECT_NEAR(s.eiweissKg, 299.17 + 31.68, 1e-9);
    EXPECT_EQ(s.mitFettProzent, 2);
    EXPECT_EQ(s.mitEiweissProzent, 2);
}

// Rule: the report's average of a percentage runs over the rows that show one. Lactations 1 and
// 3 show fat 4,00 and 5,00 %, lactation 2 none: the fat sum 9,00 over 2 rows; no row has protein.
TEST(Leistungssummen, ProzenteGezaehltNurMitWert)
{
    LeistungsLogik logik(Leistungsart::Laktation, false, standard(2020));
    QVector<QStringList> zeilen;
    logik.tierAuswerten({}, zweiteLaktationOhneFett(), zeilen);
    ASSERT_EQ(zeilen.size(), 3);
    const Berichtssummen &s = logik.berichtssummen();
    EXPECT_NEAR(s.fettProzent, 4.00 + 5.00, 1e-9);
    EXPECT_EQ(s.mitFettProzent, 2);
    EXPECT_NEAR(s.fettKg, 12.00 + 15.00, 1e-9);
    EXPECT_EQ(s.eiweissProzent, 0.0);
    EXPECT_EQ(s.mitEiweissProzent, 0);
    EXPECT_DOUBLE_EQ(s.milchKg, 300.0 + 620.0 + 300.0);
}

// "Fettmenge kg" and "Eiweissmenge kg" add the rows' kilograms as the rows show them: Bella's
// lactation row holds 229,65 kg fat and 191,38 kg protein (worked out at the BellaLaktation case).
TEST(Leistungssummen, KgDerZeilenUeberAlleMilch)
{
    for (const Leistungsart art : {Leistungsart::Jahr, Leistungsart::Laktation, Leistungsart::Tage305}) {
        LeistungsLogik logik(art, false, standard(2021));
        QVector<QStringList> zeilen;
        logik.tierAuswerten({}, bella(), zeilen);
        ASSERT_EQ(zeilen.size(), 1);
        const Berichtssummen &s = logik.berichtssummen();
        EXPECT_DOUBLE_EQ(s.milchKg, 5493.0);
        EXPECT_NEAR(s.fettKg, 229.65, 1e-9);
        EXPECT_NEAR(s.eiweissKg, 191.38, 1e-9);
        EXPECT_NEAR(s.fettProzent, 4.18, 1e-9);
        EXPECT_EQ(s.mitFettProzent, 1);
    }
}

TEST(Leistungssummen, MittelartenAddierenNichts)
{
    LeistungsLogik logik(Leistungsart::MittelLaktation, false, standard(2021));
    QVector<QStringList> zeilen;
    logik.tierAuswerten({}, beispielkuh(), zeilen);
    EXPECT_EQ(logik.berichtssummen().milchKg, 0.0);
}

// The averages belong to one animal: a second cow with only a running lactation adds no row.
TEST(Leistungssummen, MittelJeTier)
{
    LeistungsLogik logik(Leistungsart::MittelLaktation, false, standard(2020));
    QVector<QStringList> zeilen;
    logik.tierAuswerten({QStringLiteral("A")}, zweiGeschlossene(), zeilen);
    logik.tierAuswerten({QStringLiteral("B")}, langerAbstand(), zeilen);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0].first(), QStringLiteral("A"));
}

} // namespace
