/*
 * Tests db::Database, the program's wrapper around an SQLite connection, mostly through a database
 * from test::TestContext. The cases cover bound values, types read back as the first word of their
 * declared type, constraint and disk-full errors, error texts that keep the statement but not its
 * values, and transactions. They also cover the German collations, statements reused from the
 * connection's cache, identifier checking, inserts that follow the current table, and IndexPause,
 * which sets a table's indexes aside during a large load inside a transaction.
 */
#include "testcontext.h"

#include "core/atomicwrite.h"
#include "support/dateigrenze.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kerfa;
using kerfa::db::DbError;
using kerfa::db::JetType;

namespace {

// Each declared type names a type that the tests read back as a JetType, followed by a word that
// SQLite uses for affinity. MEMO TEXT gets TEXT affinity, CURRENCY REAL gets REAL, and SHORT
// INTEGER gets INTEGER. The CHECK limits Name to ten characters, which the overlong tests rely on.
void makeTable(db::Database &d)
{
    d.execScript(QStringLiteral(
        "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(10) CHECK(length(Name) <= 10),"
        " Notiz MEMO TEXT, Datum DATETIME TEXT, Betrag CURRENCY REAL, Wert SINGLE REAL, Anzahl SHORT INTEGER)"));
}

} // namespace

TEST(Database, BoundValuesAreStoredIntact)
{
    test::TestContext t;
    makeTable(t.db());
    // Quotes, a semicolon and comment marks must pass through as data when bound, and must not
    // change the statement.
    const QString evil = QStringLiteral("O'Brien\"; DROP TABLE T; --#");
    const qint64 id = t.db().insert(QStringLiteral("T"), {{QStringLiteral("Notiz"), evil}});
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Notiz FROM T WHERE ID=?"), {id}).toString(), evil);
    // The table still exists, so no part of the value ran as SQL.
    EXPECT_TRUE(t.db().tableExists(QStringLiteral("T")));
}

TEST(Database, TypesReadBackAsDeclared)
{
    test::TestContext t;
    makeTable(t.db());
    t.db().insert(QStringLiteral("T"), {{QStringLiteral("Notiz"), QStringLiteral("0012")},
                                        {QStringLiteral("Datum"), QDate(2009, 2, 1)},
                                        {QStringLiteral("Betrag"), 12.34566},
                                        {QStringLiteral("Wert"), 0.1},
                                        {QStringLiteral("Anzahl"), 3}});
    // Reading the row back shows how each declared type comes out.
    db::Recordset rs = t.db().query(QStringLiteral("SELECT * FROM T"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The field is found by a lowercase name, and "0012" keeps its leading zeros because the
    // column has TEXT affinity.
    EXPECT_EQ(rs.value(QStringLiteral("notiz")).toString(), QStringLiteral("0012"));
    EXPECT_EQ(rs.value(QStringLiteral("Datum")).toDate(), QDate(2009, 2, 1));
    // A Currency field keeps four decimals, so 12.34566 is stored as 12.3457.
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("Betrag")).toDouble(), 12.3457);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("ID"))), JetType::Counter);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Notiz"))), JetType::Memo);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Name"))), JetType::Text);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Datum"))), JetType::DateTime);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Betrag"))), JetType::Currency);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Wert"))), JetType::Single);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Anzahl"))), JetType::Short);
    // The Single value is compared as a float, at single precision.
    EXPECT_FLOAT_EQ(float(rs.value(QStringLiteral("Wert")).toDouble()), 0.1f);
}

TEST(Database, OverlongTextIsRefusedWithGermanMessage)
{
    test::TestContext t;
    makeTable(t.db());
    try {
        // Eleven characters break the CHECK on Name and must come back as a German "zu lang"
        // message.
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("12345678901")}});
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zu lang")));
    }
}

