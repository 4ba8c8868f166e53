#pragma once

// What the ADIS and HIT imports tell about a file before and after they read it: the notes box
// and the refusal of an empty file.

#include "core/findings.h"

#include <QByteArray>
#include <QString>

namespace kerfa::hitadis {

// The notes of a file, one a line in the order of their lines (notes without a line first), each
// naming its line once: "Zeile N: " stands before a note only when its text names no line itself
// (a count over several lines names them at its end). Empty when there is no note.
QString hinweiseText(const Findings &hinweise, const QString &ueberschrift, const QString &z);

// True when the bytes hold nothing but blanks, tabs and line ends (after a UTF-8 byte-order mark).
bool leereDatei(const QByteArray &bytes);
// The refusal of an empty file, by its name (empty: "Die Datei").
QString leereDateiText(const QString &name);

} // namespace kerfa::hitadis
