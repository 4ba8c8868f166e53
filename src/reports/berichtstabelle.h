#pragma once

#include "output/ergebnisliste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace kerfa::reports {

// The rows of a report, held compactly: every cell's text goes into one UTF-8 buffer and a row
// is a run of cell ends in one offset vector, so a list of several hundred thousand rows costs
// its text and four bytes a cell, not a heap object per cell.
//
// Rows may be of any width while the report runs; on hand-over a row shows one cell per column
// as the result list wants it (shorter rows filled with empty cells, extra cells dropped). A
// report whose rows differ in width declares as many columns as its widest row
// (spaltenNachBreiteAnlegen).
//
// A long report does not keep all its rows in memory: once the rows held pass auslagernAb bytes
// (16 MB unless the constructor says otherwise), they go as one block to a temporary file
// (kerfa-liste-XXXXXX in the temp folder) and are read back block by block for the result file
// and for every cell asked for. When the file cannot be created or written (a full disk), the
// rows stay in memory and nothing is lost. Copies share the blocks already written.
class Berichtstabelle
{
public:
    static constexpr std::size_t kAuslagernAb = std::size_t(16) << 20;
    explicit Berichtstabelle(std::size_t auslagernAb = kAuslagernAb);

    void spalteHinzufuegen(const QString &schluessel, const QString &beschriftung, int ausrichtung = output::Links);
    const QList<output::ErgebnisSpalte> &spalten() const { return m_spalten; }
    int anzahlSpalten() const { return int(m_spalten.size()); }

    // Columns "x0", "x1", ... with empty captions, as many as the widest row.
    void spaltenNachBreiteAnlegen();

    // Row building: zeileBeginnen, then zelle() per cell; zeileHinzufuegen adds a whole row.
    void zeileBeginnen();
    void zelle(const QString &text);
    void zelle(const QByteArray &utf8);
    void zeileHinzufuegen(const QStringList &zellen);
    // A row without cells (the empty text of a row).
    void leerzeileHinzufuegen();
    // Appends a row of another table, cells unchanged (no text conversion).
    void zeileKopieren(const Berichtstabelle &quelle, int zeile);

    int anzahlZeilen() const;
    int zeilenbreite(int zeile) const;
    int maximaleBreite() const { return m_maxBreite; }
    QString zellText(int zeile, int spalte) const;   // empty beyond the row's width
    QStringList zeile(int zeile) const;               // the cells as they were added

    // The rows as the result list holds them (one cell per column).
    output::Ergebnisliste alsErgebnisliste() const;

    // Writes the result file in the result list's layout (the same bytes as
    // ergebnislisteSpeichern of alsErgebnisliste()), through the atomic writer. With no row
    // nothing is written and an earlier file stays. False with a German reason in *fehler.
    bool speichern(const QString &pfad, QString *fehler = nullptr) const;

    // Bytes the rows take in memory (buffers and offsets of the rows held and of the block
    // read back last), for the benchmark.
    std::size_t speicherbedarf() const;
    // Rows that lie in the temporary file.
    int ausgelagerteZeilen() const { return m_ersteZeile; }

private:
    // A run of rows: every cell's text in one buffer, offsets relative to the block.
    struct Block
    {
        QByteArray text;
        std::vector<std::uint32_t> zellenEnde;   // end offset of every cell in text
        std::vector<std::uint32_t> zeilenAnfang; // index of a row's first cell in zellenEnde
        int zeilenbreite(int zeile) const;
        QByteArrayView zelle(int zeile, int spalte) const;
        std::size_t speicherbedarf() const;
    };
    // A block written to the temporary file.
    struct Ausgelagert
    {
        qint64 position = 0;
        int ersteZeile = 0;
        qsizetype zeilen = 0;
        qsizetype zellen = 0;
        qsizetype textBytes = 0;
    };
    struct Auslagerungsdatei;

    void auslagern();
    // The block that holds the row, and the row's index in it.
    const Block &blockMit(int zeile, int *imBlock) const;

    QList<output::ErgebnisSpalte> m_spalten;
    Block m_block;            // the rows from m_ersteZeile on
    int m_ersteZeile = 0;     // rows before it lie in the file
    int m_maxBreite = 0;
    std::size_t m_auslagernAb;
    bool m_auslagernAus = false;   // the file failed once: every further row stays in memory
    std::shared_ptr<Auslagerungsdatei> m_datei;
    std::vector<Ausgelagert> m_ausgelagert;
    mutable int m_gelesenerBlock = -1;   // index into m_ausgelagert of m_gelesen
    mutable Block m_gelesen;
    mutable bool m_lesefehler = false;
};

} // namespace kerfa::reports
