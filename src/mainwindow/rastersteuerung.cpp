// The herd grid `datali` of the main window: loading through the grid query with the display
// filters and saved screens, sorting, column widths per screen and the counts line.
#include "rastersteuerung.h"

#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/spaltenbreiten.h"
#include "core/ui.h"

namespace kerfa::mainwindow {

namespace {

QString num(qint64 n)
{
    return QString::number(n);
}

} // namespace

// columnWidthsFile is the file in which Spaltenbreiten reads and writes the grid's column widths,
// with one section per screen.
Rastersteuerung::Rastersteuerung(AppContext &ctx, QString columnWidthsFile)
    : m_ctx(ctx), m_widthsFile(std::move(columnWidthsFile))
{
}

void Rastersteuerung::befehlefreischalten()
{
    if (onCommandsChanged)
        onCommandsChanged();
}

// Screen 0 uses the section "datali"; a remembered screen appends its number, so screen 3 uses
// "datali3". Each screen thus keeps its own widths.
QString Rastersteuerung::widthsSection() const
{
    return m_aktuellerBildschirm == 0 ? QStringLiteral("datali")
                                      : QStringLiteral("datali") + num(m_aktuellerBildschirm);
}

void Rastersteuerung::loadWidths()
{
    // Earlier versions kept this grid's widths in pixels.
    const Spaltenbreiten breiten(widthsSection(), m_widthsFile, Spaltenbreiten::AlteEinheit::Pixel);
    // The keys are lower-cased field names. A stored width of 0 or less, or no stored width,
    // leaves the column as loaded.
    for (int c = 0; c < m_grid.columnCount(); ++c)
        if (const int w = breiten.pixel(m_grid.fieldName(c).toLower()); w > 0)
            m_grid.setColumnWidth(c, w);
}

void Rastersteuerung::spaltenbreitenspeichern()
{
    if (onSaveWidths)
        onSaveWidths();
    writeWidths();
}

void Rastersteuerung::writeWidths()
{
    // An empty grid writes nothing to the section.
    if (m_grid.columnCount() == 0)
        return;
    Spaltenbreiten breiten(widthsSection(), m_widthsFile, Spaltenbreiten::AlteEinheit::Pixel);
    for (int c = 0; c < m_grid.columnCount(); ++c)
        if (m_grid.columnWidth(c) > 0)
            breiten.setzePixel(m_grid.fieldName(c).toLower(), m_grid.columnWidth(c));
}

// The width is kept at 25 or more, so a column dragged to 10 becomes 25, and that value is
// returned to the caller. onSaveWidths runs before the grid takes the new width; then every column
// is stored.
int Rastersteuerung::columnResized(int column, int width)
{
    const int w = std::max(width, 25);
    if (onSaveWidths)
        onSaveWidths();
    m_grid.setColumnWidth(column, w);
    writeWidths();
    return w;
}

// Returns false without touching the grid only when the result is empty and a display filter is
// set. With filter 0, an empty herd is shown as an empty grid.
bool Rastersteuerung::showGridQuery(const GridQuery &q, bool sortInGrid)
{
    db::Recordset rs = m_ctx.db->query(q.sql());
    if (rs.isEmpty() && anzeigefilter() != 0)
        return false;
    m_grid.load(rs);
    loadWidths();
    Settings &settings = *m_ctx.settings;
    // The stored sort column counts from 1. Zero, or a number beyond the loaded columns, falls
    // back to 1; for example, 7 with 5 columns becomes 1. A direction other than 1 or 2 is stored
    // as 0, and 2 means descending.
    if (settings.sortSpalte() == 0 || settings.sortSpalte() > m_grid.columnCount())
        settings.setSortSpalte(1);
    if (settings.sortRichtung() == 0 || settings.sortRichtung() > 2)
        settings.setSortRichtung(0);
    const int sortColumn = settings.sortSpalte() - 1;
    // A saved screen is not sorted in the grid, since sortInGrid is false for it. The current
    // query text still gets the stored order appended, and that text is what chooseScreen saves.
    if (sortInGrid && m_grid.columnCount() > 0)
        m_grid.sort(sortColumn, settings.sortRichtung());
    m_aktuelleAbfrage += QStringLiteral(" order by ") + m_grid.fieldName(sortColumn);
    if (settings.sortRichtung() == 2)
        m_aktuelleAbfrage += QStringLiteral(" DESC");
    return true;
}

void Rastersteuerung::datenkerfalesen()
{
    if (!m_ctx.db)
        return;
    // The grid shows what is stored now: a reload asked for before is done.
    m_ctx.ListeNeuLesen = 0;
    Settings &settings = *m_ctx.settings;
    bool standardFields = false;
    // Each pass either shows the herd or falls back one step: the filter to "Alle Tiere", a
    // remembered screen to the standard screen, a broken field list to the default list.
    for (int pass = 0; pass < 6; ++pass) {
        // There are at most six passes. Each fallback changes the filter, the screen or the
        // field-list flag, so the next pass runs a different query.
        const int filter = settings.anzeigefilter();
        const QString raster = standardFields ? defaultRasterabfrage() : settings.rasterabfrage();
        const QString standard = raster + displayFilterCondition(filter);
        m_aktuelleAbfrage = standard;
        QString text = standard;
        // A remembered screen replaces the whole query text, filter included, while
        // m_aktuelleAbfrage keeps the standard query built from the current filter.
        const bool saved = m_aktuellerBildschirm != 0
                           && !settings.bildschirmabfrage(m_aktuellerBildschirm).isEmpty();
        if (saved)
            text = settings.bildschirmabfrage(m_aktuellerBildschirm);
        if (onChecksChanged)
            onChecksChanged();

        // parseGridQuery checks the text against the Tierdaten field names. When it gives no
        // value, failure stays empty and the fallback message carries no database detail.
        const auto parsed = parseGridQuery(text, m_tierdatenFields);
        QString failure;
        if (parsed) {
            try {
                if (showGridQuery(*parsed, !saved)) {
                    befehlefreischalten();
                    writeCounts();
                    return;
                }
                m_ctx.ui->message(QStringLiteral("In der aktuellen Einstellung konnten keine Tiere gefunden werden. "
                                                 "Es werden deshalb alle Tiere angezeigt!"));
                // Filter 0 is stored in the settings, so the next pass, and later reloads, show
                // all animals.
                settings.setAnzeigefilter(0);
                continue;
            } catch (const db::DbError &e) {
                failure = fehlergrund(e, QStringLiteral("Die gemerkte Einstellung"));
            }
        }
        // A stored query that cannot be run.
        const QString br = m_ctx.Zeilenumbruch;
        if (saved) {
            m_ctx.ui->message(QStringLiteral("Die unter dem Bildschirm ") + num(m_aktuellerBildschirm)
                                  + QStringLiteral(" gemerkte Einstellung kann nicht angezeigt werden. Es wird der "
                                                   "Standardbildschirm angezeigt.")
                                  + (failure.isEmpty() ? QString() : br + br + failure),
                              Ui::Icon::Warning);
            // With the screen back at 0, the next pass runs the standard query.
            m_aktuellerBildschirm = 0;
        } else if (!standardFields) {
            m_ctx.ui->message(QStringLiteral("Die gespeicherte Datenfelder-Reihenfolge kann nicht angezeigt werden. "
                                             "Es wird die Standard-Reihenfolge angezeigt.")
                                  + (failure.isEmpty() ? QString() : br + br + failure),
                              Ui::Icon::Warning);
            standardFields = true;
        } else {
            // This is the last fallback: even the default field list failed. The grid is emptied,
            // and the counts line then reports zero animals.
            m_ctx.ui->message(QStringLiteral("Die Tierdaten können nicht gelesen werden.") + br + br + failure,
                              Ui::Icon::Critical);
            m_grid.clear();
            befehlefreischalten();
            writeCounts();
            return;
        }
    }
}

// Builds the counts line from the loaded rows and passes it on through onCountsChanged. Males are
// derived, not counted: every row whose Geschlecht is not "W" counts as male, so 10 animals with 6
// "W" give 4. Kühe counts rows with a calving date, and Abgegangene counts rows with an
// Abgangsdatum.
void Rastersteuerung::writeCounts()
{
    const int n = m_grid.rowCount();
    const int cSex = m_grid.columnOf(QStringLiteral("Geschlecht"));
    const int cCalv = m_grid.columnOf(QStringLiteral("L_Kalbung"));
    const int cSel = m_grid.columnOf(QStringLiteral("Selektiert"));
    const int cExit = m_grid.columnOf(QStringLiteral("Abgangsdatum"));
    // The loaded rows are read in place: 50,000 animals make 200,000 cells to look at.
    const QList<QVariantList> &zeilen = m_grid.rows();
    // A missing column gives an index outside the row, and the cell is then this empty value. It
    // is static because zelle returns a reference, which must not point to a temporary.
    static const QVariant keinWert;
    const auto zelle = [](const QVariantList &z, int c) -> const QVariant & {
        return c >= 0 && c < z.size() ? z.at(c) : keinWert;
    };
    // A cell with text; a loaded date has one without being formatted.
    const auto gefuellt = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDate ? v.toDate().isValid() : !KerfaHerdGrid::cellText(v).isEmpty();
    };
    int w = 0, k = 0, s = 0, a = 0;
    for (int r = 0; r < n; ++r) {
        const QVariantList &z = zeilen[r];
        if (KerfaHerdGrid::cellText(zelle(z, cSex)) == u"W")
            ++w;
        if (gefuellt(zelle(z, cCalv)))
            ++k;
        if (KerfaHerdGrid::cellText(zelle(z, cSel)) == u"X")
            ++s;
        if (gefuellt(zelle(z, cExit)))
            ++a;
    }
    m_countsLine = QStringLiteral("Tabellenübersicht:  Anzahl Tiere: ") + num(n) + QStringLiteral("    Weibliche Tiere: ")
                   + num(w) + QStringLiteral("    Männliche Tiere: ") + num(n - w) + QStringLiteral("    Kühe: ")
                   + num(k);
    // The selected and departed counts are added only when they are above zero.
    if (s > 0)
        m_countsLine += QStringLiteral("     Selektierte Tiere: ") + num(s);
    if (a > 0)
        m_countsLine += QStringLiteral("    Abgegangene Tiere: ") + num(a);
    if (onCountsChanged)
        onCountsChanged();
}

