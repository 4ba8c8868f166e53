// The database layer's errors: the German message for each SQLite failure, the error that keeps
// the failed statement, and what the connection does when it finds its file damaged.
#include "database.h"
#include "errors.h"

#include "core/atomicwrite.h"

#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>

#include <utility>

namespace kerfa::db {

namespace detail {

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

} // namespace detail

using detail::fromUtf8;
using detail::germanMessage;

namespace {

// The system's error of the connection's last failed read or write. For a failed commit SQLite
// keeps none; the database file does (the journal was written, the file's own write failed).
int systemfehler(sqlite3 *db)
{
    int fehler = sqlite3_system_errno(db);
    if (fehler == 0)
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &fehler);
    return fehler;
}

} // namespace

DbError::DbError(const QString &message, int code, const QString &detail, const QString &sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_detail(detail), m_sql(sql)
{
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
    // SQLite counts a write only as a full disk when the system says ENOSPC. A file that may not
    // grow further (EFBIG: the file system's or the process's largest file) or a used-up quota
    // (EDQUOT) comes as an I/O error, and is the same to the user.
    if ((rc & 0xff) == SQLITE_IOERR && platzErschoepft(systemfehler(m_db)))
        throw DbError(festplatteVollText(), rc, detail, what);
    if (!isDamageCode(rc))
        throw DbError(germanMessage(rc, detail), rc, detail, what);
    // A damaged or foreign file: nothing more is written to it. A transaction under way is taken
    // back from its journal (which restores what the file held before it), every later call is
    // refused, and the owner of the connection decides how the program ends.
    const DbError error(damagedMessage(m_path), rc, detail, what);
    if (!m_damaged) {
        m_damaged = true;
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (m_damageHandler)
            m_damageHandler(error);
    }
    throw error;
}

} // namespace kerfa::db
