#pragma once

#include "core/widgets/grundfenster.h"
#include "reports/berichtsteile.h"

#include <QStringList>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::herdstats {

// What the two herd report windows share: the field list `litiere` of Tierdaten with its
// buttons "Alle"/"Keine" (alletiere), the sort options optisort(0..3), the progress bar meter
// and the buttons "&Listen" (ok), "&Hilfe" and "&Schließen" (beenden). The window is modal, has
// no close button and is centred; Escape and a close by the window manager run "&Schließen", so
// the options are stored.
class Bestandsfenster : public Grundfenster
{
    Q_OBJECT

public:
    // The windows this one opens; tests replace them. Both are modal.
    std::function<void(AppContext &, QWidget *)> ergebnisOeffnen;

    void listen();
    void schliessen();

    QListWidget *felderliste() const { return m_litiere; }
    int sortierung() const;
    void setSortierung(int index);

protected:
    Bestandsfenster(AppContext &ctx, const QString &name, const QString &titel, QWidget *parent);

    // The frame "Zu listende Datenfelder" and the frame "Sortierung nach...", for the window's layout.
    QGroupBox *felderRahmen() const { return m_felderBox; }
    QGroupBox *sortRahmen() const { return m_sortBox; }
    QProgressBar *meter() const { return m_meter; }
    // The buttons in the window's order.
    QPushButton *okKnopf() const { return m_ok; }
    QPushButton *hilfeKnopf() const { return m_hilfe; }
    QPushButton *beendenKnopf() const { return m_beenden; }

    // Fixes the window's size to what its controls need, the progress bar's place included.
    void fertigstellen();

    // The chosen fields; selecting them.
    QStringList felder() const;
    QStringList alleFelder() const;
    void setFelder(const QStringList &felder);

    virtual reports::Berichtsausgang bericht(const Fortschritt &fortschritt) = 0;
    void optionenSpeichern() override = 0;
    // The activation steps (when shown and after a modal window it opened returned).
    virtual void aktivieren() {}
    void beimOeffnen() override { aktivieren(); }
    void nachHilfe() override { aktivieren(); }

    AppContext &m_ctx;

private:
    void ausgangZeigen(const reports::Berichtsausgang &ausgang);

    QGroupBox *m_felderBox;
    QListWidget *m_litiere;
    QGroupBox *m_sortBox;
    QButtonGroup *m_sort;
    QProgressBar *m_meter;
    QPushButton *m_ok;
    QPushButton *m_hilfe;
    QPushButton *m_beenden;
};

} // namespace kerfa::herdstats
