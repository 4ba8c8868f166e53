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

// The milk-recording windows of the main window: "KA_MLPeinlesen", "KB_MLPLeistungsgruppierung".
void registerMilkrecordingWindows(WindowRegistry &openers);

} // namespace kerfa::milkrecording
