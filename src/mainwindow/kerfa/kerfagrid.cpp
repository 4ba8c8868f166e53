/*
 * Holds the herd grid's content as display text and adds sorting, column widths, row removal and
 * LIKE searches on top of MemoryHerdGrid. load turns every recordset value into the text the grid
 * shows and records a kind per column (text, number or date); sorting later uses that kind to read
 * the text back. Rows are numbered from 1, and row 0 means no current animal. Changes of the
 * current row go through notifyCurrent, which calls onCurrentRowChanged only when the row actually
 * moved. Each change of the content ends with notifyReset.
 */
#include "kerfagrid.h"

#include "suchen.h"

#include "core/db/database.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace kerfa::mainwindow {

// Dates, with or without a time, become dd.MM.yyyy. Floating numbers keep up to 15 significant
// digits and use a decimal comma, so 2.5 becomes "2,5". A null value gives an empty cell.
QString KerfaHerdGrid::cellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    default:
        return value.toString();
    }
}

void KerfaHerdGrid::load(const db::Recordset &rs)
{
    const int columns = rs.fieldCount();
    // Every column starts as text; only date/time columns and numeric types are marked otherwise.
    m_kinds.fill(ColumnKind::Text, columns);
    for (int c = 0; c < columns; ++c) {
        const db::JetType t = rs.fieldType(c);
        if (t == db::JetType::DateTime)
            m_kinds[c] = ColumnKind::Date;
        else if (db::isNumeric(t))
            m_kinds[c] = ColumnKind::Number;
    }
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    for (const auto &r : rs.rows()) {
        QVariantList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells.append(cellText(r.value(c)));
        rows.append(std::move(cells));
    }
    // A fresh load makes the first animal current, as the grid control did.
    setContent(rs.fields(), std::move(rows));
    // A new load has no sort and no widths; showGridQuery sets the stored widths again right after
    // it.
    m_sortColumn = -1;
    m_sortState = 0;
    m_widths.clear();
    notifyReset();
}

void KerfaHerdGrid::clear()
{
    setContent({}, {});
    m_kinds.clear();
    m_widths.clear();
    m_sortColumn = -1;
    m_sortState = 0;
    notifyReset();
}

namespace {

int compareCells(const QString &a, const QString &b, KerfaHerdGrid::ColumnKind kind)
{
    // Empty cells come first in ascending order, whatever the kind.
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    switch (kind) {
    case KerfaHerdGrid::ColumnKind::Number: {
        // The cell holds a decimal comma, which is turned back into a point before parsing, so
        // "1,5" reads as 1.5.
        const double x = QString(a).replace(u',', u'.').toDouble();
        const double y = QString(b).replace(u',', u'.').toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case KerfaHerdGrid::ColumnKind::Date: {
        // Dates are read back from the dd.MM.yyyy form that cellText writes.
        const QDate x = QDate::fromString(a, QStringLiteral("dd.MM.yyyy"));
        const QDate y = QDate::fromString(b, QStringLiteral("dd.MM.yyyy"));
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case KerfaHerdGrid::ColumnKind::Text:
        break;
    }
    return db::compareGerman(a, b);
}

} // namespace

void KerfaHerdGrid::sort(int column, int direction)
{
    if (column < 0 || column >= columnCount())
        return;
    // Direction 2 sorts descending and any other value ascending; m_sortState records this as 2 or
    // 1.
    const bool descending = direction == 2;
    const ColumnKind kind = columnKind(column);
    // Keep the current animal current across the sort.
    const int before = currentRow();
    // The current animal is found again by its whole row of cells; if several rows are identical,
    // the first of them after sorting becomes current.
    const QVariantList currentCells = before > 0 ? rows()[before - 1] : QVariantList();

    QList<QVariantList> sorted = rows();
    // A stable sort keeps rows with equal keys in their previous order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QVariantList &x, const QVariantList &y) {
        const int c = compareCells(x.value(column).toString(), y.value(column).toString(), kind);
        return descending ? c > 0 : c < 0;
    });
    // Widths and kinds are copied before setContent and put back after it, so they stay with their
    // columns across the sort.
    const QHash<int, int> widths = m_widths;
    const QVector<ColumnKind> kinds = m_kinds;
    setContent(fields(), std::move(sorted));
    m_widths = widths;
    m_kinds = kinds;
    int after = 0;
    if (before > 0) {
        for (int r = 0; r < rows().size(); ++r)
            if (rows()[r] == currentCells) {
                after = r + 1;
                break;
            }
    }
    // The base class setter fires no current-row callback; the change is reported only through
    // notifyReset below.
    MemoryHerdGrid::setCurrentRow(after);
    m_sortColumn = column;
    m_sortState = descending ? 2 : 1;
    notifyReset();
}

