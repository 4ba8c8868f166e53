// Benchmark program: prints one line per measured operation. Not run by the tests.
//
//   kerfa_bench [--folder DIR] [--animals N] [--events N] [--years N] [--only GROUP,...] [--herd-copy FILE]
//
// With --herd-copy the herd is built once: a run that finds no FILE builds it and keeps a copy of
// the fresh file there (with FILE.herd naming its animals, events and years); a later run with the
// same herd options copies FILE into its data folder instead of building it again ("insert herd"
// then times the copy). A large herd takes minutes to build; its reports take seconds.
//
// The group "large" builds a herd of 50,000 animals and 2.5 million events of its own; run alone
// ("--only large") it skips the herd of --animals/--events.
//
// Builds a fresh kerfa.mdb (in a temporary folder unless --folder names an empty one), fills it
// with a deterministic synthetic herd and times each step. Further operations are added as
// further measure() calls below, on the same data folder and database.
#include "synthherd.h"

#include "core/db/database.h"
#include "core/schema.h"
#include "core/settings.h"
#include "register/zyklusdaten.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

void measure(const char *label, const std::function<QString()> &step)
{
    QElapsedTimer t;
    t.start();
    const QString detail = step();
    const qint64 ms = t.elapsed();
    std::printf("%s: %lld ms%s\n", label, static_cast<long long>(ms),
                detail.isEmpty() ? "" : qPrintable(QStringLiteral(" (%1)").arg(detail)));
    std::fflush(stdout);
}

int intOption(const QCommandLineParser &p, const QString &name, int fallback)
{
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    return ok && v >= 0 ? v : fallback;
}

} // namespace

