#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::booking {

// Registers the event window KD_Bewegungsdaten. It opens the windows of the registry it is opened
// through (help, reports, options), looked up when it opens; its calf takeover opens the animal
// editor of the register (KD_NeuesTier) with the chosen calf as its argument.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::booking