// A file that may not grow further is a full disk to the user, whether the statement or the
// commit meets the limit: SQLite reports it as an I/O error (EFBIG), not as SQLITE_FULL. The
// child's files may grow to 16 KB; the database is larger, so the commit's write fails at the
// latest. Its code and SQLite's own text stay in the error for the log.
TEST(Database, AFileThatMayNotGrowIsAFullDisk)
{
    test::TestContext t;
    makeTable(t.db());
    // mitDateigroessengrenze runs the lambda under the file size limit and reports whether it
    // finished, what it returned and the text it left. 200 rows of 400 characters go far past 16
    // KB.
    const test::BegrenzterLauf lauf = test::mitDateigroessengrenze(16 * 1024, [&](QString *meldung) {
        try {
            db::Transaction tx(t.db());
            for (int i = 0; i < 200; ++i)
                t.db().insert(QStringLiteral("T"), {{QStringLiteral("Notiz"), QString(400, QLatin1Char('n'))}});
            tx.commit();
            return true;
        } catch (const DbError &e) {
            *meldung = e.message() + u'|' + QString::number(e.code() & 0xff) + u'|' + e.detail();
            return false;
        }
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_EQ(lauf.meldung.section(u'|', 0, 0), festplatteVollText()) << lauf.meldung.toStdString();
    // The primary code must be 10, the I/O error, and not SQLITE_FULL.
    EXPECT_EQ(lauf.meldung.section(u'|', 1, 1), QStringLiteral("10")) << lauf.meldung.toStdString(); // SQLITE_IOERR
    EXPECT_FALSE(lauf.meldung.section(u'|', 2).isEmpty());
    // The failed transaction stored nothing in the test's database.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
}

TEST(Database, AFailedStatementKeepsItsTextButNotItsValues)
{
    test::TestContext t;
    makeTable(t.db());
    // The bound value stands for private data that must appear in neither the error message nor
    // its SQL text.
    const QString geheim = QStringLiteral("Hof Kranichwiese 4711");
    const QString unbekannt = QStringLiteral("SELECT Gibtsnicht FROM T WHERE Notiz = ?");
    const QString zuLang = QStringLiteral("UPDATE T SET Name = ? WHERE ID = ?");
    const qint64 id = t.db().insert(QStringLiteral("T"), {{QStringLiteral("Notiz"), geheim}});
    struct Fall
    {
        std::function<void()> lauf;
        QString sql;
    };
    // Each case fails in a different way: a column that does not exist, a name longer than the
    // CHECK allows, too few bound values, or a table that already exists in a script. The expected
    // SQL is the statement text. insert shows its generated statement with quoted names, and
    // execScript shows "script".
    const std::vector<Fall> faelle{
        {[&] { t.db().query(unbekannt, {geheim}); }, unbekannt},
        {[&] { t.db().forEachRow(unbekannt, {geheim}, [](const db::RowReader &) {}); }, unbekannt},
        {[&] { t.db().scalar(unbekannt, {geheim}); }, unbekannt},
        {[&] { t.db().exec(zuLang, {geheim, id}); }, zuLang},
        {[&] { db::PreparedStatement(t.db(), zuLang).exec({geheim, id}); }, zuLang},
        {[&] { t.db().exec(zuLang, {geheim}); }, zuLang},
        {[&] { t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), geheim}}); },
         QStringLiteral("INSERT INTO \"T\" (\"Name\") VALUES (?)")},
        {[&] { t.db().execScript(QStringLiteral("CREATE TABLE T (ID INTEGER)")); }, QStringLiteral("script")},
    };
    for (const Fall &f : faelle) {
        try {
            f.lauf();
            ADD_FAILURE() << "no error for " << f.sql.toStdString();
        } catch (const DbError &e) {
            EXPECT_EQ(e.sql(), f.sql);
            EXPECT_FALSE(e.message().isEmpty());
            // The stored SQL keeps its placeholders, so the bound secret is not in it.
            EXPECT_FALSE(e.sql().contains(geheim));
            EXPECT_FALSE(e.message().contains(geheim)) << e.message().toStdString();
        }
    }
    // An error that did not come from running a statement names none.
    EXPECT_TRUE(DbError(QStringLiteral("weg")).sql().isEmpty());
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    test::TestContext t;
    makeTable(t.db());
    {
        // Leaving the scope without commit rolls the insert back.
        db::Transaction tx(t.db());
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("a")}});
    }
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
    {
        db::Transaction tx(t.db());
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("a")}});
        // Only an explicit commit keeps the row.
        tx.commit();
    }
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
}

