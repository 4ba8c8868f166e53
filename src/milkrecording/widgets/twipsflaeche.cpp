/*
 * Converts twips to pixels at the widget's logical DPI and paints a Zeichnung once into a retained
 * image. zeichnen maps the twips extent onto the image's pixels for the lines, then drops that
 * mapping so texts keep the font's point size. paintEvent copies the image and fills the visible
 * markers over it, and tool-tip events ask for the topmost marker under the cursor.
 */
#include "twipsflaeche.h"

#include <QFont>
#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>

#include <cmath>

namespace kerfa::milkrecording {

namespace {

QColor farbe(quint32 rgb)
{
    // Reads 0xRRGGBB: red from bits 16 to 23, green from 8 to 15, blue from 0 to 7; a top byte is
    // ignored.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QFont flaechenschrift()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(false);
    return f;
}

} // namespace

int twipsInPixelBei(const QWidget *w, int twips)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    // Example: 105 twips at 96 dpi is 105 * 96 / 1440 = 7 pixels. No widget or a non-positive DPI
    // falls back to 96.
    return int(std::lround(double(twips) * double(dpi > 0 ? dpi : 96) / 1440.0));
}

QRect twipsRechteck(const QWidget *w, int links, int oben, int breite, int hoehe)
{
    return QRect(twipsInPixelBei(w, links), twipsInPixelBei(w, oben), twipsInPixelBei(w, breite), twipsInPixelBei(w, hoehe));
}

Twipsflaeche::Twipsflaeche(int breiteTwips, int hoeheTwips, QWidget *parent)
    : QWidget(parent)
    , m_breiteTwips(breiteTwips)
    , m_hoeheTwips(hoeheTwips)
{
    setFont(flaechenschrift());
    setFixedSize(sizeHint());
    m_bild = QImage(size(), QImage::Format_RGB32);
    m_bild.fill(palette().color(QPalette::Base));
}

QSize Twipsflaeche::sizeHint() const
{
    return {twipsInPixelBei(this, m_breiteTwips), twipsInPixelBei(this, m_hoeheTwips)};
}

QPoint Twipsflaeche::inPixel(QPoint twips) const
{
    // Scales by the widget's actual size over the twips extent, the same ratio the window-viewport
    // mapping in zeichnen uses.
    return {int(std::lround(double(twips.x()) * width() / m_breiteTwips)),
            int(std::lround(double(twips.y()) * height() / m_hoeheTwips))};
}

void Twipsflaeche::zeichnen(const Zeichnung &zeichnung)
{
    m_bild = QImage(size(), QImage::Format_RGB32);
    m_bild.fill(palette().color(QPalette::Base));
    QPainter p(&m_bild);
    p.setWindow(0, 0, m_breiteTwips, m_hoeheTwips);
    p.setViewport(0, 0, m_bild.width(), m_bild.height());
    for (const Zeichenlinie &l : zeichnung.linien) {
        // Widths are pixels whatever the scale.
        QPen pen(farbe(l.farbe));
        pen.setCosmetic(true);
        pen.setWidth(l.breite);
        pen.setStyle(l.gepunktet ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(l.von, l.bis);
    }
    // Texts at their point size, placed by their top-left corner in twips.
    const QTransform t = p.combinedTransform();
    p.setViewTransformEnabled(false);
    p.resetTransform();
    p.setFont(font());
    for (const Zeichentext &x : zeichnung.texte) {
        p.setPen(farbe(x.farbe));
        const QPoint ort = t.map(x.ort);
        // The box only anchors the top-left corner; TextDontClip lets longer text run past it.
        p.drawText(QRect(ort, QSize(4000, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, x.text);
    }
    p.end();
    update();
}

void Twipsflaeche::setMarker(const QList<Marker> &marker)
{
    m_marker.clear();
    for (const Marker &m : marker)
        if (m.sichtbar)
            m_marker.append(m);
    update();
}

QRect Twipsflaeche::markerRechteck(const Marker &m) const
{
    const QPoint a = inPixel(m.ort);
    const QPoint b = inPixel(m.ort + QPoint(kMarkerGroesse, kMarkerGroesse));
    // Shrunk by one pixel, since a QRect built from two points includes the second; the square
    // then ends just before the next one begins.
    return QRect(a, b - QPoint(1, 1));
}

QString Twipsflaeche::tooltipBei(QPoint pixel) const
{
    // The marker painted last lies on top.
    for (auto it = m_marker.crbegin(); it != m_marker.crend(); ++it)
        if (markerRechteck(*it).contains(pixel))
            return it->tooltip;
    return {};
}

void Twipsflaeche::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_bild);
    for (const Marker &m : m_marker)
        p.fillRect(markerRechteck(m), farbe(urteilFarbe(m.urteil)));
}

bool Twipsflaeche::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        const QString text = tooltipBei(h->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), text, this);
        return true;
    }
    return QWidget::event(e);
}

} // namespace kerfa::milkrecording
