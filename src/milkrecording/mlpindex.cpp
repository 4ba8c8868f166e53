/*
 * Builds the herd index table from three database reads. mlpIndexLeer sets up the eleven columns
 * and their sort types, and mlpIndexBerechnen fills them. The first read keeps each present
 * female's newest test with milk, and the second averages each animal's milk over two date
 * windows. The third walks the present females in ear-tag order and writes one row of
 * German-formatted text cells for every animal that has a kept test. tierIds grows in the same
 * callback as the rows, so row i belongs to tierIds[i].
 */
#include "mlpindex.h"

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <QHash>

#include <optional>

namespace kerfa::milkrecording {

namespace {

// The newest test of one animal as the first query gives it; cell count and urea stay the stored
// text and are copied into their cells unchanged.
struct LetzterTest
{
    float menge = 0;
    std::optional<float> fett;      // an empty value is missing: an empty cell, not 0
    std::optional<float> eiweiss;
    QString zellzahl;
    QString harnstoff;
};

// Both milk averages of one animal; 0 stands for a window without any test, because the query's
// AVG is NULL there.
struct Mittel
{
    double juengst = 0;
    double frueher = 0;
};

// A stored SINGLE as the cells take it: empty counts as 0.
float einzel(const db::RowReader &r, int spalte)
{
    // The float cast rounds the stored value to single precision before zahl2Einzel formats it.
    return r.isNull(spalte) ? 0.0f : float(r.value(spalte).toDouble());
}

// The same, nothing when empty.
std::optional<float> einzelOderNichts(const db::RowReader &r, int spalte)
{
    return r.isNull(spalte) ? std::nullopt : std::optional<float>(float(r.value(spalte).toDouble()));
}

// Two decimals of a single-precision value, read at the seven digits a single holds (so that
// 4.805 stored as a single gives "4,81", not "4,80").
QString zahl2Einzel(float v)
{
    return formatGerman(double(v), 2, false, Rounding::HalfAwayFromZero, Precision::Single);
}

} // namespace

float persistenz(double mittelJuengst, double mittelFrueher)
{
    // A zero average gives 0, which also keeps the division away from a 0 divisor; recent 25 kg
    // over earlier 20 kg gives 25 / 20 x 100 = 125.
    if (mittelJuengst == 0 || mittelFrueher == 0)
        return 0;
    return float(mittelJuengst) / float(mittelFrueher) * 100.0f;
}

MlpIndex mlpIndexLeer()
{
    MlpIndex index;
    output::Ergebnisliste &l = index.liste;
    l.spalteHinzufuegen(QStringLiteral("lebensnr"), QStringLiteral("Lebensnr"));
    l.spalteHinzufuegen(QStringLiteral("tiername"), QStringLiteral("Tiername"));
    l.spalteHinzufuegen(QStringLiteral("stallplatz"), QStringLiteral("StallPlatz"));
    l.spalteHinzufuegen(QStringLiteral("milchkg"), QStringLiteral("MilchKg"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("fett"), QStringLiteral("Fett"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("eiweiss"), QStringLiteral("Eiweiß"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("fetteiwq"), QStringLiteral("FettEiweissQ"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("persistenz"), QStringLiteral("Persistenz"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("zellzahl"), QStringLiteral("Zellzahl"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("harnstoff"), QStringLiteral("Harnstoff"), output::Rechts);
    l.spalteHinzufuegen(QStringLiteral("laktationstag"), QStringLiteral("Laktationstag"), output::Rechts);
    // One type per column added above, in the Indexspalte order: three text columns, then eight
    // numbers.
    index.spaltentypen = {output::Text, output::Text, output::Text, output::Zahl, output::Zahl, output::Zahl, output::Zahl, output::Zahl, output::Zahl, output::Zahl, output::Zahl};
    return index;
}

MlpIndex mlpIndexBerechnen(db::Database &db, const QDate &arbeitsdatum)
{
    MlpIndex index = mlpIndexLeer();
    output::Ergebnisliste &l = index.liste;

    // The latest test with milk of every present female: rows come newest first per animal,
    // of two on one day the one stored last first; the first row of each animal is kept.
    QHash<qint64, LetzterTest> letzte;
    // Menge > 0 drops tests without milk, so a cow whose tests all lack milk gets no entry here
    // and therefore no row. The sort puts each animal's newest test first, and the contains check
    // skips all later rows of that animal.
    db.forEachRow(QStringLiteral(
                      "SELECT m.Kennung, m.Menge, m.Fett, m.Eiweiss, m.Zellzahl, m.Harnstoff"
                      " FROM MLPDaten m JOIN Tierdaten t ON t.ID = m.Kennung"
                      " WHERE t.Geschlecht = 'W' AND t.Abgangsdatum IS NULL AND m.Menge > 0"
                      " ORDER BY m.Kennung, m.Datum DESC, m.ID DESC"),
                  {}, [&](const db::RowReader &r) {
                      const qint64 kennung = r.integer(0);
                      if (letzte.contains(kennung))
                          return;
                      LetzterTest t;
                      t.menge = einzel(r, 1);
                      t.fett = einzelOderNichts(r, 2);
                      t.eiweiss = einzelOderNichts(r, 3);
                      t.zellzahl = feldtext(r.value(4));
                      t.harnstoff = feldtext(r.value(5));
                      letzte.insert(kennung, t);
                  });

    // Both averages per animal in one pass: the recent one over the last 100 days including
    // both ends, the earlier one from 200 to 101 days back. Tests after the working date count
    // in neither.
    const QDate d100 = arbeitsdatum.addDays(-100);
    const QDate d200 = arbeitsdatum.addDays(-200);
    QHash<qint64, Mittel> mittel;
    // Bind order matters: the first two d100 split the two windows, and d200 and the working date
    // bound the whole range. A test 100 days back counts as recent, one 101 or 200 days back as
    // earlier, and one 201 days back in neither. Animals with no test in that range get no entry,
    // and mittel.value then yields zeros.
    db.forEachRow(QStringLiteral(
                      "SELECT Kennung,"
                      " AVG(CASE WHEN Datum >= ? THEN Menge END),"
                      " AVG(CASE WHEN Datum < ? THEN Menge END)"
                      " FROM MLPDaten WHERE Menge > 0 AND Datum >= ? AND Datum <= ? GROUP BY Kennung"),
                  {d100, d100, d200, arbeitsdatum}, [&](const db::RowReader &r) {
                      Mittel m;
                      m.juengst = r.isNull(1) ? 0.0 : r.value(1).toDouble();
                      m.frueher = r.isNull(2) ? 0.0 : r.value(2).toDouble();
                      mittel.insert(r.integer(0), m);
                  });

    // Ear-tag order with ID as tie-break fixes the row order. Females missing from letzte are
    // skipped, so their IDs never enter tierIds.
    db.forEachRow(QStringLiteral("SELECT ID, Lebensnr, TierName, StallPlatz, L_Kalbung FROM Tierdaten"
                                 " WHERE Geschlecht = 'W' AND Abgangsdatum IS NULL ORDER BY Lebensnr COLLATE DE, ID"),
                  {}, [&](const db::RowReader &r) {
                      const qint64 id = r.integer(0);
                      const auto it = letzte.constFind(id);
                      if (it == letzte.constEnd())
                          return;
                      const LetzterTest &t = *it;
                      QStringList z;
                      z.reserve(AnzahlIndexspalten);
                      z << feldtext(r.value(1)) << feldtext(r.value(2)) << feldtext(r.value(3));
                      z << zahl2Einzel(t.menge) << (t.fett ? zahl2Einzel(*t.fett) : QString())
                        << (t.eiweiss ? zahl2Einzel(*t.eiweiss) : QString());
                      // The quotient needs both values and a positive protein; 4.2 % fat over 3.5
                      // % protein gives 1.2, shown as "1,20".
                      z << (t.fett && t.eiweiss && *t.eiweiss > 0 ? zahl2Einzel(*t.fett / *t.eiweiss) : QString());
                      const Mittel m = mittel.value(id);
                      const float p = persistenz(m.juengst, m.frueher);
                      // The same zero test as in persistenz, so a missing average shows an empty
                      // cell rather than "0,00".
                      z << (m.juengst != 0 && m.frueher != 0 ? zahl2Einzel(p) : QString());
                      z << t.zellzahl << t.harnstoff;
                      const QDate kalbung = r.date(4);
                      // Days from the stored calving to the working date; a missing calving or
                      // working date gives 0, and a calving after the working date gives a
                      // negative count.
                      z << QString::number(kalbung.isValid() && arbeitsdatum.isValid() ? kalbung.daysTo(arbeitsdatum) : 0);
                      l.zeileHinzufuegen(z);
                      index.tierIds.append(id);
                  });
    return index;
}

} // namespace kerfa::milkrecording
