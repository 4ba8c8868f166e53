#pragma once

#include "schema.h"

#include <QString>

namespace kerfa {

namespace db {
class Database;
}

// Brings a file of an earlier schema version (PRAGMA user_version, 0 read as 1) to stand.version
// (the program's: Datenbankversion, core/schema.h). Before the first change it copies the file
// beside it (sicherungskopieName), so the earlier state stays at hand; then it runs every step
// from the file's version on in one transaction, holds the file against the newest schema
// (stand.tabellen: a table or field a step should have added and did not refuses the upgrade)
// and sets the new version in the same transaction, so a failure or a crash leaves the file as
// it was. Returns the version the file had (equal to stand.version when nothing was to do).
// Throws db::DbError with a German message naming the file. Call it only on a file that passed
// the checks of datenbankoeffnenOderAnlegen with the same stand (they hold the file against its
// own version).
int datenbankMigrieren(db::Database &d, const Schemastand &stand = schemastand());

// The name of the copy kept before the file of version `von` is migrated: "kerfa.mdb.version1"
// beside the file. A file of the name that holds the same bytes as the file (a copy an earlier
// start made and ended before the commit) is the copy: no second one is made. When the name is
// taken by anything else (a copy of another file of that version, a file of the user's),
// "kerfa.mdb.version1-2", "-3", … : an earlier file is never overwritten.
QString sicherungskopieName(const QString &datenbankpfad, int von);

// Whether a file of the data folder is such a copy: named "kerfa.mdb.version1" or "…-2" and an
// SQLite database of the version its name gives. A backup leaves it out (a full copy of the
// database); a file of the user's under a name alike is taken.
bool sicherungskopieDatei(const QString &pfad, const QString &datenbankname);

// Whether a name is that of the temporary file of a copy being written: hidden and marked as
// unfinished (".kerfa.mdb.version1.unfertig-Ab12Cd"), a name only the migration makes.
bool unfertigeSicherungskopie(const QString &dateiname, const QString &datenbankname);

// Removes the temporary files of copies whose writing was cut short (a kill, a power cut), and
// nothing else; the start-up calls it before it opens the database.
void unfertigeSicherungskopienEntfernen(const QString &datenbankpfad);

// The steps themselves, without copy, check and transaction, for the caller's open transaction:
// each step N (from version N to N+1) runs when from <= N, so a file of version 1 runs every step.
void migrationsschritte(db::Database &d, int von, const Schemastand &stand = schemastand());

} // namespace kerfa
