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
    int betriebssaetze = 0;                // "VN880001" lines of the first file

    // HIT: the data lines of the herd list and the births list, and their columns.
    QVector<Eingabezeile> hitTiere;
    QVector<Eingabezeile> hitGeburten;
    HitSpalten bestandSpalten;
    HitSpalten geburtenSpalten;
    bool geburtenlisteGelesen = false;

    // Lines passed over while reading (value lines before any definition of their entity or
    // under a definition without an ear-tag item), the first of their line numbers ("line", or
    // "file/line" with two files), and the reader's notes.
    int ohneDefinition = 0;
    QStringList ohneDefinitionZeilen;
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
HerdimportDaten herdimportAusBytes(const QList<QByteArray> &dateien, const HerdimportOptionen &optionen,
                                   const QByteArray *geburtenliste = nullptr);

// The births list "HITgeb.csv" in the folder, found whatever the case of its name; empty when
// there is none.
QString geburtenlisteSuchen(const QString &ordner);

// What the import did. Lines passed over by our own checks are counted by reason.
struct HerdimportErgebnis
{
    int neueTiere = 0, vorhandeneTiere = 0;
    int neueBesamungen = 0, vorhandeneBesamungen = 0;
    int neueKalbungen = 0, vorhandeneKalbungen = 0;
    int neueMlp = 0, vorhandeneMlp = 0;
    int geburtsdatumErsetzt = 0;   // animals without a birth date that got the working date
    int abgegangen = 0;            // departed animals not imported (the box was not ticked)
    int tierzeilen = 0;            // animal lines looked at

    // passed over and counted
    int ohneLebensnummer = 0;      // blank ear tag
    int lebensnummerZuLang = 0;    // ear tag longer than its column
    int kurzeZeilen = 0;           // a CSV line too short for a column in use
    int ohneDefinition = 0;        // value lines that no definition can cut
    int ungueltigeZahlen = 0;      // a number too large for its column
    int bullennummerZuLang = 0;    // bull ear tag longer than its column
    int ohneDatum = 0;             // event lines of an imported animal without a readable date
    // The first line numbers of the ADIS lines passed over ("line", or "file/line").
    QStringList uebergangeneZeilen;

    int uebergangen() const
    {
        return ohneLebensnummer + lebensnummerZuLang + kurzeZeilen + ohneDefinition + ungueltigeZahlen
            + bullennummerZuLang + ohneDatum;
    }
};

// Converts every stored 15-digit ear tag to the German form (animals and their parents, bulls of
// the inseminations, calves and sires of the calvings, the semen tank and the ear-tag stock) in
// the caller's transaction. Returns the number of rows changed.
int gespeicherteLebensnummernWandeln(db::Database &db);

// Runs the import of what was read: the conversion of the stored numbers when `gespeicherteWandeln`
// (only with optionen.deFormat), the animals with their events, the renumbering of inseminations
// and calvings of the whole database. Everything in one transaction: a failure throws db::DbError
// and leaves the database as it was. `fortschritt` is told after each imported animal (animals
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
QString betriebsnummernVerschiedenText(const QString &datei, const QStringList &tiere);
QString uebernahmeFrage(const HerdimportDaten &daten, const HerdimportOptionen &optionen, const QString &z);
QString umwandlungsFrage(const QString &z);
QString geburtsdatumText(int anzahl, const QString &arbeitsdatum);
QString ergebnisText(const HerdimportErgebnis &e, const QString &z);
// Our own counts of lines passed over; empty when nothing was passed over.
QString uebergangenText(const HerdimportErgebnis &e, const QString &z);

} // namespace kerfa::hitadis
