#pragma once

// The herd index: per present female her latest milk-recording test with milk above 0 kg, her
// fat/protein quotient, her milk persistency over the last 200 days and her day of lactation,
// as the text cells of one result table.

#include "output/ergebnisliste.h"

#include <QDate>
#include <QList>

namespace kerfa::db {
class Database;
}

namespace kerfa::milkrecording {

// Columns of the index table, in order. The graphs read the cells by these positions.
enum Indexspalte : int {
    SpLebensnr = 0,
    SpTiername,
    SpStallplatz,
    SpMilchkg,
    SpFett,
    SpEiweiss,
    SpFettEiwQ,
    SpPersistenz,
    SpZellzahl,
    SpHarnstoff,
    SpLaktationstag,
    AnzahlIndexspalten
};

struct MlpIndex
{
    output::Ergebnisliste liste;     // the eleven columns, one row per animal in ear-tag order
    QList<qint64> tierIds;   // Tierdaten.ID of each row
    QList<int> spaltentypen; // Spaltentyp per column, for sorting by a header click
};

// The eleven columns without rows.
MlpIndex mlpIndexLeer();

// Builds the index against the working date. Three set-based reads over the whole herd: the
// present females, the latest test of each (of two on the same day the one stored last), and
// both milk averages grouped by animal.
MlpIndex mlpIndexBerechnen(db::Database &db, const QDate &arbeitsdatum);

// The persistency in percent: recent average (last 100 days) over the earlier one (101 to 200
// days back) times 100, computed in single precision as the cells are; 0 when either is 0.
float persistenz(double mittelJuengst, double mittelFrueher);

} // namespace kerfa::milkrecording
