#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::output {

// Registers the windows of the list output and help: KZ_Hilfe, KV_Systeminformationen and the
// text window KA_Textausgabe (modal, and without blocking for the due-date list and feed tables).
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::output
