#pragma once

// KB_Gruppierungen: ready-made grouped views of the herd, one per button. Four families:
//
// - head counts of the animals by a field of Tierdaten (the button's caption names the field);
// - costs of one event table per value of a chosen animal field;
// - crosstabs of an event field against a chosen animal field;
// - crosstabs of the stock's age (calendar years or months) against a chosen animal field.
//
// Every SQL text is built from the fixed lists below only: captions and field lists are
// constants of this file, and a field handed in is looked up in its list before use. The
// database groups by the raw values; the grouping without regard to case and the pivoting are
// done here, so that "Gruppe A" and "gruppe a" form one row or column as in every text
// comparison of the program.

#include "output/ergebnisliste.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace kerfa {
class Clock;
namespace db { class Database; }
}

namespace kerfa::herdstats {

// Captions of the buttons, in button order. They are field names (head counts) or name the
// event table (costs), and so are part of the SQL they select.
const QStringList &kopfzahlKnoepfe();       // gruppeok(0..9)
const QStringList &kostenKnoepfe();         // gruppekostenjetier(0..6)
const QStringList &bestandsalterKnoepfe();  // sonstigeok(0..1)
const QStringList &auswertungKnoepfe();     // auswertungok(0..13)

// The entries of the drop-down lists: field names of Tierdaten.
const QStringList &gruppierfelder();   // kom(0) and kom(2)
const QStringList &pivotfelder();      // kom(1)

// Caption of the crosstab column that counts the rows without a value of the pivot field.
inline const QString kOhneWert = QStringLiteral("(leer)");

// A crosstab holds at most this many cells (rows times columns). A pivot over a field with a
// different value in nearly every row (the bull's number by Lebensnr: 3,000 rows times 20,000
// columns) would take the machine's memory and could not be read anyway.
inline constexpr qint64 kHoechstensZellen = 2000000;

// One result: the table as the window's grid shows it, and the declared column types
// (Spaltentyp, one per column) by which a header click sorts.
struct Gruppierung
{
    output::Ergebnisliste liste;
    QList<int> typen;
};

// One group of a (row value, pivot value) GROUP BY and its row count.
struct Gruppenzaehlung
{
    QVariant zeile;
    QVariant pivot;
    qint64 anzahl = 0;
};

// The crosstab of grouped counts: the row column (caption zeilenspalte), the row total (caption
// summenspalte; no total column when it is empty), then one column per distinct pivot value
// captioned with the value, kOhneWert first when some rows have none. Values that differ only
// in case form one row or column (shown in the spelling that sorts first); the empty value forms
// its own row. Rows ascend by value with the empty value first, pivot columns ascend by value;
// numbers compare as numbers, texts in the German order. Cells without a count are empty.
// With pivotOhrmarken the pivot values are ear tags, one column per tag's key
// (lebensnummerSchluessel): "DE 09 111 00062" and "de0911100062" count in one column.
// Throws db::DbError when the table would have more than kHoechstensZellen cells.
Gruppierung kreuztabelleBilden(const QString &zeilenspalte, const QString &summenspalte,
                               const std::vector<Gruppenzaehlung> &gruppen, bool pivotOhrmarken = false);

class GruppierungenLogik
{
public:
    // clock: "now" for the stock's age (not the working date).
    GruppierungenLogik(db::Database &db, const Clock &clock);

    // Head count of gruppeok(knopf): the caption's field and "Anzahl"; the animals in stock, or
    // the departed ones for a caption beginning with "Ab" ("Abnehmer", "Abgangsursache").
    Gruppierung kopfzahl(int knopf) const;
    // Costs of gruppekostenjetier(knopf) per value of feld (an entry of gruppierfelder()): feld,
    // "Buchungen" (event rows), "Kosten_" + caption (sum of Kosten, exact), "Durchschnitt" (mean
    // Kosten of the rows with costs, to 1/10000). Animals in stock with at least one row.
    Gruppierung kosten(int knopf, const QString &feld) const;
    // Crosstab of auswertungok(knopf): feld (an entry of gruppierfelder()) against the button's
    // event field, with the row total "Anzahl" ("Buchungen" for the last three treatment
    // buttons). Animals in stock with at least one row in the event table.
    Gruppierung auswertung(int knopf, const QString &feld) const;
    // Crosstab of sonstigeok(knopf): the age of the animals in stock in calendar-year (0) or
    // calendar-month (1) boundaries between Geburtsdatum and the clock's date, against feld (an
    // entry of pivotfelder()); no total column.
    Gruppierung bestandsalter(int knopf, const QString &feld) const;

    // Knopf or feld outside their lists throw std::invalid_argument; database errors db::DbError.

private:
    db::Database &m_db;
    const Clock &m_clock;
};

} // namespace kerfa::herdstats
