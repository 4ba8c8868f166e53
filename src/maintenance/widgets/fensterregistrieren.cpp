#include "fensterregistrieren.h"

#include "ka_datensicherung.h"
#include "kv_updatemanager.h"
#include "kz_update.h"

namespace kerfa::maintenance {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add<KA_Datensicherung>(QStringLiteral("KA_Datensicherung"));
    // The update check opens without the hourglass, from the menu and at start alike.
    registry.add(QStringLiteral("KV_Updatemanager"), [](AppContext &ctx, QWidget *parent) {
        KV_Updatemanager w(ctx, parent);
        w.exec();
    });
    registry.add<KZ_Update>(QStringLiteral("KZ_Update"));
}

} // namespace kerfa::maintenance
