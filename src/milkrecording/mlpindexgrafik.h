#pragma once

// The four diagnostic graphs over the herd index table: the judgement of each row (green,
// orange, red), the place of its marker on the 8025 x 5580 twip surface and the frames.
// Values are read from the cells as they show them and compared in hundredths, so a cell
// "3,10" or a quotient of exactly 1,10 lies on its threshold and not beside it.

#include "milkrecording/zeichnung.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace kerfa::milkrecording {

enum class Indexgrafik : int { Persistenz = 0, Milchfett = 1, Quotient = 2, Harnstoff = 3 };

inline constexpr int kGrafikBreite = 8025;
inline constexpr int kGrafikHoehe = 5580;
inline constexpr int kMarkerGroesse = 105;

enum class Urteil : int { Keins = 0, Gruen, Orange, Rot };

// 0xRRGGBB of the judgement; 0 for Keins (the table's default look).
quint32 urteilFarbe(Urteil u);
// "Alles OK", "Geht noch", "Kritisch".
QString urteilText(Urteil u);

// The numbers of one index row, read from its cells (an empty cell reads as 0).
struct Indexwerte
{
    qint64 milchkg = 0;     // hundredths
    qint64 fett = 0;        // hundredths of a percent
    qint64 eiweiss = 0;     // hundredths of a percent
    qint64 persistenz = 0;  // hundredths of a percent
    qint64 zellzahl = 0;    // whole thousands, rounded
    qint64 harnstoff = 0;   // hundredths of a mg
    qint64 laktationstag = 0;
    // The protein cell is empty (the test has no protein): the cow has no place in the graphs
    // that judge by protein, rather than one at 0 %.
    bool ohneEiweiss = false;
    // The milk or cell-count cell is empty: the urea band, which is worked from the protein yield
    // and the cell count, cannot be drawn for the cow.
    bool ohneMilch = false;
    bool ohneZellzahl = false;
};
Indexwerte indexwerteLesen(const QStringList &zeile);
// A cell as hundredths: the lenient number reader, then rounded; bounded so that products stay
// inside 64 bits.
qint64 hundertstel(const QString &zelle);

struct Harnstoffband
{
    double unten = 0;
    double oben = 0;
};
// The urea band of the row's third of lactation; none for a day below 1 or above 300, and none
// for a row without milk, protein or cell count (a band worked from a 0 would be another cow's).
std::optional<Harnstoffband> harnstoffband(const Indexwerte &w);

struct Bewertung
{
    double wert = 0;      // the graph's value (persistency, fat, quotient, urea)
    Urteil urteil = Urteil::Gruen;
};
// The row's value and judgement in a graph; nothing when the row is skipped (value 0, protein 0
// in the quotient graph, no urea band) or, with nurKritisch, when it is not critical.
std::optional<Bewertung> bewerten(Indexgrafik grafik, const Indexwerte &w, bool nurKritisch);

// Top-left corner of the row's marker (centred on its value), or nothing when that lies off
// the surface.
std::optional<QPoint> markerOrt(Indexgrafik grafik, const Indexwerte &w);

struct Marker
{
    int zeile = 0;            // index in the rows handed in
    QPoint ort;               // top-left corner, twips
    bool sichtbar = false;
    Urteil urteil = Urteil::Gruen;
    QString tooltip;          // "Lebensnr / Tiername / StallPlatz = 12,34"
};

struct Grafikergebnis
{
    QList<Marker> marker;     // one per qualifying row, in the rows' order
    QList<Urteil> zeilen;     // per row handed in: its colour (Keins = uncoloured)
};
// Walks the rows in the order the table shows them.
Grafikergebnis grafikBerechnen(Indexgrafik grafik, const QList<QStringList> &zeilen, bool nurKritisch);

// The empty frame: fat/protein for graphs 0 to 2, urea/protein for graph 3.
Zeichnung achsenZeichnung(Indexgrafik grafik);

QString grafikKnopftext(Indexgrafik grafik);
QString grafikErklaerung(Indexgrafik grafik);

} // namespace kerfa::milkrecording
