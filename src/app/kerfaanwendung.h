#pragma once

#include <QApplication>

namespace kerfa {

class Ui;

// The program's application object. It is the last catch of the program: an error that no
// window caught ends the event it came from, with a German message, and the program goes on
// instead of aborting. A database error shows its German reason; any other exception the fixed
// text of the error boundary (unerwarteterFehlertext), its own text goes to the log.
class KerfaAnwendung : public QApplication
{
public:
    KerfaAnwendung(int &argc, char **argv);

    // Where the message is shown; without one it is only written to the log.
    void setUi(Ui *ui) { m_ui = ui; }

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows "Ein unerwarteter Fehler ist aufgetreten. Die Aktion wurde abgebrochen; ..." with the
    // reason, when there is one.
    void fehlerZeigen(const QString &grund);

private:
    Ui *m_ui = nullptr;
};

} // namespace kerfa
