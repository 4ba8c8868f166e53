#pragma once

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/herdgrid.h"
#include "support/scriptedui.h"
#include "core/settings.h"

#include <QTemporaryDir>
#include <memory>

namespace kerfa::test {

// A complete application context on a fresh temporary data folder: a kerfa.mdb with all tables
// and the default breeds (a copy of one made by datenbankanlegen once per test program),
// default settings, scripted dialogs, a fixed clock (15.06.2009), an in-memory herd grid and a
// record of the change notifier's notices.
class TestContext
{
public:
    TestContext();
    ~TestContext();

    QTemporaryDir dir;
    ScriptedUi ui;
    FixedClock clock{QDate(2009, 6, 15)};
    Settings settings;
    MemoryHerdGrid grid;
    std::unique_ptr<db::Database> database;
    AppContext ctx;
    // What the change notifier was told: the tables of each notice, in order.
    QList<QStringList> gemeldeteTabellen;

    db::Database &db() { return *database; }
};

} // namespace kerfa::test
