#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace kerfa::output {

// Alignment of a result-list column; reports give whole numbers Zentriert and money Rechts.
enum Ausrichtung : int { Links = 0, Rechts = 1, Zentriert = 2 };

struct ErgebnisSpalte
{
    QString schluessel;   // unique within the list; the report addresses the column by it
    QString beschriftung; // heading in the window and in every output
    int ausrichtung = Links;
};

// The result of a grid report: ordered columns and ordered rows of text cells, exactly as the
// report formatted them (dates "dd.mm.yyyy", German numbers). A row whose first cell is "."
// marks a break in the list.
//
// How a report uses it (see also ausgabe.h for showing it):
//
//     Ergebnisliste liste;
//     liste.spalteHinzufuegen("Lebensnr", "Lebensnummer");
//     liste.spalteHinzufuegen("Betrag", "Betrag", Rechts);
//     liste.zeileHinzufuegen({"DE 01 234 56789", "12,50"});
//     liste.trennzeileHinzufuegen();
//     ergebnislisteZeigen(ctx, liste, this);   // saves gridli.txt and opens KA_Zwischenliste
//
// Rows always hold one cell per column: shorter rows are filled with empty cells, cells
// beyond the last column are dropped.
class Ergebnisliste
{
public:
    // Empties columns and rows.
    void leeren();

    void spalteHinzufuegen(const QString &schluessel, const QString &beschriftung, int ausrichtung = Links);
    // Sets the alignment of the column with that key; false when there is none.
    bool ausrichtungSetzen(const QString &schluessel, int ausrichtung);
    // Index (0-based) of the column with that key, -1 when there is none.
    int spaltenIndex(const QString &schluessel) const;

    // A row handed over as one text with its cells joined by TAB, in column order.
    void zeileHinzufuegen(const QString &tabGetrennt);
    void zeileHinzufuegen(const QStringList &zellen);
    // A break row ("." in the first cell).
    void trennzeileHinzufuegen();

    int anzahlZeilen() const { return m_zeilen.size(); }
    int anzahlSpalten() const { return m_spalten.size(); }
    const QList<ErgebnisSpalte> &spalten() const { return m_spalten; }
    const QList<QStringList> &zeilen() const { return m_zeilen; }
    // Direct access for the result-list window (sorting, editing and deleting in its grid).
    QList<QStringList> &zeilen() { return m_zeilen; }

    static bool istTrennzeile(const QStringList &zeile);

    bool operator==(const Ergebnisliste &other) const;

private:
    QList<ErgebnisSpalte> m_spalten;
    QList<QStringList> m_zeilen;
};

inline bool operator==(const ErgebnisSpalte &a, const ErgebnisSpalte &b)
{
    return a.schluessel == b.schluessel && a.beschriftung == b.beschriftung && a.ausrichtung == b.ausrichtung;
}

// The result file gridli.txt in the data folder. Only these two functions write and read it.
QString ergebnisdateiPfad(const QString &programmpfad);

// Writes the list atomically; false with a German message in *fehler when it could not be written
// (the old file then stays as it was).
bool ergebnislisteSpeichern(const Ergebnisliste &liste, const QString &pfad, QString *fehler = nullptr);

// The same file written row by row, for reports that hold their rows in their own compact form:
// zelle(zeile, spalte, zwischen) returns the UTF-8 text of one cell (a view of the caller's own
// storage, or of zwischen after filling it); it is called once per column of every row, rows
// and columns from 0. Cells are escaped here, so the bytes equal those of ergebnislisteSpeichern.
// False with a German message in *fehler (and the bare reason in *grund); the old file stays.
using Ergebniszelle = std::function<QByteArrayView(int zeile, int spalte, QByteArray &zwischen)>;
bool ergebnisdateiSchreiben(const QList<ErgebnisSpalte> &spalten, int anzahlZeilen, const Ergebniszelle &zelle,
                            const QString &pfad, QString *fehler = nullptr, QString *grund = nullptr);

// The result file read row by row instead of as a whole: opening reads it once and keeps the
// columns and where each row begins; a row is read again from the file when it is asked for.
// Reads what ergebnislisteLaden reads and finds the same faults.
class Ergebnisdatei
{
public:
    struct Geoeffnet
    {
        bool gelesen = false;   // as ErgebnislisteGeladen::gelesen
        QString meldung;        // as ErgebnislisteGeladen::meldung
    };
    Geoeffnet oeffnen(const QString &pfad);

    const QList<ErgebnisSpalte> &spalten() const { return m_spalten; }
    int anzahlSpalten() const { return int(m_spalten.size()); }
    int anzahlZeilen() const { return int(m_zeilenAnfang.size()); }
    // One cell per column, as the result list holds the row. Recently read rows are kept.
    QStringList zeile(int zeile) const;
    // Every row in file order, in one pass over the file.
    void zeilenDurchlaufen(const std::function<void(int zeile, const QStringList &zellen)> &fn) const;
    // One column's cell of every row, rows in file order, in one pass over the file.
    void spalteDurchlaufen(int spalte, const std::function<void(int zeile, const QString &zelle)> &fn) const;

private:
    QStringList zeileZerlegen(QByteArrayView bytes) const;

    mutable QFile m_datei;
    qint64 m_groesse = 0;
    QList<ErgebnisSpalte> m_spalten;
    std::vector<qint64> m_zeilenAnfang;   // file offset of each row's line
    static constexpr int kZwischenspeicher = 1024;
    mutable std::vector<std::pair<int, QStringList>> m_gelesen;   // row number and cells, by row % size
};

struct ErgebnislisteGeladen
{
    Ergebnisliste liste;
    // false: nothing could be read (missing, empty or foreign file); meldung says why.
    bool gelesen = false;
    // German message for the user; with gelesen = true a warning that only part could be read.
    QString meldung;
};
ErgebnislisteGeladen ergebnislisteLaden(const QString &pfad);

// Column types that decide how a click on a caption sorts: 0 text, 1 number, 2 date.
enum Spaltentyp : int { Text = 0, Zahl = 1, Datum = 2 };

// The types the result-list window gives the columns when it loads: with more than two rows the
// cell of the second row decides (a valid "dd.mm.yyyy" date, else a German number); lists of one
// or two rows stay text.
QList<int> spaltentypenAbleiten(const Ergebnisliste &liste);

// The same from the cells of the second row (zweiteZeile), for a list that is not held whole.
QList<int> spaltentypenAbleiten(int anzahlSpalten, int anzahlZeilen, const QStringList &zweiteZeile);

// Sorts the rows (stable) by one column and its type; texts compare as German text, numbers by
// value, dates by day. Cells that are not of the column's type sort before all others.
void ergebnislisteSortieren(QList<QStringList> &zeilen, int spalte, int typ, bool absteigend);

// The keys of that sort for rows that are not held as lists of cells: each row's cell of the
// column is given once (setzen), then an order of the rows is sorted (stable) as
// ergebnislisteSortieren sorts the rows themselves. Texts are ranked by their distinct values,
// so the keys take a number per row and the distinct texts.
class Sortierschluessel
{
public:
    Sortierschluessel(int typ, int anzahlZeilen);
    void setzen(int zeile, const QString &zelle);
    void sortieren(std::vector<int> &reihenfolge, bool absteigend);

private:
    int m_typ;
    std::vector<double> m_wert;                 // number and date columns
    std::vector<int> m_textIndex;               // text columns: index into m_texte
    QHash<QString, int> m_textNummer;
    QStringList m_texte;
};

} // namespace kerfa::output