TEST(Database, GermanCollationAndLike)
{
    test::TestContext t;
    makeTable(t.db());
    for (const char *n : {"Zenzi", "Ärmel", "anton", "Otto", "Öse"})
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QString::fromUtf8(n)}});
    // The DE collation ignores case and sorts umlauts with their base letter. "Öse" comes before
    // "Otto" because s sorts before t, and "anton" comes first despite its small letter.
    db::Recordset rs = t.db().query(QStringLiteral("SELECT Name FROM T ORDER BY Name COLLATE DE"));
    QStringList names;
    for (const auto &r : rs.rows())
        names << r[0].toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("anton"), QStringLiteral("Ärmel"), QStringLiteral("Öse"),
                                  QStringLiteral("Otto"), QStringLiteral("Zenzi")}));
    // LIKE matches case-blind across umlauts, so "äR%" finds "Ärmel".
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name LIKE ?"), {QStringLiteral("äR%")}).toInt(), 1);
    // NOCASEDE equality treats "ÖSE" and "Öse" as equal.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name = ? COLLATE NOCASEDE"),
                            {QStringLiteral("ÖSE")}).toInt(), 1);
}

// The case-blind comparison orders as the folded texts do, whether both sides are plain ASCII
// (compared byte by byte) or not.
TEST(Database, CaseBlindComparisonOrdersAsTheFoldedTexts)
{
    test::TestContext t;
    // Example: "B" and "_" fold to "b" (0x62) and "_" (0x5F), so B sorts after the underscore;
    // byte order of the unfolded text would give the opposite. "x[" and "X{" fold to '[' against
    // '{' and give −1. "DE 01" against "de 01 " is a proper prefix and gives −1.
    const char *const paare[][2] = {{"abc", "ABC"},     {"abc", "abd"},     {"ab", "abc"},       {"Zebra", "apfel"},
                                    {"Müller", "MÜLLER"}, {"Mu", "Mü"},       {"Mü", "Mv"},        {"A_", "a^"},
                                    {"B", "_"},          {"", "a"},          {"DE 01", "de 01 "}, {"Öse", "ose"},
                                    {"abcä", "ABCÄ"},    {"abc", "abcä"},    {"x[", "X{"},        {"Straße", "STRASSE"}};
    for (const auto &paar : paare) {
        const QString a = QString::fromUtf8(paar[0]);
        const QString b = QString::fromUtf8(paar[1]);
        // The expected order is QString's comparison of the case-folded texts, reduced to −1, 0 or
        // 1.
        const int erwartet = QString::compare(a.toCaseFolded(), b.toCaseFolded());
        const int vorzeichen = erwartet < 0 ? -1 : (erwartet > 0 ? 1 : 0);
        // The SQL answers −1, 0 or 1 through two NOCASEDE comparisons of the same bound pair.
        const int ist = t.db()
                            .scalar(QStringLiteral("SELECT CASE WHEN ? < ? COLLATE NOCASEDE THEN -1 "
                                                   "WHEN ? = ? COLLATE NOCASEDE THEN 0 ELSE 1 END"),
                                    {a, b, a, b})
                            .toInt();
        EXPECT_EQ(ist, vorzeichen) << paar[0] << " / " << paar[1];
    }
}

TEST(Database, FileThatIsNoDatabaseIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file of page size that is not an SQLite database.
    const QByteArray junk(4096, 'x');
    f.write(junk);
    f.close();
    EXPECT_THROW(db::Database::open(path), DbError);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The refused file keeps all its original bytes.
    EXPECT_EQ(g.readAll(), junk);
}

