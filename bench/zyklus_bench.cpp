// The whole-herd cycle-date pass against a floor of set-based queries that only read each event
// table's newest date per animal, on the same file.
#include "core/db/database.h"
#include "register/zyklusdaten.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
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

    std::printf("cycle dates, whole herd, first pass (all animals written): %.1f ms\n", erster);
    std::printf("cycle dates, whole herd, start-up pass (median of 5): %.1f ms\n", start);
    std::printf("cycle dates, set-based floor (median of 5): %.1f ms\n", boden);
    std::printf("cycle dates, ratio start-up pass / floor: %.2f (first pass / floor: %.2f)\n", start / boden,
                erster / boden);
    std::fflush(stdout);
}
