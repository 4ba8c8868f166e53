// Reading rows in place and running one prepared statement many times.
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;

TEST(DatabaseRows, ForEachRowReadsValuesAsRecordSetsDo)
{
    test::TestContext t;
    auto &d = t.db();
    d.execScript("CREATE TABLE R (ID INTEGER PRIMARY KEY AUTOINCREMENT, Datum DATETIME, Zahl SHORT, Text TEXT(10))");
    d.insert("R", {{"Datum", QDate(2009, 2, 28)}, {"Zahl", 7}, {"Text", "O'Brien"}});
    d.insert("R", {{"Datum", QVariant()}, {"Zahl", QVariant()}, {"Text", ""}});
    // These rows skip insert and carry an impossible day, a non-date and a date with a time. Row
    // index 2 must read as an invalid date, and index 4 as the day without its time.
    d.exec("INSERT INTO R (Datum) VALUES ('2009-02-31'), ('kein Datum'), ('2009-03-01 12:00:00')");

    QList<QDate> daten;
    QVariantList zahlen, texte;
    d.forEachRow("SELECT Datum, Zahl, Text FROM R ORDER BY ID", {}, [&](const db::RowReader &row) {
        daten << row.date(0);
        zahlen << row.value(1);
        texte << row.value(2);
    });
    ASSERT_EQ(daten.size(), 5);
    const db::Recordset rs = d.query("SELECT Datum FROM R ORDER BY ID");
    // Each date read in place must equal what a Recordset converts for the same row, so both
    // readers handle bad or timed values alike.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(daten[i], rs.valueAt(i, 0).toDate()) << i;
    EXPECT_EQ(daten[0], QDate(2009, 2, 28));
    EXPECT_FALSE(daten[2].isValid());
    EXPECT_EQ(daten[4], QDate(2009, 3, 1));
    EXPECT_EQ(zahlen[0].toInt(), 7);
    EXPECT_TRUE(zahlen[1].isNull());
    EXPECT_EQ(texte[0].toString(), "O'Brien");
}

TEST(DatabaseRows, ForEachRowReportsABrokenQuery)
{
    test::TestContext t;
    // A missing table must raise DbError rather than run the callback zero times.
    EXPECT_THROW(t.db().forEachRow("SELECT * FROM GibtEsNicht", {}, [](const db::RowReader &) {}), db::DbError);
}

TEST(DatabaseRows, PreparedStatementRunsWithNewValuesEachTime)
{
    test::TestContext t;
    auto &d = t.db();
    d.execScript("CREATE TABLE P (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(10))");
    for (int i = 0; i < 3; ++i)
        d.insert("P", {{"Name", "x"}});
    {
        db::PreparedStatement st(d, "UPDATE P SET Name = ? WHERE ID = ?");
        // exec returns the number of changed rows: 1 for an existing ID, 0 for ID 99.
        EXPECT_EQ(st.exec({"eins", 1}), 1);
        // The quote is bound as a value, so the later scalar check finds it stored unchanged.
        EXPECT_EQ(st.exec({"zwei'", 2}), 1);
        EXPECT_EQ(st.exec({"keins", 99}), 0);
        // One value for two placeholders is refused with DbError.
        EXPECT_THROW(st.exec({"zuwenig"}), db::DbError);
        EXPECT_EQ(st.exec({"drei", 3}), 1); // usable again after a refused call
    }
    EXPECT_EQ(d.scalar("SELECT Name FROM P WHERE ID = 2").toString(), "zwei'");
    EXPECT_EQ(d.scalar("SELECT Name FROM P WHERE ID = 3").toString(), "drei");
}
