#pragma once

#include "core/db/database.h"
#include "core/kxsubs.h"

#include <QString>

namespace kerfa {
struct AppContext;
}

// Steps that the master-table windows share.
namespace kerfa::mastertables {

// The number an entry text stands for (zahllesen on a copy, so the entry stays as typed).
float zahl(const QString &text);
// Beeps when Quittungston is 1.
void quittungston(AppContext &ctx);

// "&Überschreiben" (modus 1) without a current row: the message, and true (refused).
bool aenderungOhneZeile(AppContext &ctx, int modus, qint64 aktuelleId);
// True when another row than ausserId holds the text in the field, compared without regard to
// case (umlauts included), as the key fields of the master tables are kept unique.
bool schonVorhanden(db::Database &db, const QString &tabelle, const QString &feld, const QString &text, qint64 ausserId);
// The findings box: the heading, two line breaks and the findings, without icon.
void befundeZeigen(AppContext &ctx, const QString &befunde);
// Stores the fields into the row aktuelleId (modus 1) or a new row (modus 0) and beeps;
// returns the row's ID, 0 when the row to change is gone.
qint64 zeileSchreiben(AppContext &ctx, const QString &tabelle, int modus, qint64 aktuelleId, const db::Fields &fields);
// "&Löschen": the message without a current row, else loeschenbestaetigen, the delete and the
// beep. True when the row was deleted.
bool zeileLoeschen(AppContext &ctx, const QString &tabelle, qint64 aktuelleId);

} // namespace kerfa::mastertables
