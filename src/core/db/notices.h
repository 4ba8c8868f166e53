#pragma once

// Change notices of the database's commits.
//
// Every statement that changes rows marks its table as written: insert(), update(), remove(),
// and exec() or a PreparedStatement of INSERT, REPLACE, UPDATE or DELETE (the statement's own
// table, not one a trigger writes). The outermost commit hands the written tables, in the order
// first written, to the connection's commit listener once; a statement outside a transaction
// hands its table on at once. A rollback forgets them; a savepoint that is undone forgets the
// tables first written after it. Nothing is handed on while a NoticeBatch of the connection
// lives. A connection without a listener and without a batch keeps no notices.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace kerfa::db {

class Database;

using CommitListener = std::function<void(const QStringList &tables)>;

// The listener of the connection's commits (an empty one ends the notices). A listener that
// throws is logged; the commit stays done.
void setCommitListener(Database &db, CommitListener listener);

// Marks a table as changed in the running transaction (at once outside one) although no
// statement of this connection may write it: a pass that is to tell its table also when it
// finds nothing to write, a table emptied whether or not it held rows.
void noteChanged(Database &db, const QString &table);

// Holds back the notices of the commits made while it lives and hands all their tables to the
// listener once, when the last batch of the connection ends: a bulk import with the work after
// its commit, a window whose writes its opener is to learn of when it closes. The tables of a
// transaction that was rolled back are not among them. Batches nest; the connection must
// outlive them.
class NoticeBatch
{
public:
    explicit NoticeBatch(Database &db);
    ~NoticeBatch();
    NoticeBatch(const NoticeBatch &) = delete;
    NoticeBatch &operator=(const NoticeBatch &) = delete;

private:
    Database &m_db;
};

// The table an INSERT, REPLACE, UPDATE or DELETE statement writes (as written, without quotes or
// schema name); empty for any other statement.
QString writtenTable(QStringView sql);

// The database layer's own steps (database.cpp, transaction.cpp).
namespace detail {
void statementWrote(Database &db, const QString &sql);
void tableWritten(Database &db, const QString &table);
void committed(Database &db);
void rolledBack(const Database &db);
void savepointSet(const Database &db, const QByteArray &name);
void savepointEnded(const Database &db, const QByteArray &name, bool undone);
void forgetNotices(const Database *db);
} // namespace detail

} // namespace kerfa::db
