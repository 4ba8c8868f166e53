/*
 * Checks the herd statistics computed from a small database. The Herde fixture writes animals,
 * inseminations, calvings, checks, costs, milk recordings and tank bulls straight into the tables.
 * optionen() marks chosen entries by index and sets four range strings, and statistik() turns the
 * kind of run, those options and the database into a Berichtsausgang. That result is either a
 * list, compared row by row through zeilen() and by column key through schluessel(), or a set of
 * findings with one message. Further tests cover the mean row, cell parsing, the range checks with
 * val(), and loading and saving the kept options through Settings.
 */
#include "herdstats/statistiken.h"

#include "support/testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::herdstats;
using reports::Berichtsausgang;
using L = QStringList;

namespace {

// Parses a German day.month.year text. Every date in the fixture and in the expectations is
// written this way, and a text in any other form gives an invalid QDate.
QDate tag(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// A small herd written straight into the tables.
class Herde : public test::TestContext
{
public:
    // Inserts a cow with stall "S1" and returns the new row's ID, which the other helpers store as
    // Kennung. Left-out arguments are written as null. The per-cow and per-year tests treat a null
    // last calving date as a heifer that has not calved.
    qint64 tier(const QString &lnr, const QVariant &lKalbung = {}, const QVariant &anzLakt = {}, const QString &name = {},
                const QVariant &abgang = {})
    {
        return db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                         {QStringLiteral("TierName"), name},
                                                         {QStringLiteral("StallPlatz"), QStringLiteral("S1")},
                                                         {QStringLiteral("AnzLakt"), anzLakt},
                                                         {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                         {QStringLiteral("L_Kalbung"), lKalbung},
                                                         {QStringLiteral("Abgangsdatum"), abgang}});
    }
    // Inserts one insemination with the bull's number written exactly as given, so the tests can
    // vary its case, spaces and quote marks. A left-out cost stays null.
    void besamung(qint64 id, const char *datum, const QVariant &bulle = {}, const QVariant &kosten = {})
    {
        db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Datum"), tag(datum)},
                                                 {QStringLiteral("LNrBulle"), bulle},
                                                 {QStringLiteral("Kosten"), kosten},
                                                 {QStringLiteral("Kennung"), id}});
    }
    // Inserts one calf, so a twin calving is two rows with the same animal and day. Sex and
    // lactation stay null unless given.
    void kalb(qint64 id, const char *datum, const QVariant &geschlecht = {}, const QVariant &laktation = {},
              const QVariant &kosten = {})
    {
        db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), tag(datum)},
                                                       {QStringLiteral("Geschlecht"), geschlecht},
                                                       {QStringLiteral("Laktation"), laktation},
                                                       {QStringLiteral("Kosten"), kosten},
                                                       {QStringLiteral("Kennung"), id}});
    }
    // Writes the check's result as given, with no change of case and no trimming, so "j", " " and
    // null reach the code under test unchanged.
    void pruefung(qint64 id, const char *datum, const QVariant &erfolgreich)
    {
        db().insert(QStringLiteral("Traechtigkeitsfeststellung"), {{QStringLiteral("Datum"), tag(datum)},
                                                                   {QStringLiteral("Erfolgreich"), erfolgreich},
                                                                   {QStringLiteral("Kennung"), id}});
    }
    // Inserts a dated cost into whatever table the caller names. A null amount tests how empty
    // costs are summed.
    void kosten(const char *tabelle, qint64 id, const char *datum, const QVariant &betrag)
    {
        db().insert(QString::fromLatin1(tabelle), {{QStringLiteral("Datum"), tag(datum)},
                                                   {QStringLiteral("Kosten"), betrag},
                                                   {QStringLiteral("Kennung"), id}});
    }
    // Every milk recording gets cell count 100, which is why the per-cow cell count column reads
    // "100,0".
    void mlp(qint64 id, const char *datum, double menge, double fett)
    {
        db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), tag(datum)},
                                                 {QStringLiteral("Menge"), menge},
                                                 {QStringLiteral("Fett"), fett},
                                                 {QStringLiteral("Zellzahl"), 100},
                                                 {QStringLiteral("Kennung"), id}});
    }
    // Each tank bull gets breed "Holstein 01", which then appears in the breed column of every
    // bull row.
    void bulle(const QString &lnr, const QString &name)
    {
        db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), lnr},
                                                    {QStringLiteral("Name"), name},
                                                    {QStringLiteral("RasseHit"), QStringLiteral("Holstein 01")}});
    }
};

// Sets the listed indexes of the cow and bull choices. The tests rely on a default-built
// StatistikOptionen having nothing chosen. The default ranges are years 2004 to 2006 and calvings
// 1 to 3.
StatistikOptionen optionen(std::initializer_list<int> kuh, std::initializer_list<int> bulle = {},
                           std::array<QString, 4> bereich = {QStringLiteral("2004"), QStringLiteral("2006"), QStringLiteral("1"),
                                                             QStringLiteral("3")})
{
    StatistikOptionen o;
    o.bereich = bereich;
    for (int i : kuh)
        o.kuh[size_t(i)] = true;
    for (int i : bulle)
        o.bulle[size_t(i)] = true;
    return o;
}

// Copies every row of the result table in order, mean row included, so a whole list can be
// compared in one assertion.
QList<L> zeilen(const Berichtsausgang &a)
{
    QList<L> out;
    for (int z = 0; z < a.tabelle.anzahlZeilen(); ++z)
        out << a.tabelle.zeile(z);
    return out;
}

// Collects the column keys rather than the headings; the per-calving test shows that the two can
// differ.
L schluessel(const Berichtsausgang &a)
{
    L out;
    for (const output::ErgebnisSpalte &s : a.tabelle.spalten())
        out << s.schluessel;
    return out;
}

