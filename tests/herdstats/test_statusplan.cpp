/*
 * Checks the five status lists that statusplaeneLaden builds from one cow's bookings at the
 * working date 15.06.2009. The parameterised EineKuh suite inserts a single cow and books each
 * Ereignis of a Fall through buchen. It then loads the lists and, for each tab, either demands an
 * empty list or compares the one row with the expected one. Two more tests cover which animals
 * enter and in what order, and the columns, types and names of the empty lists from
 * statuslistenLeer, together with Zyklustage set to zero.
 */
#include "testcontext.h"

#include "herdstats/statusplan.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kerfa;
using namespace kerfa::herdstats;
using L = QStringList;

namespace {

// One booking for cow 1. tabelle picks the insert in buchen, datum is stored as the ISO text
// given, and a null wert is stored as SQL NULL.
struct Ereignis
{
    const char *tabelle;
    const char *datum;
    const char *wert = nullptr;   // Erfolgreich of a check, LNrKalb of a calving, LNrBulle of an insemination
};

// Which lists an animal stands in and with what row (the columns after the four animal columns).
struct Fall
{
    const char *name;
    std::vector<Ereignis> ereignisse;
    // One slot per tab: an empty optional demands a list with no row, and a list gives the columns
    // after the four animal columns. The slots follow Besamt, NichtTraechtig, Traechtig, Trocken
    // and Gekalbt, whose rows carry 8, 5, 8, 3 and 8 such columns, that is 12, 9, 12, 7 and 12 in
    // SpaltenUndZyklustage minus four.
    std::array<std::optional<L>, kAnzahlReiter> erwartet;
};

class EineKuh : public ::testing::TestWithParam<Fall>
{
};

// Every row is written for Kennung 1, the cow Listen inserts. Any table name other than the three
// checked ones falls to Trockenstellung, where wert is dropped. Inseminations always get NK 'N'
// and BesamNr 2, which is why "N" and "2" follow the date in the Besamt rows.
void buchen(db::Database &db, const Ereignis &e)
{
    const QString t = QString::fromLatin1(e.tabelle);
    const QVariant wert = e.wert ? QVariant(QString::fromLatin1(e.wert)) : QVariant();
    if (t == QLatin1String("Traechtigkeitsfeststellung"))
        db.exec(QStringLiteral("insert into Traechtigkeitsfeststellung (Kennung, Datum, Erfolgreich) values (1, ?, ?)"),
                {QString::fromLatin1(e.datum), wert});
    else if (t == QLatin1String("Geburtenzugang"))
        db.exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum, LNrKalb) values (1, ?, ?)"), {QString::fromLatin1(e.datum), wert});
    else if (t == QLatin1String("Besamung"))
        db.exec(QStringLiteral("insert into Besamung (Kennung, Datum, LNrBulle, NK, BesamNr) values (1, ?, ?, 'N', 2)"),
                {QString::fromLatin1(e.datum), wert});
    else
        db.exec(QStringLiteral("insert into Trockenstellung (Kennung, Datum) values (1, ?)"), {QString::fromLatin1(e.datum)});
}

TEST_P(EineKuh, Listen)
{
    const Fall &f = GetParam();
    test::TestContext c;
    // AnzLakt 2 becomes the fourth animal column, "2", checked below.
    c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, TierName, StallPlatz, AnzLakt, Geschlecht)"
                               " values (1, 'DE 1', 'Anna', 'A1', 2, 'W')"));
    for (const Ereignis &e : f.ereignisse)
        buchen(c.db(), e);
    const auto listen = statusplaeneLaden(c.db(), QDate(2009, 6, 15), Zyklustage{});
    for (int r = 0; r < kAnzahlReiter; ++r) {
        const output::Ergebnisliste &l = listen[size_t(r)].liste;
        if (!f.erwartet[size_t(r)]) {
            EXPECT_EQ(l.anzahlZeilen(), 0) << listen[size_t(r)].name.toStdString();
            continue;
        }
        // ASSERT ends this case on a wrong row count, so at(0) below is never read from an empty
        // list.
        ASSERT_EQ(l.anzahlZeilen(), 1) << listen[size_t(r)].name.toStdString();
        EXPECT_EQ(l.zeilen().at(0).mid(0, 4), (L{"DE 1", "Anna", "A1", "2"}));
        EXPECT_EQ(l.zeilen().at(0).mid(4), *f.erwartet[size_t(r)]) << listen[size_t(r)].name.toStdString();
    }
}

