#pragma once

#include "core/widgets/grundfenster.h"
#include "core/einstellungen.h"

#include <array>

class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kerfa {

struct AppContext;

// The settings dialog "Einstellungen": eight tabs over the settings store. It has no cancel:
// "&Schließen" stores every field and writes EINSTELL.K90.
//
// The buttons that open windows of other parts of the program ("&Hilfe", "Leistungsgruppen
// definieren und zuordnen") work through the hooks of logik(); without a hook they are disabled.
class KO_Einstellungen : public Grundfenster
{
    Q_OBJECT

public:
    explicit KO_Einstellungen(AppContext &ctx, QWidget *parent = nullptr);

    EinstellungenLogik &logik() { return m_logik; }

    // No cancel: Escape and the window manager's close do nothing.
    void reject() override;

protected:
    // Enables the buttons whose hooks are set.
    void showEvent(QShowEvent *event) override;

private:
    void aufbauen();
    QWidget *betriebsdatenTab();
    QWidget *zyklusTab();
    QWidget *mlpTab();
    QWidget *futterTab();
    QWidget *sonstigeTab();
    QWidget *leistungsgruppeTab();
    QWidget *berichteTab();
    QWidget *vorgabenTab();

    // Controls to logic and back.
    void nachLogik();
    void vonLogik();
    // Runs a handler of the logic on the current control values and shows the result.
    template <typename F> void mitLogik(F handler);

    void schliessen();
    // Moves the focus to the clicked button, so that the field being left runs its rule first.
    void fokusAufKnopf();

    AppContext &m_ctx;
    EinstellungenLogik m_logik;
    bool m_geschlossen = false;

    QTabWidget *m_sstab = nullptr;
    std::array<QLineEdit *, 6> m_t{};
    QButtonGroup *m_optihit = nullptr;
    std::array<QLineEdit *, 9> m_tzahl{};
    std::array<QCheckBox *, 2> m_kon{};
    std::array<QLineEdit *, 9> m_tzahlmlp{};
    std::array<QLineEdit *, 7> m_tzahlfutter{};
    std::array<QCheckBox *, 11> m_konsonst{};
    QButtonGroup *m_optix = nullptr;
    QLineEdit *m_tdat = nullptr;
    QCalendarWidget *m_calend = nullptr;
    QButtonGroup *m_opti = nullptr;
    QLineEdit *m_tsonst0 = nullptr;
    QComboBox *m_kom = nullptr;
    std::array<QLineEdit *, 6> m_tzahlvorgabe{};
    std::array<QComboBox *, 3> m_komvor{};
    QPushButton *m_hilfe = nullptr;
    QPushButton *m_lgruppe = nullptr;
};

} // namespace kerfa
