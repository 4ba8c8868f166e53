/*
 * Checks the database a test context builds against a table-by-table description written out by
 * hand: each table's columns in order, its indexes in create order and the one field each covers,
 * its row count, the table order in sqlite_master, the declared Jet type of sample fields, the
 * seeded breed rows with their IDs, and the agreement of the default breed list with the
 * breed-code lookup. The parameterised SchemaTable suite shares one TestContext across all its
 * cases, created before the first and deleted after the last, so those cases only read. Tests that
 * insert or delete build their own context.
 */
#include "testcontext.h"

#include "core/kxsubs.h"
#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kerfa;
using kerfa::db::DbError;
using kerfa::db::JetType;

namespace {

// Collects column c of every row as text, in the recordset's row order; an empty recordset gives
// an empty list. Each caller here selects a single column and keeps the default 0.
QStringList column(const db::Recordset &rs, int c = 0)
{
    QStringList out;
    for (const auto &r : rs.rows())
        out << r[c].toString();
    return out;
}

// One expected table: its name, its column names and the Jet names of its indexes. Both lists are
// split at single blanks, so the strings must hold exactly one blank between names.
struct TableCase
{
    // Table name as sqlite_master and db().columns know it; it also becomes the parameter's test
    // name through the instantiation's name generator, so it may hold only letters, digits and
    // underscores.
    const char *table;
    const char *columns;   // in column order, blank-separated
    const char *indexes;   // index names in create order, blank-separated
};

// The tables as they must stand in every kerfa.mdb, written out independently of the schema code.
const TableCase kTables[] = {
    {"Tierdaten",
     "Lebensnr TierName StallPlatz Selektiert AnzLakt Geschlecht Geburtsdatum Kennzeichen L_Rindern L_Besamung "
     "L_Traechtigkeit L_Trocken L_Kalbung L_MLPMessung N_Rindern N_Besamung N_Traechtigkeit N_Trocken N_Kalbung "
     "Gruppe Rasse Linie Tierbeurteilung Betriebsnummer LNrMutter NameMutter RasseMutter LNrVater NameVater "
     "RasseVater Zugangsdatum Zugangsgewicht Einkaufspreis Herkunft Abgangsdatum Abgangsgewicht Verkaufspreis "
     "Abnehmer Abgangsursache Ersatzohrmarke Milchverkaufssperre Fleischverkaufssperre Abgangsart_bei_Tod "
     "Notizdatum NotizText Leistungsgruppe ID",
     "lebensnr tiername stallplatz selektiert geburtsdatum gruppe linie tierbeurteilung betriebsnummer herkunft "
     "abnehmer abgangsursache id"},
    {"Rindern", "Datum Bemerkung Kosten Kennung ID", "datum bemerkung kosten kennung id"},
    {"Besamung", "Datum LNrBulle NameBulle NK BesamNr Embryo Bemerkung Kosten Kennung ID",
     "datum lnrbulle namebulle nk embryo bemerkung kosten kennung id"},
    {"Traechtigkeitsfeststellung", "Datum Erfolgreich Diagnose Bemerkung Kosten Kennung ID",
     "datum erfolgreich diagnose bemerkung kosten kennung id"},
    {"Trockenstellung", "Datum Diagnose Bemerkung Kosten Kennung ID", "datum diagnose bemerkung kosten kennung id"},
    {"Geburtenzugang",
     "Datum Geschlecht LNrKalb NameKalb LNrVater NameVater Laktation RasseHit VerlaufHit VerbleibHit Mehrling "
     "Gewicht Wert Diagnose Embryo Bemerkung Kosten Kennung ID",
     "datum geschlecht lnrkalb namekalb lnrvater namevater laktation rassehit verlaufhit verbleibhit mehrling "
     "gewicht wert diagnose embryo bemerkung kosten kennung id"},
    {"Gesundheitsdaten",
     "Datum Medikament Menge Einheit Arzt NameArzt Beleg_Nr Diagnose Behandlungsort WartezeitMilch "
     "WartezeitFleisch Bemerkung Kosten Kennung ID",
     "datum medikament menge arzt namearzt belegnr diagnose behandlungsort wartezeitmilch wartezeitfleisch "
     "bemerkung kosten kennung id"},
    {"MLPDaten",
     "Datum Menge Fett Eiweiss Lactose Zellzahl Harnstoff Bakterienzahl Melktage Sonst1 Sonst2 Bemerkung Kennung ID",
     "datum menge fett eiweiss lactose zellzahl harnstoff baktierienzahl melktage bemerkung kennung id"},
    {"FutterOptionen", "Futterart Kosten Menge Trocken Rohfaser Rohprotein MegaJoule Sommerfutter ID", "Futterart id"},
    {"Futterdaten", "Datum Futterart Menge Trocken Rohfaser Rohprotein MegaJoule Sommer Kosten Kennung ID",
     "datum futterart kosten kennung id"},
    {"Termine", "Terminart Datum Wiederholung ID", "datum"},
    {"Tierbezogenetermine", "Datum Art Kennung ID", "datum art kennung id"},
    {"Kesseldaten", "Lebensnummer Name RasseHit Datum Anzahl Mindestbestand Kosten ID", "lebensnummer name id"},
    {"Bestandsoptionen", "Tiergruppe Altervon Alterbis Zeit Geschlecht Wert Mindestlakt Mitbesamung ID",
     "tiergruppe id"},
    {"Arbeitsplanoptionen",
     "Arbeitsart TageVon TageBis Bezugstermin Aktiv_klein Aktiv_gross Erledigt_klein Erledigt_gross ID",
     "arbeitsart id"},
    {"Lebensnummern", "Lebensnummer ID", "lebensnummer"},
    {"Tierrassen", "Tierrasse ID", "tierrasse"},
    {"Medizin",
     "Medikament Behandl_Menge Behandl_Einheit Behandl_Kosten Bei_Diagnose WartezeitMilch WartezeitFleisch Vorrat "
     "Mindestvorrat ID",
     "medikament id"},
    {"Milchverkauf", "Datum Einnahmen Abnehmer Bemerkung ID", "datum einnahmen abnehmer id"},
    {"Betriebskosten", "Datum Einnahmen Ausgaben Bemerkung ID", "datum einnahmen ausgaben id"},
    {"Einverkauf", "Datum Einnahmen Ausgaben Produkt Handelspartner ID",
     "datum einnahmen ausgaben produkt handelspartner id"},
};

// Lets gtest print a failing parameter as its table name instead of a byte dump of the struct;
// gtest finds it through argument-dependent lookup because it sits in the same namespace as
// TableCase.
void PrintTo(const TableCase &c, std::ostream *os) { *os << c.table; }

// Parameterised over kTables; the suite-level hooks build the database once, and every case of
// this suite reads that same file through ctx.
class SchemaTable : public ::testing::TestWithParam<TableCase>
{
protected:
    // Runs once before the first SchemaTable case, so no TEST_P body can see ctx as null.
    static void SetUpTestSuite() { ctx = new test::TestContext; }
    // Runs after the last case; resetting to nullptr leaves no dangling pointer if the suite is
    // set up again, as gtest does on a repeated run.
    static void TearDownTestSuite() { delete ctx; ctx = nullptr; }
    static test::TestContext *ctx;
};
// Out-of-class definition of the static member, needed because the TEST_P bodies use it.
test::TestContext *SchemaTable::ctx = nullptr;

} // namespace

