#pragma once

#include "windowregistry.h"

namespace kerfa {

// Registers the core's windows: the settings dialog KO_Einstellungen and the field-order dialog
// KO_Datenfeldfolge. hilfe shows the help window over a given window (the output library has it).
// hilfe shows the help window; leistungsgruppierung the performance grouping that the settings
// dialog's button "com_lgruppe" opens (empty: the button does nothing).
void registerCoreWindows(WindowRegistry &registry, WindowRegistry::Opener hilfe,
                         WindowRegistry::Opener leistungsgruppierung = {});

} // namespace kerfa
