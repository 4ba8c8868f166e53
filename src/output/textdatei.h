#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kerfa::output {

// Text files of the list output (LISTE.TXT, DRUCKAUF.TXT, K_KERFA.HLP) are code page 1252 with
// CR LF line ends. A text that holds characters code page 1252 cannot carry is written as UTF-8
// with a byte-order mark instead, so that nothing is turned into "?"; the reader tells the two
// apart by that mark.
QByteArray listentextKodieren(const QString &text);
QString listentextDekodieren(const QByteArray &bytes);

// Writes the text atomically; false with a German message in *fehler.
bool listentextSchreiben(const QString &pfad, const QString &text, QString *fehler = nullptr);

// The lines of a list text file (CR LF, CR or LF ends; no empty line after the last line end);
// no value when the file cannot be read.
std::optional<QStringList> listentextZeilen(const QString &pfad);

} // namespace kerfa::output
