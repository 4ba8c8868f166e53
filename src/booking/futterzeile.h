#pragma once

#include "core/betrag.h"

#include <QString>
#include <QVariantMap>

namespace kerfa::booking {

// A feed type as FutterOptionen holds it: the usual amount in kg, the values per kg and the
// price per decitonne (100 kg) as an exact amount.
struct Futterart
{
    QString futterart;
    float menge = 0;
    float trocken = 0;
    float rohfaser = 0;
    float rohprotein = 0;
    float megaJoule = 0;
    Betrag kosten; // per dt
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
    bool mitKosten = false; // false: amount or price is 0, the event window leaves the cost as it was
    Betrag betrag;          // the cost as the currency column stores it: Kosten / 100 x menge
    float kosten = 0;       // the same cost in euros as a single value, for the entry field
    QString sommer;
};

// The row of a feed type read from FutterOptionen (column -> value); numbers read as the
// event window reads them (zahlwert of the cell's text).
Futterart futterartAusZeile(const QVariantMap &zeile);

// The feed row for `menge` kg of the type: each value per kg times the amount, in single
// precision as the rows store them; the cost is the price per dt / 100 x the amount, exact to the
// currency column's 1/10000. This is the one feed-row arithmetic: the feed booking of the event
// window and the feed-row reorganisation both compute their rows here.
Futterzeile futterzeileBerechnen(const Futterart &art, float menge);

} // namespace kerfa::booking
