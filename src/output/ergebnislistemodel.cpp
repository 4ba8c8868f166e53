/*
 * Serves a result list to Qt views, either from a list held in memory or from an Ergebnisdatei
 * read on demand. In file mode, m_reihenfolge maps each shown row to a file row, and m_geaendert
 * holds edited cells keyed by file row times column count plus column. zelle checks those edits
 * before reading the file. setListe and dateiOeffnen reset the whole model. In file mode, sort and
 * removeRows change only the row mapping, and liste() merges file rows, edits and order back into
 * one list. The edit keys assume columnCount stays fixed while a file is open.
 */
#include "ergebnislistemodel.h"

#include <algorithm>

namespace kerfa::output {

namespace {
// Columns marked Rechts are right-aligned and Zentriert centred; any other value is left-aligned,
// and every cell is vertically centred.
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

ErgebnislisteModel::~ErgebnislisteModel() = default;

void ErgebnislisteModel::setListe(Ergebnisliste liste)
{
    beginResetModel();
    // Dropping the file first makes spalten() and rowCount() answer from the held list once the
    // reset ends.
    m_datei.reset();
    m_reihenfolge.clear();
    m_geaendert.clear();
    m_liste = std::move(liste);
    m_typen = spaltentypenAbleiten(m_liste);
    endResetModel();
}

void ErgebnislisteModel::setListe(Ergebnisliste liste, QList<int> typen)
{
    beginResetModel();
    m_datei.reset();
    m_reihenfolge.clear();
    m_geaendert.clear();
    m_liste = std::move(liste);
    m_typen = std::move(typen);
    // Missing types are padded with Text: two types for four columns give Text for columns 3 and
    // 4. Extra types beyond the column count are kept.
    while (m_typen.size() < m_liste.anzahlSpalten())
        m_typen << Text;
    endResetModel();
}

Ergebnisdatei::Geoeffnet ErgebnislisteModel::dateiOeffnen(const QString &pfad)
{
    beginResetModel();
    m_liste.leeren();
    m_geaendert.clear();
    m_datei = std::make_unique<Ergebnisdatei>();
    const Ergebnisdatei::Geoeffnet geoeffnet = m_datei->oeffnen(pfad);
    // Starts in file order, so shown row i is file row i; a file of 3 rows gives 0, 1, 2.
    m_reihenfolge.resize(std::size_t(m_datei->anzahlZeilen()));
    for (std::size_t i = 0; i < m_reihenfolge.size(); ++i)
        m_reihenfolge[i] = int(i);
    // Types come from the column and row counts and the file row at index 1.
    m_typen = spaltentypenAbleiten(m_datei->anzahlSpalten(), m_datei->anzahlZeilen(), m_datei->zeile(1));
    endResetModel();
    return geoeffnet;
}

Ergebnisliste ErgebnislisteModel::liste() const
{
    if (!m_datei)
        return m_liste;
    Ergebnisliste out;
    for (const ErgebnisSpalte &s : m_datei->spalten())
        out.spalteHinzufuegen(s.schluessel, s.beschriftung, s.ausrichtung);
    // Read in one pass by file row, then put into the shown order with the edited cells.
    QList<QStringList> dateizeilen;
    dateizeilen.reserve(m_datei->anzahlZeilen());
    // Every file row is read into memory in file order, so this costs the whole file's text.
    m_datei->zeilenDurchlaufen([&](int, const QStringList &zellen) { dateizeilen.append(zellen); });
    const int spalten = columnCount();
    for (auto it = m_geaendert.constBegin(); it != m_geaendert.constEnd(); ++it)
        if (it.key() / spalten < dateizeilen.size())
            dateizeilen[qsizetype(it.key() / spalten)][qsizetype(it.key() % spalten)] = it.value();
    // Rows removed from the mapping are left out and the sorted order is kept. A file row past
    // those read becomes an empty row.
    for (int z : m_reihenfolge)
        out.zeileHinzufuegen(z < dateizeilen.size() ? dateizeilen.at(z) : QStringList());
    return out;
}

const QList<ErgebnisSpalte> &ErgebnislisteModel::spalten() const
{
    return m_datei ? m_datei->spalten() : m_liste.spalten();
}

QString ErgebnislisteModel::zelle(int zeile, int spalte) const
{
    if (!m_datei) {
        const QStringList &z = m_liste.zeilen().at(zeile);
        return spalte < z.size() ? z.at(spalte) : QString();
    }
    // zeile is not range-checked here; data() checks it before calling.
    const int dateizeile = m_reihenfolge[std::size_t(zeile)];
    // The key is built in qint64 so file row times columns does not overflow int on large files.
    const auto it = m_geaendert.constFind(qint64(dateizeile) * columnCount() + spalte);
    if (it != m_geaendert.constEnd())
        return *it;
    // value() yields an empty string for a column the row lacks.
    return m_datei->zeile(dateizeile).value(spalte);
}

int ErgebnislisteModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_datei ? int(m_reihenfolge.size()) : m_liste.anzahlZeilen();
}

int ErgebnislisteModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(spalten().size());
}

QVariant ErgebnislisteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return zelle(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ausrichtung(spalten().at(index.column()).ausrichtung));
    default:
        return {};
    }
}

QVariant ErgebnislisteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return spalten().at(section).beschriftung;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(ausrichtung(spalten().at(section).ausrichtung));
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
    // A cell stays one line of text: the outputs rely on it.
    QString text = value.toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (m_datei) {
        // The edit is stored under its file row, not its shown row, so it follows the row through
        // later sorts and removals.
        m_geaendert.insert(qint64(m_reihenfolge[std::size_t(index.row())]) * columnCount() + index.column(), text);
    } else {
        QStringList &z = m_liste.zeilen()[index.row()];
        // A short row is padded with empty cells up to the edited column.
        while (z.size() <= index.column())
            z.append(QString());
        z[index.column()] = text;
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool ErgebnislisteModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    if (m_datei)
        m_reihenfolge.erase(m_reihenfolge.begin() + row, m_reihenfolge.begin() + row + count);
    else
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
    // A column without a declared type sorts as Text.
    const int typ = m_typen.value(column, Text);
    const bool absteigend = order == Qt::DescendingOrder;
    if (m_datei) {
        // The keys come from one pass over the file's column, edited cells from the model.
        Sortierschluessel schluessel(typ, m_datei->anzahlZeilen());
        // Keys are indexed by file row, and edited cells then overwrite the file's text for their
        // rows before m_reihenfolge is sorted.
        m_datei->spalteDurchlaufen(column, [&](int zeile, const QString &text) { schluessel.setzen(zeile, text); });
        const int spalten = columnCount();
        for (auto it = m_geaendert.constBegin(); it != m_geaendert.constEnd(); ++it)
            if (it.key() % spalten == column)
                schluessel.setzen(int(it.key() / spalten), it.value());
        schluessel.sortieren(m_reihenfolge, absteigend);
    } else {
        ergebnislisteSortieren(m_liste.zeilen(), column, typ, absteigend);
    }
    // Rows carry no identity of their own; persistent indexes (current cell) are dropped.
    QModelIndexList leer;
    for (qsizetype i = 0; i < alt.size(); ++i)
        leer.append(QModelIndex());
    // Every persistent index, such as the current cell, is mapped to an invalid index.
    changePersistentIndexList(alt, leer);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace kerfa::output
