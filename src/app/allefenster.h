#pragma once

#include "core/widgets/windowregistry.h"

#include <vector>

namespace kerfa {

// One subsystem's registration of its windows (<subsystem>/widgets/fensterregistrieren.h).
using Fensterregistrierung = void (*)(WindowRegistry &);

// Every subsystem's registration. Their order does not matter: a window that opens others looks
// them up in the registry it is opened through.
std::vector<Fensterregistrierung> alleRegistrierungen();

// Every window of the program by name: all registrations into one registry. main() hands the
// result to the main window; the tests check it against the command table.
WindowRegistry alleFenster();

} // namespace kerfa
