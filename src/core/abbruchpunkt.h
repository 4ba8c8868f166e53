#pragma once

// Points where the crash tests end the process at once, as a power cut or a kill would: when
// the environment variable KERFA_ABBRUCHPUNKT names the point, the process ends with _exit()
// and no clean-up (no destructor runs, no transaction is rolled back, no file is closed by the
// program). Without the variable a point does nothing.

#include <QByteArray>

#include <unistd.h>

namespace kerfa {

// The exit status of a process ended at a point.
inline constexpr int AbbruchpunktStatus = 86;

inline void abbruchpunkt(const char *name)
{
    // Read at every point, not once: a test sets the variable in its child process only.
    const QByteArray gesetzt = qgetenv("KERFA_ABBRUCHPUNKT");
    if (!gesetzt.isEmpty() && gesetzt == name)
        ::_exit(AbbruchpunktStatus);
}

} // namespace kerfa
