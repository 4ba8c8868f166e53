#pragma once

#include "core/widgets/windowregistry.h"
#include "register/neuestier.h"

#include <optional>

namespace kerfa::tierregister {

// Shows the animal editor KD_NeuesTier modally; kalb is the calf that the opening window hands
// over (the event window's calving list), nullopt for a new or changed animal.
void neuesTierZeigen(AppContext &ctx, std::optional<Kalbdaten> kalb, QWidget *parent);

// Registers the windows of the animal register: the animal editor KD_NeuesTier (without a
// handed-over calf, and with the calf the event window hands over as a Kalbdaten argument) and
// the bulk update KD_Melktage.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::tierregister
