#pragma once

#include "aenderungsmelder.h"

#include <QString>

namespace kerfa {

class Ui;
class Clock;
class Settings;
class HerdGrid;
class Sitzung;
namespace db { class Database; }

// The program's shared state, handed to every window: the hand-over values between windows and
// the services (database, settings, dialogs, clock, herd grid). There are no free globals.
struct AppContext
{
    // Data folder, without a trailing separator; every file of the program lies in it.
    QString Programmpfad;
    // Full path of kerfa.mdb.
    QString Datenbankpfad;
    // Working date "dd.mm.yyyy".
    QString Arbeitsdatum;
    // "Neu", "Ändern" or an event kind "0".."9".
    QString Eingabemodus;
    int AktuelleTierzeile = 0;
    // A text handed to the next window: the animal panel's text to print, or "xyz" after the
    // spreadsheet program could not be reached; the text window empties it when it opens. Data
    // for one window (the calf the event window hands to the animal editor) go as its arguments.
    QString Uebergabetext;
    QString Listendatei;
    QString Hilfeschluessel;
    // The main window's reload mark: ListeNeuLesen = 1 makes its next activation reload the herd
    // grid (set when the notifier below reports a commit that wrote Tierdaten, or when the grid's
    // field list changed); every load of the grid clears it. The event window reaches the grid
    // through the notifier, like every other writer.
    int ListeNeuLesen = 0;
    QString HitMeldeordner;
    QString Zeilenumbruch = QStringLiteral("\n");

    Ui *ui = nullptr;
    Clock *clock = nullptr;
    Settings *settings = nullptr;
    db::Database *db = nullptr;
    HerdGrid *herdGrid = nullptr;
    // The run of the program: owner of the open database, the single-instance lock and the
    // settings (db and settings above point into it when it made them).
    Sitzung *sitzung = nullptr;
    // Changed tables and a reopened database, told after the commit (core/aenderungsmelder.h).
    Aenderungsmelder aenderungen;

    // A file in the data folder.
    QString path(const QString &fileName) const;
};

// The data folder: $KERFA_HOME when set, else the per-user application data folder.
// The folder is created when missing.
QString defaultProgrammpfad();

} // namespace kerfa
