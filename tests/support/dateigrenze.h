#pragma once

// Runs a write in a child process whose files may not grow beyond a few kilobytes
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with EFBIG instead of killing the
// process). This is how a full disk looks to the program, without root and without a real
// full file system: the write, the flush or the sync fails part-way.

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kerfa::test {

struct BegrenzterLauf
{
    bool beendet = false;  // the child ended normally (no crash, no signal)
    bool ok = false;       // what the write reported
    QString meldung;       // the German reason the write gave (UTF-8 through a pipe)
};

// The action runs in the child with files limited to `grenze` bytes; it returns whether it wrote
// and leaves its reason in *meldung.
inline BegrenzterLauf mitDateigroessengrenze(rlim_t grenze, const std::function<bool(QString *meldung)> &aktion)
{
    BegrenzterLauf lauf;
    int rohr[2];
    if (::pipe(rohr) != 0)
        return lauf;
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return lauf;
    }
    if (kind == 0) {
        ::close(rohr[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{grenze, grenze};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        QString meldung;
        const bool ok = aktion(&meldung);
        const QByteArray bytes = meldung.toUtf8();
        qsizetype ab = 0;
        while (ab < bytes.size()) {
            const ssize_t n = ::write(rohr[1], bytes.constData() + ab, size_t(bytes.size() - ab));
            if (n <= 0)
                break;
            ab += n;
        }
        ::close(rohr[1]);
        ::_exit(ok ? 0 : 1);
    }
    ::close(rohr[1]);
    QByteArray gelesen;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
        if (n <= 0)
            break;
        gelesen.append(puffer, qsizetype(n));
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    lauf.beendet = WIFEXITED(status);
    lauf.ok = lauf.beendet && WEXITSTATUS(status) == 0;
    lauf.meldung = QString::fromUtf8(gelesen);
    return lauf;
}

} // namespace kerfa::test