// Compares the whole ordered list, so an extra, missing or moved column fails; Rindern, for
// example, must give exactly Datum, Bemerkung, Kosten, Kennung, ID.
TEST_P(SchemaTable, ColumnsInOrder)
{
    const TableCase &c = GetParam();
    EXPECT_EQ(ctx->db().columns(QString::fromUtf8(c.table)),
              QString::fromUtf8(c.columns).split(u' '));
}

// Each index must be named table, underscore, Jet name, appear in the listed order, and cover
// exactly one column.
TEST_P(SchemaTable, IndexesInCreateOrderEachOnItsField)
{
    const TableCase &c = GetParam();
    const QString table = QString::fromUtf8(c.table);
    // rowid order of sqlite_master is the create order.
    const db::Recordset rs = ctx->db().query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY rowid"), {table});
    // Builds the SQLite names by prefixing the table: for Rindern, datum becomes Rindern_datum.
    QStringList expected;
    for (const QString &ix : QString::fromUtf8(c.indexes).split(u' '))
        expected << table + u'_' + ix;
    EXPECT_EQ(column(rs), expected);
    for (const QString &ix : expected) {
        const db::Recordset info = ctx->db().query(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {ix});
        // ASSERT ends the test at the first index with no column or several, since valueAt(0, 0)
        // would then not name the one field.
        ASSERT_EQ(info.recordCount(), 1) << ix.toStdString();
        const QString field = info.valueAt(0, 0).toString();
        // The Jet index name is the field name in lower case, apart from the two spelled otherwise.
        const QString jetName = ix.mid(table.size() + 1);
        // These two Jet names match no column in their table's list (Beleg_Nr, Bakterienzahl), so
        // for them only the index's place and its single column are checked.
        if (jetName != u"belegnr" && jetName != u"baktierienzahl") {
            // Compared case-insensitively on both sides, so FutterOptionen_Futterart passes just
            // like the lower-case names.
            EXPECT_EQ(field.toLower(), jetName.toLower()) << ix.toStdString();
        }
    }
}

