#pragma once

#include "milkrecording/mlpindexgrafik.h"
#include "milkrecording/zeichnung.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

namespace kerfa::milkrecording {

// Pixels of a length in twips at the widget's screen resolution (1440 twips to the inch).
int twipsInPixelBei(const QWidget *w, int twips);
// A control's place in twips (left, top, width, height) as pixels.
QRect twipsRechteck(const QWidget *w, int links, int oben, int breite, int hoehe);

// A drawing surface in twips: a drawing is painted once into a retained image, which every
// repaint only copies; point markers lie above it as 105-twip squares with tool tips.
class Twipsflaeche : public QWidget
{
    Q_OBJECT
public:
    Twipsflaeche(int breiteTwips, int hoeheTwips, QWidget *parent = nullptr);

    // Clears the image and paints the drawing into it.
    void zeichnen(const Zeichnung &zeichnung);
    // The visible markers of a graph (hidden ones are passed over); an empty list hides all.
    void setMarker(const QList<Marker> &marker);
    const QList<Marker> &marker() const { return m_marker; }

    // A point in twips as a pixel of the widget.
    QPoint inPixel(QPoint twips) const;
    // The tool tip of the topmost marker under a pixel; empty when there is none.
    QString tooltipBei(QPoint pixel) const;
    const QImage &bild() const { return m_bild; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect markerRechteck(const Marker &m) const;

    int m_breiteTwips;
    int m_hoeheTwips;
    QImage m_bild;
    QList<Marker> m_marker;
};

} // namespace kerfa::milkrecording
