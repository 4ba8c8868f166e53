#pragma once

#include "windowregistry.h"

namespace kerfa {

// Registers the core's windows: the settings dialog KO_Einstellungen and the field-order dialog
// KO_Datenfeldfolge. hilfe shows the help window over a given window (the output library has it).
void registerCoreWindows(WindowRegistry &registry, WindowRegistry::Opener hilfe);

} // namespace kerfa
