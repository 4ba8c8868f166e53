// Transactions and savepoints (whose commit hands on the change notices, notices.h), and the
// guards of large writes inside one: the index pause and the bulk write.
#include "database.h"
#include "errors.h"
#include "notices.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace kerfa::db {

using detail::fromUtf8;

// ---------------------------------------------------------------- transaction

Transaction::Transaction(Database &db) : m_db(db)
{
    m_outer = db.m_txDepth == 0;
    if (m_outer)
        db.begin();
    ++db.m_txDepth;
}

Transaction::~Transaction()
{
    if (!m_done) {
        --m_db.m_txDepth;
        if (m_outer) {
            m_db.rollbackTx();
        } else {
            m_db.m_txFailed = true;
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    --m_db.m_txDepth;
    if (m_outer) {
        if (m_db.m_txFailed) {
            m_db.rollbackTx();
            throw DbError(QStringLiteral("Die Änderungen wurden nicht gespeichert, weil ein Teil davon fehlschlug."));
        }
        m_db.commitTx();
        m_db.noticesCommitted();
    }
}

// ---------------------------------------------------------------- savepoint

Savepoint::Savepoint(Database &db) : m_db(db)
{
    if (db.m_txDepth == 0)
        m_own = std::make_unique<Transaction>(db);
    static quint64 counter = 0;
    m_name = "kerfa_sp" + QByteArray::number(++counter);
    m_failedBefore = db.m_txFailed;
    db.refuseWhenDamaged();
    const int rc = sqlite3_exec(db.m_db, ("SAVEPOINT " + m_name).constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        db.fail(QStringLiteral("SAVEPOINT"), rc);
    db.noticeSavepointSet(m_name);
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    const int undone = sqlite3_exec(m_db.m_db, ("ROLLBACK TO " + m_name).constData(), nullptr, nullptr, nullptr);
    const int released = sqlite3_exec(m_db.m_db, ("RELEASE " + m_name).constData(), nullptr, nullptr, nullptr);
    // What failed after the savepoint is undone with it. When the savepoint could not be taken
    // back, the enclosing transaction holds changes nobody wants: it must not commit.
    if (undone == SQLITE_OK && released == SQLITE_OK)
        m_db.m_txFailed = m_failedBefore;
    else
        m_db.m_txFailed = true;
    m_db.noticeSavepointEnded(m_name, true);
}

void Savepoint::release()
{
    if (m_done)
        return;
    // A nested guard that failed after the savepoint: undone by the destructor.
    if (m_db.m_txFailed && !m_failedBefore)
        throw DbError(QStringLiteral("Die Änderungen wurden nicht gespeichert, weil ein Teil davon fehlschlug."));
    const int rc = sqlite3_exec(m_db.m_db, ("RELEASE " + m_name).constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        m_db.fail(QStringLiteral("RELEASE"), rc);
    m_done = true;
    m_db.noticeSavepointEnded(m_name, false);
    if (m_own)
        m_own->commit();
}

// ---------------------------------------------------------------- index pause

IndexPause::IndexPause(Database &db, const QString &table, qint64 newRows) : m_db(db)
{
    if (db.m_txDepth == 0)
        throw DbError(QStringLiteral("Interner Fehler: Indizes werden nur innerhalb einer Transaktion ausgesetzt."));
    constexpr qint64 mindestens = 1000;
    if (newRows < mindestens)
        return;
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(table))).toLongLong() >= newRows)
        return;
    QStringList namen, definitionen;
    bool geeignet = true;
    db.forEachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                 "COLLATE NOCASE ORDER BY rowid"),
                  {table}, [&](const RowReader &r) {
                      const QString sql = r.value(1).toString();
                      // An index SQLite made itself (UNIQUE or PRIMARY KEY of the table) has no text.
                      if (r.isNull(1) || !sql.startsWith(QLatin1String("CREATE INDEX "), Qt::CaseInsensitive))
                          geeignet = false;
                      namen << r.value(0).toString();
                      definitionen << sql;
                  });
    for (const QString &name : std::as_const(namen)) {
        try {
            quoteIdentifier(name);
        } catch (const DbError &) {
            geeignet = false;
        }
    }
    if (!geeignet || namen.isEmpty())
        return;
    for (const QString &name : std::as_const(namen))
        db.exec(QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(name)));
    m_definitions = definitionen;
}

IndexPause::~IndexPause()
{
    if (!m_definitions.isEmpty())
        m_db.m_txFailed = true;
}

void IndexPause::finish()
{
    const QStringList definitionen = std::exchange(m_definitions, {});
    try {
        for (const QString &sql : definitionen)
            m_db.exec(sql);
    } catch (...) {
        m_db.m_txFailed = true;
        throw;
    }
}

// ---------------------------------------------------------------- bulk write

void BulkWrite::registerHook(Database &db, const QString &name, Hook hook)
{
    for (auto &h : db.m_bulkWriteHooks)
        if (h.first == name) {
            h.second = std::move(hook);
            return;
        }
    db.m_bulkWriteHooks.emplace_back(name, std::move(hook));
}

BulkWrite::BulkWrite(Database &db, qint64 newRows) : m_db(db)
{
    if (db.m_txDepth == 0)
        throw DbError(QStringLiteral("Interner Fehler: Massenschreiben nur innerhalb einer Transaktion."));
    try {
        // A copy: a hook may register another one.
        const auto hooks = db.m_bulkWriteHooks;
        for (const auto &h : hooks)
            if (Finish f = h.second(db, newRows))
                m_finish.push_back(std::move(f));
    } catch (...) {
        if (!m_finish.empty())
            m_db.m_txFailed = true;
        throw;
    }
}

BulkWrite::~BulkWrite()
{
    if (!m_finish.empty())
        m_db.m_txFailed = true;
}

void BulkWrite::finish()
{
    const std::vector<Finish> finish = std::exchange(m_finish, {});
    try {
        for (auto it = finish.rbegin(); it != finish.rend(); ++it)
            (*it)(m_db);
    } catch (...) {
        m_db.m_txFailed = true;
        throw;
    }
}

// ---------------------------------------------------------------- the connection's transaction

void Database::begin()
{
    refuseWhenDamaged();
    // A transaction whose ROLLBACK failed earlier is still open: take it back before a new one.
    if (!sqlite3_get_autocommit(m_db) && !rollbackTx())
        fail(QStringLiteral("ROLLBACK"), sqlite3_errcode(m_db));
    m_txFailed = false;
    noticesRolledBack();
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("BEGIN"), rc);
}

void Database::commitTx()
{
    refuseWhenDamaged();
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = fromUtf8(sqlite3_errmsg(m_db));
        // COMMIT may fail and leave the transaction open (a busy file); it is taken back here.
        if (!sqlite3_get_autocommit(m_db))
            rollbackTx();
        fail(QStringLiteral("COMMIT"), rc, reason);
    }
}

bool Database::rollbackTx()
{
    m_txFailed = false;
    noticesRolledBack();
    if (sqlite3_get_autocommit(m_db))
        return true;
    const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A failed ROLLBACK leaves the transaction open; the next begin() tries again.
    return rc == SQLITE_OK || sqlite3_get_autocommit(m_db);
}

} // namespace kerfa::db
