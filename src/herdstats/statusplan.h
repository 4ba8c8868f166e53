#pragma once

// KB_Statusplan: where every female in stock stands in her reproduction cycle, as five lists
// (inseminated, of these not pregnant and pregnant, dried off, calved and not inseminated
// again) with the dates and day counts the farmer plans with.

#include "output/ergebnisliste.h"

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace kerfa::herdstats {

struct Statusliste
{
    QString name;        // the grid's control name
    QString reiter;      // tab caption
    QString beschriftung;   // the label under the grid
    output::Ergebnisliste liste;
    QList<int> typen;   // one per column: Spaltentyp (how a header click sorts it)
};

enum Reiter : int { Besamt = 0, NichtTraechtig = 1, Traechtig = 2, Trocken = 3, Gekalbt = 4 };
inline constexpr int kAnzahlReiter = 5;

// The cycle settings in days: Tragezeit (12), TageBesamungTrocken (11), TageKalbungBesamung (9).
struct Zyklustage
{
    int tragezeit = 285;
    int besamungTrocken = 245;
    int kalbungBesamung = 42;
};

inline const QString kStatusplanLeer = QStringLiteral(
    "Es wurden keine besamten, nicht trächtigen, trächtigen, trockengestellte oder Kühe mit Kalbung gefunden. "
    "Das Modul wird deshalb wieder geschlossen!");

// The five lists with their columns and no rows.
std::array<Statusliste, kAnzahlReiter> statuslistenLeer();

// Builds the five lists from every female in stock, in the German order of Lebensnr (then ID).
// Per animal the newest insemination, calving and dry-off count (newest date; on one date the
// row of the highest ID) and the newest pregnancy check on or after that insemination. Day
// counts are from or to arbeitsdatum. Reads every table in one ordered pass. Throws db::DbError.
std::array<Statusliste, kAnzahlReiter> statusplaeneLaden(db::Database &db, const QDate &arbeitsdatum, const Zyklustage &tage);

} // namespace kerfa::herdstats
