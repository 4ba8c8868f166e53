#pragma once

#include "ergebnisliste.h"

#include <QString>
#include <optional>

namespace kerfa::output {

struct Listenkopf;

// The number a spreadsheet cell gets, or none when the cell stays text: the first "," becomes
// the decimal point, and a text that held no "." and then reads as a plain number is a number
// (12,5 and 17 are numbers; 1.234,50, 01.02.2009 and 3,5 kg stay text). Texts with a leading
// zero (0815, farm numbers) and more than 15 digits (ear tags) stay text too, so that no digit
// is lost in the sheet.
std::optional<double> excelZahl(const QString &zelle);

// Column letters of list column i (1..52): A..Z, then AA..AZ; empty outside.
QString excelSpaltenbuchstaben(int spalte);

// Writes the list as a workbook with one sheet: the head rows (working date, Kopfzeilentext),
// the bold captions, the data; right-aligned columns 1..52 right-aligned with "#,##0.00".
// A file of that name is replaced whole. False with a German message in *fehler when the file
// could not be written.
bool excelDateiSchreiben(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &pfad,
                         QString *fehler = nullptr);

// A free file name for the next workbook in the folder: every output is a new workbook, so the
// first is "Excel-Auswertung.xlsx" and the next ones are numbered ("Excel-Auswertung-2.xlsx", ...);
// a name is skipped while a file has it or a spreadsheet program holds it (its lock file exists).
QString excelDateiname(const QString &ordner);

// A spreadsheet output: writes the list as a new workbook into the folder under the name
// excelDateiname gives, and never over a file, also not one that takes the name while the
// workbook is written (it takes the next free name then). The path written in *pfad; false with
// a German message in *fehler when nothing could be written.
bool excelAuswertungSchreiben(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &ordner, QString *pfad,
                              QString *fehler = nullptr);

} // namespace kerfa::output
