#pragma once

// KB_Anzahlbuchungen: per animal the number of its bookings in seven event tables.

#include "berichtsteile.h"

#include <array>

namespace kerfa::reports {

struct AnzahlSpalte
{
    const char *box;          // caption of kontier(i)
    const char *schluessel;   // column key
    const char *ueberschrift; // column caption
    const char *tabelle;      // counted table; empty for the three animal columns
};
const std::array<AnzahlSpalte, 10> &anzahlSpalten();

struct AnzahlOptionen
{
    Tierauswahl tierauswahl;            // optitieraus 0..5: Einstellwerte(61)
    std::array<bool, 10> spalten{};     // kontier(0..9): Einstellwerte(169..178)
    int sortierung = 0;                 // optisort 0 Lebensnummer, 1 Name, 2 Stall/Platz: 159
};

inline const QString kAnzahlKeineTiere = QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!");

// A run ("&Listen"). Completes the boxes as the run does (no animal column: all three; no count
// column: all seven); the window shows and stores them.
Berichtsausgang anzahlbuchungen(AnzahlOptionen &optionen, db::Database &db, const Fortschritt &fortschritt = {});

} // namespace kerfa::reports
