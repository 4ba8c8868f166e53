#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

// Logic of the text window KA_Textausgabe without widgets: the limits of its settings, the choice
// of the font and the cutting of a text into printed pages.
namespace textausgabe {

// A stored size outside 8..48 opens as 10 (and then goes through groesseBegrenzen).
int gespeicherteGroesse(int groesse);
// Every size the window shows or applies lies in 4..30.
int groesseBegrenzen(int groesse);
// A stored margin above 20 opens as 20.
int gespeicherterRand(int rand);
// A typed margin is held to 0..30 when the box is left.
int eingegebenerRand(int rand);

// The font that opens: "Courier New" when offered; else another family whose name begins with
// "Courier"; else the first fixed-pitch family; else the first entry. Empty for an empty list.
QString schriftWaehlen(const QStringList &familien, const std::function<bool(const QString &)> &festeBreite);

// Whether the window must hint at a non-proportional font for the chosen family.
bool schrifthinweisNoetig(const QString &familie, bool festeBreite);

extern const QString kSchrifthinweis;

// How a line "#" is recognised: "&Text drucken" takes only the exact line "#", "&Datei drucken"
// also "#" with blanks around it.
enum class Umbruch { Exakt, Getrimmt };

// The printed pages: the first page opens with one empty line (without margin); a page-break
// line starts a new page and is not printed; every other line gets randZeichen blanks in front.
QList<QStringList> seitenAufteilen(const QStringList &zeilen, Umbruch umbruch, int randZeichen);

// The lines that "&Text drucken" prints: the box text followed by one line break, read back
// line by line (so an empty box gives one empty line).
QStringList zeilenDesTextes(const QString &text);

} // namespace textausgabe
} // namespace kerfa::output
