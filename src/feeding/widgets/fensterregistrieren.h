#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::feeding {

// Registers the feeding windows with the main window's openers: KO_Futteroptionen,
// KB_Futterrationen, KB_Flaechenberechnung and the reference tables "futtertabelle0".."8".
// The feed-types window opens KO_Einstellungen of the registry it is opened through.
void fensterRegistrieren(WindowRegistry &openers);

} // namespace kerfa::feeding
