#pragma once

#include "core/widgets/grundfenster.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {
class ErgebnislisteModel;
}

namespace kerfa::herdstats {

using output::ErgebnislisteModel;

// "Gruppierungen": one button per grouped view of the herd in four frames, the three lists of
// fields to group or pivot by, and the grid datali with the last result. The grid sorts by a
// header click and allows several selected rows; edits change only the display. "&Listen"
// hands on the grid as it stands. The window reads the database only and keeps no settings.
class KB_Gruppierungen : public Grundfenster
{
    Q_OBJECT

public:
    // The four button families, in the order of their frames.
    enum Familie : int { Kopfzahl = 0, Kosten = 1, Bestandsalter = 2, Auswertung = 3 };

    explicit KB_Gruppierungen(AppContext &ctx, QWidget *parent = nullptr);

    // The windows this one opens; tests replace them.
    std::function<void(AppContext &, QWidget *)> ergebnisOeffnen;

    // A button of a family: runs its grouping and shows the result (or the database's message,
    // keeping the result shown before).
    void ausfuehren(Familie familie, int knopf);
    void listen();
    void schliessen();

    QPushButton *knopf(Familie familie, int index) const;
    QComboBox *kom(int index) const { return m_kom[size_t(index)]; }
    QLabel *ergebnisLabel() const { return m_label; }
    QTableView *raster() const { return m_raster; }
    ErgebnislisteModel *modell() const { return m_modell; }

private:
    AppContext &m_ctx;
    std::array<QList<QPushButton *>, 4> m_knoepfe;
    std::array<QComboBox *, 3> m_kom{};
    QLabel *m_label = nullptr;
    QTableView *m_raster = nullptr;
    ErgebnislisteModel *m_modell = nullptr;
};

} // namespace kerfa::herdstats
