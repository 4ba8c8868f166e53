// Benchmark program: prints one line per measured operation. Not run by the tests.
#include "core/db/database.h"
#include "settings_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    auto db = kerfa::db::Database::openOrCreate(dir.filePath(QStringLiteral("kerfa.mdb")));
    std::printf("open database: %lld ms\n", static_cast<long long>(t.elapsed()));
    benchSettings(dir.path());
    return 0;
}
