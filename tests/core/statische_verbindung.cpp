// A program whose connection lives in a function-local static made before any other static of
// the program: static destruction ends it last, after every other static is gone. Its change
// notices and bulk-write hooks are its own, so closing it needs nothing that is gone by then.
// Run as a process of its own by Aenderungsmeldung.EineStatischeVerbindungSchliesstAlsLetzte
// (test_aenderungsmeldung.cpp): argument the database file to make; prints the number of
// notices and ends through static destruction.
#include "core/aenderungsmelder.h"
#include "core/db/database.h"
#include "core/db/notices.h"

#include <cstdio>
#include <memory>

namespace {

kerfa::db::Database &verbindung(const QString &pfad)
{
    static const std::unique_ptr<kerfa::db::Database> db = kerfa::db::Database::openOrCreate(pfad);
    return *db;
}

kerfa::Aenderungsmelder &melder()
{
    static kerfa::Aenderungsmelder m;
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace kerfa;
    if (argc != 2)
        return 2;
    // The first static of the program, made before anything of the database layer is used.
    db::Database &db = verbindung(QString::fromLocal8Bit(argv[1]));
    aenderungenMelden(db, melder());
    int meldungen = 0;
    QObject::connect(&melder(), &Aenderungsmelder::tabellenGeaendert, &melder(),
                     [&meldungen](const QStringList &) { ++meldungen; });
    db::BulkWrite::registerHook(db, QStringLiteral("Probe"), [](db::Database &, qint64) { return db::BulkWrite::Finish(); });

    db.execScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)"));
    {
        db::NoticeBatch buendel(db);
        db::Transaction tx(db);
        db::BulkWrite gross(db, 1);
        {
            db::Savepoint einheit(db);
            db.insert(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("a")}});
            einheit.release();
        }
        gross.finish();
        tx.commit();
    }
    db.exec(QStringLiteral("UPDATE T SET Name = 'b'"));

    // The listener and the hook stay set: the connection takes them with it when it closes.
    std::printf("%d\n", meldungen);
    std::fflush(stdout);
    return meldungen == 2 ? 0 : 1;
}
