#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace kerfa {

// The store of grid column widths, in place of the registry: application "Kerfa90", key
// "ColWidths", one section per grid. The returned settings object has that section open.
// A file name other than empty puts the store into that file (tests).
std::unique_ptr<QSettings> spaltenbreitenspeicher(const QString &abschnitt, const QString &datei = {});

// Pixels of a width in twips, rounded up, at least 1.
int twipsInPixel(int twips);

// A default width in twips, made for the original's font, in pixels of a grid whose font has
// the given character width (in pixels): scaled by the ratio of the two, never narrower than at
// the original's font. Only defaults are converted; a width the user saved stays as saved.
int standardbreiteInPixel(int twips, double zeichenbreite);

// One grid's saved widths in twips, by key (a field or column name, as the grid names it).
class Spaltenbreiten
{
public:
    // Widths are kept in twips, as the original measured them: 15 twips are one pixel on a
    // 96-dpi screen, and no column is narrower than 25 twips.
    static constexpr int TwipsJePixel = 15;
    static constexpr int MindestTwips = 25;
    // The average character width, in pixels, of the 8-point system font the original's
    // default widths were made for.
    static constexpr double OriginalZeichenbreite = 5.0;
    // The default width of a column for which a grid names none (e.g. the herd grid's fields):
    // wide enough at the original's font for a 14-character ear tag, a date and most captions.
    static constexpr int StandardTwips = 1500;

    explicit Spaltenbreiten(const QString &abschnitt, const QString &datei = {});

    // The saved width in pixels (at least the minimum), or 0 when none is saved.
    int pixel(const QString &schluessel) const;
    // Saves a width given in pixels (kept as twips, at least the minimum).
    void setzePixel(const QString &schluessel, int pixel);

private:
    std::unique_ptr<QSettings> m_store;
};

} // namespace kerfa
