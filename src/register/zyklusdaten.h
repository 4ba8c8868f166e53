#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kerfa {
struct AppContext;
class Settings;
namespace db { class Database; }
}

namespace kerfa::tierregister {

// The intervals of the cycle-date rule, in days (settings slots 8 to 12 and 16).
struct Zyklusintervalle
{
    int TageKalbungRindern = 40;
    int TageKalbungBesamung = 42;
    int TageBesamungTraechtigkeit = 21;
    int TageBesamungTrocken = 245;
    int Tragezeit = 285;
    int TageGeburtBesamung = 500;

    static Zyklusintervalle aus(const Settings &settings);
};

// Which run applies the rule; the runs differ in which pregnancy checks count, which due dates
// they compute and how an empty lactation number of the newest calving is taken.
enum class Zykluslauf {
    Start,            // every animal at start-up: pregnancy checks of any result
    Ereignisfenster,  // one animal after the event window changed it: successful checks only
    NurLetzte,        // bulk fill of the last-event dates; due dates emptied
    LetzteUndNaechste // bulk fill of last-event and due dates, heifer dates first
};

// The newest event row of each kind of one animal. A kind without a dated row has no date.
struct NeuesteEreignisse
{
    QDate rindern, besamung, traechtigkeit, trocken, kalbung, mlpMessung;
    // The animal has a calving row (dated or not); its lactation number (null when empty) is
    // the one of the newest row.
    bool hatKalbung = false;
    QVariant laktation;
};

// The derived fields of one animal as the rule yields them; an invalid date is stored empty.
struct Zyklusdaten
{
    QDate L_Rindern, L_Besamung, L_Traechtigkeit, L_Trocken, L_Kalbung, L_MLPMessung;
    QDate N_Rindern, N_Besamung, N_Traechtigkeit, N_Trocken, N_Kalbung;
    QVariant AnzLakt; // null = stored empty

    bool operator==(const Zyklusdaten &) const = default;
};

// The cycle-date rule for one animal: last-event dates, lactation count and due dates from its
// newest events, birth date, sex ("W"/"M") and the intervals.
Zyklusdaten zyklusregel(const NeuesteEreignisse &ereignisse, const QDate &geburtsdatum,
                        const QString &geschlecht, const Zyklusintervalle &intervalle, Zykluslauf lauf);

// Reads the newest event row of each kind, for one animal (id) or for all animals, reading each
// event table once. Of rows on the same newest date the one with the highest ID counts.
// nurErfolgreiche: only pregnancy checks with Erfolgreich = 'J' count.
QHash<qint64, NeuesteEreignisse> neuesteEreignisseLesen(db::Database &db, std::optional<qint64> id,
                                                      bool nurErfolgreiche);

// The sale locks of one animal from its treatments: the latest end (treatment date plus
// withdrawal days) for milk and for meat; no date when no treatment sets one.
struct Verkaufssperren
{
    QDate Milchverkaufssperre, Fleischverkaufssperre;
};
Verkaufssperren verkaufssperrenBerechnen(db::Database &db, qint64 id);

// The start-up pass over every animal of Tierdaten (also those that left the herd), in one
// transaction on the main connection, as zyklusdatenStartlauf: animals unchanged since the last
// start-up pass are skipped, their stored results being those the pass would write. Shows the hourglass; animals whose row could not be written
// are named in one message (the others are written); a database failure is reported with its
// German message, changes nothing and gives false.
bool zyklusdatenberechnen(AppContext &ctx);

// The start-up pass as the main window runs it, in one transaction: the start-up rule for every
// animal touched since the last start-up pass (an event row of the six cycle tables added,
// changed or deleted, the animal added, its birth date, sex or one of the twelve fields changed),
// or for every animal when that is not known (first run on a file, other intervals) or `umfang`
// asks for all. The stored results are those of a pass over every animal; how the touched
// animals are known is described at the bookkeeping in zyklusdaten.cpp. Creates its bookkeeping
// (tables Zyklusmarken, Zyklusstand and their triggers) when missing. Returns the ear tags of
// refused rows as zyklusdatenAlleBerechnen; throws db::DbError for any other failure.
enum class Startlaufumfang { Geaenderte, Alle };
struct Startlaufbericht
{
    bool vollstaendig = false;  // every animal was computed
    int gerechnet = 0;          // animals computed when not every one (-1 otherwise)
};
QStringList zyklusdatenStartlauf(db::Database &db, const Zyklusintervalle &intervalle, const QDate &heute,
                                 Startlaufumfang umfang = Startlaufumfang::Geaenderte,
                                 Startlaufbericht *bericht = nullptr);

// Registers with db::BulkWrite on this connection that a large write (1000 rows and more, and at
// least an eighth of the herd's size) drops the triggers above and the stand row for its run and
// makes the triggers again before its commit; the next start-up pass then runs over every animal.
// Done by every start-up pass on its connection and by the program for every connection its
// session opens (Sitzung::verbindungEinrichten); a connection opened otherwise that makes large
// writes into a file with the triggers registers it itself. Calling it again changes nothing.
void zyklusmarkenpauseAnmelden(db::Database &db);

// The same whole-herd pass as the bulk update runs it (modes 4 and 5), in one transaction
// on the given connection. A computed date past 31.12.9999 is stored empty. An animal whose row
// the database still refuses keeps its old values and the others are written: the result holds
// the ear tags (Lebensnr) of those animals, empty when every row was written. Throws
// db::DbError for any other failure (nothing written then).
QStringList zyklusdatenAlleBerechnen(db::Database &db, const Zyklusintervalle &intervalle, Zykluslauf lauf);

// One animal's cycle dates and sale locks recomputed from its events by the event window's rule
// (successful pregnancy checks only), in the caller's transaction or one of its own. Shows
// nothing and leaves the note fields. False when the animal is not stored. Throws db::DbError.
bool zyklusdatenNeuBerechnen(db::Database &db, const Settings &settings, qint64 id);

// The event window's pass for the animal it shows. Does nothing (false) unless geaendert is set;
// otherwise names Tierdaten changed (told also when the animal is gone), recomputes and stores
// the animal's cycle dates, sale locks and note (note date "dd.mm.yyyy"; a text that is no date
// is stored empty), runs the plausibility check and clears geaendert. db is the event window's
// own connection (ctx.db when null). True when the animal's row was written. Throws db::DbError.
bool tierzyklusdatenberechnen(AppContext &ctx, qint64 id, bool &geaendert, const QString &notizdatum,
                              const QString &notiztext, db::Database *db = nullptr);

} // namespace kerfa::tierregister

// The cycle-date passes are called by the booking, the importers and the start-up: they stay
// reachable in kerfa, where they were first offered.
namespace kerfa {
using tierregister::zyklusdatenberechnen;
using tierregister::zyklusdatenAlleBerechnen;
using tierregister::zyklusdatenStartlauf;
using tierregister::zyklusdatenNeuBerechnen;
using tierregister::tierzyklusdatenberechnen;
} // namespace kerfa
