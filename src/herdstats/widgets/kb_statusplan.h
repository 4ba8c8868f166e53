#pragma once

#include "core/widgets/grundfenster.h"
#include "herdstats/statusplan.h"

#include <array>
#include <functional>

class QPushButton;
class QTabWidget;
class QTableView;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {
class ErgebnislisteModel;
}

namespace kerfa::herdstats {

using output::ErgebnislisteModel;

// "Statusplan (Kühe)": the five reproduction lists on five tabs. The grids sort by a header
// click, allow several selected rows, and edits and deleted rows (Delete key) change only the
// display; "&Listen" hands on the current tab's grid as it stands.
class KB_Statusplan : public Grundfenster
{
    Q_OBJECT

public:
    explicit KB_Statusplan(AppContext &ctx, QWidget *parent = nullptr);

    // The windows this one opens; tests replace them. Activation runs when they return.
    std::function<void(AppContext &, QWidget *)> ergebnisOeffnen;

    void listen();
    void schliessen();
    // When all five grids are empty: the message, then the window closes (queued, so that it
    // also works while the window is being shown).
    void aktivieren();

    ErgebnislisteModel *modell(int reiter) const { return m_modelle[size_t(reiter)]; }
    QTableView *raster(int reiter) const { return m_raster[size_t(reiter)]; }
    QTabWidget *reiter() const { return m_tabs; }

protected:
    void optionenSpeichern() override;
    void beimOeffnen() override { aktivieren(); }
    void nachHilfe() override { aktivieren(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zeilenLoeschen(int reiter);

    AppContext &m_ctx;
    QTabWidget *m_tabs;
    std::array<QTableView *, kAnzahlReiter> m_raster{};
    std::array<ErgebnislisteModel *, kAnzahlReiter> m_modelle{};
};

} // namespace kerfa::herdstats
