#pragma once

#include "core/db/database.h"
#include "core/findings.h"

#include <QString>

namespace kerfa {

struct AppContext;

// The steps every table-editor window shares (master tables, ledgers, feed types, herd groups,
// work-plan rules, appointments): the checks before a store, the findings box, the write of one
// row and the delete with its question. No widgets: the window skeleton in core/widgets calls
// these, and logic tests call them directly.

// Beeps when Quittungston is 1.
void quittungston(AppContext &ctx);

// "&Überschreiben" (modus 1) with no row taken into the fields: the message, and true (refused).
bool aenderungOhneZeile(AppContext &ctx, int modus, qint64 genommeneId);

// True when another row than ausserId holds the text in the field, compared without regard to
// case (umlauts included), as the key fields of the editor tables are kept unique.
bool schonVorhanden(db::Database &db, const QString &tabelle, const QString &feld, const QString &text, qint64 ausserId);

// The findings box text: the heading, two line breaks, then every finding followed by a line break.
QString befundetext(const QString &ueberschrift, const Findings &befunde, const QString &zeilenumbruch);
// The findings box of a refused store: "Ihre Eingabe kann nicht gespeichert werden, weil..." and
// the findings, without icon.
void befundeZeigen(AppContext &ctx, const Findings &befunde);

// Stores the fields into the row genommeneId (modus 1) or a new row (modus 0) and beeps;
// returns the row's ID, 0 when the row to change is gone.
qint64 zeileSchreiben(AppContext &ctx, const QString &tabelle, int modus, qint64 genommeneId, const db::Fields &fields);

// "&Löschen": the message without a row, else loeschenbestaetigen, the delete and the beep.
// True when the row was deleted.
bool zeileLoeschen(AppContext &ctx, const QString &tabelle, qint64 genommeneId);

} // namespace kerfa
