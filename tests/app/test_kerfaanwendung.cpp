// The last catch of the program: an error thrown while an event is handled gives a German
// message, and the event loop goes on with the next event. Only a database error's reason is
// shown; any other exception shows the fixed text and leaves its own text to the log.
#include "app/kerfaanwendung.h"

#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "support/scriptedui.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

using namespace kerfa;

namespace {

int fehler = 0;
QStringList protokoll;

void mitschreiben(QtMsgType, const QMessageLogContext &, const QString &text)
{
    protokoll << text;
}

void pruefe(bool ok, const char *was)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", was);
        ++fehler;
    }
}

// Throws from its event handler, as a window action with an uncaught error would.
class Werfer : public QObject
{
public:
    int gesehen = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++gesehen;
            throw kerfa::db::DbError(QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt."),
                                     5, QStringLiteral("database is locked"));
        }
        if (e->type() == QEvent::Type(QEvent::User + 1)) {
            ++gesehen;
            throw std::runtime_error("kaputt");
        }
        return QObject::event(e);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    kerfa::KerfaAnwendung app(argc, argv);
    kerfa::ScriptedUi ui;
    app.setUi(&ui);
    Werfer werfer;
    bool weiter = false;
    qInstallMessageHandler(mitschreiben);
    QCoreApplication::postEvent(&werfer, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&werfer, new QEvent(QEvent::Type(QEvent::User + 1)));
    QTimer::singleShot(0, &app, [&] {
        weiter = true;
        QCoreApplication::quit();
    });
    const int rc = app.exec();
    qInstallMessageHandler(nullptr);

    pruefe(rc == 0, "the event loop ended normally");
    pruefe(weiter, "the event after the errors was handled");
    pruefe(werfer.gesehen == 2, "both throwing events reached their handler");
    pruefe(ui.shown.size() == 2, "one message per error");
    pruefe(ui.texts().value(0) == QStringLiteral("Ein unerwarteter Fehler ist aufgetreten. Die Aktion wurde "
                                                 "abgebrochen; bereits gespeicherte Daten bleiben erhalten.\n\n"
                                                 "Die Datenbank wird gerade von einem anderen Programm benutzt."),
           "the database error gives the layer's German reason");
    // Any other error: the fixed text of the error boundary; its own text only in the log.
    pruefe(ui.texts().value(1) == kerfa::unerwarteterFehlertext()
                                      + QStringLiteral(" Die Aktion wurde abgebrochen; bereits gespeicherte Daten "
                                                       "bleiben erhalten."),
           "any other error gives the fixed text");
    pruefe(!ui.texts().value(1).contains(QStringLiteral("kaputt")), "the error's own text is not shown");
    pruefe(protokoll.filter(QStringLiteral("kaputt")).size() == 1, "the error's own text is logged");
    pruefe(ui.shown.value(0).icon == kerfa::Ui::Icon::Critical, "shown as an error");
    return fehler == 0 ? 0 : 1;
}