// output_bench.cpp: a result list of 100,000 rows to every output.
void benchListenausgabe(const QString &ordner);
// zyklus_bench.cpp: the whole-herd cycle-date pass and its set-based floor.
void benchZyklusdaten(kerfa::db::Database &db);
// mainwindow_bench.cpp: start-up of the main window and reloads of its herd grid.
void benchHauptfenster(const QString &datenbankpfad);
// booking_bench.cpp: an insemination and a collective booking with the recomputation.
void benchBuchung(kerfa::db::Database &db, const QString &ordner);
// feeding_bench.cpp: ration list, feed-row reorganisation and forage area.
void benchFuetterung(kerfa::db::Database &db, const QString &ordner);
// reports_bench.cpp: the per-animal reports, each to the saved result file.
void benchBerichte(kerfa::db::Database &db, const QString &ordner);
// hitadis_bench.cpp: the ADIS export of the whole herd.
void benchAdisExport(kerfa::db::Database &db, const QString &ordner);
// hoftorbilanz_bench.cpp: nutrient balance kind choice, sorts and reports on 20,000 bookings.
void benchHoftorbilanz(const QString &ordner);
// rentabilitaet_bench.cpp: the profitability run over the whole herd.
void benchRentabilitaet(kerfa::db::Database &db);
// milkrecording_bench.cpp: the milk-recording import twice and the performance grouping.
void benchMlpImport(kerfa::db::Database &db, const QString &ordner);
// hitlisten_bench.cpp: the fertility key figures, the status plans' loading and every ranking.
void benchKennzahlenUndHitlisten(kerfa::db::Database &db, const QString &ordner);
// workplan_bench.cpp: the work plan as appointment list and as day table.
void benchArbeitsplan(kerfa::db::Database &db, const QString &ordner);
// herdstats_bench.cpp: the five buttons of the herd statistics (after the cycle dates are set).
void benchStatistiken(kerfa::db::Database &db, const QString &ordner);
// milkrecording_bench.cpp: the herd index over the whole herd and the judgement of its graphs.
void benchMlpIndex(kerfa::db::Database &db);
// bestand_bench.cpp: the herd-group report over fourteen groups and the twelve fixed herd reports.
void benchBestand(kerfa::db::Database &db, const QString &ordner);
// herdimport_bench.cpp: the herd import of an ADIS file and a HIT list into databases of its own.
void benchHerdimport(const QString &ordner);
// gruppierungen_bench.cpp: every button of the groupings window.
void benchGruppierungen(kerfa::db::Database &db);
// handheld_bench.cpp: handheld export step 1 for every animal and import step 2 of 55,000 lines.
void benchHandheld(kerfa::db::Database &db, const QString &ordner);
// maintenance_bench.cpp: backup and restore of the whole data folder (last: leaves it restored).
void benchDatensicherung(const QString &ordner, const QString &datenbankpfad);
// uebernahme_bench.cpp: the takeover of the whole herd from a LegacySource in memory.
void benchUebernahme(kerfa::db::Database &db, const QString &ordner);
// grosseherde_bench.cpp: the large herd (50,000 animals) built once: report, start-up, grid.
void benchGrosseHerde(const QString &ordner);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("kerfa benchmark on a synthetic herd"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Data folder (must not hold kerfa.mdb)."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("animals"), QStringLiteral("Number of animals (5000)."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("events"), QStringLiteral("Event rows over the nine event tables (250000)."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("years"), QStringLiteral("Years of dates (20)."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("only"),
                      QStringLiteral("Comma-separated groups to run after the herd is built (e.g. mlp,handheld,herdimport); all when absent."),
                      QStringLiteral("groups")});
    parser.addOption({QStringLiteral("herd-copy"),
                      QStringLiteral("Copy of the built herd: made when missing, else used instead of building the herd."),
                      QStringLiteral("file")});
    parser.process(app);
    const QStringList nur = parser.value(QStringLiteral("only")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto gruppe = [&](const char *name) { return nur.isEmpty() || nur.contains(QLatin1String(name)); };

    kerfa::bench::HerdOptions options;
    options.animals = intOption(parser, QStringLiteral("animals"), options.animals);
    options.events = intOption(parser, QStringLiteral("events"), options.events);
    options.years = std::max(1, intOption(parser, QStringLiteral("years"), options.years));

    QTemporaryDir temp;
    const QString folder = parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : temp.path();
    QDir().mkpath(folder);
    const QString Datenbankpfad = QDir(folder).filePath(QStringLiteral("kerfa.mdb"));
    if (QFile::exists(Datenbankpfad)) {
        std::fprintf(stderr, "%s exists already; the benchmark needs a fresh data folder.\n", qPrintable(Datenbankpfad));
        return 2;
    }

    // The large herd builds its own data: alone, the standard herd is not needed.
    if (nur == QStringList{QStringLiteral("large")}) {
        try {
            benchGrosseHerde(folder);
        } catch (const kerfa::db::DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }

    try {
        measure("create database", [&] {
            kerfa::datenbankanlegen(Datenbankpfad);
            return QString();
        });
        auto db = kerfa::db::Database::open(Datenbankpfad);
        const QString kopie = parser.value(QStringLiteral("herd-copy"));
        const QByteArray herde = QStringLiteral("%1 animals, %2 events, %3 years")
                                     .arg(options.animals)
                                     .arg(options.events)
                                     .arg(options.years)
                                     .toUtf8();
        if (!kopie.isEmpty() && QFile::exists(kopie)) {
            QFile beschreibung(kopie + QStringLiteral(".herd"));
            if (!beschreibung.open(QIODevice::ReadOnly) || beschreibung.readAll() != herde) {
                std::fprintf(stderr, "%s holds another herd than %s.\n", qPrintable(kopie), herde.constData());
                return 2;
            }
            db.reset();
            measure("insert herd", [&] {
                QFile::remove(Datenbankpfad);
                if (!QFile::copy(kopie, Datenbankpfad))
                    throw kerfa::db::DbError(QStringLiteral("%1 could not be copied.").arg(kopie));
                return QStringLiteral("copied from %1: %2").arg(kopie, QString::fromUtf8(herde));
            });
            db = kerfa::db::Database::open(Datenbankpfad);
        } else {
            measure("insert herd", [&] {
                const auto counts = kerfa::bench::synthHerdEinfuegen(*db, options);
                return QStringLiteral("%1 animals, %2 events, %3 years").arg(counts.animals).arg(counts.totalEvents()).arg(options.years);
            });
            if (!kopie.isEmpty()) {
                db.reset();
                QFile beschreibung(kopie + QStringLiteral(".herd"));
                if (!QFile::copy(Datenbankpfad, kopie) || !beschreibung.open(QIODevice::WriteOnly)
                    || beschreibung.write(herde) != herde.size())
                    std::fprintf(stderr, "The copy of the herd %s could not be written.\n", qPrintable(kopie));
                db = kerfa::db::Database::open(Datenbankpfad);
            }
        }

        db.reset();
        measure("open database", [&] {
            // As at start-up, with the check of the whole file.
            db = kerfa::datenbankoeffnenOderAnlegen(Datenbankpfad);
            return QString();
        });
        // The parts of the start-up check on their own, each on a fresh connection.
        db.reset();
        measure("start-up check: tables and fields", [&] {
            auto d = kerfa::db::Database::open(Datenbankpfad);
            return kerfa::fehlenderSchemateil(*d);
        });
        measure("start-up check: page check (quick_check)", [&] {
            auto d = kerfa::db::Database::open(Datenbankpfad);
            QString befund;
            kerfa::datenbankpruefen(*d, &befund);
            return QStringLiteral("%1, file %2 MB").arg(befund).arg(double(QFileInfo(Datenbankpfad).size()) / 1048576.0, 0, 'f', 1);
        });
        measure("open database again", [&] {
            db = kerfa::datenbankoeffnenOderAnlegen(Datenbankpfad);
            return QString();
        });

        // First after opening, so that its memory figures start from a small process.
        if (gruppe("reports"))
            benchBerichte(*db, folder);
        if (gruppe("rentabilitaet"))
            benchRentabilitaet(*db);
        if (gruppe("bestand"))
            benchBestand(*db, folder);

        if (gruppe("settings")) {
            // The settings file EINSTELL.K90 in `folder`, every text slot in use; timed over
            // 100 rounds, as one round takes well under a millisecond.
            const QString einstellungen = QDir(folder).filePath(kerfa::Settings::dateiname());
            kerfa::Settings settings;
            for (int i = 0; i < kerfa::Settings::TexteCount; ++i)
                if (settings.text(i).isEmpty())
                    settings.setText(i, QStringLiteral(";Feld %1;Feld %2;").arg(i).arg(i + 1));
            QString fehler;
            if (!settings.einstellungenspeichern(einstellungen, &fehler))
                throw kerfa::db::DbError(fehler);
            constexpr int runden = 100;
            const auto jeRunde = [](QElapsedTimer &t) {
                return QStringLiteral("%1 rounds, %2 ms each").arg(runden).arg(double(t.nsecsElapsed()) / 1e6 / runden, 0, 'f', 3);
            };
            measure("load settings", [&] {
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < runden; ++i)
                    settings.einstellungenladen(einstellungen);
                return jeRunde(t);
            });
            measure("save settings", [&] {
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < runden; ++i)
                    settings.einstellungenspeichern(einstellungen);
                return jeRunde(t);
            });
        }

        if (gruppe("output"))
            benchListenausgabe(folder);

        // The groups on the open benchmark database, in their order (some build on the one before).
        const std::pair<const char *, std::function<void()>> gruppen[] = {
            {"zyklus", [&] { benchZyklusdaten(*db); }},
            {"hitlisten", [&] { benchKennzahlenUndHitlisten(*db, folder); }},
            {"herdstats", [&] { benchStatistiken(*db, folder); }},
            {"adisexport", [&] { benchAdisExport(*db, folder); }},
            {"mlp", [&] { benchMlpImport(*db, folder); }},
            {"mlpindex", [&] { benchMlpIndex(*db); }},
            {"handheld", [&] { benchHandheld(*db, folder); }},
            {"booking", [&] { benchBuchung(*db, folder); }},
            {"feeding", [&] { benchFuetterung(*db, folder); }},
            {"hoftorbilanz", [&] { benchHoftorbilanz(folder); }},
            {"workplan", [&] { benchArbeitsplan(*db, folder); }},
            {"herdimport", [&] { benchHerdimport(folder); }},
            {"gruppierungen", [&] { benchGruppierungen(*db); }},
            {"uebernahme", [&] { benchUebernahme(*db, folder); }},
        };
        // The file as the program leaves it after its first start: the start-up pass has made its
        // bookkeeping (the zyklus group, when it runs, makes it among its own figures and keeps it).
        if (!gruppe("zyklus"))
            kerfa::tierregister::zyklusdatenStartlauf(*db, kerfa::tierregister::Zyklusintervalle{}, QDate(2009, 6, 15));
        for (const auto &[name, lauf] : gruppen)
            if (gruppe(name))
                lauf();

        db.reset();
        if (gruppe("mainwindow"))
            benchHauptfenster(Datenbankpfad);
        if (gruppe("backup"))
            benchDatensicherung(folder, Datenbankpfad);
        // Named only: a herd ten times the default, for its own run.
        if (nur.contains(QStringLiteral("large")))
            benchGrosseHerde(folder);

    } catch (const kerfa::db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
