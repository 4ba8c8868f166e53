/*
 * Registers both handheld exchange windows under their object names with the function that shows
 * each.
 */
#include "fensterregistrieren.h"

#include "fenster.h"

namespace kerfa::handheld {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KA_Pocketexport"), pocketexportZeigen);
    registry.add(QStringLiteral("KA_Pocketimport"), pocketimportZeigen);
}

} // namespace kerfa::handheld
