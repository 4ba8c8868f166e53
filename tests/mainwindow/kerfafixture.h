#pragma once

#include "mainwindow/kerfalogik.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "support/scriptedui.h"
#include "core/settings.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace kerfa::test {

using mainwindow::KerfaLogik;
using mainwindow::KerfaEnvironment;
using mainwindow::KerfaServices;

// A data folder for the main window's logic: scripted dialogs, a fixed clock (15.06.2009), a
// printer, a large screen and column widths kept outside the folder.
struct KerfaFixture
{
    KerfaFixture();
    ~KerfaFixture();

    KerfaLogik &make();
    // Start-up; asserts nothing.
    bool start();
    // Start-up and first activation with every question answered by default.
    KerfaLogik &started();

    // Adds an animal behind the program's back (no change notice); values by field name. Returns its ID.
    qint64 tier(const db::Fields &fields);
    // Writes EINSTELL.K90 with the given settings changed from their defaults.
    void einstellungen(const std::function<void(Settings &)> &change);
    QString file(const QString &name) const;
    db::Database &db() { return *ctx.db; }
    int tierzahl() { return db().scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(); }

    QTemporaryDir dir;
    QTemporaryDir widthsDir;
    ScriptedUi ui;
    FixedClock clock{QDate(2009, 6, 15)};
    Settings settings;
    AppContext ctx;
    KerfaEnvironment env;
    KerfaServices services;
    QStringList shownWindows;   // "name" modal, "name (nichtmodal)" without blocking
    int cyclePasses = 0;
    bool quitCalled = false;
    std::unique_ptr<KerfaLogik> logic;
};

QDate d(const QString &text);

} // namespace kerfa::test
