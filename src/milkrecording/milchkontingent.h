#pragma once

// KB_Milchkontingent's estimate: the milk and milk fat the chosen animals deliver over a period,
// from each animal's newest test or the average of its newest x tests.

#include "reports/berichtsteile.h"

#include <QVariant>
#include <QVector>

#include <array>
#include <optional>

namespace kerfa::milkrecording {

inline const QString kKontingentZeitraumFalsch =
    QStringLiteral("...die Berechnungszeiträume von...bis nicht korrekt sind");
inline const QString kKontingentZeitraumVertauscht =
    QStringLiteral("...das 'Datum bis' kleiner ist als das 'Datum von'");

struct KontingentOptionen
{
    int tierauswahl = 0;                 // optitieraus 0..3: Einstellwerte(49), shared with KB_MLPDaten
    std::optional<qint64> aktuellesTier; // Tierdaten.ID of the herd grid's current row (choice 3)
    int basis = 0;                       // optibeweg: 0 the newest test, 1 the newest x tests (slot 59)
    QString anzahl;                      // box t: x as typed (slot 60)
    QString von, bis;                    // tdat(0), tdat(1): Einstelltexte(40), (41)
    std::array<bool, 3> kontier{};       // Lebensnummer, Name, Stall-/Platznummer (slots 154..156)
};

// x of the box t: its text read as a number and made whole, halves to the even neighbour
// ("2,5" gives 2); 0 for a text without a number.
int kontingentAnzahl(const QString &text);

// Days of the period: end minus start, so the first day counts and the last does not
// (01.01.2003 to 31.12.2003 gives 364). Both texts must be dates.
int kontingentTage(const QString &von, const QString &bis);

// One test as read: Menge (kg milk a day) and Fett (%); either may be empty.
struct KontingentPruefung
{
    QVariant menge;
    QVariant fett;
};

struct KontingentMittel
{
    int tests = 0;                     // c: the tests taken
    int mitFett = 0;                   // the tests taken that have fat
    double milch = 0;                  // average daily milk, kg
    std::optional<double> fettProzent; // the fat % applied to the milk; none without any test with fat
    double fett = 0;                   // daily fat yield, kg: milch at fettProzent (0 without)
};

// The averages over the newest n tests of neuesteZuerst (newest first) that have milk: an empty
// value is missing, not 0, so a test without milk is passed over. The fat is the milk figure at
// the milk-weighted fat % of the tests taken that have fat, so milk and fat run over the same
// tests; where none of them has fat (or their milk is 0 in all), at the fat % of the newest test
// with fat in the whole list (milk recording's estimate of a content a test lacks). Each value
// is first brought to two decimals. No test taken gives tests = 0 and both averages 0, and an
// animal without any test with fat has no fettProzent (the list shows both as empty cells).
KontingentMittel kontingentMittel(const QVector<KontingentPruefung> &neuesteZuerst, int n);

// A run ("&Listen"). Changes the options as the run does (all three identification columns
// ticked when none is, x set to "5" when the x-tests basis is chosen and x is below 1); these
// corrections stand even when the period check then stops the run. Reads the database only.
reports::Berichtsausgang milchkontingent(KontingentOptionen &optionen, db::Database &db,
                                         const Fortschritt &fortschritt = {});

} // namespace kerfa::milkrecording
