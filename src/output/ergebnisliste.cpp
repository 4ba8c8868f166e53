#include "ergebnisliste.h"
#include "core/atomicwrite.h"
#include "core/kxsubs.h"

#include <QCollator>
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
const QByteArray kSpalten = "SPALTEN ";
const QByteArray kZeilen = "ZEILEN ";

// Appends the UTF-8 text with the four escapes; all of them are single bytes in UTF-8.
void maskiertAnhaengen(QByteArray &out, QByteArrayView text)
{
    const char *p = text.data();
    const char *ende = p + text.size();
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

QString entmaskieren(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        switch (n.unicode()) {
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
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
    out.append(zeile.sliced(start));
    return out;
}

bool zahlNach(QByteArrayView zeile, const QByteArray &praefix, int *wert)
{
    if (!zeile.startsWith(praefix))
        return false;
    bool ok = false;
    const int n = zeile.sliced(praefix.size()).toByteArray().trimmed().toInt(&ok);
    if (!ok || n < 0)
        return false;
    *wert = n;
    return true;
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
    zeileHinzufuegen(tabGetrennt.split(QLatin1Char('\t')));
}

void Ergebnisliste::zeileHinzufuegen(const QStringList &zellen)
{
    QStringList z = zellen;
    const int n = m_spalten.size();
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

ErgebnislisteGeladen ergebnislisteLaden(const QString &pfad)
{
    ErgebnislisteGeladen out;
    const QString name = QDir::toNativeSeparators(pfad);
    QFile f(pfad);
    if (!f.exists()) {
        out.meldung = QStringLiteral("Die Ergebnisliste %1 existiert nicht.").arg(name);
        return out;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        out.meldung = QStringLiteral("Die Ergebnisliste %1 kann nicht gelesen werden: %2").arg(name, f.errorString());
        return out;
    }
    const QByteArray daten = f.readAll();
    QList<QByteArrayView> zeilen;
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i < daten.size(); ++i) {
            if (daten.at(i) == '\n') {
                qsizetype ende = i;
                if (ende > start && daten.at(ende - 1) == '\r')
                    --ende;
                zeilen.append(QByteArrayView(daten).sliced(start, ende - start));
                start = i + 1;
            }
        }
        if (start < daten.size())
            zeilen.append(QByteArrayView(daten).sliced(start));
    }

    const QString beschaedigt = QStringLiteral("Die Ergebnisliste %1 ist leer oder beschädigt und kann nicht angezeigt werden.").arg(name);
    int spalten = 0;
    if (zeilen.size() < 2 || zeilen.at(0) != kKennung || !zahlNach(zeilen.at(1), kSpalten, &spalten)) {
        out.meldung = beschaedigt;
        return out;
    }
    qsizetype pos = 2;
    for (int i = 0; i < spalten; ++i, ++pos) {
        if (pos >= zeilen.size() || zeilen.at(pos).startsWith(kZeilen)) {
            out.meldung = beschaedigt;
            return out;
        }
        const QList<QByteArrayView> teile = felder(zeilen.at(pos));
        bool ok = true;
        const int ausrichtung = teile.size() > 2 ? teile.at(2).toByteArray().toInt(&ok) : Links;
        out.liste.spalteHinzufuegen(entmaskieren(teile.at(0)),
                                    teile.size() > 1 ? entmaskieren(teile.at(1)) : QString(),
                                    ok ? ausrichtung : Links);
    }
    out.gelesen = true;

    int anzahl = 0;
    if (pos >= zeilen.size() || !zahlNach(zeilen.at(pos), kZeilen, &anzahl)) {
        out.meldung = QStringLiteral("Die Ergebnisliste %1 ist unvollständig; es wird angezeigt, was gelesen werden konnte.").arg(name);
        return out;
    }
    ++pos;
    bool ungleich = false;
    for (; pos < zeilen.size(); ++pos) {
        const QList<QByteArrayView> teile = felder(zeilen.at(pos));
        if (teile.size() != spalten)
            ungleich = true;
        QStringList zellen;
        zellen.reserve(teile.size());
        for (const QByteArrayView &t : teile)
            zellen.append(entmaskieren(t));
        out.liste.zeileHinzufuegen(zellen);
    }
    if (out.liste.anzahlZeilen() != anzahl || ungleich)
        out.meldung = QStringLiteral("Die Ergebnisliste %1 ist unvollständig oder fehlerhaft; es wird angezeigt, was gelesen werden konnte.").arg(name);
    return out;
}

namespace {

std::optional<double> deutscheZahl(const QString &text)
{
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

} // namespace

QList<int> spaltentypenAbleiten(const Ergebnisliste &liste)
{
    QList<int> typen(liste.anzahlSpalten(), Text);
    if (liste.anzahlZeilen() <= 2)
        return typen;
    const QStringList &zweite = liste.zeilen().at(1);
    for (int i = 0; i < typen.size() && i < zweite.size(); ++i) {
        if (datumlesen(zweite.at(i)).isValid())
            typen[i] = Datum;
        else if (deutscheZahl(zweite.at(i)))
            typen[i] = Zahl;
    }
    return typen;
}

void ergebnislisteSortieren(QList<QStringList> &zeilen, int spalte, int typ, bool absteigend)
{
    if (spalte < 0)
        return;
    auto zelle = [spalte](const QStringList &z) { return spalte < z.size() ? z.at(spalte) : QString(); };
    // Sort keys first, so that 100,000 rows sort without parsing a cell twice.
    QList<qsizetype> reihenfolge(zeilen.size());
    for (qsizetype i = 0; i < reihenfolge.size(); ++i)
        reihenfolge[i] = i;
    if (typ == Zahl || typ == Datum) {
        QList<double> schluessel(zeilen.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QString t = zelle(zeilen.at(i));
            std::optional<double> w;
            if (typ == Datum) {
                if (const QDate d = datumlesen(t); d.isValid())
                    w = double(d.toJulianDay());
            } else {
                w = deutscheZahl(t);
            }
            schluessel[i] = w ? *w : -std::numeric_limits<double>::infinity();
        }
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](qsizetype a, qsizetype b) {
            return absteigend ? schluessel[b] < schluessel[a] : schluessel[a] < schluessel[b];
        });
    } else {
        QCollator collator(QLocale(QLocale::German, QLocale::Germany));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        QList<QCollatorSortKey> schluessel;
        schluessel.reserve(zeilen.size());
        for (const QStringList &z : zeilen)
            schluessel.append(collator.sortKey(zelle(z)));
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](qsizetype a, qsizetype b) {
            return absteigend ? schluessel[b].compare(schluessel[a]) < 0 : schluessel[a].compare(schluessel[b]) < 0;
        });
    }
    QList<QStringList> sortiert;
    sortiert.reserve(zeilen.size());
    for (qsizetype i : reihenfolge)
        sortiert.append(std::move(zeilen[i]));
    zeilen = std::move(sortiert);
}

} // namespace kerfa::output
