/*
 * Exposes the rows and columns of a KerfaHerdGrid to Qt item views while holding no data of its
 * own. Every call reads the grid directly, and reset() tells attached views to read everything
 * again after the grid's content has changed.
 */
#include "herdgridmodel.h"

#include "kerfagrid.h"

namespace kerfa::mainwindow {

HerdGridModel::HerdGridModel(KerfaHerdGrid &grid, QObject *parent) : QAbstractTableModel(parent), m_grid(grid) {}

int HerdGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int HerdGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant HerdGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_grid.rowCount() || index.column() >= m_grid.columnCount())
        return {};
    // Grid rows count from 1 and model rows from 0, hence the +1; the tooltip shows the same text
    // as the cell.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_grid.cell(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole && m_grid.columnKind(index.column()) == KerfaHerdGrid::ColumnKind::Number)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant HerdGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_grid.fieldName(section);
    // Row headers number the animals from 1.
    return section + 1;
}

void HerdGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace kerfa::mainwindow
