#pragma once

#include <QIcon>

namespace kerfa {

// The program symbol (a cow's head) from the program's resources, drawn at each size of the icon
// theme (16 to 256 pixels) from symbol/kerfa.svg when the program is built.
QIcon programmsymbol();

// Names the program for the desktop before its first window opens: the application name "kerfa"
// (also the window class the desktop matches with StartupWMClass of kerfa.desktop), the
// organisation "Kerfa90" (the folders of the settings and the data), the desktop entry
// kerfa.desktop, and the symbol for every window (the main window and each dialog that sets none
// of its own take the application's icon).
void programmEinrichten();

} // namespace kerfa
