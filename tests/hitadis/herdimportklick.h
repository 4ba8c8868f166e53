#pragma once

// The click of the herd import window without the window: a test context with its session, the
// logic, and a folder of the test that files are put into.

#include "hitadis/adiseinlesen.h"

#include "testcontext.h"

#include "core/sitzung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kerfa::hitadis {

struct Klick
{
    test::TestContext t;
    Sitzung sitzung{t.ctx};
    int beendet = 0;
    AdiseinlesenLogik logik{t.ctx};
    AdiseinlesenLogik::Auswahl auswahl;

    Klick()
    {
        sitzung.beenden = [this] { ++beendet; };
        auswahl.ordner = t.dir.path();
    }
    void datei(const QString &name, const QByteArray &inhalt)
    {
        QFile f(QDir(t.dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
};

} // namespace kerfa::hitadis
