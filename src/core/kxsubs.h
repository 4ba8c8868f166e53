#pragma once

// Shared input, date, text and formatting procedures used by every window.
// Truth results are the integers 1 and 0.

#include "listfile.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kerfa {

struct AppContext;
class Clock;
class HerdGrid;

// ---- Key filters (the key-press handler uses the result as the key; 0 swallows it) ----

// Whole-number boxes: digits, Backspace, Tab, line feed, Enter and "*".
int tasteziffer(int taste);
// Decimal-number and date boxes: as tasteziffer plus "."; "," is turned into ".".
int tastedezimal(int taste);
// Free-text boxes: swallows the apostrophe, the double quote and "#".
int tastetext(int taste);

// ---- Numbers ----

// Lenient number reader. Changes its argument: with both "." and "," the first "." is
// removed (thousands point), then the first "," becomes ".". Returns the number at the
// start of the text, 0 when there is none.
float zahllesen(QString &text);
// As zahllesen, without changing the text and in double precision: for amounts and weights
// that are stored, where a float would lose cents (9999999.99 would become 10000000).
double dezimalzahllesen(const QString &text);
// Replaces the first "," of the text by "." (in place) and returns the text.
QString kommazupunkt(QString &text);
// 1 when every character is a digit "0".."9" (the empty text too), else 0.
int nurziffern(const QString &text);
// The text without any blank.
QString leerzeichenentfernen(const QString &text);

// ---- Dates ----

// Completes a leniently typed date from the working date ("dd.mm.yyyy"); the empty text when
// nothing was typed or the input is no date.
QString datumergaenzen(const QString &text, const QString &arbeitsdatum);
QString datumergaenzen(const AppContext &ctx, const QString &text);
// Completes a year of one to three digits from the working date's year.
QString jahrergaenzen(const QString &jahr, const QString &arbeitsdatum);
QString jahrergaenzen(const AppContext &ctx, const QString &jahr);
// "yyyymmdd" of a date or a text that reads as a date, else the empty text. The in-place
// forms replace a date argument by its text "dd.mm.yyyy".
QString datumsortierbar(QVariant &datum);
QString datumsortierbar(QString &datum);
QString datumsortierbar(const QVariant &datum);
// The engine's date literal "#mm/dd/yyyy#"; a text that is no date gives today's literal.
QString sqldatum(const QString &datum, const Clock &clock);
QString sqldatum(const AppContext &ctx, const QString &datum);

// The date a text stands for in the German forms ("d.m.yyyy", "d.m.yy", "d/m/yyyy",
// "d-m-yyyy", ISO "yyyy-mm-dd"; a trailing time is ignored); an invalid QDate when none.
// Two-digit years 00..29 are 2000..2029, 30..99 are 1930..1999.
QDate datumlesen(const QString &text);
// A date as "dd.mm.yyyy"; the empty text for an invalid date.
QString datumtext(const QDate &datum);

// ---- Field values and texts ----

// Any value as trimmed text (date "dd.mm.yyyy", number with decimal comma); Null gives the
// empty text; every apostrophe becomes a backtick.
QString feldtext(const QVariant &wert);
// Breed text of a national breed code ("68" gives "Blaarkop 68"); the empty text when unknown.
QString hitrassetext(const QString &code);
// Rewrites a text file so that every bare line feed ends a line (CR LF); empty lines of the
// file are dropped. The file is replaced only after the copy is complete. False (and the
// file untouched) on failure, with a German reason in *fehler.
bool zeilenumbruechekorrigieren(const QString &pfad, QString *fehler = nullptr);

// ---- Formatting ----

// Field type codes of feldwertformatieren (the engine's codes).
constexpr int FeldtypCurrency = 5;
constexpr int FeldtypSingle = 6;

// SINGLE: "#,##0.00" German ("1.234,50"); CURRENCY: German amount ("1.234,50 €"); others
// unchanged. For types 5 and 6 the argument goes through zahllesen and is changed.
QString feldwertformatieren(QString &text, int feldtyp);
// The value with `stellen` decimals (halves away from zero); punkt = 1 gives a point,
// anything else the comma. Null gives zero; a value that is no number comes back as its text.
QString zahlformatieren(const QVariant &wert, int stellen, int punkt);
// "0.00" with the decimal comma (3.5 gives "3,50").
QString zahl2(double wert);
// Fixed columns for text reports: trimmed, cut to n, padded with blanks.
QString textrechtsbuendig(const QString &text, int n);
QString textlinksbuendig(const QString &text, int n);
// "0" rounded, cut to n, right-aligned.
QString ganzzahlrechtsbuendig(const QVariant &wert, int n);
// "0.0" with a point, right-aligned in n, never cut.
QString zahl1rechtsbuendig(double wert, int n);
// "0.00" with a point, cut to n, right-aligned.
QString zahl2rechtsbuendig(double wert, int n);
// "0.000" with a point, cut to n, right-aligned.
QString zahl3rechtsbuendig(double wert, int n);

// Begins a text report: opens ctx.Listendatei (replacing it) and writes the header lines
// (date, header text, farm number and address as the settings say). The caller writes its
// lines, closes the writer and then shows the list file. When the file cannot be opened the
// writer is not open and errorString() says why.
ListFileWriter berichtskopfschreiben(const AppContext &ctx);

// ---- Standard dialogs ----

void tiermarkierenhinweis(const AppContext &ctx);
void nurweiblichhinweis(const AppContext &ctx);
// 1 (delete) or 0 (keep); asks only when the setting LoeschenNachfrage is 1.
int loeschenbestaetigen(const AppContext &ctx);

// ---- Herd grid ----

// Previous (richtung 0) or next (1) animal of the herd grid, wrapping at both ends.
void tierzeilewechseln(HerdGrid &grid, int richtung);
void tierzeilewechseln(const AppContext &ctx, int richtung);

} // namespace kerfa
