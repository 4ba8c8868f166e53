#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::milkrecording {

// The milk-recording windows of the main window: "KA_MLPeinlesen", "KB_MLPLeistungsgruppierung",
// "KB_MLPDaten", "KB_Milchkontingent", "KB_MLP_Index", "KB_MLPGrafik". The import window opens
// "KD_Melktage" of the animal register through the registry it is opened through.
void fensterRegistrieren(WindowRegistry &openers);

} // namespace kerfa::milkrecording
