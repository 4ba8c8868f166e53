#pragma once

#include <QString>

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

class Jahresdatei;

struct BerichtErgebnis
{
    bool geschrieben = false; // LISTE.TXT written; the window then shows it
    QString meldung;          // refusal (information message) when nothing was written
    QString fehler;           // German reason when the list file could not be written
    QString listendatei;      // path of the list file
};

// Refusal of a report run: no bookings in the year, or an area that is not greater than 0.
// Empty when the report can run.
QString berichtPruefen(const Jahresdatei &jahr, const QString &flaeche);
// Message shown before the report by product sorts the year's bookings.
QString produktberichtHinweis();

// Writes report 0 (overall balance), 1 (bookings by product) or 2 (single bookings) of the year
// into LISTE.TXT in the data folder after the report header; ctx.Listendatei is set to it.
// Report 1 expects the year already sorted by kind and product. Records whose kind is not 0..9
// are left out.
BerichtErgebnis hoftorbilanzerstellen(AppContext &ctx, const Jahresdatei &jahr, const QString &jahrName,
                                      const QString &flaeche, int index);

} // namespace kerfa::bookkeeping
