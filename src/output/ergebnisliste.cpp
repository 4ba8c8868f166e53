/*
 * Holds the result list in memory and moves it to and from gridli.txt. Writing escapes every cell
 * and streams the text in blocks of about 1 MiB through AtomicFile. Reading goes through
 * Ergebnisdatei: oeffnen scans the file once in blocks, keeps the head's columns and each row's
 * byte offset, and later rows are read by seeking, through a 1024-slot cache, or all in one pass.
 * Sorting takes column types from the second row and orders rows through Sortierschluessel or
 * Textschluessel.
 */
#include "ergebnisliste.h"
#include "core/atomicwrite.h"
#include "core/kxsubs.h"
#include "output/textschluessel.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <optional>
#include <limits>

namespace kerfa::output {

namespace {

// Layout of gridli.txt (UTF-8, CR LF):
//   KERFA-ERGEBNISLISTE 1
//   SPALTEN <n>
//   <key> TAB <caption> TAB <alignment>      (n lines)
//   ZEILEN <m>
//   <cell> TAB <cell> ...                    (m lines)
// Backslash, TAB, CR and LF inside a text are written as \\, \t, \r and \n, so every cell
// comes back exactly as saved.
const QByteArray kKennung = "KERFA-ERGEBNISLISTE 1";
// Both prefixes include the space; zahlNach parses what follows, so "SPALTEN 3" gives 3.
const QByteArray kSpalten = "SPALTEN ";
const QByteArray kZeilen = "ZEILEN ";

// Appends the UTF-8 text with the four escapes; all of them are single bytes in UTF-8.
void maskiertAnhaengen(QByteArray &out, QByteArrayView text)
{
    const char *p = text.data();
    const char *ende = p + text.size();
    while (p < ende) {
        const char *lauf = p;
        // Runs to the next byte needing an escape, so plain stretches are appended in one piece.
        while (lauf < ende && *lauf != '\\' && *lauf != '\t' && *lauf != '\r' && *lauf != '\n')
            ++lauf;
        out.append(p, lauf - p);
        if (lauf == ende)
            return;
        switch (*lauf) {
        case '\\': out.append("\\\\", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\r': out.append("\\r", 2); break;
        default: out.append("\\n", 2); break;
        }
        p = lauf + 1;
    }
}

QString entmaskieren(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    // Text without a backslash needs no unescaping and is returned as decoded; the escapes are
    // ASCII, so decoding first keeps them intact.
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        switch (n.unicode()) {
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        // Any other escaped character stands for itself, so a doubled backslash gives one
        // backslash.
        default: out += n;
        }
    }
    return out;
}

QList<QByteArrayView> felder(QByteArrayView zeile)
{
    QList<QByteArrayView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile.at(i) == '\t') {
            out.append(zeile.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The part after the last TAB is always added: n TABs give n+1 fields, and an empty line gives
    // one empty field.
    out.append(zeile.sliced(start));
    return out;
}

bool zahlNach(QByteArrayView zeile, const QByteArray &praefix, int *wert)
{
    if (!zeile.startsWith(praefix))
        return false;
    bool ok = false;
    // Spaces around the number are allowed; an empty or non-numeric rest fails toInt, and negative
    // counts are refused.
    const int n = zeile.sliced(praefix.size()).toByteArray().trimmed().toInt(&ok);
    if (!ok || n < 0)
        return false;
    *wert = n;
    return true;
}

// Calls fn(anfang, inhalt) for every line of the file from offset ab on: where the line starts
// and its text without the line end ("\n" and a "\r" before it; a last line without "\n" keeps
// everything). The file is read in blocks. fn returns false to stop.
void zeilenLesen(QFile &f, qint64 ab, const std::function<bool(qint64, QByteArrayView)> &fn)
{
    if (!f.seek(ab))
        return;
    constexpr qint64 kBlock = 1 << 20;
    QByteArray rest;        // the start of a line that goes on in the next block
    qint64 restAnfang = 0;
    qint64 pos = ab;
    for (;;) {
        const QByteArray block = f.read(kBlock);
        if (block.isEmpty())
            break;
        qsizetype start = 0;
        // Each LF ends a line; a line begun in an earlier block is completed from rest and keeps
        // the offset where it began.
        for (qsizetype i = block.indexOf('\n'); i >= 0; i = block.indexOf('\n', start)) {
            QByteArrayView zeile;
            qint64 anfang = 0;
            if (!rest.isEmpty()) {
                rest.append(block.constData() + start, i - start);
                zeile = rest;
                anfang = restAnfang;
            } else {
                zeile = QByteArrayView(block).sliced(start, i - start);
                // pos is the file offset of the block's first byte, so this is the line's absolute
                // offset.
                anfang = pos + start;
            }
            // Only a CR directly before the LF is removed, so CRLF and LF files give the same
            // text.
            if (!zeile.isEmpty() && zeile.back() == '\r')
                zeile.chop(1);
            if (!fn(anfang, zeile))
                return;
            rest.clear();
            start = i + 1;
        }
        // A tail without LF is carried to the next block; restAnfang is set only when rest starts,
        // so a line spanning several blocks keeps its first offset.
        if (start < block.size()) {
            if (rest.isEmpty())
                restAnfang = pos + start;
            rest.append(block.constData() + start, block.size() - start);
        }
        pos += block.size();
    }
    if (!rest.isEmpty())
        fn(restAnfang, rest);
}

} // namespace

void Ergebnisliste::leeren()
{
    m_spalten.clear();
    m_zeilen.clear();
}

void Ergebnisliste::spalteHinzufuegen(const QString &schluessel, const QString &beschriftung, int ausrichtung)
{
    m_spalten.append({schluessel, beschriftung, ausrichtung});
    // Existing rows get an empty cell each, so every row keeps one cell per column.
    for (QStringList &z : m_zeilen)
        z.append(QString());
}

bool Ergebnisliste::ausrichtungSetzen(const QString &schluessel, int ausrichtung)
{
    const int i = spaltenIndex(schluessel);
    if (i < 0)
        return false;
    m_spalten[i].ausrichtung = ausrichtung;
    return true;
}

int Ergebnisliste::spaltenIndex(const QString &schluessel) const
{
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten.at(i).schluessel == schluessel)
            return i;
    return -1;
}

void Ergebnisliste::zeileHinzufuegen(const QString &tabGetrennt)
{
    // split keeps empty parts: a TAB TAB b gives three cells, the middle one empty.
    zeileHinzufuegen(tabGetrennt.split(QLatin1Char('\t')));
}

void Ergebnisliste::zeileHinzufuegen(const QStringList &zellen)
{
    QStringList z = zellen;
    const int n = m_spalten.size();
    // Example with 3 columns: {"a"} becomes {"a", "", ""}, and {"a", "b", "c", "d"} loses "d".
    if (z.size() > n)
        z.resize(n);
    while (z.size() < n)
        z.append(QString());
    m_zeilen.append(std::move(z));
}

void Ergebnisliste::trennzeileHinzufuegen()
{
    zeileHinzufuegen(QStringList{QStringLiteral(".")});
}

bool Ergebnisliste::istTrennzeile(const QStringList &zeile)
{
    return !zeile.isEmpty() && zeile.first() == QLatin1String(".");
}

bool Ergebnisliste::operator==(const Ergebnisliste &other) const
{
    return m_spalten == other.m_spalten && m_zeilen == other.m_zeilen;
}

QString ergebnisdateiPfad(const QString &programmpfad)
{
    return QDir(programmpfad).filePath(QStringLiteral("gridli.txt"));
}

bool ergebnislisteSpeichern(const Ergebnisliste &liste, const QString &pfad, QString *fehler)
{
    const QList<QStringList> &zeilen = liste.zeilen();
    return ergebnisdateiSchreiben(
        liste.spalten(), liste.anzahlZeilen(),
        [&zeilen](int zeile, int spalte, QByteArray &zwischen) -> QByteArrayView {
            const QStringList &z = zeilen.at(zeile);
            if (spalte >= z.size())
                return {};
            zwischen = z.at(spalte).toUtf8();
            return zwischen;
        },
        pfad, fehler);
}

bool ergebnisdateiSchreiben(const QList<ErgebnisSpalte> &spalten, int anzahlZeilen, const Ergebniszelle &zelle,
                            const QString &pfad, QString *fehler, QString *grund)
{
    AtomicFile f(pfad);
    // Both out-parameters are optional; each failure path below returns through here with the
    // AtomicFile's reason.
    auto scheitern = [&] {
        if (grund)
            *grund = f.reason();
        if (fehler)
            *fehler = QStringLiteral("Die Ergebnisliste %1 konnte nicht geschrieben werden: %2")
                          .arg(QDir::toNativeSeparators(pfad), f.reason());
        return false;
    };
    if (!f.open())
        return scheitern();

    // Written in blocks, so a list of several hundred thousand rows never lies in memory twice.
    constexpr qsizetype kBlock = 1 << 20;
    QByteArray puffer;
    // Reserved above the flush threshold, since the buffer is only flushed after a whole row has
    // gone in.
    puffer.reserve(kBlock + 4096);
    puffer += kKennung + "\r\n";
    puffer += kSpalten + QByteArray::number(spalten.size()) + "\r\n";
    for (const ErgebnisSpalte &s : spalten) {
        const QByteArray schluessel = s.schluessel.toUtf8();
        const QByteArray beschriftung = s.beschriftung.toUtf8();
        maskiertAnhaengen(puffer, schluessel);
        puffer += '\t';
        maskiertAnhaengen(puffer, beschriftung);
        puffer += '\t' + QByteArray::number(s.ausrichtung) + "\r\n";
    }
    puffer += kZeilen + QByteArray::number(anzahlZeilen) + "\r\n";
    QByteArray zwischen;
    const int anzahlSpalten = int(spalten.size());
    for (int z = 0; z < anzahlZeilen; ++z) {
        for (int s = 0; s < anzahlSpalten; ++s) {
            if (s > 0)
                puffer += '\t';
            maskiertAnhaengen(puffer, zelle(z, s, zwischen));
        }
        puffer += "\r\n";
        // Flushed only at row ends, so a written block can pass 1 MiB by up to one row.
        if (puffer.size() >= kBlock) {
            if (!f.write(puffer))
                return scheitern();
            puffer.resize(0);
        }
    }
    if (!puffer.isEmpty() && !f.write(puffer))
        return scheitern();
    if (!f.commit())
        return scheitern();
    return true;
}

Ergebnisdatei::Geoeffnet Ergebnisdatei::oeffnen(const QString &pfad)
{
    Geoeffnet out;
    // All state is reset first, so a failed open leaves no columns or rows of an earlier file.
    m_datei.close();
    m_datei.setFileName(pfad);
    m_spalten.clear();
    m_zeilenAnfang.clear();
    m_gelesen.assign(kZwischenspeicher, {-1, QStringList()});
    m_groesse = 0;
    const QString name = QDir::toNativeSeparators(pfad);
    if (!m_datei.exists()) {
        out.meldung = QStringLiteral("Die Ergebnisliste %1 existiert nicht.").arg(name);
        return out;
    }
    if (!m_datei.open(QIODevice::ReadOnly)) {
        out.meldung = QStringLiteral("Die Ergebnisliste %1 kann nicht gelesen werden: %2").arg(name, m_datei.errorString());
        return out;
    }
    m_groesse = m_datei.size();

    // One pass: the head lines are kept, of the rows only where they begin and whether they
    // have one cell per column.
    QList<QByteArray> kopf;
    qsizetype kopfzeilen = 2;   // until SPALTEN is read
    int spalten = 0;
    qsizetype zeilen = 0;
    bool ungleich = false;
    std::vector<qint64> zeilenAnfang;
    zeilenLesen(m_datei, 0, [&](qint64 anfang, QByteArrayView zeile) {
        if (zeilen < kopfzeilen) {
            kopf.append(zeile.toByteArray());
            if (zeilen == 1) {
                if (kopf.at(0) != kKennung || !zahlNach(kopf.at(1), kSpalten, &spalten))
                    return false;
                kopfzeilen = 3 + qsizetype(spalten);
            }
        } else {
            zeilenAnfang.push_back(anfang);
            // Counts raw TABs; TABs inside cells are written escaped, so a proper row of n columns
            // has n-1 of them.
            if (zeile.count('\t') + 1 != spalten)
                ungleich = true;
        }
        ++zeilen;
        return true;
    });

    const QString beschaedigt = QStringLiteral("Die Ergebnisliste %1 ist leer oder beschädigt und kann nicht angezeigt werden.").arg(name);
    if (kopf.size() < 2 || kopf.at(0) != kKennung || !zahlNach(kopf.at(1), kSpalten, &spalten)) {
        out.meldung = beschaedigt;
        return out;
    }
    qsizetype pos = 2;
    QList<ErgebnisSpalte> gelesen;
    for (int i = 0; i < spalten; ++i, ++pos) {
        // Running out of lines or meeting ZEILEN early means fewer column lines than SPALTEN
        // announced.
        if (pos >= kopf.size() || kopf.at(pos).startsWith(kZeilen)) {
            out.meldung = beschaedigt;
            return out;
        }
        const QList<QByteArrayView> teile = felder(kopf.at(pos));
        bool ok = true;
        // A missing or unreadable alignment becomes Links; a missing caption becomes empty.
        const int ausrichtung = teile.size() > 2 ? teile.at(2).toByteArray().toInt(&ok) : Links;
        gelesen.append({entmaskieren(teile.at(0)), teile.size() > 1 ? entmaskieren(teile.at(1)) : QString(),
                        ok ? ausrichtung : Links});
    }
    m_spalten = gelesen;
    // From here the columns count as read; the messages that follow are warnings, not failures.
    out.gelesen = true;

    int anzahl = 0;
    // Without a ZEILEN line, m_zeilenAnfang stays empty, so the columns come with no rows.
    if (pos >= kopf.size() || !zahlNach(kopf.at(pos), kZeilen, &anzahl)) {
        out.meldung = QStringLiteral("Die Ergebnisliste %1 ist unvollständig; es wird angezeigt, was gelesen werden konnte.").arg(name);
        return out;
    }
    m_zeilenAnfang = std::move(zeilenAnfang);
    // A row count that differs from the lines found, or any row with the wrong number of cells,
    // keeps every row found but adds a warning.
    if (anzahlZeilen() != anzahl || ungleich)
        out.meldung = QStringLiteral("Die Ergebnisliste %1 ist unvollständig oder fehlerhaft; es wird angezeigt, was gelesen werden konnte.").arg(name);
    return out;
}

QStringList Ergebnisdatei::zeileZerlegen(QByteArrayView bytes) const
{
    const QList<QByteArrayView> teile = felder(bytes);
    const qsizetype n = m_spalten.size();
    QStringList zellen;
    zellen.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        zellen.append(i < teile.size() ? entmaskieren(teile.at(i)) : QString());
    return zellen;
}

QStringList Ergebnisdatei::zeile(int z) const
{
    if (z < 0 || z >= anzahlZeilen())
        return {};
    // Direct-mapped cache: row z uses slot z % 1024, so rows 5 and 1029 push each other out.
    auto &platz = m_gelesen[std::size_t(z % kZwischenspeicher)];
    if (platz.first == z)
        return platz.second;
    const qint64 anfang = m_zeilenAnfang[std::size_t(z)];
    // A row ends where the next row begins; the last one ends at the size taken at open.
    const qint64 ende = std::size_t(z) + 1 < m_zeilenAnfang.size() ? m_zeilenAnfang[std::size_t(z) + 1] : m_groesse;
    QByteArray bytes;
    if (m_datei.seek(anfang))
        bytes = m_datei.read(ende - anfang);
    QByteArrayView zeile(bytes);
    // The bytes include the line end; LF and a CR before it are stripped as zeilenLesen strips
    // them.
    if (zeile.endsWith('\n')) {
        zeile.chop(1);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
    }
    platz = {z, zeileZerlegen(zeile)};
    return platz.second;
}

void Ergebnisdatei::zeilenDurchlaufen(const std::function<void(int, const QStringList &)> &fn) const
{
    if (m_zeilenAnfang.empty())
        return;
    int z = 0;
    // One pass from the first row's offset; the callback counts rows and passes each one split
    // into one cell per column, stopping after the last counted row.
    zeilenLesen(m_datei, m_zeilenAnfang.front(), [&](qint64, QByteArrayView zeile) {
        fn(z, zeileZerlegen(zeile));
        return ++z < anzahlZeilen();
    });
}

void Ergebnisdatei::spalteDurchlaufen(int spalte, const std::function<void(int, const QString &)> &fn) const
{
    if (m_zeilenAnfang.empty())
        return;
    int z = 0;
    zeilenLesen(m_datei, m_zeilenAnfang.front(), [&](qint64, QByteArrayView zeile) {
        // Only the cell of the column is taken out of the line.
        qsizetype start = 0;
        // Skips spalte TABs; if the line has fewer, start becomes -1. Example: column 2 of a line
        // a TAB b TAB c starts after the second TAB, at c.
        for (int s = 0; s < spalte && start >= 0; ++s) {
            const qsizetype tab = zeile.indexOf('\t', start);
            start = tab < 0 ? -1 : tab + 1;
        }
        QString zelle;
        // A line with too few TABs or a column beyond the header gives an empty cell.
        if (start >= 0 && spalte < anzahlSpalten()) {
            const qsizetype tab = zeile.indexOf('\t', start);
            zelle = entmaskieren(zeile.sliced(start, (tab < 0 ? zeile.size() : tab) - start));
        }
        fn(z, zelle);
        return ++z < anzahlZeilen();
    });
}

ErgebnislisteGeladen ergebnislisteLaden(const QString &pfad)
{
    ErgebnislisteGeladen out;
    Ergebnisdatei datei;
    const Ergebnisdatei::Geoeffnet geoeffnet = datei.oeffnen(pfad);
    out.gelesen = geoeffnet.gelesen;
    out.meldung = geoeffnet.meldung;
    // Columns go in before rows, so each row is padded or cut to the column count.
    for (const ErgebnisSpalte &s : datei.spalten())
        out.liste.spalteHinzufuegen(s.schluessel, s.beschriftung, s.ausrichtung);
    datei.zeilenDurchlaufen([&](int, const QStringList &zellen) { out.liste.zeileHinzufuegen(zellen); });
    return out;
}

namespace {

std::optional<double> deutscheZahl(const QString &text)
{
    // German separators: "1.234,5" reads as 1234.5.
    static const QLocale de(QLocale::German, QLocale::Germany);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = de.toDouble(t, &ok);
    if (ok)
        return v;
    return std::nullopt;
}

// The key of a cell of a number or date column; a cell of another kind sorts before all others.
double wertschluessel(int typ, const QString &t)
{
    std::optional<double> w;
    if (typ == Datum) {
        // Dates compare by their Julian day number, so the order follows the calendar.
        if (const QDate d = datumlesen(t); d.isValid())
            w = double(d.toJulianDay());
    } else {
        w = deutscheZahl(t);
    }
    // All non-values share -infinity, so they sort first ascending and last descending and, as
    // equal keys, keep their order.
    return w ? *w : -std::numeric_limits<double>::infinity();
}

} // namespace

QList<int> spaltentypenAbleiten(const Ergebnisliste &liste)
{
    // Index 1 is the second row; a list of one row or none passes an empty row.
    return spaltentypenAbleiten(liste.anzahlSpalten(), liste.anzahlZeilen(),
                                liste.anzahlZeilen() > 1 ? liste.zeilen().at(1) : QStringList());
}

QList<int> spaltentypenAbleiten(int anzahlSpalten, int anzahlZeilen, const QStringList &zweite)
{
    QList<int> typen(anzahlSpalten, Text);
    if (anzahlZeilen <= 2)
        return typen;
    for (int i = 0; i < typen.size() && i < zweite.size(); ++i) {
        // The date test comes first, so a cell that passes both becomes Datum; columns beyond the
        // given row stay Text.
        if (datumlesen(zweite.at(i)).isValid())
            typen[i] = Datum;
        else if (deutscheZahl(zweite.at(i)))
            typen[i] = Zahl;
    }
    return typen;
}

Sortierschluessel::Sortierschluessel(int typ, int anzahlZeilen) : m_typ(typ)
{
    // Rows never given to setzen keep -infinity or -1, so they sort before all set rows.
    if (m_typ == Zahl || m_typ == Datum)
        m_wert.assign(std::size_t(anzahlZeilen), -std::numeric_limits<double>::infinity());
    else
        m_textIndex.assign(std::size_t(anzahlZeilen), -1);
}

void Sortierschluessel::setzen(int zeile, const QString &t)
{
    if (m_typ == Zahl || m_typ == Datum) {
        m_wert[std::size_t(zeile)] = wertschluessel(m_typ, t);
        return;
    }
    // Equal texts share one entry: cells "b", "a", "b" get indices 0, 1, 0 and m_texte holds two
    // texts.
    auto it = m_textNummer.constFind(t);
    if (it == m_textNummer.constEnd()) {
        it = m_textNummer.insert(t, int(m_texte.size()));
        m_texte.append(t);
    }
    m_textIndex[std::size_t(zeile)] = *it;
}

void Sortierschluessel::sortieren(std::vector<int> &reihenfolge, bool absteigend)
{
    if (m_typ == Zahl || m_typ == Datum) {
        const std::vector<double> &w = m_wert;
        // Descending swaps the arguments rather than negating, so the comparison stays strict and
        // equal keys keep their given order.
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
            return absteigend ? w[std::size_t(b)] < w[std::size_t(a)] : w[std::size_t(a)] < w[std::size_t(b)];
        });
        return;
    }
    // The distinct texts in the German order; texts the order holds equal share a rank.
    std::vector<int> rang(std::size_t(m_texte.size()), 0);
    {
        // Only the distinct texts are keyed and sorted, not every row.
        Textschluessel schluessel(std::size_t(m_texte.size()));
        for (const QString &t : std::as_const(m_texte))
            schluessel.anhaengen(t);
        std::vector<int> folge(std::size_t(m_texte.size()));
        for (std::size_t i = 0; i < folge.size(); ++i)
            folge[i] = int(i);
        std::sort(folge.begin(), folge.end(),
                  [&](int a, int b) { return schluessel.vergleichen(std::size_t(a), std::size_t(b)) < 0; });
        for (std::size_t i = 1; i < folge.size(); ++i) {
            const bool gleich = schluessel.vergleichen(std::size_t(folge[i - 1]), std::size_t(folge[i])) == 0;
            // The rank rises only between neighbours that compare unequal: sorted texts x, y, z
            // with x equal to y get 0, 0, 1.
            rang[std::size_t(folge[i])] = rang[std::size_t(folge[i - 1])] + (gleich ? 0 : 1);
        }
    }
    m_textNummer.clear();
    std::vector<int> r(m_textIndex.size(), -1);
    for (std::size_t z = 0; z < r.size(); ++z)
        r[z] = m_textIndex[z] < 0 ? -1 : rang[std::size_t(m_textIndex[z])];
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
        return absteigend ? r[std::size_t(b)] < r[std::size_t(a)] : r[std::size_t(a)] < r[std::size_t(b)];
    });
}

