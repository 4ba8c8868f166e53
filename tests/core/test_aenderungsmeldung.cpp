// The change notices of the database's commits: what a transaction wrote is told once, after
// its outermost commit, and nothing of what was rolled back.
#include "testcontext.h"
#include "core/db/notices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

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

// The table as SQLite names it while it prepares the statement: whatever the statement's form,
// a writing statement's own table or, when SQLite names none, a database error at its first run.
TEST_F(Meldungen, DieTabelleEinerSchreibendenAnweisung)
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
        {"REPLACE INTO `T` VALUES (1, 'a')", "T"},
        {"WITH neu(Name) AS (SELECT 'b') INSERT INTO T (Name) SELECT Name FROM neu", "T"},
        {"with alt as (select ID from T) delete from \"main\".\"t\" where ID in (select ID from alt)", "T"},
        {"/* Kommentar */ -- Zeile\n UPDATE [main].T SET Name = ?", "T"},
        {"INSERT INTO T (Name) VALUES (?) ON CONFLICT DO NOTHING RETURNING ID", "T"},
        {"UPDATE T SET Name = Tierdaten.Lebensnr FROM Tierdaten WHERE Tierdaten.ID = T.ID", "T"},
        {"WITH n AS (SELECT 1) SELECT * FROM n", ""},
        {"SELECT * FROM Tierdaten", ""},
        {"CREATE TABLE U (ID INTEGER)", ""},
        {"DROP INDEX IF EXISTS i", ""},
        {"PRAGMA user_version = 3", ""},
        {"VACUUM", ""},
        {"", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(db::writtenTable(t.db(), s(f.sql)), s(f.tabelle)) << f.sql;

    // A write through a view names the view, not the tables its trigger writes: refused, as is
    // a statement SQLite does not take.
    t.db().execScript(s("CREATE VIEW V AS SELECT ID, Name FROM T; "
                        "CREATE TRIGGER V_neu INSTEAD OF INSERT ON V BEGIN INSERT INTO T (Name) VALUES (NEW.Name); END;"));
    for (const char *sql : {"INSERT INTO V (Name) VALUES (?)", "WITH n(x) AS (SELECT 1) INSERT INTO V (Name) SELECT x FROM n",
                            "DELETE T"})
        EXPECT_THROW(db::writtenTable(t.db(), s(sql)), db::DbError) << sql;
    EXPECT_THROW(t.db().exec(s("INSERT INTO V (Name) VALUES (?)"), {s("a")}), db::DbError);
    EXPECT_EQ(t.db().scalar(s("SELECT count(*) FROM T")).toInt(), 0);

    // Run, a statement with a WITH clause is told as any other.
    EXPECT_EQ(t.db().exec(s("WITH neu(Name) AS (SELECT 'b') INSERT INTO T (Name) SELECT Name FROM neu")), 1);
    EXPECT_EQ(t.db().query(s("WITH alt AS (SELECT ID FROM T) UPDATE T SET Name = 'c' WHERE ID IN (SELECT ID FROM alt) "
                             "RETURNING ID"))
                  .recordCount(),
              1);
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{s("T")}, {s("T")}}));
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

// A connection kept in a function-local static made before every other static of its program
// is closed by static destruction after all of them: its notices and hooks are its own, so it
// closes cleanly. The program (statische_verbindung.cpp) runs as a process of its own and ends
// through static destruction, with glibc filling freed memory with a pattern (MALLOC_PERTURB_),
// so that a close that reads freed memory fails also outside the sanitizer build (the notices
// kept in a static table beside the connections crashed it so); in the sanitizer build the
// test's sanitizer options pass on to the child, whose first finding aborts it.
TEST(Aenderungsmeldung, EineStatischeVerbindungSchliesstAlsLetzte)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QByteArray programm = KERFA_STATISCHE_VERBINDUNG;
    const QByteArray datei = QFile::encodeName(QDir(ordner.path()).filePath(s("kerfa.mdb")));
    const QByteArray ausgabe = QFile::encodeName(QDir(ordner.path()).filePath(s("ausgabe.txt")));
    const QByteArray fehler = QFile::encodeName(QDir(ordner.path()).filePath(s("fehler.txt")));
    // glibc fills freed memory with a pattern, also the small blocks it would keep in its
    // per-thread cache untouched otherwise.
    std::vector<std::string> umgebung{"MALLOC_PERTURB_=165", "GLIBC_TUNABLES=glibc.malloc.tcache_count=0"};
    for (char **e = environ; *e; ++e) {
        const std::string eintrag(*e);
        if (eintrag.rfind("MALLOC_PERTURB_=", 0) != 0 && eintrag.rfind("GLIBC_TUNABLES=", 0) != 0)
            umgebung.push_back(eintrag);
    }
    std::vector<char *> envp;
    for (std::string &e : umgebung)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(programm.constData()), const_cast<char *>(datei.constData()), nullptr};

    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const int out = ::open(ausgabe.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(fehler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    const auto lesen = [](const QByteArray &pfad) {
        QFile f(QFile::decodeName(pfad));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(nicht lesbar)");
    };
    const std::string meldung = lesen(fehler);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << meldung;
    EXPECT_EQ(WEXITSTATUS(status), 0) << meldung;
    EXPECT_EQ(lesen(ausgabe), "2\n");
    EXPECT_EQ(meldung, "");
}

} // namespace
