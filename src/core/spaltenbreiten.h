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

// A default width in twips, made for the 8-point font of the earlier versions, in pixels of a
// grid whose font has the given character width (in pixels): scaled by the ratio of the two,
// never narrower than at that 8-point font. Only defaults are converted; a width the user saved
// stays as saved.
int standardbreiteInPixel(int twips, double zeichenbreite);

// One grid's saved widths, by key (a field or column name, as the grid names it). Every grid
// saves and restores its widths through this class, and all of them in the one unit: twips at
// 15 per pixel. A section this class wrote carries the key EinheitSchluessel; a section
// without it was written by an earlier version, whose unit the grid names (AlteEinheit), and is
// read in that unit and turned into twips at its next save.
class Spaltenbreiten
{
public:
    // Widths are kept in twips, the unit of the earlier versions' files: 15 twips are one pixel
    // on a 96-dpi screen, and no column is narrower than 25 twips.
    static constexpr int TwipsJePixel = 15;
    static constexpr int MindestTwips = 25;
    // The average character width, in pixels, of the 8-point system font the default widths
    // were made for (the font of the earlier versions).
    static constexpr double Standardzeichenbreite = 5.0;
    // The default width of a column for which a grid names none (e.g. the herd grid's fields):
    // wide enough at the 8-point font for a 14-character ear tag, a date and most captions.
    static constexpr int StandardTwips = 1500;
    // The key that marks a section as written in twips at TwipsJePixel (no field name starts
    // with an underscore).
    static inline const QString EinheitSchluessel = QStringLiteral("_twipsJePixel");

    // How earlier versions wrote a grid's section: the master tables in twips at 15 per pixel
    // (the unit of today), the herd grid in pixels, the event window in twips at 12 per pixel.
    enum class AlteEinheit { Twips, Pixel, Twips12 };

    explicit Spaltenbreiten(const QString &abschnitt, const QString &datei = {},
                            AlteEinheit alt = AlteEinheit::Twips);

    // The saved width in pixels (at least the minimum), or 0 when none is saved.
    int pixel(const QString &schluessel) const;
    // Saves a width given in pixels (kept as twips, at least the minimum).
    void setzePixel(const QString &schluessel, int pixel);

private:
    // Twips of a value of this section as stored (in the earlier unit while unmarked).
    int inTwips(int gespeichert) const;
    // Turns an unmarked section into twips and marks it.
    void umstellen();

    std::unique_ptr<QSettings> m_store;
    AlteEinheit m_alt;
    bool m_markiert;
};

} // namespace kerfa
