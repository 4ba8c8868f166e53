#pragma once

#include "testcontext.h"

#include <QString>

namespace kerfa::test {

// Creates the tables the event window touches when the database has none yet, and fills the
// herd grid with animals.
void ensureBookingTables(db::Database &db);

struct Animal
{
    QString lebensnr;
    QString geschlecht;   // "W" / "M"
    int anzLakt = 0;
    QString nBesamung;    // due date as the grid shows it
};

// Adds the animals to Tierdaten and shows them in the grid (ID, Lebensnr, Geschlecht, AnzLakt,
// N_ dates); the first row becomes current.
void showHerd(TestContext &t, const QList<Animal> &animals);

int countRows(db::Database &db, const QString &table, const QString &where = {}, const QVariantList &params = {});

} // namespace kerfa::test
