#pragma once

// How GoogleTest prints a QString and a QStringList in a failed expectation: as their text in
// quotes, not as the UTF-16 units of a container in hex. GoogleTest finds PrintTo by argument-
// dependent lookup, so the functions stand in the namespace of the Qt types (the global namespace
// unless Qt is built in one of its own). kerfa_add_gtest (cmake/KerfaTests.cmake) puts this header
// before every source of a GoogleTest program, so each expectation sees it, whatever the source
// includes.

#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(l.at(i), os);
    }
    *os << '}';
}

QT_END_NAMESPACE
