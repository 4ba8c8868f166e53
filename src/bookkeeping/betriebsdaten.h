#pragma once

#include "core/findings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

// The farm master data: 34 pairs of a label and a value, kept in KV_Betriebsdaten.K90.
struct Betriebsdaten
{
    static constexpr int Zeilen = 34;
    static constexpr int MaxBezeichnung = 20;
    static constexpr int MaxWert = 100;

    std::array<QString, Zeilen> bezeichnung;
    std::array<QString, Zeilen> wert;

    // The default labels (rows 20 to 33 and every value empty).
    static Betriebsdaten standard();
    bool operator==(const Betriebsdaten &) const = default;
};

struct BetriebsdatenGelesen
{
    Betriebsdaten daten;
    bool vorhanden = false; // false: no file, the defaults
    Findings befunde;       // what did not fit the file's layout, by line
};

class BetriebsdatenLogik
{
public:
    static QString dateiname() { return QStringLiteral("KV_Betriebsdaten.K90"); }

    // The file's 68 lines: label and value of each row, code page 1252, CR LF. A line break in
    // a value would shift every later line, so it is written as a blank.
    static QByteArray dateiinhalt(const Betriebsdaten &d);
    // Reads the file's bytes. A short file keeps the rows read and leaves the rest empty; lines
    // beyond 68, bare line feeds and bytes outside the code page are findings.
    static BetriebsdatenGelesen ausInhalt(const QByteArray &inhalt);
    static BetriebsdatenGelesen lesen(const QString &pfad);
    // Writes the whole file atomically; false with the German reason in *fehler (old file kept).
    static bool schreiben(const QString &pfad, const Betriebsdaten &d, QString *fehler = nullptr);

    // True when another row's label equals the label of row k exactly and that label is not blank.
    static bool doppelteBezeichnung(const Betriebsdaten &d, int k);
    static QString doppeltMeldung();

    // The lines of the text list after the report header: the title, its underline and one line
    // per row that has a label or value; the value starts in column 24 (a longer label is
    // followed straight by its value after the colon).
    static QStringList listenzeilen(const Betriebsdaten &d);
    // Writes LISTE.TXT with the header; false with a message shown when it cannot be written.
    static bool listen(AppContext &ctx, const Betriebsdaten &d);
};

} // namespace kerfa::bookkeeping
