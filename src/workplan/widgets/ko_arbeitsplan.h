#pragma once

#include "core/widgets/grundfenster.h"
#include "workplan/arbeitsplanregeln.h"

#include "core/widgets/tabelleneditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kerfa {
struct AppContext;
class Datensatzraster;
}

namespace kerfa::workplan {

// "Arbeitsplan-Optionen": the work-plan rules in the grid `liarplan`, the editor (name, day
// window, reference date and the two date pairs), store and delete, the eight standard plans
// and the list of chosen columns. The activation steps (the question on an empty table) run
// when the window is first shown and after each modal window it opened returns.
class KO_Arbeitsplan : public Grundfenster, private Tabellenfenster<RegelEingabe, output::Ergebnisliste>
{
    Q_OBJECT

public:
    explicit KO_Arbeitsplan(AppContext &ctx, QWidget *parent = nullptr);

    Datensatzraster *raster() const { return m_raster; }
    QLineEdit *feld(int i) const { return m_t[size_t(i)]; }
    QComboBox *liste(int i) const { return m_kom[size_t(i)]; }
    QCheckBox *listenspalte(int i) const { return m_konlist[size_t(i)]; }

    // The activation steps: with no rule, the question whether to enter the standard plans.
    void aktivieren();
    void speichern(int modus);
    void loeschen();
    void listen();
    void standardplaene();
    // A spinner: feld 0 "Tage von:", 1 "Tage bis:"; schritt -1 or +1, within 0..999.
    void tageVerstellen(int feld, int schritt);
    void schliessen();

protected:
    void optionenSpeichern() override;
    void erstesZeigen() override;
    void nachHilfe() override { aktivieren(); }

private:
    RegelEingabe eingabe() const;
    // The table editor's window part.
    RegelEingabe eingabeAblesen() override { return eingabe(); }
    void eingabeZeigen(const RegelEingabe &r) override;
    QList<QCheckBox *> listenKaestchen() const override { return {m_konlist.begin(), m_konlist.end()}; }
    void listeZeigen(const output::Ergebnisliste &ergebnis) override;
    void nachSpeichern() override;

    AppContext &m_ctx;
    ArbeitsplanregelnLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    std::array<QLineEdit *, 3> m_t{};
    std::array<QComboBox *, 5> m_kom{};
    std::array<QCheckBox *, 8> m_konlist{};
};

} // namespace kerfa::workplan
