#include "kerfaanwendung.h"

#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/ui.h"
#include "core/widgets/bedienhilfen.h"

#include <QtDebug>

namespace kerfa {

KerfaAnwendung::KerfaAnwendung(int &argc, char **argv) : QApplication(argc, argv)
{
    // What screen readers receive beyond Qt's own interfaces (value displays, list rows, frames).
    bedienhilfenEinrichten();
}

bool KerfaAnwendung::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // fehlergrund logs SQLite's own text and the failed statement, or any other exception's
        // own text (for the developer, not German and not for the user), and gives the German
        // reason; the fixed sentence of any other exception already heads the message.
        const QString grund = fehlergrund(e, QStringLiteral("Ein Ereignis"));
        fehlerZeigen(grund == unerwarteterFehlertext() ? QString() : grund);
    } catch (...) {
        qWarning() << "Unbehandelter Fehler unbekannter Art";
        fehlerZeigen(QString());
    }
    return false;
}

void KerfaAnwendung::fehlerZeigen(const QString &grund)
{
    const QString text = unerwarteterFehlertext()
                         + QStringLiteral(" Die Aktion wurde abgebrochen; bereits gespeicherte Daten bleiben erhalten.")
                         + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund);
    if (m_ui)
        m_ui->message(text, Ui::Icon::Critical);
}

} // namespace kerfa
