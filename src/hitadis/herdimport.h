#pragma once

// Herd import: a herd with its inseminations, calvings and test days from an ADIS file of the
// milk-recording organisation, or the herd list HITbestd.csv (with the births list HITgeb.csv
// beside it) exported by the national cattle database HIT. Reading gives plain lists; the write
// service adds what is not stored yet and completes what is, in one transaction, and renumbers
// the inseminations and calvings of the whole database. The cycle dates are left to the
// recomputation at the next start.

#include "core/fortschritt.h"
#include "hitadis/adis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace kerfa {
struct AppContext;
namespace db {
class Database;
}
} // namespace kerfa

namespace kerfa::hitadis {

enum class Einleseformat { Adis = 0, Hit = 1 };

// The window's choices for one run.
struct HerdimportOptionen
{
    Einleseformat format = Einleseformat::Adis;
    bool mlp = true;                       // "MLP-Prüfungsergebnisse"
    bool kalbungen = true;                 // "Geburtenzugänge / Kälber"
    bool besamungen = true;                // "Besamungen"
    bool abgegangene = false;              // "Abgegangene Tiere auch miteinlesen"
    bool ohneBetriebspruefung = true;      // "Ohne Betriebsprüfung"
    bool deFormat = false;                 // "Lebensnummern der LKV in das DE-Format wandeln"
};

// Column numbers of a HIT list (-1: the header lacks the column). A later column of the same
// name counts.
struct HitSpalten
{
    int lom = -1, geburt = -1, rasse = -1, geschl = -1, lommutter = -1, zugadat = -1, abgadat = -1;
    // births list
    int datum = -1, lommutt = -1, mehrling = -1;

    static HitSpalten ausKopf(const QString &kopfzeile);
    // The names of the columns the import reads, those of ausKopf.
    static const QStringList &namen();
    bool bestandVollstaendig() const;
    bool geburtenVollstaendig() const { return lom >= 0 && datum >= 0 && lommutt >= 0; }
};

// One input line with its file and line number, for findings.
struct Eingabezeile
{
    int datei = 0;        // 1 or 2 (0: the births list)
    int zeile = 0;
    QString text;
};

// Where a line stands: its file (1 or 2; 0 for the births list, which is read after them) and
// its line. Ordered as the lines are read.
struct Zeilenort
{
    int datei = 1;
    int zeile = 0;

    bool operator<(const Zeilenort &b) const;
    bool operator==(const Zeilenort &) const = default;
    // "14", or "2/14" when the run read two files ("HITgeb.csv/14" for the births list).
    QString text(bool zweiDateien) const;
};

// The lines passed over for one reason: how many, and the first five of them in file order.
// Reads as its count.
struct Uebergangen
{
    static constexpr int Erste = 5;
    int anzahl = 0;
    QVector<Zeilenort> orte;

    // Counts the line and keeps it when it is among the first five in file order.
    void merken(const Zeilenort &ort);
    void hinzu(const Uebergangen &andere);
    // "4, 5, 14", with " …" when more lines were passed over than are named.
    QString zeilen(bool zweiDateien) const;
    operator int() const { return anzahl; }
};

// What one run read from the chosen files, before anything is written.
struct HerdimportDaten
{
    Einleseformat format = Einleseformat::Adis;
    // Why the run stops before the first question (a file that cannot be read, no or several
    // farm records, an incomplete HIT header, no master data): the message, verbatim.
    QString abbruch;

