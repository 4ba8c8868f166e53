#pragma once

#include "core/widgets/grundfenster.h"
#include "milkrecording/mlpindex.h"
#include "milkrecording/mlpindexgrafik.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {
class ErgebnislisteModel;
}

namespace kerfa::milkrecording {

using output::ErgebnislisteModel;

class Twipsflaeche;
class IndexTabellenModell;

// "MLP-Index": the herd index table, built once when the window opens, with its four graphs.
class KB_MLP_Index : public Grundfenster
{
    Q_OBJECT
public:
    explicit KB_MLP_Index(AppContext &ctx, QWidget *parent = nullptr);
    ~KB_MLP_Index() override;

    // Shows the per-cow chart of the herd grid's current animal; set by the opener.
    std::function<void()> grafikOeffnen;

    // Draws graph n over the rows in the order the table shows them and colours the rows.
    void grafikZeichnen(int grafik);
    // The empty fat/protein frame, all markers hidden; after every modal window of this one.
    void flaecheZuruecksetzen();
    // Double click on a row (of the table as shown): the chart of that animal, when the herd
    // grid shows it.
    void zeileOeffnen(int zeile);
    // "&Listen": the table as shown, through the result list.
    void listen();

    const MlpIndex &index() const { return m_index; }
    Twipsflaeche *flaeche() const { return m_bild; }
    QTableView *tabelle() const { return m_gridli; }
    // The colour of a row of the table as shown; Keins for the default look.
    Urteil zeilenfarbe(int zeile) const;
    int letzteGrafik() const { return m_letzteGrafik; }

private:
    QList<int> quellzeilenWieGezeigt() const;

    AppContext &m_ctx;
    MlpIndex m_index;
    Twipsflaeche *m_bild = nullptr;
    std::array<QPushButton *, 4> m_grafiklist{};
    QLabel *m_labelbild = nullptr;
    QCheckBox *m_kontier = nullptr;
    QTableView *m_gridli = nullptr;
    ErgebnislisteModel *m_quelle = nullptr;
    IndexTabellenModell *m_modell = nullptr;
    int m_letzteGrafik = 0;
};

} // namespace kerfa::milkrecording
