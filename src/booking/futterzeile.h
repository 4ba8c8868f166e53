#pragma once

#include <QString>
#include <QVariantMap>

namespace kerfa::booking {

// A feed type as FutterOptionen holds it: the usual amount in kg and the values per kg
// (Kosten in cents per kg, i.e. euros per dt).
struct Futterart
{
    QString futterart;
    float menge = 0;
    float trocken = 0;
    float rohfaser = 0;
    float rohprotein = 0;
    float megaJoule = 0;
    float kosten = 0;
    QString sommerfutter;
};

// One feed row as a feed booking stores it: the amount and what it holds.
struct Futterzeile
{
    QString futterart;
    float menge = 0;
    float trocken = 0;
    float rohfaser = 0;
    float rohprotein = 0;
    float megaJoule = 0;
    bool mitKosten = false; // false: the type has no price, the row's cost stays as it was
    float kosten = 0;       // euros: menge * Kosten / 100
    QString sommer;
};

// The row of a feed type read from FutterOptionen (column -> value); numbers read as the
// event window reads them (zahlwert of the cell's text).
Futterart futterartAusZeile(const QVariantMap &zeile);

// The feed row for `menge` kg of the type: each value per kg times the amount, in single
// precision as the event window computes it; the cost only when it is not 0.
Futterzeile futterzeileBerechnen(const Futterart &art, float menge);

} // namespace kerfa::booking
