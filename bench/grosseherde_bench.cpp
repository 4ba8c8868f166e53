// The large herd on its own: 50,000 animals with 2.5 million events (twenty years of a large
// farm), built once in a data folder of its own, and the figures that a user of such a herd feels:
// the animal information report in sections with its peak memory, the main window's start-up
// (first and after a clean close, with the cycle-date pass) and the reloads of its herd grid.
// Run alone with "--only large"; the herd of --animals/--events is then not built.
#include "synthherd.h"

#include "core/db/database.h"
#include "core/schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

// reports_bench.cpp: the animal information report in sections over all animals in stock.
void benchTierinfoAbschnitte(kerfa::db::Database &db, const QString &ordner);
// mainwindow_bench.cpp: start-up of the main window and reloads of its herd grid.
void benchHauptfenster(const QString &datenbankpfad);

void benchGrosseHerde(const QString &ordner)
{
    using namespace kerfa;
    const QString gross = QDir(ordner).filePath(QStringLiteral("grosseherde"));
    QDir().mkpath(gross);
    const QString pfad = QDir(gross).filePath(QStringLiteral("kerfa.mdb"));
    if (QFile::exists(pfad)) {
        std::fprintf(stderr, "%s exists already; the large herd needs a fresh folder.\n", qPrintable(pfad));
        return;
    }
    bench::HerdOptions options;
    options.animals = 50000;
    options.events = 2500000;
    {
        QElapsedTimer t;
        t.start();
        datenbankanlegen(pfad);
        auto db = db::Database::open(pfad);
        const auto counts = bench::synthHerdEinfuegen(*db, options);
        std::printf("large herd: built: %lld ms (%d animals, %d events, %d years)\n", static_cast<long long>(t.elapsed()),
                    counts.animals, counts.totalEvents(), options.years);
        std::fflush(stdout);
    }
    {
        // Reports first, so that the memory figure starts from a small process.
        auto db = db::Database::open(pfad);
        std::printf("large herd: ");
        benchTierinfoAbschnitte(*db, gross);
    }
    benchHauptfenster(pfad);
}
