#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QAbstractButton;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kerfa {
class HerdGrid;
}

namespace kerfa::output {

// "Aktuelles Tier": the animal choice optitieraus(5) that stands for the herd grid's current row,
// with the buttons nächster(0) and nächster(1) that step the grid back and forth (wrapping at
// both ends). Every report window that offers the current animal builds this one piece.
//
// The option is enabled only while the grid has a current row. While it is chosen its caption
// is the current row's "Lebensnr", "Tiername" and "StallPlatz" joined by ", " and the step
// buttons are visible; otherwise the caption is "Aktuelles Tier" and they are hidden.
class AktuellesTier : public QObject
{
    Q_OBJECT

public:
    enum class Schritt { Maskulin, Neutrum };   // "&Vorheriger"/"&Nächster" or "&Vorheriges"/"&Nächstes"

    // grid may be null (no herd grid: the option stays disabled). The controls are children of
    // parent; the window places them.
    AktuellesTier(HerdGrid *grid, Schritt art, QWidget *parent);

    QRadioButton *option() const { return m_option; }
    QPushButton *vorheriges() const { return m_vorheriges; }
    QPushButton *naechstes() const { return m_naechstes; }

    // The activation steps: the option is enabled while the grid has a current row; without one
    // a chosen option gives way to ersatz (the first animal choice). Then the caption follows.
    void aktivieren(QAbstractButton *ersatz);
    // The click handler of the animal choice: caption and step buttons follow the option.
    void anzeigen();
    // Tierdaten.ID of the current row, read when a report starts.
    std::optional<qint64> tierId() const;

signals:
    // The grid was stepped; the window runs its activation steps.
    void gewechselt();

private:
    void schritt(int richtung);

    HerdGrid *m_grid;
    QRadioButton *m_option;
    QPushButton *m_vorheriges;
    QPushButton *m_naechstes;
};

} // namespace kerfa::output
