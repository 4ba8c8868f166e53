#pragma once

// KB_Bestandstandard: the animals of the user's herd groups (Bestandsoptionen) at a reference
// date, each group as a block with its members, its head count and its total value.

#include "reports/berichtsteile.h"

#include "core/betrag.h"
#include "core/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kerfa::herdstats {

// One row of Bestandsoptionen as the report reads it.
struct Bestandsgruppe
{
    QString name;
    std::optional<qint64> altervon;   // none when the row holds no value
    std::optional<qint64> alterbis;
    QString zeit;                     // "Tage", "Wochen", "Monate", "Jahre"; anything else counts in days
    QString geschlecht;               // "W", "M" or "E" (either)
    Betrag wert;                      // value per head
    double mindestlakt = 0;
    QString mitbesamung;              // "J" insemination required, "N" not
};

// What the membership test reads of an animal.
struct Bestandstier
{
    QDate geburtsdatum;    // invalid when none
    QString geschlecht;    // as stored
    QDate zugangsdatum;
    QDate abgangsdatum;
    double anzLakt = 0;    // the number its text reads as; empty counts as 0
    bool besamt = false;   // L_Besamung holds a date
};

enum class Alterseinheit { Tage, Wochen, Monate, Jahre };
Alterseinheit alterseinheit(const QString &zeit);

// The date `anzahl` units after `von`; months and years keep the day of the month and move it
// back to the month's last day where it does not exist (31.01. plus one month is 28.02./29.02.).
QDate datumPlus(const QDate &von, qint64 anzahl, Alterseinheit einheit);

// The membership test, in this order: a birth date; the sex ("E" takes any); the age window
// (birth date plus Altervon and Alterbis units, both inclusive, around the reference date); with
// imBetrieb the entry and exit dates around the reference date (no entry counts as 01.01.1901,
// no exit as 12.12.2099); Mindestlakt not above AnzLakt; Mitbesamung "N", or "J" with an
// insemination (its date is not compared). A group with a missing age bound or another
// Mitbesamung has no members.
bool istMitglied(const Bestandsgruppe &gruppe, const Bestandstier &tier, const QDate &bezugsdatum, bool imBetrieb);

// The age cell: the days from the birth date to the working date (0 when negative) in the
// group's unit (days, ÷ 7, ÷ 365/12, ÷ 365), one decimal with ".", padded to six, a blank and
// the unit's text.
QString alterText(const QDate &geburtsdatum, const QDate &arbeitsdatum, const QString &zeit);

// The closing rows of a group block: "Kein Bestand", or "Anzahl Tiere:  n" and
// "Gesamtwert: " with count × value, two decimals and "." (computed exactly).
QStringList gruppenabschluss(qint64 anzahl, const Betrag &wert);

struct BestandStandardOptionen
{
    QStringList gruppen;        // libestand's chosen items (Einstelltexte(13))
    QStringList felder;         // litiere's chosen fields (Einstelltexte(14))
    QString bezugsdatum;        // tdat
    bool imBetrieb = false;     // konlist(0): Einstellwerte(1)
    bool nurSelektierte = false;// konlist(1): Einstellwerte(2)
    bool alter = false;         // konlist(2): Einstellwerte(4)
    int sortierung = 0;         // optisort: Einstellwerte(32), 0..3
};

inline const QString kKeineTiereGefunden = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Tiere gefunden!");
inline const QString kBestandKeineGruppenLaden = QStringLiteral(
    "Bitte legen Sie einige Bestandsoptionen an, bevor Sie Bestandsberichte erstellen können!");
inline const QString kBestandKeineGruppenAktivieren = QStringLiteral(
    "Es sind noch keine Bestandsoptionen angelegt. Bitte legen Sie diese unter 'Optionen / Tierbestandsoptionen' an!");
inline const QString kBestandKeineGruppenLauf = QStringLiteral(
    "Bitte tragen Sie unter Optionen / Bestandsoptionen erst Bestandsbereiche ein, bevor Sie die Bestände listen.");
inline const QString kBestandOptionenGeaendert = QStringLiteral(
    "Falls Sie Änderungen in den Bestandsoptionen vorgenommen haben, dann schließen Sie bitte dieses Modul und öffnen Sie "
    "es wieder, damit der Datenbestand wieder geladen wird!");

// The group names for libestand, read once when the window loads (feldtext of Tiergruppe).
QStringList bestandsgruppenNamen(db::Database &db);
// The fields of Tierdaten in table order (litiere).
QStringList tierdatenFelder(db::Database &db);
// The sort field of optisort 0..3 (anything else counts as 0).
QString bestandSortierfeld(int sortierung);

// A run ("&Listen"). liste: all items of libestand (as loaded). Completes the options as the run
// does: no group chooses all, no field chooses all, an empty or unreadable reference date
// becomes the working date. Each group is looked up by its name (case ignored) when the run
// reaches it; a group gone since the window loaded is skipped.
reports::Berichtsausgang bestandStandardBericht(BestandStandardOptionen &optionen, const QStringList &liste,
                                                db::Database &db, const QString &arbeitsdatum,
                                                const Fortschritt &fortschritt = {});

} // namespace kerfa::herdstats
