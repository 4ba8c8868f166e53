#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::booking {

// Registers the event window KD_Bewegungsdaten; its calf takeover opens the animal editor of the
// register (KD_NeuesTier, registered before) with the chosen calf as its argument. The event window opens further windows of the registry
// (reports, options): register it after the windows it may open, as it keeps the registry as it
// stands at this call.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::booking
