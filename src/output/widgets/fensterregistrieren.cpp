#include "fensterregistrieren.h"

#include "hilfefenster.h"
#include "textausgabe.h"

namespace kerfa::output {

void fensterRegistrieren(WindowRegistry &registry)
{
    // The help opens without the hourglass, as the help menu shows it; a window whose help button
    // shows the hourglass sets it itself.
    registry.add(QStringLiteral("KZ_Hilfe"), [](AppContext &ctx, QWidget *parent) {
        KZ_Hilfe w(ctx, parent);
        w.exec();
    });
    // The version dialog reads nothing through the context.
    registry.add(QStringLiteral("KV_Systeminformationen"), [](AppContext &, QWidget *parent) {
        KV_Systeminformationen w(parent);
        w.exec();
    });
    // The text window shows only when it could load the list file.
    registry.add(QStringLiteral("KA_Textausgabe"), [](AppContext &ctx, QWidget *parent) {
        KA_Textausgabe w(ctx, parent);
        if (w.geladen())
            w.exec();
    });
    // The due-date list at start and the feed tables open the text window without blocking.
    registry.addModeless(QStringLiteral("KA_Textausgabe"), [](AppContext &ctx, QWidget *parent) {
        auto *w = new KA_Textausgabe(ctx, parent);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (w->geladen())
            w->show();
        else
            w->deleteLater();
    });
}

} // namespace kerfa::output
