#pragma once

// Performance grouping: each animal's average test-day values, the milk bands of the group
// table, the listing, and the write-back of the groups to the animals.

#include "output/ergebnisliste.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace kerfa {
struct AppContext;
namespace db {
class Database;
}
}

namespace kerfa::milkrecording {

// One row of the group table: name, lower bound (inclusive), upper bound (exclusive); the bounds
// as typed.
struct Leistungsgruppe
{
    QString name;
    QString von;
    QString bis;

    bool operator==(const Leistungsgruppe &) const = default;
};

inline constexpr int SpaltenAnzahl = 11;

// The options of the window and its group table, as the settings file keeps them.
struct Gruppierungsoptionen
{
    int buchungen = 0;       // 0 all tests, 1 period, 2 only the latest test
    int sortierung = 0;      // 0 ear tag, 1 name, 2 average milk (descending)
    QString von, bis;        // period texts as typed
    // The column boxes 0..10: ear tag, name, stall place, group old and new, milk, fat, protein,
    // lactose, cell count, urea, bacteria count.
    std::array<bool, SpaltenAnzahl> spalten{true, true, false, false, true, true, false, false, false, false, false};
    bool ersetzen = false;   // box 11: write the new groups back; never kept in the file
    QVector<Leistungsgruppe> gruppen;

    bool operator==(const Gruppierungsoptionen &) const = default;
};

// ---- Settings file KB_MLPLeistungsgruppierung.K90 ----

QString einstellungsdateiName();
// Lines 1, 2 and 5 to 15 as " n " , lines 3 and 4 the period texts, then one line per group
// (name TAB lower TAB upper); code page 1252, CR LF.
QByteArray einstellungenKodieren(const Gruppierungsoptionen &o);
// Reads what is readable and keeps the defaults for the rest: an index outside 0..2 or a box
// state other than 0 and 1 keeps its default, a group line without two TABs is passed over.
Gruppierungsoptionen einstellungenDekodieren(const QByteArray &bytes);
// A missing file gives the defaults.
Gruppierungsoptionen einstellungenLesen(const QString &pfad);
// Atomic; false with a German message in *fehler when the file could not be written.
bool einstellungenSchreiben(const QString &pfad, const Gruppierungsoptionen &o, QString *fehler = nullptr);

// ---- Group table ----

// Checks a typed cell of the group table (spalte 1 name, 2 lower, 3 upper bound). The text is
// trimmed (and a name cut to 20 characters) in place. `andereNamen`: the names of the rows the
// entry must differ from. Returns the message of a refusal, empty when the entry is accepted.
QString gruppeneintragPruefen(int spalte, QString &text, const QStringList &andereNamen,
                              const QString &zeilenumbruch = QStringLiteral("\n"));
// A bound as a number: the first "," becomes ".", then the leading number; none gives 0.
double grenzwert(const QString &text);
// The group table sorted by name (a stable sort by exact text order).
void gruppenNachNameSortieren(QVector<Leistungsgruppe> &gruppen);

// ---- The run ----

// Ticks boxes 0..2 when none of them is ticked, boxes 3..10 when none of them is.
void standardspaltenSetzen(Gruppierungsoptionen &o);
// The reasons a run is refused, in the window's message; empty when it may run.
QString laufPruefen(const Gruppierungsoptionen &o, const QString &zeilenumbruch = QStringLiteral("\n"));
// Ticks the boxes the run needs: 0 and 3 for the write-back; 0, 1 or 3 for the sort option.
void benoetigteSpaltenSetzen(Gruppierungsoptionen &o);

struct Gruppierungsergebnis
{
    bool testsGefunden = false;   // false: the query found no test
    output::Ergebnisliste liste;
    // Per row of the list the animal's ID; 0 for count and empty rows.
    QVector<qint64> tierIds;
    // Per row of the list the group name it assigns ("" for count and empty rows).
    QStringList gruppenNamen;
};

// Steps 4 to 10 of the run: the query, the averages per animal, the work list and its order, the
// bands. The options must have passed laufPruefen.
Gruppierungsergebnis gruppieren(db::Database &db, const Gruppierungsoptionen &o);

// Empties the group of every animal and sets the listed ones (by the animal's ID; an animal
// listed twice keeps the later group), in one transaction; tells the change notifier once committed.
// False with a German message when nothing was changed.
bool gruppenSpeichern(AppContext &app, const Gruppierungsergebnis &ergebnis, QString *fehler = nullptr);

// The window's texts, shared with its tests.
QString keineDatenText();
QString ersetzenFrage();

} // namespace kerfa::milkrecording
