#pragma once

#include "core/db/database.h"
#include "core/fortschritt.h"
#include "output/ergebnisliste.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace kerfa::workplan {

// What one run of the work plan is asked for; the window checks the values before a run.
struct ArbeitsplanEingaben
{
    int form = 0;                 // 0 appointment list, 1 day table
    QDate zeitraumStart;          // first day of the period
    QDate zeitraumEnde;           // last day of the period, both included
    QStringList regeln;           // chosen rules by name, in the order of the rule list
    bool nurWeiblich = false;
    bool separat = false;         // one row per entry instead of one per animal
    bool zeigeLebensnr = true;
    bool zeigeName = false;
    bool zeigeStallplatz = false;
    int sortierung = 0;           // 0 Lebensnr, 1 Name, 2 Stall/Platz, 3 start date (list only)
    bool milchsperre = false;
    bool fleischsperre = false;
    bool tiertermine = false;     // the animals' own appointments
    bool betriebstermine = false; // the farm appointments with their repeats
    QString markeFaellig = QStringLiteral("X");
    QString markeFrei = QStringLiteral(".");
    int tragezeit = 285;          // gestation length in days
};

// Progress of a run (kerfa::Fortschritt): done of total (total = chosen rules found x animals,
// may be 0).

// The field of Tierdaten a rule's date name stands for; the empty text for any other name
// (compared exactly, case and blanks count).
QString feldnameZuAnzeigename(const QString &anzeigename);

// The date of occurrence k of a farm appointment stored on `datum` with repeat word
// `wiederholung` (only its first letter counts); an invalid date when there is none.
QDate terminvorkommen(const QDate &datum, const QString &wiederholung, int k);

// The occurrences of one farm appointment that lie in [start, ende], in date order.
QList<QDate> terminvorkommenImZeitraum(const QDate &datum, const QString &wiederholung, const QDate &start,
                                       const QDate &ende);

// Runs the work plan: reads the animals in stock, the rules, the animal and farm appointments
// (all in one read per table, values bound) and lays out the result. Sorted, and for the day
// table with its five head rows on top. No row: an empty list (no columns either), the caller
// says "Keine zu listenden Daten gefunden". Reads only; changes no table.
output::Ergebnisliste arbeitsplanBerechnen(const ArbeitsplanEingaben &e, db::Database &db, const Fortschritt &fortschritt = {});

// The four tables a run reads, as the work-plan window reads them once when it opens: the
// animals in stock by Lebensnr, the rules, the animal appointments and the farm appointments.
struct ArbeitsplanDaten
{
    db::Recordset tiere;
    db::Recordset regeln;
    db::Recordset tiertermine;
    db::Recordset termine;
};
ArbeitsplanDaten arbeitsplanDatenLesen(db::Database &db);
// The names of the rules for the window's choice list, once each, in the German order.
QStringList arbeitsplanRegelnamen(db::Database &db);
// A run on tables read before; changes made since are not seen.
output::Ergebnisliste arbeitsplanBerechnen(const ArbeitsplanEingaben &e, const ArbeitsplanDaten &daten,
                                   const Fortschritt &fortschritt = {});

} // namespace kerfa::workplan
