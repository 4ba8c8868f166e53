#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kerfa::mainwindow {

// The herd grid's queries. The field list (`Rasterabfrage`) and the remembered screens
// (`Bildschirmabfragen`) are stored texts; they are never run as they stand. A stored text is
// taken apart into its field names, one of the eleven display-filter conditions and an order
// clause, each checked against the known fields and conditions, and the statement that is run
// is built again from those parts. Anything else is refused.
struct GridQuery
{
    QStringList fields;          // as written in the text (case kept)
    int filter = 0;              // index of the display-filter condition, 0 = none
    QString orderField;          // empty = no order clause
    bool descending = false;

    // The text as the program stores and shows it, e.g. "select A, B from Tierdaten where ...
    // order by A DESC".
    QString text() const;
    // The statement to run: identifiers quoted, the order clause in German collation.
    QString sql() const;
};

// The display filters of the menu "Anzeigen", 0..10.
int displayFilterCount();
QString displayFilterCaption(int index);
// The condition with its leading blank; "" for 0 and for an index outside 0..10.
QString displayFilterCondition(int index);

// Takes a stored query apart; nullopt when it is not exactly one select of known fields from
// Tierdaten with at most one known condition and one order field. knownFields are the columns
// of Tierdaten (compared without regard to case).
std::optional<GridQuery> parseGridQuery(const QString &text, const QStringList &knownFields);

// The default field list of the herd grid.
QString defaultRasterabfrage();

} // namespace kerfa::mainwindow
