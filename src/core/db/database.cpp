// The connection to the herd database: opening, running statements with bound values, reading
// results, and the statement caches.
#include "database.h"
#include "errors.h"
#include "notices.h"

#include <algorithm>

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <utility>

namespace kerfa::db {

using detail::fromUtf8;
using detail::germanMessage;

namespace {

// The date at the start of a stored text as record sets read it: QDate::fromString of its first
// ten characters in ISO form. The stored form "yyyy-MM-dd" is read without making a QString.
QDate isoDatumLesen(const char *t, int n)
{
    const auto ziffer = [t](int i) { return t[i] >= '0' && t[i] <= '9'; };
    if (n >= 10 && ziffer(0) && ziffer(1) && ziffer(2) && ziffer(3) && t[4] == '-' && ziffer(5) && ziffer(6)
        && t[7] == '-' && ziffer(8) && ziffer(9)) {
        const int y = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
        const int m = (t[5] - '0') * 10 + (t[6] - '0');
        const int d = (t[8] - '0') * 10 + (t[9] - '0');
        return QDate::isValid(y, m, d) ? QDate(y, m, d) : QDate();
    }
    return QDate::fromString(QString::fromUtf8(t, n).left(10), Qt::ISODate);
}

// Whether a statement is of a kind that writes rows: INSERT, REPLACE, UPDATE or DELETE, also
// after a WITH clause (a WITH before a query is read-only and never asked about). Leading blanks
// and comments are passed over.
bool writesRows(QStringView sql)
{
    qsizetype i = 0;
    for (;;) {
        while (i < sql.size() && sql[i].isSpace())
            ++i;
        if (sql.mid(i, 2) == u"--") {
            const qsizetype end = sql.indexOf(u'\n', i);
            if (end < 0)
                return false;
            i = end + 1;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < sql.size() && sql[end].isLetter())
        ++end;
    const QStringView word = sql.mid(i, end - i);
    for (const char16_t *kind : {u"INSERT", u"REPLACE", u"UPDATE", u"DELETE", u"WITH"})
        if (word.compare(QStringView(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

Database::Database(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path))
{
}

void Database::setUp()
{
    // A collation or function that is missing would only show later, as "no such collation
    // sequence" on every sorted query: a connection without them is not handed out.
    registerFunctions();
    // Tells prepare() which table a statement writes (writtenTable, notices.h). Set before the
    // first statement: setting it makes SQLite prepare every statement made before again.
    int rc = sqlite3_set_authorizer(m_db, &Database::authorize, this);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(m_db, 2000);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    // The event tables carry many indexes; a page cache of 64 MB keeps their pages in memory
    // while a large herd is written or read (SQLite's default of 2 MB makes bulk writes thrash).
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    // Statement journals and savepoints keep their copies of the pages in memory instead of a
    // temporary file each: a bulk import with a savepoint per row would otherwise write a file
    // per row.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("PRAGMA"), rc);
}

Database::~Database()
{
    forgetStatements();
    if (m_db)
        sqlite3_close_v2(m_db);
}

std::unique_ptr<Database> Database::open(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw DbError(QStringLiteral("Die Datenbank %1 ist nicht vorhanden.").arg(path), SQLITE_CANTOPEN);
    sqlite3 *h = nullptr;
    const int flags = QFileInfo(path).isWritable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString detail = h ? fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close_v2(h);
        throw DbError(germanMessage(rc, detail), rc);
    }
    // sqlite opens lazily: read the schema now so that a file that is no database is refused here.
    char *err = nullptr;
    rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString detail = fromUtf8(err);
        sqlite3_free(err);
        sqlite3_close_v2(h);
        throw DbError(germanMessage(rc, detail), rc);
    }
    std::unique_ptr<Database> d(new Database(h, path));
    d->setUp();
    return d;
}

std::unique_ptr<Database> Database::openOrCreate(const QString &path)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString detail = h ? fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close_v2(h);
        throw DbError(germanMessage(rc, detail), rc);
    }
    std::unique_ptr<Database> d(new Database(h, path));
    d->setUp();
    return d;
}

int Database::authorize(void *self, int action, const char *what, const char *, const char *schema,
                        const char *trigger)
{
    // Only the statement's own writes count, not those of the triggers SQLite prepares with it.
    SeenWrites *seen = static_cast<Database *>(self)->m_seen;
    if (seen && !trigger && what && seen->table.isEmpty()
        && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)) {
        seen->table = fromUtf8(what);
        seen->schema = schema ? QByteArray(schema) : QByteArray("main");
    }
    return SQLITE_OK;
}

QString Database::writtenTableOf(sqlite3_stmt *stmt, const QString &sql, const SeenWrites &seen)
{
    if (!stmt || sqlite3_stmt_readonly(stmt) || !writesRows(sql))
        return {};
    // A statement that writes rows and whose table SQLite did not name, or that writes through a
    // view, would change rows without a notice: refused at once, so that the first such
    // statement anyone writes is found.
    if (seen.table.isEmpty())
        throw DbError(QStringLiteral("Interner Fehler: Die Tabelle, in die die Anweisung \"%1\" schreibt, ist nicht "
                                     "bekannt; ihre Änderungen würden nicht gemeldet.")
                          .arg(sql),
                      0, {}, sql);
    if (sqlite3_table_column_metadata(m_db, seen.schema.constData(), seen.table.toUtf8().constData(), nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw DbError(QStringLiteral("Interner Fehler: Die Anweisung \"%1\" schreibt über die Sicht %2; die Tabellen, "
                                     "die deren Trigger schreiben, würden nicht gemeldet.")
                          .arg(sql, seen.table),
                      0, {}, sql);
    return seen.table;
}

sqlite3_stmt *Database::prepare(const QString &sql, QString *table)
{
    refuseWhenDamaged();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    SeenWrites seen;
    m_seen = &seen;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    m_seen = nullptr;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(sql, rc);
    }
    try {
        const QString written = writtenTableOf(stmt, sql, seen);
        if (table)
            *table = written;
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

sqlite3_stmt *Database::acquire(const QString &sql, QString &table)
{
    refuseWhenDamaged();
    const auto it = m_statements.find(sql);
    if (it == m_statements.end())
        return prepare(sql, &table);
    sqlite3_stmt *stmt = it->stmt;
    table = it->table;
    m_statements.erase(it);
    return stmt;
}

void Database::recycle(const QString &sql, sqlite3_stmt *stmt, const QString &table)
{
    // Bounded so that statements built with varying text (field lists, IN lists) cannot pile up.
    constexpr int kMaxStatements = 200;
    if (m_damaged || m_statements.contains(sql) || m_statements.size() >= kMaxStatements) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_statements.insert(sql, Cached{stmt, table});
}

void Database::forgetStatements()
{
    forgetInserts();
    for (const Cached &c : std::as_const(m_statements))
        sqlite3_finalize(c.stmt);
    m_statements.clear();
}

QString writtenTable(Database &db, const QString &sql)
{
    QString table;
    sqlite3_finalize(db.prepare(sql, &table));
    return table;
}

QVariant Database::toStorage(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate)) : QVariant();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(value.toDateTime().date().toString(Qt::ISODate)) : QVariant();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QVariant Database::toStorage(const QVariant &value, JetType columnType)
{
    if (columnType == JetType::Currency && value.isValid() && !value.isNull()) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (ok && std::isfinite(v))
            return std::round(v * 10000.0) / 10000.0;
    }
    // An empty entry field means "no value" for a date or a number, never an empty text.
    if ((columnType == JetType::DateTime || (isNumeric(columnType) && columnType != JetType::Counter))
        && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};
    return toStorage(value);
}

const QHash<QString, JetType> &Database::columnTypesOf(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_columnTypes.find(key);
    if (it == m_columnTypes.end()) {
        QHash<QString, JetType> types;
        const Recordset rs = query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
        for (const auto &row : rs.rows())
            types.insert(row[0].toString().toLower(), jetTypeFromDeclaration(row[1].toString()));
        it = m_columnTypes.insert(key, types);
    }
    return it.value();
}

void Database::forgetColumnTypesIfSchemaChanges(const QString &sql)
{
    const QStringView v = QStringView(sql).trimmed();
    for (const char16_t *word : {u"CREATE", u"DROP", u"ALTER"})
        if (v.startsWith(QStringView(word), Qt::CaseInsensitive)) {
            m_columnTypes.clear();
            forgetStatements();
        }
}

void Database::bind(sqlite3_stmt *stmt, const QVariantList &params, const QString &sql)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        sqlite3_finalize(stmt);
        throw DbError(QStringLiteral("Interner Fehler: %1 Werte für %2 Platzhalter in \"%3\".")
                          .arg(params.size()).arg(expected).arg(sql),
                      0, {}, sql);
    }
    for (int i = 0; i < params.size(); ++i) {
        const int rc = bindValue(stmt, i + 1, params[i]);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(sql, rc);
        }
    }
}

