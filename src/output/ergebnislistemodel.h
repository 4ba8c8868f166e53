#pragma once

#include "ergebnisliste.h"

#include <QAbstractTableModel>
#include <QHash>

#include <memory>
#include <vector>

namespace kerfa::output {

// The result list as the grid gridli of KA_Zwischenliste shows it: editable cells, deletable
// rows, sorting by column type. The outputs take liste() as it stands.
//
// The list is either held (setListe) or shown from the result file (dateiOeffnen): then the
// model keeps where each row lies in the file, the order of the rows as sorted and deleted, and
// the cells the user edited; a row is read from the file when it is shown. A list of millions of
// rows so takes a few numbers a row, not its text.
class ErgebnislisteModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ErgebnislisteModel(QObject *parent = nullptr);
    ~ErgebnislisteModel() override;

    void setListe(Ergebnisliste liste);
    // With the column types the report declares (Spaltentyp, one per column) instead of those
    // derived from the second row; a list of one or two rows then still sorts its dates as dates.
    void setListe(Ergebnisliste liste, QList<int> typen);
    // Shows the result file; gelesen and meldung as ergebnislisteLaden gives them (a file that
    // could not be read leaves an empty list).
    Ergebnisdatei::Geoeffnet dateiOeffnen(const QString &pfad);

    // The list as it stands (sorted, edited, rows deleted); shown from the file, it is read whole.
    Ergebnisliste liste() const;
    const QList<ErgebnisSpalte> &spalten() const;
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
    QString zelle(int zeile, int spalte) const;

    Ergebnisliste m_liste;
    QList<int> m_typen;
    // Shown from the file: the file, the file's row of each shown row, the edited cells by
    // file row * columns + column.
    std::unique_ptr<Ergebnisdatei> m_datei;
    std::vector<int> m_reihenfolge;
    QHash<qint64, QString> m_geaendert;
};

} // namespace kerfa::output
