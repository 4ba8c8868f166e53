#pragma once

#include "core/widgets/grundfenster.h"
#include "register/neuestier.h"

#include <array>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kerfa {
struct AppContext;
class Ohrmarkenpruefer;
}

namespace kerfa::tierregister {

// The animal editor "Tiere eingeben und ändern": the window over NeuesTier. Shown modally by
// "Neues Tier" and "Tier ändern" of the main window and by the calf takeover of the event window
// (with the chosen calf as its argument).
class KD_NeuesTier : public Grundfenster
{
    Q_OBJECT

public:
    explicit KD_NeuesTier(AppContext &ctx, std::optional<Kalbdaten> kalb = std::nullopt, QWidget *parent = nullptr);

    NeuesTier &logik() { return m_logik; }

protected:
    void erstesZeigen() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Art { Text, Datum, Zahl, Auswahl };
    struct Eingabe
    {
        Art art;
        int index;
    };

    void aufbauen();
    // Inputs from the controls into the logic, and back.
    void uebernehmen();
    void zeigen();
    void speichern(int knopf);
    void verlassen(QObject *feld, const Eingabe &e);
    QLineEdit *zeilenfeld(QObject *watched) const;
    // Enter in a date box: the focus goes to the next input in the tab order, past the calendar
    // buttons (Tab stops on them).
    void zurNaechstenEingabe(QWidget *von);

    AppContext &m_ctx;
    NeuesTier m_logik;
    std::array<QLineEdit *, 8> m_t{};
    // The checks of the ear-tag inputs t(0), t(5), t(6), t(7); none for the other texts.
    std::array<Ohrmarkenpruefer *, 8> m_ohrmarke{};
    std::array<QLineEdit *, 15> m_tdat{};
    std::array<QLineEdit *, 4> m_tzahl{};
    std::array<QComboBox *, 11> m_kom{};
    QCheckBox *m_kontod = nullptr;
    std::array<QRadioButton *, 4> m_todart{};
    std::array<QPushButton *, 3> m_ok{};
    std::array<QPushButton *, 3> m_kalenderKnopf{};
    QCalendarWidget *m_calend = nullptr;
    QHash<QObject *, Eingabe> m_eingaben;
};

} // namespace kerfa::tierregister
