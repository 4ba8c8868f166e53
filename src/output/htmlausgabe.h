#pragma once

#include "ergebnisliste.h"

#include <QString>

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

struct Listenkopf;

struct HtmlOptionen
{
    QString titel;
    int zeilenProSeite = 60;     // ZeilenProSeite (slot 81)
    bool seitenAngabe = false;   // SeitenAngabe (slot 24): "Seite x von y" when more than one page
    bool anzahlLetzteSeite = true; // AnzahlLetzteSeite (slot 19): record count on the last page

    static HtmlOptionen ausEinstellungen(const AppContext &ctx);
};

// Title of the pages: the working date and three blanks when DatumImKopf, then Kopfzeilentext.
QString htmlTitel(const Listenkopf &kopf);

// File name of page seite (from 1): "report.htm", then "report-2.htm", "report-3.htm", ...
QString htmlSeitenname(int seite);
int htmlSeitenzahl(int zeilen, int zeilenProSeite);

// Writes the list as HTML pages into the folder, after deleting the old further pages.
// Cells are HTML-escaped, the pages declare UTF-8. False when a page could not be written.
bool htmlSeitenSchreiben(const Ergebnisliste &liste, const HtmlOptionen &optionen, const QString &ordner,
                         QString *fehler = nullptr);

// Deletes every "report-*.htm" of the folder ("report.htm" stays); used before each HTML output
// and at program end.
void htmlFolgeseitenLoeschen(const QString &ordner);

} // namespace kerfa::output
