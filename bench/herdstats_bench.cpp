// The herd statistics on the synthetic herd, each button timed from the click to the saved result
// file gridli.txt, with every figure of its tab chosen.
#include "herdstats/statistiken.h"

#include "core/db/database.h"

#include <QElapsedTimer>

#include <cstdio>

// Runs each statistic kind with the same full options. Each is timed from the call through the
// save of gridli.txt.
void benchStatistiken(kerfa::db::Database &db, const QString &ordner)
{
    using namespace kerfa;
    using namespace kerfa::herdstats;
    struct Lauf
    {
        const char *name;
        Statistikart art;
    };
    const Lauf laeufe[] = {
        {"Je Kuh, 26 figures", Statistikart::JeKuh},
        {"Je Jahr, 21 years, 26 figures", Statistikart::JeJahr},
        {"Je Kalbung 1 to 20", Statistikart::JeKalbung},
        {"Je Bulle, 7 figures", Statistikart::JeBulle},
        {"bulls Je Jahr, 21 years, 7 figures", Statistikart::BullenJeJahr},
    };
    for (const Lauf &l : laeufe) {
        StatistikOptionen o;
        // The range runs from 1989 to 2009, the 21 years in the labels, and from 1 to 20, the
        // calving span.
        o.bereich = {QStringLiteral("1989"), QStringLiteral("2009"), QStringLiteral("1"), QStringLiteral("20")};
        // Every figure of both the cow tab and the bull tab is chosen, for every kind.
        o.kuh.fill(true);
        o.bulle.fill(true);
        QElapsedTimer t;
        t.start();
        const reports::Berichtsausgang a = statistik(l.art, o, db);
        QString fehler;
        const bool gespeichert = reports::ergebnisSpeichern(a, ordner, &fehler);
        // On failure the report's message is shown, cut to 80 characters, or the save error when
        // the message is empty.
        std::printf("statistics %s: %lld ms (%d rows, %s)\n", l.name, static_cast<long long>(t.elapsed()),
                    a.tabelle.anzahlZeilen(), gespeichert ? "gridli.txt saved" : qPrintable(a.meldung.isEmpty() ? fehler : a.meldung.left(80)));
        std::fflush(stdout);
    }
}
