#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kerfa::db {

// The column types of the herd database, as the reports know them. They are recovered from the
// declared column type (see docs/storage.md) or, for computed columns, from the value.
enum class JetType { Text, Memo, Byte, Short, Long, Single, Double, Currency, DateTime, Counter, Boolean, Unknown };

JetType jetTypeFromDeclaration(const QString &declaredType);
QString jetTypeName(JetType type);
bool isNumeric(JetType type);

// A failed database operation. what() and message() carry a German text for the user.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int code = 0, const QString &detail = {}, const QString &sql = {});
    QString message() const { return m_message; }
    int code() const { return m_code; }
    // SQLite's own text of the failure (English), for logs and tests; empty when not from SQLite.
    QString detail() const { return m_detail; }
    // The statement that failed, as written with its "?" placeholders (never the bound values),
    // or the step of the layer ("BEGIN", "COMMIT", "script"); for logs and tests. Empty when the
    // error did not come from running a statement.
    QString sql() const { return m_sql; }

private:
    QString m_message;
    int m_code;
    QString m_detail;
    QString m_sql;
};

// A record set read completely into memory, with a cursor as the program's windows expect:
// move first/next/previous/last, end test, row count, find first/next, values by field name.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList fields, std::vector<JetType> types, std::vector<QVector<QVariant>> rows);

    bool eof() const { return m_pos >= int(m_rows.size()) || m_rows.empty(); }
    bool bof() const { return m_pos < 0 || m_rows.empty(); }
    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    int position() const { return m_pos; }            // 0-based
    void setPosition(int pos) { m_pos = pos; }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    void movePrevious() { --m_pos; }
    void moveLast() { m_pos = int(m_rows.size()) - 1; }

    int fieldCount() const { return int(m_fields.size()); }
    const QStringList &fields() const { return m_fields; }
    QString fieldName(int column) const { return m_fields.value(column); }
    JetType fieldType(int column) const;
    int fieldIndex(const QString &name) const;     // case-insensitive; -1 when unknown

    // Values of the current row. Null QVariant for NULL; QDate for DATETIME columns.
    QVariant value(int column) const;
    QVariant value(const QString &field) const;     // throws DbError for an unknown field
    QVariant operator[](const QString &field) const { return value(field); }

    // Values of any row (0-based).
    QVariant valueAt(int row, int column) const;
    const QVector<QVariant> &row(int r) const { return m_rows[size_t(r)]; }
    const std::vector<QVector<QVariant>> &rows() const { return m_rows; }

    // Moves to the first / next row (after the current one) that meets pred; false (and the
    // position set past the end) when there is none, as DAO's NoMatch.
    bool findFirst(const std::function<bool(const Recordset &)> &pred);
    bool findNext(const std::function<bool(const Recordset &)> &pred);

private:
    QStringList m_fields;
    std::vector<JetType> m_types;
    std::vector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

class Database;

// Rolls back unless commit() was called. Nested guards join the outermost transaction.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_outer = false;
    bool m_done = false;
};

// A savepoint inside the current transaction: when it is left without release(), only what
// happened since it was set is undone, and the enclosing transaction can still commit. For loops
// that store one unit after another (one animal's booking) under a single commit. Outside a
// transaction it opens one of its own, committed by release().
class Savepoint
{
public:
    explicit Savepoint(Database &db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    void release();

private:
    Database &m_db;
    QByteArray m_name;
    bool m_failedBefore = false;
    bool m_done = false;
    std::unique_ptr<Transaction> m_own;
};

// A bulk load into a table that holds few rows yet: its indexes are taken away while the rows
// are written and made again from their stored definitions by finish(). Building an index once
// over all rows is quicker than updating it row by row when the new rows outnumber the rows
// already there (and are a thousand or more); otherwise, and for a table with a unique
// index or an index whose name this layer does not write into SQL, nothing is changed.
// Only inside a transaction: left without finish() (an exception), the transaction is marked
// failed, so it cannot commit without the indexes and its rollback brings them back.
class IndexPause
{
public:
    IndexPause(Database &db, const QString &table, qint64 newRows);
    ~IndexPause();
    IndexPause(const IndexPause &) = delete;
    IndexPause &operator=(const IndexPause &) = delete;
    bool active() const { return !m_definitions.isEmpty(); }
    void finish();

private:
    Database &m_db;
    QStringList m_definitions;   // CREATE INDEX statements as stored
};

// A large write inside a transaction (an import, a takeover): what another layer keeps per
// written row (e.g. marks written by triggers) is set aside for the run. A layer registers a hook
// on a connection, by name (registering the name again replaces the hook; the hooks belong to
// the connection and go with it); the constructor calls every hook of the connection with the
// number of rows the run is about to write, and a hook that sets something aside does so inside
// the transaction and returns what finish() runs before the commit to put it back (or an empty
// function when it set nothing aside). A hook must leave the file sound also when its finish()
// never runs: the transaction may end in a crash after the commit of a caller that skipped it.
// Left without finish() (an exception), the transaction is marked failed, as with IndexPause.
// Nested guards are allowed; a hook finds its own state in the file (whatever it set aside is
// not there).
class BulkWrite
{
public:
    using Finish = std::function<void(Database &)>;
    using Hook = std::function<Finish(Database &, qint64 newRows)>;
    static void registerHook(Database &db, const QString &name, Hook hook);