// Statements run again are taken from the connection's statement cache: every run must see its
// own values, a failed run must leave nothing behind for the next one, and a changed table must
// be read with its new columns.
TEST(Database, StatementsRunAgainWithFreshValues)
{
    test::TestContext t;
    db::Database &d = t.db();
    makeTable(d);
    const QString einfuegen = QStringLiteral("INSERT INTO T (Name, Anzahl) VALUES (?, ?)");
    const QString lesen = QStringLiteral("SELECT Name, Anzahl FROM T WHERE Anzahl = ?");
    for (int i = 0; i < 200; ++i) {
        // Every third row leaves Anzahl empty: a value bound in the run before must not stay.
        d.exec(einfuegen, {QStringLiteral("N%1").arg(i), i % 3 == 0 ? QVariant() : QVariant(i)});
        if (i % 3 != 0) {
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT Name FROM T WHERE Anzahl = ?"), {i}).toString(),
                      QStringLiteral("N%1").arg(i));
        }
    }
    // Values of i from 0 to 198 in steps of 3 make 67 rows with Anzahl null.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM T WHERE Anzahl IS NULL")).toInt(), 67);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 200);

    // A run refused by a constraint, and one with too few values, do not spoil the next runs.
    EXPECT_THROW(d.exec(einfuegen, {QStringLiteral("viel zu langer Name"), 500}), DbError);
    EXPECT_THROW(d.exec(einfuegen, {QStringLiteral("x")}), DbError);
    // exec returns the number of changed rows, one here, so the statement works again after the
    // two failed runs.
    EXPECT_EQ(d.exec(einfuegen, {QStringLiteral("danach"), 501}), 1);
    // The refused row with Anzahl 500 was not stored.
    EXPECT_EQ(d.query(lesen, {500}).recordCount(), 0);
    db::Recordset rs = d.query(lesen, {501});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("Name")).toString(), QStringLiteral("danach"));

    // The same query nested inside its own row loop runs as a statement of its own.
    int aussen = 0, innen = 0;
    // Anzahl below 3 matches only 1 and 2, because i = 0 stored a null. That gives 2 outer rows,
    // each running 2 inner ones, 4 in all.
    d.forEachRow(QStringLiteral("SELECT ID FROM T WHERE Anzahl < ?"), {3}, [&](const db::RowReader &) {
        ++aussen;
        d.forEachRow(QStringLiteral("SELECT ID FROM T WHERE Anzahl < ?"), {3}, [&](const db::RowReader &) { ++innen; });
    });
    EXPECT_EQ(aussen, 2);
    EXPECT_EQ(innen, 4);

    // A query read before a column is added shows the new column afterwards, also when the
    // table is changed through a script.
    const QString alles = QStringLiteral("SELECT * FROM T WHERE Anzahl = ?");
    // makeTable has seven columns, so after the ALTER the same query must report eight.
    EXPECT_EQ(d.query(alles, {501}).fieldCount(), 7);
    d.exec(QStringLiteral("ALTER TABLE T ADD COLUMN Extra TEXT"));
    rs = d.query(alles, {501});
    EXPECT_EQ(rs.fieldCount(), 8);
    EXPECT_GE(rs.fieldIndex(QStringLiteral("Extra")), 0);
    // A column added through execScript must also appear in later reads.
    d.execScript(QStringLiteral("ALTER TABLE T ADD COLUMN Zweites DATETIME TEXT"));
    // The row's ID is taken from the recordset and used to update the new column.
    d.update(QStringLiteral("T"), rs.valueAt(0, rs.fieldIndex(QStringLiteral("ID"))).toLongLong(),
             {{QStringLiteral("Zweites"), QDate(2010, 3, 4)}});
    rs = d.query(alles, {501});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("Zweites")).toDate(), QDate(2010, 3, 4));

    // A table dropped and made again with other columns.
    d.exec(QStringLiteral("DROP TABLE T"));
    // The recreated T has only ID and Anzahl, so the cached SELECT * must now report two fields.
    d.execScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Anzahl SHORT INTEGER)"));
    d.insert(QStringLiteral("T"), {{QStringLiteral("Anzahl"), 501}});
    rs = d.query(alles, {501});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldCount(), 2);
}

