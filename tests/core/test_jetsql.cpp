/*
 * Tests jetSqlToSqlite, which turns a stored Jet select into SQLite SQL. First, two tables of
 * cases check it: one holds exact expected output strings, the other holds inputs that must throw
 * DbError with a German message. Then the JetOnHerd fixture runs translated statements against a
 * TestContext database holding five animals. It checks that the DE and NOCASEDE collations give
 * Jet's filtering and order. Last, StoredScreen appends each display filter to the herd grid's
 * default field list and checks row counts, the 44 columns and descending German order.
 */
#include "testcontext.h"

#include "core/db/jetsql.h"

#include <gtest/gtest.h>

using namespace kerfa;
using kerfa::db::DbError;
using kerfa::db::jetSqlToSqlite;

namespace {

// One translation case. name becomes the gtest case name, and sqlite is the exact expected text.
// The check compares whole strings, so spacing counts: DistinctrowDropped keeps the double space
// left where "distinctrow" was removed.
struct JetCase
{
    const char *name;
    const char *jet;
    const char *sqlite;
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const JetCase &c, std::ostream *os) { *os << c.name; }

// The expected rules are these. "top N" moves to a trailing "LIMIT N", even after distinct.
// #m/d/y# becomes 'yyyy-mm-dd', a midnight time is dropped and 05 reads as 2005. = and <> on text
// get COLLATE NOCASEDE, while >= gets COLLATE DE. Double-quoted text becomes single-quoted with
// apostrophes doubled. In LIKE, * becomes % and ? becomes _, a literal % or _ is backslash-escaped
// and [*] becomes a plain *. Order terms without their own COLLATE get COLLATE DE.
const JetCase kTranslations[] = {
    {"PlainFieldList", "select Lebensnr, Tiername, ID from Tierdaten", "select Lebensnr, Tiername, ID from Tierdaten"},
    {"TopBecomesLimit", "select top 1 Datum from Rindern where Kennung = 17 order by Datum DESC",
     "select Datum from Rindern where Kennung = 17 order by Datum COLLATE DE DESC LIMIT 1"},
    {"TopStar", "SELECT TOP 5 * FROM Besamung", "SELECT * FROM Besamung LIMIT 5"},
    {"DistinctTop", "select distinct top 3 Gruppe from Tierdaten", "select distinct Gruppe from Tierdaten LIMIT 3"},
    {"DateLiteral", "select * from Rindern where Datum >= #6/15/2009# and Datum < #1/1/2010#",
     "select * from Rindern where Datum >= '2009-06-15' and Datum < '2010-01-01'"},
    {"DateLiteralWithTime", "select * from Rindern where Datum = #12/31/1999 00:00:00#",
     "select * from Rindern where Datum = '1999-12-31'"},
    {"TwoDigitYear", "select * from Rindern where Datum = #2/1/05#", "select * from Rindern where Datum = '2005-02-01'"},
    {"EqualsTextIgnoresCase", "select * from Tierdaten where Selektiert = 'X'",
     "select * from Tierdaten where Selektiert = 'X' COLLATE NOCASEDE"},
    {"NotEqualsText", "select * from Tierdaten where Geschlecht <> 'W'",
     "select * from Tierdaten where Geschlecht <> 'W' COLLATE NOCASEDE"},
    {"OrderingCompareInGermanOrder", "select * from Tierdaten where Tiername >= 'M'",
     "select * from Tierdaten where Tiername >= 'M' COLLATE DE"},
    {"DoubleQuotedText", "select * from Tierdaten where Geschlecht = \"W\"",
     "select * from Tierdaten where Geschlecht = 'W' COLLATE NOCASEDE"},
    {"ApostropheInDoubleQuotes", "select * from Tierdaten where Tiername = \"O'Neil\"",
     "select * from Tierdaten where Tiername = 'O''Neil' COLLATE NOCASEDE"},
    {"HashAndSemicolonInsideText", "select * from Tierdaten where Tiername = 'a#b;c'",
     "select * from Tierdaten where Tiername = 'a#b;c' COLLATE NOCASEDE"},
    {"LikeStar", "select * from Tierdaten where Tiername LIKE '*berta*'",
     "select * from Tierdaten where Tiername LIKE '%berta%' ESCAPE '\\'"},
    {"LikeQuestionMark", "select * from Tierdaten where Lebensnr like 'DE?1*'",
     "select * from Tierdaten where Lebensnr like 'DE_1%' ESCAPE '\\'"},
    {"LikeLiteralPercentAndBracketedStar", "select * from Tierdaten where Tiername like '5%[*]_'",
     "select * from Tierdaten where Tiername like '5\\%*\\_' ESCAPE '\\'"},
    {"FilterAndOrder",
     "select Lebensnr, Tiername, ID from Tierdaten where Geschlecht = 'W' and AnzLakt > 0 and Abgangsdatum IS NULL "
     "order by Tiername DESC",
     "select Lebensnr, Tiername, ID from Tierdaten where Geschlecht = 'W' COLLATE NOCASEDE and AnzLakt > 0 and "
     "Abgangsdatum IS NULL order by Tiername COLLATE DE DESC"},
    {"OrderSeveralTerms", "select * from Tierdaten order by Gruppe, Tiername asc, ID",
     "select * from Tierdaten order by Gruppe COLLATE DE, Tiername COLLATE DE asc, ID COLLATE DE"},
    {"OrderWithExplicitCollateKept", "select * from Tierdaten order by Tiername COLLATE NOCASE",
     "select * from Tierdaten order by Tiername COLLATE NOCASE"},
    {"TrailingSemicolonDropped", "select * from Tierrassen;", "select * from Tierrassen"},
    {"BracketedNames", "select [Lebensnr], [Tiername] from [Tierdaten] where [Selektiert] = 'X'",
     "select [Lebensnr], [Tiername] from [Tierdaten] where [Selektiert] = 'X' COLLATE NOCASEDE"},
    {"DistinctrowDropped", "select distinctrow Gruppe from Tierdaten", "select  Gruppe from Tierdaten"},
};

// TEST_P needs a fixture derived from TestWithParam; it holds nothing else.
class JetTranslation : public ::testing::TestWithParam<JetCase>
{
};

} // namespace

