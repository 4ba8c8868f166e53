#include "fensterregistrieren.h"

#include "hilfefenster.h"
#include "textausgabe.h"

namespace kerfa::output {

void hilfeZeigen(AppContext &ctx, QWidget *parent)
{
    KZ_Hilfe w(ctx, parent);
    w.exec();
}

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KZ_Hilfe"), hilfeZeigen);
    registry.add(QStringLiteral("KV_Systeminformationen"), [](AppContext &, QWidget *parent) {
        KV_Systeminformationen w(parent);
        w.exec();
    });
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
