/*
 * Adds each of the four window classes to the registry under its window name, the same names
 * fensterAnmelden hands over.
 */
#include "fensterregistrieren.h"

#include "ka_adiseinlesen.h"
#include "ka_adisexport.h"
#include "ka_hitmeldungen.h"
#include "kv_hitummeldung.h"

namespace kerfa::hitadis {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add<KA_Adiseinlesen>(QStringLiteral("KA_Adiseinlesen"));
    registry.add<KA_Adisexport>(QStringLiteral("KA_Adisexport"));
    registry.add<KA_Hitmeldungen>(QStringLiteral("KA_Hitmeldungen"));
    registry.add<KV_Hitummeldung>(QStringLiteral("KV_Hitummeldung"));
}

} // namespace kerfa::hitadis
