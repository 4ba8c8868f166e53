// The feeding functions on the synthetic herd: the ration list of kind 1 over all animals in stock,
// the feed-row reorganisation with and without the usual ration, and the forage area.
#include "synthherd.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/settings.h"
#include "feeding/flaechenberechnung.h"
#include "feeding/futterration.h"
#include "feeding/reorganisation.h"

#include <QElapsedTimer>

#include <cstdio>

// Adds four feed types and then times five steps in order: the reorganisation kept, the
// reorganisation with the usual ration, the kind 1 ration for each season, and the forage area.
// Each step's time is printed with a detail line that the step builds itself.
void benchFuetterung(kerfa::db::Database &db, const QString &ordner)
{
    using namespace kerfa;
    // The feed types of the herd's booked rows (the synthetic herd books these four names).
    {
        // The four inserts share one transaction, committed at the end of the block before any
        // step is timed.
        db::Transaction tx(db);
        // Each entry holds the name, six numbers stored under the matching FutterOptionen columns,
        // and a summer-feed flag of "J" or "N".
        const struct { const char *name; double kosten, menge, trocken, rohfaser, rohprotein, megajoule; const char *sommer; } arten[] = {
            {"Grassilage", 4.5, 25, 350, 80, 55, 2.2, "J"},
            {"Maissilage", 5.0, 20, 330, 65, 28, 2.1, "N"},
            {"Kraftfutter", 28.0, 4, 880, 60, 180, 7.0, "J"},
            {"Heu", 15.0, 3, 860, 250, 90, 5.2, "N"},
        };
        for (const auto &a : arten)
            db.insert(QStringLiteral("FutterOptionen"),
                      {{QStringLiteral("Futterart"), QString::fromLatin1(a.name)}, {QStringLiteral("Kosten"), a.kosten},
                       {QStringLiteral("Menge"), a.menge}, {QStringLiteral("Trocken"), a.trocken},
                       {QStringLiteral("Rohfaser"), a.rohfaser}, {QStringLiteral("Rohprotein"), a.rohprotein},
                       {QStringLiteral("MegaJoule"), a.megajoule}, {QStringLiteral("Sommerfutter"), QString::fromLatin1(a.sommer)}});
        tx.commit();
    }
    // The feed row count is taken once, before either reorganisation runs. Both runs print their
    // row count against this same starting figure.
    const qint64 zeilen = db.scalar(QStringLiteral("SELECT count(*) FROM Futterdaten")).toLongLong();
    Settings settings;

    // The time comes from nsecsElapsed, so the tenth of a millisecond can be printed. Building the
    // detail string inside the step is included in the time.
    auto zeit = [](const char *label, const std::function<QString()> &schritt) {
        QElapsedTimer t;
        t.start();
        const QString detail = schritt();
        std::printf("%s: %.1f ms (%s)\n", label, double(t.nsecsElapsed()) / 1e6, qPrintable(detail));
        std::fflush(stdout);
    };

    zeit("feed reorganisation, amounts kept", [&] {
        const feeding::ReorganisationErgebnis r = feeding::futterreorganisieren(db, false);
        return QStringLiteral("%1 of %2 feed rows").arg(r.zeilen).arg(zeilen);
    });
    // This run works on the feed rows that the first reorganisation left, because it comes after
    // it.
    zeit("feed reorganisation, usual ration", [&] {
        const feeding::ReorganisationErgebnis r = feeding::futterreorganisieren(db, true);
        return QStringLiteral("%1 of %2 feed rows").arg(r.zeilen).arg(zeilen);
    });
    // Season 0 is the summer run and 1 the winter run, as the labels give them.
    for (int saison : {0, 1}) {
        zeit(saison == 0 ? "feed ration kind 1, summer, all animals in stock" : "feed ration kind 1, winter, all animals in stock",
             [&] {
                 feeding::FutterrationAuswahl a;
                 a.art = 1;
                 a.saison = saison;
                 a.warnungen = true;
                 // The logic object is built inside the timed step, so its construction counts
                 // toward the figure.
                 feeding::FutterrationLogik logik(db, settings);
                 const feeding::FutterrationLauf l = logik.berechnen(a, 0);
                 return QStringLiteral("%1 animals, %2 listed, %3 rows").arg(l.tiere).arg(l.gelistet).arg(l.liste.anzahlZeilen());
             });
    }
    zeit("forage area, all animals", [&] {
        // The context is set up inside the step, so its setup is timed as well. Only the path, the
        // date, the database and the settings are filled in.
        AppContext ctx;
        ctx.Programmpfad = ordner;
        ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
        ctx.db = &db;
        ctx.settings = &settings;
        feeding::Flaecheneinstellungen e;
        e.klassen[0] = {QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("0.05"), QStringLiteral("Kälber"), 2};
        e.klassen[1] = {QStringLiteral("6"), QStringLiteral("24"), QStringLiteral("0.3"), QStringLiteral("Jungrinder"), 0};
        e.klassen[2] = {QStringLiteral("24"), QStringLiteral("400"), QStringLiteral("0.5"), QStringLiteral("Kühe"), 0};
        // The Bullen class spans the bounds of the second and third classes and differs from them
        // in its last field, 1 against 0.
        e.klassen[3] = {QStringLiteral("6"), QStringLiteral("400"), QStringLiteral("0.4"), QStringLiteral("Bullen"), 1};
        e.einzelnAuflisten = true;
        const feeding::FlaechenErgebnis r = feeding::gruenflaecheListen(ctx, e, ctx.Arbeitsdatum);
        // The detail gains ", failed" when the result reports the run as not carried out.
        return QStringLiteral("%1 report lines%2").arg(r.zeilen.size()).arg(r.ausgefuehrt ? QString() : QStringLiteral(", failed"));
    });
}
