#pragma once

#include "settings.h"

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

namespace kerfa {

struct AppContext;
struct Schemastand;
namespace db { class Database; class DbError; }

// One run of the program on one data folder: the single-instance lock, the open kerfa.mdb and
// the settings. The application creates it once and hands it to every window through the
// context (AppContext::sitzung, with db and settings pointing into it). It can close the database
// and open it again, for the actions that replace the file (compaction, restore of a backup),
// and it ends the program without the shut-down steps.
//
// What a reopen invalidates: closing the database (datenbankSchliessen, and so datenbankOeffnen,
// datenbankNeuOeffnen, datenbankErsetzen) destroys the db::Database object. Every reference or
// pointer to it taken before (AppContext::db, datenbank(), a logic class's db::Database &) and
// everything made on it (PreparedStatement, RowReader, BulkWrite, IndexPause, Savepoint; no
// Transaction may be open) dangles. Recordsets are copies and stay readable, but show the old
// file. Every opening after the first emits AppContext::aenderungen.datenbankErsetzt() once
// AppContext::db points to the new object: a holder that outlives the action listens to it and
// takes the database from the context again. The windows' logic classes that keep a
// db::Database & live only while their modal window is open, and no action that replaces the
// file runs while one of them is open.
class Sitzung
{
public:
    // Registers itself in ctx. ctx.settings keeps a store set before (tests bring their own);
    // otherwise it points to the session's own.
    explicit Sitzung(AppContext &ctx);
    ~Sitzung();
    Sitzung(const Sitzung &) = delete;
    Sitzung &operator=(const Sitzung &) = delete;

    AppContext &context() { return m_ctx; }
    Settings &einstellungen();

    // --- single instance ---
    enum class Sperre { Erhalten, AndereInstanz, NichtSchreibbar };
    // Takes the lock file "kerfa.lock" in the data folder. A lock left by a crashed run is taken
    // over; another running instance or a folder that cannot be written refuses.
    Sperre sperren();
    bool gesperrt() const { return m_lock != nullptr; }

    // --- database ---
    // Opens ctx.Datenbankpfad, creating the file when missing (datenbankoeffnenOderAnlegen, which
    // holds it against its own version), upgrades a file of an earlier version
    // (datenbankMigrieren, which then holds it against the newest schema) and sets ctx.db. Throws
    // db::DbError (German message) and leaves ctx.db empty when it refuses.
    // The page check over the whole file runs only when the file is not known to be as this
    // program closed it: no stamp of the last clean close (first start, crash, damage), or the
    // file differs from it (changed or replaced outside the program). See docs/storage.md.
    void datenbankOeffnen();
    // The schema the opening check and the upgrade hold the file against; null: the program's
    // own (schemastand()). Tests set a schema one step ahead to try the next version's upgrade.
    const Schemastand *schemaVorgabe = nullptr;
    // Closes the database; ctx.db is empty afterwards. No transaction may be open. A clean close
    // (no damage met, no journal left) stamps the file (stempeldatei) for the next opening.
    void datenbankSchliessen();
    // Whether the last datenbankOeffnen ran the page check.
    bool seitenGeprueft() const { return m_seitenGeprueft; }
    // The side file that holds the stamp of the last clean close: "kerfa.mdb.stand" beside the
    // database.
    QString stempeldatei() const;
    // Closes and opens the file again, with every start-up check; tells datenbankErsetzt.
    void datenbankNeuOeffnen();
    // Puts a finished database file in place of kerfa.mdb (compaction, restore): the database is
    // closed, the file renamed over kerfa.mdb in one step and, with danachOeffnen, opened again
    // (otherwise it stays closed, for an action that ends the program next). When the rename
    // fails, the old kerfa.mdb is opened again and the reason is returned; empty on success. A file
    // that is refused when opened throws db::DbError as datenbankOeffnen does.
    QString datenbankErsetzen(const QString &neueDatei, bool danachOeffnen = true);
    db::Database *datenbank() const { return m_db.get(); }
    bool datenbankOffen() const { return m_db != nullptr; }
    // What every connection the session opens gets besides its binding to the change notifier
    // (aenderungenMelden), once it is open and migrated, before datenbankErsetzt: the program
    // registers the bulk-write hooks of its libraries there (db::BulkWrite). Empty: nothing.
    std::function<void(db::Database &)> verbindungEinrichten;

    // The text shown when the database is refused, at start-up or later: the file's path, that
    // the program ends, and the reason (for a damaged file the advice to restore a backup).
    QString abweisungstext(const QString &grund) const;

    // --- end ---
    // Ends the program at once, without the shut-down steps: runs beenden (once) and marks the
    // run as ended, so a shut-down under way stops after its current step.
    void programmBeenden();
    bool beendet() const { return m_beendet; }
    // What ends the program; the main window sets it. Empty in tests that only record the end.
    std::function<void()> beenden;
    // Made by a main-window logic that found no session in its context (tests, benchmark): the
    // next logic on the same context makes its own.
    bool vonHauptfensterAngelegt = false;

private:
    void beschaedigt(const db::DbError &e);

    AppContext &m_ctx;
    Settings m_settings;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<db::Database> m_db;
    bool m_beendet = false;
    bool m_beschaedigtGemeldet = false;
    bool m_seitenGeprueft = false;
    bool m_einmalGeoeffnet = false;
};

} // namespace kerfa
