#pragma once

// Write service of the event bookings without a window: typed booking values in, the rows with
// the side effects asked for out, findings instead of messages. The event window's store and
// the imports (milk recording, handheld, herd import) all write through it; the takeover from the
// previous version copies the old rows as they are, without it (maintenance/uebernahme.h).

#include "hooks.h"
#include "rueckfragen.h"
#include "store.h"

#include "core/db/database.h"
#include "core/findings.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kerfa {
struct AppContext;
}

namespace kerfa::booking {

// One booking as a value.
struct Buchung
{
    int kind = 0;              // Bewegungsart 0..8 (table by kindSpec(kind).table)
    qint64 animalId = 0;       // Kennung of a new booking (a change keeps the stored row's)
    QString lebensnr;          // the animal's ear tag: names it in findings, the dam of a birth notice
    QDate datum;
    db::Fields felder;         // the kind's columns as stored (not Datum, not Kennung)
    qint64 changeId = 0;       // > 0: overwrites this row of the kind's table
};

// The side effects a caller asks for, each on its own. None asks a question or shows a message.
struct Nebenwirkungen
{
    // Insemination: one straw from the tank bull (LNrBulle and NameBulle) when KesselKorrigieren
    // is 1; the stock hint comes back as a note; a bull the tank does not hold is a note
    // (nothing registered). A change moves the straw only when the bull changed.
    bool samenkessel = false;
    // Treatment: Menge leaves the stock of Medikament (never below 0); the minimum-stock hint
    // unless MindestvorratHinweisAus, as a note; an unknown medicine is a note.
    bool medizin = false;
    // Calving: the calf's number (LNrKalb) leaves the ear-tag stock Lebensnummern.
    bool ohrmarken = false;
    // Calving with a calf's number: the birth notice appended to geburt.in after the commit
    // (farm number of the settings, breed code from RasseHit; refusals as findings).
    bool geburtsmeldung = false;
    // Afterwards each booked animal's cycle dates, sale locks and due dates are recomputed
    // (the event window's pass, note fields kept).
    bool zyklusdaten = false;

    // Everything a booking in the event window does.
    static Nebenwirkungen alle() { return {true, true, true, true, true}; }
};

// Writes the bookings in one transaction (the caller's, when one is open), their ear tags
// (LNrBulle, LNrKalb, LNrVater and the animal's tag) as they look and their names by the name's
// rule (FieldSpec::wieEsAussieht) before the side effects see them, each booking with its
// side effects as one unit: a failing booking is undone alone and ends the run; the bookings
// before it stay (Outcome::Failed, failure names the animal). With a transaction of its own the
// failure says that the bookings before it are stored; inside a caller's transaction it says
// nothing of them, since the caller's commit or rollback decides what stays. The rows' findings
// (hints, notice refusals, the failure) are in StoreResult::befunde. Asks nothing and shows
// nothing.
// Notices are appended when this call's own commit is done; a caller that holds its own
// transaction and may still roll it back leaves geburtsmeldung off and appends the notices itself
// after its commit (geburtsmeldesatz and Hitmeldeanhang in core/hitmeldung.h).
StoreResult buchungenSpeichern(AppContext &app, const QList<Buchung> &buchungen, const Nebenwirkungen &was);

// What a failing booking takes back.
enum class Einheit {
    // Each booking with its side effects is one unit (a savepoint when it has a hook): a failing
    // booking is undone alone, the bookings before it stay.
    Buchung,
    // The run is one unit: a failing booking takes back every booking of the run (the caller's
    // transaction, when one is open, can then only be rolled back). No booking needs a savepoint
    // of its own, which a large run with side effects would pay for with most of its time.
    Lauf
};

// The same write with the side effects of the given hooks (the event window passes its hooks,
// which may ask). entry, when given, is what the hooks see as the entry fields. The hooks'
// findings are their own; failures are in the result.
StoreResult buchungenSchreiben(AppContext &app, const QList<Buchung> &buchungen, const BookingHooks &hooks,
                               EntryState *entry = nullptr, Einheit einheit = Einheit::Buchung);

// The quiet hooks of the side effects asked for; their findings go to befunde.
BookingHooks stilleHooks(const Nebenwirkungen &was, Findings &befunde);
// The same hooks asking and telling through fragen (uebergehendeRueckfragen: keeping nothing).
BookingHooks stilleHooks(const Nebenwirkungen &was, const std::shared_ptr<Rueckfragen> &fragen);

// The stored row `id` of an event table, field name to value; empty when there is none. A change
// or delete hands it to the side effects as the booking before the change.
QVariantMap gespeicherteZeile(db::Database &db, const QString &table, qint64 id);

} // namespace kerfa::booking
