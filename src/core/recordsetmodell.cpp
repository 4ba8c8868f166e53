/*
 * Shows a query's rows as a flat table model. setRecordset takes the rows into m_zeilen and
 * remembers the column of the field "ID"; data and headerData then read from that row copy and
 * from the recordset's field names and types. Editing runs from flags and setData into the store
 * function given by setBearbeitbar; the model's own rows are not changed by an edit. One empty row
 * can be appended for typing and removed again; m_neu marks it, and a new recordset drops it.
 */
#include "recordsetmodell.h"

#include "core/kxsubs.h"

namespace kerfa {

// ---------------------------------------------------------------- model

RecordsetModell::RecordsetModell(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModell::setRecordset(db::Recordset rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    // Cells are read from this vector and not from the recordset, so neueZeile can append a row
    // that the recordset never had.
    m_zeilen = m_rs.rows();
    m_idSpalte = m_rs.fieldIndex(QStringLiteral("ID"));
    // A fresh recordset has no typed-in row, so the flag is cleared inside the same reset.
    m_neu = false;
    endResetModel();
}

int RecordsetModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int RecordsetModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rs.fieldCount();
}

QVariant RecordsetModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_zeilen.size())
        return {};
    const QVariant v = m_zeilen[size_t(index.row())].value(index.column());
    const db::JetType typ = m_rs.fieldType(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (v.isNull())
            return QString();
        // Currency and Single fields are formatted by zahl2 from their double value. Every other
        // non-null value goes through feldtext.
        if (typ == db::JetType::Currency || typ == db::JetType::Single)
            return zahl2(v.toDouble());
        return feldtext(v);
    }
    if (role == Qt::TextAlignmentRole)
        return int((db::isNumeric(typ) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant RecordsetModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_rs.fieldName(section);
    return section + 1;
}

Qt::ItemFlags RecordsetModell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only in the single column chosen by setBearbeitbar, and only while a
    // store function is set. The default of -1 matches no column.
    if (index.isValid() && index.column() == m_bearbeitbar && m_speichern)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != m_bearbeitbar || !m_speichern)
        return false;
    // The store function decides, and its result is returned. A view that wants the saved value
    // shown needs a new recordset.
    return m_speichern(index.row(), value.toString());
}

qint64 RecordsetModell::id(int zeile) const
{
    if (m_idSpalte < 0 || zeile < 0 || size_t(zeile) >= m_zeilen.size())
        return 0;
    return m_zeilen[size_t(zeile)].value(m_idSpalte).toLongLong();
}

int RecordsetModell::zeileVon(qint64 id) const
{
    if (id <= 0)
        return -1;
    // This is a linear search through id(). Because IDs of 0 or less return -1 early, the empty
    // new row (ID 0) is never found.
    for (int r = 0; r < rowCount(); ++r)
        if (this->id(r) == id)
            return r;
    return -1;
}

QString RecordsetModell::text(int zeile, const QString &feld) const
{
    const int c = m_rs.fieldIndex(feld);
    return c < 0 ? QString() : data(index(zeile, c)).toString();
}

void RecordsetModell::setBearbeitbar(int spalte, Speichern speichern)
{
    m_bearbeitbar = spalte;
    m_speichern = std::move(speichern);
}

int RecordsetModell::neueZeile()
{
    // There is only one new row at a time: a second call returns the row already appended.
    if (m_neu)
        return rowCount() - 1;
    const int r = rowCount();
    beginInsertRows({}, r, r);
    // The row holds fieldCount null values, so it shows empty cells and its id() is 0.
    m_zeilen.emplace_back(m_rs.fieldCount());
    m_neu = true;
    endInsertRows();
    return r;
}

void RecordsetModell::entferneNeueZeile()
{
    if (!m_neu)
        return;
    const int r = rowCount() - 1;
    beginRemoveRows({}, r, r);
    m_zeilen.pop_back();
    m_neu = false;
    endRemoveRows();
}

} // namespace kerfa
