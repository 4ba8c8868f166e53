#pragma once

#include "gridquery.h"
#include "kerfagrid.h"

#include "core/appcontext.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kerfa::mainwindow {

// The herd grid `datali`: loads it from the grid query with the display filter or a saved screen
// (falling back step by step when a stored query cannot be run), keeps sort and column widths per
// screen and writes the counts line. Works on the context's database; no window needed.
class Rastersteuerung
{
public:
    // columnWidthsFile: file of the column widths; empty = the per-user settings store.
    Rastersteuerung(AppContext &ctx, QString columnWidthsFile);

    KerfaHerdGrid &grid() { return m_grid; }
    const KerfaHerdGrid &grid() const { return m_grid; }
    // The fields of Tierdaten, which a stored grid query may name.
    void setTierdatenFields(QStringList fields) { m_tierdatenFields = std::move(fields); }
    const QStringList &tierdatenFields() const { return m_tierdatenFields; }

    void datenkerfalesen();
    void chooseDisplayFilter(int index);      // Z_Anzeigen
    void chooseScreen(int index);             // Z_Bildschirm 0..6
    // The user sorted by a column (from 0) in a direction (1 ascending, 2 descending).
    void userSorted(int column, int direction);
    // A column was resized to a width; returns the width it keeps (at least 25).
    int columnResized(int column, int width);
    void spaltenbreitenspeichern();
    int aktuellerBildschirm() const { return m_aktuellerBildschirm; }
    QString aktuelleAbfrage() const { return m_aktuelleAbfrage; }
    QString countsLine() const { return m_countsLine; }
    int anzeigefilter() const;
    // The due-date lines of the next seven days (without header), from the grid's rows.
    QStringList terminzeilen() const;

    std::function<void()> onCommandsChanged;  // the grid's rows changed: command states
    std::function<void()> onChecksChanged;    // filter / screen check marks
    std::function<void()> onCountsChanged;    // counts line
    std::function<void()> onSaveWidths;       // push the view's widths into the grid

private:
    void befehlefreischalten();
    void writeCounts();
    QString widthsSection() const;
    void loadWidths();
    void writeWidths();
    bool showGridQuery(const GridQuery &q, bool sortInGrid);

    AppContext &m_ctx;
    QString m_widthsFile;
    KerfaHerdGrid m_grid;
    QStringList m_tierdatenFields;
    int m_aktuellerBildschirm = 0;
    QString m_aktuelleAbfrage;
    QString m_countsLine;
};

} // namespace kerfa::mainwindow