int Database::bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // Dates are bound as "yyyy-MM-dd" without going through QString: whole-herd passes bind
    // tens of thousands of them.
    if (value.typeId() == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
            char iso[10];
            const int teile[3] = {d.year(), d.month(), d.day()};
            const int stellen[3] = {4, 2, 2};
            int pos = 0;
            for (int t = 0; t < 3; ++t) {
                if (t)
                    iso[pos++] = '-';
                for (int k = stellen[t] - 1, v = teile[t]; k >= 0; --k, v /= 10)
                    iso[pos + k] = char('0' + v % 10);
                pos += stellen[t];
            }
            return sqlite3_bind_text(stmt, index, iso, 10, SQLITE_TRANSIENT);
        }
    }
    const QVariant v = toStorage(value);
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::Long: case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

int Database::exec(const QString &sql, const QVariantList &params)
{
    forgetColumnTypesIfSchemaChanges(sql);
    QString table;
    sqlite3_stmt *stmt = acquire(sql, table);
    bind(stmt, params, sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_finalize(stmt);
        fail(sql, rc);
    }
    // sqlite3_changes() keeps the count of the last INSERT, UPDATE or DELETE for other
    // statements; only one that writes rows (it has its table) is told.
    const int changed = sqlite3_changes(m_db);
    recycle(sql, stmt, table);
    if (changed > 0 && !table.isEmpty())
        tableWritten(table);
    return changed;
}

