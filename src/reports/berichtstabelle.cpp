/*
 * Holds a report table as UTF-8 cell text in blocks. A block keeps all cell bytes in one buffer,
 * the cumulative end offset of each cell and the first cell index of each row. When a block's used
 * size reaches m_auslagernAb, zeileBeginnen appends it to a temporary file and starts a new block,
 * which bounds memory. Readers go through blockMit, which serves rows from the current block or
 * reads one written block back into m_gelesen and keeps it for the next call. speichern streams
 * every row to a result file along that path.
 */
#include "berichtstabelle.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>

namespace kerfa::reports {

// The temporary file of the blocks written out. Blocks are appended; each table remembers where
// its own blocks lie.
struct Berichtstabelle::Auslagerungsdatei
{
    // QTemporaryFile replaces the X's with a unique suffix and removes the file when it is
    // destroyed.
    QTemporaryFile datei{QDir(QDir::tempPath()).filePath(QStringLiteral("kerfa-liste-XXXXXX"))};
};

namespace {

// Copies an array's raw bytes; a zero-length array succeeds without touching the file, as in lesen
// below.
template <typename T>
bool schreiben(QFileDevice &f, const T *daten, qsizetype anzahl)
{
    const qint64 bytes = qint64(anzahl) * qint64(sizeof(T));
    return bytes == 0 || f.write(reinterpret_cast<const char *>(daten), bytes) == bytes;
}

template <typename T>
bool lesen(QFileDevice &f, T *daten, qsizetype anzahl)
{
    const qint64 bytes = qint64(anzahl) * qint64(sizeof(T));
    return bytes == 0 || f.read(reinterpret_cast<char *>(daten), bytes) == bytes;
}

} // namespace

// A row's width is the distance to the next row's first cell, or to the end of the cell array for
// the last row. An empty row has width 0.
int Berichtstabelle::Block::zeilenbreite(int zeile) const
{
    const std::size_t anfang = zeilenAnfang[std::size_t(zeile)];
    const std::size_t ende = std::size_t(zeile) + 1 < zeilenAnfang.size() ? zeilenAnfang[std::size_t(zeile) + 1]
                                                                         : zellenEnde.size();
    return int(ende - anfang);
}

// Cell i runs from the end of cell i-1 (0 for the first cell) to zellenEnde[i]. Example: cells
// "ab", "" and "c" give ends 2, 2 and 3, so the third cell is byte 2 to 3.
QByteArrayView Berichtstabelle::Block::zelle(int zeile, int spalte) const
{
    const std::size_t i = zeilenAnfang[std::size_t(zeile)] + std::size_t(spalte);
    const std::uint32_t von = i == 0 ? 0 : zellenEnde[i - 1];
    return QByteArrayView(text.constData() + von, qsizetype(zellenEnde[i] - von));
}

std::size_t Berichtstabelle::Block::speicherbedarf() const
{
    // Counts reserved capacity, at four bytes per offset, not only the used size.
    return std::size_t(text.capacity()) + zellenEnde.capacity() * 4 + zeilenAnfang.capacity() * 4;
}

Berichtstabelle::Berichtstabelle(std::size_t auslagernAb) : m_auslagernAb(auslagernAb) {}

void Berichtstabelle::spalteHinzufuegen(const QString &schluessel, const QString &beschriftung, int ausrichtung)
{
    m_spalten.append({schluessel, beschriftung, ausrichtung});
}

// Adds unnamed columns x<n> for each cell position past the declared columns, up to the widest row
// seen.
void Berichtstabelle::spaltenNachBreiteAnlegen()
{
    for (int i = anzahlSpalten(); i < m_maxBreite; ++i)
        spalteHinzufuegen(QStringLiteral("x%1").arg(i), QString());
}

// The size test counts the used bytes: text plus four per offset. It is skipped once writing out
// is off, and a block without rows is never written.
void Berichtstabelle::zeileBeginnen()
{
    // A row never spans two blocks: the rows held go out before a new one begins.
    if (!m_auslagernAus && !m_block.zeilenAnfang.empty()
        && std::size_t(m_block.text.size()) + m_block.zellenEnde.size() * 4 + m_block.zeilenAnfang.size() * 4 >= m_auslagernAb)
        auslagern();
    // The new row starts at the next cell index; zelle measures its width from here.
    m_block.zeilenAnfang.push_back(std::uint32_t(m_block.zellenEnde.size()));
}

// The file is opened on first use. If it cannot be opened, writing out stays off for good and the
// rows remain in memory. Each block is appended as row starts, then cell ends, then text. Its
// position and counts are recorded so blockMit can read it back.
void Berichtstabelle::auslagern()
{
    if (!m_datei) {
        auto d = std::make_shared<Auslagerungsdatei>();
        if (!d->datei.open()) {
            m_auslagernAus = true;
            return;
        }
        m_datei = std::move(d);
    }
    QTemporaryFile &f = m_datei->datei;
    const qint64 ende = f.size();
    Ausgelagert a;
    a.position = ende;
    a.ersteZeile = m_ersteZeile;
    a.zeilen = qsizetype(m_block.zeilenAnfang.size());
    a.zellen = qsizetype(m_block.zellenEnde.size());
    a.textBytes = m_block.text.size();
    // The explicit seek to the end is needed because blockMit moves the file position when it
    // reads.
    const bool ok = f.seek(ende) && schreiben(f, m_block.zeilenAnfang.data(), a.zeilen)
                    && schreiben(f, m_block.zellenEnde.data(), a.zellen) && schreiben(f, m_block.text.constData(), a.textBytes)
                    && f.flush();
    if (!ok) {
        // A full disk: what was written of this block is cut off again, and the rows stay here.
        f.resize(ende);
        m_auslagernAus = true;
        return;
    }
    m_ausgelagert.push_back(a);
    // Example: with m_ersteZeile 100 and 50 rows in the block, the next block starts at row 150.
    m_ersteZeile += int(a.zeilen);
    m_block = Block();
}

// Expects 0 <= zeile < anzahlZeilen(). Earlier rows are found by upper_bound on ersteZeile: the
// last written block that starts at or before the row. The block read last is reused when it holds
// the row.
const Berichtstabelle::Block &Berichtstabelle::blockMit(int zeile, int *imBlock) const
{
    if (zeile >= m_ersteZeile) {
        *imBlock = zeile - m_ersteZeile;
        return m_block;
    }
    int index = m_gelesenerBlock;
    if (index < 0 || zeile < m_ausgelagert[std::size_t(index)].ersteZeile
        || zeile >= m_ausgelagert[std::size_t(index)].ersteZeile + int(m_ausgelagert[std::size_t(index)].zeilen)) {
        const auto it = std::upper_bound(m_ausgelagert.begin(), m_ausgelagert.end(), zeile,
                                         [](int z, const Ausgelagert &a) { return z < a.ersteZeile; });
        index = int(it - m_ausgelagert.begin()) - 1;
    }
    const Ausgelagert &a = m_ausgelagert[std::size_t(index)];
    if (m_gelesenerBlock != index) {
        m_gelesenerBlock = index;
        // The buffers are sized from the recorded counts before reading into them.
        m_gelesen.zeilenAnfang.assign(std::size_t(a.zeilen), 0);
        m_gelesen.zellenEnde.assign(std::size_t(a.zellen), 0);
        m_gelesen.text.resize(a.textBytes);
        QTemporaryFile &f = m_datei->datei;
        const bool ok = f.seek(a.position) && lesen(f, m_gelesen.zeilenAnfang.data(), a.zeilen)
                        && lesen(f, m_gelesen.zellenEnde.data(), a.zellen) && lesen(f, m_gelesen.text.data(), a.textBytes);
        if (!ok) {
            // Rows that cannot be read back show as empty rows; speichern reports it.
            m_lesefehler = true;
            // With every row start 0 and no cells, each row of the block has width 0.
            std::fill(m_gelesen.zeilenAnfang.begin(), m_gelesen.zeilenAnfang.end(), 0);
            m_gelesen.zellenEnde.clear();
            m_gelesen.text.clear();
        }
    }
    *imBlock = zeile - a.ersteZeile;
    return m_gelesen;
}

// Appends to the row begun last, so zeileBeginnen must come first. m_maxBreite tracks the widest
// row.
void Berichtstabelle::zelle(const QByteArray &utf8)
{
    m_block.text.append(utf8);
    m_block.zellenEnde.push_back(std::uint32_t(m_block.text.size()));
    const int breite = int(m_block.zellenEnde.size() - m_block.zeilenAnfang.back());
    m_maxBreite = std::max(m_maxBreite, breite);
}

void Berichtstabelle::zelle(const QString &text)
{
    zelle(text.toUtf8());
}

void Berichtstabelle::zeileHinzufuegen(const QStringList &zellen)
{
    zeileBeginnen();
    for (const QString &z : zellen)
        zelle(z);
}

void Berichtstabelle::leerzeileHinzufuegen()
{
    zeileBeginnen();
}

void Berichtstabelle::zeileKopieren(const Berichtstabelle &quelle, int zeile)
{
    // The row is begun first, so an empty source row still adds an empty row.
    zeileBeginnen();
    int imBlock = 0;
    const Block &b = quelle.blockMit(zeile, &imBlock);
    const int breite = b.zeilenbreite(imBlock);
    if (breite == 0)
        return;
    const std::size_t anfang = b.zeilenAnfang[std::size_t(imBlock)];
    const std::uint32_t von = anfang == 0 ? 0 : b.zellenEnde[anfang - 1];
    const std::uint32_t basis = std::uint32_t(m_block.text.size());
    // The source cells' text is copied in one piece, and each end offset moves from base von to
    // basis. Example: ends 10 and 13 with von 7 and basis 20 become 23 and 26.
    m_block.text.append(b.text.constData() + von, qsizetype(b.zellenEnde[anfang + std::size_t(breite) - 1] - von));
    for (int s = 0; s < breite; ++s)
        m_block.zellenEnde.push_back(basis + (b.zellenEnde[anfang + std::size_t(s)] - von));
    m_maxBreite = std::max(m_maxBreite, breite);
}

int Berichtstabelle::anzahlZeilen() const
{
    return m_ersteZeile + int(m_block.zeilenAnfang.size());
}

int Berichtstabelle::zeilenbreite(int zeile) const
{
    int imBlock = 0;
    return blockMit(zeile, &imBlock).zeilenbreite(imBlock);
}

QString Berichtstabelle::zellText(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= anzahlZeilen() || spalte < 0)
        return {};
    int imBlock = 0;
    const Block &b = blockMit(zeile, &imBlock);
    if (spalte >= b.zeilenbreite(imBlock))
        return {};
    return QString::fromUtf8(b.zelle(imBlock, spalte));
}

