// Change notices of the database's commits: the tables written per connection, handed to its
// listener by the outermost commit.
#include "notices.h"

#include "database.h"

#include <QHash>
#include <QMutex>
#include <QtGlobal>

#include <exception>
#include <utility>

namespace kerfa::db {

namespace {

// What a connection keeps for its notices. Kept beside the connection, by its address, so that
// the connection itself stays as it is; only a connection with a listener or a batch has one.
struct Notices
{
    CommitListener listener;
    QStringList written;                          // in the running transaction
    QHash<QByteArray, qsizetype> savepoints;      // tables written before each open savepoint
    int batches = 0;
    QStringList batched;                          // committed while a batch lives
    // The last statement text that wrote, and its table: a prepared statement run row after row
    // is read once.
    QString lastSql;
    QString lastTable;
};

QMutex &lock()
{
    static QMutex m;
    return m;
}

QHash<const Database *, Notices> &allNotices()
{
    static QHash<const Database *, Notices> all;
    return all;
}

// The connection's notices, or nullptr when it keeps none. Only under lock().
Notices *find(const Database &db)
{
    const auto it = allNotices().find(&db);
    return it == allNotices().end() ? nullptr : &it.value();
}

void add(QStringList &tables, const QString &table)
{
    if (!tables.isEmpty() && tables.constLast().compare(table, Qt::CaseInsensitive) == 0)
        return;
    if (!tables.contains(table, Qt::CaseInsensitive))
        tables << table;
}

// Hands tables on: into the open batch, or to the listener (called without the lock, so that it
// may use the connection).
void handOn(const Database &db, const QStringList &tables)
{
    if (tables.isEmpty())
        return;
    CommitListener listener;
    {
        QMutexLocker locker(&lock());
        Notices *n = find(db);
        if (!n)
            return;
        if (n->batches > 0) {
            for (const QString &t : tables)
                add(n->batched, t);
            return;
        }
        listener = n->listener;
    }
    if (!listener)
        return;
    // What was written is committed: a listener that fails must not make it look undone.
    try {
        listener(tables);
    } catch (const std::exception &e) {
        qWarning("kerfa: the change notice of %s failed: %s", qPrintable(tables.join(u',')), e.what());
    } catch (...) {
        qWarning("kerfa: the change notice of %s failed", qPrintable(tables.join(u',')));
    }
}

} // namespace

QString writtenTable(QStringView sql)
{
    qsizetype i = 0;
    const auto blanks = [&] {
        while (i < sql.size() && sql[i].isSpace())
            ++i;
    };
    const auto word = [&] {
        blanks();
        const qsizetype from = i;
        while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
            ++i;
        return sql.mid(from, i - from);
    };
    const auto is = [](QStringView w, QStringView expected) { return w.compare(expected, Qt::CaseInsensitive) == 0; };
    // "OR <conflict rule>" after INSERT or UPDATE is passed over.
    const auto conflictRule = [&] {
        const qsizetype back = i;
        if (is(word(), u"OR"))
            word();
        else
            i = back;
    };
    const QStringView w = word();
    if (is(w, u"INSERT")) {
        conflictRule();
        if (!is(word(), u"INTO"))
            return {};
    } else if (is(w, u"UPDATE")) {
        conflictRule();
    } else if (is(w, u"REPLACE")) {
        if (!is(word(), u"INTO"))
            return {};
    } else if (is(w, u"DELETE")) {
        if (!is(word(), u"FROM"))
            return {};
    } else {
        return {};
    }
    // The table's name, quoted or bare, maybe after a schema name.
    for (;;) {
        blanks();
        if (i >= sql.size())
            return {};
        QString name;
        const QChar open = sql[i];
        if (open == u'"' || open == u'[' || open == u'`') {
            const QChar close = open == u'[' ? QChar(u']') : open;
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                return {};
            name = sql.mid(i + 1, end - i - 1).toString();
            i = end + 1;
        } else {
            name = word().toString();
        }
        if (i < sql.size() && sql[i] == u'.') {
            ++i;
            continue;
        }
        return name;
    }
}

void setCommitListener(Database &db, CommitListener listener)
{
    QMutexLocker locker(&lock());
    if (listener) {
        allNotices()[&db].listener = std::move(listener);
    } else if (Notices *n = find(db)) {
        n->listener = nullptr;
        if (n->batches == 0)
            allNotices().remove(&db);
    }
}

void noteChanged(Database &db, const QString &table)
{
    detail::tableWritten(db, table);
}

NoticeBatch::NoticeBatch(Database &db) : m_db(db)
{
    QMutexLocker locker(&lock());
    ++allNotices()[&db].batches;
}

NoticeBatch::~NoticeBatch()
{
    QStringList tables;
    {
        QMutexLocker locker(&lock());
        Notices *n = find(m_db);
        if (!n || --n->batches > 0)
            return;
        tables = std::exchange(n->batched, {});
    }
    handOn(m_db, tables);
}

namespace detail {

void statementWrote(Database &db, const QString &sql)
{
    QString table;
    {
        QMutexLocker locker(&lock());
        Notices *n = find(db);
        if (!n)
            return;
        // The same text again (a prepared statement, a cached one): shares its data.
        if (n->lastSql.constData() != sql.constData() || n->lastSql.size() != sql.size()) {
            n->lastSql = sql;
            n->lastTable = writtenTable(sql);
        }
        table = n->lastTable;
    }
    if (!table.isEmpty())
        tableWritten(db, table);
}

void tableWritten(Database &db, const QString &table)
{
    QStringList atOnce;
    {
        QMutexLocker locker(&lock());
        Notices *n = find(db);
        if (!n)
            return;
        add(n->written, table);
        // A statement outside a transaction has committed by itself.
        if (!db.inTransaction())
            atOnce = std::exchange(n->written, {});
    }
    handOn(db, atOnce);
}

void committed(Database &db)
{
    QStringList tables;
    {
        QMutexLocker locker(&lock());
        Notices *n = find(db);
        if (!n)
            return;
        tables = std::exchange(n->written, {});
        n->savepoints.clear();
    }
    handOn(db, tables);
}

void rolledBack(const Database &db)
{
    QMutexLocker locker(&lock());
    if (Notices *n = find(db)) {
        n->written.clear();
        n->savepoints.clear();
    }
}

void savepointSet(const Database &db, const QByteArray &name)
{
    QMutexLocker locker(&lock());
    if (Notices *n = find(db))
        n->savepoints.insert(name, n->written.size());
}

void savepointEnded(const Database &db, const QByteArray &name, bool undone)
{
    QMutexLocker locker(&lock());
    Notices *n = find(db);
    if (!n)
        return;
    const auto it = n->savepoints.constFind(name);
    if (it == n->savepoints.cend())
        return;
    if (undone && n->written.size() > it.value())
        n->written.resize(it.value());
    n->savepoints.erase(it);
}

void forgetNotices(const Database *db)
{
    QMutexLocker locker(&lock());
    allNotices().remove(db);
}

} // namespace detail

} // namespace kerfa::db