    BulkWrite(Database &db, qint64 newRows);
    ~BulkWrite();
    BulkWrite(const BulkWrite &) = delete;
    BulkWrite &operator=(const BulkWrite &) = delete;
    void finish();

private:
    Database &m_db;
    std::vector<Finish> m_finish;
};

// The current row of Database::forEachRow, read in place; valid only inside the callback.
// For passes over whole tables, where building a record set would cost more than the query.
class RowReader
{
public:
    bool isNull(int column) const;
    qint64 integer(int column) const;
    // The date a DATETIME column holds, read as record sets read it; invalid for no value.
    QDate date(int column) const;
    // The value as a record set gives it for a column without declared type.
    QVariant value(int column) const;

private:
    friend class Database;
    explicit RowReader(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    sqlite3_stmt *m_stmt;
};

// A statement prepared once and run many times with different bound values, e.g. the same
// update for every animal of the herd inside one transaction.
class PreparedStatement
{
public:
    PreparedStatement(Database &db, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;
    // Runs the statement with these values; returns the number of changed rows.
    int exec(const QVariantList &params);

private:
    Database &m_db;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_table;   // the table it writes rows of (Database::prepare), empty for none
};

// Field name and value pairs for insert and update, in column order.
using Fields = std::vector<std::pair<QString, QVariant>>;

// The receiver of a connection's change notices (notices.h).
using CommitListener = std::function<void(const QStringList &tables)>;

// The one connection to the herd database. Every value is bound as a parameter ("?"); SQL text
// is built only from identifiers and fixed fragments. Text compares, LIKE and sorting in German
// order without regard to case are available to queries through "COLLATE DE" and like(), an ear
// tag's key through lebensnummerschluessel() (core/ohrmarkenschluessel.h).
class Database
{
public:
    // Opens an existing database file. Throws DbError (German message) when the file is missing,
    // is not an SQLite database or is damaged; the file is never changed in that case.
    static std::unique_ptr<Database> open(const QString &path);
    // Opens (creating when missing) a file without any check; for building a new database.
    static std::unique_ptr<Database> openOrCreate(const QString &path);
    ~Database();

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // Runs one statement with bound values; returns the number of changed rows.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString &sql);
    // Reads the whole result of a query.
    Recordset query(const QString &sql, const QVariantList &params = {});
    // Runs a query and hands each row to fn as it is read, without keeping the result.
    void forEachRow(const QString &sql, const QVariantList &params, const std::function<void(const RowReader &)> &fn);
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    // Adds a row and returns its new ID.
    qint64 insert(const QString &table, const Fields &fields);
    // Changes the row with the given ID; returns the number of changed rows (0 or 1).
    int update(const QString &table, qint64 id, const Fields &fields);
    // Deletes the row with the given ID; returns the number of deleted rows.
    int remove(const QString &table, qint64 id);

    qint64 lastInsertId() const;
    bool tableExists(const QString &table);
    QStringList columns(const QString &table);
    // Declared Jet type of a column; Unknown when there is no such column.
    JetType columnType(const QString &table, const QString &column);

    bool inTransaction() const { return m_txDepth > 0; }

    // SQLite found the file damaged or not a database (SQLITE_CORRUPT, SQLITE_NOTADB). From then on
    // nothing more is written: a transaction under way was taken back and every further call
    // throws DbError with damagedMessage(). The handler runs once, at the first such error,
    // before that error is thrown; the owner of the connection ends the program from there.
    bool damaged() const { return m_damaged; }
    void setDamageHandler(std::function<void(const DbError &)> handler);
    // "Die Datenbank <path> ist beschädigt ... Bitte spielen Sie eine Datensicherung zurück."
    static QString damagedMessage(const QString &path);
    // True for the SQLite result codes of a damaged or foreign file.
    static bool isDamageCode(int rc);

