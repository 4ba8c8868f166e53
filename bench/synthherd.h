#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kerfa::db { class Database; }

namespace kerfa::bench {

// Size of a synthetic herd. The same options always give the same rows (own generator, no
// library distributions, whose results differ between standard libraries).
struct HerdOptions
{
    int animals = 5000;
    int events = 250000;      // spread over the nine event tables
    int years = 20;           // dates run over this many years, ending at lastDay
    QDate lastDay = QDate(2009, 6, 15);
    std::uint64_t seed = 90;
    int ledgerRows = 5000;    // rows in each of the ledgers Einverkauf, Betriebskosten, Milchverkauf
};

// The nine event tables in the order of their shares of the events.
inline constexpr std::array<const char *, 9> kEventTables = {
    "Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung", "Geburtenzugang",
    "Gesundheitsdaten", "MLPDaten", "Futterdaten", "Tierbezogenetermine"};

struct HerdCounts
{
    int animals = 0;
    std::array<int, 9> events{};   // per table of kEventTables
    int ledgerRows = 0;            // over the three ledgers
    int tankBulls = 0;             // rows of Kesseldaten; most inseminations name one of them
    int totalEvents() const;
};

// Small deterministic generator (splitmix64).
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    int below(int n);                     // 0 .. n-1
    int between(int lo, int hi);          // lo .. hi
    double unit();                        // [0, 1)
    bool chance(int percent);

private:
    std::uint64_t m_state;
};

// Adds the synthetic herd to db (which must have the schema of datenbankanlegen), in one
// transaction: animals in Tierdaten, their events in the nine event tables, each event dated
// between the animal's birth and its departure or lastDay, and the bulls of the semen tank; then
// the farm's ledger rows, dated over the same years, some amounts empty or 0 as a farmer leaves them.
HerdCounts synthHerdEinfuegen(db::Database &db, const HerdOptions &options = {});

// The animals an exchange file must carry unchanged, added after the synthetic herd: names with
// umlauts, "ß" and apostrophes, a departed cow, twins, a bull's name with an apostrophe, test
// days whose values are too wide for the ADIS export (100 kg milk, 12,345 cells, urea 1,000)
// and a test day whose values are all empty. Returns the number of animals added.
int austauschGrenzfaelleEinfuegen(db::Database &db);

// Herd groups (Bestandsoptionen): the four default groups and ten more over every age unit, both
// sexes, minimum lactations, required insemination and values per head. Returns their names.
QStringList bestandsgruppenEinfuegen(db::Database &db);

} // namespace kerfa::bench
