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
    return std::max(1, (twips + Spaltenbreiten::TwipsJePixel - 1) / Spaltenbreiten::TwipsJePixel);
}

int standardbreiteInPixel(int twips, double zeichenbreite)
{
    const double faktor = std::max(1.0, zeichenbreite / Spaltenbreiten::OriginalZeichenbreite);
    return std::max(1, int(std::ceil(double(twips) / Spaltenbreiten::TwipsJePixel * faktor)));
}

Spaltenbreiten::Spaltenbreiten(const QString &abschnitt, const QString &datei)
    : m_store(spaltenbreitenspeicher(abschnitt, datei))
{
}

int Spaltenbreiten::pixel(const QString &schluessel) const
{
    const QVariant twips = m_store->value(schluessel);
    if (!twips.isValid())
        return 0;
    return twipsInPixel(std::max(Spaltenbreiten::MindestTwips, twips.toInt()));
}

void Spaltenbreiten::setzePixel(const QString &schluessel, int pixel)
{
    m_store->setValue(schluessel, std::max(pixel * Spaltenbreiten::TwipsJePixel, Spaltenbreiten::MindestTwips));
}

} // namespace kerfa
