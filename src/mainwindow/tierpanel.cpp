/*
 * Builds the plain-text panel for one herd-grid row. It has three parts: the row's non-empty cells
 * as "name: value" lines, a list of the events of the last two years, and one block per event
 * table. A fixed list of sections gives each table its title, heading and fixed-width columns.
 * Each table is queried by the animal's ID as Kennung, newest first. Tierpanel keeps the built
 * text in m_text. fuellen builds it after checking that a row is chosen; drucken also writes it to
 * LISTE.TXT and opens the text window.
 */
#include "tierpanel.h"

#include "core/fehlergrenze.h"
#include "core/kxsubs.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/herdgrid.h"
#include "core/ui.h"

#include <QDate>
#include <algorithm>

namespace kerfa::mainwindow {

namespace {

// Measure: a measured value with two decimals like an amount, but blank when it was not
// measured (no value), where an amount shows 0,00.
enum class Piece { Blank1, Blank2, L, R, Amount, Measure };

// One piece of an event line. field and width are read only by the L, R, Amount and Measure kinds;
// the blanks use the kind alone.
struct Column
{
    Piece kind;
    const char *field = nullptr;
    int width = 0;
};

// One event table and how its block is laid out. The date and the remark are added around the
// columns, so they are not listed in columns.
struct Section
{
    const char *table;
    const char *title;
    const char *kindName;      // nullptr: not in the two-year block
    const char *heading;
    std::vector<Column> columns;
};

// Built once, on the first call. The vector's order is the order of the blocks in the panel. Each
// width is the number of characters the piece takes on the line.
const std::vector<Section> &sections()
{
    using P = Piece;
    static const std::vector<Section> s = {
        {"Rindern", "Rindern", "Rindern", "DATUM        KOSTEN  BEMERKUNG",
         {{P::Blank1}, {P::Amount, "Kosten", 8}, {P::Blank2}}},
        {"Besamung", "Besamungen", "Besamung",
         "DATUM       LNrBULLE         NAMEBULLE  NK NR EMB   KOSTEN  BEMERKUNG",
         {{P::Blank2}, {P::L, "LNrBulle", 17}, {P::L, "NameBulle", 11}, {P::L, "NK", 3}, {P::R, "BesamNr", 2},
          {P::Blank2}, {P::L, "Embryo", 3}, {P::Amount, "Kosten", 8}, {P::Blank2}}},
        {"Traechtigkeitsfeststellung", "Trächtigkeitsprüfung", "Trächtigkeitsprüfung",
         "DATUM       OK DIAGNOSE                         KOSTEN  BEMERKUNG",
         {{P::Blank2}, {P::L, "Erfolgreich", 3}, {P::L, "Diagnose", 31}, {P::Amount, "Kosten", 8}, {P::Blank2}}},
        {"Trockenstellung", "Trockenstellung", "Trockenstellung",
         "DATUM       DIAGNOSE                         KOSTEN  BEMERKUNG",
         {{P::Blank2}, {P::L, "Diagnose", 31}, {P::Amount, "Kosten", 8}, {P::Blank2}}},
        {"Geburtenzugang", "Kalbung", "Kalbung",
         "DATUM       G LNrKALB          NAMEKALB   LNrVATER         NAMEVATER  LK RASSE-LT-HIT                     "
         "KOSTEN  BEMERKUNG",
         {{P::Blank2}, {P::L, "Geschlecht", 2}, {P::L, "LNrKalb", 17}, {P::L, "NameKalb", 11}, {P::L, "LNrVater", 17},
          {P::L, "NameVater", 11}, {P::R, "Laktation", 2}, {P::Blank1}, {P::L, "RasseHit", 31},
          {P::Amount, "Kosten", 8}, {P::Blank2}}},
        {"Gesundheitsdaten", "Behandlung", "Behandlung",
         "DATUM       MEDIKAMENT              MENGE EINH  NAMEARZT             BELEGNR              DIAGNOSE           "
         "               KOSTEN  BEMERKUNG",
         {{P::Blank2}, {P::L, "Medikament", 21}, {P::Amount, "Menge", 8}, {P::Blank1}, {P::L, "Einheit", 6},
          {P::L, "NameArzt", 21}, {P::L, "Beleg_Nr", 21}, {P::L, "Diagnose", 31}, {P::Amount, "Kosten", 8},
          {P::Blank2}}},
        {"MLPDaten", "MLP-Messung", nullptr,
         "DATUM       MENGE FETT% EIW% LACT% ZELLZ HARNS BAKTERIEN MTG  BEMERKUNG",
         {{P::Blank2}, {P::Measure, "Menge", 5}, {P::Measure, "Fett", 6}, {P::Measure, "Eiweiss", 5},
          {P::Measure, "Lactose", 6}, {P::R, "Zellzahl", 6}, {P::R, "Harnstoff", 6}, {P::R, "Bakterienzahl", 10},
          {P::R, "Melktage", 4}, {P::Blank2}}},
    };
    return s;
}

// Returns one piece at its fixed width. The field's index is looked up by name on every call.
// Amounts and measures are parsed and shown with two decimals, right-aligned.
QString piece(const Column &c, const db::Recordset &rs, int row)
{
    auto field = [&] { return feldtext(rs.valueAt(row, rs.fieldIndex(QLatin1String(c.field)))); };
    switch (c.kind) {
    case Piece::Blank1: return QStringLiteral(" ");
    case Piece::Blank2: return QStringLiteral("  ");
    case Piece::L: return textlinksbuendig(field(), c.width);
    case Piece::R: return textrechtsbuendig(field(), c.width);
    case Piece::Amount:
    case Piece::Measure: {
        QString text = field();
        // A measure with no value becomes width spaces. An amount always goes through the number
        // formatting.
        if (c.kind == Piece::Measure && text.isEmpty())
            return QString(c.width, u' ');
        return textrechtsbuendig(zahl2(zahllesen(text)), c.width);
    }
    }
    // Reached only for a value outside the enum.
    return {};
}

// The working date two calendar years back ("yyyymmdd"); 29 February becomes 28 February.
QString cutOff(const QString &arbeitsdatum)
{
    // An unreadable working date gives an empty cut-off. Every non-empty sortable date is then
    // greater than it, so all dated events enter the two-year list.
    const QDate wd = datumlesen(arbeitsdatum);
    if (!wd.isValid())
        return {};
    int day = wd.day();
    if (wd.month() == 2 && day == 29)
        day = 28;
    return datumsortierbar(QVariant(QDate(wd.year() - 2, wd.month(), day)));
}

} // namespace

QString tierpaneltext(AppContext &ctx, int row)
{
    const HerdGrid &grid = *ctx.herdGrid;
    const QString br = ctx.Zeilenumbruch;
    const QString cutoff = cutOff(ctx.Arbeitsdatum);
    // The ID cell is read as an integer and bound as the Kennung parameter of every section query.
    const QVariant key = grid.cell(row, QStringLiteral("ID")).toLongLong();

    QString animal = QStringLiteral("TIERDATEN") + br;
    // Stops before the grid's last column. Blank cells and "0" are skipped. The name is padded to
    // 24 characters, so "Name" gets 20 spaces after its colon.
    for (int i = 0; i < grid.columnCount() - 1; ++i) {
        const QString value = grid.cell(row, i).toString().trimmed();
        if (value.isEmpty() || value == QStringLiteral("0"))
            continue;
        const QString name = grid.fieldName(i);
        animal += name + u':' + QString(std::max(0, 24 - int(name.size())), u' ') + value + br;
    }

    QStringList list1;
    QString events;
    // One query per section; a table with no rows for this animal adds no block.
    for (const Section &s : sections()) {
        const db::Recordset rs =
            ctx.db->query(QStringLiteral("SELECT * FROM ") + QLatin1String(s.table)
                              + QStringLiteral(" WHERE Kennung = ? ORDER BY Datum DESC"),
                          {key});
        if (rs.isEmpty())
            continue;
        const QString title = QString::fromUtf8(s.title);
        // The title is underlined with as many "=" as it has characters.
        events += br + title + br + QString(title.size(), u'=') + br + QString::fromUtf8(s.heading) + br;
        const int dateColumn = rs.fieldIndex(QStringLiteral("Datum"));
        const int remarkColumn = rs.fieldIndex(QStringLiteral("Bemerkung"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QVariant date = rs.valueAt(r, dateColumn);
            // Each line is the date text, then the pieces, then the remark. The remark comes last
            // and so may have any length.
            QString line = feldtext(date);
            for (const Column &c : s.columns)
                line += piece(c, rs, r);
            line += feldtext(rs.valueAt(r, remarkColumn));
            events += line + br;
            const QString sortable = datumsortierbar(date);
            // Only sections with a kind name, and dates strictly after the cut-off, enter the
            // list. Each entry is the eight-character sortable date followed by the kind name, so
            // sorting orders by date first.
            if (s.kindName && !sortable.isEmpty() && sortable > cutoff)
                list1.append(sortable + QString::fromUtf8(s.kindName));
        }
    }
    // The hidden sorted list box: date first, then kind name, without regard to case.
    std::sort(list1.begin(), list1.end(),
              [](const QString &a, const QString &b) { return db::compareGerman(a, b) < 0; });
    QString twoYears;
    if (!list1.isEmpty()) {
        twoYears = QStringLiteral("Die letzten 2 Jahre") + br + QStringLiteral("DATUM       AKTION") + br;
        for (const QString &e : list1)
            twoYears += e.mid(6, 2) + u'.' + e.mid(4, 2) + u'.' + e.left(4) + QStringLiteral("  ") + e.mid(8, 30) + br;
    }
    // When no recent event exists, twoYears is empty and only the line breaks remain between the
    // parts.
    return animal + br + br + twoYears + br + events;
}

bool Tierpanel::build()
{
    // The busy cursor lasts for the whole read. m_text changes only if the lambda runs through; a
    // failure is reported under "Die Tierdaten" and gives false.
    BusyCursor busy(*m_ctx.ui);
    return leseaktion(*m_ctx.ui, [&] { m_text = tierpaneltext(m_ctx, m_ctx.herdGrid->currentRow()); },
                      QStringLiteral("Die Tierdaten"));
}

bool Tierpanel::fuellen()
{
    // Row 0 means that no animal is chosen.
    if (m_ctx.herdGrid->currentRow() == 0) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie erst das Tier, von dem Sie die verschiedenen Daten "
                                         "anzeigen möchten oder machen Sie einen Doppelklick auf das entsprechende "
                                         "Tier."));
        return false;
    }
    return build();
}

bool Tierpanel::drucken(const std::function<void(const QString &window)> &showModal)
{
    // Any row below 1 is refused before anything is built.
    if (m_ctx.herdGrid->currentRow() < 1) {
        m_ctx.ui->message(QStringLiteral("Sie müssen zuerst ein Tier auswählen, bevor Sie die Daten listen/drucken "
                                         "können."));
        return false;
    }
    if (!build())
        return false;
    // The text and the list file path are left in the context's Uebergabetext and Listendatei
    // before the file is written.
    m_ctx.Uebergabetext = m_text;
    m_ctx.Listendatei = m_ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter file(m_ctx.Listendatei);
    file.line(m_ctx.Uebergabetext);
    // A failed close shows the file's error text and returns false, without opening the window.
    if (!file.close()) {
        m_ctx.ui->message(QStringLiteral("Die Tierdaten konnten nicht in die Liste geschrieben werden.")
                              + m_ctx.Zeilenumbruch + file.errorString(),
                          Ui::Icon::Warning);
        return false;
    }
    // The text window is opened by its name only when a callback was given.
    if (showModal)
        showModal(QStringLiteral("KA_Textausgabe"));
    return true;
}

} // namespace kerfa::mainwindow
