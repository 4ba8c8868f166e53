/*
 * Registers four master-table window classes with the window registry, each under a name spelled
 * exactly like its class name.
 */
#include "fensterregistrieren.h"

#include "ko_medizin.h"
#include "kv_kesselverwaltung.h"
#include "kv_lebensnummern.h"
#include "kv_tierrassen.h"

namespace kerfa::mastertables {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add<KV_Kesselverwaltung>(QStringLiteral("KV_Kesselverwaltung"));
    registry.add<KO_Medizin>(QStringLiteral("KO_Medizin"));
    registry.add<KV_Lebensnummern>(QStringLiteral("KV_Lebensnummern"));
    registry.add<KV_Tierrassen>(QStringLiteral("KV_Tierrassen"));
}

} // namespace kerfa::mastertables
