#include "fensterregistrieren.h"

#include "ka_datensicherung.h"
#include "kv_updatemanager.h"
#include "kz_update.h"

namespace kerfa::maintenance {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KA_Datensicherung"), datensicherungZeigen);
    registry.add(QStringLiteral("KV_Updatemanager"), updatemanagerZeigen);
    registry.add(QStringLiteral("KZ_Update"), uebernahmeZeigen);
}

} // namespace kerfa::maintenance
