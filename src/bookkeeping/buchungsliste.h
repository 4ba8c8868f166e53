#pragma once

#include "buchungsjournal.h"

#include "core/db/database.h"
#include "core/findings.h"
#include "output/ergebnisliste.h"

#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

// The period of a ledger list.
struct Listenzeitraum
{
    bool wirtschaftsjahr = false; // false: all bookings
    int von = 0;                  // first and last fiscal (= calendar) year
    int bis = 0;
};

// The leading number of a year box ("2003", "2003x" give 2003; "", "*" give 0).
int jahrzahl(const QString &text);

// The checks before every list, in order. An empty to-year is filled from the from-year first
// (bis changes). The reasons come back in order; empty when the list may be made.
Findings listenPruefen(bool wirtschaftsjahr, const QString &von, QString &bis);
// The refusal text of the checks: heading, two line breaks, one line per reason.
QString listenPruefungText(const Findings &gruende, const QString &zeilenumbruch);

// The options a list reads at the click.
struct Listenoptionen
{
    Listenzeitraum zeitraum;
    int sortierung = 0;
    bool monatlich = false;
    QList<bool> zusatz;
};

// The booking list from the bookings the window has loaded (the grid's record set): sorted
// as chosen, with month subtotals under the ledger's zero rule when asked, an empty row and
// the grand total. The monthly subtotals need the date order; the caller forces it first.
output::Ergebnisliste buchungsliste(const JournalKonfiguration &k, const db::Recordset &buchungen, const Listenoptionen &o);

// The grouped list of listen(index) (1 or 2): one row per value of the group column (letter
// case ignored), with the count and the exact sums. No value when no booking lies in the period.
std::optional<output::Ergebnisliste> gruppierteListe(db::Database &db, const JournalKonfiguration &k, int index,
                                             const Listenzeitraum &zeitraum);

// The click on listen(index) of the ledger window: the checks with their messages, the forced
// date order (o.sortierung changes), then the list. No value when the click ends in a message.
class BuchungslisteLogik
{
public:
    BuchungslisteLogik(AppContext &ctx, const JournalKonfiguration &k);

    // jahrVon/jahrBis: the boxes' texts; jahrBis is filled from jahrVon when empty.
    std::optional<output::Ergebnisliste> buchungslisteerstellen(int index, const db::Recordset &buchungen,
                                                        JournalOptionen &o);

private:
    AppContext &m_ctx;
    const JournalKonfiguration &m_k;
};

} // namespace kerfa::bookkeeping
