#pragma once

class QWidget;

namespace kerfa {
struct AppContext;
class WindowRegistry;
}

namespace kerfa::milkrecording {

// Shows the windows modally with the help window and the milking-days window tied in.
void mlpEinlesenZeigen(AppContext &ctx, QWidget *parent);
void leistungsgruppierungZeigen(AppContext &ctx, QWidget *parent);
void mlpDatenZeigen(AppContext &ctx, QWidget *parent);
// The milk-quota estimate.
void milchkontingentZeigen(AppContext &ctx, QWidget *parent);
// The herd index; a double click on a row opens the per-cow chart from it.
void mlpIndexZeigen(AppContext &ctx, QWidget *parent);
// The per-cow chart of the herd grid's current animal.
void mlpGrafikZeigen(AppContext &ctx, QWidget *parent);

// The milk-recording windows of the main window: "KA_MLPeinlesen", "KB_MLPLeistungsgruppierung",
// "KB_MLPDaten", "KB_Milchkontingent", "KB_MLP_Index", "KB_MLPGrafik".
void registerMilkrecordingWindows(WindowRegistry &openers);

} // namespace kerfa::milkrecording
