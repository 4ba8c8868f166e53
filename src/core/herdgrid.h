#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kerfa {

// The herd grid `datali` as every other window sees it: the animal list of the main window.
// Rows are numbered from 1; current row 0 means no animal is current. Field names are
// compared without regard to case ("Tiername" finds the column "TierName").
class HerdGrid
{
public:
    virtual ~HerdGrid() = default;

    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString fieldName(int column) const = 0;            // column from 0
    virtual QVariant cell(int row, const QString &field) const = 0; // null when row or field is unknown
    virtual QVariant cell(int row, int column) const = 0;

    // Marked rows: the grid's own multiple selection, lost on every load.
    virtual QList<int> markedRows() const = 0;
    virtual bool isMarked(int row) const = 0;

    // Moves the current row; false (and no move) at the end.
    virtual bool next() = 0;
    virtual bool previous() = 0;

    // Finds the first / next row after the current one that meets a criterion such as
    // "AnzLakt <> 0", "Geschlecht = 'W'" or "Lebensnr = 'DE 01 234'" (several joined by "and").
    // A found row becomes the current row; false when none is found (the current row stays).
    virtual bool findFirst(const QString &criterion) = 0;
    virtual bool findNext(const QString &criterion) = 0;
    virtual bool findPrevious(const QString &criterion) = 0;

    // Convenience: the current row's cell.
    QVariant current(const QString &field) const { return cell(currentRow(), field); }
};

// The grid's content held in memory: the logic behind the widget, and a fake for tests.
class MemoryHerdGrid : public HerdGrid
{
public:
    MemoryHerdGrid() = default;
    MemoryHerdGrid(QStringList fields, QList<QVariantList> rows);

    void setContent(QStringList fields, QList<QVariantList> rows);
    void setMarked(const QList<int> &rows) { m_marked = rows; }

    int currentRow() const override { return m_current; }
    void setCurrentRow(int row) override;
    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return int(m_fields.size()); }
    QString fieldName(int column) const override { return m_fields.value(column); }
    QVariant cell(int row, const QString &field) const override;
    QVariant cell(int row, int column) const override;
    QList<int> markedRows() const override { return m_marked; }
    bool isMarked(int row) const override { return m_marked.contains(row); }
    bool next() override;
    bool previous() override;
    bool findFirst(const QString &criterion) override;
    bool findNext(const QString &criterion) override;
    bool findPrevious(const QString &criterion) override;

    int columnOf(const QString &field) const;
    const QList<QVariantList> &rows() const { return m_rows; }
    const QStringList &fields() const { return m_fields; }

    // True when the row meets the criterion (see HerdGrid::findFirst).
    bool matches(int row, const QString &criterion) const;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QList<int> m_marked;
    int m_current = 0;
};

} // namespace kerfa
