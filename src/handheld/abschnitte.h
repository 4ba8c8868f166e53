#pragma once
// The six event sections that the handheld exchange carries, shared by the export (which writes
// them into the per-animal event files) and the import (which books the returned lines).
#include <QList>
#include <QString>

namespace kerfa::handheld {

// How a stored value is written into an exchange file.
enum class Feldform {
    Text,        // feldtext, a TAB or line break inside written as a blank
    Ganzzahl,    // decimal digits, empty for none
    Datum,       // "dd.mm.yyyy", empty for none
    Betrag,      // two decimals with a comma, "0,00" for none
    Kennzeichen  // the stored one-letter code, as text
};

struct Austauschspalte
{
    QString name;
    Feldform form;
};

struct Ereignisabschnitt
{
    QString zeile;                  // the section line, "#RINDERN#"
    QString tabelle;                // the event table
    int art = 0;                    // booking kind of the event tables (0 Rindern .. 6 Gesundheitsdaten)
    QList<Austauschspalte> spalten; // the exported columns, Datum first
    // Field number (from 0) of the new-booking flag in a returned line: right after the fields.
    int flagposition() const { return int(spalten.size()); }
    // The section's name without its two "#", as the import log shows it.
    QString kurzname() const { return zeile.mid(1, zeile.size() - 2); }
};

// The six sections in file order: RINDERN, BESAMUNG, TRAECHTIG, TROCKEN, KALBUNG, BEHANDLUNG.
const QList<Ereignisabschnitt> &ereignisabschnitte();
// Index (0..5) of the section that this section line names; -1 for any other line.
int abschnittsindex(const QString &zeile);

// A section line: its first and last characters are both "#" (a lone "#" is one too).
bool istAbschnittszeile(const QString &zeile);

// Names of the exchange files.
inline constexpr char Tierdateiname[] = "00__Tiere.P90";
QString ereignisdateiname(qint64 tierId);
// A name of the form "00_*.P90", the extension in any spelling.
bool istAustauschdateiname(const QString &name);
// The animal file "00__Tiere.P90" in any spelling.
bool istTierdateiname(const QString &name);
// Every exchange file of the folder (names only), in ascending order of the names.
QStringList austauschdateien(const QString &ordner);

} // namespace kerfa::handheld
