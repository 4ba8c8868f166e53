#pragma once

// The chart of one cow's latest milk-recording tests: milk, fat, protein, lactose, cell count
// and urea of at most the 16 latest tests on a 9195 x 5655 twip surface, with the test dates
// and the days in milk under each test.

#include "milkrecording/zeichnung.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace kerfa {
class HerdGrid;
}
namespace kerfa::db {
class Database;
}

namespace kerfa::milkrecording {

inline constexpr int kChartBreite = 9195;
inline constexpr int kChartHoehe = 5655;
inline constexpr int kChartTests = 16;

// The six series in drawing order.
enum Reihe : int { Menge = 0, Fett, Eiweiss, Laktose, Zellzahl, Harnstoff, AnzahlReihen };

struct Reihenart
{
    QString legende;
    quint32 farbe;
    int breite;    // pixels
    double faktor; // twips per unit
    double kappe;  // largest value drawn
};
const Reihenart &reihenart(int reihe);

// Vertical place of a value: 4700 - min(v, cap) x factor, to the nearest twip, halves to the
// even one. No lower bound (a negative value lies below the axis); bounded far outside the
// surface so that it stays a drawable number.
int reihenY(int reihe, double wert);

struct Testtag
{
    QString datum;                        // "dd.mm.yyyy", empty when the test has no date
    std::array<double, AnzahlReihen> werte{};  // NaN: the test has no such value
    std::optional<int> laktage;           // days since the latest calving before the test
};

struct MlpGrafikDaten
{
    QString lebensnr;
    QString tiername;
    QString stallplatz;
    QList<Testtag> tests;                 // oldest first
};

// The animal's tests (only those with milk above 0 kg when nurMengeUeber0) and, per test, the
// days since her latest calving before it. Two reads: the tests, and her calvings once.
MlpGrafikDaten mlpGrafikLesen(db::Database &db, qint64 tierId, bool nurMengeUeber0);

// x of the charted tests: the 16 latest, the oldest of them at 1000, then every 500 twips.
int ersterGezeichneterTest(int anzahl);
Zeichnung mlpGrafikZeichnung(const MlpGrafikDaten &d);

// Moves the herd grid's current row to the previous (0) or next (1) female animal, wrapping at
// both ends; after one round without a female it stops where it started.
void weiblichesTierWechseln(HerdGrid &grid, int richtung);

} // namespace kerfa::milkrecording
