// The herd-group report over fourteen groups and the twelve fixed herd reports on the synthetic
// herd, each timed from "&Listen" to the saved result file gridli.txt.
#include "synthherd.h"

#include "herdstats/bestandspeziell.h"
#include "herdstats/bestandstandard.h"

#include "core/db/database.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace kerfa;
using namespace kerfa::herdstats;

// The working date both report functions receive, fixed as a constant so that every run computes
// against the same day.
const QString kArbeitsdatum = QStringLiteral("15.06.2009");

// Times the report build and the save of its result together. The last printed field is
// "gridli.txt saved" on success; otherwise it is the report's own message cut to 60 characters, or
// the save error when the report gave no message.
void lauf(const char *name, const QString &ordner, const std::function<reports::Berichtsausgang()> &bericht)
{
    QElapsedTimer t;
    t.start();
    const reports::Berichtsausgang a = bericht();
    QString fehler;
    const bool gespeichert = reports::ergebnisSpeichern(a, ordner, &fehler);
    std::printf("%s: %lld ms (%d rows, %s)\n", name, static_cast<long long>(t.elapsed()), a.tabelle.anzahlZeilen(),
                gespeichert ? "gridli.txt saved" : qPrintable(a.meldung.isEmpty() ? fehler : a.meldung.left(60)));
    std::fflush(stdout);
}

} // namespace

void benchBestand(db::Database &db, const QString &ordner)
{
    // The groups the bench helper inserts are the ones selected in the options. The names read
    // back from the database are passed to the report as a separate list.
    const QStringList gruppen = bench::bestandsgruppenEinfuegen(db);
    const QStringList liste = bestandsgruppenNamen(db);
    const QStringList wenigeFelder{QStringLiteral("Lebensnr"), QStringLiteral("TierName"), QStringLiteral("StallPlatz"),
                                   QStringLiteral("Geburtsdatum"), QStringLiteral("AnzLakt")};

    for (const bool alleFelder : {false, true}) {
        BestandStandardOptionen o;
        o.gruppen = gruppen;
        // The empty list is the run the label calls "all fields"; the other run names the five
        // columns above.
        o.felder = alleFelder ? QStringList() : wenigeFelder;
        o.alter = true;
        o.imBetrieb = true;
        lauf(alleFelder ? "herd-group report, 14 groups, all fields, age, in herd"
                        : "herd-group report, 14 groups, 5 fields, age, in herd",
             ordner, [&] { return bestandStandardBericht(o, liste, db, kArbeitsdatum); });
    }
    for (const bool alleFelder : {false, true}) {
        BestandSpeziellOptionen o;
        // Every entry of the fixed group selection is set, which the labels count as 12 groups.
        o.gruppen.fill(true);
        o.felder = alleFelder ? QStringList() : wenigeFelder;
        o.alter = true;
        lauf(alleFelder ? "fixed herd reports, 12 groups, all fields, age" : "fixed herd reports, 12 groups, 5 fields, age",
             ordner, [&] { return bestandSpeziellBericht(o, db, kArbeitsdatum, QStringLiteral("\n")); });
    }
    // Empties Bestandsoptionen once both passes are done, so the database goes on without those
    // rows.
    db.exec(QStringLiteral("delete from Bestandsoptionen"));
}