void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const RowReader &)> &fn)
{
    QString table;
    sqlite3_stmt *stmt = acquire(sql, table);
    bind(stmt, params, sql);
    // The statement is finalized also when the callback throws.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(stmt, sqlite3_finalize);
    const RowReader row(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        fn(row);
    if (rc != SQLITE_DONE)
        fail(sql, rc);
    // A writing statement with RETURNING.
    const bool wrote = !table.isEmpty() && sqlite3_changes(m_db) > 0;
    recycle(sql, guard.release(), table);
    if (wrote)
        tableWritten(table);
}

bool RowReader::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 RowReader::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QDate RowReader::date(int column) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
        return {};
    // "yyyy-MM-dd", maybe followed by a time: the form the layer stores.
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    if (n < 10 || t[4] != '-' || t[7] != '-')
        return {};
    auto zahl = [t](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int y = zahl(0, 4), m = zahl(5, 2), d = zahl(8, 2);
    if (y < 0 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return {};
    return QDate(y, m, d);
}

QVariant RowReader::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
}

PreparedStatement::PreparedStatement(Database &db, const QString &sql) : m_db(db), m_sql(sql)
{
    m_stmt = db.prepare(sql, &m_table);
}

PreparedStatement::~PreparedStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

int PreparedStatement::exec(const QVariantList &params)
{
    if (!m_stmt)
        m_stmt = m_db.prepare(m_sql, &m_table);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    try {
        m_db.bind(m_stmt, params, m_sql);
    } catch (...) {
        m_stmt = nullptr; // bind finalized it
        throw;
    }
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        m_db.fail(m_sql, rc);
    }
    const int changed = sqlite3_changes(m_db.m_db);
    if (changed > 0 && !m_table.isEmpty())
        m_db.tableWritten(m_table);
    return changed;
}

