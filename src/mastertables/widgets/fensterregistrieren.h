#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::mastertables {

// Registers the master-table windows: KV_Kesselverwaltung, KO_Medizin, KV_Lebensnummern and
// KV_Tierrassen.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::mastertables
