// Groupings and crosstabs: the crosstab built from grouped counts, and each button family on
// small herds (who is counted, which table and field, folding of case, order, exact costs, the
// stock's age against an injected clock).
#include "testcontext.h"

#include "herdstats/gruppierungen.h"

#include "core/db/database.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kerfa;
using namespace kerfa::herdstats;
using L = QStringList;

namespace {

QStringList beschriftungen(const output::Ergebnisliste &liste)
{
    QStringList b;
    for (const output::ErgebnisSpalte &s : liste.spalten())
        b << s.beschriftung;
    return b;
}

// ---------------------------------------------------------------- crosstab from grouped counts

struct KreuzFall
{
    const char *name;
    QString summe;
    std::vector<Gruppenzaehlung> gruppen;
    L spalten;                 // captions, row column "Feld" first
    QList<L> zeilen;
    QList<int> typen;
};

class Kreuztabelle : public ::testing::TestWithParam<KreuzFall>
{
};

TEST_P(Kreuztabelle, Aufbau)
{
    const KreuzFall &f = GetParam();
    const Gruppierung g = kreuztabelleBilden(QStringLiteral("Feld"), f.summe, f.gruppen);
    EXPECT_EQ(beschriftungen(g.liste), f.spalten);
    EXPECT_EQ(g.liste.zeilen(), f.zeilen);
    EXPECT_EQ(g.typen, f.typen);
}

const QVariant kNull;
QVariant tx(const char *s) { return QString::fromUtf8(s); }
QVariant nr(qint64 v) { return v; }

INSTANTIATE_TEST_SUITE_P(
    Gruppen, Kreuztabelle,
    ::testing::Values(
        // Pivot columns ascend by value in the German order, rows too; a missing pair is empty.
        KreuzFall{"SpaltenUndLuecken", QStringLiteral("Anzahl"),
                  {{tx("DE 2"), tx("Zorro"), 1}, {tx("DE 1"), tx("Ärger"), 2}, {tx("DE 1"), tx("Bob"), 3}, {tx("DE 2"), tx("Bob"), 1}},
                  {"Feld", "Anzahl", "Ärger", "Bob", "Zorro"},
                  {{"DE 1", "5", "2", "3", ""}, {"DE 2", "2", "", "1", "1"}},
                  {output::Text, output::Zahl, output::Zahl, output::Zahl, output::Zahl}},
        // Values differing only in case are one row and one column; the spelling shown is the one
        // that sorts first by code point, whatever order the groups came in.
        KreuzFall{"GrossUndKlein", QStringLiteral("Anzahl"),
                  {{tx("stall a"), tx("müller"), 1}, {tx("Stall A"), tx("MÜLLER"), 2}, {tx("STALL A"), tx("Müller"), 4}},
                  {"Feld", "Anzahl", "MÜLLER"},
                  {{"STALL A", "7", "7"}},
                  {output::Text, output::Zahl, output::Zahl}},
        // The empty value forms its own row, first; Null and the empty text are one value; rows
        // without a pivot value go into the column "(leer)", first of the pivot columns.
        KreuzFall{"LeereWerte", QStringLiteral("Buchungen"),
                  {{tx("B"), tx("J"), 1}, {kNull, tx("N"), 2}, {tx(""), kNull, 1}, {tx("B"), tx(""), 3}, {tx("A"), kNull, 1}},
                  {"Feld", "Buchungen", "(leer)", "J", "N"},
                  {{"", "3", "1", "", "2"}, {"A", "1", "1", "", ""}, {"B", "4", "3", "1", ""}},
                  {output::Text, output::Zahl, output::Zahl, output::Zahl, output::Zahl}},
        // Numbers sort as numbers (2 before 10), rows and columns; without a total caption there
        // is no total column; an empty age comes first.
        KreuzFall{"ZahlenOhneSumme", QString(),
                  {{nr(10), nr(2), 1}, {nr(2), nr(10), 1}, {nr(2), nr(2), 2}, {kNull, nr(1), 1}},
                  {"Feld", "1", "2", "10"},
                  {{"", "1", "", ""}, {"2", "", "2", "1"}, {"10", "", "1", ""}},
                  {output::Zahl, output::Zahl, output::Zahl, output::Zahl}},
        // Nothing grouped: the columns without rows.
        KreuzFall{"Leer", QStringLiteral("Anzahl"), {}, {"Feld", "Anzahl"}, {}, {output::Text, output::Zahl}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(KreuztabelleSchluessel, BeschriftungOderEigenerSchluessel)
{
    // Columns are keyed by their captions; a pivot value equal to another caption keeps its
    // caption under a key of its own.
    const Gruppierung g = kreuztabelleBilden(QStringLiteral("Feld"), QStringLiteral("Anzahl"),
                                             {{tx("A"), tx("Anzahl"), 1}, {tx("A"), tx("Feld"), 2}, {tx("A"), tx("X"), 3}});
    QStringList schluessel;
    for (const output::ErgebnisSpalte &s : g.liste.spalten())
        schluessel << s.schluessel;
    EXPECT_EQ(schluessel, (L{"Feld", "Anzahl", "Anzahl#2", "Feld#2", "X"}));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Feld", "Anzahl", "Anzahl", "Feld", "X"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"A", "6", "1", "2", "3"}}));
}

TEST(KreuztabelleGrenze, ZuGrosseTabelleWirdAbgelehnt)
{
    // n rows and n pivot values, one count each: n * (n + 2) cells.
    auto diagonale = [](int n) {
        std::vector<Gruppenzaehlung> gruppen;
        for (int i = 0; i < n; ++i)
            gruppen.push_back({i, QStringLiteral("Bulle %1").arg(i), 1});
        return gruppen;
    };
    // 1412 * 1414 = 1,996,568 cells: built.
    const Gruppierung g = kreuztabelleBilden(QStringLiteral("Feld"), QStringLiteral("Anzahl"), diagonale(1412));
    EXPECT_EQ(g.liste.anzahlZeilen(), 1412);
    EXPECT_EQ(g.liste.anzahlSpalten(), 1414);
    // 1413 * 1415 = 1,999,395 cells; 1414 * 1416 = 2,002,224: refused.
    try {
        kreuztabelleBilden(QStringLiteral("Feld"), QStringLiteral("Anzahl"), diagonale(1414));
        FAIL() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("1414 Zeilen und 1416 Spalten"))) << e.message().toStdString();
    }
}

// ---------------------------------------------------------------- the families on a small herd

// Animals: 1 and 2 in stock, 3 departed; case differences in Gruppe and Rasse.
void herde(db::Database &db)
{
    db.exec(QStringLiteral(
        "insert into Tierdaten (ID, Lebensnr, TierName, StallPlatz, Gruppe, Rasse, AnzLakt, Geschlecht, Geburtsdatum, "
        "Abgangsdatum, Abnehmer, Abgangsursache) values "
        "(1, 'DE 1', 'Anna', 'A1', 'Melkende', 'Holstein', 2, 'W', '2008-12-31', null, null, null),"
        "(2, 'DE 2', 'Berta', 'A1', 'melkende', 'holstein', 10, 'W', '2006-01-01', null, null, null),"
        "(3, 'DE 3', 'Carla', 'B7', 'Trocken', 'Fleckvieh', 3, 'W', '2005-05-05', '2009-01-10', 'Schlachthof', 'Alter'),"
        "(4, 'DE 4', 'Dora', null, null, 'Holstein', 0, 'W', null, null, null, null)"));
}

class Familien : public ::testing::Test
{
protected:
    void SetUp() override { herde(c.db()); }
    test::TestContext c;
    GruppierungenLogik logik{c.db(), c.clock};
};

TEST_F(Familien, KopfzahlZaehltDenBestandUndBeiAbgangsfeldernDieAbgaenge)
{
    // StallPlatz: Dora has none and comes first.
    Gruppierung g = logik.kopfzahl(0);
    EXPECT_EQ(beschriftungen(g.liste), (L{"StallPlatz", "Anzahl"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"", "1"}, {"A1", "2"}}));
    // Gruppe: "Melkende" and "melkende" are one group; the departed Carla is not counted.
    g = logik.kopfzahl(1);
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"", "1"}, {"Melkende", "2"}}));
    // AnzLakt is a number: 0, 2, 10 in that order, and its column sorts as a number.
    g = logik.kopfzahl(6);
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"0", "1"}, {"2", "1"}, {"10", "1"}}));
    EXPECT_EQ(g.typen, (QList<int>{output::Zahl, output::Zahl}));
    // Abnehmer and Abgangsursache count only the departed animals.
    g = logik.kopfzahl(5);
    EXPECT_EQ(beschriftungen(g.liste), (L{"Abnehmer", "Anzahl"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"Schlachthof", "1"}}));
    g = logik.kopfzahl(9);
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"Alter", "1"}}));
    EXPECT_EQ(g.liste.spalten().at(1).ausrichtung, int(output::Rechts));
    EXPECT_EQ(g.liste.spalten().at(0).ausrichtung, int(output::Links));
}

