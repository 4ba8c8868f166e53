// The profitability run over the whole herd: all sixteen value columns, the sum row and the five
// farm rows, once with all bookings and once for a three-year period.
#include "bookkeeping/rentabilitaet.h"

#include <QElapsedTimer>

#include <cstdio>

void benchRentabilitaet(kerfa::db::Database &db)
{
    using namespace kerfa::bookkeeping;
    RentabilitaetLogik logik(db, QDate::currentDate(), {0.35, 4.0, 3.4, 0.02, 0.03});
    for (const bool zeitraum : {false, true}) {
        Rentabilitaetslauf lauf;
        lauf.auswahl.gewuenscht.fill(true);
        lauf.auswahl.milchzuschlaege = true;
        lauf.auswahl.nachZeitraum = zeitraum;
        lauf.auswahl.jahrBis = QDate::currentDate().year();
        lauf.auswahl.jahrVon = lauf.auswahl.jahrBis - 2;
        lauf.auswahl.tierauswahl = 0;
        lauf.tierspalten = {true, true, true};
        lauf.summenzeile = true;
        lauf.betrieb = {true, true, true, true, true};
        QElapsedTimer t;
        t.start();
        const kerfa::output::Ergebnisliste liste = rentabilitaetsliste(logik, lauf);
        std::printf("profitability run (%s): %lld ms (%d rows)\n", zeitraum ? "three years" : "all bookings",
                    static_cast<long long>(t.elapsed()), liste.anzahlZeilen());
        std::fflush(stdout);
    }
}
