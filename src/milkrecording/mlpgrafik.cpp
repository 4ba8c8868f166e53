#include "mlpgrafik.h"

#include "core/db/database.h"
#include "core/herdgrid.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerfa::milkrecording {

namespace {

// A stored value as the chart reads it: its display text, the first comma made a point, the
// leading decimal number (0 for none). An empty value (unknown in the milk-recording file, or
// an item its layout does not hold) is no point of its curve: NaN.
double wertLesen(const QVariant &v)
{
    if (v.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    QString t = feldtext(v);
    kommazupunkt(t);
    return dezimalzahllesen(t);
}

} // namespace

const Reihenart &reihenart(int reihe)
{
    static const std::array<Reihenart, AnzahlReihen> arten = {{
        {QStringLiteral("Menge"), 0x008000, 2, 50, 75},
        {QStringLiteral("Fett"), 0x000080, 2, 500, 7.5},
        {QStringLiteral("Eiweiß"), 0x800000, 2, 500, 7.5},
        {QStringLiteral("Laktose"), 0x008080, 1, 500, 7.5},
        {QStringLiteral("Zellzahl"), 0x800080, 1, 5, 750},
        {QStringLiteral("Harnstoff"), 0x808000, 1, 5, 750},
    }};
    return arten.at(size_t(qBound(0, reihe, AnzahlReihen - 1)));
}

int reihenY(int reihe, double wert)
{
    const Reihenart &a = reihenart(reihe);
    if (!std::isfinite(wert))
        wert = 0;
    // Single-precision products, as the values are stored: 3.401 x 500 is the half 1700.5.
    const double y = 4700.0 - std::min(wert, a.kappe) * a.faktor;
    const qint64 gerundet = roundToInteger(y, Rounding::HalfEven, Precision::Single);
    return int(qBound(qint64(-1'000'000), gerundet, qint64(1'000'000)));
}

MlpGrafikDaten mlpGrafikLesen(db::Database &db, qint64 tierId, bool nurMengeUeber0)
{
    MlpGrafikDaten d;
    // Calvings of the animal, oldest first, read once for all tests.
    QList<QDate> kalbungen;
    db.forEachRow(QStringLiteral("SELECT Datum FROM Geburtenzugang WHERE Kennung = ? AND Datum IS NOT NULL ORDER BY Datum"),
                  {tierId}, [&](const db::RowReader &r) {
                      const QDate k = r.date(0);
                      if (k.isValid())
                          kalbungen.append(k);
                  });

    const db::Recordset rs = db.query(
        QStringLiteral("SELECT t.Lebensnr, t.TierName AS Tiername, t.StallPlatz, m.Datum, m.Menge, m.Fett, m.Eiweiss,"
                       " m.Lactose, m.Zellzahl, m.Harnstoff FROM Tierdaten t JOIN MLPDaten m ON m.Kennung = t.ID"
                       " WHERE t.ID = ?"
                       // A test day whose values are all unknown (empty) is no point of any curve.
                       " AND NOT (m.Menge IS NULL AND m.Fett IS NULL AND m.Eiweiss IS NULL AND m.Zellzahl IS NULL)")
            + (nurMengeUeber0 ? QStringLiteral(" AND m.Menge > 0") : QString())
            + QStringLiteral(" ORDER BY m.Datum, m.ID"),
        {tierId});
    for (int i = 0; i < rs.recordCount(); ++i) {
        if (i == 0) {
            d.lebensnr = feldtext(rs.valueAt(0, 0));
            d.tiername = feldtext(rs.valueAt(0, 1));
            d.stallplatz = feldtext(rs.valueAt(0, 2));
        }
        Testtag t;
        const QVariant datum = rs.valueAt(i, 3);
        t.datum = feldtext(datum);
        for (int r = 0; r < AnzahlReihen; ++r)
            t.werte[size_t(r)] = wertLesen(rs.valueAt(i, 4 + r));
        const QDate tag = datum.typeId() == QMetaType::QDate ? datum.toDate() : datumlesen(t.datum);
        if (tag.isValid()) {
            // The latest calving strictly before the test.
            const auto it = std::lower_bound(kalbungen.cbegin(), kalbungen.cend(), tag);
            if (it != kalbungen.cbegin())
                t.laktage = int(std::prev(it)->daysTo(tag));
        }
        d.tests.append(t);
    }
    return d;
}

int ersterGezeichneterTest(int anzahl)
{
    return std::max(0, anzahl - kChartTests);
}

Zeichnung mlpGrafikZeichnung(const MlpGrafikDaten &d)
{
    Zeichnung z;
    z.breite = kChartBreite;
    z.hoehe = kChartHoehe;
    z.linie({1000, 1000}, {1000, 5000});
    z.linie({800, 4700}, {8700, 4700});
    for (int k = 0; k <= 7; ++k) {
        const int y = 4700 - 500 * k;
        z.text({300, y - 100}, QStringLiteral("%1kg/%2%").arg(10 * k).arg(k));
        z.linie({950, y}, {8700, y}, true);
    }
    z.text({300, 4900}, QStringLiteral("Melkdatum"));
    z.text({300, 5100}, QStringLiteral("Lak-Tage"));
    for (int x = 1000; x <= 8500; x += 500)
        z.linie({x, 4800}, {x, 1000}, true);
    z.text({1300, 5400}, QStringLiteral("Es werden max. die letzten 16 MLP-Messungen grafisch erfaßt!"));
    z.text({1300, 100}, QStringLiteral("Name:  ") + d.tiername);
    z.text({1300, 300}, QStringLiteral("Lebensnr:  ") + d.lebensnr);
    z.text({1300, 500}, QStringLiteral("Platz-Nr:  ") + d.stallplatz);

    const int n = int(d.tests.size());
    const int s = ersterGezeichneterTest(n);
    // Each curve joins the tests that have its value; a test without it is passed over, so the
    // line runs from the test before to the test after. The legend stands beside the curve's
    // last point.
    std::array<std::optional<QPoint>, AnzahlReihen> vorher{};
    int x = 1000;
    for (int i = s; i < n; ++i, x += 500) {
        const Testtag &t = d.tests.at(i);
        for (int r = 0; r < AnzahlReihen; ++r) {
            const double wert = t.werte[size_t(r)];
            if (std::isnan(wert))
                continue;
            const QPoint punkt(x, reihenY(r, wert));
            if (vorher[size_t(r)]) {
                const Reihenart &a = reihenart(r);
                z.linie(*vorher[size_t(r)], punkt, false, a.farbe, a.breite);
            }
            vorher[size_t(r)] = punkt;
        }
        if (i > s) {
            z.text({x - 200, 4900}, t.datum.left(5));
            if (t.laktage)
                z.text({x - 200, 5100}, QString::number(*t.laktage));
        }
    }
    for (int r = 0; r < AnzahlReihen; ++r)
        if (vorher[size_t(r)])
            z.text({vorher[size_t(r)]->x() + 50, vorher[size_t(r)]->y() - 100}, reihenart(r).legende, reihenart(r).farbe);
    return z;
}

void weiblichesTierWechseln(HerdGrid &grid, int richtung)
{
    const int zeilen = grid.rowCount();
    int schritte = 0;
    do {
        tierzeilewechseln(grid, richtung);
        ++schritte;
    } while (schritte < zeilen && grid.current(QStringLiteral("Geschlecht")).toString() != QLatin1String("W"));
}

} // namespace kerfa::milkrecording