// ---- Per cow ----

TEST(StatistikJeKuh, KleineHerdenZellenJeKennzahl)
{
    Herde h;
    // Zwilling: a twin calving after one insemination.
    const qint64 zwilling = h.tier(QStringLiteral("DE 03"), tag("10.03.2005"), 1, QStringLiteral("Zwilling"));
    h.besamung(zwilling, "03.06.2004");
    h.kalb(zwilling, "10.03.2005", QStringLiteral("W"));
    h.kalb(zwilling, "10.03.2005", QStringLiteral("m"));   // the sex compares without regard to case
    // Drei: three calvings 374 and 401 days apart, never inseminated, departed.
    const qint64 drei = h.tier(QStringLiteral("DE 01"), tag("15.04.2006"), 3, QStringLiteral("Drei"), tag("01.05.2007"));
    h.kalb(drei, "01.03.2004", QStringLiteral("W"));
    h.kalb(drei, "10.03.2005", QStringLiteral("W"));
    h.kalb(drei, "15.04.2006");
    // Gleich: first insemination on the day of the last calving, then one after it.
    const qint64 gleich = h.tier(QStringLiteral("DE 02"), tag("01.02.2006"), 2, QStringLiteral("Gleich"));
    h.kalb(gleich, "01.02.2006", QStringLiteral("M"));
    h.besamung(gleich, "01.02.2006");
    h.besamung(gleich, "20.03.2006");
    // A heifer that has not calved has no row, however many events she has.
    const qint64 faerse = h.tier(QStringLiteral("DE 00"), {}, 0, QStringLiteral("Färse"));
    h.besamung(faerse, "01.01.2006");
    h.kalb(faerse, "01.01.2006");

    // Indexes 0 to 9 give ten value columns after the three fixed ones, and the expected keys show
    // which entry each index is.
    StatistikOptionen o = optionen({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const Berichtsausgang a = statistik(Statistikart::JeKuh, o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(schluessel(a), (L{"Lebensnr", "Tiername", "StallPlatz", "Tragedauer", "Besamungen", "L_Besamung", "Kalbungen",
                                "ZW_Kalbezeit", "G_Kälber", "D_Kälber", "Kälber_W", "Kälber_M", "Kalbungen/J"}));
    // Drei's calvings are 374 and 401 days apart, so ZW_Kalbezeit is (374 + 401) / 2 = 387,5.
    // D_Kälber is calves per calving: Zwilling has 2 / 1 = 2,0, and the mean of 1,0, 1,0 and 2,0
    // rounds to 1,3. Kälber_W averages only 2 and 1, because Gleich's 0 is left out.
    const QList<L> erwartet = {
        {"DE 01", "Drei", "S1", "0,0", "", "0", "3", "387,5", "3", "1,0", "2", "0", "0,0"},
        {"DE 02", "Gleich", "S1", "0,0", "2", "2", "2", "0,0", "1", "1,0", "0", "1", ""},
        {"DE 03", "Zwilling", "S1", "280,0", "1", "0", "1", "0,0", "2", "2,0", "1", "1", "1,3"},
        // Means of the non-zero cells: Tragedauer 280,0; Besamungen (2+1)/2; L_Besamung 2; ...
        {"SCHNITT", "", "", "280,0", "1,5", "2,0", "2,0", "387,5", "2,0", "1,3", "1,5", "1,0", "1,3"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikJeKuh, NegativeKalbungenJeJahrUndMilchOhnePruefdaten)
{
    Herde h;
    const qint64 spaet = h.tier(QStringLiteral("DE 01"), tag("01.01.2005"), 2);
    h.kalb(spaet, "01.01.2005");
    h.besamung(spaet, "11.03.2005");   // 69 days after the last calving: 2 * 365 / -69
    h.mlp(spaet, "01.02.2005", 20.0, 4.0);
    h.mlp(spaet, "01.03.2005", 25.0, 4.5);
    h.pruefung(spaet, "01.05.2005", QStringLiteral("J"));
    h.pruefung(spaet, "01.06.2005", QStringLiteral("j"));
    h.pruefung(spaet, "01.07.2005", QStringLiteral("N"));
    const qint64 ohne = h.tier(QStringLiteral("DE 02"), tag("01.01.2005"), 1);
    h.kalb(ohne, "01.01.2005");

    // The cells hold the mean milk amount (20 + 25) / 2 = 22,5, the mean fat (4,0 + 4,5) / 2 =
    // 4,25 shown as 4,3, and the cell count 100,0. DE 02 has no recordings, so its milk cells stay
    // empty and the means use DE 01 alone. A column with no non-zero cell averages to 0,0.
    StatistikOptionen o = optionen({9, 10, 11, 12, 14, 17, 13});
    const Berichtsausgang a = statistik(Statistikart::JeKuh, o, h.db());
    const QList<L> erwartet = {
        {"DE 01", "", "S1", "-10,6", "2", "1", "22,5", "", "4,3", "100,0"},
        {"DE 02", "", "S1", "0,0", "0", "0", "", "", "", ""},
        {"SCHNITT", "", "", "-10,6", "2,0", "1,0", "22,5", "0,0", "4,3", "100,0"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikJeKuh, KostenExaktUndNullKosten)
{
    Herde h;
    const qint64 reich = h.tier(QStringLiteral("DE 01"), tag("01.01.2005"), 1);
    // The cents are expected to add exactly: 1.234.567,89 + 0,01 = 1.234.567,90, and the null cost
    // adds nothing.
    h.kosten("Rindern", reich, "01.01.2005", 1234567.89);
    h.kosten("Rindern", reich, "02.01.2005", 0.01);
    h.kosten("Rindern", reich, "03.01.2005", QVariant());   // Null cost
    h.kosten("Gesundheitsdaten", reich, "03.01.2005", 2000000.05);
    h.kosten("Gesundheitsdaten", reich, "04.01.2005", 0.1);
    const qint64 arm = h.tier(QStringLiteral("DE 02"), tag("01.01.2005"), 1);
    h.kosten("Rindern", arm, "01.01.2005", QVariant());
    h.kosten("Gesundheitsdaten", arm, "01.01.2005", 12.0);

    // Indexes 20 and 25 are the Rindern and Gesundheitsdaten costs; the per-year cost test shows
    // the order of all six cost entries.
    StatistikOptionen o = optionen({20, 25});
    const Berichtsausgang a = statistik(Statistikart::JeKuh, o, h.db());
    // The Gesundheitsdaten mean is (2.000.000,15 + 12,00) / 2 = 1.000.006,075, rounded to
    // 1.000.006,08 €. The Rindern mean leaves out DE 02's 0,00 €.
    const QList<L> erwartet = {
        {"DE 01", "", "S1", "1.234.567,90 €", "2.000.000,15 €"},
        {"DE 02", "", "S1", "0,00 €", "12,00 €"},
        {"SCHNITT", "", "", "1.234.567,90 €", "1.000.006,08 €"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikJeKuh, LeereHerdeNurMittelzeileUndLeereWahlWirdErgaenzt)
{
    Herde h;
    // statistik() takes the options by reference and fills an empty cow choice with all 26 entries
    // before listing, which the checks on o below observe. The non-empty bull choice is left as
    // given.
    StatistikOptionen o = optionen({}, {1});
    const Berichtsausgang a = statistik(Statistikart::JeKuh, o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    // The empty choice of tab 0 became all 26 entries; tab 1 kept its choice.
    EXPECT_TRUE(std::all_of(o.kuh.begin(), o.kuh.end(), [](bool b) { return b; }));
    EXPECT_EQ(std::count(o.bulle.begin(), o.bulle.end(), true), 1);
    // With no animals only the mean row is left, where plain columns show 0,0 and cost columns
    // show 0,00 €.
    EXPECT_EQ(a.tabelle.anzahlSpalten(), 3 + 26);
    ASSERT_EQ(a.tabelle.anzahlZeilen(), 1);
    const L mittel = a.tabelle.zeile(0);
    EXPECT_EQ(mittel.value(0), QStringLiteral("SCHNITT"));
    EXPECT_EQ(mittel.value(3), QStringLiteral("0,0"));
    EXPECT_EQ(mittel.value(3 + 20), QStringLiteral("0,00 €"));
}

// ---- The mean row ----

struct MittelFall
{
    // Serves as the gtest parameter name, so each case is reported under it.
    const char *name;
    // The column key. The expected means show that it decides the money format, since the
    // all-empty Kost_Besamung case still gives "0,00 €".
    QString schluessel;
    L zellen;
    QString mittel;
};

class Mittelzeile : public testing::TestWithParam<MittelFall>
{
};

// Two text columns come before the tested one. The flags mark only the third column for averaging,
// so the first cell becomes "SCHNITT" and the second stays empty.
TEST_P(Mittelzeile, MitteltNurNichtNullZellen)
{
    const MittelFall &f = GetParam();
    reports::Berichtstabelle t;
    t.spalteHinzufuegen(QStringLiteral("Jahr"), QStringLiteral("Jahr"));
    t.spalteHinzufuegen(QStringLiteral("Name"), QStringLiteral("Name"));
    t.spalteHinzufuegen(f.schluessel, f.schluessel, output::Rechts);
    for (const QString &z : f.zellen)
        t.zeileHinzufuegen(L{QStringLiteral("x"), QStringLiteral("Text"), z});
    EXPECT_EQ(mittelzeile(t, {false, false, true}), (L{"SCHNITT", "", f.mittel}));
}

// Tage leaves out "0,0" and "", so (280,5 + 283,5) / 2 = 282,0. Ties round away from zero: 4,25
// gives 4,3 and -4,25 gives -4,3. "-" and "0" give no value, hence 0,0. Thousands points are read,
// so 1.234.567,5 and 2,5 give 617285,0, printed without them. Money is averaged in cents: 0,015
// becomes 0,02 € and 1.617.283,945 becomes 1.617.283,95 €.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Mittelzeile,
    testing::Values(MittelFall{"Tage", QStringLiteral("Tragedauer"), {"280,5", "0,0", "", "283,5"}, QStringLiteral("282,0")},
                    MittelFall{"Gleichstand", QStringLiteral("Fett%"), {"4,2", "4,3"}, QStringLiteral("4,3")},
                    MittelFall{"NegativGleichstand", QStringLiteral("Kalbungen/J"), {"-4,2", "-4,3"}, QStringLiteral("-4,3")},
                    MittelFall{"StrichUndNull", QStringLiteral("L_Besamung"), {"-", "-", "0"}, QStringLiteral("0,0")},
                    MittelFall{"Tausender", QStringLiteral("Zellzahl"), {"1.234.567,5", "2,5"}, QStringLiteral("617285,0")},
                    MittelFall{"Betrag", QStringLiteral("Kost_Rindern"), {"0,00 €", "12,00 €"}, QStringLiteral("12,00 €")},
                    MittelFall{"Millionen", QStringLiteral("Kost_Kalbung"), {"1.234.567,89 €", "2.000.000,00 €", "0,00 €"},
                               QStringLiteral("1.617.283,95 €")},
                    MittelFall{"BetragGleichstand", QStringLiteral("Kost_Trocken"), {"0,01 €", "0,02 €"}, QStringLiteral("0,02 €")},
                    MittelFall{"KeineZahl", QStringLiteral("Kost_Besamung"), {"", ""}, QStringLiteral("0,00 €")}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Mittelzeile, ZellenLesen)
{
    EXPECT_EQ(zellwertLesen(QStringLiteral("1.234.567,89 €")), Betrag::ausCent(123456789));
    EXPECT_EQ(zellwertLesen(QStringLiteral("-0,50 €")), Betrag::ausCent(-50));
    EXPECT_EQ(zellwertLesen(QStringLiteral("387,5")), Betrag::ausZehntausendsteln(3875000));
    EXPECT_EQ(zellwertLesen(QStringLiteral("12")), Betrag::ausEuro(12));
    EXPECT_FALSE(zellwertLesen(QStringLiteral("-")).has_value());
    EXPECT_FALSE(zellwertLesen(QString()).has_value());
}

// ---- Range checks ----

struct BereichFall
{
    const char *name;
    Statistikart art;
    // Holds, in order, year from, year to, calving from and calving to, as typed into the boxes.
    std::array<QString, 4> bereich;
    L befunde;
};

class Bereiche : public testing::TestWithParam<BereichFall>
{
};

// texts() lists every finding, with year findings before calving findings.
TEST_P(Bereiche, AlleBefundeInReihenfolge)
{
    const BereichFall &f = GetParam();
    EXPECT_EQ(bereichePruefen(f.art, f.bereich).texts(), f.befunde);
}

// The year span may be 20: 2000 to 2020 passes and 2000 to 2021 is refused. 1899 is outside the
// allowed period, "*" reads as 0 and fails both span and period, and empty years fail only the
// period. Calvings 25 to 0 are both swapped and null, while empty calvings are only null. "Je Kuh"
// checks only the upper calving bound, and "Je Bulle" checks nothing.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bereiche,
    testing::Values(
        BereichFall{"JahrAlleZusammen", Statistikart::JeJahr, {"1899", "2100", "1", "25"}, {kJahrSpanne, kJahrZeitraum, kKalbungBisUeber20}},
        BereichFall{"JahrVertauscht", Statistikart::BullenJeJahr, {"2006", "2004", "1", "3"}, {kJahrVertauscht}},
        BereichFall{"JahrLeer", Statistikart::JeJahr, {"", "", "1", "3"}, {kJahrZeitraum}},
        BereichFall{"JahrStern", Statistikart::JeJahr, {"*", "2004", "1", "3"}, {kJahrSpanne, kJahrZeitraum}},
        BereichFall{"ZwanzigJahre", Statistikart::JeJahr, {"2000", "2020", "1", "3"}, {}},
        BereichFall{"EinundzwanzigJahre", Statistikart::JeJahr, {"2000", "2021", "1", "3"}, {kJahrSpanne}},
        BereichFall{"Jahr1899", Statistikart::BullenJeJahr, {"1899", "1900", "1", "3"}, {kJahrZeitraum}},
        BereichFall{"KalbungAlleZusammen", Statistikart::JeKalbung, {"", "", "25", "0"}, {kKalbungVertauscht, kKalbungNull}},
        BereichFall{"KalbungSpanne", Statistikart::JeKalbung, {"", "", "1", "25"}, {kKalbungSpanne, kKalbungBisUeber20}},
        BereichFall{"KalbungLeer", Statistikart::JeKalbung, {"2004", "2006", "", ""}, {kKalbungNull}},
        BereichFall{"JeKuhKalbungBis25", Statistikart::JeKuh, {"", "", "1", "25"}, {kKalbungBisUeber20}},
        BereichFall{"JeBulleJahreEgal", Statistikart::JeBulle, {"1800", "1700", "", ""}, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// A refused run gives all findings under one header line, each closed by a newline. It stops
// before the choice is completed, so the empty cow choice stays empty.
TEST(Bereiche, MeldungUndNichtsGelesen)
{
    Herde h;
    StatistikOptionen o = optionen({}, {}, {QStringLiteral("1899"), QStringLiteral("2100"), QStringLiteral("1"), QStringLiteral("25")});
    const Berichtsausgang a = statistik(Statistikart::JeJahr, o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Befunde);
    EXPECT_EQ(a.meldung, QStringLiteral("Die Statisktik kann nicht erstellt werden, weil...\n\n") + kJahrSpanne + "\n" + kJahrZeitraum +
                             "\n" + kKalbungBisUeber20 + "\n");
    // The choice stays as it was.
    EXPECT_TRUE(std::none_of(o.kuh.begin(), o.kuh.end(), [](bool b) { return b; }));
}

// val() skips leading blanks and reads digits up to the first other character. With no digit it
// gives 0.
TEST(Bereiche, ValLiestZiffernAmAnfang)
{
    EXPECT_EQ(val(QStringLiteral("2004")), 2004);
    EXPECT_EQ(val(QStringLiteral(" 12")), 12);
    EXPECT_EQ(val(QStringLiteral("20*4")), 20);
    EXPECT_EQ(val(QStringLiteral("*")), 0);
    EXPECT_EQ(val(QString()), 0);
}

// ---- Per year ----

TEST(StatistikJeJahr, JahresgrenzenUndFaerseDieSpaeterKalbt)
{
    Herde h;
    const qint64 kuh = h.tier(QStringLiteral("DE 01"), tag("05.01.2006"), 1);
    h.besamung(kuh, "01.04.2005");
    h.besamung(kuh, "31.12.2005");
    h.besamung(kuh, "01.01.2006");
    h.kalb(kuh, "05.01.2006", QStringLiteral("W"));   // 4 days after the newest insemination before it
    // A heifer's inseminations count nowhere until she has calved.
    const qint64 faerse = h.tier(QStringLiteral("DE 02"));
    h.besamung(faerse, "01.06.2005");

    // The default range is 2004 to 2006, so each of those years gets a row even when it has no
    // data.
    StatistikOptionen o = optionen({0, 1, 2, 4, 9});
    Berichtsausgang a = statistik(Statistikart::JeJahr, o, h.db());
    EXPECT_EQ(schluessel(a), (L{"Jahr", "Tragedauer", "Besamungen", "L_Besamung", "ZW_Kalbezeit", "Kalbungen/J"}));
    // Besamungen counts by year of insemination: 2005 has two and 2006 one. The Tragedauer of 4,0
    // in 2006 runs from the newest insemination before the calving. The mean row leaves out 2004's
    // zero, so (2 + 1) / 2 = 1,5, and columns holding only "-" average to 0,0.
    QList<L> erwartet = {
        {"2004", "0,0", "0", "-", "-", "-"},
        {"2005", "0,0", "2", "-", "-", "-"},
        {"2006", "4,0", "1", "-", "-", "-"},
        {"SCHNITT", "4,0", "1,5", "0,0", "0,0", "0,0"},
    };
    EXPECT_EQ(zeilen(a), erwartet);

    // Once she has calved, her inseminations as a heifer count in their own year.
    h.db().exec(QStringLiteral("update Tierdaten set L_Kalbung = '2007-01-01' where ID = ?"), {faerse});
    a = statistik(Statistikart::JeJahr, o, h.db());
    EXPECT_EQ(zeilen(a).at(1).at(2), QStringLiteral("3"));
}

TEST(StatistikJeJahr, TragedauerMitBesamungImVorjahr)
{
    Herde h;
    const qint64 kuh = h.tier(QStringLiteral("DE 01"), tag("05.01.2006"), 1);
    h.besamung(kuh, "01.04.2005");
    h.kalb(kuh, "05.01.2006", QStringLiteral("W"));
    StatistikOptionen o = optionen({0}, {}, {QStringLiteral("2006"), QStringLiteral("2006"), QStringLiteral("1"), QStringLiteral("3")});
    // 01.04.2005 to 05.01.2006 is 279 days. The pregnancy counts in the calving's year 2006,
    // although its insemination lies outside the range.
    const Berichtsausgang a = statistik(Statistikart::JeJahr, o, h.db());
    EXPECT_EQ(zeilen(a), (QList<L>{{"2006", "279,0"}, {"SCHNITT", "279,0"}}));
}

TEST(StatistikJeJahr, KalbungenZaehlenTierTageDerKalbungen)
{
    Herde h;
    const qint64 a1 = h.tier(QStringLiteral("DE 01"), tag("10.03.2005"), 1);
    h.kalb(a1, "10.03.2005", QStringLiteral("W"), 1, 10.5);
    h.kalb(a1, "10.03.2005", QStringLiteral("M"), 1, 10.5);
    for (const char *d : {"01.01.2005", "02.01.2005", "03.01.2005", "04.06.2005"})
        h.besamung(a1, d, {}, 1000000.01);
    const qint64 a2 = h.tier(QStringLiteral("DE 02"), tag("20.08.2005"), 1);
    h.kalb(a2, "20.08.2005", QStringLiteral("W"), 1);
    h.pruefung(a2, "01.11.2005", QStringLiteral("J"));
    h.pruefung(a2, "01.12.2005", QStringLiteral("N"));

    StatistikOptionen o = optionen({3, 5, 6, 7, 8, 10, 11, 21, 24},
                                   {}, {QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("1"), QStringLiteral("3")});
    const Berichtsausgang a = statistik(Statistikart::JeJahr, o, h.db());
    // Two calves of one animal on one day make one calving, so with DE 02's calving 2005 has 2
    // calvings and 3 calves. That gives D_Kälber 3 / 2 = 1,5, with two female calves and one male.
    // Four inseminations at 1.000.000,01 € make 4.000.000,04 €, and two calves at 10,50 € make
    // 21,00 €.
    const QList<L> erwartet = {
        {"2005", "2", "3", "1,5", "2", "1", "1", "1", "4.000.000,04 €", "21,00 €"},
        // A year without a calving row: "Kalbungen" and "D_Kälber" stay empty, the rest zero.
        {"2006", "", "0", "", "0", "0", "0", "0", "0,00 €", "0,00 €"},
        {"SCHNITT", "2,0", "3,0", "1,5", "2,0", "1,0", "1,0", "1,0", "4.000.000,04 €", "21,00 €"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikJeJahr, KostenAllerSechsTabellenJeJahr)
{
    Herde h;
    const qint64 kuh = h.tier(QStringLiteral("DE 01"), tag("01.01.2005"), 1);
    const char *tabellen[] = {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung", "Geburtenzugang",
                              "Gesundheitsdaten"};
    for (int i = 0; i < 6; ++i) {
        // Each table gets the amount 999999.99 + i for 2005 and (i + 1) cents for 2006. The
        // expected cells show each amount arriving to the cent, e.g. the Besamung mean is
        // (1.000.000,99 + 0,02) / 2 = 500.000,505, shown as 500.000,51 €.
        h.kosten(tabellen[i], kuh, "31.12.2005", 999999.99 + i);
        h.kosten(tabellen[i], kuh, "01.01.2006", QVariant());   // Null cost
        h.kosten(tabellen[i], kuh, "01.01.2006", 0.01 * (i + 1));
    }
    // Costs of an animal that has not calved count in no year.
    const qint64 faerse = h.tier(QStringLiteral("DE 02"));
    h.kosten("Rindern", faerse, "01.06.2005", 50.0);

    StatistikOptionen o = optionen({20, 21, 22, 23, 24, 25}, {},
                                   {QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("1"), QStringLiteral("3")});
    const Berichtsausgang a = statistik(Statistikart::JeJahr, o, h.db());
    const QList<L> erwartet = {
        {"2005", "999.999,99 €", "1.000.000,99 €", "1.000.001,99 €", "1.000.002,99 €", "1.000.003,99 €", "1.000.004,99 €"},
        {"2006", "0,01 €", "0,02 €", "0,03 €", "0,04 €", "0,05 €", "0,06 €"},
        {"SCHNITT", "500.000,00 €", "500.000,51 €", "500.001,01 €", "500.001,52 €", "500.002,02 €", "500.002,53 €"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikJeKalbung, ZaehltJeLaktationOhneMittelzeile)
{
    Herde h;
    const qint64 kuh = h.tier(QStringLiteral("DE 01"), {}, 0);   // no calving date: counted all the same
    h.kalb(kuh, "01.01.2005", QStringLiteral("W"), 1);
    h.kalb(kuh, "01.01.2005", QVariant(), 1);
    h.kalb(kuh, "01.01.2006", QStringLiteral("M"), 2);
    // Empty year boxes with calvings 1 to 3 give one row for each of lactations 1 to 3, and
    // lactation 3 shows zeros. The calf with a null sex counts in "Kälber" only, so lactation 1
    // has 2 calves, 1 female and 0 male. There is no mean row.
    StatistikOptionen o = optionen({}, {}, {QString(), QString(), QStringLiteral("1"), QStringLiteral("3")});
    const Berichtsausgang a = statistik(Statistikart::JeKalbung, o, h.db());
    L titel;
    for (const output::ErgebnisSpalte &s : a.tabelle.spalten())
        titel << s.beschriftung;
    EXPECT_EQ(titel, (L{"Laktation", "Kälber", "Kälber_W", "Kälber_M"}));
    EXPECT_EQ(schluessel(a), (L{"Laktation", "kälber", "weiblich", "männlich"}));
    EXPECT_EQ(zeilen(a), (QList<L>{{"1", "2", "1", "0"}, {"2", "1", "0", "1"}, {"3", "0", "0", "0"}}));
    // The empty choice of tab 0 was completed although the table does not use it.
    EXPECT_TRUE(std::all_of(o.kuh.begin(), o.kuh.end(), [](bool b) { return b; }));
}

// ---- Bulls ----

TEST(StatistikJeBulle, ErfolgsfensterBisDreiMonate)
{
    Herde h;
    h.bulle(QStringLiteral("DE 0900000001"), QStringLiteral("Adam"));
    h.bulle(QStringLiteral("DE 0900000002"), QStringLiteral("Bert"));
    h.bulle(QStringLiteral("DE 0900000003"), QStringLiteral("Nie"));
    // Adam: 30.11.2005 reaches 28.02.2006; a check on that day counts.
    const qint64 k1 = h.tier(QStringLiteral("DE 01"));
    h.besamung(k1, "30.11.2005", QStringLiteral("DE 0900000001"));
    h.pruefung(k1, "28.02.2006", QStringLiteral("J"));
    // ... one a day after the window does not.
    const qint64 k2 = h.tier(QStringLiteral("DE 02"));
    h.besamung(k2, "30.11.2005", QStringLiteral("de 0900000001"));   // the number compares without regard to case
    h.pruefung(k2, "01.03.2006", QStringLiteral("N"));
    // ... one on the insemination day counts.
    const qint64 k3 = h.tier(QStringLiteral("DE 03"));
    h.besamung(k3, "15.01.2006", QStringLiteral("DE 0900000001"));
    h.pruefung(k3, "15.01.2006", QStringLiteral("N"));
    // Bert: two checks in one window: the earliest decides (N), whatever the table order.
    const qint64 k4 = h.tier(QStringLiteral("DE 04"));
    h.pruefung(k4, "20.04.2006", QStringLiteral("J"));
    h.pruefung(k4, "10.04.2006", QStringLiteral("N"));
    h.besamung(k4, "01.04.2006", QStringLiteral("DE 0900000002"));
    h.besamung(k4, "22.04.2006", QStringLiteral("DE 0900000002"));   // no check on or after its day

    StatistikOptionen o = optionen({}, {0, 1, 2, 3, 4, 5, 6});
    const Berichtsausgang a = statistik(Statistikart::JeBulle, o, h.db());
    EXPECT_EQ(schluessel(a), (L{"Lebensnr", "Tiername", "RasseHit", "Besamungen", "Besamung/Monat", "Erste_Besamung",
                                "Letzte_Besamung", "Erf_Besamung", "N_Erf_Besamung", "N_Erf_Besamung%"}));
    // Adam: k1 succeeds, k2's check falls outside the window, and k3's same-day check fails, so 1
    // of 2 gives 50,0. Bert: the first window finds 10.04 "N" first, and 22.04 has no later check,
    // so 0 succeed and 1 fails, giving 100,0. Adam's rate is 3 over two month changes = 1,5, while
    // Bert's two April inseminations give none. Nie's zeros are left out of the mean, so (3 + 2) /
    // 2 = 2,5.
    const QList<L> erwartet = {
        {"DE 0900000001", "Adam", "Holstein 01", "3", "1,5", "30.11.2005", "15.01.2006", "1", "1", "50,0"},
        {"DE 0900000002", "Bert", "Holstein 01", "2", "", "01.04.2006", "22.04.2006", "0", "1", "100,0"},
        {"DE 0900000003", "Nie", "Holstein 01", "0", "", "", "", "0", "0", ""},
        {"SCHNITT", "", "", "2,5", "1,5", "", "", "1,0", "1,0", "75,0"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

// Rule: an insemination counts under the tank row its straw came from: every spelling of the
// bull's tag by its key ("DE 09 111 00062", "de0911100062", a no-break space), and of two rows of
// one key the one spelt as the insemination's tag. Before, the row's spelling without regard to
// case decided: "DE 09 111 00062" was missing under Zeus stored "DE0911100062", and two rows spelt
// alike both counted it.
TEST(StatistikJeBulle, JedeSchreibweiseZaehltBeimBullenIhresStrohhalms)
{
    Herde h;
    h.bulle(QStringLiteral("DE0911100062"), QStringLiteral("Zeus"));
    h.bulle(QStringLiteral("DE 09 111 00063"), QStringLiteral("Hera"));
    h.bulle(QStringLiteral("DE0911100063"), QStringLiteral("Hera"));
    const qint64 k = h.tier(QStringLiteral("DE 01"));
    for (const char *lnr : {"DE 09 111 00062", "DE0911100062", "de0911100062"})
        h.besamung(k, "01.03.2005", QString::fromLatin1(lnr));
    h.besamung(k, "01.04.2005", QStringLiteral("DE\u00A009 111 00062"));
    h.besamung(k, "01.03.2005", QStringLiteral("DE 09 111 00063"));   // the first Hera row's spelling
    h.besamung(k, "01.03.2005", QStringLiteral("DE0911100063"));      // the second's
    h.besamung(k, "01.03.2005", QStringLiteral("de 0911100063"));     // neither: the lower ID
    h.besamung(k, "01.03.2005", QStringLiteral("\u200B"));           // no key: no bull
    StatistikOptionen o = optionen({}, {0});
    const Berichtsausgang a = statistik(Statistikart::JeBulle, o, h.db());
    // Zeus takes the three plain spellings plus the no-break one, making 4. Hera's rows split by
    // exact spelling, and "de 0911100063" matches neither exactly, so it goes to the row with the
    // lower ID, the first inserted. The mean is (2 + 4 + 1) / 3 = 2,33, shown as 2,3.
    const QList<L> erwartet = {
        {"DE 09 111 00063", "Hera", "Holstein 01", "2"},
        {"DE0911100062", "Zeus", "Holstein 01", "4"},
        {"DE0911100063", "Hera", "Holstein 01", "1"},
        {"SCHNITT", "", "", "2,3"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
    // Per year every insemination with a bull's tag counts once.
    StatistikOptionen j = optionen({}, {0}, {QStringLiteral("2005"), QStringLiteral("2005"), QStringLiteral("1"), QStringLiteral("3")});
    const Berichtsausgang b = statistik(Statistikart::BullenJeJahr, j, h.db());
    ASSERT_FALSE(zeilen(b).isEmpty());
    // Zeus's 4 and Hera's 3 give 7; the zero-width-space insemination has no key and is not
    // counted.
    EXPECT_EQ(zeilen(b).first().mid(0, 2), (L{"2005", "7"}));
}

TEST(StatistikJeBulle, ErfolgNurBeiGrossemJ)
{
    Herde h;
    h.bulle(QStringLiteral("DE 5"), QStringLiteral("Trim"));
    // The field holds one letter. "J" decides for success; "j" is compared exactly and a blank is
    // empty once trimmed, so both count as unsuccessful.
    const struct
    {
        const char *lnr;
        const char *erfolgreich;
    } faelle[] = {{"T1", "J"}, {"T2", "j"}, {"T3", " "}};
    for (const auto &f : faelle) {
        const qint64 k = h.tier(QString::fromLatin1(f.lnr));
        h.besamung(k, "01.03.2005", QStringLiteral("DE 5"));
        h.pruefung(k, "01.04.2005", QString::fromLatin1(f.erfolgreich));
    }
    StatistikOptionen o = optionen({}, {0, 4, 5, 6});
    const Berichtsausgang a = statistik(Statistikart::JeBulle, o, h.db());
    // One "J" among three checked inseminations leaves 2 / 3 unsuccessful, shown as 66,7.
    const QList<L> erwartet = {
        {"DE 5", "Trim", "Holstein 01", "3", "1", "2", "66,7"},
        {"SCHNITT", "", "", "3,0", "1,0", "2,0", "66,7"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikJeBulle, FuenfundzwanzigProzentUndBesamungenJeMonat)
{
    Herde h;
    // A tank number with an apostrophe is shown, and matched, as the bookings store it: with a backtick.
    h.bulle(QStringLiteral("DE 1'X;1"), QStringLiteral("Quote"));
    h.bulle(QStringLiteral("DE 2"), QStringLiteral("Monat"));
    h.bulle(QStringLiteral("DE 3"), QStringLiteral("Einer"));
    // 3 successful, 1 unsuccessful, 5 without a check.
    for (int i = 0; i < 9; ++i) {
        const qint64 k = h.tier(QStringLiteral("Q%1").arg(i));
        h.besamung(k, "01.03.2005", QStringLiteral("DE 1`X;1"));
        if (i < 3)
            h.pruefung(k, "01.05.2005", QStringLiteral("J"));
        else if (i == 3)
            h.pruefung(k, "01.05.2005", QVariant());   // no value counts as unsuccessful
    }
    // Six inseminations from 15.01.2005 to 02.03.2005: two month boundaries.
    const qint64 m = h.tier(QStringLiteral("M"));
    for (const char *d : {"15.01.2005", "20.01.2005", "01.02.2005", "10.02.2005", "28.02.2005", "02.03.2005"})
        h.besamung(m, d, QStringLiteral("DE 2"));
    // All within one month: no rate.
    for (const char *d : {"01.07.2005", "31.07.2005"})
        h.besamung(m, d, QStringLiteral("DE 3"));

    StatistikOptionen o = optionen({}, {0, 1, 4, 5, 6});
    const Berichtsausgang a = statistik(Statistikart::JeBulle, o, h.db());
    // Quote has 3 successful and 1 unsuccessful insemination; the five without a check count as
    // neither, so 1 / (3 + 1) = 25,0. DE 2's six inseminations cross two month changes, giving 6 /
    // 2 = 3,0. The Besamungen mean is (9 + 6 + 2) / 3 = 5,67, shown as 5,7.
    const QList<L> erwartet = {
        {"DE 1`X;1", "Quote", "Holstein 01", "9", "", "3", "1", "25,0"},
        {"DE 2", "Monat", "Holstein 01", "6", "3,0", "0", "0", ""},
        {"DE 3", "Einer", "Holstein 01", "2", "", "0", "0", ""},
        {"SCHNITT", "", "", "5,7", "3,0", "3,0", "1,0", "25,0"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

TEST(StatistikBullenJeJahr, AlleBullenMitNummerUndHinweis)
{
    Herde h;
    h.bulle(QStringLiteral("DE 1"), QStringLiteral("Tank"));
    const qint64 k = h.tier(QStringLiteral("DE 01"));
    h.besamung(k, "31.12.2005", QStringLiteral("DE 1"));
    h.besamung(k, "01.01.2006", QStringLiteral("FREMD 9"));   // not in the tank: counts per year
    h.besamung(k, "02.01.2006", QStringLiteral(""));          // no bull number: counts nowhere
    h.besamung(k, "03.01.2006");
    // This one check lies within three months of both 31.12.2005 and 01.01.2006, so each of those
    // years shows one success.
    h.pruefung(k, "15.02.2006", QStringLiteral("J"));

    StatistikOptionen o = optionen({}, {}, {QStringLiteral("2005"), QStringLiteral("2007"), QStringLiteral("1"), QStringLiteral("3")});
    const Berichtsausgang a = statistik(Statistikart::BullenJeJahr, o, h.db());
    // hinweise carries the per-year bull hint separately from the list, and the window shows it at
    // each run.
    EXPECT_EQ(a.hinweise, L{kBullenJahrHinweis});
    // Per year the list has five value columns after "Jahr", with no tag, name, breed or first and
    // last dates, although nothing was chosen on tab 1.
    EXPECT_EQ(schluessel(a), (L{"Jahr", "Besamungen", "Besamung/Monat", "Erf_Besamung", "N_Erf_Besamung", "N_Erf_Besamung%"}));
    const QList<L> erwartet = {
        {"2005", "1", "0,1", "1", "0", "0,0"},
        {"2006", "1", "0,1", "1", "0", "0,0"},
        {"2007", "0", "", "0", "0", ""},
        {"SCHNITT", "1,0", "0,1", "1,0", "0,0", "0,0"},
    };
    EXPECT_EQ(zeilen(a), erwartet);
}

// ---- Kept options ----

TEST(StatistikOptionen, ErsatzBeimLadenUndGenaueWahl)
{
    Settings s;
    s.setStatistikJahrVon(1900);
    s.setStatistikJahrBis(2010);
    s.setStatistikKalbungVon(0);
    s.setStatistikKalbungBis(-3);
    s.setStatistikListe(0, QStringLiteral(";Anzahl Besamungen;Unbekannt;anzahl kalbungen;"));
    s.setStatistikListe(1, QStringLiteral(";Erste Besamung;"));
    // Loading writes back its replacements: year from 1900 becomes 2002, calving from 0 becomes 1
    // and calving to -3 becomes 10, while year to 2010 is kept.
    StatistikOptionen o = statistikLaden(s);
    // The replacements are in the store itself.
    EXPECT_EQ(s.wert(208), 2002);
    EXPECT_EQ(s.wert(209), 2010);
    EXPECT_EQ(s.wert(210), 1);
    EXPECT_EQ(s.wert(211), 10);
    EXPECT_EQ(o.bereich, (std::array<QString, 4>{"2002", "2010", "1", "10"}));
    // Only entry 2 of tab 0; "Anzahl Besamungen" of tab 1 is not named by its own slot.
    EXPECT_EQ(std::count(o.kuh.begin(), o.kuh.end(), true), 1);
    // Names match exactly and only within their own tab: "anzahl kalbungen" differs in case and
    // chooses nothing, and tab 1's "Erste Besamung" is entry 2.
    EXPECT_TRUE(o.kuh[1]);
    EXPECT_EQ(std::count(o.bulle.begin(), o.bulle.end(), true), 1);
    EXPECT_TRUE(o.bulle[2]);

    o.kuh[3] = true;
    o.bulle.fill(false);
    o.bereich = {QStringLiteral("*"), QStringLiteral("99"), QString(), QStringLiteral("7")};
    // Saving writes the chosen names in row order, each closed by ";", and an empty choice as a
    // single ";". Each range goes through val(), so "*" and an empty text become 0.
    statistikSpeichern(o, s);
    EXPECT_EQ(s.text(16), QStringLiteral(";Anzahl Besamungen;Anzahl Kalbungen;"));
    EXPECT_EQ(s.text(17), QStringLiteral(";"));
    EXPECT_EQ((std::array<int, 4>{s.wert(208), s.wert(209), s.wert(210), s.wert(211)}), (std::array<int, 4>{0, 99, 0, 7}));
}

} // namespace
