// The herd index window offscreen over 5,000 present cows that all qualify in every graph:
// building the table when the window opens, then drawing each of the four graphs with its
// markers and row colours, painted once. Goal: the table under 1 s, each graph under 200 ms.
// A program of its own, as the drawing needs a window system (offscreen by default).
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/herdgrid.h"
#include "core/schema.h"
#include "core/settings.h"
#include "milkrecording/widgets/kb_mlp_index.h"
#include "milkrecording/widgets/twipsflaeche.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace kerfa;
    namespace mr = kerfa::milkrecording;

    QTemporaryDir ordner;
    const QString pfad = QDir(ordner.path()).filePath(QStringLiteral("kerfa.mdb"));
    try {
        datenbankanlegen(pfad);
        auto db = db::Database::open(pfad);
        const QDate heute(2009, 6, 15);
        constexpr int kuehe = 5000;
        {
            db::Transaction tx(*db);
            db::PreparedStatement tier(*db, QStringLiteral("INSERT INTO Tierdaten (Lebensnr, TierName, StallPlatz, "
                                                           "Geschlecht, L_Kalbung) VALUES (?, ?, ?, 'W', ?)"));
            db::PreparedStatement test(*db, QStringLiteral("INSERT INTO MLPDaten (Datum, Menge, Fett, Eiweiss, Zellzahl, "
                                                           "Harnstoff, Kennung) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 1; i <= kuehe; ++i) {
                tier.exec({QStringLiteral("DE %1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("Kuh %1").arg(i),
                           QString::number(i % 300), heute.addDays(-(1 + i % 290))});
                const qint64 id = db->lastInsertId();
                // Spread over the surface: fat 3 to 5.5 %, protein 2.8 to 4 %, urea 150 to 350.
                test.exec({heute.addDays(-150), 30.0 + i % 7, 4.0, 3.4, 100, 200, id});
                test.exec({heute.addDays(-10), 20.0 + i % 15, 3.0 + (i % 250) / 100.0, 2.8 + (i % 120) / 100.0,
                           50 + i % 400, 150 + i % 200, id});
            }
            tx.commit();
        }

        ScriptedUi ui;
        Settings settings;
        FixedClock clock(heute);
        MemoryHerdGrid grid;
        AppContext ctx;
        ctx.Programmpfad = ordner.path();
        ctx.Datenbankpfad = pfad;
        ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
        ctx.ui = &ui;
        ctx.settings = &settings;
        ctx.clock = &clock;
        ctx.db = db.get();
        ctx.herdGrid = &grid;

        QElapsedTimer t;
        t.start();
        mr::KB_MLP_Index w(ctx);
        w.show();
        QApplication::processEvents();
        std::printf("Herd index window opened, %d cows: %.1f ms\n", w.index().liste.anzahlZeilen(), ms(t));
        for (int g = 0; g < 4; ++g) {
            t.restart();
            w.grafikZeichnen(g);
            w.flaeche()->grab();
            std::printf("Herd index graph %d drawn offscreen: %.1f ms (%d markers)\n", g, ms(t), int(w.flaeche()->marker().size()));
        }
        std::fflush(stdout);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
