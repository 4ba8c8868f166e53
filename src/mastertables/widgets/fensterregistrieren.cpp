#include "fensterregistrieren.h"

#include "stammdaten.h"

namespace kerfa::mastertables {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KV_Kesselverwaltung"), kesselverwaltungZeigen);
    registry.add(QStringLiteral("KO_Medizin"), medizinZeigen);
    registry.add(QStringLiteral("KV_Lebensnummern"), lebensnummernZeigen);
    registry.add(QStringLiteral("KV_Tierrassen"), tierrassenZeigen);
}

} // namespace kerfa::mastertables
