#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace kerfa::test {

// The bytes of the fixture `name` in the folder `ordner` (a test's data folder under
// tests/data); a fixture that cannot be opened fails the test.
inline QByteArray testdateiLesen(const char *ordner, const char *name)
{
    QFile f(QDir(QString::fromUtf8(ordner)).filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

} // namespace kerfa::test
