#pragma once

#include "core/betrag.h"
#include "core/findings.h"
#include "feeding/futteroptionen.h"

#include <QString>

#include <functional>

namespace kerfa::db { class Database; }

namespace kerfa::feeding {

// The values of one feed row for an amount of a feed type: nutrients = amount x the type's
// value per kg, cost = the type's price per dt / 100 x amount.
struct Futterzeilenwerte
{
    float menge = 0;
    float trocken = 0;
    float rohfaser = 0;
    float rohprotein = 0;
    float megajoule = 0;
    Betrag kosten;
};

// The feed-row arithmetic. It must become the one function shared with the feed booking of the
// event window (which today works it out itself when a feed type is picked); until then this is
// the only copy in this library, and nothing else here computes a feed row.
Futterzeilenwerte futterzeileBerechnen(const Futterart &typ, float menge);

// The question asked before a reorganisation; `mitMenge` is the box "Mit übl. Futterration".
QString reorganisationsfrage(bool mitMenge);
// The message after every confirmed run that succeeded.
QString reorganisationErfolgreich();

struct ReorganisationErgebnis
{
    bool ausgefuehrt = false;
    int futterarten = 0;   // types visited (the progress bar's count)
    int zeilen = 0;        // feed rows rewritten
    Findings findings;     // why the run was rolled back
};

// Recomputes every feed row of every animal from its feed type (matched by name without regard
// to case); with `mitMenge` each row's amount becomes the type's usual ration first. Rows of no
// type, and the rows of a type without a name, stay as they are; an empty amount stays empty.
// One transaction: a failure rolls back everything and is reported; a later run completes the work.
// `fortschritt`(done, total) counts feed types.
ReorganisationErgebnis futterreorganisieren(db::Database &db, bool mitMenge,
                                            const std::function<void(int, int)> &fortschritt = {});

} // namespace kerfa::feeding
