#pragma once

// Change notices of the database's commits.
//
// Every statement that changes rows marks its table as written: insert(), update(), remove(),
// and exec(), query() or a PreparedStatement of INSERT, REPLACE, UPDATE or DELETE (also after a
// WITH clause; the statement's own table, not one a trigger writes). The outermost commit hands
// the written tables, in the order first written, to the connection's commit listener once; a
// statement outside a transaction hands its table on at once. A rollback forgets them; a
// savepoint that is undone forgets the tables first written after it. Nothing is handed on
// while a NoticeBatch of the connection lives. A connection without a listener and without a
// batch keeps no notices. The notices are the connection's own (members of db::Database): they
// live and end with it.

#include "database.h"

#include <QString>
#include <QStringList>

namespace kerfa::db {

// The listener of the connection's commits (an empty one ends the notices). A listener that
// throws is logged; the commit stays done. The session and the tests bind their connection to
// the session's change notifier with aenderungenMelden (core/aenderungsmelder.h).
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

// The table whose rows the statement writes, as SQLite names it while it prepares the statement
// on this connection (as the schema declares it, without quotes or schema name): the target of
// an INSERT, REPLACE, UPDATE or DELETE, also after a WITH clause; empty for any other statement
// (a query, a schema change, a pragma, VACUUM). Throws DbError for a statement SQLite refuses,
// and for one that writes rows of a table it cannot name, or writes through a view (whose
// triggers' tables would not be told): a developer's error, met the first time the statement
// runs. Every statement the layer prepares is read so.
QString writtenTable(Database &db, const QString &sql);

} // namespace kerfa::db
