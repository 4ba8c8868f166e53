#pragma once

#include <QString>

namespace kerfa {

namespace db {
class Database;
}

// Brings a file of an earlier schema version (PRAGMA user_version, 0 read as 1) to
// Datenbankversion (core/schema.h). Before the first change it copies the file beside it
// (sicherungskopieName), so the earlier state stays at hand; then it runs every step from the
// file's version on in one transaction and sets the new version in the same transaction, so a
// failure or a crash leaves the file as it was. Returns the version the file had (equal to
// Datenbankversion when nothing was to do). Throws db::DbError with a German message naming the
// file. Call it only on a file that passed the checks of datenbankoeffnenOderAnlegen.
int datenbankMigrieren(db::Database &d);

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

// The steps themselves, without copy and transaction, for the caller's open transaction: each
// step N (from version N to N+1) runs when from <= N, so a file of version 1 runs every step.
void migrationsschritte(db::Database &d, int von);

} // namespace kerfa