TEST_P(JetTranslation, TranslatesToSqlite)
{
    const JetCase &c = GetParam();
    // Both sides are std::string so that on a mismatch gtest prints the two statements in full.
    EXPECT_EQ(jetSqlToSqlite(QString::fromUtf8(c.jet)).toStdString(), std::string(c.sqlite));
}

// Names each instance after its case. gtest needs these names unique and made only of letters,
// digits and underscores, which every entry in kTranslations meets.
INSTANTIATE_TEST_SUITE_P(Cases, JetTranslation, ::testing::ValuesIn(kTranslations),
                         [](const auto &p) { return std::string(p.param.name); });

namespace {

// A statement the translator must refuse. messagePart is a fragment the DbError message has to
// contain.
struct RefusedCase
{
    const char *name;
    const char *jet;
    const char *messagePart;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

// The semicolon rule applies only outside text: HashAndSemicolonInsideText above passes, while a
// real second statement is refused. The blank input fails the same "select" check as delete.
// InvalidDate expects the offending literal itself in the message. In LIKE, Jet's [a-c] lists and
// # digit placeholders have no SQLite form and are refused.
const RefusedCase kRefused[] = {
    {"SecondStatement", "select * from Tierdaten; delete from Tierdaten", "mehr als eine Anweisung"},
    {"NotASelect", "delete from Tierdaten", "nicht mit \"select\""},
    {"Empty", "   ", "nicht mit \"select\""},
    {"UnclosedText", "select * from Tierdaten where Tiername = 'abc", "nicht abgeschlossen"},
    {"InvalidDate", "select * from Rindern where Datum = #2/30/2009#", "#2/30/2009#"},
    {"GermanDateInHashes", "select * from Rindern where Datum = #15.06.2009#", "ungültig"},
    {"TopWithoutNumber", "select top x Datum from Rindern", "keine Anzahl"},
    {"TopPercent", "select top 10 percent * from Rindern", "percent"},
    {"CharacterList", "select * from Tierdaten where Tiername like '[a-c]*'", "Zeichenliste"},
    {"DigitPlaceholder", "select * from Tierdaten where Lebensnr like 'DE#*'", "Ziffer"},
};

class JetRefused : public ::testing::TestWithParam<RefusedCase>
{
};

} // namespace

TEST_P(JetRefused, RefusedWithGermanMessage)
{
    const RefusedCase &c = GetParam();
    // If nothing is thrown, FAIL records the statement that came out. Only DbError is caught, so
    // any other exception leaves the test and gtest reports it as a failure.
    try {
        const QString out = jetSqlToSqlite(QString::fromUtf8(c.jet));
        FAIL() << "translated to " << out.toStdString();
    } catch (const DbError &e) {
        // Every refusal shares this German prefix; the case-specific fragment is checked
        // separately below.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die gespeicherte Abfrage kann nicht ausgeführt werden")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JetRefused, ::testing::ValuesIn(kRefused),
                         [](const auto &p) { return std::string(p.param.name); });

// The translated statements run against the real schema with Jet's results.
class JetOnHerd : public ::testing::Test
{
protected:
    // Five animals with mixed-case sex and selection values and umlaut or lower-case names. One
    // selection is null and one is an empty string. One birth date is invalid, and the ternary
    // below stores it as a null QVariant.
    void SetUp() override
    {
        struct Tier { const char *lnr; const char *name; const char *sex; const char *sel; QDate born; };
        const Tier herd[] = {
            {"DE 01 111", "Zenzi", "W", "X", QDate(2001, 3, 1)},
            {"DE 01 222", "Ärmel", "w", "x", QDate(2002, 5, 9)},
            {"DE 01 333", "anton", "M", nullptr, QDate(2003, 7, 20)},
            {"DE 01 444", "Otto", "m", "", QDate(2009, 6, 15)},
            {"DE 01 555", "Öse", "W", nullptr, QDate()},
        };
        // The column is inserted as TierName but queried as Tiername; this works because SQLite
        // compares column names without regard to case.
        for (const Tier &x : herd)
            t.db().insert(QStringLiteral("Tierdaten"),
                          {{QStringLiteral("Lebensnr"), QString::fromUtf8(x.lnr)},
                           {QStringLiteral("TierName"), QString::fromUtf8(x.name)},
                           {QStringLiteral("Geschlecht"), QString::fromUtf8(x.sex)},
                           {QStringLiteral("Selektiert"), x.sel ? QVariant(QString::fromUtf8(x.sel)) : QVariant()},
                           {QStringLiteral("Geburtsdatum"), x.born.isValid() ? QVariant(x.born) : QVariant()}});
    }

    // Translates, runs and returns the first column of each row in result order. A DbError from
    // the translation leaves the test uncaught and fails it.
    QStringList names(const char *jet)
    {
        QStringList out;
        const db::Recordset rs = t.db().query(jetSqlToSqlite(QString::fromUtf8(jet)));
        for (const auto &r : rs.rows())
            out << r[0].toString();
        return out;
    }

    // gtest builds a new fixture object for each TEST_F, so each test gets its own TestContext and
    // herd.
    test::TestContext t;
};

TEST_F(JetOnHerd, FiltersAndSortsAsJet)
{
    // NOCASEDE matches "X" and "x" (Zenzi, Ärmel) but neither null nor "" (Otto). DE order then
    // puts Ärmel, read as A, before Zenzi.
    EXPECT_EQ(names("select Tiername from Tierdaten where Selektiert = 'X' order by Tiername"),
              (QStringList{QStringLiteral("Ärmel"), QStringLiteral("Zenzi")}));
    // "W" and "w" give Zenzi, Ärmel and Öse. In descending DE order Ö sorts as O and Ä as A,
    // giving Zenzi, Öse, Ärmel.
    EXPECT_EQ(names("select Tiername from Tierdaten where Geschlecht = 'W' order by Tiername DESC"),
              (QStringList{QStringLiteral("Zenzi"), QStringLiteral("Öse"), QStringLiteral("Ärmel")}));
    // '*T*' becomes '%T%'; matching ignores case, so both anton and Otto count.
    EXPECT_EQ(names("select Tiername from Tierdaten where Tiername like '*T*' order by Tiername"),
              (QStringList{QStringLiteral("anton"), QStringLiteral("Otto")}));
    // A lower-case ä in the pattern finds "Ärmel", so case is ignored for umlauts too.
    EXPECT_EQ(names("select Tiername from Tierdaten where Tiername like 'ä*'"), (QStringList{QStringLiteral("Ärmel")}));
    // #1/1/2003# becomes '2003-01-01', which keeps anton (2003-07-20) and Otto (2009-06-15).
    EXPECT_EQ(names("select Tiername from Tierdaten where Geburtsdatum >= #1/1/2003# order by Geburtsdatum"),
              (QStringList{QStringLiteral("anton"), QStringLiteral("Otto")}));
    // In DE order "anton" comes before "Ärmel" (n < r once Ä reads as A), so the limit of 2 keeps
    // these two.
    EXPECT_EQ(names("select top 2 Tiername from Tierdaten order by Tiername"),
              (QStringList{QStringLiteral("anton"), QStringLiteral("Ärmel")}));
    // Nulls come first in ascending order, as in Jet.
    EXPECT_EQ(names("select top 1 Tiername from Tierdaten order by Geburtsdatum"), (QStringList{QStringLiteral("Öse")}));
}

// Adds five rows holding only Gruppe: two groups in five spellings. The herd rows have a null
// Gruppe and are excluded by IS NOT NULL.
TEST_F(JetOnHerd, DistinctIgnoresCaseWithNoCaseDe)
{
    for (const char *g : {"Färse", "FÄRSE", "färse", "Kuh", "KUH"})
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Gruppe"), QString::fromUtf8(g)}});
    const db::Recordset rs = t.db().query(QStringLiteral(
        "SELECT DISTINCT Gruppe COLLATE NOCASEDE AS Gruppe FROM Tierdaten WHERE Gruppe IS NOT NULL ORDER BY 1 COLLATE DE"));
    // ASSERT stops the test before valueAt could read rows that are not there. Which spelling
    // survives DISTINCT is not fixed, hence the toLower comparisons.
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.valueAt(0, 0).toString().toLower(), QStringLiteral("färse"));
    EXPECT_EQ(rs.valueAt(1, 0).toString().toLower(), QStringLiteral("kuh"));
    // The AS alias keeps the plain field name despite the COLLATE on the expression.
    EXPECT_EQ(rs.fieldName(0), QStringLiteral("Gruppe"));
    // Without the collation SQLite would keep all five spellings apart.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(DISTINCT Gruppe) FROM Tierdaten")).toInt(), 5);
}

// jetLikePattern turns a Jet pattern into a backslash-escaped SQLite one. "*0%[_]ü" means
// anything, then "0%_", then ü, which matches "50%_Ü" with case ignored. "5%" is a literal "5%"
// with no wildcard, so nothing matches. The herd's names match neither pattern.
TEST_F(JetOnHerd, LikeEscapeFindsLiteralWildcards)
{
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("TierName"), QStringLiteral("50%_Ü")}});
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Tierdaten WHERE TierName LIKE ? ESCAPE '\\'"),
                            {db::jetLikePattern(QStringLiteral("*0%[_]ü"))}).toInt(), 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Tierdaten WHERE TierName LIKE ? ESCAPE '\\'"),
                            {db::jetLikePattern(QStringLiteral("5%"))}).toInt(), 0);
}

