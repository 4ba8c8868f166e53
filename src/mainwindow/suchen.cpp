/*
 * Holds the logic of the search window and the selection window, both working on the herd grid in
 * the context. Searching only walks the grid's cells with a wildcard pattern and moves the current
 * row. Selecting reads every Tierdaten row and brings the chosen field into a comparable form for
 * its kind: text, sortable date or zero-padded number. It writes Selektiert as "X" or empty inside
 * one transaction, then calls the reload callback so the grid shows the new marks. Typed text and
 * stored values are both read through feldtext, so both sides compare in the same form.
 */
#include "suchen.h"

#include "kerfagrid.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QLocale>
#include <QRegularExpression>

namespace kerfa::mainwindow {

namespace {

// Returns the field names in the grid's column order; a grid without columns gives an empty list.
QStringList gridFields(const HerdGrid &grid)
{
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c)
        out.append(grid.fieldName(c));
    return out;
}

// "000000000.00" in German: at least nine integer digits, two decimals, the decimal comma.
QString zahlVergleichstext(const QString &s)
{
    // Numbers are later compared as strings, so they get a fixed width. For example, "12,5" parses
    // to 12.5, becomes "12.50", and its integer part is padded to "000000012,50". A value of -3
    // gives "-000000003,00". Empty or unparsable text is returned unchanged. rightJustified does
    // not cut, so more than nine integer digits are all kept.
    if (s.isEmpty())
        return s;
    bool ok = false;
    const double v = QLocale(QLocale::German, QLocale::Germany).toDouble(s, &ok);
    if (!ok)
        return s;
    // The absolute value is formatted, so the zero padding goes between the sign, added back at
    // the end, and the digits.
    QString t = formatFixed(std::abs(v), 2);
    const int point = int(t.indexOf(u'.'));
    t = t.left(point).rightJustified(9, u'0') + u',' + t.mid(point + 1);
    return v < 0 ? QStringLiteral("-") + t : t;
}

} // namespace