TEST(Database, IdentifiersAreCheckedBeforeTheyReachSql)
{
    // Letters including umlauts, digits after the first character, and underscores are accepted
    // and wrapped in double quotes.
    for (const char *gut : {"Tierdaten", "L_Besamung", "_x1", "Größe", "Abgangsursache2"})
        EXPECT_EQ(db::quoteIdentifier(QString::fromUtf8(gut)), u'"' + QString::fromUtf8(gut) + u'"') << gut;
    // Empty names, a leading digit, blanks, quotes, semicolons, hyphens, dots and the euro sign
    // are refused before any SQL is built.
    for (const char *schlecht : {"", "1abc", "a b", "a\"b", "x;drop table Tierdaten", "a-b", "a.b", "Kuh€"})
        EXPECT_THROW(db::quoteIdentifier(QString::fromUtf8(schlecht)), db::DbError) << schlecht;
}

TEST(Database, InsertFollowsTheTableAsItIsNow)
{
    test::TestContext t;
    db::Database &d = t.db();
    const QString tabelle = QStringLiteral("Geld");
    // Reads back the stored Betrag of a row as a double.
    const auto betrag = [&](qint64 id) {
        return d.scalar(QStringLiteral("SELECT Betrag FROM Geld WHERE ID = ?"), {id}).toDouble();
    };
    d.execScript(QStringLiteral("CREATE TABLE Geld (ID INTEGER PRIMARY KEY AUTOINCREMENT, Betrag CURRENCY REAL)"));
    // A CURRENCY column rounds 1.23456 to four decimals, giving 1.2346.
    EXPECT_DOUBLE_EQ(betrag(d.insert(tabelle, {{QStringLiteral("Betrag"), 1.23456}})), 1.2346);
    // The same field list after the table was made again with another column type.
    d.exec(QStringLiteral("DROP TABLE Geld"));
    d.execScript(QStringLiteral("CREATE TABLE Geld (ID INTEGER PRIMARY KEY AUTOINCREMENT, Betrag DOUBLE REAL)"));
    // After the table is made again as DOUBLE, the same insert keeps 1.23456, so insert follows
    // the column types the table has now.
    EXPECT_DOUBLE_EQ(betrag(d.insert(tabelle, {{QStringLiteral("Betrag"), 1.23456}})), 1.23456);
    // Another table between two inserts into the first.
    makeTable(d);
    d.insert(QStringLiteral("T"), {{QStringLiteral("Betrag"), 2.5}});
    // An insert into T between two inserts into Geld must not mix up their column lists.
    const qint64 id = d.insert(tabelle, {{QStringLiteral("Betrag"), 3.14159}});
    EXPECT_DOUBLE_EQ(betrag(id), 3.14159);
}

namespace {

// Returns the CREATE INDEX texts of a table, ordered by index name, for comparison before and
// after a pause.
QStringList indexe(db::Database &d, const QString &tabelle)
{
    QStringList out;
    d.forEachRow(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name"),
                 {tabelle}, [&](const db::RowReader &r) { out << r.value(0).toString(); });
    return out;
}

// Name cycles through N0 to N96 by i % 97, and Anzahl through 0 to 999, so rows repeat values in
// both indexed columns.
void zeilen(db::Database &d, int von, int anzahl)
{
    for (int i = von; i < von + anzahl; ++i)
        d.insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("N%1").arg(i % 97)},
                                       {QStringLiteral("Anzahl"), i % 1000}});
}

} // namespace

