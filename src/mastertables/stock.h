#pragma once

#include <QString>
#include <QtGlobal>

namespace kerfa {
struct AppContext;
class Findings;
namespace db { class Database; }
} // namespace kerfa

// Stock services of the master tables, used without a window by the master-table windows, the
// event booking and the handheld import. Every service works on a row named by its ID; the find
// functions give that ID once: among equal rows the one whose number is spelt exactly as the tag
// (ohrmarkenSchreibweisen, core/ohrmarkenschluessel.h), else the one with the lowest ID. Names are compared as
// the database compares texts: without regard to case, umlauts included; ear tags by their key.
//
// None of the services opens a transaction of its own when the caller holds one, so a booking's
// writes (event row, stock, ear tag) succeed or fail together. Messages and questions go through
// ctx.ui; database errors are thrown as db::DbError. The forms taking a Findings& show nothing
// (imports and write services): their hints come back as notes. giveBack*, change*, findBull,
// findMedicine and removeEarTag never show anything.
namespace kerfa::mastertables {

// What a stock service did to a row.
struct StockChange
{
    qint64 id = 0;          // the changed row; 0 when nothing was changed
    bool changed = false;   // false: row missing, or the settings switched the change off
    double before = 0;      // stock before and after (Anzahl or Vorrat)
    double after = 0;
    bool hintShown = false; // the minimum-stock hint was shown
};

// ---------------------------------------------------------------- semen tank (Kesseldaten)

// Numbers are compared by the ear tag's key (lebensnummerSchluessel, core/ohrmarkenschluessel.h):
// blanks, letter case and the characters nobody sees do not count, so "DE 09 111 00062" and
// "de0911100062" name the bull stored "DE0911100062", as the imports meet an animal.

// ID of the tank row with this life number and name (both must match); 0 when none.
qint64 findBull(db::Database &db, const QString &lebensnummer, const QString &name);
// ID of the tank row with this life number, whatever its name, other than the row `ausserId`;
// 0 when none.
qint64 findBullByNumber(db::Database &db, const QString &lebensnummer, qint64 ausserId = 0);

// An insemination takes one straw: only when KesselKorrigieren is 1; the count never goes
// below 0; afterwards the hint that KesselHinweis asks for (1: below the minimum, 2: always).
StockChange takeStraw(AppContext &ctx, qint64 bullId);
// Quiet form for imports and write services: the same change, nothing shown; the hint a window
// would show is added to hints as a note.
StockChange takeStraw(AppContext &ctx, qint64 bullId, Findings &hints);
// The same hint without a count change (a changed insemination that keeps its bull): only when
// KesselKorrigieren is 1. True when a hint was shown.
bool showStrawHint(AppContext &ctx, qint64 bullId);
// A deleted insemination gives its straw back: only when KesselKorrigieren is 1; no hint and no
// upper limit.
StockChange giveBackStraw(AppContext &ctx, qint64 bullId);
// Straws bought (delta > 0) or discarded (delta < 0) in the tank window: the count never goes
// below 0, and the row's date becomes the working date. No hint; the settings are not asked.
StockChange changeStraws(AppContext &ctx, qint64 bullId, int delta);

// Asks whether a bull that the tank does not hold is to be registered; on Yes stores it with
// breed "?", count and minimum 0, the working date and the given cost per straw, and confirms.
// Returns the new row's ID, 0 when the answer was No.
qint64 offerNewBull(AppContext &ctx, const QString &lebensnummer, const QString &name, double kosten);

// The semen-tank part of storing a new insemination: nothing when number or name is empty;
// a tank bull takes one straw (takeStraw); an unknown bull is offered for the register
// (offerNewBull, which takes no straw). Returns the tank row's ID, 0 when none.
qint64 bookInseminationStraw(AppContext &ctx, const QString &lebensnummer, const QString &name, double kosten);

// ---------------------------------------------------------------- medicines (Medizin)

// ID of the medicine with this name; 0 when none.
qint64 findMedicine(db::Database &db, const QString &medikament);

// A treatment takes its amount: Vorrat := Vorrat + credit - amount, at least 0 (credit is the
// amount of the treatment row before a change, 0 for a new one); then, unless
// MindestvorratHinweisAus is 1, the hint when the stock lies below the minimum. The hint names
// the medicine as shownName (the booking's spelling), else as the register spells it.
StockChange takeMedicine(AppContext &ctx, qint64 medicineId, double amount, double credit = 0,
                         const QString &shownName = {});
// Quiet form: the same change, nothing shown; the minimum-stock hint is added to hints as a note.
StockChange takeMedicine(AppContext &ctx, qint64 medicineId, double amount, double credit, const QString &shownName,
                         Findings &hints);
// A deleted treatment gives its amount back; no hint, no upper limit.
StockChange giveBackMedicine(AppContext &ctx, qint64 medicineId, double amount);
// Units bought (delta > 0) or discarded (delta < 0) in the medicine window; never below 0, no hint.
StockChange changeMedicineStock(AppContext &ctx, qint64 medicineId, double delta);

// A medicine as a treatment registers it.
struct NewMedicine
{
    QString medikament;
    double behandlMenge = 0;
    QString behandlEinheit;
    double behandlKosten = 0;
    QString beiDiagnose;
    int wartezeitMilch = 0;
    int wartezeitFleisch = 0;
};

// Asks whether a medicine not in the register is to be added; on Yes stores it with stock and
// minimum 0 and confirms. Returns the new row's ID, 0 when the answer was No.
qint64 offerNewMedicine(AppContext &ctx, const NewMedicine &medicine);

// ---------------------------------------------------------------- ear-tag stock (Lebensnummern)

// ID of the stock row holding this number by its key (as the tank's above), other than the row
// `ausserId`; 0 when none.
qint64 findEarTag(db::Database &db, const QString &lebensnummer, qint64 ausserId = 0);
// Removes one row holding this number (by its key) from the stock (a number stored twice loses
// one row). Returns true when a row was removed; an empty number removes nothing.
bool removeEarTag(db::Database &db, const QString &lebensnummer);

} // namespace kerfa::mastertables