// A freshly built database holds rows only in Tierrassen, the 72 seeded breeds; every other listed
// table must be empty.
TEST_P(SchemaTable, EmptyExceptBreeds)
{
    const QString table = QString::fromUtf8(GetParam().table);
    // A table name cannot be bound as a ? parameter, so it is quoted into the SQL text instead.
    const int rows = ctx->db().scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdentifier(table)).toInt();
    EXPECT_EQ(rows, table == u"Tierrassen" ? 72 : 0);
}

// Runs the three TEST_P bodies once for each of the 21 kTables entries; the lambda names each
// instance after its table, e.g. AllTables/SchemaTable.ColumnsInOrder/Rindern.
INSTANTIATE_TEST_SUITE_P(AllTables, SchemaTable, ::testing::ValuesIn(kTables),
                         [](const auto &p) { return std::string(p.param.table); });

// The tables of the herd in create order, then the bookkeeping tables; the indexes are those of
// the tables above and no more.
TEST(Schema, TablesInCreateOrderAndNoFurtherIndexes)
{
    // Own context, since this plain TEST cannot reach the SchemaTable suite's shared one.
    test::TestContext t;
    // NOT LIKE 'sqlite%' drops SQLite's internal tables such as sqlite_sequence from the expected
    // order.
    const db::Recordset rs = t.db().query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY rowid"));
    QStringList expected;
    int indexes = 0;
    // Adds up the listed index names per table, Rindern giving 5 and Termine 1, to the total the
    // whole file must hold.
    for (const TableCase &c : kTables) {
        expected << QString::fromUtf8(c.table);
        indexes += int(QString::fromUtf8(c.indexes).split(u' ').size());
    }
    // The program's own bookkeeping tables come after the herd's, without indexes.
    expected << QStringLiteral("Pocketimportdateien") << QStringLiteral("Offenemeldungen");
    // The two bookkeeping tables must follow the 21 herd tables in exactly this order.
    EXPECT_EQ(column(rs), expected);
    // Counts every row of type index in the file, so an index on a bookkeeping table, an extra one
    // on a herd table or an automatic index SQLite makes for a constraint all break the equality.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'")).toInt(), indexes);
    // No custom collation or function in the schema: outside tools must be able to read the file.
    const QStringList sql = column(t.db().query(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL")));
    // A plain text search over each statement; ruling out UNIQUE is also what lets
    // DuplicatesAreAcceptedAndCountersStartAtOne insert the same Lebensnr twice.
    for (const QString &s : sql) {
        EXPECT_FALSE(s.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive)) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive)) << s.toStdString();
    }
}

// One field and the Jet type that columnType must recover for it from the column's declaration.
struct TypeCase
{
    const char *table;
    const char *field;
    JetType type;
};

// Prints a failing parameter as table.field.
void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.table << "." << c.field; }

// Empty fixture: each case builds its own TestContext.
class SchemaType : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(SchemaType, JetTypeRecoveredFromDeclaration)
{
    // A fresh context per case, so no case sees another's database.
    test::TestContext t;
    const TypeCase &c = GetParam();
    EXPECT_EQ(t.db().columnType(QString::fromUtf8(c.table), QString::fromUtf8(c.field)), c.type)
        << c.table << "." << c.field;
}

