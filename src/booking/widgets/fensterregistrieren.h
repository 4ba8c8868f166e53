#pragma once

#include "core/widgets/windowregistry.h"
#include "register/neuestier.h"

#include <optional>

namespace kerfa::booking {

// The calf the event window hands over to the animal editor: its calving list's current row and
// the dam in the window's header; nullopt when parent is not the event window asking for it.
std::optional<tierregister::Kalbdaten> kalbAusBewegungsdaten(const AppContext &ctx, QWidget *parent);

// Registers the event window KD_Bewegungsdaten. It opens further windows of the registry (animal
// editor, options): register it after the windows it may open, as it keeps the registry as it
// stands at this call.
void registerBookingWindows(WindowRegistry &registry);

} // namespace kerfa::booking

// main() registers the windows of every subsystem under kerfa.
namespace kerfa {
using booking::kalbAusBewegungsdaten;
using booking::registerBookingWindows;
} // namespace kerfa
