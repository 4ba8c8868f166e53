#pragma once

namespace kerfa {
class WindowRegistry;
}

namespace kerfa::bookkeeping {

// Registers the bookkeeping windows of the menu "&Verwaltung" with the main window's openers:
// KV_Milchverkauf, KV_Einverkauf, KV_Betriebsdaten, KV_Tagebuch.
void registerBookkeepingWindows(WindowRegistry &openers);

} // namespace kerfa::bookkeeping