// Ten sample fields covering Text, Short, DateTime, Single, Currency, Memo, Counter and Long; each
// name joins table and field with an underscore, e.g. Tierdaten_AnzLakt.
INSTANTIATE_TEST_SUITE_P(
    Fields, SchemaType,
    ::testing::Values(TypeCase{"Tierdaten", "Lebensnr", JetType::Text}, TypeCase{"Tierdaten", "AnzLakt", JetType::Short},
                      TypeCase{"Tierdaten", "Geburtsdatum", JetType::DateTime},
                      TypeCase{"Tierdaten", "Zugangsgewicht", JetType::Single},
                      TypeCase{"Tierdaten", "Einkaufspreis", JetType::Currency},
                      TypeCase{"Tierdaten", "NotizText", JetType::Memo}, TypeCase{"Tierdaten", "ID", JetType::Counter},
                      TypeCase{"Rindern", "Kennung", JetType::Long}, TypeCase{"MLPDaten", "Zellzahl", JetType::Long},
                      TypeCase{"Kesseldaten", "Anzahl", JetType::Long}),
    [](const auto &p) { return std::string(p.param.table) + "_" + p.param.field; });

// The 72 seeded breeds must carry IDs 1 to 72 in seeding order, each text ending in the
// two-character code listed for its row.
TEST(Schema, DefaultBreedsInOrderWithTheirIds)
{
    test::TestContext t;
    // ORDER BY ID makes row i the one with ID i + 1.
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT ID, Tierrasse FROM Tierrassen ORDER BY ID"));
    // ASSERT, because the loop below reads rows 0 to 71 without further checks.
    ASSERT_EQ(rs.recordCount(), 72);
    // The expected last two characters of each row's text, one entry per row in ID order.
    const QStringList codes = QStringLiteral(
        "01 02 03 04 05 06 09 10 11 12 13 14 15 16 17 18 21 22 23 24 25 26 27 28 31 32 33 34 41 42 43 44 45 46 47 48 "
        "49 50 51 52 53 54 55 56 57 58 59 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 90 97 98 99")
                                  .split(u' ');
    for (int i = 0; i < 72; ++i) {
        // Row 0 must hold ID 1 and row 71 ID 72: IDs start at one and leave no gap.
        EXPECT_EQ(rs.valueAt(i, 0).toLongLong(), i + 1);
        EXPECT_EQ(rs.valueAt(i, 1).toString().right(2), codes[i]) << i;
    }
    // Full texts pin the spelling of a few rows, with the backquote and ß, which right(2) alone
    // would not check.
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("Holstein-Schwarzbunt 01"));
    EXPECT_EQ(rs.valueAt(1, 1).toString(), QStringLiteral("Holstein-Rotbund 02"));
    EXPECT_EQ(rs.valueAt(19, 1).toString(), QStringLiteral("Blonde d`Aquitaine 24"));
    EXPECT_EQ(rs.valueAt(18, 1).toString(), QStringLiteral("Blauweiße Belgier 23"));
    EXPECT_EQ(rs.valueAt(71, 1).toString(), QStringLiteral("Kruez. Milch-Milch 99"));
    // IDs are never reused: a new row after deleting the last one gets 73.
    t.db().remove(QStringLiteral("Tierrassen"), 72);
    // insert returns the new row's ID; plain SQLite rowid assignment would hand out 72 again after
    // the delete, so 73 shows the counter keeps the largest ID ever used.
    EXPECT_EQ(t.db().insert(QStringLiteral("Tierrassen"), {{QStringLiteral("Tierrasse"), QStringLiteral("X 99")}}), 73);
}

// Tierdaten takes the same Lebensnr twice since no index is unique, and the returned IDs 1 then 2
// show a fresh table counts from one.
TEST(Schema, DuplicatesAreAcceptedAndCountersStartAtOne)
{
    test::TestContext t;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 01 234 56789")}}),
                  i + 1);
    // An insert into the already seeded Tierrassen table must also go through.
    EXPECT_NO_THROW(t.db().insert(QStringLiteral("Tierrassen"), {{QStringLiteral("Tierrasse"), QStringLiteral("Jersey 03")}}));
}

TEST(Schema, DefaultBreedsAreTheBreedCodeTable)
{
    // Both lists must name the same breeds with the same texts: a breed chosen from Tierrassen is
    // reported to HIT by its last two characters, and an imported code must give the stored text.
    for (const QString &rasse : standardrassen()) {
        // For "Holstein-Schwarzbunt 01" the code is 01; toInt gives 1, so the lookup is asked for
        // "1" without the leading zero.
        const QString code = rasse.right(2);
        // The lookup must give the full stored text back, so both lists agree entry by entry.
        EXPECT_EQ(hitrassetext(QString::number(code.toInt())), rasse) << rasse.toStdString();
    }
}
