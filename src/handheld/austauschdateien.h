#pragma once
// Writer of the exchange files for the handheld: the animal file "00__Tiere.P90" (the chosen
// animals with their due dates, then the pick lists of the handheld's entry screens) and one
// event file "00_<ID>.P90" per animal with its history of six event kinds.
//
// Code page 1252, every line ending in CR LF, fields separated by one TAB and none after the
// last, a section line only when rows follow. The format knows no escaping, so a TAB, CR or LF
// inside a stored text is written as a blank; otherwise it would split its row.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kerfa::db {
class Database;
}

namespace kerfa::handheld {

// Field forms of the exchange files.
QString austauschtext(const QVariant &wert);  // feldtext, TAB/CR/LF as blanks
QString austauschbetrag(const QVariant &wert); // zahl2 of zahllesen of feldtext; "0,00" for none
QString austauschdatum(const QDate &datum);    // "dd.mm.yyyy"; empty for none

// Animal choices (option buttons "Tier-Auswahl") and orders ("Export sortiert nach...").
enum Tierauswahl { AlleImBestand = 0, Selektierte = 1, WeiblicheImBestand = 2, MaennlicheImBestand = 3, KueheImBestand = 4 };
enum Exportsortierung { NachLebensnummer = 0, NachName = 1, NachStallplatz = 2 };

// The query of the chosen animals in the chosen order (ties by ID). A choice or order outside
// its range counts as 0.
QString tierabfrage(int auswahl, int sortierung);

struct Exportergebnis
{
    int tiere = 0;          // animals written; 0: no animal matched, no file written
    QStringList dateien;    // the files written (names), animal file last
    QString fehler;         // German reason when a file could not be written; the files of
                            // this run are removed again then
    bool ok() const { return fehler.isEmpty(); }
};

// Writes the exchange files of the chosen animals into `ordner` (replacing files of the same
// name; deleting older exchange files is the caller's part). The event tables are read once
// each, ordered by Kennung. fortschritt(done, total) after each animal's event file.
Exportergebnis austauschdateienSchreiben(db::Database &db, const QString &ordner, int auswahl, int sortierung,
                                         const std::function<void(int, int)> &fortschritt = {});

} // namespace kerfa::handheld
