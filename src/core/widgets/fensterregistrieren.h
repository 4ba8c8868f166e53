#pragma once

#include "windowregistry.h"

namespace kerfa {

// Registers the core's windows: the settings dialog KO_Einstellungen and the field-order dialog
// KO_Datenfeldfolge. Their help button opens "KZ_Hilfe" and the settings dialog's button
// "com_lgruppe" opens "KB_MLPLeistungsgruppierung" of the registry they are opened through
// (when those are not registered, the buttons do nothing).
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa
