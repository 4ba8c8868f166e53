#include "database.h"

#include "core/atomicwrite.h"

#include <algorithm>

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace kerfa::db {

namespace {

QString fromUtf8(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}


int collateDe(void *, int lenA, const void *a, int lenB, const void *b)
{
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    return compareGerman(sa, sb);
}

// Case-insensitive compare that ignores umlaut case only (for "=" and DISTINCT):
// "Müller" equals "MÜLLER", but not "Muller".
int collateNoCaseDe(void *, int lenA, const void *a, int lenB, const void *b)
{
    // Plain ASCII (ear tags, most names) is compared byte by byte with A-Z folded; that gives
    // the order of the folded texts below without building them. The first byte outside ASCII
    // on either side hands the rest to the full comparison.
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    const int gemeinsam = std::min(lenA, lenB);
    int i = 0;
    for (; i < gemeinsam; ++i) {
        unsigned char ca = pa[i];
        unsigned char cb = pb[i];
        if ((ca | cb) & 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca + ('a' - 'A'));
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb + ('a' - 'A'));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == gemeinsam)
        return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    const int r = QString::compare(sa.toCaseFolded(), sb.toCaseFolded());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// LIKE with "%" and "_" (translated from Jet's "*" and "?" where stored SQL holds them),
// without regard to case, umlauts included.
bool likeMatch(const QString &pattern, int pi, const QString &text, int ti, QChar escape = QChar())
{
    while (pi < pattern.size()) {
        const QChar p = pattern[pi];
        if (p == u'%') {
            while (pi < pattern.size() && pattern[pi] == u'%')
                ++pi;
            if (pi == pattern.size())
                return true;
            for (int k = ti; k <= text.size(); ++k)
                if (likeMatch(pattern, pi, text, k, escape))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        if (!escape.isNull() && p == escape && pi + 1 < pattern.size()) {
            // "LIKE ... ESCAPE": the character after the escape stands for itself.
            if (pattern[pi + 1].toCaseFolded() != text[ti].toCaseFolded())
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p != u'_' && p.toCaseFolded() != text[ti].toCaseFolded())
            return false;
        ++pi;
        ++ti;
    }
    return ti == text.size();
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

QString germanMessage(int rc, const QString &detail)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return festplatteVollText();
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("Die Datenbank ist schreibgeschützt. Die Daten konnten nicht gespeichert werden.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datenbank ist beschädigt oder keine Datenbank dieses Programms.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datenbank konnte nicht geöffnet werden.");
    case SQLITE_CONSTRAINT:
        if (detail.contains(QStringLiteral("CHECK"))) {
            // The schema names its checks "laenge_<field>_<width>", "datum_<field>" and "zahl_<field>".
            static const QRegularExpression width(QStringLiteral("\\blaenge_(\\w+)_(\\d+)"));
            static const QRegularExpression date(QStringLiteral("\\bdatum_(\\w+)"));
            static const QRegularExpression number(QStringLiteral("\\bzahl_(\\w+)"));
            if (const auto m = width.match(detail); m.hasMatch())
                return QStringLiteral("Der Text im Datenfeld \"%1\" ist zu lang (höchstens %2 Zeichen).")
                    .arg(m.captured(1), m.captured(2));
            if (const auto m = date.match(detail); m.hasMatch())
                return QStringLiteral("Das Datenfeld \"%1\" enthält kein gültiges Datum.").arg(m.captured(1));
            if (const auto m = number.match(detail); m.hasMatch())
                return QStringLiteral("Das Datenfeld \"%1\" enthält keine Zahl.").arg(m.captured(1));
            return QStringLiteral("Ein Text ist zu lang für sein Datenfeld oder ein Wert ist nicht zulässig.");
        }
        if (detail.contains(QStringLiteral("UNIQUE")))
            return QStringLiteral("Dieser Eintrag ist bereits vorhanden.");
        return QStringLiteral("Der Datensatz verletzt eine Regel der Datenbank.");
    default:
        return QStringLiteral("Datenbankfehler: %1").arg(detail);
    }
}

} // namespace

// Folds a text for comparing without case in German: umlauts sort with their base letter,
// "ß" as "ss". Ties are broken by the exact text so that the order is total.
QString foldGerman(const QString &s)
{
    QString out;
    out.reserve(s.size() + 4);
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'ä': case u'Ä': out += u'a'; break;
        case u'ö': case u'Ö': out += u'o'; break;
        case u'ü': case u'Ü': out += u'u'; break;
        case u'ß': out += QStringLiteral("ss"); break;
        default: out += c.toLower(); break;
        }
    }
    return out;
}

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

} // namespace

