#pragma once

namespace kerfa {
class WindowOpeners;
}

namespace kerfa::bookkeeping {

// Registers the bookkeeping windows of the menu "&Verwaltung" with the main window's openers:
// KV_Milchverkauf, KV_Einverkauf, KV_Betriebsdaten, KV_Tagebuch.
void registerBookkeepingWindows(WindowOpeners &openers);

} // namespace kerfa::bookkeeping