void ergebnislisteSortieren(QList<QStringList> &zeilen, int spalte, int typ, bool absteigend)
{
    // A negative column leaves the order untouched.
    if (spalte < 0)
        return;
    // Static, so the reference returned for a missing cell stays valid after the lambda returns.
    static const QString leer;
    const auto zelle = [spalte](const QStringList &z) -> const QString & {
        return spalte < z.size() ? z.at(spalte) : leer;
    };
    std::vector<int> reihenfolge(std::size_t(zeilen.size()));
    for (std::size_t i = 0; i < reihenfolge.size(); ++i)
        reihenfolge[i] = int(i);
    if (typ == Zahl || typ == Datum) {
        Sortierschluessel schluessel(typ, int(zeilen.size()));
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            schluessel.setzen(int(i), zelle(zeilen.at(i)));
        schluessel.sortieren(reihenfolge, absteigend);
    } else {
        // The rows are held: each gets its own key straight from its cell, without the search
        // for equal texts that the keys of rows not held need to stay small.
        Textschluessel schluessel(std::size_t(zeilen.size()));
        for (const QStringList &z : std::as_const(zeilen))
            schluessel.anhaengen(zelle(z));
        // Stable, so equal texts keep their order in both directions.
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
            const int v = schluessel.vergleichen(std::size_t(a), std::size_t(b));
            return absteigend ? v > 0 : v < 0;
        });
    }
    QList<QStringList> sortiert;
    sortiert.reserve(zeilen.size());
    for (int i : reihenfolge)
        sortiert.append(std::move(zeilen[i]));
    zeilen = std::move(sortiert);
}

} // namespace kerfa::output
