#pragma once

// KB_Statistiken: key figures of the cows per cow, per calendar year and per calving number, and
// of the inseminations per bull of the semen tank and per calendar year. Every table but the
// per-calving one ends with the mean row "SCHNITT".

#include "reports/berichtsteile.h"

#include "core/betrag.h"
#include "core/db/database.h"
#include "core/findings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kerfa {
class Settings;
}

namespace kerfa::herdstats {

// One entry of a figure list: the text the farmer picks (and the kept choice stores) and the
// figure key, which is the key and the caption of the figure's column.
struct Kennzahl
{
    const char *eintrag;
    const char *schluessel;
};

inline constexpr int kAnzahlKuhKennzahlen = 26;
inline constexpr int kAnzahlBullenKennzahlen = 7;

// Tab 0 (li1 / li1x) and tab 1 (li2 / li2x), in list order.
const std::array<Kennzahl, kAnzahlKuhKennzahlen> &kuhKennzahlen();
const std::array<Kennzahl, kAnzahlBullenKennzahlen> &bullenKennzahlen();
QStringList kuhEintraege();
QStringList bullenEintraege();

// The five buttons ok(0..4).
enum class Statistikart : int { JeKuh = 0, JeJahr = 1, JeKalbung = 2, JeBulle = 3, BullenJeJahr = 4 };

struct StatistikOptionen
{
    // The range boxes t(0) "Von Jahr", t(1) "Bis Jahr", t(2) "Von Kalbung", t(3) "Bis Kalbung",
    // as typed.
    std::array<QString, 4> bereich;
    std::array<bool, kAnzahlKuhKennzahlen> kuh{};
    std::array<bool, kAnzahlBullenKennzahlen> bulle{};
};

// The number at the start of a box text (leading blanks skipped); 0 for an empty text and for
// one that does not begin with a digit ("*").
int val(const QString &text);

// Loading: the replacements of the kept ranges (a year below 1901 becomes 2002 and 2006, a
// calving number below 1 becomes 1 and 10) are written into the store itself; then the boxes
// and the two choices (slots 16 and 17, each entry chosen only where its own slot names it
// between two semicolons, compared exactly).
StatistikOptionen statistikLaden(Settings &s);
// Closing: the boxes as whole numbers (Val) into 208..211 and the two choices into 16 and 17.
void statistikSpeichern(const StatistikOptionen &o, Settings &s);

// The messages of the window, in their exact words.
inline const QString kStatistikKopf = QStringLiteral("Die Statisktik kann nicht erstellt werden, weil...");
inline const QString kJahrVertauscht = QStringLiteral("...das Jahr von... nicht höher sein darf als das Jahr bis...!");
inline const QString kJahrSpanne =
    QStringLiteral("...der Unterschied Jahr von... zu Jahr bis... max. 20 Jahre sein darf.");
inline const QString kJahrZeitraum = QStringLiteral("...der Zeitraum (Jahre) zwischen 1900 und 2099 liegen muß.");
inline const QString kKalbungVertauscht =
    QStringLiteral("...die Kalbung von... nicht höher sein darf als die Kalbung bis...!");
inline const QString kKalbungSpanne =
    QStringLiteral("...der Unterschied Kalbung von... zu Kalbung bis... max. 20 Kalbungen sein darf.");
inline const QString kKalbungNull = QStringLiteral("...die Kalbungen von... bis... größer als 0 sein müssen.");
inline const QString kKalbungBisUeber20 = QStringLiteral("...die Kalbung bis... nicht über 20 sein darf.");
inline const QString kBullenJahrHinweis = QStringLiteral(
    "Hinweis:\n\nBei der Auswertung Bullen/Jahr werden alle Bullen berücksichtigt (auch diese, die nicht in der "
    "Kesselverwaltung enthalten sind).");

// The range checks of a button, every failing one in check order. The calving limit of 20 holds
// for every button, "Je Kuh" included.
Findings bereichePruefen(Statistikart art, const std::array<QString, 4> &bereich);

// A run of one button. Fails the checks: Art::Befunde under "Die Statisktik kann nicht erstellt
// werden, weil..." and nothing read. Otherwise an empty choice of the button's tab is completed
// in `optionen` (as "Alle" does) and the table is built; "Je Jahr" of the bulls carries its hint
// in `hinweise`. A failed database read gives Art::Fehler.
reports::Berichtsausgang statistik(Statistikart art, StatistikOptionen &optionen, db::Database &db,
                                   const Fortschritt &fortschritt = {});

// ---- Pieces of the tables, open for the tests ----

// A shown cell read back as a number: German numbers with any thousands points, amounts with
// the currency sign; no value for an empty cell and for one that is no number ("-").
std::optional<Betrag> zellwertLesen(const QString &zelle);

// The mean row of a table: "SCHNITT", then per column from the second the mean of the numeric
// column's non-zero cells ("0.0", or the currency form for keys beginning with "Kost"), an empty
// cell for a plain column. No TAB after the last cell.
QStringList mittelzeile(const reports::Berichtstabelle &tabelle, const std::vector<bool> &numerisch);

} // namespace kerfa::herdstats
