// The main window on the synthetic herd: start-up to a loaded herd grid (with the start-up pass
// of the cycle dates and the due-date list) and reloads of the grid with a display filter.
#include "mainwindow/kerfalogik.h"
#include "register/zyklusdaten.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "support/scriptedui.h"
#include "core/settings.h"
#include "core/sitzung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace kerfa::mainwindow;
using namespace kerfa::tierregister;

namespace {

void line(const char *label, qint64 nsecs, const QString &detail)
{
    std::printf("%s: %.1f ms (%s)\n", label, double(nsecs) / 1e6, qPrintable(detail));
    std::fflush(stdout);
}

// What one start of the main window's logic needs, on a data folder.
struct Start
{
    explicit Start(const QString &ordner)
    {
        ctx.Programmpfad = ordner;
        ctx.ui = &ui;
        ctx.clock = &clock;
        ctx.settings = &settings;
        env.columnWidthsFile = QDir(ordner).filePath(QStringLiteral("spaltenbreiten.ini"));
    }
    kerfa::ScriptedUi ui;
    kerfa::SystemClock clock;
    kerfa::Settings settings;
    kerfa::AppContext ctx;
    kerfa::mainwindow::KerfaEnvironment env;
};

} // namespace

// Copies the herd's kerfa.mdb into a data folder of its own (no settings file: first-run
// defaults) and runs the main window's logic on it.
void benchHauptfenster(const QString &datenbankpfad)
{
    using namespace kerfa;
    QTemporaryDir dir;
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("kerfa.mdb"));
    if (!QFile::copy(datenbankpfad, copy)) {
        std::fprintf(stderr, "main window: cannot copy %s\n", qPrintable(datenbankpfad));
        return;
    }
    {
    Start s(dir.path());
    ScriptedUi &ui = s.ui;
    KerfaServices services;
    qint64 cycleDates = 0;
    services.zyklusdatenberechnen = [&cycleDates](AppContext &c) {
        QElapsedTimer pass;
        pass.start();
        zyklusdatenberechnen(c);
        cycleDates = pass.nsecsElapsed();
    };
    KerfaLogik logic(s.ctx, s.env, services);

    QElapsedTimer t;
    t.start();
    if (!logic.startup()) {
        std::fprintf(stderr, "main window: start-up refused: %s\n", qPrintable(ui.lastText()));
        return;
    }
    const qint64 startup = t.nsecsElapsed();
    logic.activate();
    const qint64 total = t.nsecsElapsed();
    line("main window start-up to loaded herd grid", total,
         QStringLiteral("%1 animals, %2 columns; start-up %3 ms, of it the cycle-date pass %4 ms; "
                        "first activation %5 ms")
             .arg(logic.grid().rowCount())
             .arg(logic.grid().columnCount())
             .arg(double(startup) / 1e6, 0, 'f', 1)
             .arg(double(cycleDates) / 1e6, 0, 'f', 1)
             .arg(double(total - startup) / 1e6, 0, 'f', 1));
    // The due-date list of the first activation, from the grid's rows.
    t.restart();
    const int termine = int(logic.terminzeilen().size());
    line("  of it the due-date lines of the next seven days", t.nsecsElapsed(),
         QStringLiteral("%1 lines, shown at start: %2").arg(termine).arg(s.settings.termineBeimStart()));

    struct Reload
    {
        const char *label;
        int filter;
    };
    for (const Reload r : {Reload{"herd grid reload, filter 'Nur Kühe (ohne Abgangsdatum)'", 2},
                           Reload{"herd grid reload, filter 'Tiere ohne Abgangsdatum'", 5},
                           Reload{"herd grid reload, all animals", 0}}) {
        constexpr int rounds = 10;
        t.restart();
        for (int i = 0; i < rounds; ++i)
            logic.chooseDisplayFilter(r.filter);
        line(r.label, t.nsecsElapsed() / rounds,
             QStringLiteral("%1 rows, mean of %2").arg(logic.grid().rowCount()).arg(rounds));
        // Its floor: the grid's query alone, read into a record set.
        const auto q = parseGridQuery(s.settings.rasterabfrage() + displayFilterCondition(r.filter),
                                      logic.tierdatenFields());
        if (!q)
            continue;
        t.restart();
        int n = 0;
        for (int i = 0; i < rounds; ++i)
            n = s.ctx.db->query(q->sql()).recordCount();
        line("  of it the grid's query alone", t.nsecsElapsed() / rounds,
             QStringLiteral("%1 rows, mean of %2").arg(n).arg(rounds));
    }
    }

    // A second start on the same copy, closed cleanly by the first: the page check is left out.
    Start s(dir.path());
    ScriptedUi &ui = s.ui;
    KerfaServices services;
    qint64 cycleDates = 0;
    services.zyklusdatenberechnen = [&cycleDates](AppContext &c) {
        QElapsedTimer pass;
        pass.start();
        zyklusdatenberechnen(c);
        cycleDates = pass.nsecsElapsed();
    };
    KerfaLogik logic(s.ctx, s.env, services);
    QElapsedTimer t;
    t.start();
    if (!logic.startup()) {
        std::fprintf(stderr, "main window: second start-up refused: %s\n", qPrintable(ui.lastText()));
        return;
    }
    const qint64 startup = t.nsecsElapsed();
    logic.activate();
    const qint64 total = t.nsecsElapsed();
    line("main window start-up after a clean close", total,
         QStringLiteral("start-up %1 ms, page check %2; of it the cycle-date pass %3 ms; first activation %4 ms")
             .arg(double(startup) / 1e6, 0, 'f', 1)
             .arg(s.ctx.sitzung && s.ctx.sitzung->seitenGeprueft() ? QStringLiteral("run") : QStringLiteral("left out"))
             .arg(double(cycleDates) / 1e6, 0, 'f', 1)
             .arg(double(total - startup) / 1e6, 0, 'f', 1));
    // The due-date list of the first activation, from the grid's rows.
    t.restart();
    const int termine = int(logic.terminzeilen().size());
    line("  of it the due-date lines of the next seven days", t.nsecsElapsed(),
         QStringLiteral("%1 lines, shown at start: %2").arg(termine).arg(s.settings.termineBeimStart()));
}
