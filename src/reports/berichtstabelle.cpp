#include "berichtstabelle.h"

#include <algorithm>

namespace kerfa::reports {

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
    if (anzahlZeilen() == 0)
        return true;
    QString grund;
    const bool ok = output::ergebnisdateiSchreiben(
        m_spalten, anzahlZeilen(),
        [this](int z, int s, QByteArray &) -> QByteArrayView {
            if (s >= zeilenbreite(z))
                return {};
            const std::size_t i = m_zeilenAnfang[std::size_t(z)] + std::size_t(s);
            const std::uint32_t von = i == 0 ? 0 : m_zellenEnde[i - 1];
            return QByteArrayView(m_text.constData() + von, qsizetype(m_zellenEnde[i] - von));
        },
        pfad, nullptr, &grund);
    if (!ok && fehler)
        *fehler = QStringLiteral("Die Ergebnisliste konnte nicht gespeichert werden. %1").arg(grund);
    return ok;
}

std::size_t Berichtstabelle::speicherbedarf() const
{
    return std::size_t(m_text.capacity()) + m_zellenEnde.capacity() * 4 + m_zeilenAnfang.capacity() * 4;
}

} // namespace kerfa::reports