TEST_F(Familien, KostenJeTabelleBuchungenSummeUndMittel)
{
    // Anna: three inseminations, one without costs; Berta: one; Carla (departed): one.
    c.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, Kosten) values "
                               "(1, '2009-01-01', 10.5), (1, '2009-02-01', null), (1, '2009-03-01', 20.25),"
                               "(2, '2009-01-05', 1000000.01), (3, '2008-12-01', 99)"));
    const Gruppierung g = logik.kosten(1, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Buchungen", "Kosten_Besamung", "Durchschnitt"}));
    // The mean is over the rows with costs (30,75 / 2); a million keeps its cent.
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"DE 1", "3", "30,75", "15,375"}, {"DE 2", "1", "1000000,01", "1000000,01"}}));
    EXPECT_EQ(g.typen, (QList<int>{output::Text, output::Zahl, output::Zahl, output::Zahl}));
}

TEST_F(Familien, KostenGruppiertOhneRuecksichtAufGrossschreibung)
{
    // Means to 1/10000, halves away from zero: (0,0001 + 0,0002 + 0,0002) / 3 = 0,000166.. gives 0,0002.
    c.db().exec(QStringLiteral("insert into Rindern (Kennung, Datum, Kosten) values (1, '2009-01-01', 0.0001),"
                               "(2, '2009-01-02', 0.0002), (2, '2009-01-03', 0.0002), (4, '2009-01-04', null)"));
    const Gruppierung g = logik.kosten(0, QStringLiteral("Gruppe"));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"", "1", "", ""}, {"Melkende", "3", "0,0005", "0,0002"}}));
}

