#pragma once

#include "core/widgets/grundfenster.h"
#include "workplan/terminplaner.h"

#include "core/widgets/tabelleneditor.h"

#include <functional>

class QComboBox;
class QLineEdit;

namespace kerfa {
struct AppContext;
class Datensatzraster;
class Monatskalender;
}

namespace kerfa::workplan {

// "Termine (für tierunabhängige Termine)": the farm appointments in the grid `li`, the editor
// (kind, date, repeat word), store and delete, the purge of past one-off appointments and the
// work-plan window. The grid is read again when the window opens and after every modal window
// it opened returns (an explicit call, never a raw activation event).
class KA_Terminplaner : public Grundfenster, private Tabellenfenster<TerminEingabe, KeineListe>
{
    Q_OBJECT

public:
    explicit KA_Terminplaner(AppContext &ctx, QWidget *parent = nullptr);

    Datensatzraster *raster() const { return m_raster; }
    QComboBox *terminart() const { return m_kom0; }
    QLineEdit *datum() const { return m_tdat; }
    QComboBox *wiederholung() const { return m_kom1; }
    // The kinds offered in the pick list.
    QStringList terminarten() const { return m_arten; }

    // The activation steps: read the grid again; the taken row, or else the last row, is current.
    void aktivieren();
    void speichern(int modus);
    void loeschen();
    void abgelaufeneLoeschen();
    void arbeitsplanOeffnen();
    void schliessen();

    // Shows the work-plan window; main hands in its registered opener.
    std::function<void(AppContext &, QWidget *)> arbeitsplanfenster;

protected:
    void optionenSpeichern() override;
    void nachHilfe() override { aktivieren(); }

private:
    void artenZeigen();
    void aktuelleZeileSetzen();
    // The table editor's window part.
    TerminEingabe eingabeAblesen() override;
    void eingabeZeigen(const TerminEingabe &e) override;
    void eingabeGespeichert(int modus, const TerminEingabe &e, qint64 id) override;
    void nachSpeichern() override;
    void nachLaden() override { aktuelleZeileSetzen(); }

    AppContext &m_ctx;
    TerminplanerLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    Monatskalender *m_kalender = nullptr;
    QComboBox *m_kom0 = nullptr;
    QLineEdit *m_tdat = nullptr;
    QComboBox *m_kom1 = nullptr;
    QStringList m_arten;
};

} // namespace kerfa::workplan