// Shorthands for the four tables buchen knows, used in kFaelle.
const char *B = "Besamung";
// A calving at 01.03.2009 plus 42 days gives the insemination date 12.04.2009. That date lies 64
// days before the working date, hence "-64", and "106" counts the days since calving.
const char *K = "Geburtenzugang";
// A dry-off at 01.03.2009 expects calving 40 days later (285 minus 245), on 10.04.2009. That is 66
// days before the working date, hence "-66".
const char *T = "Trockenstellung";
// For checks, wert carries Erfolgreich; "J", "N", "n" and NULL each lead to a different case
// below.
const char *P = "Traechtigkeitsfeststellung";

// Working date 15.06.2009; Tragezeit 285, TageBesamungTrocken 245, TageKalbungBesamung 42.
const L kBesamt0301{"01.03.2009", "", "", "N", "2", "106", "11.12.2009", "179"};
// The same row without its last three columns, as the second slot expects it.
const L kBasis0301{"01.03.2009", "", "", "N", "2"};

// Traced through the expectations: a check with Erfolgreich "J", NULL or lower-case "n" puts the
// cow in Traechtig, only "N" in the second slot, and a check on the insemination day counts. The
// newest check decides, and an insemination after a positive check starts over. A calving on the
// insemination day empties every list until a later dry-off, and a calving after a dry-off drops
// the Trocken row.
const std::vector<Fall> kFaelle = {
    {"KeineBuchung", {}, {}},
    {"BesamtOhneBefund", {{B, "2009-03-01"}}, {kBesamt0301, kBasis0301, std::nullopt, std::nullopt, std::nullopt}},
    {"BefundJ", {{B, "2009-03-01"}, {P, "2009-04-15", "J"}}, {kBesamt0301, std::nullopt, kBesamt0301, std::nullopt, std::nullopt}},
    {"BefundLeer", {{B, "2009-03-01"}, {P, "2009-04-15"}}, {kBesamt0301, std::nullopt, kBesamt0301, std::nullopt, std::nullopt}},
    {"BefundN", {{B, "2009-03-01"}, {P, "2009-04-15", "N"}}, {kBesamt0301, kBasis0301, std::nullopt, std::nullopt, std::nullopt}},
    {"BefundKleinesN", {{B, "2009-03-01"}, {P, "2009-04-15", "n"}}, {kBesamt0301, std::nullopt, kBesamt0301, std::nullopt, std::nullopt}},
    {"BefundAmBesamungstag", {{B, "2009-03-01"}, {P, "2009-03-01", "J"}}, {kBesamt0301, std::nullopt, kBesamt0301, std::nullopt, std::nullopt}},
    {"NeuerBefundEntscheidet", {{B, "2009-03-01"}, {P, "2009-04-01", "N"}, {P, "2009-05-01", "J"}},
     {kBesamt0301, std::nullopt, kBesamt0301, std::nullopt, std::nullopt}},
    {"PositivDannNeuBesamt", {{B, "2009-01-01"}, {P, "2009-02-01", "J"}, {B, "2009-03-01"}},
     {kBesamt0301, kBasis0301, std::nullopt, std::nullopt, std::nullopt}},
    {"BesamungUndKalbungAmSelbenTag", {{B, "2009-03-01"}, {K, "2009-03-01"}}, {}},
    {"GleicherTagDannTrocken", {{B, "2009-03-01"}, {K, "2009-03-01"}, {T, "2009-05-01"}},
     {std::nullopt, std::nullopt, std::nullopt, L{"01.05.2009", "10.06.2009", "-5"}, std::nullopt}},
    {"Gekalbt", {{K, "2009-03-01", "DE 9"}}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, L{"01.03.2009", "DE 9", "", "", "", "106", "12.04.2009", "-64"}}},
    {"TrockenTermin", {{T, "2009-03-01"}}, {std::nullopt, std::nullopt, std::nullopt, L{"01.03.2009", "10.04.2009", "-66"}, std::nullopt}},
    {"TrockenVorKalbung", {{T, "2009-02-01"}, {K, "2009-03-01", "DE 9"}},
     {std::nullopt, std::nullopt, std::nullopt, std::nullopt, L{"01.03.2009", "DE 9", "", "", "", "106", "12.04.2009", "-64"}}},
    {"BesamtTraechtigUndTrocken", {{K, "2008-06-01"}, {B, "2008-09-01"}, {P, "2008-10-15", "J"}, {T, "2009-04-01"}},
     {L{"01.09.2008", "", "", "N", "2", "287", "13.06.2009", "-2"}, std::nullopt, L{"01.09.2008", "", "", "N", "2", "287", "13.06.2009", "-2"},
      L{"01.04.2009", "11.05.2009", "-35"}, std::nullopt}},
    {"BesamungNachArbeitsdatum", {{B, "2009-06-20"}}, {L{"20.06.2009", "", "", "N", "2", "-5", "01.04.2010", "290"},
                                                      L{"20.06.2009", "", "", "N", "2"}, std::nullopt, std::nullopt, std::nullopt}},
    // Twins on the newest day: the row of the highest ID.
    {"ZwillingeHoechsteId", {{K, "2009-03-01", "DE 8"}, {K, "2009-03-01", "DE 9"}, {K, "2008-01-01", "DE 7"}},
     {std::nullopt, std::nullopt, std::nullopt, std::nullopt, L{"01.03.2009", "DE 9", "", "", "", "106", "12.04.2009", "-64"}}},
};

