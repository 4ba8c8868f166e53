#include "fensterregistrieren.h"

#include "ko_datenfeldfolge.h"
#include "ko_einstellungen.h"

namespace kerfa {

void registerCoreWindows(WindowRegistry &registry, WindowRegistry::Opener hilfe)
{
    registry.add(QStringLiteral("KO_Einstellungen"), [hilfe](AppContext &ctx, QWidget *parent) {
        KO_Einstellungen w(ctx, parent);
        if (hilfe)
            w.logik().hilfeAnzeigen = [&ctx, &w, hilfe] { hilfe(ctx, &w); };
        w.exec();
    });
    registry.add(QStringLiteral("KO_Datenfeldfolge"), [hilfe](AppContext &ctx, QWidget *parent) {
        KO_Datenfeldfolge w(ctx, parent);
        if (hilfe)
            w.logik().hilfeAnzeigen = [&ctx, &w, hilfe] { hilfe(ctx, &w); };
        w.exec();
    });
}

} // namespace kerfa
