#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::tierregister {

// Registers the windows of the animal register: the animal editor KD_NeuesTier (without a
// handed-over calf, and with the calf the event window hands over as a Kalbdaten argument) and
// the bulk update KD_Melktage.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::tierregister
