/*
 * Shows query results in master-table windows. RecordsetModell exposes a db::Recordset as a flat
 * table model; it keeps the rows in its own vector, finds rows by their "ID" field, may let one
 * column be edited through a callback and may append one empty row. Raster is a table view that
 * owns such a model and maps between rows and IDs. It turns Delete into a signal and keeps column
 * widths in twips under its section name. Widths set in code (start widths and saved widths, on
 * first load only) are wrapped in m_laedt so they are not saved. Widths the user drags go through
 * spaltenbreiteGeaendert, which enforces the minimum and saves.
 */
#include "raster.h"

#include "core/spaltenbreiten.h"

#include "core/kxsubs.h"
#include "mastertables/eingabe.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>

namespace kerfa::mastertables {

namespace {

// 15 twips are one pixel on a 96-dpi screen; the grid keeps every column at least 25 twips wide.
constexpr int kTwipsJePixel = 15;
constexpr int kMindestTwips = 25;

// Twips are rounded up to whole pixels, with at least 1 pixel: 2000 twips give (2000+14)/15 = 134
// px, 25 twips give 2 px, and 0 gives 1.
int pixel(int twips)
{
    return std::max(1, (twips + kTwipsJePixel - 1) / kTwipsJePixel);
}

} // namespace

// ---------------------------------------------------------------- model

RecordsetModell::RecordsetModell(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModell::setRecordset(db::Recordset rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    // The rows are held in m_zeilen so that neueZeile can append to them without touching the
    // recordset.
    m_zeilen = m_rs.rows();
    // Without an "ID" field this index is negative, and id() then gives 0 for every row.
    m_idSpalte = m_rs.fieldIndex(QStringLiteral("ID"));
    // A reset discards any appended new row.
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
    // The appended new row holds only null values, so it shows empty text.
    const QVariant v = m_zeilen[size_t(index.row())].value(index.column());
    const db::JetType typ = m_rs.fieldType(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (v.isNull())
            return QString();
        // Currency and single-precision values are shown with two decimals through zahl2; every
        // other type goes through feldtext.
        if (typ == db::JetType::Currency || typ == db::JetType::Single)
            return zahl2(v.toDouble());
        return feldtext(v);
    }
    // Numeric field types are right-aligned and all others left-aligned, both centred vertically.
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
    // The vertical header numbers rows from 1.
    return section + 1;
}

Qt::ItemFlags RecordsetModell::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only in the chosen column and only while a store function is set. The
    // default column -1 matches no cell.
    if (index.isValid() && index.column() == m_bearbeitbar && m_speichern)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != m_bearbeitbar || !m_speichern)
        return false;
    // The result is the callback's result. The model keeps its own old value, and any change to
    // the shown text comes through the callback.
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
    // This is a linear search. IDs of 0 or less are refused above, so the new row (ID 0) is never
    // found.
    for (int r = 0; r < rowCount(); ++r)
        if (this->id(r) == id)
            return r;
    return -1;
}

QString RecordsetModell::text(int zeile, const QString &feld) const
{
    const int c = m_rs.fieldIndex(feld);
    // The text goes through data(), so it is the formatted display text, for example money with
    // two decimals.
    return c < 0 ? QString() : data(index(zeile, c)).toString();
}

void RecordsetModell::setBearbeitbar(int spalte, Speichern speichern)
{
    m_bearbeitbar = spalte;
    m_speichern = std::move(speichern);
}

int RecordsetModell::neueZeile()
{
    // There is at most one new row; a second call returns the index of the row already there.
    if (m_neu)
        return rowCount() - 1;
    const int r = rowCount();
    beginInsertRows({}, r, r);
    // The new row has one null value per field, so its ID is 0.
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

// ---------------------------------------------------------------- grid

Raster::Raster(const QString &abschnitt, QWidget *parent)
    : QTableView(parent), m_abschnitt(abschnitt), m_modell(new RecordsetModell(this))
{
    setObjectName(abschnitt);
    setModel(m_modell);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    // The row height is the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Raster::spaltenbreiteGeaendert);
}

void Raster::laden(const db::Recordset &rs)
{
    // While loading, width changes caused by code are not saved.
    m_laedt = true;
    // The first load is recognised by the model having no columns yet. Later reloads keep the
    // widths the user has set.
    const bool ersteLadung = m_modell->columnCount() == 0;
    m_modell->setRecordset(rs);
    if (ersteLadung) {
        for (const auto &[feld, twips] : m_startbreiten) {
            const int c = rs.fieldIndex(feld);
            if (c >= 0)
                setColumnWidth(c, pixel(twips));
        }
        // Saved widths are applied after the start widths and so override them.
        spaltenbreitenLaden();
    }
    m_laedt = false;
}

qint64 Raster::aktuelleId() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? m_modell->id(i.row()) : 0;
}

bool Raster::waehleId(qint64 id)
{
    const int r = m_modell->zeileVon(id);
    if (r < 0) {
        // When the ID is not shown, the grid is left with no current row and no selection.
        setCurrentIndex({});
        clearSelection();
        return false;
    }
    const QModelIndex i = m_modell->index(r, 0);
    setCurrentIndex(i);
    selectRow(r);
    scrollTo(i);
    return true;
}

QList<qint64> Raster::markierteIds() const
{
    QList<qint64> ids;
    QList<int> zeilen;
    // selectedRows comes in selection order; sorting gives row order. Rows with ID 0, such as the
    // new row or any row without an ID field, are skipped.
    for (const QModelIndex &i : selectionModel()->selectedRows())
        zeilen << i.row();
    std::sort(zeilen.begin(), zeilen.end());
    for (int r : zeilen)
        if (m_modell->id(r) > 0)
            ids << m_modell->id(r);
    return ids;
}

void Raster::keyPressEvent(QKeyEvent *event)
{
    // Delete is taken over only outside editing, so an open cell editor still deletes characters.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        emit loeschenGedrueckt();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Raster::spaltenbreiteGeaendert(int spalte, int, int neu)
{
    if (m_laedt)
        return;
    // A width whose twips come to less than 25 means 1 pixel or less. It is set to pixel(25) = 2
    // px, and the resize signal of that call then passes this check and saves.
    if (neu * kTwipsJePixel < kMindestTwips) {
        setColumnWidth(spalte, pixel(kMindestTwips));
        return; // the resize signal of that call saves the widths
    }
    spaltenbreitenSpeichern();
}

void Raster::spaltenbreitenSpeichern() const
{
    const auto s = spaltenbreitenspeicher(m_abschnitt);
    for (int c = 0; c < m_modell->columnCount(); ++c)
        s->setValue(m_modell->headerData(c, Qt::Horizontal).toString().toLower(), columnWidth(c) * kTwipsJePixel);
}

void Raster::spaltenbreitenLaden()
{
    const auto s = spaltenbreitenspeicher(m_abschnitt);
    // The earlier flag is restored afterwards, so the call from laden leaves it set, while a
    // direct call still does not save the widths it applies.
    const bool warLaedt = m_laedt;
    m_laedt = true;
    for (int c = 0; c < m_modell->columnCount(); ++c) {
        const QVariant twips = s->value(m_modell->headerData(c, Qt::Horizontal).toString().toLower());
        if (twips.isValid())
            setColumnWidth(c, pixel(std::max(kMindestTwips, twips.toInt())));
    }
    m_laedt = warLaedt;
}

} // namespace kerfa::mastertables
