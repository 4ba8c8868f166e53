#pragma once

#include "output/ergebnisliste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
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
class Berichtstabelle
{
public:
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

    int anzahlZeilen() const { return int(m_zeilenAnfang.size()); }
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

    // Bytes held by the rows (buffer and offsets), for the benchmark.
    std::size_t speicherbedarf() const;

private:
    QList<output::ErgebnisSpalte> m_spalten;
    QByteArray m_text;
    std::vector<std::uint32_t> m_zellenEnde;   // end offset of every cell in m_text
    std::vector<std::uint32_t> m_zeilenAnfang; // index of a row's first cell in m_zellenEnde
    int m_maxBreite = 0;
};

} // namespace kerfa::reports
