#pragma once

// KB_Bewegungsbericht: the bookings of one event table (or the animals' notes), each with its
// animal, all of them, those of a period or only the latest of each animal.

#include "berichtsteile.h"

#include <array>

namespace kerfa::reports {

struct BewegungsTabelle
{
    const char *beschriftung;   // caption of optibeweg(i)
    const char *tabelle;        // table (Tierdaten for the notes)
    const char *sommer;         // "J" / "N" for the two feed seasons, else empty
};
const std::array<BewegungsTabelle, 11> &bewegungTabellen();
inline constexpr int kNotizen = 7;

enum class Buchungswahl : int { Alle = 0, Zeitraum = 1, Letzte = 2 };

struct BewegungsOptionen
{
    Tierauswahl tierauswahl;            // optitieraus 0..5: TierauswahlBericht (152)
    bool leerzeile = false;             // tierleer: Einstellwerte(158)
    int tabelle = 0;                    // optibeweg 0..10: Einstellwerte(157), written on choice
    int buchung = 0;                    // optibuch 0..2: Einstellwerte(153)
    QString von, bis;                   // t: DatumVon, DatumBis
    int sortierung = 0;                 // optisort 0 Lebensnummer, 1 Name, 2 Stall/Platz: 159
    std::array<bool, 3> tierspalten{};  // kontier: 154..156
    QStringList felder;                 // liste: Einstelltexte(29 + tabelle) via feldauswahlText
};

inline const QString kLebensnummerImmer = QStringLiteral(
    "Wenn nur die letzte Buchung gelistet wird oder ein Trennstrich zwischen jedem Tier eingefügt werden soll, "
    "dann wird die Lebensnummer immer mit aufgelistet!");

// The entries of `liste` for a table choice: "Notizdatum" and "Notiztext" for the notes, else
// the table's fields in order. An index outside 0..10 counts as 0.
QStringList bewegungFelder(db::Database &db, int tabelle);

// A run ("&Listen"). Changes the options as the run does (all fields when none, "Lebensnummer"
// ticked and chosen as sort for the latest booking, all animal columns when none). Unless the
// run ends with findings (Art::Befunde), the window writes feldauswahlText(felder) into
// Einstelltexte(29 + tabelle).
Berichtsausgang bewegungsbericht(BewegungsOptionen &optionen, db::Database &db, const Fortschritt &fortschritt = {});

} // namespace kerfa::reports
