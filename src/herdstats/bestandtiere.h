#pragma once

// The animals of the two herd reports, read once per run: for every animal the cells of the
// chosen Tierdaten fields (formatted by the field's type) and the register values the group
// tests read. Each group then tests the animals in memory.

#include "reports/berichtsteile.h"

#include "core/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kerfa::herdstats {

struct Bestandsherdentier
{
    QStringList zellen;         // one per chosen field, in the list's order
    QDate geburtsdatum;         // invalid when none
    QString geschlecht;         // feldtext, compared exactly
    QString leistungsgruppe;    // feldtext
    QDate zugangsdatum;
    QDate abgangsdatum;
    double anzLakt = 0;         // the number the text of AnzLakt reads as
    QDate lBesamung, lTraechtigkeit, lKalbung, lTrocken;
};

struct Bestandsherde
{
    reports::Tabellenfelder felder;   // every field of Tierdaten, in table order
    std::vector<int> gewaehlt;        // indices of the chosen fields, in table order
    std::vector<Bestandsherdentier> tiere;
};

struct Bestandsabfrage
{
    QStringList felder;          // the chosen field names (others are ignored)
    bool nurSelektierte = false; // Selektiert = "X"
    bool nurOhneAbgang = false;  // Abgangsdatum is null
    int sortierung = 0;          // 0 Lebensnr, 1 Tiername, 2 StallPlatz, 3 Geburtsdatum
};

// Reads the animals in the sort's order (German order for texts, then ID). Throws db::DbError.
Bestandsherde bestandsherdeLesen(db::Database &db, const Bestandsabfrage &abfrage);

// The columns of the chosen fields: key "x" and the field's index in the table, caption the
// field's name; SHORT fields centred, CURRENCY and SINGLE right-aligned. With alter a last
// column "Alter" (key "alter").
void bestandsspaltenAnlegen(reports::Berichtstabelle &tabelle, const Bestandsherde &herde, bool alter);

// Whole days from `von` to `bis`, 0 when negative or when a date is missing.
qint64 tageBis(const QDate &von, const QDate &bis);

} // namespace kerfa::herdstats
