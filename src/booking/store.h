#pragma once

#include "entry.h"
#include "hooks.h"

#include "core/findings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kerfa {
struct AppContext;
}

namespace kerfa::booking {

struct StoreRequest
{
    int kind = 0;              // Bewegungsart 0..8
    int index = 0;             // 0 "&Einfügen" (new booking), 1 "&Überschreiben" (change)
    qint64 changeId = 0;       // change: the ID of the booking taken into the entry fields
};

struct StoreResult
{
    enum class Outcome {
        Refused,   // a message or the findings box was shown; nothing stored
        Stored,    // every chosen animal's booking is stored
        Failed     // a write failed and is rolled back; the bookings before it are stored (inside a
                   // caller's transaction: kept when the caller commits)
    };
    Outcome outcome = Outcome::Refused;
    Findings befunde;          // every finding: the checks' (each beginning with "..."), the side effects' notes, the failure
    QList<qint64> animalIds;   // animals whose booking was committed, in herd-grid order
    QList<qint64> rowIds;      // the stored rows' IDs, in the same order
    QString failure;           // the failure message shown
    QString grund;             // the failure's reason alone (fehlergrund: the database layer's German text, or
                               // the fixed sentence of an unexpected error)

    bool storedAny() const { return !rowIds.isEmpty(); }
};

// Heading of the findings box.
QString findingsHeading();

// The checks of a store: corrects the one-letter flags in the entry (the corrections stay even
// when the store is refused) and returns the findings in their fixed order. currentSex is the
// herd grid's cell "Geschlecht" of the current row.
Findings bewegungsbefunde(int kind, EntryState &entry, const QString &currentSex);
// The same findings as their texts.
QStringList bewegungpruefen(int kind, EntryState &entry, const QString &currentSex);

// The one-letter flags of the kind (NK, Embryo, Erfolgreich, Arzt, Sommer, the calf's sex) as
// they are stored: upper case, anything else replaced by the flag's default.
void kennbuchstabenkorrigieren(int kind, EntryState &entry);

// Stores the entry as a new booking for the current animal (or, after the question, for every
// animal marked in the herd grid), or as a change of the booking changeId. Shows the
// messages and questions through the context's Ui, writes each animal's row with its side
// effects in one transaction, beeps when everything was stored and the setting asks for it, and
// offers the stored texts to the entry's pick lists.
StoreResult bewegungspeichern(AppContext &app, EntryState &entry, const StoreRequest &request,
                              const BookingHooks &hooks);

// Adds text as the last item of the list unless an item is exactly equal to it.
void auswahllisteergaenzen(EntryState &entry, int komIndex, const QString &text);

} // namespace kerfa::booking

namespace kerfa::booking {

// Deletes the booking rowId of the kind after loeschenbestaetigen, with the kind's give-back
// inside the same transaction. True when the row is gone; a failure is shown and changes nothing.
bool bewegungloeschen(AppContext &app, const EntryState &entry, int kind, qint64 rowId, const BookingHooks &hooks);

} // namespace kerfa::booking