int compareGerman(const QString &a, const QString &b)
{
    const int r = QString::compare(foldGerman(a), foldGerman(b));
    if (r != 0)
        return r < 0 ? -1 : 1;
    const int e = QString::compare(a, b);
    return e < 0 ? -1 : (e > 0 ? 1 : 0);
}

// ---------------------------------------------------------------- types

JetType jetTypeFromDeclaration(const QString &declaredType)
{
    const QString d = declaredType.trimmed().toUpper();
    if (d.isEmpty())
        return JetType::Unknown;
    if (d == u"INTEGER" || d.startsWith(u"COUNTER"))
        return JetType::Counter;
    if (d.startsWith(u"MEMO"))
        return JetType::Memo;
    if (d.startsWith(u"TEXT") || d.startsWith(u"VARCHAR"))
        return JetType::Text;
    if (d.startsWith(u"BYTE"))
        return JetType::Byte;
    if (d.startsWith(u"SHORT"))
        return JetType::Short;
    if (d.startsWith(u"LONG"))
        return JetType::Long;
    if (d.startsWith(u"SINGLE"))
        return JetType::Single;
    if (d.startsWith(u"DOUBLE"))
        return JetType::Double;
    if (d.startsWith(u"CURRENCY"))
        return JetType::Currency;
    if (d.startsWith(u"DATETIME"))
        return JetType::DateTime;
    if (d.startsWith(u"BOOLEAN") || d.startsWith(u"YESNO"))
        return JetType::Boolean;
    return JetType::Unknown;
}

QString jetTypeName(JetType type)
{
    switch (type) {
    case JetType::Text: return QStringLiteral("TEXT");
    case JetType::Memo: return QStringLiteral("MEMO");
    case JetType::Byte: return QStringLiteral("BYTE");
    case JetType::Short: return QStringLiteral("SHORT");
    case JetType::Long: return QStringLiteral("LONG");
    case JetType::Single: return QStringLiteral("SINGLE");
    case JetType::Double: return QStringLiteral("DOUBLE");
    case JetType::Currency: return QStringLiteral("CURRENCY");
    case JetType::DateTime: return QStringLiteral("DATETIME");
    case JetType::Counter: return QStringLiteral("COUNTER");
    case JetType::Boolean: return QStringLiteral("BOOLEAN");
    case JetType::Unknown: break;
    }
    return QStringLiteral("UNKNOWN");
}

bool isNumeric(JetType t)
{
    switch (t) {
    case JetType::Byte: case JetType::Short: case JetType::Long: case JetType::Single:
    case JetType::Double: case JetType::Currency: case JetType::Counter:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- errors

DbError::DbError(const QString &message, int code, const QString &detail)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_detail(detail)
{
}

// ---------------------------------------------------------------- record set

Recordset::Recordset(QStringList fields, std::vector<JetType> types, std::vector<QVector<QVariant>> rows)
    : m_fields(std::move(fields)), m_types(std::move(types)), m_rows(std::move(rows))
{
}

JetType Recordset::fieldType(int column) const
{
    return column >= 0 && size_t(column) < m_types.size() ? m_types[size_t(column)] : JetType::Unknown;
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int column) const
{
    return valueAt(m_pos, column);
}

QVariant Recordset::value(const QString &field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        throw DbError(QStringLiteral("Das Datenfeld \"%1\" ist nicht vorhanden.").arg(field));
    return value(c);
}

QVariant Recordset::valueAt(int row, int column) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || column < 0 || column >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][column];
}

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &pred)
{
    m_pos = -1;
    return findNext(pred);
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &pred)
{
    const int start = m_pos;
    for (m_pos = start + 1; m_pos < int(m_rows.size()); ++m_pos)
        if (pred(*this))
            return true;
    m_pos = int(m_rows.size());
    return false;
}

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

namespace {

std::vector<std::pair<QString, BulkWrite::Hook>> &bulkWriteHooks()
{
    static std::vector<std::pair<QString, BulkWrite::Hook>> hooks;
    return hooks;
}

} // namespace

void BulkWrite::registerHook(const QString &name, Hook hook)
{
    for (auto &h : bulkWriteHooks())
        if (h.first == name) {
            h.second = std::move(hook);
            return;
        }
    bulkWriteHooks().emplace_back(name, std::move(hook));
}

