#pragma once

#include "core/widgets/grundfenster.h"
#include "herdstats/bestandsoptionen.h"

#include "core/widgets/tabelleneditor.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kerfa {
struct AppContext;
class Datensatzraster;
}

namespace kerfa::herdstats {

// "Tierbestands-Optionen": the herd groups. The grid `libestand` is a read-only view in the
// German order of the names; a click takes a row into the fields, the Delete key runs the
// window's own "&Löschen" (with its question and beep) on the row it highlights, and after a
// store the stored row is reselected by its ID.
class KO_Bestandsoptionen : public Grundfenster, private Tabellenfenster<BestandsgruppeEingabe, output::Ergebnisliste>
{
    Q_OBJECT

public:
    explicit KO_Bestandsoptionen(AppContext &ctx, QWidget *parent = nullptr);

    // The windows this one opens; tests replace them. The activation runs when they return.
    std::function<void(AppContext &, const output::Ergebnisliste &, QWidget *)> ergebnisOeffnen;

    Datensatzraster *raster() const { return m_raster; }

    // While the table is empty: the question about the default groups (at every activation).
    void aktivieren();
    void speichern(int modus);
    void loeschen();
    void standardbestaende();
    void listen();
    void beenden();

protected:
    void optionenSpeichern() override;
    void beimOeffnen() override { aktivieren(); }
    void nachHilfe() override { aktivieren(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BestandsgruppeEingabe eingabe() const;
    void eingabeSetzen(const BestandsgruppeEingabe &e);
    // The table editor's window part.
    BestandsgruppeEingabe eingabeAblesen() override { return eingabe(); }
    void eingabeZeigen(const BestandsgruppeEingabe &e) override { eingabeSetzen(e); }
    void eingabeGespeichert(int modus, const BestandsgruppeEingabe &e, qint64 id) override;
    QList<QCheckBox *> listenKaestchen() const override { return {m_konlist.begin(), m_konlist.end()}; }
    void listeZeigen(const output::Ergebnisliste &ergebnis) override;
    void nachSpeichern() override;
    void schritt(int box, int richtung);

    AppContext &m_ctx;
    BestandsoptionenLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    std::array<QLineEdit *, 5> m_t{};
    std::array<QComboBox *, 3> m_kom{};
    std::array<QCheckBox *, 8> m_konlist{};
    qint64 m_eingefuegt = 0;
};

} // namespace kerfa::herdstats
