#pragma once

#include "core/widgets/grundfenster.h"
#include "workplan/arbeitsplanlogik.h"
#include "workplan/arbeitsplanoptionen.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace kerfa {
struct AppContext;
class Monatskalender;
}

namespace kerfa::workplan {

// "Arbeitspläne erstellen/berechnen": the choice of rules, period and options, and the runs as
// appointment list or day table. The tables are read once when the window opens; the options
// are restored from their slots and stored back by "&Schließen" (and Escape), never by a run.
class KB_Arbeitsplantabellarisch : public Grundfenster
{
    Q_OBJECT

public:
    explicit KB_Arbeitsplantabellarisch(AppContext &ctx, QWidget *parent = nullptr);

    QListWidget *regelliste() const { return m_liarplan; }
    QLineEdit *startfeld() const { return m_tdat; }
    QLabel *endeText() const { return m_bezeichnung1; }
    QString zeitraumende() const { return m_zeitraumende; }
    int zeitraumlaenge() const { return m_zeitraumlaenge; }
    QCheckBox *spalte(int k) const { return m_kon[size_t(k)]; }
    QRadioButton *sortierung(int k) const { return m_optisort[size_t(k)]; }
    QCheckBox *sperre(int k) const { return m_verkaufssperre[size_t(k)]; }
    QCheckBox *nurWeiblich() const { return m_konnurweiblich; }
    QCheckBox *separat() const { return m_konjederterminseperat; }
    QLineEdit *marke(int k) const { return m_t[size_t(k)]; }
    Monatskalender *kalender() const { return m_kalender; }

    // A week button: 0..5.
    void woche(int k);
    // The run buttons: 0 "Termin&liste", 1 "&Tabellarischer Arbeitsplan".
    void berechnen(int form);
    void optionenOeffnen();
    void schliessen();

    // Shows the rules editor; main hands in its registered opener.
    std::function<void(AppContext &, QWidget *)> regelfenster;

protected:
    // Escape closes as "&Schließen" does, so the options are kept.
    void optionenSpeichern() override;

private:
    ArbeitsplanOptionen optionen() const;
    void optionenZeigen(const ArbeitsplanOptionen &o);
    void endeSetzen();

    AppContext &m_ctx;
    ArbeitsplanDaten m_daten;
    int m_zeitraumlaenge = 20;
    QString m_zeitraumende;
    QListWidget *m_liarplan = nullptr;
    QLineEdit *m_tdat = nullptr;
    Monatskalender *m_kalender = nullptr;
    QLabel *m_bezeichnung1 = nullptr;
    std::array<QCheckBox *, 4> m_kon{};
    std::array<QRadioButton *, 4> m_optisort{};
    std::array<QCheckBox *, 4> m_verkaufssperre{};
    QCheckBox *m_konnurweiblich = nullptr;
    QCheckBox *m_konjederterminseperat = nullptr;
    std::array<QLineEdit *, 2> m_t{};
    QProgressBar *m_meter = nullptr;
};

} // namespace kerfa::workplan