// Choosing a filter always returns to the standard screen before reloading.
void Rastersteuerung::chooseDisplayFilter(int index)
{
    m_ctx.settings->setAnzeigefilter(index);
    m_aktuellerBildschirm = 0;
    datenkerfalesen();
}

void Rastersteuerung::chooseScreen(int index)
{
    Settings &settings = *m_ctx.settings;
    // Indexes 0 to 5 switch screens: 0 always works, and 1 to 5 work only when a query is
    // remembered under that number. Index 6 remembers the current screen, and any other index does
    // nothing.
    if (index >= 0 && index <= 5) {
        if (index == 0 || !settings.bildschirmabfrage(index).trimmed().isEmpty()) {
            m_aktuellerBildschirm = index;
            datenkerfalesen();
        } else {
            m_ctx.ui->message(QStringLiteral(
                "Unter diesem Bildschirm ist noch keine Einstellung gemerkt. Bitte legen Sie eine "
                "Datenfelderreihenfolge und die Sortierung fest und wählen Sie dann unter 'Anzeigen' den Punkt "
                "'Aktuellen Bildschirm merken' aus. Dann geben Sie den Bildschirm 1 bis 5 ein, unter dem die "
                "Einstellung gemerkt werden soll."));
        }
        return;
    }
    if (index != 6)
        return;
    const QString t = m_ctx.ui->input(QStringLiteral("Bitte geben Sie ein, unter welcher Position (1 bis 5) der "
                                                     "Inhalt der aktuellen Bildschirmeinstellung gemerkt werden soll!"));
    // This is a text comparison. "1" to "5" pass, and so does a longer answer that sorts between
    // them, such as "34", which gives screen 3 from its first character. "0", "6", "50" and an
    // empty answer are refused.
    if (t > QStringLiteral("5") || t < QStringLiteral("1")) {
        m_ctx.ui->message(QStringLiteral("Der Bildschirm wurde nicht gemerkt!"));
        return;
    }
    const int n = t.at(0).digitValue();
    if (!settings.bildschirmabfrage(n).isEmpty()
        && !m_ctx.ui->yesDefaultNo(QStringLiteral("Unter dem Bildschirm ") + t
                          + QStringLiteral(" ist bereits eine Bildschirmeinstellung gemerkt. Soll diese ersetzt "
                                           "werden?")))
        return;
    // The saved text is m_aktuelleAbfrage, the standard query with the current order appended. The
    // widths are then stored under the new screen's section.
    settings.setBildschirmabfrage(n, m_aktuelleAbfrage);
    m_ctx.ui->message(QStringLiteral("Der aktuelle Bildschirminhalt wurde unter dem Bildschirm ") + t
                          + QStringLiteral(" gemerkt."),
                      Ui::Icon::None);
    if (onSaveWidths)
        onSaveWidths();
    m_aktuellerBildschirm = n;
    spaltenbreitenspeichern();
    if (onChecksChanged)
        onChecksChanged();
}