void Database::execScript(const QString &sql)
{
    refuseWhenDamaged();
    m_columnTypes.clear();
    forgetStatements();
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString detail = fromUtf8(err);
        sqlite3_free(err);
        fail(QStringLiteral("script"), rc, detail);
    }
}

Recordset Database::query(const QString &sql, const QVariantList &params)
{
    QString table;
    sqlite3_stmt *stmt = acquire(sql, table);
    bind(stmt, params, sql);
    // The first step comes before the columns are read: a statement from the cache is prepared
    // anew by it when the schema changed meanwhile, and its columns may then differ.
    int rc = sqlite3_step(stmt);
    const int n = sqlite3_column_count(stmt);
    QStringList names;
    std::vector<JetType> types(size_t(n), JetType::Unknown);
    for (int c = 0; c < n; ++c) {
        names << fromUtf8(sqlite3_column_name(stmt, c));
        types[size_t(c)] = jetTypeFromDeclaration(fromUtf8(sqlite3_column_decltype(stmt, c)));
    }
    std::vector<QVector<QVariant>> rows;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        QVector<QVariant> row(n);
        for (int c = 0; c < n; ++c) {
            JetType &t = types[size_t(c)];
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(stmt, c);
                if (t == JetType::Unknown)
                    t = JetType::Long;
                if (t == JetType::Single || t == JetType::Double || t == JetType::Currency)
                    row[c] = double(v);
                else if (t == JetType::Text || t == JetType::Memo)
                    row[c] = QString::number(v);
                else
                    row[c] = v;
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(stmt, c);
                if (t == JetType::Unknown)
                    t = JetType::Double;
                if (t == JetType::Single)
                    row[c] = double(float(v));
                else if (t == JetType::Currency)
                    row[c] = std::round(v * 10000.0) / 10000.0;
                else
                    row[c] = v;
                break;
            }
            case SQLITE_BLOB:
                row[c] = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c));
                break;
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                const int bytes = sqlite3_column_bytes(stmt, c);
                if (t == JetType::Unknown)
                    t = JetType::Text;
                if (t == JetType::DateTime) {
                    // "yyyy-MM-dd" read in place (the form this layer stores); anything else
                    // through Qt's ISO reading, as before.
                    const QDate d = isoDatumLesen(text, bytes);
                    if (d.isValid())
                        row[c] = d;
                } else {
                    row[c] = QString::fromUtf8(text, bytes);
                }
                break;
            }
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        sqlite3_finalize(stmt);
        fail(sql, rc);
    }
    // A writing statement with RETURNING.
    const bool wrote = !table.isEmpty() && sqlite3_changes(m_db) > 0;
    recycle(sql, stmt, table);
    if (wrote)
        tableWritten(table);
    return Recordset(names, std::move(types), std::move(rows));
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    Recordset rs = query(sql, params);
    if (rs.isEmpty())
        return {};
    rs.moveFirst();
    return rs.value(0);
}

QString quoteIdentifier(const QString &name)
{
    // Letters (Latin, with the accented ones of U+00C0..U+024F), digits after the first place, and
    // "_". Checked by hand: it runs for every field of every written row.
    auto erlaubt = [](QChar c, bool erstes) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_' || (u >= 0x00C0 && u <= 0x024F)
            || (!erstes && u >= u'0' && u <= u'9');
    };
    bool gut = !name.isEmpty();
    for (qsizetype i = 0; gut && i < name.size(); ++i)
        gut = erlaubt(name[i], i == 0);
    if (!gut)
        throw DbError(QStringLiteral("Interner Fehler: ungültiger Name \"%1\".").arg(name));
    return u'"' + name + u'"';
}

