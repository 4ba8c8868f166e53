#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa {

// Every window of the program by name: each subsystem registers its own through its
// fensterRegistrieren (<subsystem>/widgets/fensterregistrieren.h). main() hands the result to
// the main window; the tests check it against the command table.
WindowRegistry alleFenster();

} // namespace kerfa
