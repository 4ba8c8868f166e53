#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace kerfa::bookkeeping {

// Farm-gate nutrient balance files in the data folder: one product catalogue per booking kind
// ("0.hof" .. "9.hof", kind 6 shares "2.hof") and per fiscal year a booking file of 83-byte
// records ("2003-04.hof") with its count file ("2003-04.ho1"). No database is involved.

constexpr int Buchungsarten = 10;
constexpr int SatzLaenge = 83;
constexpr int ProduktLaenge = 25;
constexpr int DatumLaenge = 10;
constexpr int KatalogzeilenLaenge = 58;

// Caption of kind 0..9 ("Abfuhr Tierische Produkte" ...); empty for any other number.
QString buchungsartText(int art);
// Kinds 0..3 take nutrients off the farm, 4..9 bring them in.
inline bool istAbfuhr(int art) { return art >= 0 && art <= 3; }
// "0.hof" .. "9.hof"; kind 6 reads and writes the catalogue of kind 2.
QString katalogdateiname(int art);

// The 110 fiscal years "1990-91" .. "2099-00" in order.
const QStringList &wirtschaftsjahre();

// One booking as it lies in the year file. Produkt is exactly 25 and Datum exactly 10 characters.
struct Hoftorbuchung
{
    float buchungsart = 0;
    QString produkt = QString(ProduktLaenge, QLatin1Char(' '));
    QString datum = QString(DatumLaenge, QLatin1Char(' '));
    std::array<float, 7> wert{};
    std::array<float, 4> ges{}; // N, P2O5, K2O, MgO in kg

    // The kind as 0..9, or -1 for a record of a damaged or foreign file.
    int art() const;
    bool operator==(const Hoftorbuchung &) const = default;
};

// The 83 bytes of a record (little-endian floats, texts in code page 1252).
QByteArray satzKodieren(const Hoftorbuchung &b);
// Reads a record from 83 bytes.
Hoftorbuchung satzDekodieren(const char *daten);

// Text cut or padded with blanks to n characters (no trimming).
QString aufLaenge(const QString &text, int n);
// Product name of a typed text: first 25 characters, trimmed, padded to 25.
QString produktname(const QString &feldtext);

// ---- Catalogues ----

// Catalogue line: product (25), a blank, N, P2O5, K2O and MgO each in 8 characters.
QString katalogzeile(const QString &produkt, float n, float p2o5, float k2o, float mgo);
// Value 0..3 (N, P2O5, K2O, MgO) of a catalogue line, from its own 8 characters; 0 when the
// line is too short or the field does not begin with a number.
float katalogwert(const QString &zeile, int index);
// The text of value field `index` (0..3) as it stands in the line, blanks included.
QString katalogfeld(const QString &zeile, int index);
// The default lines of a catalogue file in file order (empty for "6.hof" or an unknown name).
QStringList standardkatalog(int art);
// Creates every missing default catalogue; an existing file, even an empty one, stays. Returns
// the German messages of files that could not be written.
QStringList standardkatalogeAnlegen(const QString &ordner);
// The lines of the kind's catalogue (empty lines included), sorted alphabetically in German
// order; empty when the file is missing.
QStringList katalogLaden(const QString &ordner, int art);
// Sorts catalogue entries alphabetically as the product list keeps them.
void katalogSortieren(QStringList &zeilen);
// Writes the lines as the kind's catalogue file. Empty text when written, else the German reason
// (the old file stays whole).
QString katalogSpeichern(const QString &ordner, int art, const QStringList &zeilen);
// Puts the line in place of the last entry with the same first 25 characters (case counts) or
// appends it; the list is kept sorted.
void katalogzeileEintragen(QStringList &zeilen, const QString &zeile);

// ---- Year files ----

// Number text of a count file: " n" for n >= 0, CR LF.
QByteArray zaehlerText(int n);

class Jahresdatei
{
public:
    Jahresdatei() = default;
    // The booking file of the fiscal year ("2003-04") in the folder; reads the count.
    Jahresdatei(const QString &ordner, const QString &jahr);

    bool gueltig() const { return !m_pfad.isEmpty(); }
    QString pfad() const { return m_pfad; }
    QString zaehlerPfad() const { return m_zaehlerPfad; }
    int buchungszahl() const { return m_buchungszahl; }

    // Reads the count again: 0 without booking file; the count file's number, never more than the
    // whole records in the file and never below 0; without count file the whole records.
    void zaehlerLesen();

    // Booking n (1-based, 1..buchungszahl); a cleared record when there is none.
    Hoftorbuchung lesen(int n) const;
    // Bookings 1..buchungszahl read at once.
    QVector<Hoftorbuchung> alleLesen() const;

    // Each write returns the empty text when it worked, else a German message; on failure the
    // files and the count stay as they were.
    // Appends as booking buchungszahl + 1: the record first, then the count.
    QString anhaengen(const Hoftorbuchung &b);
    QString ueberschreiben(int n, const Hoftorbuchung &b);
    // Later bookings move down one number; the file keeps its length.
    QString loeschen(int n);
    // Stable sort of bookings 1..buchungszahl: key 0 by date ("yyyymmdd", no date first), key 1
    // by kind and product; compared byte by byte in code page 1252.
    QString sortieren(int schluessel);

    // Sort key of a booking.
    static QByteArray sortierschluessel(const Hoftorbuchung &b, int schluessel);

private:
    QString dateiLesen(QByteArray &inhalt) const;
    QString zaehlerSchreiben(int n);

    QString m_pfad;
    QString m_zaehlerPfad;
    int m_buchungszahl = 0;
};

} // namespace kerfa::bookkeeping