// The case name becomes the gtest test name, so each name in kFaelle must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Statusplan, EineKuh, ::testing::ValuesIn(kFaelle), [](const auto &p) { return std::string(p.param.name); });

TEST(Statusplan, NurWeiblicheImBestandInDeutscherOrdnung)
{
    test::TestContext c;
    c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht, Abgangsdatum, AnzLakt) values"
                               " (1, 'DE b', 'W', NULL, 0), (2, 'DE Ä', 'W', NULL, 1), (3, 'DE a', 'M', NULL, 1),"
                               " (4, 'DE c', 'W', '2009-01-01', 1), (5, 'DE a', 'W', NULL, NULL)"));
    // Every animal gets the same calving, so only the choice of animals decides who appears in
    // Gekalbt.
    for (int id = 1; id <= 5; ++id)
        c.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum) values (?, '2009-03-01')"), {id});
    const auto listen = statusplaeneLaden(c.db(), QDate(2009, 6, 15), Zyklustage{});
    L nummern;
    for (const L &z : listen[Gekalbt].liste.zeilen())
        nummern << z.at(0) + QLatin1Char('/') + z.at(3);
    // ID 3 is male and ID 4 has an Abgangsdatum, so both drop out. "DE Ä" sorts between "DE a" and
    // "DE b". ID 5's NULL AnzLakt gives an empty fourth column, while 0 stays "0".
    EXPECT_EQ(nummern, (L{"DE a/", "DE Ä/1", "DE b/0"}));
}

TEST(Statusplan, SpaltenUndZyklustage)
{
    test::TestContext c;
    c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht) values (1, 'DE 1', 'W')"));
    c.db().exec(QStringLiteral("insert into Trockenstellung (Kennung, Datum) values (1, '2009-03-01')"));
    c.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum) values (1, '2009-03-01')"));
    // Settings at 0 still give dates.
    const auto listen = statusplaeneLaden(c.db(), QDate(2009, 6, 15), Zyklustage{0, 0, 0});
    // Dry-off plus zero days is the dry-off date itself, 106 days before 15.06.2009.
    EXPECT_EQ(listen[Trocken].liste.zeilen().at(0).mid(4), (L{"01.03.2009", "01.03.2009", "-106"}));
    // mid(9) skips the four animal columns and the five insemination columns to reach days since,
    // expected date and remaining days.
    EXPECT_EQ(listen[Besamt].liste.zeilen().at(0).mid(9), (L{"106", "01.03.2009", "-106"}));

    // statuslistenLeer takes no database, so the layout of each list is checked on its own.
    const auto leer = statuslistenLeer();
    EXPECT_EQ(leer[Besamt].liste.anzahlSpalten(), 12);
    EXPECT_EQ(leer[NichtTraechtig].liste.anzahlSpalten(), 9);
    EXPECT_EQ(leer[Traechtig].liste.anzahlSpalten(), 12);
    EXPECT_EQ(leer[Trocken].liste.anzahlSpalten(), 7);
    EXPECT_EQ(leer[Gekalbt].liste.anzahlSpalten(), 12);
    EXPECT_EQ(leer[Besamt].liste.spalten().at(7).schluessel, QStringLiteral("nk"));
    EXPECT_EQ(leer[Besamt].liste.spalten().at(7).ausrichtung, int(output::Zentriert));
    EXPECT_EQ(leer[Besamt].typen.at(4), int(output::Datum));
    EXPECT_EQ(leer[Besamt].typen.at(9), int(output::Zahl));
    EXPECT_EQ(leer[Gekalbt].liste.spalten().at(10).beschriftung, QStringLiteral("Besamungs_Termin"));
    EXPECT_EQ(leer[NichtTraechtig].name, QStringLiteral("linichtträcht"));
}

} // namespace
