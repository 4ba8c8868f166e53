/*
 * Hands the six herd statistics window types to the registry, each under a key that spells its
 * class name. A renamed class keeps its old key until the string is changed by hand.
 */
#include "fensterregistrieren.h"

#include "kb_bestandspeziell.h"
#include "kb_bestandstandard.h"
#include "kb_gruppierungen.h"
#include "kb_statistiken.h"
#include "kb_statusplan.h"
#include "ko_bestandsoptionen.h"

namespace kerfa::herdstats {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add<KB_Statusplan>(QStringLiteral("KB_Statusplan"));
    registry.add<KB_Gruppierungen>(QStringLiteral("KB_Gruppierungen"));
    registry.add<KB_Statistiken>(QStringLiteral("KB_Statistiken"));
    registry.add<KB_Bestandstandard>(QStringLiteral("KB_Bestandstandard"));
    registry.add<KB_Bestandspeziell>(QStringLiteral("KB_Bestandspeziell"));
    registry.add<KO_Bestandsoptionen>(QStringLiteral("KO_Bestandsoptionen"));
}

} // namespace kerfa::herdstats
