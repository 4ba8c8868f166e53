#pragma once

class QWidget;

namespace kerfa {
struct AppContext;
class WindowRegistry;
}

namespace kerfa::milkrecording {

// Shows the windows modally with the help window tied in. The import window opens the
// milking-days window "KD_Melktage" of fenster (nothing when it is not registered there).
void mlpEinlesenZeigen(AppContext &ctx, QWidget *parent, const WindowRegistry &fenster);
void leistungsgruppierungZeigen(AppContext &ctx, QWidget *parent);
void mlpDatenZeigen(AppContext &ctx, QWidget *parent);
// The milk-quota estimate.
void milchkontingentZeigen(AppContext &ctx, QWidget *parent);
// The herd index; a double click on a row opens the per-cow chart from it.
void mlpIndexZeigen(AppContext &ctx, QWidget *parent);
// The per-cow chart of the herd grid's current animal.
void mlpGrafikZeigen(AppContext &ctx, QWidget *parent);

} // namespace kerfa::milkrecording
