#pragma once

#include "core/fortschritt.h"
#include "core/findings.h"

#include <QString>

#include <functional>

namespace kerfa::db { class Database; }

namespace kerfa::feeding {

// The question asked before a reorganisation; `mitMenge` is the box "Mit übl. Futterration".
QString reorganisationsfrage(bool mitMenge);
// The message after every confirmed run that succeeded.
QString reorganisationErfolgreich();

struct ReorganisationErgebnis
{
    bool ausgefuehrt = false;
    int futterarten = 0;   // types visited (the progress bar's count)
    int zeilen = 0;        // feed rows rewritten
    Findings befunde;     // why the run was rolled back
};

// Recomputes every feed row of every animal from its feed type (matched by name without regard
// to case) with the feed-row arithmetic of the feed booking (booking/futterzeile.h); with `mitMenge` each row's amount becomes the type's usual ration first. Rows of no
// type, and the rows of a type without a name, stay as they are; an empty amount stays empty.
// One transaction: a failure rolls back everything and is reported; a later run completes the work.
// `fortschritt`(done, total) counts feed types.
ReorganisationErgebnis futterreorganisieren(db::Database &db, bool mitMenge,
                                            const Fortschritt &fortschritt = {});

} // namespace kerfa::feeding
