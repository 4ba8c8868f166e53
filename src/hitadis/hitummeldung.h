#pragma once

// Moves the current animal to another farm number at HIT: an arrival notice for the new farm,
// a departure notice for the old farm, and the new farm number and stall place in its row.

#include "core/findings.h"

#include <QString>
#include <QStringList>

namespace kerfa {
struct AppContext;
}

namespace kerfa::hitadis {

// What the window hands over: the animal of the herd grid's current row and the fields.
struct UmmeldungEingabe
{
    qint64 tierId = 0;        // Tierdaten.ID of the current row
    QString lebensnr;         // ear tag as shown
    QString alterBetrieb;
    QString neuerBetrieb;
    QString datum;            // as the date field shows it
    QString stallPlatz;       // new stall place, stored as typed (also empty)
};

struct UmmeldungErgebnis
{
    bool ausgefuehrt = false;   // both notices written and the row stored
    Findings befunde;          // reasons of a refusal or of a failure
    QString meldung;            // the information message the window shows
};

class HitUmmeldungLogik
{
public:
    explicit HitUmmeldungLogik(AppContext &ctx);

    // The entries of both farm lists: the distinct stored farm numbers in German order, then
    // the own farm number (also when empty or already listed).
    QStringList betriebsliste() const;
    // The old farm: the own farm number when it has exactly 12 characters, else the farm
    // number of the animal's row.
    static QString alterBetrieb(const QString &eigeneBetriebsnummer, const QString &betriebsnummerDesTiers);
    QString alterBetrieb(const QString &betriebsnummerDesTiers) const;

    // The checks of the window's fields, in their order; empty when the move may go ahead.
    Findings pruefen(const UmmeldungEingabe &eingabe) const;
    // The move: checks, both notices or none, then the row in one transaction. A failure after
    // the first notice takes back what was written, so files and row stay as they were.
    UmmeldungErgebnis ummelden(const UmmeldungEingabe &eingabe);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::hitadis