    // ADIS: the value lines by entity, each bound to the definition of its entity before it in
    // the same logical file.
    QVector<AdisSatz> stammdaten;          // 880005 that passed the farm test
    QVector<AdisSatz> abgaenge;            // 880003
    QVector<AdisSatz> mlp;                 // 880006
    QVector<AdisSatz> kalbungen;           // 880012
    QVector<AdisSatz> besamungen;          // 880013
    QVector<AdisSatz> bullen;              // 880014
    QString betriebsnummer;                // item 800004 (else characters 9-22) of the first file's last "VN880001"
    // The distinct farm numbers of the first file's "VN880001" lines, trimmed, each in the spelling
    // of its first line: the same farm in two logical files, each with its header, is one farm, and
    // numbers are compared as numbers ("   276091234567" and "000276091234567" are one).
    QStringList betriebsnummern;
    // 880005 lines refused by the farm test, and the trimmed ear tags they name (their events are
    // passed over with them).
    Uebergangen betriebsfremd;
    QStringList betriebsfremdeTiere;
    // With two files: how many lines each list took from the first; the later ones are the
    // second file's.
    int dateien = 1;
    qsizetype stammdatenAusDatei1 = 0, mlpAusDatei1 = 0, kalbungenAusDatei1 = 0, besamungenAusDatei1 = 0;
    // The place of line `index` of one of the lists stammdaten, mlp, kalbungen and besamungen.
    Zeilenort ort(const QVector<AdisSatz> &liste, qsizetype index) const;

    // HIT: the data lines of the herd list and the births list, and their columns.
    QVector<Eingabezeile> hitTiere;
    QVector<Eingabezeile> hitGeburten;
    HitSpalten bestandSpalten;
    HitSpalten geburtenSpalten;
    bool geburtenlisteGelesen = false;

    // Lines passed over while reading (value lines before any definition of their entity or
    // under a definition without an ear-tag item), and the reader's notes: a file read as UTF-8,
    // value lines longer or shorter than their definition (per entity: how many, the first
    // lines), repaired or changed definitions. The window shows the notes before its question.
    Uebergangen ohneDefinition;
    Findings befunde;

    // The counts of the confirmation question.
    int anzahlTiere() const { return int(format == Einleseformat::Adis ? stammdaten.size() : hitTiere.size()); }
    int anzahlMlp() const { return format == Einleseformat::Adis ? int(mlp.size()) : 0; }
    int anzahlKalbungen() const { return int(format == Einleseformat::Adis ? kalbungen.size() : hitGeburten.size()); }
    int anzahlBesamungen() const { return format == Einleseformat::Adis ? int(besamungen.size()) : 0; }
};

// Reads the chosen files (1 or 2, the first one first) whole, without changing them. For the HIT
// format the births list is `geburtenliste` (empty: none beside the herd list).
HerdimportDaten herdimportLesen(const QStringList &dateien, const HerdimportOptionen &optionen,
                                const QString &geburtenliste = {});
// The same from bytes already read (tests, benchmark).
// `namen`: the files' names for the messages (an empty file is refused by its name).
HerdimportDaten herdimportAusBytes(const QList<QByteArray> &dateien, const HerdimportOptionen &optionen,
                                   const QByteArray *geburtenliste = nullptr, const QStringList &namen = {});

// The births list "HITgeb.csv" in the folder, found whatever the case of its name; empty when
// there is none.
QString geburtenlisteSuchen(const QString &ordner);

// What the import did. Every value line read and not stored is counted by its reason, with the
// first of its lines.
struct HerdimportErgebnis
{
    // False when the run took no animal: then nothing was written (the transaction was taken
    // back) and the program goes on.
    bool gespeichert = false;
    int dateien = 1;               // files read (their lines are named "file/line" when 2)
    // The reader's notes about the entities it read (HerdimportDaten::befunde): a file read as
    // UTF-8, value lines longer or shorter than their definition, repaired definitions.
    Findings hinweise;
    int neueTiere = 0, vorhandeneTiere = 0;
    int neueBesamungen = 0, vorhandeneBesamungen = 0;
    int neueKalbungen = 0, vorhandeneKalbungen = 0;
    int neueMlp = 0, vorhandeneMlp = 0;
    int geburtsdatumErsetzt = 0;   // animals without a birth date that got the working date
    Uebergangen abgegangen;        // departed animals not imported (the box was not ticked)
    int tierzeilen = 0;            // animal lines looked at

