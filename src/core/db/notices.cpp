// Change notices of the database's commits: the tables written, kept by the connection itself
// and handed to its listener by the outermost commit.
#include "notices.h"

#include <QtGlobal>

#include <exception>
#include <utility>

namespace kerfa::db {

namespace {

void add(QStringList &tables, const QString &table)
{
    if (!tables.isEmpty() && tables.constLast().compare(table, Qt::CaseInsensitive) == 0)
        return;
    if (!tables.contains(table, Qt::CaseInsensitive))
        tables << table;
}

} // namespace

void setCommitListener(Database &db, CommitListener listener)
{
    db.m_notices.listener = std::move(listener);
    // Without listener and batch the connection keeps nothing.
    if (!db.m_notices.kept())
        db.m_notices = {};
}

void noteChanged(Database &db, const QString &table)
{
    db.tableWritten(table);
}

NoticeBatch::NoticeBatch(Database &db) : m_db(db)
{
    ++db.m_notices.batches;
}

NoticeBatch::~NoticeBatch()
{
    Database::Notices &n = m_db.m_notices;
    if (--n.batches > 0)
        return;
    const QStringList tables = std::exchange(n.batched, {});
    m_db.handOn(tables);
}

void Database::handOn(const QStringList &tables)
{
    if (tables.isEmpty() || !m_notices.kept())
        return;
    if (m_notices.batches > 0) {
        for (const QString &t : tables)
            add(m_notices.batched, t);
        return;
    }
    // A copy: the listener may set another one.
    const CommitListener listener = m_notices.listener;
    // What was written is committed: a listener that fails must not make it look undone.
    try {
        listener(tables);
    } catch (const std::exception &e) {
        qWarning("kerfa: the change notice of %s failed: %s", qPrintable(tables.join(u',')), e.what());
    } catch (...) {
        qWarning("kerfa: the change notice of %s failed", qPrintable(tables.join(u',')));
    }
}

void Database::tableWritten(const QString &table)
{
    if (!m_notices.kept())
        return;
    add(m_notices.written, table);
    // A statement outside a transaction has committed by itself.
    if (!inTransaction())
        handOn(std::exchange(m_notices.written, {}));
}

void Database::noticesCommitted()
{
    m_notices.savepoints.clear();
    handOn(std::exchange(m_notices.written, {}));
}

void Database::noticesRolledBack()
{
    m_notices.written.clear();
    m_notices.savepoints.clear();
}

void Database::noticeSavepointSet(const QByteArray &name)
{
    if (m_notices.kept())
        m_notices.savepoints.insert(name, m_notices.written.size());
}

void Database::noticeSavepointEnded(const QByteArray &name, bool undone)
{
    const auto it = m_notices.savepoints.constFind(name);
    if (it == m_notices.savepoints.cend())
        return;
    if (undone && m_notices.written.size() > it.value())
        m_notices.written.resize(it.value());
    m_notices.savepoints.erase(it);
}

} // namespace kerfa::db
