#include "fensterregistrieren.h"

#include "ko_datenfeldfolge.h"
#include "ko_einstellungen.h"

#include "core/appcontext.h"
#include "core/ui.h"

namespace kerfa {

void fensterRegistrieren(WindowRegistry &registry)
{
    const WindowRegistry bisher = registry;
    WindowRegistry::Opener hilfe;
    if (bisher.has(QStringLiteral("KZ_Hilfe")))
        hilfe = [bisher](AppContext &ctx, QWidget *parent) { bisher.open(QStringLiteral("KZ_Hilfe"), ctx, parent); };
    WindowRegistry::Opener leistungsgruppierung;
    if (bisher.has(QStringLiteral("KB_MLPLeistungsgruppierung")))
        leistungsgruppierung = [bisher](AppContext &ctx, QWidget *parent) {
            bisher.open(QStringLiteral("KB_MLPLeistungsgruppierung"), ctx, parent);
        };
    registry.add(QStringLiteral("KO_Einstellungen"), [hilfe, leistungsgruppierung](AppContext &ctx, QWidget *parent) {
        KO_Einstellungen w(ctx, parent);
        if (hilfe)
            w.logik().hilfeAnzeigen = [&ctx, &w, hilfe] { hilfe(ctx, &w); };
        if (leistungsgruppierung)
            w.logik().leistungsgruppierungAnzeigen = [&ctx, &w, leistungsgruppierung] {
                BusyCursor busy(*ctx.ui);
                leistungsgruppierung(ctx, &w);
            };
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
