#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::feeding {

// Registers the feeding windows with the main window's openers: KO_Futteroptionen,
// KB_Futterrationen, KB_Flaechenberechnung and the reference tables "futtertabelle0".."8".
// Call it after KO_Einstellungen is registered: the feed-types window opens that one.
void fensterRegistrieren(WindowRegistry &openers);

} // namespace kerfa::feeding
