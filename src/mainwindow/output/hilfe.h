#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kerfa {

// The help file K_KERFA.HLP in the data folder.
QString hilfedateiPfad(const QString &programmpfad);

extern const QString kHilfedateiFehlt; // "Die Hilfedatei K_KERFA.HLP existiert nicht!"

// The help text of a key from the lines of the help file: every line after a line equal to the
// key up to the next line "#ende#" (or the end), all such sections in file order, each line
// followed by a line break. Comparisons are exact (case and blanks count).
QString hilfetext(const QStringList &zeilen, const QString &schluessel);

// The help text of a key from the file; no value when the file does not exist or cannot be read.
std::optional<QString> hilfetextLesen(const QString &programmpfad, const QString &schluessel);

// Puts the help file delivered with the program into the data folder when it is missing or
// differs from the delivered one. False when it could not be written.
bool hilfedateiBereitstellen(const QString &programmpfad);

} // namespace kerfa
