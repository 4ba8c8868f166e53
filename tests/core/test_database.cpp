#include "testcontext.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kerfa;
using kerfa::db::DbError;
using kerfa::db::JetType;

namespace {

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
    const QString evil = QStringLiteral("O'Brien\"; DROP TABLE T; --#");
    const qint64 id = t.db().insert(QStringLiteral("T"), {{QStringLiteral("Notiz"), evil}});
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Notiz FROM T WHERE ID=?"), {id}).toString(), evil);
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
    db::Recordset rs = t.db().query(QStringLiteral("SELECT * FROM T"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("notiz")).toString(), QStringLiteral("0012"));
    EXPECT_EQ(rs.value(QStringLiteral("Datum")).toDate(), QDate(2009, 2, 1));
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("Betrag")).toDouble(), 12.3457);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("ID"))), JetType::Counter);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Notiz"))), JetType::Memo);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Name"))), JetType::Text);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Datum"))), JetType::DateTime);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Betrag"))), JetType::Currency);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Wert"))), JetType::Single);
    EXPECT_EQ(rs.fieldType(rs.fieldIndex(QStringLiteral("Anzahl"))), JetType::Short);
    EXPECT_FLOAT_EQ(float(rs.value(QStringLiteral("Wert")).toDouble()), 0.1f);
}

TEST(Database, OverlongTextIsRefusedWithGermanMessage)
{
    test::TestContext t;
    makeTable(t.db());
    try {
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("12345678901")}});
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zu lang")));
    }
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    test::TestContext t;
    makeTable(t.db());
    {
        db::Transaction tx(t.db());
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("a")}});
    }
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
    {
        db::Transaction tx(t.db());
        t.db().insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("a")}});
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
    db::Recordset rs = t.db().query(QStringLiteral("SELECT Name FROM T ORDER BY Name COLLATE DE"));
    QStringList names;
    for (const auto &r : rs.rows())
        names << r[0].toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("anton"), QStringLiteral("Ärmel"), QStringLiteral("Öse"),
                                  QStringLiteral("Otto"), QStringLiteral("Zenzi")}));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name LIKE ?"), {QStringLiteral("äR%")}).toInt(), 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM T WHERE Name = ? COLLATE NOCASEDE"),
                            {QStringLiteral("ÖSE")}).toInt(), 1);
}

TEST(Database, FileThatIsNoDatabaseIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk(4096, 'x');
    f.write(junk);
    f.close();
    EXPECT_THROW(db::Database::open(path), DbError);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), junk);
}
