#pragma once

class QWidget;

namespace kerfa {
struct AppContext;
class WindowRegistry;
}

namespace kerfa::milkrecording {

// The windows of milk recording that do more than build and show: each shows its window modally.
// The import window opens the milking-days window "KD_Melktage" of the registry it is opened
// through (nothing when it is not registered there).
void mlpEinlesenZeigen(const WindowRegistry &fenster, AppContext &ctx, QWidget *parent);
// The herd index; a double click on a row opens the per-cow chart from it.
void mlpIndexZeigen(AppContext &ctx, QWidget *parent);
// The per-cow chart of the herd grid's current animal, its help button tied to the help window.
void mlpGrafikZeigen(AppContext &ctx, QWidget *parent);

} // namespace kerfa::milkrecording
