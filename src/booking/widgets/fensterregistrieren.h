#pragma once

#include "core/widgets/windowregistry.h"
#include "register/neuestier.h"

#include <optional>

namespace kerfa::booking {

// The calf the event window hands over to the animal editor: its calving list's current row and
// the dam in the window's header; nullopt when parent is not the event window asking for it.
std::optional<tierregister::Kalbdaten> kalbAusBewegungsdaten(const AppContext &ctx, QWidget *parent);

// Registers the event window KD_Bewegungsdaten, and the animal editor KD_NeuesTier again so that
// it takes the calf the event window hands over (kalbAusBewegungsdaten). The event window opens
// further windows of the registry (animal editor, options): register it after the windows it
// may open, as it keeps the registry as it stands at this call.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::booking
