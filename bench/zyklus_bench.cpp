// The whole-herd cycle-date pass against a floor of set-based queries that only read each event
// table's newest date per animal, on the same file.
#include "core/db/database.h"
#include "register/zyklusdaten.h"

#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using namespace kerfa::tierregister;

namespace {

// Median of five runs, in milliseconds.
double median(const std::function<void()> &lauf)
{
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        lauf();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

void benchZyklusdaten(kerfa::db::Database &db)
{
    using namespace kerfa;
    const Zyklusintervalle intervalle;

    // First pass on the fresh herd: every animal's dates are written.
    QElapsedTimer t;
    t.start();
    zyklusdatenAlleBerechnen(db, intervalle, Zykluslauf::Start);
    const double erster = double(t.nsecsElapsed()) / 1e6;

    // The pass as at every further start: nothing has changed, nothing is written.
    const double start = median([&] { zyklusdatenAlleBerechnen(db, intervalle, Zykluslauf::Start); });

    // The floor: the newest date per animal of each event table, computed by the engine. A scan
    // of the table is faster here than walking the Kennung index and fetching each row.
    const double boden = median([&] {
        for (const char *tabelle : {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung",
                                    "Geburtenzugang", "MLPDaten"}) {
            qint64 summe = 0;
            db.forEachRow(QStringLiteral("SELECT Kennung, MAX(Datum) FROM %1 NOT INDEXED GROUP BY Kennung").arg(QLatin1String(tabelle)),
                          {}, [&](const db::RowReader &row) { summe += row.integer(0); });
            (void)summe;
        }
    });

    // The start-up pass as the main window runs it, with its bookkeeping of the animals touched
    // since the last pass: its first run computes every animal, a further one only the touched.
    const QDate heute(2009, 6, 15);
    t.restart();
    zyklusdatenStartlauf(db, intervalle, heute);
    const double startErster = double(t.nsecsElapsed()) / 1e6;
    const double startNichts = median([&] { zyklusdatenStartlauf(db, intervalle, heute); });
    // One animal in a hundred got a test day since: undone afterwards, as the groups after this
    // one run on the herd as it was built.
    double startEinProzent = 0;
    int geaendert = 0;
    {
        db::Transaction tx(db);
        std::vector<qint64> ids;
        db.forEachRow(QStringLiteral("SELECT ID FROM Tierdaten WHERE ID % 100 = 7"), {},
                      [&](const db::RowReader &row) { ids.push_back(row.integer(0)); });
        for (const qint64 id : ids)
            db.insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Kennung"), id}, {QStringLiteral("Datum"), heute}});
        Startlaufbericht bericht;
        t.restart();
        zyklusdatenStartlauf(db, intervalle, heute, Startlaufumfang::Geaenderte, &bericht);
        startEinProzent = double(t.nsecsElapsed()) / 1e6;
        geaendert = bericht.gerechnet;
    }
    // What the bookkeeping costs a bulk write: 55,000 test days (an import's size) inserted one
    // by one with its triggers, and inside a bulk write's guard, which sets them aside for the
    // run and makes them again (counted); each undone. The triggers stay: the groups after this
    // one write into the file as the program leaves it.
    const auto testtage = [&](bool gross) {
        db::Transaction tx(db);
        db::PreparedStatement einfuegen(db, QStringLiteral("INSERT INTO MLPDaten (Kennung, Datum) VALUES (?, ?)"));
        std::vector<qint64> ids;
        db.forEachRow(QStringLiteral("SELECT ID FROM Tierdaten"), {}, [&](const db::RowReader &row) { ids.push_back(row.integer(0)); });
        QElapsedTimer u;
        u.start();
        std::optional<db::BulkWrite> guard;
        if (gross)
            guard.emplace(db, 55000);
        for (int i = 0; i < 55000 && !ids.empty(); ++i)
            einfuegen.exec({ids[size_t(i) % ids.size()], heute.addDays(-(i % 300))});
        if (guard)
            guard->finish();
        return double(u.nsecsElapsed()) / 1e6;
    };
    testtage(false);   // the first run reads the table's pages in; not counted
    const double mitMarken = testtage(false);
    const double ohneMarken = testtage(true);

    std::printf("cycle dates, whole herd, first pass (all animals written): %.1f ms\n", erster);
    std::printf("cycle dates, whole herd, start-up pass (median of 5): %.1f ms\n", start);
    std::printf("cycle dates, set-based floor (median of 5): %.1f ms\n", boden);
    std::printf("cycle dates, ratio start-up pass / floor: %.2f (first pass / floor: %.2f)\n", start / boden,
                erster / boden);
    std::printf("cycle dates, incremental start-up pass, first run (bookkeeping made, every animal): %.1f ms\n",
                startErster);
    std::printf("cycle dates, incremental start-up pass, nothing changed (median of 5): %.1f ms\n", startNichts);
    std::printf("cycle dates, incremental start-up pass, 1%% of the animals with a new test day: %.1f ms (%d animals computed)\n",
                startEinProzent, geaendert);
    std::printf("cycle dates, bookkeeping's cost: 55,000 test days inserted with its triggers %.1f ms, "
                "in a bulk write (triggers set aside) %.1f ms\n",
                mitMarken, ohneMarken);
    std::fflush(stdout);
}
