#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kerfa::output {

// The help file K_KERFA.HLP in the data folder.
QString hilfedateiPfad(const QString &programmpfad);

extern const QString kHilfedateiFehlt; // "Die Hilfedatei K_KERFA.HLP existiert nicht!"

// The help text of a key from the lines of the help file: every line after a line equal to the
// key up to the next line "#ende#" (or the end), all such sections in file order, each line
// followed by a line break. Comparisons are exact (case and blanks count).
QString hilfetext(const QStringList &zeilen, const QString &schluessel);

// The help text of a key from the file; no value when the file does not exist or cannot be read.
std::optional<QString> hilfetextLesen(const QString &programmpfad, const QString &schluessel);

// The help file belongs to the user: the program places its shipped copy only where none is,
// and replaces a copy only when it is one the program placed itself and nobody changed since
// (the checksum of what it placed is noted in K_KERFA.HLP.abgelegt beside it). A file that
// differs is never overwritten. Called at start; the help window only reads.
enum class HilfedateiStand {
    Abgelegt, // there was none: the shipped copy was placed
    Aktuell,  // the file equals the shipped copy
    Erneuert, // the program's own unchanged older copy was replaced by the shipped one
    Belassen, // a file of the user's (or one changed since): left as it is
    Fehler,   // the shipped copy could not be written
};
QString hilfedateiVermerkPfad(const QString &programmpfad);
HilfedateiStand hilfedateiAbgleichen(const QString &programmpfad);
// hilfedateiAbgleichen, false only when a write failed.
bool hilfedateiBereitstellen(const QString &programmpfad);

} // namespace kerfa::output
