/*
 * Declares the semen-tank window: a Grundfenster that also privately implements Tabellenfenster
 * for KesselEingabe and output::Ergebnisliste, so its Tabelleneditor can read and fill the bull
 * form. The public methods are the window's commands. The private overrides are the editor's
 * callbacks.
 */
#pragma once

#include "core/widgets/grundfenster.h"
#include "mastertables/kesselverwaltung.h"

#include "core/widgets/datensatzraster.h"

#include "core/widgets/tabelleneditor.h"

#include <array>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {


// The semen-tank window "Kesselverwaltung": bulls, their straws and the two lists.
class KV_Kesselverwaltung : public Grundfenster, private Tabellenfenster<KesselEingabe, output::Ergebnisliste>
{
    Q_OBJECT

public:
    explicit KV_Kesselverwaltung(AppContext &ctx, QWidget *parent = nullptr);

    KesselverwaltungLogik &logik() { return m_logik; }
    Datensatzraster *raster() const { return m_raster; }

    void kesseldatenladen();
    void kesselzeileuebernehmen();
    void kesselspeichern(int modus);
    void loeschen();
    void kesselvorrataendern(int modus);
    void kesselbestandlisten();
    void kesselzuordnunglisten();
    // "&Schließen" is the only way out: Esc runs it as well.
    void beenden();

private:
    void beimOeffnen() override;
    void optionenSpeichern() override;
    KesselEingabe eingabe() const;
    void eingabeSetzen(const KesselEingabe &e);
    // The table editor's window part.
    KesselEingabe eingabeAblesen() override { return eingabe(); }
    void eingabeZeigen(const KesselEingabe &e) override;
    void eingabeGespeichert(int modus, const KesselEingabe &e, qint64 id) override;
    QList<QCheckBox *> listenKaestchen() const override;
    void listeZeigen(const output::Ergebnisliste &ergebnis) override;
    void nachSpeichern() override;
    // Replaces the field's text with the stepped value that the logic computes from it.
    void anzahlschritt(QLineEdit *feld, int schritt);

    AppContext &m_ctx;
    KesselverwaltungLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    // Indices 0 to 4 hold number, name, count, minimum and cost; the breed and the date have their
    // own members.
    std::array<QLineEdit *, 5> m_t{};
    QComboBox *m_rasse;
    QLineEdit *m_tdat;
    QCalendarWidget *m_calend;
    QLineEdit *m_tzahl;
    QCheckBox *m_konsonst;
    // One box per list column. The "below minimum" box is kept apart in m_konunterschritten.
    std::array<QCheckBox *, 7> m_konlist{};
    QCheckBox *m_konunterschritten;
};

} // namespace kerfa::mastertables
