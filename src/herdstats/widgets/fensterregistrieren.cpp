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
    registry.add(QStringLiteral("KB_Statusplan"), statusplanZeigen);
    registry.add(QStringLiteral("KB_Gruppierungen"), gruppierungenZeigen);
    registry.add(QStringLiteral("KB_Statistiken"), statistikenZeigen);
    registry.add(QStringLiteral("KB_Bestandstandard"), bestandstandardZeigen);
    registry.add(QStringLiteral("KB_Bestandspeziell"), bestandspeziellZeigen);
    registry.add(QStringLiteral("KO_Bestandsoptionen"), bestandsoptionenZeigen);
}

} // namespace kerfa::herdstats
