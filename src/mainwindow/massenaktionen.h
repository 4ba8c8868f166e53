#pragma once

#include "core/herdgrid.h"

#include <functional>

namespace kerfa {
struct AppContext;
class Sitzung;
}

namespace kerfa::mainwindow {

// The mass actions on the herd: selections, deleting the marked animals with their events, the
// two stall-place actions, compaction of the database and the HIT notices of the current animal.
// Each writes in one transaction and reloads the herd grid through datenkerfalesen when done.
class Massenaktionen
{
public:
    Massenaktionen(AppContext &ctx, HerdGrid &grid, Sitzung &sitzung, std::function<void()> datenkerfalesen);

    void bestandSelektieren();
    void markierteSelektieren();
    void markierteTiereLoeschen();
    void stallplaetzeAusLebensnummer();
    void stallplaetzeOptimieren();
    // Compacts kerfa.mdb into a copy that the session puts in place; then the program ends.
    void datenbankKomprimieren();
    void hitMeldung(int index);               // 0 arrival, 1 departure

private:
    void stallplaetze(bool ausLebensnummer);
    void neuLaden();

    AppContext &m_ctx;
    HerdGrid &m_grid;
    Sitzung &m_sitzung;
    std::function<void()> m_datenkerfalesen;
    int m_loeschenErlaubt = 0;
};

} // namespace kerfa::mainwindow
