#pragma once
// The handheld import: the event files returned by the handheld ("00_<ID>.P90" in the data
// folder) are read, their lines flagged "N" booked into the event tables with the follow-up
// effects of the booking rules, a log written to LISTE.TXT and the files deleted.
//
// Everything is booked in one transaction, together with the names and SHA-256 digests of the
// files read (table Pocketimportdateien) and the birth notices due (table Offenemeldungen). The
// files are deleted, the log written and the notices appended only after the commit; a failure
// takes back every row and stock change and keeps every file. A crash after the commit books
// nothing twice: the next import finds each file it would read among the booked ones (same name,
// same bytes), deletes it unread and says so, and the notices are appended by the next import or
// start (core/hitmeldung.h, offeneHitmeldungenSchreiben).
#include "core/db/database.h"
#include "core/findings.h"
#include "core/fortschritt.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kerfa {
struct AppContext;
}


namespace kerfa::handheld {

class DeviceTransfer;

// The returned files of the data folder: every "00_*.P90" except the animal file (in any
// spelling), in ascending order of the names.
QStringList importdateienlisten(const QString &ordner);

// The seven head lines of the import log.
QStringList protokollkopf();
// One log line: the animal ID (trimmed, cut and padded to 10), the section name without its "#"
// padded to 11, then every field followed by ";".
QString protokollzeile(const QString &tierId, const QString &abschnittsname, const QStringList &felder);

// Data lines of the files that would be booked: the import's reading rules without the date and
// duplicate tests (section line, flag "N" at the section's flag position). Only files whose
// name holds an ID of an animal in the herd count, as only those are imported. Returns the
// names of the files holding such a line.
QStringList dateienMitNeuenBuchungen(AppContext &ctx, const QStringList &dateinamen);

// A returned file that could not be deleted after its bookings were stored.
struct NichtGeloeschteDatei
{
    QString pfad;   // full path
    QString grund;  // German reason
};

struct Importergebnis
{
    enum class Ausgang {
        Gebucht,     // committed; files deleted (see nichtGeloescht), log written
        Abgelehnt,   // stopped before anything was booked (a file unreadable, a number out of range)
        Fehlgeschlagen // a write failed: everything rolled back, every file kept
    };
    Ausgang ausgang = Ausgang::Gebucht;
    // Bookings per section: Rindern, Besamung, Trächtigkeit, Trockenstellung, Kalbung, Behandlung.
    std::array<int, 6> anzahl{};
    QStringList protokoll;          // the log's lines as written (head lines included)
    QString fehler;                 // German message when not booked
    QString protokollFehler;        // German reason when the log could not be written
    QStringList gelesen;            // the files read (and deleted when booked)
    QStringList bereitsGebucht;     // files booked by an earlier import, deleted now without booking
    QList<NichtGeloeschteDatei> nichtGeloescht; // files that could not be deleted
    bool gekuerzt = false;          // a text was cut to its column (marked in the log)
    int betriebsnummerHinweise = 0; // calvings booked without a 12-digit farm number
    Findings meldebefunde;          // refusals of birth notices
};

// The import runs in three steps, as the other importers read, then write: reading the files
// (pocketdateienLesen, writes nothing), booking what was read in one transaction
// (pocketdatenBuchen), and the work after the commit (pocketimportAbschliessen: the files
// deleted, the log, the notices). pocketImportieren runs them in order.

// The herd as the reading needs it: the ear tag of every animal by its ID.
using Pockettiere = QHash<qint64, QString>;
Pockettiere pockettiere(db::Database &db);

// The files booked by earlier imports and not yet known to be deleted: their entries' IDs in
// Pocketimportdateien by name + "/" + digest, and the names by ID.
struct GebuchteDateien
{
    QHash<QString, QList<qint64>> eintraege;
    QHash<qint64, QString> namen;
};
GebuchteDateien gebuchteDateien(db::Database &db);

// A file of a known animal, as read.
struct GeleseneDatei
{
    QString name;
    QString idText;          // the ID as the name holds it
    qint64 tierId = 0;
    QString lebensnr;
    QString pruefsumme;      // SHA-256 of the bytes, hex
    bool bereitsGebucht = false;
    QList<qint64> eintraege; // the IDs of its entries in Pocketimportdateien
};

// A line to book, converted.
struct Datenzeile
{
    int datei = 0;         // index into the files read
    int zeile = 0;         // 1-based line of the file
    int abschnitt = 0;     // 0..5
    QStringList felder;    // converted, as the follow-up effects use them
    QDate datum;
    db::Fields spalten;    // the row as stored (moved out when booked)
    QStringList protokoll; // as the log shows them: texts as stored, a cut text marked
};

struct Pocketdaten
{
    std::vector<GeleseneDatei> dateien; // the files of known animals, in the order given
    std::vector<Datenzeile> zeilen;     // the lines flagged "N" with a valid date, in file order
    // Entries of files booked by earlier imports that are neither read now nor in the folder.
    QList<qint64> erledigteEintraege;
    QString fehler; // German message when the files cannot be imported (then nothing is booked)
};

// Reads the named files of `ordner` in the given order: every line of every file of an animal of
// `tiere`, its fields converted. A file that cannot be read or a number out of range gives
// `fehler`. A file booked by an earlier import (same name, same bytes, see `gebucht`) is not
// booked again; its section lines still carry over to the next file, as when it was booked.
// Writes nothing. `fortschritt` is told after each file (files done, files named).
Pocketdaten pocketdateienLesen(const QString &ordner, const QStringList &dateinamen, const Pockettiere &tiere,
                               const GebuchteDateien &gebucht, const QString &zeilenumbruch,
                               const Fortschritt &fortschritt = {});

// What the booking stored.
struct Pocketbuchung
{
    std::array<int, 6> anzahl{};    // bookings per section
    int betriebsnummerHinweise = 0; // calvings booked without a 12-digit farm number
    int meldungen = 0;              // birth notices stored
    std::vector<bool> gebucht;      // per line of Pocketdaten::zeilen: booked, not left aside
};

// Books the lines read in one transaction, together with the files read (their entries in
// Pocketimportdateien, set in `daten`) and the birth notices due; the entries in
// daten.erledigteEintraege are removed. A failure throws and takes back every row and stock
// change. With einBuchungJeTag a line is left aside when its table already holds a row of that
// animal and day (this run's rows count).
Pocketbuchung pocketdatenBuchen(AppContext &ctx, Pocketdaten &daten, bool einBuchungJeTag);

// The work after the commit: deletes the files read and their entries, writes the log to
// LISTE.TXT and appends the notices; fills `ergebnis` (Gebucht).
void pocketimportAbschliessen(AppContext &ctx, const Pocketdaten &daten, const Pocketbuchung &buchung,
                              Importergebnis &ergebnis);

// Imports the named files of ctx.Programmpfad in the given order: the notices left by an earlier
// import, then the three steps. Asks and shows nothing. `fortschritt` as for the reading.
Importergebnis pocketImportieren(AppContext &ctx, const QStringList &dateinamen, bool einBuchungJeTag,
                                 const Fortschritt &fortschritt = {});

// The closing message with the six counts.
QString importabschlusstext(const Importergebnis &ergebnis, const QString &zeilenumbruch);

// The lines the log has after the booked lines: what the mark of a cut text means, the files
// booked by an earlier import and deleted now, every file that could not be deleted.
QStringList protokollanhang(const Importergebnis &ergebnis);

// The warning about files that could not be deleted: their count, the first few of them and
// the advice once; every file is listed in the log. Empty when all were deleted.
QString nichtGeloeschtText(const Importergebnis &ergebnis, const QString &ordner, const QString &zeilenumbruch);
// How many files the warning names; the log lists them all.
inline constexpr int NichtGeloeschtGenannt = 5;

// The message about files booked by an earlier import that ended after its commit. Empty when
// there were none.
QString bereitsGebuchtText(const Importergebnis &ergebnis, const QString &zeilenumbruch);

// The import window's actions.
class PocketimportLogik
{
public:
    PocketimportLogik(AppContext &ctx, DeviceTransfer &transfer);

    static QString standardordner();
    // PocketOrdner, else the standard folder.
    QString ordnerVorgabe() const;
    QStringList importdateienlisten() const;
    // Step 1: copies the returned files from the handheld into the data folder and says so.
    void schritt1(const QString &ordnertext);
    enum class Schritt2 { Nichts, Abgebrochen, Gebucht };
    // Step 2: the question when the duplicate test is off, the import, its messages. Gebucht:
    // the log is ready in ctx.Listendatei and the window shows it and closes.
    Schritt2 schritt2(bool einBuchungJeTag);
    // After Gebucht: the log was written and can be shown.
    bool protokollBereit() const { return m_protokollBereit; }
    // "&Schließen": stores the folder text as it is.
    void schliessen(const QString &ordnertext);

private:
    AppContext &m_ctx;
    DeviceTransfer &m_transfer;
    bool m_protokollBereit = false;
};

} // namespace kerfa::handheld
