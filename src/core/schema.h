#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kerfa {

namespace db { class Database; }

// One field of a table of kerfa.mdb, in Jet words: type "TEXT" (with its width), "MEMO", "SHORT",
// "LONG", "SINGLE", "CURRENCY", "DATETIME" or "COUNTER". index is the Jet name of the plain
// ascending index on the field, or empty when the field has none.
struct FeldDefinition
{
    QString name;
    QString typ;
    int breite = 0;
    QString index;
};

struct TabellenDefinition
{
    QString name;
    std::vector<FeldDefinition> felder;
};

// The 21 tables of kerfa.mdb in create order, each with its fields in column order. The indexes
// of a table are created right after it, in the order of its fields (122 in all).
const std::vector<TabellenDefinition> &datenbankschema();

// The 72 default breeds ("Name" + blank + two-digit HIT code) in the order of their IDs 1..72.
const QStringList &standardrassen();

// SQLite keeps one name space for the indexes of all tables, Jet one per table: the stored name
// is the table name, "_" and the Jet index name, e.g. "Tierdaten_lebensnr".
QString sqliteIndexName(const QString &table, const QString &jetIndexName);

// The declared SQLite column type of a field: keeps SQLite's type affinity right and lets the
// database layer recover the Jet type (e.g. "TEXT(16)", "SHORT INTEGER", "CURRENCY REAL").
QString deklarierterTyp(const FeldDefinition &feld);

// The CREATE TABLE statement of a table, width and date checks included; with wennFehlend
// "CREATE TABLE IF NOT EXISTS".
QString createTableStatement(const TabellenDefinition &tabelle, bool wennFehlend = false);

// The program's own bookkeeping tables beside the 21 tables of the herd, in create order:
// - Pocketimportdateien (Dateiname, Pruefsumme, Gebucht, ID): the handheld's returned files
//   whose lines are booked, by name and SHA-256 of their bytes, until the file is known to be
//   deleted;
// - Offenemeldungen (Art, Satz, Dateilaenge, ID): HIT notices booked in a transaction and not
//   yet appended to their notice file.
// A new file gets them at creation (verwaltungstabellenAnlegen), a file of version 2 or lower from
// migration step 2 (which keeps its own definitions); nothing else creates them. The opening
// check does not ask for them.
const std::vector<TabellenDefinition> &verwaltungstabellen();

// Creates the bookkeeping tables the open file lacks ("CREATE TABLE IF NOT EXISTS"), in the
// caller's transaction when one is open: the last step of the creation of a new file.
void verwaltungstabellenAnlegen(db::Database &d);

// Called after each finished step of the creation (tables 1..21, then 22 for the breeds); a
// throwing observer aborts the creation. For tests of the all-or-nothing creation.
using AnlegenBeobachter = std::function<void(int schritt)>;

// Creates kerfa.mdb at datenbankpfad with all tables, indexes and default breeds. The file is
// built under a temporary name in the same folder and renamed into place only when complete, so
// a failed creation never leaves a half-made kerfa.mdb behind. Throws db::DbError (German
// message) on failure; an existing file at datenbankpfad is never replaced.
void datenbankanlegen(const QString &datenbankpfad, const AnlegenBeobachter &beobachter = {});

// The version of the schema this program writes, kept in the file's "PRAGMA user_version".
// Files of an earlier version are brought to it by the migration chain (core/migration.h).
inline constexpr int Datenbankversion = 3;

// The schema version of an open database; a file without one (0) counts as version 1.
int datenbankversion(db::Database &d);

// The first table or field of datenbankschema() the open file lacks, as a German sentence;
// empty when every table holds every field (further tables and fields are allowed).
QString fehlenderSchemateil(db::Database &d);

// SQLite's page check over the whole file ("PRAGMA quick_check"); false when it finds damage,
// with SQLite's first finding in befund. Throws db::DbError when the file cannot be read at all.
bool datenbankpruefen(db::Database &d, QString *befund = nullptr);

// Start-up: opens kerfa.mdb at datenbankpfad, creating it first when no file exists. A file that
// exists but is empty, no SQLite database, damaged, of a later schema version or missing a table
// or field of this program is refused with db::DbError and left as it is (it is only read).
// Without seitenpruefung the page check (datenbankpruefen) is left out: for a file known to be
// exactly as this program closed it (see Sitzung).
std::unique_ptr<db::Database> datenbankoeffnenOderAnlegen(const QString &datenbankpfad, bool seitenpruefung = true);

// The checks of datenbankoeffnenOderAnlegen on a file that must exist (it is never created): the
// start-up's own test, also for a database unpacked from a backup before it may replace the live
// one. anzeigename is how the messages call a file that is not the live database (e.g. "kerfa.mdb
// aus der Backup-Datei ..."); their refusals then give no advice to restore a backup. Empty: the
// live database, called by its path. Throws db::DbError (German message) when the file is refused.
std::unique_ptr<db::Database> datenbankoeffnenGeprueft(const QString &datenbankpfad, bool seitenpruefung = true,
                                                       const QString &anzeigename = {});

} // namespace kerfa