// Each cost button reads its own table, named in its cost column.
struct KostenKnopf
{
    int knopf;
    const char *tabelle;
    const char *spalte;
};

class KostenTabellen : public ::testing::TestWithParam<KostenKnopf>
{
};

TEST_P(KostenTabellen, LiestIhreTabelle)
{
    test::TestContext c;
    herde(c.db());
    const auto tabellen = {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung", "Geburtenzugang",
                           "Gesundheitsdaten", "Futterdaten"};
    int kosten = 1;
    for (const char *t : tabellen)
        c.db().exec(QStringLiteral("insert into %1 (Kennung, Datum, Kosten) values (1, '2009-01-01', ?)").arg(QLatin1String(t)),
                    {kosten++});
    int erwartet = 1;
    for (const char *t : tabellen) {
        if (QLatin1String(t) == QLatin1String(GetParam().tabelle))
            break;
        ++erwartet;
    }
    GruppierungenLogik logik(c.db(), c.clock);
    const Gruppierung g = logik.kosten(GetParam().knopf, QStringLiteral("Tiername"));
    EXPECT_EQ(g.liste.spalten().at(2).beschriftung, QString::fromUtf8(GetParam().spalte));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"Anna", "1", QString::number(erwartet), QString::number(erwartet)}}));
}

INSTANTIATE_TEST_SUITE_P(Knoepfe, KostenTabellen,
                         ::testing::Values(KostenKnopf{0, "Rindern", "Kosten_Rindern"},
                                           KostenKnopf{1, "Besamung", "Kosten_Besamung"},
                                           KostenKnopf{2, "Traechtigkeitsfeststellung", "Kosten_Trächtigkeitsuntersuchung"},
                                           KostenKnopf{3, "Trockenstellung", "Kosten_Trockenstellung"},
                                           KostenKnopf{4, "Geburtenzugang", "Kosten_Kalbung"},
                                           KostenKnopf{5, "Gesundheitsdaten", "Kosten_Behandlung"},
                                           KostenKnopf{6, "Futterdaten", "Kosten_Futterdaten"}),
                         [](const auto &p) { return std::to_string(p.param.knopf); });

