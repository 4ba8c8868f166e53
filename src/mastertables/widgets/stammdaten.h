#pragma once

class QWidget;

namespace kerfa {
struct AppContext;
}

// Opening the master-table windows from the main window's menus and toolbar: each shows the
// hourglass, then the window modally; nothing is handed over or reloaded afterwards.
namespace kerfa::mastertables {

void kesselverwaltungZeigen(AppContext &ctx, QWidget *parent = nullptr);   // "Kesselverwaltung"
void medizinZeigen(AppContext &ctx, QWidget *parent = nullptr);            // "Medizin und Wartezeiten"
void lebensnummernZeigen(AppContext &ctx, QWidget *parent = nullptr);      // "Lebensnummern-Vorrat"
void tierrassenZeigen(AppContext &ctx, QWidget *parent = nullptr);         // "Tierrassen"

} // namespace kerfa::mastertables
