/*
 * Registers openers for the settings and field-order dialogs. Each opener builds its dialog on the
 * stack, looks up other openers in the same registry to fill optional hooks in its logic, and runs
 * it modally with exec.
 */
#include "fensterregistrieren.h"

#include "ko_datenfeldfolge.h"
#include "ko_einstellungen.h"

#include "core/appcontext.h"
#include "core/ui.h"

namespace kerfa {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KO_Einstellungen"), [](const WindowRegistry &alle, AppContext &ctx, QWidget *parent) {
        KO_Einstellungen w(ctx, parent);
        if (const WindowRegistry::Opener hilfe = alle.openerFor(QStringLiteral("KZ_Hilfe")))
            w.logik().hilfeAnzeigen = [&ctx, &w, hilfe] { hilfe(ctx, &w); };
        if (const WindowRegistry::Opener gruppierung = alle.openerFor(QStringLiteral("KB_MLPLeistungsgruppierung")))
            w.logik().leistungsgruppierungAnzeigen = [&ctx, &w, gruppierung] {
                // The busy cursor is held for the whole call to the grouping window's opener.
                BusyCursor busy(*ctx.ui);
                gruppierung(ctx, &w);
            };
        w.exec();
    });
    registry.add(QStringLiteral("KO_Datenfeldfolge"), [](const WindowRegistry &alle, AppContext &ctx, QWidget *parent) {
        KO_Datenfeldfolge w(ctx, parent);
        if (const WindowRegistry::Opener hilfe = alle.openerFor(QStringLiteral("KZ_Hilfe")))
            w.logik().hilfeAnzeigen = [&ctx, &w, hilfe] { hilfe(ctx, &w); };
        w.exec();
    });
}

} // namespace kerfa