    // passed over by our own checks of the lines
    Uebergangen ohneLebensnummer;      // blank ear tag
    Uebergangen lebensnummerZuLang;    // ear tag longer than its column
    Uebergangen kurzeZeilen;           // a CSV line too short for a column in use
    Uebergangen ohneDefinition;        // value lines that no definition can cut
    Uebergangen ungueltigeZahlen;      // a number too large for its column
    Uebergangen bullennummerZuLang;    // bull ear tag longer than its column
    Uebergangen ohneDatum;             // event lines of an imported animal without a readable date
    // passed over with their animal, or without one
    Uebergangen abgegangeneEreignisse; // events of the departed animals not imported
    Uebergangen betriebsfremd;         // animal lines refused by the farm test
    Uebergangen betriebsfremdeEreignisse;
    Uebergangen ohneTier;              // events whose ear tag names no animal line of the file
    Uebergangen geburtenOhneSpalten;   // births of a births list without LOM, DATUM or LOMMUTT

    int uebergangen() const
    {
        return ohneLebensnummer + lebensnummerZuLang + kurzeZeilen + ohneDefinition + ungueltigeZahlen
            + bullennummerZuLang + ohneDatum;
    }
    // Every value line read and not stored: the lines above and those passed over with their
    // animal or for want of one.
    int nichtEingelesen() const
    {
        return uebergangen() + abgegangen + abgegangeneEreignisse + betriebsfremd + betriebsfremdeEreignisse + ohneTier
            + geburtenOhneSpalten;
    }
};

// Converts every stored 15-digit ear tag to the German form (animals and their parents, bulls of
// the inseminations, calves and sires of the calvings, the semen tank and the ear-tag stock) in
// the caller's transaction. Returns the number of rows changed.
int gespeicherteLebensnummernWandeln(db::Database &db);

// Runs the import of what was read: the conversion of the stored numbers when `gespeicherteWandeln`
// (only with optionen.deFormat), the animals with their events, the renumbering of inseminations
// and calvings of the whole database. Everything in one transaction: a failure throws db::DbError
// and leaves the database as it was; its message names what failed and why, and ends with
// nichtsGespeichertText(). `fortschritt` is told after each imported animal (animals
// done, daten.anzahlTiere()).
HerdimportErgebnis herdimportSchreiben(AppContext &ctx, const HerdimportDaten &daten, const HerdimportOptionen &optionen,
                                       bool gespeicherteWandeln, const Fortschritt &fortschritt = {});

// Numbers the inseminations (a new count after 100 days or more, and for each animal) and the
// calvings (by distinct date) of the whole database, and sets each calved animal's AnzLakt.
void besamungenUndKalbungenNummerieren(db::Database &db);

// The window's texts.
QString keineDateiText();
QString gleicheDateiText();
QString bestandVorhandenFrage(const QString &z);
QString keineBetriebsnummerText();
QString mehrereBetriebsnummernText(int anzahl);
QString hitKopfText();
QString keineStammdatenText();
// The farm test failed for every master-data line: the file's farm number (880001) and those of
// the herd-membership lines (880003) differ.
// `abgewiesen`: the animal lines refused, counted and named.
QString betriebsnummernVerschiedenText(const QString &datei, const QStringList &tiere, const Uebergangen &abgewiesen = {},
                                       bool zweiDateien = false);
QString uebernahmeFrage(const HerdimportDaten &daten, const HerdimportOptionen &optionen, const QString &z);
QString umwandlungsFrage(const QString &z);
QString geburtsdatumText(int anzahl, const QString &arbeitsdatum);
QString ergebnisText(const HerdimportErgebnis &e, const QString &z);
// Every value line read and not stored, by reason, each with the first of its lines; empty when
// nothing was passed over.
QString uebergangenText(const HerdimportErgebnis &e, const QString &z);
// A run that took no animal: nothing was stored, and why.
QString nichtsEingelesenText(const HerdimportErgebnis &e, const QString &z);
// The last sentence of a failed import: its one transaction was taken back.
QString nichtsGespeichertText();

} // namespace kerfa::hitadis
