#pragma once

// Pieces every per-animal report shares: the animal choice, the booking period, field choices,
// cell texts and what a run hands back to its window.

#include "berichtstabelle.h"

#include "core/db/database.h"
#include "core/findings.h"
#include "core/fortschritt.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace kerfa {
class HerdGrid;
}

namespace kerfa::reports {

// ---- What a run gives back ----

// The messages of the reports, in their exact words.
inline const QString kKeineDaten = QStringLiteral("Keine zu listenden Daten gefunden");
inline const QString kPruefKopf = QStringLiteral("Die Daten können nicht gelistet werden, weil...");

struct Berichtsausgang
{
    enum class Art {
        Liste,     // tabelle holds at least one row: save it and show the result list
        Meldung,   // nothing to list: show meldung (an information box); no file is written
        Befunde,   // the checks failed: show meldung (heading and findings); nothing was read
        Fehler     // the database failed: show meldung (a critical box); nothing was listed
    };
    Art art = Art::Meldung;
    Berichtstabelle tabelle;
    QString meldung;
    Findings befunde;
    // Information boxes the run shows on its way without stopping (in their order).
    QStringList hinweise;

    bool istListe() const { return art == Art::Liste; }
};

// The end of every run: a table without rows becomes "Keine zu listenden Daten gefunden".
Berichtsausgang listeOderLeer(Berichtstabelle &&tabelle, QStringList hinweise = {});
Berichtsausgang meldungAusgang(const QString &meldung, QStringList hinweise = {});
// The message of failed checks: heading, two line breaks, each finding followed by a line break.
Berichtsausgang befundAusgang(const Findings &befunde, QStringList hinweise = {});
// A failed database access during a run: the German message names what failed.
Berichtsausgang fehlerAusgang(const QString &wasFehlschlug, const db::DbError &fehler, QStringList hinweise = {});

// Saves the list of a run as the result file (gridli.txt of the data folder). Nothing is written
// for a run that is no list. False with a German reason; an earlier file then stays as it was.
bool ergebnisSpeichern(const Berichtsausgang &ausgang, const QString &programmpfad, QString *fehler = nullptr);

// ---- Animal choice ----

enum class Tierwahl : int {
    ImBestand = 0,       // "Alle Tiere im Bestand (ohne Abgangsdatum)"
    Selektiert = 1,      // "Selektierte Tiere" (departed animals included)
    Weiblich = 2,        // "Alle weiblichen Tiere im Bestand"
    Maennlich = 3,       // "Alle männlichen Tiere im Bestand"
    Kuehe = 4,           // "Alle Kühe im Bestand" (no test of the sex)
    AktuellesTier = 5,   // "Aktuelles Tier"
    Abgangsursache = 6   // "Tiere der Abgangsursache" (animal information report only)
};

struct Tierauswahl
{
    int option = 0;                      // 0..6 as above; anything else counts as 0
    std::optional<qint64> aktuellesTier; // Tierdaten.ID of the herd grid's current row (option 5)
    QString abgangsursache;              // the departure reason as typed or picked (option 6)
};

// How the condition joins the query.
enum class Bedingungsform {
    Allein,        // " where Abgangsdatum is null": a query of Tierdaten alone
    Qualifiziert,  // " where Tierdaten.Abgangsdatum is null": Tierdaten joined by a where clause
    Angehaengt     // " and Tierdaten.Abgangsdatum is null": after an existing where clause
};

struct SqlTeil
{
    QString sql;
    QVariantList werte;   // bound in the order of the "?" in sql
};

// The condition of an animal choice. Every value (sex, selection mark, ID, departure reason) is
// bound; texts compare as the database compares texts (case and umlaut case ignored). Option 5
// without a current animal and option 6 without a reason choose no animal.
SqlTeil tierauswahlBedingung(const Tierauswahl &auswahl, Bedingungsform form, int hoechsteOption = 6);

// The animal choice a window shows when it is activated: an index outside 0..hoechsteOption
// (a hand-edited settings file) becomes 0, and "Aktuelles Tier" without a current row becomes 0.
int tierauswahlBeimAktivieren(int option, const HerdGrid &grid, int hoechsteOption = 5);

// The caption of "Aktuelles Tier": the current row's "Lebensnr", "Tiername" and "StallPlatz"
// joined by ", "; "Aktuelles Tier" when there is no current row.
QString aktuellesTierBeschriftung(const HerdGrid &grid);
// Tierdaten.ID of the current row, none when there is no current row or no ID.
std::optional<qint64> aktuellesTierId(const HerdGrid &grid);
// "&Vorheriger" (richtung 0) / "&Nächster" (1): steps the herd grid with wrap-around and returns
// the new caption. The report itself is not rebuilt.
QString tierWechseln(HerdGrid &grid, int richtung);

// ---- Booking period ----

struct Zeitraum
{
    bool aktiv = false;   // "Datum von" chosen
    QString von;          // box texts, "dd.mm.yyyy" after completion
    QString bis;
};

inline const QString kZeitraumFalsch =
    QStringLiteral("...der Zeitbereich 'Datum von' bzw. 'Datum bis' korrekt eingegeben werden muß.");
inline const QString kZeitraumVertauscht = QStringLiteral("...das 'Datum von' größer ist als das 'Datum bis'!");

// Checks the period when it is active; the findings in the reports' words. Equal days pass.
Findings zeitraumPruefen(const Zeitraum &zeitraum);

// The period as a condition on one date column, both ends inclusive, the dates bound. Empty
// when the period is not active. spalte is put into the SQL text as given (an identifier).
SqlTeil zeitraumBedingung(const Zeitraum &zeitraum, const QString &spalte);

// ---- Field choice texts ----

// ";" followed by each name and ";"; ";" alone for no name.
QString feldauswahlText(const QStringList &namen);
// True when ";" & name & ";" occurs in the text (case-sensitive).
bool feldGewaehlt(const QString &auswahlText, const QString &name);
// The entries of angebot that the text chooses, in angebot's order.
QStringList feldauswahlLesen(const QString &auswahlText, const QStringList &angebot);

// ---- Cell texts ----

// The engine's type code of a column (3 Integer, 4 Long, 5 Currency, 6 Single, 7 Double,
// 8 Date, 10 Text, 12 Memo, 1 Boolean, 2 Byte), as feldwertformatieren takes it.
int feldtypCode(db::JetType typ);
// Types 3 to 6 (Integer, Long, Currency, Single): right-aligned in the lists.
bool rechtsbuendig(db::JetType typ);

// A value as text (feldtext), then formatted by its column type (feldwertformatieren). No value
// gives the empty text when ohneWertLeer is set, and otherwise what the type makes of nothing
// ("0,00" for a Single or an amount).
QString zelltextFormatiert(const QVariant &wert, db::JetType typ, bool ohneWertLeer = false);
// Tables whose fields with no value show as empty cells in every type: the measurements of a
// milk-recording test day (MLPDaten), where "0,00" would read as a value that was measured.
bool ohneWertLeer(const QString &tabelle);
// The same, always the general way (feldtext, then feldwertformatieren); for checking.
QString zelltextAllgemein(const QVariant &wert, db::JetType typ);

// A whole number with the leading blank of its sign place (" 0", " 12").
QString zahlMitVorzeichenstelle(qint64 zahl);

// A value read in place from a row, as record sets give it for a column of that type.
QVariant zeilenwert(const db::RowReader &zeile, int spalte, db::JetType typ);

// The fields of a table in its order, and their types.
struct Tabellenfelder
{
    QStringList namen;
    std::vector<db::JetType> typen;
};
Tabellenfelder tabellenfelder(db::Database &db, const QString &tabelle);

// The name as the table spells it, or empty when the table has no such field (compared without
// regard to case, as the database matches field names).
QString feldname(const Tabellenfelder &felder, const QString &name);

// A sort term for ORDER BY: texts in the German order without regard to case.
QString sortierterm(const QString &spalte, db::JetType typ);

} // namespace kerfa::reports