TEST(Database, IndexesSetAsideForABulkLoadComeBackAsTheyWere)
{
    test::TestContext t;
    db::Database &d = t.db();
    makeTable(d);
    d.execScript(QStringLiteral("CREATE INDEX T_name ON T (Name); CREATE INDEX T_anzahl ON T (Anzahl)"));
    const QStringList vorher = indexe(d, QStringLiteral("T"));
    ASSERT_EQ(vorher.size(), 2);
    // EXPLAIN QUERY PLAN shows whether the lookup by Name uses the index T_name.
    const QString suche = QStringLiteral("EXPLAIN QUERY PLAN SELECT ID FROM T WHERE Name = 'N5'");

    // Outside a transaction it refuses.
    EXPECT_THROW(db::IndexPause(d, QStringLiteral("T"), 5000), DbError);

    {
        // Few rows to come: nothing changes.
        db::Transaction tx(d);
        // 999 rows to come into an empty table leave the pause inactive, and the indexes stay.
        db::IndexPause pause(d, QStringLiteral("T"), 999);
        EXPECT_FALSE(pause.active());
        EXPECT_EQ(indexe(d, QStringLiteral("T")), vorher);
        pause.finish();
        tx.commit();
    }
    {
        // Into the empty table: set aside while writing, made again by finish().
        db::Transaction tx(d);
        // 3000 rows to come into the empty table set both indexes aside until finish() makes them
        // again.
        db::IndexPause pause(d, QStringLiteral("T"), 3000);
        EXPECT_TRUE(pause.active());
        EXPECT_TRUE(indexe(d, QStringLiteral("T")).isEmpty());
        zeilen(d, 0, 3000);
        pause.finish();
        tx.commit();
    }
    EXPECT_EQ(indexe(d, QStringLiteral("T")), vorher);
    // Names with i % 97 == 5 below 3000 are 5, 102, … up to k = 30, which is 31 rows.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name = 'N5'")).toInt(), 31);
    // Column 3 of the plan row is its detail text, which must name T_name.
    EXPECT_TRUE(d.query(suche).value(3).toString().contains(QLatin1String("T_name")));
    EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // More rows stored than to come: the indexes stay.
    {
        db::Transaction tx(d);
        // With 3000 rows stored and 2000 to come, the pause stays inactive.
        db::IndexPause pause(d, QStringLiteral("T"), 2000);
        EXPECT_FALSE(pause.active());
        tx.commit();
    }

    // A load that fails half-way: the transaction cannot commit, its rollback keeps rows and
    // indexes as they were.
    try {
        db::Transaction tx(d);
        // 5000 to come over 3000 stored does activate the pause.
        db::IndexPause pause(d, QStringLiteral("T"), 5000);
        EXPECT_TRUE(pause.active());
        zeilen(d, 0, 100);
        // The overlong name throws before finish(), and the transaction is rolled back as it
        // leaves scope.
        d.insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("viel zu langer Name")}});
        ADD_FAILURE() << "the overlong name was stored";
    } catch (const DbError &) {
    }
    EXPECT_EQ(indexe(d, QStringLiteral("T")), vorher);
    // Rollback restores both the indexes and the earlier 3000 rows.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 3000);

    // Left without finish() inside an enclosing transaction: that one refuses to commit.
    {
        db::Transaction aussen(d);
        {
            db::Transaction innen(d);
            db::IndexPause pause(d, QStringLiteral("T"), 5000);
            zeilen(d, 0, 10);
            // The inner commit goes through with the pause unfinished, but the outer commit must
            // then throw.
            innen.commit();
        }
        EXPECT_THROW(aussen.commit(), DbError);
    }
    EXPECT_EQ(indexe(d, QStringLiteral("T")), vorher);
    // After the refused outer commit, the indexes and rows are as before.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 3000);

    // A unique index is never set aside.
    d.execScript(QStringLiteral("CREATE TABLE U (ID INTEGER PRIMARY KEY, Nr LONG INTEGER);"
                                "CREATE UNIQUE INDEX U_nr ON U (Nr)"));
    db::Transaction tx(d);
    db::IndexPause pause(d, QStringLiteral("U"), 5000);
    // A unique index stays active and the pause does nothing, even with 5000 rows to come.
    EXPECT_FALSE(pause.active());
    tx.commit();
}