QStringList Berichtstabelle::zeile(int z) const
{
    QStringList out;
    int imBlock = 0;
    const Block &b = blockMit(z, &imBlock);
    const int n = b.zeilenbreite(imBlock);
    for (int s = 0; s < n; ++s)
        out << QString::fromUtf8(b.zelle(imBlock, s));
    return out;
}

output::Ergebnisliste Berichtstabelle::alsErgebnisliste() const
{
    output::Ergebnisliste liste;
    for (const output::ErgebnisSpalte &s : m_spalten)
        liste.spalteHinzufuegen(s.schluessel, s.beschriftung, s.ausrichtung);
    for (int z = 0; z < anzahlZeilen(); ++z)
        liste.zeileHinzufuegen(zeile(z));
    return liste;
}

bool Berichtstabelle::speichern(const QString &pfad, QString *fehler) const
{
    // An empty table writes nothing and succeeds.
    if (anzahlZeilen() == 0)
        return true;
    // A block of the temporary file that cannot be read back ends the writing; the unfinished
    // file is discarded and an earlier one stays.
    struct Lesefehler
    {
    };
    QString grund;
    bool ok = false;
    // The flag is reset here and checked after each blockMit in the callback. A block that cannot
    // be read back then ends the writing instead of producing empty cells.
    m_lesefehler = false;
    try {
        ok = output::ergebnisdateiSchreiben(
            m_spalten, anzahlZeilen(),
            [this](int z, int s, QByteArray &) -> QByteArrayView {
                int imBlock = 0;
                const Block &b = blockMit(z, &imBlock);
                if (m_lesefehler)
                    throw Lesefehler{};
                if (s >= b.zeilenbreite(imBlock))
                    return {};
                return b.zelle(imBlock, s);
            },
            pfad, nullptr, &grund);
    } catch (const Lesefehler &) {
        ok = false;
        grund = QStringLiteral("Die ausgelagerten Zeilen konnten nicht wieder gelesen werden.");
    }
    if (!ok && fehler)
        *fehler = QStringLiteral("Die Ergebnisliste konnte nicht gespeichert werden. %1").arg(grund);
    return ok;
}

// Counts only the current block and the block read back; written blocks take no memory.
std::size_t Berichtstabelle::speicherbedarf() const
{
    return m_block.speicherbedarf() + m_gelesen.speicherbedarf();
}

} // namespace kerfa::reports
