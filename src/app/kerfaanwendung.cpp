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
    } catch (const db::DbError &e) {
        // SQLite's own text and the failed statement go to the log; the user reads the layer's
        // German reason.
        qWarning() << "Unbehandelter Datenbankfehler:" << e.message() << e.detail() << e.sql();
        fehlerZeigen(e.message());
    } catch (const std::exception &e) {
        // Its text is for the developer, not German and not for the user: only the log has it.
        qWarning() << "Unbehandelter Fehler:" << e.what();
        fehlerZeigen(QString());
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
