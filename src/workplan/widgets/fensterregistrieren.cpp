/*
 * Registers the three work-plan windows with the window registry, each under its class name as its
 * key.
 */
#include "fensterregistrieren.h"

#include "ka_terminplaner.h"
#include "kb_arbeitsplantabellarisch.h"
#include "ko_arbeitsplan.h"

#include "core/widgets/windowregistry.h"

namespace kerfa::workplan {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add<KO_Arbeitsplan>(QStringLiteral("KO_Arbeitsplan"));
    registry.add<KB_Arbeitsplantabellarisch>(QStringLiteral("KB_Arbeitsplantabellarisch"));
    registry.add<KA_Terminplaner>(QStringLiteral("KA_Terminplaner"));
}

} // namespace kerfa::workplan
