#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kerfa {

struct AppContext;

// The files a backup leaves in the data folder while it works, and the swap of a restore.
//
// A restore unpacks the archive into a hidden working folder ".rueckgewinnung-XXXXXX" of the
// data folder and checks everything there. Then it writes its plan into that folder (atomically)
// and moves the files into place one rename each; the file each one replaces goes into a dated
// folder beside the data ("Vor_Rueckgewinnung_<date>_<time>"). When every file is in place the
// plan is marked as swapped; the replaced files stay until the restored database has opened
// once. The start-up reads what is left: a working folder without a plan is dropped (nothing of
// the data was touched), a plan not yet swapped is finished or, when that fails, undone, and a
// swapped plan's folders are removed after the database opened.
namespace rueckgewinnung {

struct Plan
{
    QString archiv;         // the archive's file name, for the messages
    QString ablage;         // the dated folder in the data folder that takes the replaced files
    QStringList namen;      // the files moved into the data folder, in this order
    QSet<QString> ersetzt;  // those of namen that replaced a file of the data folder
    bool getauscht = false; // every file is in place
    bool rueckgaengig = false; // the swap failed and could not be undone in full: undo at start
};

// The pattern of the working folders in the data folder.
QString arbeitsordnerMuster();
// A new name for the folder of the replaced files, not yet used in datenordner.
QString ablagename(const QString &datenordner, const QDateTime &jetzt);

// Writes the plan into the working folder in one step. False with the German reason.
bool planSchreiben(const QString &arbeitsordner, const Plan &plan, QString *fehler);
// The plan of a working folder; none when there is none or it is unreadable (written in one
// step, so a readable plan is complete).
std::optional<Plan> planLesen(const QString &arbeitsordner);

// Moves the files of the plan from the working folder into the data folder, each replaced file
// into the plan's folder beside the data first. Takes up where an interrupted run stopped: a file
// no longer in the working folder is in place already. On success the plan is marked as swapped.
// False with the German reason when a file cannot be moved; the caller undoes then.
bool tauschen(const QString &datenordner, const QString &arbeitsordner, Plan &plan, QString *fehler);
// Puts every replaced file back and removes the files that came from the archive. False when a
// replaced file could not be put back (it stays in the plan's folder).
bool zuruecknehmen(const QString &datenordner, const QString &arbeitsordner, const Plan &plan);

// For tests of a crash in the middle of the swap: called after each file moved into place with
// the number moved so far.
extern std::function<void(int)> nachTauschschritt;

// The names under which a backup builds its archive and the database snapshot in the data
// folder (hidden, so that neither the file list nor a backup takes them).
QString teilarchivname(const QString &archivname);
QString abbildname(const QString &datenbankname);
// The name of the compacted copy that the compaction writes beside the database and renames over
// it ("kerfa.$$$" for "kerfa.mdb").
QString komprimatname(const QString &datenbankname);

// Start-up, after the single-instance lock and before the database is opened: finishes or undoes
// a restore that was cut short (with a message saying which) and removes what a killed backup
// left (its unfinished archive, libzip's temporary copy of it, the database snapshot and
// SQLite's journal of it), what a killed compaction left (the compacted copy and its journal)
// and what earlier saves of the settings left (einstellungsresteEntfernen). Only regular files
// are removed: a folder of such a name is the user's, and a
// symbolic link of such a name stays as it is (the program writes none, and its target is not
// touched).
void beimStartAufraeumen(AppContext &ctx);
// After the database opened at start-up: removes the replaced files of a finished restore and its
// working folder.
void nachDemOeffnenAufraeumen(AppContext &ctx);

} // namespace rueckgewinnung
} // namespace kerfa
