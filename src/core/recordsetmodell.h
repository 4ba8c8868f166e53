#pragma once

#include "core/db/database.h"

#include <QAbstractTableModel>
#include <functional>

namespace kerfa {

// The rows of a query as a grid model: one column per field, headed by the field name; dates
// as "dd.mm.yyyy", money and single-precision numbers with two decimals. Read-only unless an
// editable column and a store function are given (the ear-tag stock edits its numbers in place).
class RecordsetModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Speichern = std::function<bool(int zeile, const QString &text)>;

    explicit RecordsetModell(QObject *parent = nullptr);

    void setRecordset(db::Recordset rs);
    const db::Recordset &recordset() const { return m_rs; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The ID of a row (the field "ID"), 0 when there is none.
    qint64 id(int zeile) const;
    // The row of an ID, -1 when it is not shown.
    int zeileVon(qint64 id) const;
    // A cell's text by field name.
    QString text(int zeile, const QString &feld) const;

    void setBearbeitbar(int spalte, Speichern speichern);
    // Appends an empty row (ID 0) to be typed into; removed again by entferneNeueZeile.
    int neueZeile();
    void entferneNeueZeile();
    bool hatNeueZeile() const { return m_neu; }

private:
    db::Recordset m_rs;
    std::vector<QVector<QVariant>> m_zeilen;
    int m_idSpalte = -1;
    int m_bearbeitbar = -1;
    Speichern m_speichern;
    bool m_neu = false;
};

} // namespace kerfa
