// The change notices of the database's commits: what a transaction wrote is told once, after
// its outermost commit, and nothing of what was rolled back.
#include "testcontext.h"
#include "core/db/notices.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kerfa;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

struct Meldungen : ::testing::Test
{
    Meldungen()
    {
        t.db().execScript(s("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT)"));
        t.gemeldeteTabellen.clear();
    }
    qint64 zeile(const char *tabelle) { return t.db().insert(s(tabelle), {}); }
    qint64 tzeile() { return t.db().insert(s("T"), {{s("Name"), s("a")}}); }

    test::TestContext t;
};

TEST(Aenderungsmeldung, DieTabelleEinerSchreibendenAnweisung)
{
    const struct
    {
        const char *sql;
        const char *tabelle;
    } faelle[] = {
        {"INSERT INTO Tierdaten (Lebensnr) VALUES (?)", "Tierdaten"},
        {"insert or replace into \"Besamung\" (Datum) values (?)", "Besamung"},
        {"  UPDATE OR IGNORE main.Rindern SET Datum = ?", "Rindern"},
        {"update Tierdaten set Betriebsnummer = ? where Selektiert = 'X'", "Tierdaten"},
        {"DELETE FROM [Termine] WHERE ID = ?", "Termine"},
        {"REPLACE INTO `T` VALUES (1)", "T"},
        {"DELETE T", ""},
        {"SELECT * FROM Tierdaten", ""},
        {"CREATE TABLE T (ID INTEGER)", ""},
        {"DROP INDEX i", ""},
        {"", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(db::writtenTable(s(f.sql)), s(f.tabelle)) << f.sql;
}

TEST_F(Meldungen, EineTransaktionMeldetEinmalNachIhremCommit)
{
    {
        db::Transaction aussen(t.db());
        tzeile();
        {
            db::Transaction innen(t.db());
            zeile("Tierdaten");
            t.db().exec(s("UPDATE T SET Name = ?"), {s("b")});
            innen.commit();
        }
        EXPECT_TRUE(t.gemeldeteTabellen.isEmpty()) << "not before the outermost commit";
        zeile("Tierdaten");
        aussen.commit();
    }
    // In the order first written, each once.
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{s("T"), s("Tierdaten")}}));
}

TEST_F(Meldungen, EinZurueckgerollterTeilMeldetNichts)
{
    {
        db::Transaction tx(t.db());
        zeile("Tierdaten");
    }
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());

    // A nested part that failed takes the whole transaction back.
    {
        db::Transaction aussen(t.db());
        tzeile();
        {
            db::Transaction innen(t.db());
            zeile("Tierdaten");
        }
        EXPECT_THROW(aussen.commit(), db::DbError);
    }
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());
    EXPECT_EQ(t.db().scalar(s("SELECT count(*) FROM T")).toInt(), 0);

    // A savepoint undone forgets the tables first written after it; the transaction keeps the rest.
    {
        db::Transaction tx(t.db());
        tzeile();
        {
            db::Savepoint einheit(t.db());
            zeile("Tierdaten");
            tzeile();
        }
        {
            db::Savepoint einheit(t.db());
            zeile("Rindern");
            einheit.release();
        }
        tx.commit();
    }
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{s("T"), s("Rindern")}}));
}

TEST_F(Meldungen, EineAnweisungOhneTransaktionMeldetSofort)
{
    const qint64 id = tzeile();
    EXPECT_EQ(t.gemeldeteTabellen, QList<QStringList>{{s("T")}});
    t.gemeldeteTabellen.clear();

    // Nothing changed, or only read: nothing told (SQLite keeps the count of the last write).
    EXPECT_EQ(t.db().exec(s("UPDATE T SET Name = ? WHERE ID = ?"), {s("x"), id + 1}), 0);
    t.db().query(s("SELECT * FROM T"));
    t.db().exec(s("SELECT count(*) FROM T"));
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());

    db::PreparedStatement aendern(t.db(), s("UPDATE T SET Name = ? WHERE ID = ?"));
    aendern.exec({s("y"), id + 1});
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());
    aendern.exec({s("y"), id});
    t.db().remove(s("T"), id);
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{s("T")}, {s("T")}}));
}

TEST_F(Meldungen, EinBuendelMeldetSeineCommitsEinmalAnSeinemEnde)
{
    {
        db::NoticeBatch aussen(t.db());
        {
            db::NoticeBatch innen(t.db());
            db::Transaction erste(t.db());
            tzeile();
            erste.commit();
        }
        {
            db::Transaction verworfen(t.db());
            zeile("Besamung");
        }
        zeile("Tierdaten");
        db::noteChanged(t.db(), s("Rindern"));
        tzeile();
        EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());
    }
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{s("T"), s("Tierdaten"), s("Rindern")}}));
}

TEST_F(Meldungen, EinFehlerDesEmpfaengersMachtDenCommitNichtUngeschehen)
{
    db::setCommitListener(t.db(), [](const QStringList &) { throw std::runtime_error("Empfänger"); });
    db::Transaction tx(t.db());
    tzeile();
    EXPECT_NO_THROW(tx.commit());
    EXPECT_EQ(t.db().scalar(s("SELECT count(*) FROM T")).toInt(), 1);
}

} // namespace
