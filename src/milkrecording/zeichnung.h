#pragma once

// A drawing in twips, as plain data: the charts work out what to draw, a window paints it.
// Coordinates run from the top-left corner of the surface, y growing downwards.

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

namespace kerfa::milkrecording {

// Colours as 0xRRGGBB.
inline constexpr quint32 kSchwarz = 0x000000;

struct Zeichenlinie
{
    QPoint von;
    QPoint bis;
    quint32 farbe = kSchwarz;
    int breite = 1;          // pixels, whatever the scale
    bool gepunktet = false;
};

struct Zeichentext
{
    QPoint ort;              // top-left corner of the text
    QString text;
    quint32 farbe = kSchwarz;
};

struct Zeichnung
{
    int breite = 0;          // the surface in twips
    int hoehe = 0;
    QList<Zeichenlinie> linien;  // painted in this order, before the texts
    QList<Zeichentext> texte;

    void linie(QPoint von, QPoint bis, bool gepunktet = false, quint32 farbe = kSchwarz, int breite_ = 1)
    {
        linien.append({von, bis, farbe, breite_, gepunktet});
    }
    void text(QPoint ort, const QString &t, quint32 farbe = kSchwarz) { texte.append({ort, t, farbe}); }
};

} // namespace kerfa::milkrecording