void KerfaHerdGrid::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < columnCount())
        m_widths[column] = width;
}

void KerfaHerdGrid::removeRows(const QList<int> &toRemove)
{
    QList<QVariantList> kept;
    // toRemove holds 1-based row numbers; unlisted rows are kept in their order.
    for (int r = 1; r <= rowCount(); ++r)
        if (!toRemove.contains(r))
            kept.append(rows()[r - 1]);
    const QHash<int, int> widths = m_widths;
    const QVector<ColumnKind> kinds = m_kinds;
    setContent(fields(), std::move(kept));
    m_widths = widths;
    m_kinds = kinds;
    notifyReset();
}

void KerfaHerdGrid::notifyCurrent(int before)
{
    // Reports only a real move of the current row, passing the new row number.
    if (before != currentRow() && onCurrentRowChanged)
        onCurrentRowChanged(currentRow());
}

void KerfaHerdGrid::notifyReset()
{
    if (onReset)
        onReset();
}

void KerfaHerdGrid::setCurrentRow(int row)
{
    const int before = currentRow();
    MemoryHerdGrid::setCurrentRow(row);
    notifyCurrent(before);
}

bool KerfaHerdGrid::next()
{
    const int before = currentRow();
    const bool moved = MemoryHerdGrid::next();
    notifyCurrent(before);
    return moved;
}

bool KerfaHerdGrid::previous()
{
    const int before = currentRow();
    const bool moved = MemoryHerdGrid::previous();
    notifyCurrent(before);
    return moved;
}

namespace {

// "Feld LIKE 'muster'": the search window's criterion, with "*" for any run of characters and
// "?" for one. The pattern runs to the last apostrophe, so a search text holding " and " or
// "=" stays part of the pattern.
bool likeCriterion(const QString &criterion, QString *field, QString *pattern)
{
    // Example: "[Tiername] LIKE 'Be*'" gives the field Tiername and the pattern Be*; the brackets
    // around the field are optional.
    static const QRegularExpression like(QStringLiteral("^\\s*\\[?([^\\s\\]]+)\\]?\\s+LIKE\\s+'(.*)'\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const auto m = like.match(criterion);
    if (!m.hasMatch())
        return false;
    *field = m.captured(1);
    *pattern = m.captured(2);
    return true;
}

} // namespace

// Returns -1 when the criterion is not of the LIKE form, and the callers then fall back to the
// base class search. Returns 0 when the field is not a column or no row matches. Otherwise it
// returns the first matching row met while walking by step from the start row, and the walk stops
// at row 1 or at the last row.
int KerfaHerdGrid::findLike(const QString &criterion, int from, int step) const
{
    QString field, pattern;
    if (!likeCriterion(criterion, &field, &pattern))
        return -1;
    const int column = columnOf(field);
    if (column < 0)
        return 0;
    for (int r = from; r >= 1 && r <= rowCount(); r += step)
        if (sucheTrifft(cellText(cell(r, column)), pattern))
            return r;
    return 0;
}

bool KerfaHerdGrid::findFirst(const QString &criterion)
{
    const int before = currentRow();
    const int like = findLike(criterion, 1, 1);
    bool found = like > 0;
    if (found)
        MemoryHerdGrid::setCurrentRow(like);
    else if (like < 0)
        found = MemoryHerdGrid::findFirst(criterion);
    notifyCurrent(before);
    return found;
}

bool KerfaHerdGrid::findNext(const QString &criterion)
{
    const int before = currentRow();
    // With no current animal the search starts at row 1.
    const int like = findLike(criterion, currentRow() + 1, 1);
    bool found = like > 0;
    if (found)
        MemoryHerdGrid::setCurrentRow(like);
    else if (like < 0)
        found = MemoryHerdGrid::findNext(criterion);
    notifyCurrent(before);
    return found;
}

bool KerfaHerdGrid::findPrevious(const QString &criterion)
{
    const int before = currentRow();
    // From row 1 the start is 0, so the loop does not run and nothing is found.
    const int like = findLike(criterion, currentRow() - 1, -1);
    bool found = like > 0;
    if (found)
        MemoryHerdGrid::setCurrentRow(like);
    else if (like < 0)
        found = MemoryHerdGrid::findPrevious(criterion);
    notifyCurrent(before);
    return found;
}

} // namespace kerfa::mainwindow
