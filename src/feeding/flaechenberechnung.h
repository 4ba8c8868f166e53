#pragma once

#include "core/fortschritt.h"
#include "core/findings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>

namespace kerfa {
struct AppContext;
namespace db { class Database; }
}

namespace kerfa::feeding {

constexpr int FlaechenKlassen = 12;

// One row of the class table as the boxes hold it.
struct Flaechenklasse
{
    QString von;          // age from, months (exclusive)
    QString bis;          // age to, months (inclusive)
    QString hektar;       // grassland per animal in ha
    QString bezeichnung;  // at most 20 characters
    int geschlecht = -1;  // -1 none, 0 "Weiblich", 1 "Männlich", 2 "Egal"

    bool operator==(const Flaechenklasse &) const = default;
};

// The window's table and option, kept in KB_Flaechenberechnung.K80 of the data folder.
struct Flaecheneinstellungen
{
    std::array<Flaechenklasse, FlaechenKlassen> klassen{};
    bool einzelnAuflisten = false; // "Die Tierbestände für die Altersgruppierungen seperat auflisten"

    bool operator==(const Flaecheneinstellungen &) const = default;

    static QString dateiname() { return QStringLiteral("KB_Flaechenberechnung.K80"); }
};

// The entries of the sex pick lists, index 0..2.
const QStringList &geschlechtEintraege();

struct FlaecheneinstellungenGelesen
{
    Flaecheneinstellungen werte;
    bool vorhanden = false; // false: no file, the empty table
    // Warnings with line numbers for lines that were missing or could not be read; what was read
    // is kept and the rest stays empty.
    Findings befunde;
};
// Reads the file leniently (code page 1252; CR LF or LF).
FlaecheneinstellungenGelesen flaecheneinstellungenLesen(const QString &pfad);
FlaecheneinstellungenGelesen flaecheneinstellungenAusText(const QByteArray &inhalt);
// The file's 61 lines, code page 1252, CR LF; a sex index that is not negative and the option
// are written with a leading blank.
QByteArray flaecheneinstellungenText(const Flaecheneinstellungen &e);
// Writes the file atomically; on failure the old file stays and *fehler holds the reason.
bool flaecheneinstellungenSchreiben(const QString &pfad, const Flaecheneinstellungen &e, QString *fehler = nullptr);

// What the hectare box shows when left (1.5 gives "1.50", empty gives "0.00").
QString hektarfeldVerlassen(const QString &text);

// One animal of Tierdaten as the calculation reads it (values as stored, null for none).
struct FlaechenTier
{
    QVariant lebensnr, tiername, stallplatz, geschlecht, geburtsdatum, zugangsdatum, abgangsdatum;
};

struct FlaechenErgebnis
{
    bool ausgefuehrt = false;
    // The refusal text to show in an information box when nothing was calculated.
    QString meldung;
    Findings befunde;
    // The date the run used: the date box's text, or the working date when it held no date.
    QString datum;
    // The report lines after the header.
    QStringList zeilen;
    std::array<int, FlaechenKlassen> anzahl{};
    std::array<float, FlaechenKlassen> flaeche{};
};

// The months from the birth date to the reference date counting calendar months only.
int altersmonate(const QDate &geburt, const QDate &stichtag);

// The calculation and its report lines, without database or file.
FlaechenErgebnis gruenflaecheberechnen(const Flaecheneinstellungen &e, const QString &datum, const QString &arbeitsdatum,
                                       const QVector<FlaechenTier> &tiere,
                                       const Fortschritt &fortschritt = {});

// "Listen": reads every animal, calculates and writes LISTE.TXT after the report header
// (ctx.Listendatei is set to it). A refusal writes no file; a write error is an error finding and
// keeps the old file. The caller puts `datum` back into the date box and shows the list file.
FlaechenErgebnis gruenflaecheListen(AppContext &ctx, const Flaecheneinstellungen &e, const QString &datum,
                                    const Fortschritt &fortschritt = {});

} // namespace kerfa::feeding
