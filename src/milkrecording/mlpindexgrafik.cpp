/*
 * Turns rows of the herd index, which are text cells, into judged markers for four graphs.
 * indexwerteLesen parses a row into integers (hundredths, with cell count and lactation day in
 * whole units). bewerten judges the row for the chosen graph and may drop it. markerOrt places the
 * marker in twips, and grafikBerechnen runs these steps for every row to give the row colours and
 * the marker list. achsenZeichnung draws axes on the same scale that markerOrt uses: 700 twips per
 * percent, or 1400 twips per 100 mg of urea.
 */
#include "mlpindexgrafik.h"

#include "milkrecording/mlpindex.h"

#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <cmath>

namespace kerfa::milkrecording {

namespace {

// Cells beyond this many hundredths are taken at it: far off every surface and every band,
// and small enough that the products below stay inside 64 bits.
constexpr qint64 kGrenze = 1'000'000'000'000LL;

int vorzeichen(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Sign of fett / eiweiss - zaehler / nenner, exactly; eiweiss is not 0.
int quotientVergleich(qint64 fett, qint64 eiweiss, qint64 zaehler, qint64 nenner)
{
    // Cross-multiplied, so no division is needed: fett / eiweiss - z / n has the sign of fett x n
    // - z x eiweiss times the sign of eiweiss when n is positive. For fett 420 and eiweiss 380
    // against 11/10: 4200 - 4180 = 20 > 0, so the quotient lies above 1.1. With inputs bounded by
    // kGrenze and n at most 10, the products fit in 64 bits.
    return vorzeichen(fett * nenner - zaehler * eiweiss) * vorzeichen(eiweiss);
}

// Twips of one hundredth of a percent of fat or protein (700 twips per 1 %).
constexpr qint64 kTwipsJeProzent = 700;

} // namespace

// Colours as 0xRRGGBB; Keins gives 0.
quint32 urteilFarbe(Urteil u)
{
    switch (u) {
    case Urteil::Gruen: return 0x00FF00;
    case Urteil::Orange: return 0xFF8000;
    case Urteil::Rot: return 0xFF0000;
    case Urteil::Keins: break;
    }
    return 0;
}

QString urteilText(Urteil u)
{
    switch (u) {
    case Urteil::Gruen: return QStringLiteral("Alles OK");
    case Urteil::Orange: return QStringLiteral("Geht noch");
    case Urteil::Rot: return QStringLiteral("Kritisch");
    case Urteil::Keins: break;
    }
    return {};
}

qint64 hundertstel(const QString &zelle)
{
    // Hundredths, rounded half away from zero and clamped to plus or minus kGrenze: "3,456" gives
    // 345.6, which becomes 346; a non-finite result gives 0.
    const double v = dezimalzahllesen(zelle) * 100.0;
    if (!std::isfinite(v))
        return 0;
    return qBound(-kGrenze, roundToInteger(v, Rounding::HalfAwayFromZero), kGrenze);
}

Indexwerte indexwerteLesen(const QStringList &zeile)
{
    Indexwerte w;
    w.milchkg = hundertstel(zeile.value(SpMilchkg));
    w.fett = hundertstel(zeile.value(SpFett));
    w.eiweiss = hundertstel(zeile.value(SpEiweiss));
    // These flags record an empty cell apart from its parsed number, since a value of 0 alone
    // cannot tell the two apart.
    w.ohneEiweiss = zeile.value(SpEiweiss).trimmed().isEmpty();
    w.ohneMilch = zeile.value(SpMilchkg).trimmed().isEmpty();
    w.ohneZellzahl = zeile.value(SpZellzahl).trimmed().isEmpty();
    w.persistenz = hundertstel(zeile.value(SpPersistenz));
    const double z = dezimalzahllesen(zeile.value(SpZellzahl));
    // Cell count in whole units, rounded half to even.
    w.zellzahl = std::isfinite(z) ? qBound(-kGrenze, roundToInteger(z, Rounding::HalfEven), kGrenze) : 0;
    w.harnstoff = hundertstel(zeile.value(SpHarnstoff));
    const double t = dezimalzahllesen(zeile.value(SpLaktationstag));
    // Lactation day floored, so "12,9" gives 12; it is clamped before the cast so the cast stays
    // in range.
    w.laktationstag = std::isfinite(t) ? qint64(qBound(-1e12, std::floor(t), 1e12)) : 0;
    return w;
}

std::optional<Harnstoffband> harnstoffband(const Indexwerte &w)
{
    // The band needs milk, protein and cell count, and a lactation day from 1 to 300. For 30,00 kg
    // milk at 3,40 % protein, e = 1.02 kg. On day 50 with cell count 100, the lower edge is 42.52
    // x 1.02 + 141.7 + 17 - 1.7 = 200.37, so the band runs to 230.37.
    if (w.ohneMilch || w.ohneEiweiss || w.ohneZellzahl)
        return std::nullopt;
    // Protein yield in kg per day from milk kg and protein %, both in hundredths.
    const double e = double(w.milchkg) / 100.0 * double(w.eiweiss) / 100.0 / 100.0;
    const double t = double(w.laktationstag);
    const double z = double(w.zellzahl);
    double unten = 0;
    if (w.laktationstag >= 1 && w.laktationstag <= 100)
        unten = 42.52 * e + 141.7 + 0.34 * t - 0.017 * z;
    else if (w.laktationstag >= 101 && w.laktationstag <= 200)
        unten = 43.23 * e + 171.2 + 0.04 * t - 0.019 * z;
    else if (w.laktationstag >= 201 && w.laktationstag <= 300)
        unten = 31.17 * e + 173.3 + 0.06 * t - 0.015 * z;
    else
        return std::nullopt;
    // The band is 30 mg wide in every third.
    return Harnstoffband{unten, unten + 30.0};
}

std::optional<Bewertung> bewerten(Indexgrafik grafik, const Indexwerte &w, bool nurKritisch)
{
    // Only orange and red are set below; otherwise the judgement stays at Bewertung's default.
    Bewertung b;
    const qint64 p = w.eiweiss;
    switch (grafik) {
    case Indexgrafik::Persistenz: {
        const qint64 v = w.persistenz;
        if (v == 0)
            return std::nullopt;
        b.wert = double(v) / 100.0;
        // Persistency in hundredths: below 8000 (80 %) is red, 8000 to 8500 is orange.
        if (v < 8000)
            b.urteil = Urteil::Rot;
        else if (v <= 8500)
            b.urteil = Urteil::Orange;
        if (nurKritisch && b.urteil != Urteil::Rot)
            return std::nullopt;
        return b;
    }
    case Indexgrafik::Milchfett: {
        const qint64 v = w.fett;
        if (v == 0 || w.ohneEiweiss)
            return std::nullopt;
        b.wert = double(v) / 100.0;
        // Orange only when protein is at most 3,10 % and fat at least 4,80 %; from 5,00 % fat it
        // is red.
        if (p <= 310 && v >= 480)
            b.urteil = v >= 500 ? Urteil::Rot : Urteil::Orange;
        if (nurKritisch && b.urteil != Urteil::Rot)
            return std::nullopt;
        return b;
    }
    case Indexgrafik::Quotient: {
        if (p == 0 || w.fett == 0)
            return std::nullopt;
        b.wert = double(w.fett) / double(p);
        const bool unter1 = quotientVergleich(w.fett, p, 1, 1) < 0;
        const bool unter11 = quotientVergleich(w.fett, p, 11, 10) < 0;
        const bool ueber14 = quotientVergleich(w.fett, p, 14, 10) > 0;
        const bool ueber15 = quotientVergleich(w.fett, p, 15, 10) > 0;
        // The red test runs second, so it overrides orange. For fat 480 and protein 300: 4800 > 15
        // x 300 = 4500, so the quotient is above 1.5, and protein is below 310, so the cow is red.
        if (unter11 || (ueber14 && p < 310))
            b.urteil = Urteil::Orange;
        if (unter1 || (ueber15 && p < 310))
            b.urteil = Urteil::Rot;
        if (nurKritisch && b.urteil != Urteil::Rot)
            return std::nullopt;
        return b;
    }
    case Indexgrafik::Harnstoff: {
        const std::optional<Harnstoffband> band = harnstoffband(w);
        if (!band || band->unten == 0.0 || band->oben == 0.0 || w.harnstoff == 0 || w.ohneEiweiss)
            return std::nullopt;
        const double u = double(w.harnstoff) / 100.0;
        b.wert = u;
        if (u < band->unten || u > band->oben)
            b.urteil = Urteil::Orange;
        // Red lies more than 10 % outside the band edge: for the band 200 to 230, red starts below
        // 180 or above 253.
        if (u < band->unten - 0.1 * band->unten || u > band->oben + 0.1 * band->oben)
            b.urteil = Urteil::Rot;
        // In this graph the filter keeps the orange cows as well.
        if (nurKritisch && b.urteil == Urteil::Gruen)
            return std::nullopt;
        return b;
    }
    }
    // Reached only for an Indexgrafik value outside the four cases.
    return std::nullopt;
}

std::optional<QPoint> markerOrt(Indexgrafik grafik, const Indexwerte &w)
{
    // 50 twips left of and above the value's point, so the 105-twip square sits centred on it.
    const qint64 y = 4750 - w.eiweiss * kTwipsJeProzent / 100;
    qint64 x = 0;
    if (grafik == Indexgrafik::Harnstoff)
        x = 950 + roundToInteger(double(w.harnstoff) * 14.0 / 100.0, Rounding::HalfEven);
    else
        x = 950 + w.fett * kTwipsJeProzent / 100;
    // Outside the plot area (x up to 7500, y up to the axis at 4800) there is no point; a negative
    // protein lands below the axis and is dropped.
    if (x <= 0 || x > 7500 || y <= 0 || y > 4800)
        return std::nullopt;
    return QPoint(int(x), int(y));
}

Grafikergebnis grafikBerechnen(Indexgrafik grafik, const QList<QStringList> &zeilen, bool nurKritisch)
{
    Grafikergebnis e;
    // Rows that bewerten drops keep Keins.
    e.zeilen.fill(Urteil::Keins, zeilen.size());
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList &zeile = zeilen.at(i);
        const Indexwerte w = indexwerteLesen(zeile);
        const std::optional<Bewertung> b = bewerten(grafik, w, nurKritisch);
        if (!b)
            continue;
        Marker m;
        m.zeile = i;
        m.urteil = b->urteil;
        m.tooltip = zeile.value(SpLebensnr) + QStringLiteral(" / ") + zeile.value(SpTiername) + QStringLiteral(" / ")
                    + zeile.value(SpStallplatz) + QStringLiteral(" = ") + zahl2(b->wert);
        if (const std::optional<QPoint> ort = markerOrt(grafik, w)) {
            m.ort = *ort;
            m.sichtbar = true;
        }
        // A cow off the surface is still counted and her row coloured.
        e.zeilen[i] = b->urteil;
        // Every judged row gets a marker, and sichtbar tells whether it has a place on the
        // surface.
        e.marker.append(m);
    }
    return e;
}

Zeichnung achsenZeichnung(Indexgrafik grafik)
{
    Zeichnung z;
    z.breite = kGrafikBreite;
    z.hoehe = kGrafikHoehe;
    z.linie({1000, 400}, {1000, 5000});
    z.linie({800, 4800}, {7500, 4800});
    // Horizontal grid and labels for 0 to 6 % protein, every 700 twips up from the axis at 4800.
    for (int k = 0; k <= 6; ++k) {
        const int y = 4800 - 700 * k;
        z.text({300, y - 100}, QString::number(k) + QStringLiteral(" %"));
        z.linie({950, y}, {7500, y}, true);
    }
    z.text({300, 200}, QStringLiteral("Eiweiß(%)"));
    if (grafik == Indexgrafik::Harnstoff) {
        // Vertical lines every 1400 twips for 0 to 400 mg of urea, matching the 14 twips per mg in
        // markerOrt.
        for (int k = 0; k <= 4; ++k) {
            const int x = 1000 + 1400 * k;
            z.linie({x, 4800}, {x, 400}, true);
            z.text({x - 100, 5000}, QString::number(k) + (k < 4 ? QStringLiteral("00") : QStringLiteral("00 Harnstoff(mg)")));
        }
    } else {
        // Vertical lines every 700 twips for 0 to 8 % fat; the ninth label names the axis instead.
        for (int k = 0; k <= 9; ++k) {
            const int x = 1000 + 700 * k;
            z.linie({x, 4800}, {x, 400}, true);
            z.text({x - 100, 5000}, k < 9 ? QString::number(k) + QStringLiteral(" %") : QStringLiteral("Fett(%)"));
        }
    }
    return z;
}

QString grafikKnopftext(Indexgrafik grafik)
{
    switch (grafik) {
    case Indexgrafik::Persistenz: return QStringLiteral("Grafik Persistenz");
    case Indexgrafik::Milchfett: return QStringLiteral("Grafik Milchfettgehalt");
    case Indexgrafik::Quotient: return QStringLiteral("Grafik Fett-Eiweiß-Quotient");
    case Indexgrafik::Harnstoff: return QStringLiteral("Milch-Harnstoff-Gehalt");
    }
    return {};
}

QString grafikErklaerung(Indexgrafik grafik)
{
    switch (grafik) {
    case Indexgrafik::Persistenz:
        return QStringLiteral("Persistenz = Milchvergleich letzten 200 zu letzten 100 Tagen. Bei Abfall auf unter 80% kritisch. "
                              "80% bis 85% noch OK. Wenn der Wert kritisch wird, deutet dies auf einen Energiemangel hin.");
    case Indexgrafik::Milchfett:
        return QStringLiteral("Milchfettgehalt. Zeiger für Rohfaserversorgung. Hoch=gute XF-Versorgung. Niedrig=geringe "
                              "XF-Versorgung. Extrem hoch (über 4,8% bis 5%) und Eiweiß kleiner 3,1% = Ketosegefahr.");
    case Indexgrafik::Quotient:
        // "kritsch" is the text as the farmers know it.
        return QStringLiteral("Der Fett-Eiweiß-Quotient (Fett% / Eiweiß%) ist im Bereich 1,3 bis 1,4 perfekt. In der aktuellen "
                              "Auswertung ist 1,1 bis 1,4 grün, 1,0 bis 1,1 sowie 1,4 bis 1,5 orange und alles andere rot "
                              "dargestellt. Bei Werten über 1,5 muss die Eiweißmenge kleiner 3,1 sein, um kritsch zu sein. "
                              "Ein Quotient < 1,1 bedeutet Verdacht auf Acidose. Liegt der Quotient über 1,5 (und Eiweiß > "
                              "3,1) dann deutet dies auf Ketose hin.");
    case Indexgrafik::Harnstoff:
        return QStringLiteral("Der Milch-Harnstoff-Gehalt stellt in erster Linie ein Maß für die Verwertung des "
                              "Futterrohproteins dar. Abhängig von der Eiweißmenge, Laktationsstadium und Harnstoffgehalt "
                              "lässt sich ermitteln, wie die Futterversorgung der Tiere ist. Gewöhnlich muss hier auch das "
                              "Gesamtbild (nicht nur das einzelner Tiere) in Betracht gezogen werden. Das Ergebnis ist "
                              "abhängig davon, in welchem Laktationsdrittel sich die Kuh befindet (1 bis 100, 101 bis 200 "
                              "oder 201 bis 300 Tage). Die Positionen in der Tabelle haben folgende Bedeutung: Zu weit links "
                              "= zu wenig Rohprotein. Zu weit oben = zu viel Energie. Zu weit rechts = zu viel Rohprotein. "
                              "Zu weit unten = zu wenig Energie.");
    }
    return {};
}

} // namespace kerfa::milkrecording