    // Converts a value into what is stored: QDate to "yyyy-MM-dd", bool to 0/1, others as they are.
    static QVariant toStorage(const QVariant &value);
    // As toStorage, for a column whose Jet type is known: CURRENCY is rounded to four decimals,
    // an empty or blank text in a DATETIME or number column is stored as no value. insert() and
    // update() use it.
    static QVariant toStorage(const QVariant &value, JetType columnType);

private:
    friend class Transaction;
    friend class Savepoint;
    friend class PreparedStatement;
    friend class IndexPause;
    friend class BulkWrite;
    friend class NoticeBatch;
    friend void setCommitListener(Database &db, CommitListener listener);
    friend void noteChanged(Database &db, const QString &table);
    friend QString writtenTable(Database &db, const QString &sql);
    explicit Database(sqlite3 *db, QString path);
    // Prepares sql. table, when given, receives the table whose rows the statement writes, as
    // SQLite names it while it prepares the statement (writtenTable() in notices.h says which);
    // a statement that writes rows and whose table cannot be named is refused with DbError.
    sqlite3_stmt *prepare(const QString &sql, QString *table = nullptr);
    // A statement for sql from the cache of statements run before, or a newly prepared one, with
    // the table it writes rows of (as prepare() gives it). It is taken out of the cache while it
    // runs (a nested call with the same text gets its own) and handed back by recycle() once it
    // ran without error; on any error it is finalized instead.
    sqlite3_stmt *acquire(const QString &sql, QString &table);
    void recycle(const QString &sql, sqlite3_stmt *stmt, const QString &table);
    void forgetStatements();
    void bind(sqlite3_stmt *stmt, const QVariantList &params, const QString &sql);
    // Binds one value as bind() does; SQLite's result code.
    static int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
    // Throws the DbError for SQLite's result code rc; what is the statement that failed (or the
    // layer's step), kept in the error for the log.
    [[noreturn]] void fail(const QString &what, int rc);
    [[noreturn]] void fail(const QString &what, int rc, const QString &detail);
    void setUp();
    void registerFunctions();
    void refuseWhenDamaged();
    void begin();
    void commitTx();
    // False when the transaction is still open afterwards.
    bool rollbackTx();

    // SQLite's authorizer, set for the connection's life: while prepare() runs (m_seen set) it
    // notes the tables the statement itself writes rows of; otherwise it only allows.
    struct SeenWrites
    {
        QString table;    // the first table written by the statement itself (not by a trigger)
        QByteArray schema;
    };
    static int authorize(void *self, int action, const char *what, const char *column, const char *schema,
                         const char *trigger);
    QString writtenTableOf(sqlite3_stmt *stmt, const QString &sql, const SeenWrites &seen);

    // The change notices (notices.h; the steps are in notices.cpp). Kept only while the
    // connection has a listener or a batch.
    struct Notices
    {
        CommitListener listener;
        QStringList written;                        // in the running transaction
        QHash<QByteArray, qsizetype> savepoints;    // tables written before each open savepoint
        int batches = 0;
        QStringList batched;                        // committed while a batch lives
        bool kept() const { return listener || batches > 0; }
    };
    Notices m_notices;
    void tableWritten(const QString &table);
    void noticesCommitted();
    void noticesRolledBack();
    void noticeSavepointSet(const QByteArray &name);
    void noticeSavepointEnded(const QByteArray &name, bool undone);
    // Hands tables on: into the open batch, or to the listener.
    void handOn(const QStringList &tables);

    // The hooks of BulkWrite, by name, in the order first registered.
    std::vector<std::pair<QString, BulkWrite::Hook>> m_bulkWriteHooks;

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_txDepth = 0;
    bool m_txFailed = false;
    bool m_damaged = false;
    std::function<void(const DbError &)> m_damageHandler;
    // Jet types of the columns per table (keys in lower case), read once; dropped on schema changes.
    QHash<QString, QHash<QString, JetType>> m_columnTypes;
    const QHash<QString, JetType> &columnTypesOf(const QString &table);
    void forgetColumnTypesIfSchemaChanges(const QString &sql);
    // Prepared statements by SQL text, reset and without bindings, ready for the next run, with
    // the table each writes rows of. Bulk writes run the same few statements tens of thousands of
    // times; preparing each time cost more than the writing. Emptied on schema changes and when
    // the connection closes.
    struct Cached
    {
        sqlite3_stmt *stmt = nullptr;
        QString table;
    };
    QHash<QString, Cached> m_statements;
    // What the authorizer notes while prepare() runs; null otherwise.
    SeenWrites *m_seen = nullptr;
    // The prepared INSERTs of insert() with their column types, by table and field list: a bulk
    // write inserts row after row with the same few field lists, and building the text and
    // looking the statement up each time cost as much as the binding. Dropped with the other
    // statements.
    struct Einfuegung
    {
        QString table;
        QStringList names;
        QList<JetType> types;
        QString sql;
        sqlite3_stmt *stmt = nullptr;
    };
    std::vector<Einfuegung> m_einfuegungen;
    void forgetInserts();
};

// Validates an identifier (table or field name) before it is put into SQL text.
QString quoteIdentifier(const QString &name);

// German comparison without regard to case, umlauts included: "Ä" sorts with "A", "ß" with "ss".
int compareGerman(const QString &a, const QString &b);
// The folded text compareGerman compares first (ties are then broken by the exact text): for
// sorting many texts, each folded once.
QString foldGerman(const QString &s);

} // namespace kerfa::db
