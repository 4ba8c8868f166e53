#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::reports {

// Registers the six per-animal report windows under their names; the menu entries, toolbar keys
// and the event window's buttons that open them are enabled by it.
void fensterRegistrieren(WindowRegistry &openers);

} // namespace kerfa::reports
