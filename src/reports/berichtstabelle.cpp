#include "berichtstabelle.h"

#include "core/atomicwrite.h"

#include <algorithm>

namespace kerfa::reports {

namespace {

// The result list's escapes: backslash, TAB, CR and LF inside a cell are written as \\, \t, \r
// and \n, so that a cell never spills into the next one. All four are single UTF-8 bytes.
void maskiertAnhaengen(QByteArray &out, const char *p, qsizetype n)
{
    const char *ende = p + n;
    while (p < ende) {
        const char *lauf = p;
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

} // namespace

void Berichtstabelle::spalteHinzufuegen(const QString &schluessel, const QString &beschriftung, int ausrichtung)
{
    m_spalten.append({schluessel, beschriftung, ausrichtung});
}

void Berichtstabelle::spaltenNachBreiteAnlegen()
{
    for (int i = anzahlSpalten(); i < m_maxBreite; ++i)
        spalteHinzufuegen(QStringLiteral("x%1").arg(i), QString());
}

void Berichtstabelle::zeileBeginnen()
{
    m_zeilenAnfang.push_back(std::uint32_t(m_zellenEnde.size()));
}

void Berichtstabelle::zelle(const QByteArray &utf8)
{
    m_text.append(utf8);
    m_zellenEnde.push_back(std::uint32_t(m_text.size()));
    const int breite = int(m_zellenEnde.size() - m_zeilenAnfang.back());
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
    zeileBeginnen();
    const std::size_t anfang = quelle.m_zeilenAnfang[std::size_t(zeile)];
    const int breite = quelle.zeilenbreite(zeile);
    if (breite == 0)
        return;
    const std::uint32_t von = anfang == 0 ? 0 : quelle.m_zellenEnde[anfang - 1];
    const std::uint32_t basis = std::uint32_t(m_text.size());
    m_text.append(quelle.m_text.constData() + von, qsizetype(quelle.m_zellenEnde[anfang + std::size_t(breite) - 1] - von));
    for (int s = 0; s < breite; ++s)
        m_zellenEnde.push_back(basis + (quelle.m_zellenEnde[anfang + std::size_t(s)] - von));
    m_maxBreite = std::max(m_maxBreite, breite);
}

int Berichtstabelle::zeilenbreite(int zeile) const
{
    const std::size_t anfang = m_zeilenAnfang[std::size_t(zeile)];
    const std::size_t ende = std::size_t(zeile) + 1 < m_zeilenAnfang.size() ? m_zeilenAnfang[std::size_t(zeile) + 1]
                                                                           : m_zellenEnde.size();
    return int(ende - anfang);
}

QString Berichtstabelle::zellText(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= anzahlZeilen() || spalte < 0 || spalte >= zeilenbreite(zeile))
        return {};
    const std::size_t i = m_zeilenAnfang[std::size_t(zeile)] + std::size_t(spalte);
    const std::uint32_t von = i == 0 ? 0 : m_zellenEnde[i - 1];
    return QString::fromUtf8(m_text.constData() + von, qsizetype(m_zellenEnde[i] - von));
}

QStringList Berichtstabelle::zeile(int z) const
{
    QStringList out;
    const int n = zeilenbreite(z);
    for (int s = 0; s < n; ++s)
        out << zellText(z, s);
    return out;
}

Ergebnisliste Berichtstabelle::alsErgebnisliste() const
{
    Ergebnisliste liste;
    for (const ErgebnisSpalte &s : m_spalten)
        liste.spalteHinzufuegen(s.schluessel, s.beschriftung, s.ausrichtung);
    for (int z = 0; z < anzahlZeilen(); ++z)
        liste.zeileHinzufuegen(zeile(z));
    return liste;
}

bool Berichtstabelle::speichern(const QString &pfad, QString *fehler) const
{
    if (anzahlZeilen() == 0)
        return true;
    AtomicFile datei(pfad);
    if (!datei.open()) {
        if (fehler)
            *fehler = QStringLiteral("Die Ergebnisliste konnte nicht gespeichert werden. %1").arg(datei.errorString());
        return false;
    }
    QByteArray puffer;
    constexpr qsizetype kBlock = 1 << 20;
    puffer.reserve(kBlock + 4096);
    auto kopf = [&](const QString &text) {
        const QByteArray b = text.toUtf8();
        maskiertAnhaengen(puffer, b.constData(), b.size());
    };
    puffer += "KERFA-ERGEBNISLISTE 1\r\nSPALTEN " + QByteArray::number(anzahlSpalten()) + "\r\n";
    for (const ErgebnisSpalte &s : m_spalten) {
        kopf(s.schluessel);
        puffer += '\t';
        kopf(s.beschriftung);
        puffer += '\t' + QByteArray::number(s.ausrichtung) + "\r\n";
    }
    puffer += "ZEILEN " + QByteArray::number(anzahlZeilen()) + "\r\n";
    const int spalten = anzahlSpalten();
    for (int z = 0; z < anzahlZeilen(); ++z) {
        const std::size_t anfang = m_zeilenAnfang[std::size_t(z)];
        const int breite = zeilenbreite(z);
        for (int s = 0; s < spalten; ++s) {
            if (s > 0)
                puffer += '\t';
            if (s < breite) {
                const std::size_t i = anfang + std::size_t(s);
                const std::uint32_t von = i == 0 ? 0 : m_zellenEnde[i - 1];
                maskiertAnhaengen(puffer, m_text.constData() + von, qsizetype(m_zellenEnde[i] - von));
            }
        }
        puffer += "\r\n";
        if (puffer.size() >= kBlock) {
            if (!datei.write(puffer))
                break;
            puffer.resize(0);
        }
    }
    if (!datei.failed() && !puffer.isEmpty())
        datei.write(puffer);
    if (datei.failed() || !datei.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Die Ergebnisliste konnte nicht gespeichert werden. %1").arg(datei.errorString());
        return false;
    }
    return true;
}

std::size_t Berichtstabelle::speicherbedarf() const
{
    return std::size_t(m_text.capacity()) + m_zellenEnde.capacity() * 4 + m_zeilenAnfang.capacity() * 4;
}

} // namespace kerfa::reports
