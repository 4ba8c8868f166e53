/*
 * An in-memory grid of rows addressed by column name, with a 1-based current row where 0 means
 * none. Criteria are written as "field op value", joined by "and", and checked against one row.
 * The find methods move the cursor to a matching row and leave it where it was when none matches.
 * setContent replaces all rows and resets the marks and the cursor.
 */
#include "herdgrid.h"

#include <QDate>
#include <QRegularExpression>

namespace kerfa {

MemoryHerdGrid::MemoryHerdGrid(QStringList fields, QList<QVariantList> rows)
{
    setContent(std::move(fields), std::move(rows));
}

void MemoryHerdGrid::setContent(QStringList fields, QList<QVariantList> rows)
{
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_marked.clear();
    // The cursor starts on the first row, or at 0 when there are no rows.
    m_current = m_rows.isEmpty() ? 0 : 1;
}

void MemoryHerdGrid::setCurrentRow(int row)
{
    // 0 is accepted as "no row"; an out-of-range row leaves the cursor unchanged.
    if (row >= 0 && row <= rowCount())
        m_current = row;
}

int MemoryHerdGrid::columnOf(const QString &field) const
{
    // The name comparison ignores case, and when names repeat, the first matching column wins.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant MemoryHerdGrid::cell(int row, const QString &field) const
{
    return cell(row, columnOf(field));
}

QVariant MemoryHerdGrid::cell(int row, int column) const
{
    // A column past the end of a short row yields an invalid QVariant through value().
    if (row < 1 || row > rowCount() || column < 0)
        return {};
    return m_rows[row - 1].value(column);
}

bool MemoryHerdGrid::next()
{
    // At the last row the cursor stays put and the call returns false.
    if (m_current >= rowCount())
        return false;
    ++m_current;
    return true;
}

bool MemoryHerdGrid::previous()
{
    // The cursor never goes below row 1.
    if (m_current <= 1)
        return false;
    --m_current;
    return true;
}

namespace {

struct Condition
{
    QString field;
    QString op;
    QString value;
    bool quoted = false;
};

QList<Condition> parseCriterion(const QString &criterion)
{
    // Only "and" with whitespace around it splits a criterion; there is no "or" and no grouping.
    static const QRegularExpression andSplit(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption);
    // The two-character operators come first in the alternation so "<=" is not read as "<"
    // followed by "=".
    static const QRegularExpression cond(QStringLiteral("^\\s*\\[?([^\\s<>=\\]]+)\\]?\\s*(<>|<=|>=|=|<|>)\\s*(.*?)\\s*$"));
    QList<Condition> out;
    for (const QString &part : criterion.split(andSplit)) {
        const auto m = cond.match(part);
        // One unreadable part voids the whole criterion; matches() treats the empty list as no
        // match.
        if (!m.hasMatch())
            return {};
        Condition c{m.captured(1), m.captured(2), m.captured(3)};
        // Only a value with the same quote at both ends is unquoted, e.g. 'Abc' gives Abc and
        // forces a text comparison.
        if (c.value.size() >= 2 && (c.value.startsWith(u'\'') || c.value.startsWith(u'"'))
            && c.value.endsWith(c.value.front())) {
            c.value = c.value.mid(1, c.value.size() - 2);
            c.quoted = true;
        }
        out.append(c);
    }
    return out;
}

int compareCell(const QVariant &cell, const Condition &c)
{
    // Unquoted values compare as numbers when both parse, with a comma read as a point: cell "3,5"
    // against 4 gives -1. A null cell counts as 0.
    if (!c.quoted) {
        bool okA = false, okB = false;
        const double a = cell.isNull() ? 0.0 : cell.toString().replace(u',', u'.').toDouble(&okA);
        const double b = QString(c.value).replace(u',', u'.').toDouble(&okB);
        if ((okA || cell.isNull()) && okB)
            return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Otherwise the comparison is on text, ignoring case, with a date cell written as dd.MM.yyyy
    // and the cell text trimmed.
    QString text = cell.typeId() == QMetaType::QDate ? cell.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                     : cell.toString();
    return QString::compare(text.trimmed(), c.value, Qt::CaseInsensitive);
}

} // namespace

bool MemoryHerdGrid::matches(int row, const QString &criterion) const
{
    const QList<Condition> conds = parseCriterion(criterion);
    if (conds.isEmpty())
        return false;
    for (const Condition &c : conds) {
        const int col = columnOf(c.field);
        // A field that names no column makes the row fail.
        if (col < 0)
            return false;
        const int r = compareCell(cell(row, col), c);
        bool ok = false;
        if (c.op == u"=") ok = r == 0;
        else if (c.op == u"<>") ok = r != 0;
        else if (c.op == u"<") ok = r < 0;
        else if (c.op == u">") ok = r > 0;
        else if (c.op == u"<=") ok = r <= 0;
        else if (c.op == u">=") ok = r >= 0;
        // Every condition must hold; the first that fails ends the check.
        if (!ok)
            return false;
    }
    return true;
}

bool MemoryHerdGrid::findFirst(const QString &criterion)
{
    // The search starts at row 1 whatever the cursor is.
    for (int r = 1; r <= rowCount(); ++r)
        if (matches(r, criterion)) {
            m_current = r;
            return true;
        }
    return false;
}

bool MemoryHerdGrid::findNext(const QString &criterion)
{
    // The search starts after the cursor, so from cursor 0 it covers every row.
    for (int r = m_current + 1; r <= rowCount(); ++r)
        if (matches(r, criterion)) {
            m_current = r;
            return true;
        }
    return false;
}

bool MemoryHerdGrid::findPrevious(const QString &criterion)
{
    for (int r = m_current - 1; r >= 1; --r)
        if (matches(r, criterion)) {
            m_current = r;
            return true;
        }
    return false;
}

} // namespace kerfa