// Translates the pattern one character at a time. "*" becomes ".*" and "?" becomes "."; every
// other character is escaped, so regex symbols in it match literally. The anchored pattern must
// cover the whole text. For example, "*OB*" matches "Robert" because case is ignored, and the
// wildcards also span line breaks.
bool sucheTrifft(const QString &text, const QString &pattern)
{
    QString re;
    for (const QChar c : pattern) {
        if (c == u'*')
            re += QStringLiteral(".*");
        else if (c == u'?')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression rx(QRegularExpression::anchoredPattern(re),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return rx.match(text).hasMatch();
}

QStringList SuchenLogik::felder() const
{
    return gridFields(*m_ctx.herdGrid);
}

// Blank search text is refused before the grid is touched. The text is wrapped in "*", so a cell
// only has to contain it, and any "*" or "?" the user typed still act as wildcards.
bool SuchenLogik::suchen(int k, const QString &feld, const QString &suchtext)
{
    if (suchtext.trimmed().isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Bitte zuerst einen Suchtext eingeben!"));
        return false;
    }
    HerdGrid &grid = *m_ctx.herdGrid;
    // The text never leaves the grid: it is matched against the cells, not run as SQL. Both
    // sides are read through feldtext (the apostrophe as backtick), so a name stored as typed
    // ("O'Brien") and one stored folded ("O`Brien") are found by either spelling.
    const QString pattern = u'*' + feldtext(suchtext) + u'*';
    // Rows count from 1 to rowCount. k = 0 starts at row 1; any other k starts after the current
    // row. The r >= 1 test ends the loop at once when the start row is below 1. The first matching
    // row becomes current.
    for (int r = k == 0 ? 1 : grid.currentRow() + 1; r >= 1 && r <= grid.rowCount(); ++r) {
        if (sucheTrifft(feldtext(grid.cell(r, feld)), pattern)) {
            grid.setCurrentRow(r);
            return true;
        }
    }
    m_ctx.ui->message(k == 0 ? QStringLiteral("Kein Datensatz mit den angegebenen Kriterien gefunden!")
                             : QStringLiteral("Keine weiteren Datensätze vorhanden."));
    return false;
}

TiereselektierenLogik::TiereselektierenLogik(AppContext &ctx, std::function<void()> reload)
    : m_ctx(ctx), m_reload(std::move(reload))
{
}

QStringList TiereselektierenLogik::felder() const
{
    return gridFields(*m_ctx.herdGrid);
}

// Stored as an integer; any nonzero value counts as checked.
bool TiereselektierenLogik::selektbelassenGespeichert() const
{
    return m_ctx.settings->vorherigeSelektierungBelassen() != 0;
}

void TiereselektierenLogik::schliessen(bool selektbelassen)
{
    m_ctx.settings->setVorherigeSelektierungBelassen(selektbelassen ? 1 : 0);
}

// Named numeric fields are tested first. Then a field starting with "N_" or "L_", or containing
// "sperre" or "datum" (case-sensitive), compares as a date. Everything else compares as text.
TiereselektierenLogik::Vergleich TiereselektierenLogik::vergleichsart(const QString &feld)
{
    static const QStringList zahlen = {QStringLiteral("Verkaufspreis"), QStringLiteral("Abgangsgewicht"),
                                       QStringLiteral("Einkaufspreis"), QStringLiteral("Zugangsgewicht"),
                                       QStringLiteral("AnzLakt")};
    if (zahlen.contains(feld))
        return Vergleich::Zahl;
    if (feld.startsWith(QStringLiteral("N_")) || feld.startsWith(QStringLiteral("L_"))
        || feld.contains(QStringLiteral("sperre")) || feld.contains(QStringLiteral("datum")))
        return Vergleich::Datum;
    return Vergleich::Text;
}

bool TiereselektierenLogik::bedingung(int k, const QString &feld, const QString &text, bool selektbelassen)
{
    Ui &ui = *m_ctx.ui;
    // The text is read as the cells are (feldtext), so an apostrophe matches what was stored.
    QString s = feldtext(text.trimmed()).toUpper();
    if (s.isEmpty()) {
        ui.message(QStringLiteral("Bitte geben Sie zuerst den Selektiertext ein!"));
        return false;
    }
    const Vergleich art = vergleichsart(feld);
    if (art == Vergleich::Datum) {
        // Date fields compare in sortable form, so the >= and <= comparisons follow calendar
        // order. Text that is not a date is refused for every kind except Enthält.
        if (datumsortierbar(QVariant(s)).isEmpty() && k != 0) {
            ui.message(QStringLiteral("Sie suchen einen Datumbegriff, haben jedoch im Selektiertext kein korrektes "
                                      "Datum eingegeben! Bitte geben Sie (außer bei der Selektierart [Enthält]) ein "
                                      "Datum im Format TT.MM.JJJJ ein!"));
            return false;
        }
        s = datumsortierbar(QVariant(s));
    } else if (art == Vergleich::Zahl) {
        s = zahlVergleichstext(s);
    }
    const bool gespeichert = schreibaktion(ui, [&] {
        // The field name comes from the grid's columns; quoteIdentifier refuses anything else.
        const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT ID, ") + db::quoteIdentifier(feld)
                                                 + QStringLiteral(", Selektiert FROM Tierdaten ORDER BY ID"));
        db::Transaction tx(*m_ctx.db);
        for (int r = 0; r < rs.recordCount(); ++r) {
            // Each cell goes through the same conversion as s. Comparing padded numbers or
            // sortable dates as strings therefore orders them by value; for example,
            // "000000012,50" >= "000000009,00".
            QString v = feldtext(rs.valueAt(r, 1)).toUpper();
            if (art == Vergleich::Datum)
                v = datumsortierbar(QVariant(v));
            else if (art == Vergleich::Zahl)
                v = zahlVergleichstext(v);
            const QVariant old = rs.valueAt(r, 2);
            // With selektbelassen, a row keeps its previous mark and matches only add "X". Without
            // it, every row starts empty and only the matching rows end up marked.
            QString neu = selektbelassen ? old.toString() : QString();
            bool trifft = false;
            switch (k) {
            case 0: trifft = !v.isEmpty() && v.contains(s); break;
            case 1: trifft = v == s; break;
            case 2: trifft = QString::compare(v, s) >= 0; break;
            case 3: trifft = QString::compare(v, s) <= 0; break;
            default: break;
            }
            if (trifft)
                neu = QStringLiteral("X");
            // A row is written only when its mark changes or is NULL, so a NULL mark is stored as
            // the new value. All updates are committed together after the last row.
            if (old.isNull() || old.toString() != neu)
                m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = ? WHERE ID = ?"),
                               {neu, rs.valueAt(r, 0)});
        }
        tx.commit();
    }, QStringLiteral("Die Selektierung"));
    if (!gespeichert)
        return false;
    if (m_reload)
        m_reload();
    return true;
}

// Any k outside 0..3 returns false, without a message and without touching the database.
bool TiereselektierenLogik::alleselekt(int k)
{
    if (k < 0 || k > 3)
        return false;
    const bool gespeichert = schreibaktion(*m_ctx.ui, [&] {
        const db::Recordset rs =
            m_ctx.db->query(QStringLiteral("SELECT ID, Selektiert, Abgangsdatum FROM Tierdaten ORDER BY ID"));
        db::Transaction tx(*m_ctx.db);
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QVariant old = rs.valueAt(r, 1);
            QString neu;
            switch (k) {
            case 0: neu = QStringLiteral("X"); break;
            case 1: break;
            // Inverting turns exactly "X" into empty. Any other value, NULL included, becomes "X".
            case 2: neu = old.toString() == QStringLiteral("X") ? QString() : QStringLiteral("X"); break;
            // Marks the animals whose Abgangsdatum reads as empty and clears all others.
            case 3: neu = feldtext(rs.valueAt(r, 2)).isEmpty() ? QStringLiteral("X") : QString(); break;
            default: break;
            }
            if (old.isNull() || old.toString() != neu)
                m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = ? WHERE ID = ?"),
                               {neu, rs.valueAt(r, 0)});
        }
        tx.commit();
    }, QStringLiteral("Die Selektierung"));
    if (!gespeichert)
        return false;
    // The grid is reloaded only after the write succeeded.
    if (m_reload)
        m_reload();
    return true;
}

} // namespace kerfa::mainwindow
