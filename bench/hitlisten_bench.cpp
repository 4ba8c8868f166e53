// Fertility key figures, the loading of the status plans and the rankings on the synthetic herd,
// each timed from the click to the saved result file gridli.txt (the status plans to their five
// lists). Goal: each under one second. Runs after the cycle-date pass, so the last-event dates
// the herd-wide figures and the time spans read are filled.
#include "herdstats/statusplan.h"
#include "reports/hitlisten.h"
#include "reports/sonstigerbericht.h"

#include "core/db/database.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace kerfa;
using namespace kerfa::reports;

const QDate kArbeitsdatum(2009, 6, 15);

void lauf(const QString &name, const QString &ordner, const std::function<Berichtsausgang()> &bericht)
{
    QElapsedTimer t;
    t.start();
    const Berichtsausgang a = bericht();
    QString fehler;
    const bool gespeichert = ergebnisSpeichern(a, ordner, &fehler);
    const qint64 ms = t.elapsed();
    std::printf("%s: %lld ms (%d rows, %s)\n", qPrintable(name), static_cast<long long>(ms), a.tabelle.anzahlZeilen(),
                gespeichert ? "gridli.txt saved" : qPrintable(a.meldung.isEmpty() ? fehler : a.meldung.left(60)));
    std::fflush(stdout);
}

} // namespace

void benchKennzahlenUndHitlisten(db::Database &db, const QString &ordner)
{
    // Fertility and lifetime key figures over every animal in stock (figure 13: every departed one).
    for (int k = 0; k < kAnzahlKennzahlen; ++k) {
        lauf(QStringLiteral("key figure %1 %2").arg(k).arg(kennzahlKnopf(k)), ordner, [&] {
            SonstigeOptionen o;
            o.tierspalten = {true, true, true};
            o.sortierung = 3;
            o.laktationen = QStringLiteral("2");
            return sonstigerBericht(k, o, db, kArbeitsdatum);
        });
    }

    {
        QElapsedTimer t;
        t.start();
        const auto listen = herdstats::statusplaeneLaden(db, kArbeitsdatum, herdstats::Zyklustage{});
        const qint64 ms = t.elapsed();
        QStringList zeilen;
        for (const auto &l : listen)
            zeilen << QString::number(l.liste.anzahlZeilen());
        std::printf("status plans, loading: %lld ms (rows per tab %s)\n", static_cast<long long>(ms),
                    qPrintable(zeilen.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }

    // Every ranking kind with N = 1000 and N = 99999, descending (the time spans of both).
    for (const Hitgruppe g : {Hitgruppe::Mlp, Hitgruppe::Kosten, Hitgruppe::Einaus, Hitgruppe::Tage}) {
        for (int i = 0; i < hitlistenAnzahlKnoepfe(g); ++i) {
            for (const char *n : {"1000", "99999"}) {
                lauf(QStringLiteral("ranking %1, N = %2").arg(hitlistenKnopf(g, i), QLatin1String(n)), ordner, [&] {
                    HitlistenOptionen o;
                    o.absteigend = true;
                    o.anzahl = QLatin1String(n);
                    return hitliste(g, i, o, db, kArbeitsdatum);
                });
            }
        }
    }
}