// After sorting, the last column with a non-zero sort state becomes the stored sort column
// (counted from 1) and direction. The query's order by clause is replaced only when the query
// already has one.
void Rastersteuerung::userSorted(int column, int direction)
{
    m_grid.sort(column, direction);
    Settings &settings = *m_ctx.settings;
    for (int c = 0; c < m_grid.columnCount(); ++c)
        if (m_grid.sortState(c) != 0) {
            settings.setSortSpalte(c + 1);
            settings.setSortRichtung(m_grid.sortState(c));
        }
    const int at = m_aktuelleAbfrage.indexOf(QStringLiteral("order by"));
    if (m_aktuelleAbfrage.contains(QStringLiteral(" order by")) && at >= 0) {
        m_aktuelleAbfrage = m_aktuelleAbfrage.left(at) + QStringLiteral(" order by ")
                            + m_grid.fieldName(settings.sortSpalte() - 1);
        if (settings.sortRichtung() == 2)
            m_aktuelleAbfrage += QStringLiteral(" DESC");
    }
}

// Lists the due dates of the coming week, from the working date up to seven days later, both ends
// included. The five due-date columns of each row are checked, and a row is listed only when at
// least one of them falls in that window.
QStringList Rastersteuerung::terminzeilen() const
{
    const QDate arbeitsdatum = datumlesen(m_ctx.Arbeitsdatum);
    const QString from = datumsortierbar(QVariant(arbeitsdatum));
    const QString to = datumsortierbar(QVariant(arbeitsdatum.addDays(7)));
    static const char *const dueFields[] = {"N_Rindern", "N_Besamung", "N_Traechtigkeit", "N_Trocken", "N_Kalbung"};
    int cols[5];
    for (int i = 0; i < 5; ++i)
        cols[i] = m_grid.columnOf(QString::fromLatin1(dueFields[i]));
    const int cLnr = m_grid.columnOf(QStringLiteral("Lebensnr"));
    const int cName = m_grid.columnOf(QStringLiteral("Tiername"));
    const int cStall = m_grid.columnOf(QStringLiteral("StallPlatz"));

    QStringList lines;
    for (int r = 1; r <= m_grid.rowCount(); ++r) {
        QStringList dates;
        bool any = false;
        for (int i = 0; i < 5; ++i) {
            // A loaded date is compared as it is; its text is made only when it is listed.
            const QVariant wert = m_grid.value(r, cols[i]);
            if (wert.typeId() == QMetaType::QDate) {
                const QDate datum = wert.toDate();
                // As its text "dd.mm.yyyy" reads back (a year below 100 does not).
                if (arbeitsdatum.isValid() && datum.year() >= 100 && datum >= arbeitsdatum
                    && datum <= arbeitsdatum.addDays(7)) {
                    dates.append(KerfaHerdGrid::cellText(wert));
                    any = true;
                } else {
                    dates.append(QString(10, u' '));
                }
                continue;
            }
            // Cells that are not loaded dates are compared as the sortable text from
            // datumsortierbar. An empty cell, or one that gives no sortable text, is left out.
            const QString cell = m_grid.cell(r, cols[i]).toString();
            const QString s = datumsortierbar(QVariant(cell));
            if (!cell.isEmpty() && !s.isEmpty() && from <= s && s <= to) {
                dates.append(cell);
                any = true;
            } else {
                // Dates outside the window become ten blanks, so the date columns of every line
                // stay aligned.
                dates.append(QString(10, u' '));
            }
        }
        if (!any)
            continue;
        // Lebensnr, Tiername and StallPlatz are padded to 18, 12 and 13 characters, and the dates
        // are separated by two blanks.
        lines.append(textlinksbuendig(m_grid.cell(r, cLnr).toString(), 18)
                     + textlinksbuendig(m_grid.cell(r, cName).toString(), 12)
                     + textlinksbuendig(m_grid.cell(r, cStall).toString(), 13)
                     + dates.join(QStringLiteral("  ")));
    }
    return lines;
}

int Rastersteuerung::anzeigefilter() const
{
    return m_ctx.settings->anzeigefilter();
}

} // namespace kerfa::mainwindow
