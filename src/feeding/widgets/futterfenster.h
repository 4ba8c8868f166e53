#pragma once

class QWidget;

namespace kerfa {
struct AppContext;
class WindowRegistry;
}

namespace kerfa::feeding {

// Writes feed reference table n into the list file and shows it in the text window without
// blocking; while a table window opened here is still open, the new table is shown in it.
void futtertabelleZeigen(AppContext &ctx, int n, QWidget *parent);

// Registers the feeding windows with the main window's openers: KO_Futteroptionen,
// KB_Futterrationen, KB_Flaechenberechnung and the reference tables "futtertabelle0".."8".
// Call it after KO_Einstellungen is registered: the feed-types window opens that one.
void registerFeedingWindows(WindowRegistry &openers);

} // namespace kerfa::feeding
