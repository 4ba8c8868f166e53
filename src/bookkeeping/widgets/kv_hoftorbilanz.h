#pragma once

#include "core/widgets/grundfenster.h"
#include "bookkeeping/hoftorbilanzlogik.h"

#include <array>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kerfa {
struct AppContext;
class Monatskalender;
}

namespace kerfa::bookkeeping {

// "Dünge-Verordnung (Hoftor-Bilanz)": the farm-gate nutrient balance booking window. Every action
// goes to HoftorbilanzLogik; the window shows its state and asks its questions.
class KV_Hoftorbilanz : public Grundfenster
{
    Q_OBJECT

public:
    explicit KV_Hoftorbilanz(AppContext &ctx, QWidget *parent = nullptr);

    HoftorbilanzLogik &logik() { return m_logik; }

public slots:
    // "&Schließen" and the title bar both run the closing steps; false when the user stays.
    bool schliessen();

protected:
    bool abschliessen() override;
    void optionenSpeichern() override;
    void changeEvent(QEvent *event) override;

private:
    // The steps of building the window, in the order the controls are made.
    QHBoxLayout *jahrUndFlaecheAufbauen();
    QGroupBox *artenAufbauen();
    QGroupBox *maskeAufbauen();
    void kalenderAufbauen(QGroupBox *maske);
    QGroupBox *gesamtAufbauen(QGroupBox *maske);
    QHBoxLayout *maskenknoepfeAufbauen(QGroupBox *maske);
    void listeAufbauen();
    QHBoxLayout *knoepfeAufbauen();
    void startwerteAnzeigen();
    void verbinden();

    void anzeigen();
    void listeAnzeigen();
    void maskeAnzeigen();
    void meldung(const Ergebnis &e);
    void artGeklickt(int art);
    void speichern(bool neu);
    void loeschen();
    void entfernen();
    void sortieren(int schluessel);
    void bericht(int index);

    AppContext &m_ctx;
    HoftorbilanzLogik m_logik;
    bool m_schliessenLaeuft = false;

    QComboBox *m_komwj;
    QLineEdit *m_t;
    std::array<QRadioButton *, 10> m_opti{};
    QComboBox *m_kom;
    QLineEdit *m_tdat;
    QPushButton *m_calender;
    Monatskalender *m_kalender;
    QCalendarWidget *m_calend;
    std::array<QLineEdit *, 7> m_tz{};
    std::array<QLabel *, 9> m_bez{};
    std::array<QLabel *, 4> m_bezges{};
    QPushButton *m_neu0;
    QPushButton *m_neu1;
    QPushButton *m_loeschen;
    QListWidget *m_li;
    QLabel *m_bezli;
    QLabel *m_bezsummeli;
    std::array<QPushButton *, 3> m_bilanz{};
    QProgressBar *m_meter;
};

} // namespace kerfa::bookkeeping