BulkWrite::BulkWrite(Database &db, qint64 newRows) : m_db(db)
{
    if (db.m_txDepth == 0)
        throw DbError(QStringLiteral("Interner Fehler: Massenschreiben nur innerhalb einer Transaktion."));
    try {
        for (const auto &h : bulkWriteHooks())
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

// ---------------------------------------------------------------- database

Database::Database(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path))
{
}

void Database::setUp()
{
    // A collation or function that is missing would only show later, as "no such collation
    // sequence" on every sorted query: a connection without them is not handed out.
    registerFunctions();
    int rc = sqlite3_busy_timeout(m_db, 2000);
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

void Database::registerFunctions()
{
    int rc = sqlite3_create_collation(m_db, "DE", SQLITE_UTF8, nullptr, collateDe);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(m_db, "NOCASEDE", SQLITE_UTF8, nullptr, collateNoCaseDe);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                     nullptr, nullptr);
    // "LIKE ... ESCAPE '\\'" calls the three-argument form; without it SQLite's own, ASCII-only one would run.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(m_db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                     nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("sqlite3_create_function"), rc);
}

QString Database::damagedMessage(const QString &path)
{
    return QStringLiteral("Die Datenbank %1 ist beschädigt oder keine Datenbank dieses Programms. "
                          "Sie wurde nicht verändert. Bitte spielen Sie eine Datensicherung zurück.")
        .arg(QDir::toNativeSeparators(path));
}

bool Database::isDamageCode(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

void Database::setDamageHandler(std::function<void(const DbError &)> handler)
{
    m_damageHandler = std::move(handler);
}

void Database::refuseWhenDamaged()
{
    if (m_damaged)
        throw DbError(damagedMessage(m_path), SQLITE_CORRUPT);
}

void Database::fail(const QString &what, int rc)
{
    // SQLite's reason is read first: anything run after the failure (a ROLLBACK) replaces it.
    fail(what, rc, fromUtf8(sqlite3_errmsg(m_db)));
}

void Database::fail(const QString &what, int rc, const QString &detail)
{
    Q_UNUSED(what);
    if (!isDamageCode(rc))
        throw DbError(germanMessage(rc, detail), rc, detail);
    // A damaged or foreign file: nothing more is written to it. A transaction under way is taken
    // back from its journal (which restores what the file held before it), every later call is
    // refused, and the owner of the connection decides how the program ends.
    const DbError error(damagedMessage(m_path), rc, detail);
    if (!m_damaged) {
        m_damaged = true;
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (m_damageHandler)
            m_damageHandler(error);
    }
    throw error;
}

sqlite3_stmt *Database::prepare(const QString &sql)
{
    refuseWhenDamaged();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(sql, rc);
    }
    return stmt;
}

sqlite3_stmt *Database::acquire(const QString &sql)
{
    refuseWhenDamaged();
    const auto it = m_statements.find(sql);
    if (it == m_statements.end())
        return prepare(sql);
    sqlite3_stmt *stmt = it.value();
    m_statements.erase(it);
    return stmt;
}

void Database::recycle(const QString &sql, sqlite3_stmt *stmt)
{
    // Bounded so that statements built with varying text (field lists, IN lists) cannot pile up.
    constexpr int kMaxStatements = 200;
    if (m_damaged || m_statements.contains(sql) || m_statements.size() >= kMaxStatements) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_statements.insert(sql, stmt);
}

void Database::forgetStatements()
{
    forgetInserts();
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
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
                          .arg(params.size()).arg(expected).arg(sql));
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
    sqlite3_stmt *stmt = acquire(sql);
    bind(stmt, params, sql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_finalize(stmt);
        fail(sql, rc);
    }
    const int changed = sqlite3_changes(m_db);
    recycle(sql, stmt);
    return changed;
}

void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const RowReader &)> &fn)
{
    sqlite3_stmt *stmt = acquire(sql);
    bind(stmt, params, sql);
    // The statement is finalized also when the callback throws.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(stmt, sqlite3_finalize);
    const RowReader row(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        fn(row);
    if (rc != SQLITE_DONE)
        fail(sql, rc);
    recycle(sql, guard.release());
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

PreparedStatement::PreparedStatement(Database &db, const QString &sql)
    : m_db(db), m_sql(sql), m_stmt(db.prepare(sql))
{
}

PreparedStatement::~PreparedStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

int PreparedStatement::exec(const QVariantList &params)
{
    if (!m_stmt)
        m_stmt = m_db.prepare(m_sql);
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
    return sqlite3_changes(m_db.m_db);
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
    sqlite3_stmt *stmt = acquire(sql);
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
    recycle(sql, stmt);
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
    return lastInsertId();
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

void Database::begin()
{
    refuseWhenDamaged();
    // A transaction whose ROLLBACK failed earlier is still open: take it back before a new one.
    if (!sqlite3_get_autocommit(m_db) && !rollbackTx())
        fail(QStringLiteral("ROLLBACK"), sqlite3_errcode(m_db));
    m_txFailed = false;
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
    if (sqlite3_get_autocommit(m_db))
        return true;
    const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A failed ROLLBACK leaves the transaction open; the next begin() tries again.
    return rc == SQLITE_OK || sqlite3_get_autocommit(m_db);
}

} // namespace kerfa::db
