#pragma once

// Inside the database layer only: SQLite's texts and the German messages made from them.

#include <QString>

namespace kerfa::db::detail {

inline QString fromUtf8(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// The German message for SQLite's result code rc; detail is SQLite's own text of the failure.
QString germanMessage(int rc, const QString &detail);

} // namespace kerfa::db::detail
