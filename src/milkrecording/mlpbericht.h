#pragma once

// KB_MLPDaten's report: the test days of the chosen animals, or their yields from the yield
// engine, as a result table with its summary rows.

#include "milkrecording/mlpleistung.h"
#include "reports/berichtsteile.h"

#include <array>
#include <optional>

namespace kerfa::milkrecording {

inline const QString kKeineTiere = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");

// The notes under the sums of a list of milk and its fat or protein kilograms (the yield modes of
// this report, the milk quota): the rows whose milk is in the milk sum but not in the kilograms,
// because that milk has no fat (protein) content at all to reckon them from.
inline const QString kOhneFettgehalt = QStringLiteral("Ohne Fettgehalt, nicht in der Fettmenge:");
inline const QString kOhneEiweissgehalt = QStringLiteral("Ohne Eiweissgehalt, nicht in der Eiweissmenge:");

struct MlpBerichtOptionen
{
    int tierauswahl = 0;                  // optitieraus 0..3: Einstellwerte(49)
    std::optional<qint64> aktuellesTier;  // Tierdaten.ID of the herd grid's current row (option 3)
    int art = 0;                          // optibeweg 0..7: Einstellwerte(50)
    int sortierung = 0;                   // optisort 0..3: Einstellwerte(51)
    int buchung = 0;                      // optibuch 0 all, 1 period, 2 latest: Einstellwerte(52)
    QString von, bis;                     // t(0), t(1): DatumVon, DatumBis
    std::array<bool, 4> kontier{};        // Einstellwerte(53..56)
    LeistungsEinstellungen einstellungen; // slots 17, 20, 21 and the working year
};

// The animal captions of optitieraus, optibeweg, optisort and optibuch.
const QStringList &mlpTierauswahlTexte();
const QStringList &mlpArtTexte();
const QStringList &mlpSortierTexte();
const QStringList &mlpBuchungTexte();

// The condition on Tierdaten of the animal choice (0..3) shared by KB_MLPDaten and
// KB_Milchkontingent, every value bound; choice 3 without a current animal chooses none.
reports::SqlTeil mlpTierBedingung(int tierauswahl, std::optional<qint64> aktuellesTier);

// Appends such a note when `zeilen` is not empty: an empty row, the note `hinweis`, then each of
// `zeilen` (the cells that name an animal, and what of it is left out) as a row of its own.
void ohneGehaltAnhaengen(reports::Berichtstabelle &tabelle, const QString &hinweis, const QVector<QStringList> &zeilen);

// A run ("&Listen"). Changes the options as the run does (the end date taken from the start
// when empty, the three identification columns ticked when none is). Reads the database only.
reports::Berichtsausgang mlpBericht(MlpBerichtOptionen &optionen, db::Database &db,
                                    const Fortschritt &fortschritt = {});

} // namespace kerfa::milkrecording