namespace {

// The herd grid's default field list and its display-filter conditions, as the settings keep them.
const char *const kRasterabfrage =
    "select Lebensnr, Tiername, StallPlatz, Selektiert, AnzLakt, Geburtsdatum, Geschlecht, L_Rindern, L_Besamung, "
    "L_Traechtigkeit, L_Trocken, L_Kalbung, L_MLPMessung, N_Rindern, N_Besamung, N_Traechtigkeit, N_Trocken, "
    "N_Kalbung, Gruppe, Rasse, Linie, Tierbeurteilung, Betriebsnummer, LNrMutter, NameMutter, RasseMutter, LNrVater, "
    "NameVater, RasseVater, Zugangsdatum, Zugangsgewicht, Einkaufspreis, Herkunft, Abgangsdatum, Abgangsgewicht, "
    "Verkaufspreis, Abnehmer, Abgangsursache, Ersatzohrmarke, Milchverkaufssperre, Fleischverkaufssperre, "
    "Abgangsart_bei_Tod, Leistungsgruppe, ID from Tierdaten";

struct FilterCase
{
    const char *name;
    const char *condition;
    // Expected count from the four animals inserted in DefaultQueryWithFilterAndOrderRuns.
    int rows;   // of the herd below
};

void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.name; }

class StoredScreen : public ::testing::TestWithParam<FilterCase>
{
};

} // namespace

