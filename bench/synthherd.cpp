/*
 * Fills a database with a synthetic herd drawn from a seeded generator, so the same seed and
 * options give the same values. Animals come first, then events spread over nine event tables by
 * fixed per-mille shares, then ledger rows and the semen tank's bulls, all in one transaction.
 * Each event row refers to an animal already inserted and is dated within that animal's life. Two
 * further helpers insert a small fixed set of animals with their events, and fourteen stock group
 * definitions.
 */
#include "synthherd.h"

#include "core/db/database.h"
#include "core/schema.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <memory>

namespace kerfa::bench {

// Sums the per-table event counts; ledger rows and tank bulls are counted in their own fields and
// are not part of this total.
int HerdCounts::totalEvents() const
{
    int sum = 0;
    for (int n : events)
        sum += n;
    return sum;
}

// Advances the state by a fixed increment and scrambles the new value with xor-shifts and
// multiplications, so the result depends only on the seed and on how many draws came before.
std::uint64_t Random::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Takes the 64-bit draw modulo n, giving 0 to n - 1; for n of 0 or less it returns 0 without
// drawing, so the state does not advance.
int Random::below(int n)
{
    return n <= 0 ? 0 : int(next() % std::uint64_t(n));
}

// Both bounds are inclusive: between(1, 4) is 1 + below(4), so 1 to 4. If hi is below lo, below
// gets a count of 0 or less and the result is lo.
int Random::between(int lo, int hi)
{
    return lo + below(hi - lo + 1);
}

// Keeps the top 53 bits and divides by 2^53, giving a double in [0, 1).
double Random::unit()
{
    return double(next() >> 11) / double(1ull << 53);
}

// True for percent of the 100 equally likely values: chance(70) holds when below(100) gives 0 to
// 69, so 0 or less is never true and 100 or more always is.
bool Random::chance(int percent)
{
    return below(100) < percent;
}

namespace {

// Shares of the events per table, in per mille, in the order of kEventTables: test days are the
// most frequent rows of a real herd, calvings and dry-offs the rarest.
constexpr std::array<int, 9> kShares = {100, 150, 80, 50, 50, 120, 350, 50, 50};

// Twelve names; the event rows below draw from them with below(12), which relies on this count.
const QStringList kNames = {
    QStringLiteral("Berta"), QStringLiteral("Liesl"), QStringLiteral("Ölga"), QStringLiteral("Zenzi"),
    QStringLiteral("Ärmel"), QStringLiteral("Anton"), QStringLiteral("Rosi"), QStringLiteral("Susi"),
    QStringLiteral("Heidi"), QStringLiteral("Grete"), QStringLiteral("Bella"), QStringLiteral("Uschi"),
};
const QStringList kGroups = {QStringLiteral("Kühe"), QStringLiteral("Färsen"), QStringLiteral("Kälber"),
                             QStringLiteral("Trockensteher"), QStringLiteral("Mast")};
const QStringList kDrugs = {QStringLiteral("Penicillin"), QStringLiteral("Oxytocin"), QStringLiteral("Calcium"),
                            QStringLiteral("Euterinjektor")};
const QStringList kFeeds = {QStringLiteral("Grassilage"), QStringLiteral("Maissilage"), QStringLiteral("Kraftfutter"),
                            QStringLiteral("Heu")};

// One inserted animal: its row ID, which its events carry as Kennung, and the span of days within
// which its events are dated.
struct Animal
{
    qint64 id = 0;
    QDate born;
    QDate end;   // departure or the last day
};

// Bulls of the semen tank.
constexpr int kTankBullen = 60;

// A random amount below maxCents cents, as text with two decimals and a point: money(r, 2000)
// gives 0.00 to 19.99.
QString money(Random &r, int maxCents)
{
    return QString::number(r.below(maxCents) / 100.0, 'f', 2);
}

} // namespace

HerdCounts synthHerdEinfuegen(db::Database &d, const HerdOptions &o)
{
    Random r(o.seed);
    HerdCounts counts;
    // Births and event dates fall between first and lastDay; span is that distance in days, about
    // 3652 for ten years.
    const QDate first = o.lastDay.addYears(-o.years);
    const int span = int(first.daysTo(o.lastDay));
    const QStringList &rassen = standardrassen();

    db::Transaction tx(d);
    std::vector<Animal> herd;
    herd.reserve(size_t(o.animals));
    {
        db::PreparedStatement add(d, QStringLiteral(
            "INSERT INTO Tierdaten (Lebensnr, TierName, StallPlatz, Selektiert, AnzLakt, Geschlecht, Geburtsdatum, "
            "Gruppe, Rasse, Betriebsnummer, LNrMutter, Zugangsdatum, Einkaufspreis, Abgangsdatum, Verkaufspreis, "
            "Abgangsursache, NotizText) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < o.animals; ++i) {
            Animal a;
            // Births lie at least 61 days before lastDay, since below(span - 60) is at most span -
            // 61; for spans up to 61 days, max keeps the count at 1 and every birth falls on
            // first.
            a.born = first.addDays(r.below(std::max(1, span - 60)));
            a.end = o.lastDay;
            const bool female = r.chance(70);
            const bool gone = r.chance(40);
            QVariant abgang;
            if (gone) {
                const int alive = int(a.born.daysTo(o.lastDay));
                // A departed animal leaves between 30 days after birth and lastDay; min(30, alive)
                // keeps the lower bound reachable when fewer than 30 days remain.
                a.end = a.born.addDays(r.between(std::min(30, alive), alive));
                abgang = a.end;
            }
            // The number part is 100000000 plus (i * 7919) modulo 900000000, padded to ten digits:
            // i = 1 gives DE 00100007919. As 7919 is prime and does not divide 900000000, distinct
            // i below 900000000 give distinct numbers.
            const QString lnr = QStringLiteral("DE 0%1").arg(qint64(100000000) + i * 7919LL % 900000000, 10, 10, QChar(u'0'));
            // The seventeen values follow the column list in order. Departure date, sale price and
            // cause are set together, and only for departed animals. About one in ten animals gets
            // a note containing semicolons, both kinds of quote and a hash.
            add.exec({lnr, kNames[r.below(int(kNames.size()))], QString::number(i % 400 + 1),
                      r.chance(5) ? QVariant(QStringLiteral("X")) : QVariant(),
                      female ? r.between(0, 8) : 0, female ? QStringLiteral("W") : QStringLiteral("M"),
                      a.born.toString(Qt::ISODate), kGroups[r.below(int(kGroups.size()))],
                      rassen[r.below(int(rassen.size()))], QStringLiteral("0912345678%1").arg(r.between(10, 99)),
                      QStringLiteral("DE 0%1").arg(r.between(100000000, 999999999)),
                      r.chance(20) ? QVariant(a.born.addDays(r.between(0, 400)).toString(Qt::ISODate)) : QVariant(),
                      r.chance(20) ? QVariant(money(r, 250000)) : QVariant(),
                      gone ? QVariant(a.end.toString(Qt::ISODate)) : QVariant(),
                      gone ? QVariant(money(r, 300000)) : QVariant(),
                      gone ? QVariant(QStringLiteral("Verkauf")) : QVariant(),
                      r.chance(10) ? QVariant(QStringLiteral("Notiz zu Tier %1; \"Wert\" 'x' #%1").arg(i)) : QVariant()});
            a.id = d.lastInsertId();
            herd.push_back(a);
            ++counts.animals;
        }
    }
    // With no animals there is nothing to attach events to, and picking one would index an empty
    // vector, so only the animal step is committed; ledgers and tank bulls are skipped too.
    if (herd.empty()) {
        tx.commit();
        return counts;
    }

    // The nine statements are in the order of kShares and of the switch below, so index k names
    // the same table in the quota, the statement, the row values and counts.events.
    std::vector<std::unique_ptr<db::PreparedStatement>> stmts;
    const char *sql[9] = {
        "INSERT INTO Rindern (Datum, Bemerkung, Kosten, Kennung) VALUES (?,?,?,?)",
        "INSERT INTO Besamung (Datum, LNrBulle, NameBulle, NK, BesamNr, Embryo, Bemerkung, Kosten, Kennung) "
        "VALUES (?,?,?,?,?,?,?,?,?)",
        "INSERT INTO Traechtigkeitsfeststellung (Datum, Erfolgreich, Diagnose, Bemerkung, Kosten, Kennung) "
        "VALUES (?,?,?,?,?,?)",
        "INSERT INTO Trockenstellung (Datum, Diagnose, Bemerkung, Kosten, Kennung) VALUES (?,?,?,?,?)",
        "INSERT INTO Geburtenzugang (Datum, Geschlecht, LNrKalb, NameKalb, Laktation, RasseHit, VerlaufHit, "
        "VerbleibHit, Mehrling, Gewicht, Wert, Kosten, Kennung) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
        "INSERT INTO Gesundheitsdaten (Datum, Medikament, Menge, Einheit, Arzt, Diagnose, WartezeitMilch, "
        "WartezeitFleisch, Kosten, Kennung) VALUES (?,?,?,?,?,?,?,?,?,?)",
        "INSERT INTO MLPDaten (Datum, Menge, Fett, Eiweiss, Lactose, Zellzahl, Harnstoff, Melktage, Kennung) "
        "VALUES (?,?,?,?,?,?,?,?,?)",
        "INSERT INTO Futterdaten (Datum, Futterart, Menge, Trocken, Sommer, Kosten, Kennung) VALUES (?,?,?,?,?,?,?)",
        "INSERT INTO Tierbezogenetermine (Datum, Art, Kennung) VALUES (?,?,?)",
    };
    for (const char *s : sql)
        stmts.push_back(std::make_unique<db::PreparedStatement>(d, QString::fromUtf8(s)));

    // Exact counts per table; the last table takes what rounding leaves.
    std::array<int, 9> quota{};
    int assigned = 0;
    // The first eight quotas are rounded down from events times share over 1000, and the ninth
    // takes the rest, so the quotas add up to exactly o.events: 1001 events give 100, 150, 80, 50,
    // 50, 120, 350, 50 and then 51.
    for (size_t k = 0; k < 8; ++k) {
        quota[k] = int(qint64(o.events) * kShares[k] / 1000);
        assigned += quota[k];
    }
    quota[8] = o.events - assigned;

    for (size_t k = 0; k < 9; ++k) {
        for (int n = 0; n < quota[k]; ++n) {
            // Each event goes to an animal picked at random, so one animal may get many events and
            // another none.
            const Animal &a = herd[size_t(r.below(int(herd.size())))];
            // The date lies between birth and end, both included: an animal with 100 days between
            // them gets an offset of 0 to 100.
            const QString datum = a.born.addDays(r.below(int(a.born.daysTo(a.end)) + 1)).toString(Qt::ISODate);
            QVariantList v;
            switch (k) {
            case 0: v = {datum, QStringLiteral("brünstig"), money(r, 2000), a.id}; break;
            case 1:
                // The bull's number drawn here is random; many of these rows are later rewritten
                // to name a tank bull.
                v = {datum, QStringLiteral("DE 0%1").arg(r.between(100000000, 999999999)), kNames[r.below(12)],
                     r.chance(90) ? QStringLiteral("K") : QStringLiteral("N"), r.between(1, 4),
                     QStringLiteral("N"), QString(), money(r, 4000), a.id};
                break;
            case 2: v = {datum, r.chance(60) ? QStringLiteral("J") : QStringLiteral("N"), QStringLiteral("US"),
                         QString(), money(r, 3000), a.id}; break;
            case 3: v = {datum, QString(), QStringLiteral("trocken"), money(r, 1500), a.id}; break;
            case 4:
                v = {datum, r.chance(50) ? QStringLiteral("W") : QStringLiteral("M"),
                     QStringLiteral("DE 0%1").arg(r.between(100000000, 999999999)), kNames[r.below(12)],
                     r.between(1, 8), rassen[r.below(int(rassen.size()))], r.between(1, 4), r.between(1, 3), 1,
                     double(float(35 + r.unit() * 15)), money(r, 50000), money(r, 5000), a.id};
                break;
            case 5:
                v = {datum, kDrugs[r.below(4)], double(float(r.between(1, 50) / 2.0)), QStringLiteral("ml"),
                     QStringLiteral("J"), QStringLiteral("Mastitis"), r.between(0, 7), r.between(0, 28),
                     money(r, 8000), a.id};
                break;
            case 6:
                // Passing through float stores each value as a single-precision number holds it;
                // for example, 0.35 becomes 0.3499999940395355.
                v = {datum, double(float(10 + r.unit() * 35)), double(float(3 + r.unit() * 2)),
                     double(float(3 + r.unit())), double(float(4.5 + r.unit() * 0.5)), r.between(20, 900),
                     r.between(100, 400), r.between(5, 400), a.id};
                break;
            case 7: v = {datum, kFeeds[r.below(4)], double(float(r.between(1, 40))), double(float(0.35)),
                         r.chance(50) ? QStringLiteral("J") : QStringLiteral("N"), money(r, 500), a.id}; break;
            case 8: v = {datum, QStringLiteral("Klauenpflege"), a.id}; break;
            }
            // Values bind to the question marks in order, so each case must list exactly the
            // columns of its INSERT.
            stmts[k]->exec(v);
            ++counts.events[k];
        }
    }
    stmts.clear();

    // Ledgers: purchases and sales, operating costs and income, milk sales. Each row has one
    // side of the booking; about one in twenty amounts is empty, one in fifty is 0.
    {
        const QStringList produkte = {QStringLiteral("Kraftfutter"), QStringLiteral("Kalb"), QStringLiteral("Färse"),
                                      QStringLiteral("Stroh"), QStringLiteral("Mineralfutter")};
        const QStringList bemerkungen = {QStringLiteral("Strom"), QStringLiteral("Diesel"), QStringLiteral("Tierarzt"),
                                         QStringLiteral("Beratung"), QStringLiteral("Prämie")};
        // Emptiness is decided first and zero second, and only the remaining amounts draw a value,
        // so the number of draws per row varies with these outcomes.
        auto betrag = [&](int maxCents) -> QVariant {
            if (r.chance(5))
                return QVariant();
            if (r.chance(2))
                return 0;
            return money(r, maxCents);
        };
        db::PreparedStatement einverkauf(d, QStringLiteral("INSERT INTO Einverkauf (Datum, Einnahmen, Ausgaben, Produkt) VALUES (?,?,?,?)"));
        db::PreparedStatement betrieb(d, QStringLiteral("INSERT INTO Betriebskosten (Datum, Einnahmen, Ausgaben, Bemerkung) VALUES (?,?,?,?)"));
        db::PreparedStatement milch(d, QStringLiteral("INSERT INTO Milchverkauf (Datum, Einnahmen, Abnehmer) VALUES (?,?,?)"));
        for (int n = 0; n < o.ledgerRows; ++n) {
            const QString datum = first.addDays(r.below(span + 1)).toString(Qt::ISODate);
            // Exactly one side of each purchase or sale row is filled, income in 40 % of rows;
            // operating cost rows have income in 20 %. The other side is null.
            const bool einnahme = r.chance(40);
            einverkauf.exec({datum, einnahme ? betrag(500000) : QVariant(), einnahme ? QVariant() : betrag(300000),
                             produkte[r.below(int(produkte.size()))]});
            const bool ertrag = r.chance(20);
            betrieb.exec({datum, ertrag ? betrag(1000000) : QVariant(), ertrag ? QVariant() : betrag(200000),
                          bemerkungen[r.below(int(bemerkungen.size()))]});
            milch.exec({datum, betrag(2000000), QStringLiteral("Molkerei %1").arg(r.between(1, 3))});
            // Each pass writes one row into each of the three tables, so ledgerRows ends at three
            // times o.ledgerRows.
            counts.ledgerRows += 3;
        }
    }
    // Tank bulls (Kesseldaten) and inseminations that name them: four in five inseminations name
    // one of the tank's bulls, the rest a bull that is not (or no longer) in the tank. An own
    // generator, so that the rows above stay as they were.
    {
        // Seeded from the same seed combined with a fixed constant, so the bulls change with the
        // seed while their draws never shift r.
        Random rb(o.seed ^ 0x4B657373656Cull);
        db::PreparedStatement bulle(d, QStringLiteral("INSERT INTO Kesseldaten (Lebensnummer, Name, RasseHit, Datum, Anzahl, "
                                                      "Mindestbestand, Kosten) VALUES (?,?,?,?,?,?,?)"));
        db::PreparedStatement besamung(d, QStringLiteral("UPDATE Besamung SET LNrBulle = ?, NameBulle = ? WHERE ID % ? = ?"));
        for (int k = 0; k < kTankBullen; ++k) {
            // k = 1 gives DE 09100104729; every k below 60 keeps the number at nine digits.
            const QString lnr = QStringLiteral("DE 09%1").arg(qint64(100000000) + k * 104729LL, 9, 10, QChar(u'0'));
            // At most seven letters of a name plus k: k = 13 gives Liesl13, since 13 % 12 picks
            // the second name.
            const QString name = kNames[k % int(kNames.size())].left(7) + QString::number(k);
            bulle.exec({lnr, name, rassen[rb.below(int(rassen.size()))], o.lastDay.addDays(-rb.below(3650)).toString(Qt::ISODate),
                        rb.between(0, 200), rb.between(0, 10), money(rb, 5000)});
            // Bull k takes over the inseminations whose ID modulo 75 (60 + 15) equals k; residues
            // 60 to 74 match no bull and keep their random one. ID 76 goes to bull 1, while ID
            // 135, with residue 60, stays unchanged.
            besamung.exec({lnr, name, kTankBullen + kTankBullen / 4, k});
            ++counts.tankBulls;
        }
    }

    tx.commit();
    return counts;
}

// Inserts five fixed animals with a few events in one transaction and returns the number of
// animals, 5. Among them are a birth on 29 February, names with an apostrophe and non-ASCII
// letters, one male, one with both arrival and departure dates, and one whose mother number
// matches none of the five.
int austauschGrenzfaelleEinfuegen(db::Database &d)
{
    db::Transaction tx(d);
    struct Tier
    {
        const char *lnr, *name, *geschlecht, *geburt, *zugang, *abgang, *mutter;
    };
    const Tier tiere[] = {
        {"DE 01 999 00001", "Ännchen", "W", "2004-02-29", nullptr, nullptr, "DE 01 999 00009"},
        {"DE 01 999 00002", "Großa", "W", "2005-03-01", "2005-04-01", nullptr, nullptr},
        {"DE 01 999 00003", "O'Hara", "W", "2006-01-31", nullptr, nullptr, nullptr},
        {"DE 01 999 00004", "Zäzilie", "W", "2003-12-24", "2004-01-02", "2009-05-31", nullptr},
        {"DE 01 999 00005", "Jörg", "M", "2008-07-07", nullptr, nullptr, nullptr},
    };
    std::vector<qint64> ids;
    for (const Tier &t : tiere) {
        d.exec(QStringLiteral("INSERT INTO Tierdaten (Lebensnr, TierName, Geschlecht, Geburtsdatum, Zugangsdatum, "
                              "Abgangsdatum, LNrMutter, Rasse, AnzLakt) VALUES (?,?,?,?,?,?,?,?,?)"),
               {QString::fromUtf8(t.lnr), QString::fromUtf8(t.name), QString::fromUtf8(t.geschlecht),
                QString::fromUtf8(t.geburt), t.zugang ? QVariant(QString::fromUtf8(t.zugang)) : QVariant(),
                t.abgang ? QVariant(QString::fromUtf8(t.abgang)) : QVariant(),
                t.mutter ? QVariant(QString::fromUtf8(t.mutter)) : QVariant(), QStringLiteral("Fleckvieh 11"), 1});
        // ids follows the order of tiere, so below ids[0] is Ännchen, ids[2] O'Hara and ids[3]
        // Zäzilie.
        ids.push_back(d.lastInsertId());
    }
    // Twins of Ännchen, a single calf of Zäzilie.
    const QString kalbung = QStringLiteral("INSERT INTO Geburtenzugang (Datum, Geschlecht, LNrKalb, Laktation, VerlaufHit, "
                                           "Mehrling, Kennung) VALUES (?,?,?,?,?,?,?)");
    // The twins share a date and carry 2 in Mehrling; the single calf carries 1.
    d.exec(kalbung, {QStringLiteral("2008-03-10"), QStringLiteral("W"), QStringLiteral("DE 01 999 00011"), 1, 2, 2, ids[0]});
    d.exec(kalbung, {QStringLiteral("2008-03-10"), QStringLiteral("M"), QStringLiteral("DE 01 999 00012"), 1, 2, 2, ids[0]});
    d.exec(kalbung, {QStringLiteral("2008-09-01"), QStringLiteral("W"), QStringLiteral("DE 01 999 00013"), 1, 1, 1, ids[3]});
    const QString besamung = QStringLiteral("INSERT INTO Besamung (Datum, LNrBulle, NameBulle, BesamNr, Kennung) "
                                            "VALUES (?,?,?,?,?)");
    d.exec(besamung, {QStringLiteral("2007-06-01"), QStringLiteral("DE 09 111 22233"), QStringLiteral("D'Artagn"), 1, ids[0]});
    d.exec(besamung, {QStringLiteral("2007-06-20"), QStringLiteral("DE 09 111 22244"), QStringLiteral("Weißer"), 2, ids[0]});
    const QString test = QStringLiteral("INSERT INTO MLPDaten (Datum, Menge, Fett, Eiweiss, Zellzahl, Harnstoff, Melktage, "
                                        "Kennung) VALUES (?,?,?,?,?,?,?,?)");
    d.exec(test, {QStringLiteral("2009-01-20"), double(float(25.3)), double(float(4.25)), double(float(3.4)), 123, 25, 30, ids[0]});
    // High cell count and urea values, then a test with only milking days set and every measured
    // value null.
    d.exec(test, {QStringLiteral("2009-02-20"), 100.0, double(float(4.1)), double(float(3.3)), 12345, 1000, 30, ids[0]});
    d.exec(test, {QStringLiteral("2009-03-20"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 30, ids[0]});
    d.exec(test, {QStringLiteral("2009-01-20"), double(float(18.7)), double(float(3.95)), double(float(3.61)), 80, 30, 30, ids[2]});
    tx.commit();
    return int(ids.size());
}

// Inserts fourteen stock group definitions in one transaction and returns their names in insertion
// order.
QStringList bestandsgruppenEinfuegen(db::Database &db)
{
    struct Gruppe { const char *name; int von, bis; const char *zeit, *geschlecht; double wert; int lakt; const char *besamung; };
    static const Gruppe gruppen[] = {
        {"Alle Tiere", 0, 99, "Jahre", "E", 0, 0, "N"},
        {"Alle weibl. Tiere", 0, 99, "Jahre", "W", 0, 0, "N"},
        {"Alle männl. Tiere", 0, 99, "Jahre", "M", 0, 0, "N"},
        {"Alle Tiere bis 2 Jahre", 0, 2, "Jahre", "E", 0, 0, "N"},
        {"Kälber bis 14 Tage", 0, 14, "Tage", "E", 150.5, 0, "N"},
        {"Kälber bis 12 Wochen", 0, 12, "Wochen", "E", 250, 0, "N"},
        {"Jungrinder 3 bis 12 Monate", 3, 12, "Monate", "W", 600, 0, "N"},
        {"Jungbullen 3 bis 18 Monate", 3, 18, "Monate", "M", 900.75, 0, "N"},
        {"Färsen besamt", 13, 30, "Monate", "W", 1400, 0, "J"},
        {"Färsen unbesamt", 13, 30, "Monate", "W", 1200, 0, "N"},
        {"Kühe 1. Laktation", 2, 4, "Jahre", "W", 1600, 1, "N"},
        {"Kühe ab 2. Laktation", 3, 20, "Jahre", "W", 1300.25, 2, "N"},
        {"Altkühe", 8, 25, "Jahre", "W", 800, 5, "J"},
        {"Zuchtbullen", 2, 15, "Jahre", "M", 2500, 0, "N"},
    };
    QStringList namen;
    db::Transaction tx(db);
    for (const Gruppe &g : gruppen) {
        const QString name = QString::fromUtf8(g.name);
        // Each group row is passed as column-name and value pairs; Wert keeps fractions such as
        // 150.5.
        db.insert(QStringLiteral("Bestandsoptionen"),
                  {{QStringLiteral("Tiergruppe"), name}, {QStringLiteral("Altervon"), g.von}, {QStringLiteral("Alterbis"), g.bis},
                   {QStringLiteral("Zeit"), QString::fromLatin1(g.zeit)}, {QStringLiteral("Geschlecht"), QString::fromLatin1(g.geschlecht)},
                   {QStringLiteral("Wert"), g.wert}, {QStringLiteral("Mindestlakt"), g.lakt},
                   {QStringLiteral("Mitbesamung"), QString::fromLatin1(g.besamung)}});
        namen << name;
    }
    tx.commit();
    return namen;
}

} // namespace kerfa::bench
