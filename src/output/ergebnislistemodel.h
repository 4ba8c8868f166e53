#pragma once

#include "ergebnisliste.h"

#include <QAbstractTableModel>

namespace kerfa::output {

// The result list as the grid gridli of KA_Zwischenliste shows it: editable cells, deletable
// rows, sorting by column type. The outputs take liste() as it stands.
class ErgebnislisteModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ErgebnislisteModel(QObject *parent = nullptr);

    void setListe(Ergebnisliste liste);
    // With the column types the report declares (Spaltentyp, one per column) instead of those
    // derived from the second row; a list of one or two rows then still sorts its dates as dates.
    void setListe(Ergebnisliste liste, QList<int> typen);
    const Ergebnisliste &liste() const { return m_liste; }
    const QList<int> &spaltentypen() const { return m_typen; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    Ergebnisliste m_liste;
    QList<int> m_typen;
};

} // namespace kerfa::output