// Appends each filter condition to the stored default query, then "order by Tiername DESC", and
// runs the translation.
TEST_P(StoredScreen, DefaultQueryWithFilterAndOrderRuns)
{
    test::TestContext t;
    // female cow in stock (selected, lower case), heifer, male, departed female cow
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("TierName"), QStringLiteral("Berta")},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                {QStringLiteral("AnzLakt"), 2},
                                                {QStringLiteral("Selektiert"), QStringLiteral("x")}});
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("TierName"), QStringLiteral("Ärmel")},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                {QStringLiteral("AnzLakt"), 0}});
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("TierName"), QStringLiteral("Anton")},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("M")}});
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("TierName"), QStringLiteral("Zilli")},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                {QStringLiteral("AnzLakt"), 5},
                                                {QStringLiteral("Abgangsdatum"), QDate(2008, 1, 1)}});
    // Traced for NurKuehe: Berta is W with AnzLakt 2 and no departure. Ärmel fails AnzLakt > 0,
    // Anton is M and Zilli has departed, giving 1. Selektierte gives 1 because NOCASEDE lets 'X'
    // match Berta's "x".
    const FilterCase &c = GetParam();
    const QString jet = QString::fromUtf8(kRasterabfrage) + QString::fromUtf8(c.condition)
                        + QStringLiteral("  order by Tiername DESC");
    const db::Recordset rs = t.db().query(jetSqlToSqlite(jet));
    // The field list has 44 columns, so ID, the last one, is at index 43.
    EXPECT_EQ(rs.fieldCount(), 44);
    EXPECT_EQ(rs.fieldName(43), QStringLiteral("ID"));
    EXPECT_EQ(rs.recordCount(), c.rows);
    // Descending German order: "Ärmel" sorts with "A", after "Anton".
    QStringList names;
    // Tiername is the second column of the field list.
    for (const auto &r : rs.rows())
        names << r[1].toString();
    QStringList sorted = names;
    // Sorts a copy with compareGerman in descending order. The database order must equal it, which
    // ties the SQLite DE collation to compareGerman.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return db::compareGerman(a, b) > 0; });
    EXPECT_EQ(names, sorted);
}

