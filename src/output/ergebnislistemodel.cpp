#include "ergebnislistemodel.h"

namespace kerfa::output {

namespace {
Qt::Alignment ausrichtung(int a)
{
    switch (a) {
    case Rechts: return Qt::AlignRight | Qt::AlignVCenter;
    case Zentriert: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

ErgebnislisteModel::ErgebnislisteModel(QObject *parent) : QAbstractTableModel(parent) {}

void ErgebnislisteModel::setListe(Ergebnisliste liste)
{
    beginResetModel();
    m_liste = std::move(liste);
    m_typen = spaltentypenAbleiten(m_liste);
    endResetModel();
}

void ErgebnislisteModel::setListe(Ergebnisliste liste, QList<int> typen)
{
    beginResetModel();
    m_liste = std::move(liste);
    m_typen = std::move(typen);
    while (m_typen.size() < m_liste.anzahlSpalten())
        m_typen << Text;
    endResetModel();
}

int ErgebnislisteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_liste.anzahlZeilen();
}

int ErgebnislisteModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_liste.anzahlSpalten();
}

QVariant ErgebnislisteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QStringList &z = m_liste.zeilen().at(index.row());
        return index.column() < z.size() ? z.at(index.column()) : QString();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ausrichtung(m_liste.spalten().at(index.column()).ausrichtung));
    default:
        return {};
    }
}

QVariant ErgebnislisteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return m_liste.spalten().at(section).beschriftung;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(ausrichtung(m_liste.spalten().at(section).ausrichtung));
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags ErgebnislisteModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ErgebnislisteModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    QStringList &z = m_liste.zeilen()[index.row()];
    while (z.size() <= index.column())
        z.append(QString());
    // A cell stays one line of text: the outputs rely on it.
    QString text = value.toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    z[index.column()] = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool ErgebnislisteModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_liste.zeilen().remove(row, count);
    endRemoveRows();
    return true;
}

void ErgebnislisteModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList alt = persistentIndexList();
    ergebnislisteSortieren(m_liste.zeilen(), column, m_typen.value(column, Text), order == Qt::DescendingOrder);
    // Rows carry no identity of their own; persistent indexes (current cell) are dropped.
    QModelIndexList leer;
    for (qsizetype i = 0; i < alt.size(); ++i)
        leer.append(QModelIndex());
    changePersistentIndexList(alt, leer);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace kerfa::output
