#pragma once

// Kills in the middle of a copy that SQLite writes (VACUUM INTO: the compaction's copy, the
// backup's snapshot), as a power cut or a kill would: the work runs in a child process, which
// ends at once (_exit, no clean-up, with the status of core/abbruchpunkt.h) from inside SQLite's
// work as soon as the copy holds bytes on the disk and SQLite's journal of it exists.

#include "core/abbruchpunkt.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kerfa::test {

namespace detail {

inline QByteArray &abbruchKopie()
{
    static QByteArray pfad;
    return pfad;
}

inline int abbruchBeiKopie(void *)
{
    struct stat kopie {};
    struct stat journal {};
    const QByteArray &pfad = abbruchKopie();
    if (::stat(pfad.constData(), &kopie) == 0 && kopie.st_size > 0
        && ::stat((pfad + "-journal").constData(), &journal) == 0)
        ::_exit(AbbruchpunktStatus);
    return 0;
}

} // namespace detail

// Ends the process while this connection writes the file kopie (see above). The connection's page
// cache is made small, so that SQLite writes the copy's pages to the disk while the statement
// runs and not only at its end. For the child process only.
inline void abbrechenBeimSchreibenVon(sqlite3 *db, const QString &kopie)
{
    detail::abbruchKopie() = QFile::encodeName(kopie);
    sqlite3_exec(db, "PRAGMA main.cache_size=10", nullptr, nullptr, nullptr);
    sqlite3_progress_handler(db, 1, &detail::abbruchBeiKopie, nullptr);
}

// Runs the action in a child process; the child's exit status, or -1 when it did not exit (a
// crash). An action that returns ends the child with status 0.
inline int imKind(const std::function<void()> &aktion)
{
    const pid_t kind = ::fork();
    if (kind < 0)
        return -1;
    if (kind == 0) {
        aktion();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kerfa::test
