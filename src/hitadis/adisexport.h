#pragma once

// The herd export in ADIS: the farm record, the departed animals, the animals in stock and the
// tests, calvings and inseminations from a start date on, written to KERFAADS.ADS in the data
// folder.

#include "core/findings.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace kerfa {
struct AppContext;
class Settings;
namespace db { class Database; }
} // namespace kerfa

namespace kerfa::hitadis {

// The five sections the user can choose (the export window's boxes 0 to 4).
struct AdisExportAuswahl
{
    bool abgegangene = false;  // 880003: every animal with a departure date
    bool bestand = true;       // 880005: the animals in stock
    bool mlp = true;           // 880006: tests from the start date on
    bool besamungen = true;    // 880013: inseminations from the start date on
    bool kalbungen = true;     // 880012: calf rows from the start date on

    bool keine() const { return !abgegangene && !bestand && !mlp && !besamungen && !kalbungen; }
    bool operator==(const AdisExportAuswahl &) const = default;
};

// What the export built: the file's bytes and what went into it.
struct AdisExportDaten
{
    QByteArray bytes;
    int abgaenge = 0;       // value lines per section
    int tiere = 0;
    int pruefungen = 0;
    int kalbungen = 0;
    int besamungen = 0;
    // Values left out because they did not fit their item, one finding each, with the line of the
    // file and the item: numbers (a test number above 99, a five-digit cell count, 100 kg of milk,
    // a negative number) are written as "?" over the width, the mark of an unknown value; texts
    // (a parent's or bull's ear tag of more than 15 characters, the farm number) as blanks.
    int unbekannteWerte = 0;
    int leereWerte = 0;
    // Ear tags of the animals whose lines were left out: an ear tag longer than 15 characters
    // cannot be cut without naming another animal.
    QStringList ausgelasseneTiere;
    Findings befunde;
};

// The result of one click on "&Export starten".
struct AdisExportErgebnis
{
    bool geschrieben = false;
    QString pfad;                  // the file written
    AdisExportAuswahl auswahl;     // the sections as exported
    bool auswahlErgaenzt = false;  // no box was ticked: boxes 1 to 4 were ticked
    AdisExportDaten daten;
    // Refusal reasons, a database error or a write error; the blanked values as warnings.
    Findings befunde;
    // The information message the window shows, lines joined by the context's line break.
    QString meldung;
};

struct AdisExportEinstellungen
{
    QString betriebsnummer;
    QString startdatum;
};

// Status letter of an animal (item 800042) on the working date: "B" bull, "K" calf (younger
// than 365 days, strictly), "F" inseminated heifer, "A" cow or any other animal.
QChar tierstatus(const QString &geschlecht, const QDate &geburtsdatum, const QDate &letzteBesamung,
                 const QDate &letzteKalbung, const QDate &arbeitsdatum);

// Builds the file from the database. Throws db::DbError when the database cannot be read.
AdisExportDaten adisExportErstellen(db::Database &db, const QString &betriebsnummer, const QDate &startdatum,
                                    const AdisExportAuswahl &auswahl, const QDate &arbeitsdatum);

// The window's two hint texts. The file lies in the data folder, which the first names.
QString adisExportHinweis(const QString &datenordner);
QString adisExportInhalt();

class AdisExportLogik
{
public:
    explicit AdisExportLogik(AppContext &ctx);

    // The file the export writes.
    QString dateipfad() const;
    // Farm number and start date as stored; the date only when it is a valid date.
    AdisExportEinstellungen einstellungenLaden() const;
    // Stores both texts unchanged (on "&Schließen").
    void einstellungenSpeichern(const QString &betriebsnummer, const QString &startdatum);
    // The export: checks, then the whole file, which replaces KERFAADS.ADS only when it is
    // complete. A refusal, a database or a write error leaves an existing file as it was.
    AdisExportErgebnis exportieren(const QString &betriebsnummer, const QString &startdatum, AdisExportAuswahl auswahl);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::hitadis
