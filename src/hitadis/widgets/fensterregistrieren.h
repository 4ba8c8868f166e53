#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::hitadis {

// Registers the windows of HIT and ADIS exchange, for the main window's menu entries:
// "KA_Adiseinlesen" ("&Aktionen" / "Bestand im ADIS/HIT-Format einlesen"), "KA_Adisexport"
// ("&Aktionen" / "Bestand im ADIS-Format exportieren"), "KA_Hitmeldungen" ("&Aktionen" /
// "Meldungen nach HIT"), "KV_Hitummeldung" ("Bewegungs&daten" / "Aktuelles Tier bei HIT
// ummelden", an entry enabled only while the herd grid has a current row).
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::hitadis
