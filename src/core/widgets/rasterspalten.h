#pragma once

#include <QSet>
#include <QString>
#include <Qt>

class QTableView;
class QWidget;

namespace kerfa {

// Ear-tag and date columns of the program's tables open wide enough to show the longest ear tag
// (15 characters, with or without its spaces) or a date whole: the width the table's cells need
// for that text at the table's font, with the cell's margins and grid line.

enum class Spaltenart { Sonstige, Ohrmarke, Datum };

// The kind of a column by its field name or caption: ear tags ("Lebensnr", "LNr_Bulle",
// "Lebensnummer", "Ohrmarke", "Mutter-LNr") and dates ("Datum", "Kalbedatum", "Kalbung_Termin").
Spaltenart spaltenart(const QString &name);

// The width an ear-tag or date column of the table needs to show the longest such text whole;
// 0 for any other column.
int spaltenbreiteFuer(const QTableView *tabelle, Spaltenart art);

// Widens every ear-tag and date column of the table (named by its header) that is narrower than
// that width; the columns in `gespeichert` keep their width (the user saved it).
void ohrmarkenUndDatenZeigen(QTableView *tabelle, const QSet<int> &gespeichert = {});

// For a window laid out at fixed positions whose table does not show all its columns: the
// window's present size becomes its smallest, it can be enlarged, and the table takes all the
// extra width and height (the window's controls right of it from its top down, and those below
// it, move along). With one direction only, the window grows in that direction only.
void tabelleNimmtZuwachs(QWidget *fenster, QWidget *tabelle,
                         Qt::Orientations richtungen = Qt::Horizontal | Qt::Vertical);

} // namespace kerfa
