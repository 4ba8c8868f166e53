#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::herdstats {

// Registers the herd statistics windows: KB_Statusplan ("Statuspläne"), KB_Gruppierungen
// ("Gruppierungen"), KB_Statistiken ("Statistiken"), KB_Bestandstandard ("Bestandsberichte
// (Standard)"), KB_Bestandspeziell ("Bestandsberichte (Speziell)") and KO_Bestandsoptionen
// ("Tierbestandsoptionen").
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::herdstats
