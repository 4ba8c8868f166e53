#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::handheld {

// Registers the handheld exchange windows KA_Pocketexport and KA_Pocketimport.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::handheld
