#pragma once

#include "mastertables/ergebnisliste.h"

#include <QString>

class QWidget;

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// Hands a list to the shared result-list window (saved as gridli.txt, shown modally).
void listeAnzeigen(AppContext &ctx, const Ergebnisliste &liste, QWidget *parent);
// Sets the help key to the window's name and shows the help window.
void hilfeAnzeigen(AppContext &ctx, const QString &fenstername, QWidget *parent);

} // namespace kerfa::mastertables
