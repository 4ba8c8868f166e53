#pragma once

// The windows of HIT and ADIS exchange by window name, for the main window's menu entries:
// "KA_Adiseinlesen" ("&Aktionen" / "Bestand im ADIS/HIT-Format einlesen"), "KA_Adisexport" ("&Aktionen" / "Bestand im ADIS-Format exportieren"), "KA_Hitmeldungen"
// ("&Aktionen" / "Meldungen nach HIT"), "KV_Hitummeldung" ("Bewegungs&daten" / "Aktuelles Tier
// bei HIT ummelden", an entry enabled only while the herd grid has a current row).

#include <QString>

#include <functional>

class QWidget;

namespace kerfa {
struct AppContext;
}

namespace kerfa::hitadis {

using Fensteroeffner = std::function<void(AppContext &ctx, QWidget *parent)>;

// Hands each window's name and opener to anmelden (the main window's opener table).
void fensterAnmelden(const std::function<void(const QString &fenster, Fensteroeffner oeffner)> &anmelden);

} // namespace kerfa::hitadis
