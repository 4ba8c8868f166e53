#pragma once

// Milk-recording import: the test days of the value lines of entity 880006 of an ADIS file go to
// the female animals of the register whose ear tag matches.

#include "core/fortschritt.h"
#include "core/findings.h"
#include "hitadis/adis.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::milkrecording {

// What the import takes from a file.
struct MlpDatei
{
    // The value lines of entity 880006 in file order, each with the definition before it.
    QVector<hitadis::AdisSatz> saetze;
    // 1-based start of the ear tag under the last definition; 0 when it does not name item
    // 900080. Each line is cut with its own definition.
    int lebensnummerStart = 0;
    // Value lines that cannot give a test day (before any definition, a definition without an
    // ear tag, no test date, too short for its date): how many, and the first line numbers.
    int uebergangen = 0;
    QVector<int> uebergangeneZeilen;
    // Why the file cannot be imported (unreadable, no definition, no ear tag): nothing is written.
    Findings fehler;
    // What the reader repaired or noticed about entity 880006 (short lines, decimals above the
    // width, lines passed over, ...); findings about other entities, which the import does not
    // read, are left out.
    Findings hinweise;

    bool importierbar() const { return !fehler.hasErrors(); }
};

// An empty file (nothing but blanks and line ends) is refused as such.
MlpDatei mlpDatenLesen(const QByteArray &bytes);
// Reads the file and never changes it.
MlpDatei mlpDateiLesen(const QString &pfad);

struct MlpImportErgebnis
{
    bool gespeichert = false;
    int hinzugefuegt = 0;   // rows added
    int vorhanden = 0;      // tests the animal had already (counted per matching animal)
    // Lines with an ear tag and a valid test date that match no female of the register: how
    // many, and the first of their line numbers in file order.
    int ohneTier = 0;
    QVector<int> ohneTierZeilen;
    QString fehler;         // German message when nothing could be stored
};

// Matches every female of the register (departed ones included) with the value lines by the ear-tag
// key of every import (lebensnummerSchluessel, core/ohrmarkenschluessel.h: blanks and letter case do not count,
// "DE0911100072" is "DE 09 111 00072") and stores the new test days and the raised last test dates
// in one transaction. `umwandeln`: 15-digit ear tags of the file are converted to the German form
// first, and a stored 15-digit national tag meets its German form; without it the 15-digit form
// is a tag of its own. `fortschritt` is told after each
// animal of the register (done, total). Lines with an invalid date are counted by the reading
// (MlpDatei::uebergangen); lines that match no female are counted here.
MlpImportErgebnis mlpImportieren(AppContext &app, const MlpDatei &datei, bool umwandeln,
                                 const Fortschritt &fortschritt = {});

// The window's texts, shared with its tests.
QString keineMlpDatensaetzeText();
QString gefundenText(int anzahl);
QString eingelesenText(int hinzugefuegt, int vorhanden);
// The closing message: the counts, then the lines that matched no animal, when there are any.
QString ergebnisText(const MlpImportErgebnis &ergebnis, const QString &z);

} // namespace kerfa::milkrecording