// Counts from the four animals. Three are W (Berta, Ärmel, Zilli) and one is M (Anton); only Zilli
// has an Abgangsdatum, so MitAbgangMaennlich finds none.
INSTANTIATE_TEST_SUITE_P(
    Filters, StoredScreen,
    ::testing::Values(FilterCase{"AlleTiere", "", 4}, FilterCase{"Selektierte", " where Selektiert = 'X'", 1},
                      FilterCase{"NurKuehe", " where Geschlecht = 'W' and AnzLakt > 0 and Abgangsdatum IS NULL", 1},
                      FilterCase{"Weiblich", " where Geschlecht = 'W'", 3},
                      FilterCase{"Maennlich", " where Geschlecht = 'M'", 1},
                      FilterCase{"OhneAbgang", " where Abgangsdatum IS NULL", 3},
                      FilterCase{"MitAbgang", " where Abgangsdatum IS NOT NULL", 1},
                      FilterCase{"OhneAbgangWeiblich", " where Abgangsdatum IS NULL and Geschlecht = 'W'", 2},
                      FilterCase{"OhneAbgangMaennlich", " where Abgangsdatum IS NULL and Geschlecht = 'M'", 1},
                      FilterCase{"MitAbgangWeiblich", " where Abgangsdatum IS NOT NULL and Geschlecht = 'W'", 1},
                      FilterCase{"MitAbgangMaennlich", " where Abgangsdatum IS NOT NULL and Geschlecht = 'M'", 0}),
    [](const auto &p) { return std::string(p.param.name); });
