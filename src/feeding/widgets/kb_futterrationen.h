#pragma once

#include "core/widgets/grundfenster.h"
#include "feeding/futterration.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::feeding {

// The feed-ration window "Futterrationen berechnen": the animals, their order and columns, the
// season, one of seven calculation kinds with its inputs; "&Listen" computes and shows the list.
// The choices are the window's state only while it is open; "&Schließen" keeps them.
class KB_Futterrationen : public Grundfenster
{
    Q_OBJECT

public:
    explicit KB_Futterrationen(AppContext &ctx, QWidget *parent = nullptr);

    QRadioButton *tierauswahl(int i) const { return m_optitieraus[size_t(i)]; }
    QCheckBox *tierspalte(int i) const { return m_kontier[size_t(i)]; }
    QRadioButton *saison(int i) const { return m_optifuart[size_t(i)]; }
    QRadioButton *sortierung(int i) const { return m_optisort[size_t(i)]; }
    QRadioButton *art(int i) const { return m_optiart[size_t(i)]; }
    QCheckBox *warnungen() const { return m_konwarn; }
    QLineEdit *zahlfeld(int i) const { return m_tzahl[size_t(i)]; }
    QComboBox *futterliste(int i) const { return m_kom[size_t(i)]; }
    QPushButton *schritt(int i) const { return m_naechster[size_t(i)]; }

    // The choices as the controls hold them, and back.
    FutterrationAuswahl auswahl() const;
    void auswahlZeigen(const FutterrationAuswahl &a);

    // Runs on showing and after a window opened from here returns: "Aktuelles Tier" only with
    // a current row in the herd grid, and its caption.
    void aktivieren();
    void tierWechseln(int richtung);
    void listen();
    void schliessen();

protected:
    // Every show, also the window system's after a minimise, runs aktivieren().
    void showEvent(QShowEvent *event) override;
    void optionenSpeichern() override;
    void nachHilfe() override { aktivieren(); }

private:
    void tierauswahlAuffrischen();
    void artGewaehlt(int art);
    // Applies a change of the choices made by the interplay rules.
    template <typename F> void aendern(F &&aenderung);

    AppContext &m_ctx;
    FutterrationLogik m_logik;
    std::array<QRadioButton *, 6> m_optitieraus{};
    std::array<QCheckBox *, 3> m_kontier{};
    std::array<QRadioButton *, 2> m_optifuart{};
    std::array<QRadioButton *, 3> m_optisort{};
    std::array<QRadioButton *, 7> m_optiart{};
    QCheckBox *m_konwarn = nullptr;
    std::array<QLineEdit *, 4> m_tzahl{};
    std::array<QComboBox *, 2> m_kom{};
    std::array<QPushButton *, 2> m_naechster{};
    QProgressBar *m_meter = nullptr;
    bool m_zeigt = false;
};

} // namespace kerfa::feeding
