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

// What a step of the migration chain adds to the herd's tables: the field feld of the table
// tabelle, or with feld empty the whole table. Names as datenbankschema() spells them.
struct Schemazusatz
{
    QString tabelle;
    QString feld;
};

// One step of the migration chain: brings a file of version von to von + 1. The step writes out
// what it changes itself (datenbankschema() is always the newest schema, not that of von + 1) and
// names in neu every table and field of the herd it adds: a file of version von or lower lacks
// them, so the opening check before the upgrade does not ask for them.
struct Migrationsschritt
{
    int von = 0;
    std::function<void(db::Database &)> ausfuehren;
    std::vector<Schemazusatz> neu;
};

// The schema a program knows: its version, the tables of that version (the newest) and the steps
// that bring a file of an earlier version there, in the order of von. The opening check and the
// upgrade take it as an argument; schemastand() is the program's own (Datenbankversion,
// datenbankschema() and the steps of core/migration.cpp). A test hands them a schema one step
// ahead, to try the next version's upgrade on the files of this one. The creation of a new file
// always makes the program's own schema.
struct Schemastand
{
    int version = Datenbankversion;
    std::vector<TabellenDefinition> tabellen;
    std::vector<Migrationsschritt> schritte;
};
const Schemastand &schemastand();

// The tables and fields a file of the given version must hold: stand.tabellen without what the
// steps from that version on add. For the newest version all of stand.tabellen.
std::vector<TabellenDefinition> schemaDerVersion(int version, const Schemastand &stand = schemastand());

// The schema version of an open database; a file without one (0) counts as version 1.
int datenbankversion(db::Database &d);

// The first table or field of tabellen (without it: of datenbankschema(), the newest) the open
// file lacks, as a German sentence; empty when every table holds every field (further tables and
// fields are allowed).
QString fehlenderSchemateil(db::Database &d);
QString fehlenderSchemateil(db::Database &d, const std::vector<TabellenDefinition> &tabellen);

// SQLite's page check over the whole file ("PRAGMA quick_check"); false when it finds damage,
// with SQLite's first finding in befund. Throws db::DbError when the file cannot be read at all.
bool datenbankpruefen(db::Database &d, QString *befund = nullptr);

// Start-up: opens kerfa.mdb at datenbankpfad, creating it first when no file exists. A file that
// exists but is empty, no SQLite database, of a later schema version than stand's, missing a
// table or field its own version must have (schemaDerVersion) or damaged is refused with
// db::DbError and left as it is (it is only read). The file is not yet upgraded: a file of an
// earlier version may lack what later steps add; datenbankMigrieren (core/migration.h) brings it
// up and then holds it against the newest schema. Without seitenpruefung the page check
// (datenbankpruefen) is left out: for a file known to be exactly as this program closed it (see
// Sitzung).
std::unique_ptr<db::Database> datenbankoeffnenOderAnlegen(const QString &datenbankpfad, bool seitenpruefung = true,
                                                          const Schemastand &stand = schemastand());

// The checks of datenbankoeffnenOderAnlegen on a file that must exist (it is never created): the
// start-up's own test before the upgrade, also for a database unpacked from a backup before it
// may replace the live one (a file of an earlier version passes and is upgraded when it is next
// opened). anzeigename is how the messages call a file that is not the live database (e.g.
// "kerfa.mdb aus der Backup-Datei ..."); their refusals then give no advice to restore a backup.
// Empty: the live database, called by its path. Throws db::DbError (German message) when the file
// is refused.
std::unique_ptr<db::Database> datenbankoeffnenGeprueft(const QString &datenbankpfad, bool seitenpruefung = true,
                                                       const QString &anzeigename = {},
                                                       const Schemastand &stand = schemastand());

} // namespace kerfa
