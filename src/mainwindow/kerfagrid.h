#pragma once

#include "core/herdgrid.h"

#include <QHash>
#include <QVector>
#include <functional>

namespace kerfa {
namespace db { class Recordset; }
}

namespace kerfa::mainwindow {

// The herd grid `datali` behind the main window's table view: the rows of the last load, the
// kind of every column for sorting, the sort state of the columns and the column widths. The
// rows keep the values as the database layer returned them (shared with the record set, not
// copied); a cell is turned into its text ("dd.mm.yyyy" for dates, the decimal comma for
// numbers, "" for no value) when it is read, shown or sorted, so a load of a large herd does
// not format every cell up front. The view
// follows it through the notification callbacks; the view's clicks come back through the
// ordinary operations (setCurrentRow, setMarked).
class KerfaHerdGrid : public MemoryHerdGrid
{
public:
    enum class ColumnKind { Text, Number, Date };

    // Replaces the content by a record set's rows; no current row, nothing marked, no sort state.
    void load(const db::Recordset &rs);
    // Removes every row and column.
    void clear();

    ColumnKind columnKind(int column) const { return m_kinds.value(column, ColumnKind::Text); }

    // Sorts the rows by a column (from 0): direction 2 descending, anything else ascending.
    // The column then carries the sort state (1 ascending, 2 descending), the others none.
    void sort(int column, int direction);
    int sortState(int column) const { return column == m_sortColumn ? m_sortState : 0; }

    // Column widths in pixels; 0 = not set.
    int columnWidth(int column) const { return m_widths.value(column, 0); }
    void setColumnWidth(int column, int width);

    // Removes the given rows (1-based) from the grid, e.g. after their animals were deleted.
    void removeRows(const QList<int> &rows);

    // A cell's text as the grid shows it (see cellText); the other overload finds the column by name.
    using MemoryHerdGrid::cell;
    QVariant cell(int row, int column) const override;
    // A cell's value as the load read it (a date as QDate, a number as a number, null for no value).
    QVariant value(int row, int column) const { return MemoryHerdGrid::cell(row, column); }

    void setCurrentRow(int row) override;
    bool next() override;
    bool previous() override;
    bool findFirst(const QString &criterion) override;
    bool findNext(const QString &criterion) override;
    bool findPrevious(const QString &criterion) override;

    // Notifications to the view: the whole content changed; the current row changed.
    std::function<void()> onReset;
    std::function<void(int)> onCurrentRowChanged;

    // Text of a cell as the grid shows it: the date as "dd.mm.yyyy", numbers with a comma.
    static QString cellText(const QVariant &value);

private:
    // Row of a "Feld LIKE 'muster'" criterion from row `from` on in direction `step`:
    // -1 when the criterion is of another kind, 0 when no row matches.
    int findLike(const QString &criterion, int from, int step) const;
    void notifyCurrent(int before);
    void notifyReset();

    QVector<ColumnKind> m_kinds;
    QHash<int, int> m_widths;
    int m_sortColumn = -1;
    int m_sortState = 0;
};

} // namespace kerfa::mainwindow
