/*
 * Shows a recordset in a read-only table that selects whole rows, and keeps its column widths per
 * section under the lowercased column captions. laden fills the model. On the first load it sets
 * the start widths by field name, then lays the stored widths over them. Each later resize stores
 * all widths, and m_laedt keeps resizes made while loading from being stored. Rows map to record
 * ids through the model.
 */
#include "datensatzraster.h"

#include "core/spaltenbreiten.h"
#include "core/widgets/rasterspalten.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace kerfa {

double zeichenbreite(const QFont &schrift)
{
    const QFontMetrics fm(schrift);
    // One character's width is the wider of the font's average character and its digit zero.
    return std::max(double(fm.averageCharWidth()), double(fm.horizontalAdvance(QLatin1Char('0'))));
}

int standardbreite(const QWidget *raster, int twips)
{
    return standardbreiteInPixel(twips, zeichenbreite(raster->font()));
}

// ---------------------------------------------------------------- grid

Datensatzraster::Datensatzraster(const QString &abschnitt, QWidget *parent)
    : QTableView(parent), m_abschnitt(abschnitt), m_modell(new RecordsetModell(this))
{
    setObjectName(abschnitt);
    setModel(m_modell);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Datensatzraster::spaltenbreiteGeaendert);
}

void Datensatzraster::laden(const db::Recordset &rs)
{
    m_laedt = true;
    // The model has no columns before its first recordset, so start and stored widths are applied
    // only once; later loads keep the widths in use.
    const bool ersteLadung = m_modell->columnCount() == 0;
    m_modell->setRecordset(rs);
    if (ersteLadung) {
        for (const auto &[feld, twips] : m_startbreiten) {
            const int c = rs.fieldIndex(feld);
            if (c >= 0)
                setColumnWidth(c, standardbreite(this, twips));
        }
        ohrmarkenUndDatenZeigen(this);
        // Comes after the start widths, so a stored width above zero replaces the start width of
        // its column.
        spaltenbreitenLaden();
    }
    m_laedt = false;
}

qint64 Datensatzraster::aktuelleId() const
{
    const QModelIndex i = currentIndex();
    // 0 stands for no current row.
    return i.isValid() ? m_modell->id(i.row()) : 0;
}

bool Datensatzraster::waehleId(qint64 id)
{
    const int r = m_modell->zeileVon(id);
    if (r < 0) {
        // An id not in the model leaves no current row and no selection.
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

QList<qint64> Datensatzraster::markierteIds() const
{
    QList<qint64> ids;
    QList<int> zeilen;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        zeilen << i.row();
    std::sort(zeilen.begin(), zeilen.end());
    // Ids come in row order, not selection order; rows whose id is 0 or below are left out.
    for (int r : zeilen)
        if (m_modell->id(r) > 0)
            ids << m_modell->id(r);
    return ids;
}

void Datensatzraster::keyPressEvent(QKeyEvent *event)
{
    // Delete outside an edit goes to loeschenGedrueckt instead of the table.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        emit loeschenGedrueckt();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Datensatzraster::spaltenbreiteGeaendert(int spalte, int, int neu)
{
    if (m_laedt)
        return;
    // A column narrower than the minimum in twips is set back to that minimum.
    if (neu * Spaltenbreiten::TwipsJePixel < Spaltenbreiten::MindestTwips) {
        setColumnWidth(spalte, twipsInPixel(Spaltenbreiten::MindestTwips));
        return; // the resize signal of that call saves the widths
    }
    spaltenbreitenSpeichern();
}

void Datensatzraster::spaltenbreitenSpeichern() const
{
    Spaltenbreiten breiten(m_abschnitt);
    for (int c = 0; c < m_modell->columnCount(); ++c)
        breiten.setzePixel(m_modell->headerData(c, Qt::Horizontal).toString().toLower(), columnWidth(c));
}

void Datensatzraster::spaltenbreitenLaden()
{
    const Spaltenbreiten breiten(m_abschnitt);
    // The flag is restored rather than cleared, so a call from laden leaves it set until laden
    // ends.
    const bool warLaedt = m_laedt;
    m_laedt = true;
    for (int c = 0; c < m_modell->columnCount(); ++c)
        if (const int px = breiten.pixel(m_modell->headerData(c, Qt::Horizontal).toString().toLower()); px > 0)
            setColumnWidth(c, px);
    m_laedt = warLaedt;
}


} // namespace kerfa
