#pragma once

#include "core/widgets/grundfenster.h"
#include "aktuellestier.h"

#include "reports/berichtsteile.h"

#include <QList>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace kerfa {
struct AppContext;
class Ui;
class Monatskalender;
}

namespace kerfa::output {

// The frame of the per-animal report windows: the animal choice optitieraus with "Aktuelles
// Tier" and its step buttons, optionally the booking period (optibuch, the boxes t(0)/t(1) with
// their calendar buttons and the calendar calend), the progress bar meter and the buttons
// "&Listen", "&Schließen" and "&Hilfe".
//
// The window is modal, of fixed size, centred on the screen and has no close button. Its
// activation steps run when it is shown and again after each modal window it opened returns.
// Escape and a close by the window manager run "&Schließen", so the options are stored; closing
// writes no file. A window derived from it loads its options in its constructor (after
// fertigstellen) and stores them in optionenSpeichern.
class Berichtsrahmen : public Grundfenster
{
    Q_OBJECT

public:
    struct Art
    {
        QString name;                 // window name: objectName and help key
        QString titel;                // window caption
        QString tierRahmen;           // "Tierauswahl" or "Tier-Auswahl"
        AktuellesTier::Schritt schritt = AktuellesTier::Schritt::Neutrum;
        QStringList buchungsoptionen; // optibuch captions; empty: no period
        QString buchungsRahmen;       // caption of the period frame
        bool listenknopf = true;      // false: the window has its own report buttons instead of ok
        bool tierauswahl = true;      // false: no animal choice (a window over the whole farm)
    };

    Berichtsrahmen(AppContext &ctx, Art art, QWidget *parent = nullptr);

    // The windows this one opens; tests replace them. Both are modal; the activation steps run
    // when they return.
    std::function<void(AppContext &, QWidget *)> ergebnisOeffnen;

    // The actions of the buttons. A window with its own report buttons calls listen() from them.
    void listen();
    void schliessen();
    // The activation steps: "Aktuelles Tier" enabled while the herd grid has a current row, its
    // caption and step buttons; then the window's own steps (beimAktivieren).
    void aktivieren();

    AktuellesTier *aktuellesTier() const { return m_aktuell; }
    Monatskalender *kalender() const { return m_kalender; }
    QLineEdit *datumsbox(int i) const { return m_t[i]; }

protected:
    // The window's report: reads its options from the controls, runs its engine, shows the
    // options as the run left them. fortschritt drives meter.
    virtual reports::Berichtsausgang bericht(const Fortschritt &fortschritt) = 0;
    void optionenSpeichern() override = 0;
    // The window's own activation steps, run at the end of aktivieren().
    virtual void beimAktivieren() {}

    // Adds the animal choices 0..4 (and their group); the window adds further choices to
    // tierauswahlLayout() before calling fertigstellen.
    QVBoxLayout *tierauswahlLayout() const { return m_tierLayout; }
    QGroupBox *buchungsRahmen() const { return m_buchungBox; }
    QVBoxLayout *buchungsLayout() const { return m_buchungLayout; }
    // Column 0 holds the animal choice and the period, column 1 is the window's; rows from 0.
    // Without animal choice and period the grid starts empty.
    QGridLayout *raster() const { return m_raster; }
    // Adds an animal choice (index 5 is "Aktuelles Tier"; the window adds 6 itself). The getters
    // and setters of the animal choice do nothing in a window without it (option 0).
    void tierOptionHinzufuegen(int index, QRadioButton *knopf);
    // Appends the progress bar and the buttons below everything and fixes the size.
    void fertigstellen();

    int tierOption() const;
    void setTierOption(int index);
    reports::Tierauswahl tierauswahl() const;   // option and the current animal's ID
    int buchung() const;               // optibuch index; 0 without period
    void setBuchung(int index);
    reports::Zeitraum zeitraum() const;
    void setZeitraum(const reports::Zeitraum &z);
    QString datum(int i) const;
    void setDatum(int i, const QString &text);

    AppContext &m_ctx;

    void beimOeffnen() override { aktivieren(); }
    void nachHilfe() override { aktivieren(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ausgangZeigen(const reports::Berichtsausgang &ausgang);

    Art m_art;
    QGridLayout *m_raster;
    QGroupBox *m_tierBox = nullptr;
    QVBoxLayout *m_tierLayout = nullptr;
    QButtonGroup *m_tierGruppe = nullptr;
    AktuellesTier *m_aktuell = nullptr;
    QGroupBox *m_buchungBox = nullptr;
    QVBoxLayout *m_buchungLayout = nullptr;
    QButtonGroup *m_buchungGruppe = nullptr;
    QLineEdit *m_t[2] = {nullptr, nullptr};
    Monatskalender *m_kalender = nullptr;
    QProgressBar *m_meter;
    QPushButton *m_ok;
    QPushButton *m_beenden;
    QPushButton *m_hilfe;
};

// A report run under the hourglass with meter shown and following the run's progress; meter is
// reset and hidden again afterwards.
reports::Berichtsausgang berichtMitFortschritt(Ui &ui, QProgressBar *meter,
                                               const std::function<reports::Berichtsausgang(const Fortschritt &)> &lauf);

// Shows what a run handed back: its hints (those in schonGezeigt were shown before the run), its
// message or failure, or its list saved as the result file. True when the list was saved, so the
// caller opens the result list.
bool berichtsausgangZeigen(AppContext &ctx, const reports::Berichtsausgang &ausgang,
                           const QStringList &schonGezeigt = {});

} // namespace kerfa::output
