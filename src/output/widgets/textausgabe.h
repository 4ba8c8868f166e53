#pragma once

#include "core/widgets/grundfenster.h"
#include "output/textausgabelogik.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QRadioButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

// "Kerfa-Texteditor": shows the list file ctx.Listendatei in an editable fixed-pitch box and
// prints the edited text or the file itself; a line "#" starts a new page.
class KA_Textausgabe : public Grundfenster
{
    Q_OBJECT
public:
    explicit KA_Textausgabe(AppContext &ctx, QWidget *parent = nullptr);

    // False when the list file did not exist (the message was shown; the window must not open).
    bool geladen() const { return m_geladen; }
    // Reads ctx.Listendatei again into the open window (a window left open without blocking shows
    // the next list there); false when the file is missing (the message was shown).
    bool dateiLaden();
    int exec() override;

    int schriftgroesse() const { return m_groesse; }
    void schriftgroesseSetzen(int groesse);
    int linkerRand() const;
    QFont druckschrift() const;
    QPlainTextEdit *textfeld() const { return m_t; }

    // Print on a printer made ready by the caller (tests pass a PDF printer). False when the
    // print failed; the message was shown.
    bool textDrucken(QPrinter &printer);
    bool dateiDrucken(QPrinter &printer);

    void schliessen();

    // Lets the user pick the printer (or a PDF file); false on "Abbrechen". Tests replace it.
    std::function<bool(QPrinter &, QWidget *)> druckerWaehlen;
    // The help opener of the base window (hilfeOeffnen), under the name its openers use.
    Hilfeoeffner &hilfefensterOeffnen = hilfeOeffnen;

protected:
    void optionenSpeichern() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schriftAnwenden();
    void druckerEinrichten(QPrinter &printer) const;
    bool seitenDrucken(QPrinter &printer, const QList<QStringList> &seiten);
    void randVerlassen();

    AppContext &m_ctx;
    QPlainTextEdit *m_t = nullptr;
    QComboBox *m_kom = nullptr;
    QCheckBox *m_fett = nullptr;
    QCheckBox *m_kursiv = nullptr;
    QLabel *m_groesseLabel = nullptr;
    QRadioButton *m_hoch = nullptr;
    QRadioButton *m_quer = nullptr;
    QLineEdit *m_tz = nullptr;
    int m_groesse = 10;
    bool m_geladen = false;
};

} // namespace kerfa::output