TEST_F(Familien, BesamungenJeBulle)
{
    // Three inseminations of Anna add three to her row; a bull number in two spellings is one
    // column; the departed Carla's row is left out.
    c.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, LNrBulle, NK) values "
                               "(1, '2009-01-01', 'DE 99', 'N'), (1, '2009-02-01', 'de 99', 'K'), (1, '2009-03-01', 'DE 05', 'K'),"
                               "(2, '2009-01-01', 'DE 05', 'K'), (3, '2009-01-01', 'DE 77', 'K'), (4, '2009-01-01', null, 'K')"));
    Gruppierung g = logik.auswertung(0, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Anzahl", "(leer)", "DE 05", "DE 99"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"DE 1", "3", "", "1", "2"}, {"DE 2", "1", "", "1", ""}, {"DE 4", "1", "1", "", ""}}));
    g = logik.auswertung(2, QStringLiteral("Gruppe"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Gruppe", "Anzahl", "K", "N"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"", "1", "1", ""}, {"Melkende", "4", "3", "1"}}));
}

// Rule: a bull's ear tag in any spelling of its key (blanks, letter case, a no-break space) is
// one column, the inseminations' and the calvings' sires' alike, as one straw tank row gave them;
// before, "DE 09 111 00062" and "DE0911100062" were two columns. A tag of characters nobody sees
// alone counts with the empty ones.
TEST_F(Familien, BullenmarkenZaehlenNachIhremSchluessel)
{
    c.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, LNrBulle) values "
                               "(1, '2009-01-01', 'DE 09 111 00062'), (1, '2009-02-01', 'DE0911100062'),"
                               "(2, '2009-01-01', 'de0911100062'), (2, '2009-02-01', 'DE 09 111 00063'),"
                               "(2, '2009-03-01', '276000911100062'), (4, '2009-01-01', null)"));
    c.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Kennung"), 4}, {QStringLiteral("Datum"), QDate(2009, 2, 1)},
                                               {QStringLiteral("LNrBulle"), QStringLiteral("DE\u00A009 111 00062")}});
    c.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Kennung"), 4}, {QStringLiteral("Datum"), QDate(2009, 3, 1)},
                                               {QStringLiteral("LNrBulle"), QStringLiteral("\u200B")}});
    Gruppierung g = logik.auswertung(0, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Anzahl", "(leer)", "276000911100062", "DE 09 111 00063"}));
    EXPECT_EQ(g.liste.zeilen(),
              (QList<L>{{"DE 1", "2", "", "2", ""}, {"DE 2", "3", "", "2", "1"}, {"DE 4", "3", "2", "1", ""}}));

    c.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum, LNrVater) values "
                               "(1, '2009-01-01', 'DE 09 111 00062'), (2, '2009-01-01', 'de0911100062')"));
    g = logik.auswertung(5, QStringLiteral("Gruppe"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Gruppe", "Anzahl", "DE 09 111 00062"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"Melkende", "2", "2"}}));
}

TEST_F(Familien, KalbungenLesenDieFelderDesKalbs)
{
    // Tierdaten has Geschlecht too ('W' for every animal): the calves' sexes must show.
    c.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum, Geschlecht, VerlaufHit) values "
                               "(1, '2009-01-01', 'M', 10), (1, '2009-01-01', 'W', 2), (2, '2009-02-01', 'M', 2)"));
    Gruppierung g = logik.auswertung(4, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Anzahl", "M", "W"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"DE 1", "2", "1", "1"}, {"DE 2", "1", "1", ""}}));
    // A number field: 2 before 10.
    g = logik.auswertung(7, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Anzahl", "2", "10"}));
}

TEST_F(Familien, BehandlungenUnterAnzahlOderBuchungen)
{
    c.db().exec(QStringLiteral("insert into Gesundheitsdaten (Kennung, Datum, Medikament, Arzt) values "
                               "(1, '2009-01-01', 'Penicillin', 'J'), (1, '2009-01-02', 'Penicillin', 'N'), (2, '2009-01-03', 'Calcium', 'J')"));
    Gruppierung g = logik.auswertung(10, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Anzahl", "Calcium", "Penicillin"}));
    g = logik.auswertung(11, QStringLiteral("Lebensnr"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Lebensnr", "Buchungen", "J", "N"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"DE 1", "2", "1", "1"}, {"DE 2", "1", "1", ""}}));
    for (int k : {12, 13})
        EXPECT_EQ(logik.auswertung(k, QStringLiteral("Lebensnr")).liste.spalten().at(1).beschriftung, QStringLiteral("Buchungen"));
}

// The stock's age counts calendar boundaries up to the clock's date, not the working date.
struct AlterFall
{
    const char *name;
    QDate heute;
    int knopf;
    L spalten;
    QList<L> zeilen;
};

class Bestandsalter : public ::testing::TestWithParam<AlterFall>
{
};

TEST_P(Bestandsalter, NachUhr)
{
    const AlterFall &f = GetParam();
    test::TestContext c;
    herde(c.db());
    c.ctx.Arbeitsdatum = QStringLiteral("01.01.2000");
    FixedClock uhr(f.heute);
    GruppierungenLogik logik(c.db(), uhr);
    const Gruppierung g = logik.bestandsalter(f.knopf, QStringLiteral("Rasse"));
    EXPECT_EQ(beschriftungen(g.liste), f.spalten);
    EXPECT_EQ(g.liste.zeilen(), f.zeilen);
    EXPECT_EQ(g.typen.at(0), int(output::Zahl));
}

INSTANTIATE_TEST_SUITE_P(
    Uhr, Bestandsalter,
    ::testing::Values(
        // Anna born 31.12.2008 is 1 on 1 January 2009; Dora without a birth date is the empty
        // row; Carla has left; "holstein" and "Holstein" are one column.
        AlterFall{"Neujahr", QDate(2009, 1, 1), 0, {"Alter_Jahre", "Holstein"}, {{"", "1"}, {"1", "1"}, {"3", "1"}}},
        AlterFall{"Silvester", QDate(2008, 12, 31), 0, {"Alter_Jahre", "Holstein"}, {{"", "1"}, {"0", "1"}, {"2", "1"}}},
        AlterFall{"Monate", QDate(2009, 1, 1), 1, {"Alter_Monate", "Holstein"}, {{"", "1"}, {"1", "1"}, {"36", "1"}}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(Familien, BestandsalterNachStallPlatzMitLeeremWert)
{
    FixedClock uhr(QDate(2009, 6, 15));
    GruppierungenLogik l(c.db(), uhr);
    const Gruppierung g = l.bestandsalter(0, QStringLiteral("StallPlatz"));
    EXPECT_EQ(beschriftungen(g.liste), (L{"Alter_Jahre", "(leer)", "A1"}));
    EXPECT_EQ(g.liste.zeilen(), (QList<L>{{"", "1", ""}, {"1", "", "1"}, {"3", "", "1"}}));
}

TEST_F(Familien, NurFelderDerListenUndBekannteKnoepfe)
{
    EXPECT_THROW(logik.kosten(0, QStringLiteral("Gruppe; DROP TABLE Tierdaten")), std::invalid_argument);
    EXPECT_THROW(logik.auswertung(0, QStringLiteral("Abgangsdatum")), std::invalid_argument);
    // kom(1) has no Lebensnr.
    EXPECT_THROW(logik.bestandsalter(0, QStringLiteral("Lebensnr")), std::invalid_argument);
    EXPECT_THROW(logik.kopfzahl(10), std::invalid_argument);
    EXPECT_THROW(logik.auswertung(14, QStringLiteral("Gruppe")), std::invalid_argument);
    EXPECT_THROW(logik.bestandsalter(-1, QStringLiteral("Gruppe")), std::invalid_argument);
    EXPECT_EQ(c.db().scalar(QStringLiteral("select count(*) from Tierdaten")).toInt(), 4);
}

TEST(Knoepfe, BeschriftungenUndListen)
{
    EXPECT_EQ(kopfzahlKnoepfe().size(), 10);
    EXPECT_EQ(kostenKnoepfe().size(), 7);
    EXPECT_EQ(auswertungKnoepfe().size(), 14);
    EXPECT_EQ(bestandsalterKnoepfe().size(), 2);
    EXPECT_EQ(gruppierfelder(), (L{"Lebensnr", "Tiername", "StallPlatz", "Gruppe", "Rasse", "Linie", "Leistungsgruppe"}));
    EXPECT_EQ(pivotfelder(), (L{"StallPlatz", "Gruppe", "Rasse", "Linie", "Leistungsgruppe"}));
    // Every button runs on an empty herd and gives its columns without rows.
    test::TestContext c;
    GruppierungenLogik logik(c.db(), c.clock);
    for (int k = 0; k < kopfzahlKnoepfe().size(); ++k)
        EXPECT_EQ(logik.kopfzahl(k).liste.anzahlZeilen(), 0);
    for (const QString &f : gruppierfelder()) {
        for (int k = 0; k < kostenKnoepfe().size(); ++k)
            EXPECT_EQ(logik.kosten(k, f).liste.anzahlSpalten(), 4);
        for (int k = 0; k < auswertungKnoepfe().size(); ++k)
            EXPECT_EQ(logik.auswertung(k, f).liste.anzahlSpalten(), 2);
    }
    for (const QString &f : pivotfelder())
        for (int k = 0; k < bestandsalterKnoepfe().size(); ++k)
            EXPECT_EQ(logik.bestandsalter(k, f).liste.anzahlSpalten(), 1);
}

} // namespace
