/*
 * Declares the medicine window: a Grundfenster that also privately implements Tabellenfenster for
 * MedizinEingabe and output::Ergebnisliste. Through that interface a Tabelleneditor reads the
 * form, shows a taken-over row, reports a store and shows a list. The public methods are the
 * window's commands. m_logik holds the medicine logic, m_raster the record grid, and the arrays
 * hold the entry fields, the two combo boxes and the list check boxes.
 */
#pragma once

#include "core/widgets/grundfenster.h"
#include "mastertables/medizin.h"

#include "core/widgets/datensatzraster.h"

#include "core/widgets/tabelleneditor.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {


// The medicine window "Medizinverwaltung mit Milch- und Fleischverkaufssperren".
class KO_Medizin : public Grundfenster, private Tabellenfenster<MedizinEingabe, output::Ergebnisliste>
{
    Q_OBJECT

public:
    explicit KO_Medizin(AppContext &ctx, QWidget *parent = nullptr);

    MedizinLogik &logik() { return m_logik; }
    Datensatzraster *raster() const { return m_raster; }

    void medizinlesen();
    void zeileuebernehmen();
    void medikamentspeichern(int modus);
    void loeschen();
    void vorrataendern(int modus);
    void listen();
    void beenden();

private:
    void optionenSpeichern() override;
    MedizinEingabe eingabe() const;
    void eingabeSetzen(const MedizinEingabe &e);
    // The table editor's window part.
    MedizinEingabe eingabeAblesen() override { return eingabe(); }
    void eingabeZeigen(const MedizinEingabe &e) override;
    void eingabeGespeichert(int modus, const MedizinEingabe &e, qint64 id) override;
    // Hands the editor all eleven list check boxes in array order, with nothing else appended.
    QList<QCheckBox *> listenKaestchen() const override { return {m_konlist.begin(), m_konlist.end()}; }
    void listeZeigen(const output::Ergebnisliste &ergebnis) override;
    void nachSpeichern() override;

    AppContext &m_ctx;
    MedizinLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    // Value-initialised to null pointers until the constructor creates the fields.
    std::array<QLineEdit *, 7> m_t{};
    std::array<QComboBox *, 2> m_kom{};
    QLineEdit *m_tzahl;
    std::array<QCheckBox *, 11> m_konlist{};
};

} // namespace kerfa::mastertables
