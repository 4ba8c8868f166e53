/*
 * Reads and writes one grid's column widths in an INI settings store, always keeping them as twips
 * at 15 per pixel. The constructor opens the grid's section and notes whether it carries
 * EinheitSchluessel. pixel converts a stored value through inTwips, which reads an unmarked
 * section in the grid's earlier unit. setzePixel first rewrites and marks the whole section
 * through umstellen, then stores the new value.
 */
#include "spaltenbreiten.h"

#include <algorithm>
#include <cmath>

namespace kerfa {

std::unique_ptr<QSettings> spaltenbreitenspeicher(const QString &abschnitt, const QString &datei)
{
    auto store = datei.isEmpty()
        ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kerfa90"),
                                      QStringLiteral("Kerfa90"))
        : std::make_unique<QSettings>(datei, QSettings::IniFormat);
    store->beginGroup(QStringLiteral("ColWidths"));
    store->beginGroup(abschnitt);
    return store;
}

int twipsInPixel(int twips)
{
    // Rounds up with integer division, for example 25 twips give (25 + 14) / 15 = 2 pixels; 0
    // twips would give 0 and is raised to 1.
    return std::max(1, (twips + Spaltenbreiten::TwipsJePixel - 1) / Spaltenbreiten::TwipsJePixel);
}

int standardbreiteInPixel(int twips, double zeichenbreite)
{
    // A font narrower than 5 px gives the factor 1, so defaults never shrink; 1500 twips at 7.0 px
    // give 100 × 1.4 = 140 pixels.
    const double faktor = std::max(1.0, zeichenbreite / Spaltenbreiten::Standardzeichenbreite);
    return std::max(1, int(std::ceil(double(twips) / Spaltenbreiten::TwipsJePixel * faktor)));
}

Spaltenbreiten::Spaltenbreiten(const QString &abschnitt, const QString &datei, AlteEinheit alt)
    : m_store(spaltenbreitenspeicher(abschnitt, datei)), m_alt(alt),
      m_markiert(m_store->contains(EinheitSchluessel))
{
}

int Spaltenbreiten::inTwips(int gespeichert) const
{
    if (m_markiert)
        return gespeichert;
    // Example for Twips12: a stored 100 gives (100 + 11) / 12 = 9 pixels, so 135 twips.
    switch (m_alt) {
    case AlteEinheit::Pixel: return gespeichert * TwipsJePixel;
    // 12 twips were one pixel there: back to its pixels, then into today's twips.
    case AlteEinheit::Twips12: return (gespeichert + 11) / 12 * TwipsJePixel;
    case AlteEinheit::Twips: break;
    }
    return gespeichert;
}

int Spaltenbreiten::pixel(const QString &schluessel) const
{
    const QVariant gespeichert = m_store->value(schluessel);
    // No saved value gives 0, which tells the grid to use its own default.
    if (!gespeichert.isValid())
        return 0;
    return twipsInPixel(std::max(MindestTwips, inTwips(gespeichert.toInt())));
}

void Spaltenbreiten::umstellen()
{
    if (m_markiert)
        return;
    // Every existing key must be converted before the mark is set, since a marked section's values
    // are read as twips unchanged.
    for (const QString &schluessel : m_store->childKeys())
        m_store->setValue(schluessel, std::max(MindestTwips, inTwips(m_store->value(schluessel).toInt())));
    m_store->setValue(EinheitSchluessel, TwipsJePixel);
    m_markiert = true;
}

void Spaltenbreiten::setzePixel(const QString &schluessel, int pixel)
{
    umstellen();
    m_store->setValue(schluessel, std::max(pixel * TwipsJePixel, MindestTwips));
}

} // namespace kerfa
