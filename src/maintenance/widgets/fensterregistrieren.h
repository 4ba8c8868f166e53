#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::maintenance {

// Registers the backup window KA_Datensicherung, the update check KV_Updatemanager (menu entry
// and start-up offer) and the takeover window KZ_Update.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::maintenance
