#include "kerfagrid.h"

#include "suchen.h"

#include "core/db/database.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace kerfa::mainwindow {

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
    m_kinds.fill(ColumnKind::Text, columns);
    for (int c = 0; c < columns; ++c) {
        const db::JetType t = rs.fieldType(c);
        if (t == db::JetType::DateTime)
            m_kinds[c] = ColumnKind::Date;
        else if (db::isNumeric(t))
            m_kinds[c] = ColumnKind::Number;
    }
    // The record set's rows are shared, not copied: each row's list is handed over as it is.
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    for (const auto &r : rs.rows())
        rows.append(r);
    // A fresh load makes the first animal current, as the grid control did.
    setContent(rs.fields(), std::move(rows));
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

QVariant KerfaHerdGrid::cell(int row, int column) const
{
    const QVariant wert = MemoryHerdGrid::cell(row, column);
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount())
        return wert;
    return cellText(wert);
}

namespace {

// The sort key of one cell, taken from its text as the grid shows it: the number or date the
// text reads as, or the text itself. Empty texts come first in ascending order, whatever the kind.
struct SortKey
{
    QString text;
    QString folded;   // text columns: the German folded text (see db::compareGerman)
    double number = 0;
    QDate date;
};

SortKey sortKey(const QString &text, KerfaHerdGrid::ColumnKind kind)
{
    SortKey k;
    k.text = text;
    if (text.isEmpty())
        return k;
    switch (kind) {
    case KerfaHerdGrid::ColumnKind::Number:
        k.number = QString(text).replace(u',', u'.').toDouble();
        break;
    case KerfaHerdGrid::ColumnKind::Date:
        k.date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        break;
    case KerfaHerdGrid::ColumnKind::Text:
        k.folded = db::foldGerman(text);
        break;
    }
    return k;
}

int compareKeys(const SortKey &a, const SortKey &b, KerfaHerdGrid::ColumnKind kind)
{
    if (a.text.isEmpty() || b.text.isEmpty())
        return int(!a.text.isEmpty()) - int(!b.text.isEmpty());
    switch (kind) {
    case KerfaHerdGrid::ColumnKind::Number:
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case KerfaHerdGrid::ColumnKind::Date:
        return a.date < b.date ? -1 : (a.date > b.date ? 1 : 0);
    case KerfaHerdGrid::ColumnKind::Text:
        break;
    }
    // db::compareGerman, with each text folded once.
    if (const int r = QString::compare(a.folded, b.folded); r != 0)
        return r < 0 ? -1 : 1;
    const int e = QString::compare(a.text, b.text);
    return e < 0 ? -1 : (e > 0 ? 1 : 0);
}

// True when two cells show the same text. Values of one type that differ and whose text cannot
// coincide are told apart without formatting them.
bool sameText(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == b.typeId()) {
        switch (a.typeId()) {
        case QMetaType::QString:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return a == b;
        default:
            break;
        }
    }
    return KerfaHerdGrid::cellText(a) == KerfaHerdGrid::cellText(b);
}

bool sameTexts(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype c = 0; c < a.size(); ++c)
        if (!sameText(a[c], b[c]))
            return false;
    return true;
}

} // namespace

void KerfaHerdGrid::sort(int column, int direction)
{
    if (column < 0 || column >= columnCount())
        return;
    const bool descending = direction == 2;
    const ColumnKind kind = columnKind(column);
    // Keep the current animal current across the sort: the first row that shows the same texts.
    const int before = currentRow();
    const QVariantList currentCells = before > 0 ? rows()[before - 1] : QVariantList();

    // Each row's key is read once from the text the grid shows, and the rows are put in order
    // by their keys (stable: equal keys keep their order).
    const QList<QVariantList> &alt = rows();
    std::vector<SortKey> keys;
    keys.reserve(size_t(alt.size()));
    static const QVariant keinWert;
    for (const QVariantList &r : alt)
        keys.push_back(sortKey(cellText(column < r.size() ? r.at(column) : keinWert), kind));
    std::vector<int> order(size_t(alt.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = compareKeys(keys[size_t(x)], keys[size_t(y)], kind);
        return descending ? c > 0 : c < 0;
    });
    QList<QVariantList> sorted;
    sorted.reserve(alt.size());
    for (const int i : order)
        sorted.append(alt[i]);
    const QHash<int, int> widths = m_widths;
    const QVector<ColumnKind> kinds = m_kinds;
    setContent(fields(), std::move(sorted));
    m_widths = widths;
    m_kinds = kinds;
    int after = 0;
    if (before > 0) {
        for (int r = 0; r < rows().size(); ++r)
            if (sameTexts(rows()[r], currentCells)) {
                after = r + 1;
                break;
            }
    }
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

int KerfaHerdGrid::findLike(const QString &criterion, int from, int step) const
{
    QString field, pattern;
    if (!likeCriterion(criterion, &field, &pattern))
        return -1;
    const int column = columnOf(field);
    if (column < 0)
        return 0;
    for (int r = from; r >= 1 && r <= rowCount(); r += step)
        if (sucheTrifft(cell(r, column).toString(), pattern))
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
