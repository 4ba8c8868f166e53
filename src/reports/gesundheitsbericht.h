#pragma once

// KB_Gesundheitsbericht: the treatments (Gesundheitsdaten) of the chosen animals, optionally
// within a period and only those of one diagnosis, vet or medicine.

#include "berichtsteile.h"

#include <array>

namespace kerfa::reports {

struct GesundheitsOptionen
{
    Tierauswahl tierauswahl;                // optitieraus 0..5: TierauswahlBericht (152)
    Zeitraum zeitraum;                      // optibuch: Einstellwerte(48); t: DatumVon, DatumBis
    std::array<bool, 3> tierspalten{};      // kontier "Lebensnummer", "Name", "Stall/Platz": 154..156
    QStringList felder;                     // liste: Einstelltexte(15) via feldauswahlText
    std::array<bool, 3> filterAktiv{};      // konsonst diagnosis, vet, medicine: Einstellwerte(45..47)
    std::array<QString, 3> filterText;      // kom(0..2), not stored; taken untrimmed
    QString sortierung;                     // kom(3): an entry of gesundheitSortierliste, not stored
};

inline const QString kKeineDatenGefunden = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");

// The fields of Gesundheitsdaten in table order (`liste`).
QStringList gesundheitFelder(db::Database &db);
// The fixed sort list kom(3): an empty entry, "Lebensnr", "Tiername", "StallPlatz", then the
// fields of Gesundheitsdaten.
QStringList gesundheitSortierliste(db::Database &db);
// The pick lists kom(0..2): the distinct stored values of Diagnose, NameArzt and Medikament,
// ascending, an absent value as an empty entry. Stored texts, so that a value holding an
// apostrophe finds its treatments.
QStringList gesundheitAuswahlwerte(db::Database &db, int filter);

// A run ("&Listen"). Changes the options as the run does (filters without a text unticked,
// filter and sort fields chosen, all fields or all animal columns when none).
Berichtsausgang gesundheitsbericht(GesundheitsOptionen &optionen, db::Database &db, const Fortschritt &fortschritt = {});

} // namespace kerfa::reports