qint64 Database::insert(const QString &table, const Fields &fields)
{
    refuseWhenDamaged();
    const auto passt = [&](const Einfuegung &e) {
        if (e.table != table || e.names.size() != qsizetype(fields.size()))
            return false;
        for (size_t i = 0; i < fields.size(); ++i)
            if (e.names.at(qsizetype(i)) != fields[i].first)
                return false;
        return true;
    };
    auto it = std::find_if(m_einfuegungen.begin(), m_einfuegungen.end(), passt);
    if (it == m_einfuegungen.end()) {
        // Bounded like the statement cache; the oldest goes first.
        constexpr size_t kMaxInserts = 32;
        if (m_einfuegungen.size() >= kMaxInserts) {
            sqlite3_finalize(m_einfuegungen.front().stmt);
            m_einfuegungen.erase(m_einfuegungen.begin());
        }
        QStringList cols, marks;
        Einfuegung neu;
        const QHash<QString, JetType> &types = columnTypesOf(table);
        for (const auto &feld : fields) {
            const QString &name = feld.first;
            cols << quoteIdentifier(name);
            marks << QStringLiteral("?");
            neu.names << name;
            neu.types << types.value(name.toLower(), JetType::Unknown);
        }
        neu.table = table;
        neu.sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdentifier(table), cols.join(u','), marks.join(u','));
        neu.stmt = prepare(neu.sql);
        m_einfuegungen.push_back(std::move(neu));
        it = m_einfuegungen.end() - 1;
    }
    // The statement stays prepared for the next row of its kind; on any failure all are
    // dropped, so that a connection found damaged keeps none.
    sqlite3_stmt *stmt = it->stmt;
    int rc = SQLITE_OK;
    for (size_t i = 0; rc == SQLITE_OK && i < fields.size(); ++i) {
        // A date goes to bindValue() as it is, which writes its text without a QString.
        const QVariant &wert = fields[i].second;
        rc = bindValue(stmt, int(i) + 1,
                       wert.typeId() == QMetaType::QDate ? wert : toStorage(wert, it->types.at(qsizetype(i))));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        const QString sql = it->sql;
        forgetInserts();
        fail(sql, rc == SQLITE_ROW ? SQLITE_MISUSE : rc);
    }
    sqlite3_reset(stmt);
    const qint64 id = lastInsertId();
    tableWritten(it->table);
    return id;
}

void Database::forgetInserts()
{
    for (const Einfuegung &e : m_einfuegungen)
        sqlite3_finalize(e.stmt);
    m_einfuegungen.clear();
}

int Database::update(const QString &table, qint64 id, const Fields &fields)
{
    if (fields.empty())
        return 0;
    QStringList sets;
    QVariantList values;
    const QHash<QString, JetType> &types = columnTypesOf(table);
    for (const auto &[name, value] : fields) {
        sets << quoteIdentifier(name) + QStringLiteral("=?");
        values << toStorage(value, types.value(name.toLower(), JetType::Unknown));
    }
    values << id;
    return exec(QStringLiteral("UPDATE %1 SET %2 WHERE ID=?").arg(quoteIdentifier(table), sets.join(u',')), values);
}

int Database::remove(const QString &table, qint64 id)
{
    return exec(QStringLiteral("DELETE FROM %1 WHERE ID=?").arg(quoteIdentifier(table)), {id});
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool Database::tableExists(const QString &table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                  {table}).toInt() > 0;
}

QStringList Database::columns(const QString &table)
{
    QStringList out;
    const Recordset rs = query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const auto &row : rs.rows())
        out << row[0].toString();
    return out;
}

JetType Database::columnType(const QString &table, const QString &column)
{
    const Recordset rs = query(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name=? COLLATE NOCASE"),
                               {table, column});
    return rs.isEmpty() ? JetType::Unknown : jetTypeFromDeclaration(rs.valueAt(0, 0).toString());
}

} // namespace kerfa::db
