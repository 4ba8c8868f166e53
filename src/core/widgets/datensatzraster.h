#pragma once

#include "core/db/database.h"
#include "core/recordsetmodell.h"

#include <QList>
#include <QPair>
#include <QTableView>

class QFont;

namespace kerfa {

// The character width of a font, in pixels, against which default column widths are scaled
// (the wider of the average character and a digit, since ear tags and dates are mostly digits).
double zeichenbreite(const QFont &schrift);
// A default width in twips as pixels of the widget's font (see standardbreiteInPixel).
int standardbreite(const QWidget *raster, int twips);

// The record-set grid of the table-editor windows: whole rows selected, no in-place editing
// unless the model allows it, the Del key raises loeschenGedrueckt (the window's own delete),
// column widths kept per section in the width store (core/spaltenbreiten.h), keyed by the
// field name in lower case. Default widths (setStartbreiten, twips at the earlier versions'
// 8-point font) are converted by the grid's font; widths the user saved are applied over them as
// saved.
class Datensatzraster : public QTableView
{
    Q_OBJECT

public:
    explicit Datensatzraster(const QString &abschnitt, QWidget *parent = nullptr);

    RecordsetModell *modell() const { return m_modell; }
    // Refills from rs; on the first load the default widths, then the saved ones.
    void laden(const db::Recordset &rs);
    // Default widths in twips by field name.
    void setStartbreiten(const QList<QPair<QString, int>> &twips) { m_startbreiten = twips; }

    // ID of the current row, 0 when none.
    qint64 aktuelleId() const;
    // Makes the row with this ID current; false (and no current row) when it is not shown.
    bool waehleId(qint64 id);
    // IDs of the marked rows, in row order.
    QList<qint64> markierteIds() const;
    bool hatZeilen() const { return m_modell->rowCount() > 0; }

    void spaltenbreitenSpeichern() const;
    void spaltenbreitenLaden();

signals:
    void loeschenGedrueckt();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void spaltenbreiteGeaendert(int spalte, int alt, int neu);

    QString m_abschnitt;
    RecordsetModell *m_modell;
    QList<QPair<QString, int>> m_startbreiten;
    bool m_laedt = false;
};

} // namespace kerfa
