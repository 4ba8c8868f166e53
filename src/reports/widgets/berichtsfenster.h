#pragma once

// Opening the per-animal report windows: from the main window's menu "&Berichte" and toolbar,
// and from the event window's list buttons.

class QWidget;

namespace kerfa {
struct AppContext;
class WindowRegistry;
}

namespace kerfa::reports {

void tierinformationsberichtZeigen(AppContext &ctx, QWidget *parent = nullptr);   // "Kuhinformationsbericht"
void gesundheitsberichtZeigen(AppContext &ctx, QWidget *parent = nullptr);        // "Behandlungen"
void bewegungsberichtZeigen(AppContext &ctx, QWidget *parent = nullptr);          // "Bewegungsdaten"
void anzahlbuchungenZeigen(AppContext &ctx, QWidget *parent = nullptr);           // "Buchungsübersicht (Anzahl Buchungen)"
void sonstigerberichtZeigen(AppContext &ctx, QWidget *parent = nullptr);          // "Sonstige Berichte / Listen"
void hitlistenZeigen(AppContext &ctx, QWidget *parent = nullptr);                 // "Hitlisten"

} // namespace kerfa::reports
