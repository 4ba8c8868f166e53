#pragma once

namespace kerfa {
class WindowRegistry;
}

namespace kerfa::bookkeeping {

// Registers the bookkeeping windows of the menu "&Verwaltung" with the main window's openers:
// KV_Milchverkauf, KV_Einverkauf, KV_Betriebskosten, KV_Betriebsdaten, KV_Tagebuch,
// KV_Hoftorbilanz and KB_Rentabelitätsbericht.
void fensterRegistrieren(WindowRegistry &openers);

} // namespace kerfa::bookkeeping
