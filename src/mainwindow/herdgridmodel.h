#pragma once

#include <QAbstractTableModel>

namespace kerfa::mainwindow {

class KerfaHerdGrid;

// Table model of the herd grid `datali`: one row per animal, one column per field of the load,
// headed by the field name. Read-only; the content lives in KerfaHerdGrid.
class HerdGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit HerdGridModel(KerfaHerdGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The grid's content changed as a whole.
    void reset();

private:
    KerfaHerdGrid &m_grid;
};

} // namespace kerfa::mainwindow
