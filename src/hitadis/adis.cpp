#include "adis.h"

#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/numberformat.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace kerfa::hitadis {

namespace {

bool istZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for a text of one or more digits "0".."9" and nothing else (an entity number, a width).
bool istZiffernfolge(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!istZiffer(c))
            return false;
    return true;
}

QString leer(int breite)
{
    return QString(qMax(0, breite), QLatin1Char(' '));
}

// "?" over the whole width: the mark of an unknown value.
QString unbekannt(int breite)
{
    return QString(qMax(0, breite), QLatin1Char('?'));
}

} // namespace

QString nummertext(int nummer)
{
    return QStringLiteral("%1").arg(nummer, 6, 10, QLatin1Char('0'));
}

// ---- Directory ----

Satzverzeichnis Satzverzeichnis::ausDefinitionssatz(const QString &zeile, Findings *findings, int zeilennummer)
{
    Satzverzeichnis v;
    const QString entitaet = zeile.mid(2, 6);
    auto note = [&](const QString &text) {
        if (findings)
            findings->warn(text, zeilennummer, entitaet);
    };
    if (zeile.size() > 8 && (zeile.size() - 8) % 11 != 0)
        note(QStringLiteral("Der Definitionssatz der Entität %1 endet mit einer unvollständigen Item-Gruppe "
                            "(%2 Zeichen statt eines Vielfachen von 11 nach der Entität).")
                 .arg(entitaet)
                 .arg(zeile.size() - 8));
    qint64 start = 9;
    for (qsizetype gruppe = 11; gruppe <= zeile.size(); gruppe += 11) {
        Verzeichniseintrag e;
        e.item = zeile.mid(gruppe - 1, 6);
        e.start = int(qMin<qint64>(start, std::numeric_limits<int>::max()));
        const QString breite = zeile.mid(gruppe - 1 + 6, 2);
        const QString dezimalen = zeile.mid(gruppe - 1 + 8, 1);
        // Partners write " 8", "08" or "8 " alike: blanks are passed over.
        const QString breiteZiffern = QString(breite).remove(QLatin1Char(' '));
        const QString dezimalZiffern = QString(dezimalen).remove(QLatin1Char(' '));
        if (istZiffernfolge(breiteZiffern)) {
            e.breite = breiteZiffern.toInt();
        } else {
            e.breite = 0;
            bool ziffer = false;
            for (QChar c : breiteZiffern)
                ziffer = ziffer || istZiffer(c);
            const bool vollstaendig = gruppe - 1 + 11 <= zeile.size();
            if (!ziffer && vollstaendig) {
                if (v.m_unlesbar < 0)
                    v.m_unlesbar = int(v.m_eintraege.size());
                if (findings)
                    findings->add(QStringLiteral("Der Definitionssatz der Entität %1 gibt dem Item %2 keine lesbare "
                                                 "Breite (\"%3\"). Alle folgenden Werte wären verschoben; die Datei "
                                                 "wird nicht eingelesen.")
                                      .arg(entitaet, e.item, breite),
                                  zeilennummer, entitaet);
            } else {
                note(QStringLiteral("Die Breite \"%1\" des Items %2 ist keine Zahl und zählt als 0.").arg(breite, e.item));
            }
        }
        if (istZiffernfolge(dezimalZiffern)) {
            e.dezimalen = dezimalZiffern.toInt();
        } else {
            e.dezimalen = 0;
            if (!dezimalZiffern.isEmpty())
                note(QStringLiteral("Die Nachkommastellen \"%1\" des Items %2 sind keine Ziffer und zählen als 0.")
                         .arg(dezimalen, e.item));
        }
        if (e.dezimalen > e.breite) {
            note(QStringLiteral("Das Item %1 hat mehr Nachkommastellen (%2) als Stellen (%3); es zählen %3.")
                     .arg(e.item)
                     .arg(e.dezimalen)
                     .arg(e.breite));
            e.dezimalen = e.breite;
        }
        v.m_eintraege.append(e);
        start += e.breite;
    }
    if (v.m_eintraege.isEmpty())
        note(QStringLiteral("Der Definitionssatz der Entität %1 enthält keine Items.").arg(entitaet));
    return v;
}

const Verzeichniseintrag *Satzverzeichnis::eintrag(const QString &item) const
{
    const Verzeichniseintrag *gefunden = nullptr;
    for (const Verzeichniseintrag &e : m_eintraege)
        if (e.item == item)
            gefunden = &e;
    return gefunden;
}

const Verzeichniseintrag *Satzverzeichnis::eintrag(int item) const
{
    if (item < 0 || item > 999999)
        return eintrag(nummertext(item));
    // Compared digit by digit with the six-digit text: every value read looks its item up.
    const auto gleich = [item](const QString &text) {
        if (text.size() != 6)
            return false;
        int rest = item;
        for (qsizetype i = 5; i >= 0; --i, rest /= 10)
            if (text.at(i).unicode() != u'0' + rest % 10)
                return false;
        return true;
    };
    const Verzeichniseintrag *gefunden = nullptr;
    for (const Verzeichniseintrag &e : m_eintraege)
        if (gleich(e.item))
            gefunden = &e;
    return gefunden;
}

const Verzeichniseintrag *Satzverzeichnis::unlesbareBreite() const
{
    return m_unlesbar >= 0 && m_unlesbar < m_eintraege.size() ? &m_eintraege.at(m_unlesbar) : nullptr;
}

int Satzverzeichnis::zeilenlaenge() const
{
    qint64 laenge = 8;
    for (const Verzeichniseintrag &e : m_eintraege)
        laenge += e.breite;
    return int(qMin<qint64>(laenge, std::numeric_limits<int>::max()));
}

// ---- Decoding ----

namespace {

// The part of a view from `von` (0-based) of at most `anzahl` characters; empty past the end.
QStringView teil(QStringView text, qsizetype von, qsizetype anzahl)
{
    if (von >= text.size() || anzahl <= 0)
        return {};
    return text.sliced(von, qMin(anzahl, text.size() - von));
}

// True when one of the first n units is the first half of a character outside the basic plane.
// Four units are looked at a time (the test of a zero lane of a word), so a line of plain
// characters costs little more than a glance at each fourth of them.
bool hatHohesSurrogat(const QChar *p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 vier;
        std::memcpy(&vier, p + i, 8);
        const quint64 x = (vier & 0xFC00FC00FC00FC00ULL) ^ 0xD800D800D800D800ULL;
        if (((x - 0x0001000100010001ULL) & ~x & 0x8000800080008000ULL) != 0)
            return true;
    }
    for (; i < n; ++i)
        if (p[i].isHighSurrogate())
            return true;
    return false;
}

// The field of a line by 1-based start and width, as a view; empty where the line is shorter.
// Positions count characters: a character outside the basic plane (two UTF-16 units) is one
// position, as a UTF-8 writer counts it. Lines without such a character before the field's end
// (every line of a code page 1252 file) are cut by their units straight away.
QStringView feldAnsicht(const QString &zeile, int start, int breite)
{
    if (start < 1 || breite <= 0 || start > zeile.size())
        return {};
    const qsizetype n = zeile.size();
    const qsizetype bis = qMin<qint64>(qint64(start) - 1 + breite, n);
    const QChar *p = zeile.constData();
    if (!hatHohesSurrogat(p, bis))
        return teil(zeile, start - 1, breite);
    const auto weiter = [&](qsizetype pos) {
        return pos + (p[pos].isHighSurrogate() && pos + 1 < n && p[pos + 1].isLowSurrogate() ? 2 : 1);
    };
    qsizetype pos = 0;
    for (qint64 zeichen = 1; zeichen < start && pos < n; ++zeichen)
        pos = weiter(pos);
    if (pos >= n)
        return {};
    const qsizetype anfang = pos;
    for (int k = 0; k < breite && pos < n; ++k)
        pos = weiter(pos);
    return QStringView(zeile).sliced(anfang, pos - anfang);
}

} // namespace

QString ausschnitt(const QString &zeile, int start, int breite)
{
    return feldAnsicht(zeile, start, breite).toString();
}

QDate datumDekodierenAlsDatum(QStringView feld)
{
    if (feld.size() < 8)
        return {};
    int teile[3] = {0, 0, 0};
    const int stellen[3] = {4, 2, 2};
    qsizetype pos = 0;
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < stellen[t]; ++k, ++pos) {
            const QChar c = feld.at(pos);
            if (!istZiffer(c))
                return {};
            teile[t] = teile[t] * 10 + (c.unicode() - u'0');
        }
    if (teile[0] < 1 || !QDate::isValid(teile[0], teile[1], teile[2]))
        return {};
    return QDate(teile[0], teile[1], teile[2]);
}

QString datumDekodieren(const QString &feld)
{
    return datumtext(datumDekodierenAlsDatum(feld));
}

namespace {

// Digits and one point, blanks ignored, up to the first other character; no digit gives 0.
// Takes the characters one by one: digits and the first point, blanks skipped, up to the first
// other character. The value is the digits as a whole number divided by the power of ten of the
// places after the point, which is the correctly rounded value of the decimal text as long as
// both are exact doubles (up to 15 significant digits, 22 places); a longer text is converted
// as text.
class Zahlleser
{
public:
    void nimm(QChar c)
    {
        if (m_ende || c == QLatin1Char(' '))
            return;
        if (istZiffer(c)) {
            m_ziffer = true;
            const int ziffer = c.unicode() - u'0';
            if (m_mantisse != 0 || ziffer != 0)
                ++m_stellen;
            if (m_stellen <= 15)
                m_mantisse = m_mantisse * 10 + quint64(ziffer);
            if (m_punkt)
                ++m_nachkomma;
        } else if (c == QLatin1Char('.') && !m_punkt) {
            m_punkt = true;
        } else {
            m_ende = true;
            return;
        }
        m_text.append(char(c.unicode()));
    }
    void nimm(QStringView teil)
    {
        for (QChar c : teil)
            nimm(c);
    }
    double wert() const
    {
        if (!m_ziffer)
            return 0;
        if (m_stellen <= 15 && m_nachkomma <= 22) {
            static constexpr double zehnerpotenz[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            return double(m_mantisse) / zehnerpotenz[m_nachkomma];
        }
        bool ok = false;
        const double wert = QString::fromLatin1(m_text.constData(), m_text.size()).toDouble(&ok);
        return ok && std::isfinite(wert) ? wert : 0;
    }

private:
    quint64 m_mantisse = 0;
    int m_stellen = 0;     // significant digits
    int m_nachkomma = 0;   // digits after the point
    bool m_punkt = false;
    bool m_ziffer = false;
    bool m_ende = false;
    QVarLengthArray<char, 32> m_text;
};

double zahlImFeld(QStringView feld, int breite, int dezimalen, bool *sauber)
{
    if (sauber) {
        *sauber = true;
        for (QChar c : feld)
            if (!istZiffer(c) && c != QLatin1Char(' '))
                *sauber = false;
    }
    dezimalen = qBound(0, dezimalen, qMax(0, breite));
    Zahlleser leser;
    if (dezimalen == 0) {
        leser.nimm(feld);
    } else {
        const int vorne = breite - dezimalen;
        leser.nimm(teil(feld, 0, vorne));
        leser.nimm(QLatin1Char('.'));
        leser.nimm(teil(feld, vorne, dezimalen));
    }
    return leser.wert();
}


} // namespace

double zahlDekodieren(const QString &feld, int dezimalen, bool *sauber)
{
    return zahlImFeld(feld, int(feld.size()), dezimalen, sauber);
}

bool keinWert(QStringView feld)
{
    const QStringView kern = feld.trimmed();
    if (kern.isEmpty())
        return false;
    const QChar zeichen = kern.front();
    if (zeichen != QLatin1Char('?') && zeichen != QLatin1Char('|'))
        return false;
    for (QChar c : kern)
        if (c != zeichen)
            return false;
    return true;
}

QString feldOderLeer(const QString &feld)
{
    return keinWert(feld) ? QString() : feld;
}

// ---- Records ----

AdisSatz::AdisSatz(int zeilennummer, QString entitaet, QString text, std::shared_ptr<const Satzverzeichnis> verzeichnis)
    : m_zeile(zeilennummer), m_entitaet(std::move(entitaet)), m_text(std::move(text)), m_verzeichnis(std::move(verzeichnis))
{
}

const Satzverzeichnis &AdisSatz::verzeichnis() const
{
    static const Satzverzeichnis leer;
    return m_verzeichnis ? *m_verzeichnis : leer;
}

bool AdisSatz::hat(int item) const
{
    return verzeichnis().hat(item);
}

QString AdisSatz::wert(int item) const
{
    const Verzeichniseintrag *e = verzeichnis().eintrag(item);
    return e ? ausschnitt(m_text, e->start, e->breite) : QString();
}

QString AdisSatz::textWert(int item) const
{
    const QString feld = wert(item);
    return hitadis::keinWert(feld) ? QString() : feld.trimmed();
}

bool AdisSatz::keinWert(int item) const
{
    const Verzeichniseintrag *e = verzeichnis().eintrag(item);
    return e && hitadis::keinWert(feldAnsicht(m_text, e->start, e->breite));
}

std::optional<double> AdisSatz::zahlWert(int item) const
{
    if (!hat(item) || keinWert(item))
        return std::nullopt;
    return zahl(item);
}

std::optional<qint64> AdisSatz::ganzzahlWert(int item) const
{
    if (!hat(item) || keinWert(item))
        return std::nullopt;
    return ganzzahl(item);
}

QDate AdisSatz::datumWert(int item) const
{
    return datumDekodierenAlsDatum(wert(item));
}

QString AdisSatz::datum(int item) const
{
    return datumtext(datumWert(item));
}

double AdisSatz::zahl(int item, bool *sauber) const
{
    const Verzeichniseintrag *e = verzeichnis().eintrag(item);
    if (!e) {
        if (sauber)
            *sauber = true;
        return 0;
    }
    // The declared width places the point, also when the line ends inside the field.
    return zahlImFeld(feldAnsicht(m_text, e->start, e->breite), e->breite, e->dezimalen, sauber);
}

qint64 AdisSatz::ganzzahl(int item, bool *sauber) const
{
    const Verzeichniseintrag *e = verzeichnis().eintrag(item);
    const double zahl = zahlImFeld(e ? feldAnsicht(m_text, e->start, e->breite) : QStringView(), 0, 0, sauber);
    if (zahl >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    return qint64(zahl);
}

Satzverzeichnis AdisDatei::verzeichnis(int entitaet) const
{
    const auto v = verzeichnisse.value(nummertext(entitaet));
    return v ? *v : Satzverzeichnis();
}

// ---- Reader ----

namespace {

// One line of an ADIS file: its number, its bytes, and the characters they were read as.
struct Dateizeile
{
    int nummer = 0;
    QByteArrayView bytes;
    QString text;
};

// The lines of a file as the ADIS readers see them, with the way they were read.
struct Dekodiert
{
    QVector<Dateizeile> zeilen;
    int zeilenzahl = 0;   // lines of the file, empty lines included
    Lesart lesart = Lesart::Cp1252;
    Findings befunde;
};

// The lines of the bytes, not yet decoded: a line ends at CR LF, a lone CR or a lone LF; empty
// lines are left out (the numbers of the others stay those of the file). A UTF-8 byte order mark at
// the head of a line is dropped before anything reads the line's kind: a file joined from two
// files that each began with one holds the second before the first line of the second file, where
// it would hide a definition line or an end line. *marken (when given) counts the marks dropped.
QVector<Dateizeile> zeilenSchneiden(QByteArrayView bytes, int *zeilenzahl, int *marken = nullptr)
{
    QVector<Dateizeile> zeilen;
    zeilen.reserve(bytes.count('\n') + 1);
    int nummer = 0;
    qsizetype pos = 0;
    const qsizetype n = bytes.size();
    while (pos < n) {
        qsizetype ende = pos;
        while (ende < n && bytes.at(ende) != '\r' && bytes.at(ende) != '\n')
            ++ende;
        ++nummer;
        qsizetype anfang = pos;
        while (bytes.sliced(anfang, ende - anfang).startsWith(Utf8Marke)) {
            anfang += Utf8Marke.size();
            if (marken)
                ++*marken;
        }
        if (ende > anfang)
            zeilen.append({nummer, bytes.sliced(anfang, ende - anfang), {}});
        pos = ende;
        if (pos < n)
            pos += (bytes.at(pos) == '\r' && pos + 1 < n && bytes.at(pos + 1) == '\n') ? 2 : 1;
    }
    *zeilenzahl = nummer;
    return zeilen;
}

// The entity of a "DN" or "VN" line (six digits from byte 3 on); 0 for any other line.
int satzEntitaet(QByteArrayView zeile, char art)
{
    if (zeile.size() < 8 || zeile.at(0) != art || zeile.at(1) != 'N')
        return 0;
    int entitaet = 0;
    for (qsizetype i = 2; i < 8; ++i) {
        const char c = zeile.at(i);
        if (c < '0' || c > '9')
            return 0;
        entitaet = entitaet * 10 + (c - '0');
    }
    return entitaet == 0 ? -1 : entitaet;
}

bool endeDerLogischenDatei(QByteArrayView zeile)
{
    return zeile.size() >= 2 && (zeile.at(0) == 'E' || zeile.at(0) == 'Z') && zeile.at(1) == 'N';
}

// The definition that applies to each value line, as the readers bind them: the last definition
// of its entity before it in the same logical file. nullptr for any other line.
QVector<std::shared_ptr<const Satzverzeichnis>> definitionenDerZeilen(const QVector<Dateizeile> &zeilen)
{
    QVector<std::shared_ptr<const Satzverzeichnis>> v(zeilen.size());
    QHash<int, std::shared_ptr<const Satzverzeichnis>> gueltig;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QByteArrayView z = zeilen.at(i).bytes;
        if (endeDerLogischenDatei(z)) {
            gueltig.clear();
        } else if (const int e = satzEntitaet(z, 'D')) {
            gueltig.insert(e, std::make_shared<const Satzverzeichnis>(
                                  Satzverzeichnis::ausDefinitionssatz(QString::fromLatin1(z))));
        } else if (const int w = satzEntitaet(z, 'V')) {
            const auto d = gueltig.value(w);
            if (d && !d->isEmpty() && !d->unlesbareBreite())
                v[i] = d;
        }
    }
    return v;
}

// The item widths of a definition, for the lines read by bytes.
QVector<int> breiten(const Satzverzeichnis &v)
{
    QVector<int> b;
    b.reserve(v.eintraege().size());
    for (const Verzeichniseintrag &e : v.eintraege())
        b.append(e.breite);
    return b;
}

// Reads an ADIS file line by line in the way under which each value line has the length of its
// definition (see adisTextLesen). Only lines that hold a UTF-8 sequence tell the ways apart, each
// for itself (kerfa::zeilenLesart): one that fits by characters is UTF-8 by characters; one that
// fits by its bytes fits code page 1252 and UTF-8 by bytes alike and is read field by field, each
// field as its own bytes are (kerfa::felderNachBytes): a UTF-8 writer's as UTF-8, any other valid
// UTF-8 as the file is named, the rest in code page 1252. The lines with bytes from 0x80 on say
// what the file is: UTF-8 when at least as many of them are UTF-8 as are not (at a tie UTF-8,
// under which a code page 1252 line still reads right, named). A line is UTF-8 by its bytes when it
// holds more well-formed UTF-8 sequences than bytes outside them; a line that fits by bytes and
// whose fields all say one thing counts as they say (kerfa::utf8Stimme: well-formed UTF-8 of a
// writer's letters counts as UTF-8, the characters code page 1252 text forms by chance do not). A
// code page 1252 file is named so; a UTF-8 file takes the way of most of its lines that tell, by
// characters at a tie or where none tells. A file of ASCII only is code page 1252 (UTF-8 behind a
// mark). Every other line is read the file's way. The way is named in a note unless the file is
// code page 1252 and nothing pointed to UTF-8; so is each line read another way than the file, and
// each line whose fields were read both ways.
Dekodiert dekodieren(const QByteArray &eingabe)
{
    Dekodiert d;
    QByteArrayView bytes(eingabe);
    const bool bom = bytes.startsWith(Utf8Marke);
    if (bom)
        bytes = bytes.sliced(Utf8Marke.size());
    d.zeilen = zeilenSchneiden(bytes, &d.zeilenzahl);
    // The picture of each line's bytes and of the file's (the marks at the heads of lines left out).
    QVector<Utf8Bild> bilder(d.zeilen.size());
    Utf8Bild bild;
    for (qsizetype i = 0; i < d.zeilen.size(); ++i) {
        const Utf8Bild &b = bilder[i] = utf8Bild(d.zeilen.at(i).bytes);
        bild.folgen += b.folgen;
        bild.ungueltig += b.ungueltig;
    }
    // The widths of each definition, taken once for the lines read by bytes.
    QHash<const Satzverzeichnis *, QVector<int>> breitenJeDefinition;
    const auto breitenVon = [&breitenJeDefinition](const Satzverzeichnis *v) -> const QVector<int> & {
        auto b = breitenJeDefinition.find(v);
        if (b == breitenJeDefinition.end())
            b = breitenJeDefinition.insert(v, breiten(*v));
        return b.value();
    };
    QVector<std::shared_ptr<const Satzverzeichnis>> definitionen;
    // The way of each line that tells, by its own length; for a line that fits by bytes, Utf8Bytes
    // when one of its fields reads as UTF-8, else Cp1252.
    QVector<std::optional<Lesart>> eigene(d.zeilen.size());
    // The lines that fit by bytes, read field by field (those whose own way is not by characters).
    QVector<FelderNachBytes> nachFeldern;
    // A code page 1252 file whose lines with bytes from 0x80 on are not mostly invalid UTF-8: it is
    // so by lines that would give as UTF-8 characters code page 1252 does not hold as well.
    bool fremdeZeichen = false;
    if (!bild.hoch()) {
        d.lesart = bom ? Lesart::Utf8Zeichen : Lesart::Cp1252;
    } else if (bild.folgen == 0) {
        d.lesart = Lesart::Cp1252;
    } else {
        definitionen = definitionenDerZeilen(d.zeilen);
        nachFeldern.resize(d.zeilen.size());
        qsizetype anzahl[3] = {0, 0, 0};
        qsizetype utf8Zeilen = 0, ungueltigeZeilen = 0, fremdeZeilen = 0;
        for (qsizetype i = 0; i < d.zeilen.size(); ++i) {
            const Utf8Bild &b = bilder.at(i);
            if (!b.hoch())
                continue;
            // What the line says of the file: its bytes, or the fields of a line that fits by bytes
            // where they all read one way.
            Bytesart stimme = b.utf8() ? Bytesart::Utf8 : Bytesart::KeinUtf8;
            if (const auto &v = definitionen.at(i)) {
                const QByteArrayView zeile = d.zeilen.at(i).bytes;
                eigene[i] = zeilenLesart(b, zeile.size(), v->zeilenlaenge());
                if (eigene[i] == Lesart::Utf8Bytes) {
                    // Read as a file named UTF-8 reads it; a line with a part that only such a file
                    // reads as UTF-8 is read again below when the file is code page 1252.
                    FelderNachBytes &f = nachFeldern[i] = felderNachBytes(zeile, 8, breitenVon(v.get()), true);
                    if (f.utf8.isEmpty())
                        eigene[i] = Lesart::Cp1252;
                    if (f.stimme != Bytesart::Ascii)
                        stimme = f.stimme;
                }
                if (eigene[i])
                    ++anzahl[int(*eigene[i])];
            }
            ++(stimme == Bytesart::Utf8 ? utf8Zeilen : stimme == Bytesart::KeinUtf8 ? ungueltigeZeilen : fremdeZeilen);
        }
        if (ungueltigeZeilen + fremdeZeilen > utf8Zeilen) {
            d.lesart = Lesart::Cp1252;
            fremdeZeichen = ungueltigeZeilen <= utf8Zeilen + fremdeZeilen;
            // In a code page 1252 file only a UTF-8 writer's bytes read as UTF-8.
            for (qsizetype i = 0; i < nachFeldern.size(); ++i) {
                if (!nachFeldern.at(i).dateiAbhaengig)
                    continue;
                nachFeldern[i] = felderNachBytes(d.zeilen.at(i).bytes, 8, breitenVon(definitionen.at(i).get()), false);
                eigene[i] = nachFeldern.at(i).utf8.isEmpty() ? Lesart::Cp1252 : Lesart::Utf8Bytes;
            }
        } else {
            d.lesart = anzahl[int(Lesart::Utf8Bytes)] > anzahl[int(Lesart::Utf8Zeichen)] ? Lesart::Utf8Bytes
                                                                                          : Lesart::Utf8Zeichen;
        }
    }
    const auto lesartDerZeile = [&](qsizetype i) { return eigene.at(i).value_or(d.lesart); };
    if (d.lesart != Lesart::Cp1252 || bom) {
        d.befunde.add(lesartText(d.lesart, bom), 0, {}, Finding::Severity::Note);
    } else if (bild.folgen > 0) {
        // Code page 1252 although the file holds UTF-8 sequences: most of its lines with bytes from
        // 0x80 on are no UTF-8 writer's. Each line with a field read as UTF-8 all the same is named
        // below.
        d.befunde.add(cp1252TrotzUtf8Text(fremdeZeichen), 0, {}, Finding::Severity::Note);
    }

    Zeichenhinweise hinweise;
    QVector<Fehlfolge> fehler;
    for (qsizetype i = 0; i < d.zeilen.size(); ++i) {
        Dateizeile &z = d.zeilen[i];
        const Lesart lesart = lesartDerZeile(i);
        const auto feld = [&z] {
            const int entitaet = qMax(satzEntitaet(z.bytes, 'V'), satzEntitaet(z.bytes, 'D'));
            return entitaet > 0 ? nummertext(entitaet) : QString();
        };
        if (eigene.at(i) && *eigene.at(i) != Lesart::Utf8Zeichen) {
            // A line that fits by bytes: each field was read by its own bytes.
            FelderNachBytes &felder = nachFeldern[i];
            z.text = std::move(felder.text);
            QByteArray cp1252Teil;
            if (!felder.utf8.isEmpty() && !felder.cp1252.isEmpty()) {
                const QVector<Verzeichniseintrag> &eintraege = definitionen.at(i)->eintraege();
                QStringList utf8, cp1252;
                for (int k : std::as_const(felder.utf8))
                    utf8 << eintraege.at(k).item;
                for (int k : std::as_const(felder.cp1252))
                    cp1252 << eintraege.at(k).item;
                hinweise.felderGemischt(z.nummer, feld(), utf8, cp1252, d.befunde);
                // The bytes code page 1252 does not define are named in its fields only: in a UTF-8
                // field they are parts of its sequences. The fields' blanks keep every position.
                cp1252Teil = z.bytes.toByteArray();
                qsizetype pos = 8;
                const QVector<int> &b = breitenVon(definitionen.at(i).get());
                for (int k = 0, u = 0; k < b.size() && u < felder.utf8.size(); pos += b.at(k), ++k)
                    if (felder.utf8.at(u) == k) {
                        cp1252Teil.replace(pos, qMin<qsizetype>(b.at(k), cp1252Teil.size() - pos), QByteArray(b.at(k), ' '));
                        ++u;
                    }
            } else {
                if (lesart != d.lesart)
                    hinweise.andereLesart(z.nummer, feld(), lesart, d.lesart, d.befunde, felder.keinUtf8);
                if (felder.utf8.isEmpty())
                    cp1252Teil = z.bytes.toByteArray();
            }
            if (!cp1252Teil.isEmpty())
                hinweise.cp1252Zeile(z.nummer, feld(), cp1252Teil, d.befunde, true);
            continue;
        }
        if (lesart != d.lesart)
            hinweise.andereLesart(z.nummer, feld(), lesart, d.lesart, d.befunde);
        if (lesart == Lesart::Cp1252) {
            z.text = cp1252Zeile(z.bytes);
            // A byte the code page does not define, or NUL, is kept and named in a definition or
            // value line (the reader passes every other line over).
            if (bild.hoch() || z.bytes.contains('\0'))
                if (const QString f = feld(); !f.isEmpty())
                    hinweise.cp1252Zeile(z.nummer, f, z.bytes, d.befunde, true);
            continue;
        }
        fehler.clear();
        if (lesart == Lesart::Utf8Bytes && !definitionen.isEmpty() && definitionen.at(i))
            z.text = utf8NachBytes(z.bytes, 8, breitenVon(definitionen.at(i).get()), &fehler);
        else {
            qsizetype zeichen = 0;
            utf8Nachsichtig(z.bytes, z.text, &fehler, zeichen);
        }
        if (!fehler.isEmpty())
            hinweise.fehlfolgen(z.nummer, feld(), fehler, d.befunde);
    }
    hinweise.abschliessen(d.befunde);
    return d;
}

} // namespace

AdisText adisTextLesen(const QByteArray &bytes)
{
    Dekodiert d = dekodieren(bytes);
    AdisText t;
    t.lesart = d.lesart;
    t.befunde = std::move(d.befunde);
    t.zeilen.reserve(d.zeilen.size());
    for (Dateizeile &z : d.zeilen)
        t.zeilen.append({z.nummer, std::move(z.text)});
    return t;
}

AdisDatei adisLesen(const QByteArray &eingabe)
{
    AdisDatei datei;
    Dekodiert dekodiert = dekodieren(eingabe);
    datei.lesart = dekodiert.lesart;
    datei.utf8 = dekodiert.lesart != Lesart::Cp1252;
    datei.befunde = std::move(dekodiert.befunde);

    struct Roh
    {
        int zeile;
        QString entitaet;
        QString text;
        std::shared_ptr<const Satzverzeichnis> verzeichnis;   // the definition before it
    };
    QVector<Roh> werte;
    werte.reserve(dekodiert.zeilen.size());
    QHash<QString, int> ersteWertzeile;
    // The definition that applies to the next value line of each entity, and its line.
    QHash<QString, std::shared_ptr<const Satzverzeichnis>> gueltig;
    QHash<QString, int> gueltigSeit;

    // Line after line names the same entity: its text is made once and shared by their records.
    QString entitaet;
    for (Dateizeile &dz : dekodiert.zeilen) {
        // Each line was decoded by itself (see dekodieren); positions count characters.
        const int nummer = dz.nummer;
        QString zeile = std::move(dz.text);
        const QStringView art = QStringView(zeile).left(2);
        if (art == QLatin1String("EN") || art == QLatin1String("ZN")) {
            // The end of a logical file: its definitions apply no further.
            gueltig.clear();
            gueltigSeit.clear();
            continue;
        }
        if (art != QLatin1String("DN") && art != QLatin1String("VN"))
            continue;
        const QStringView nummerDerEntitaet = QStringView(zeile).mid(2, 6);
        if (!istZiffernfolge(nummerDerEntitaet) || nummerDerEntitaet.size() != 6) {
            datei.befunde.warn(QStringLiteral("Der Satz hat keine sechsstellige Entitätsnummer und wird übergangen."),
                                nummer);
            continue;
        }
        const bool andereEntitaet = nummerDerEntitaet != entitaet;
        if (andereEntitaet)
            entitaet = nummerDerEntitaet.toString();
        if (andereEntitaet && !datei.entitaeten.contains(entitaet))
            datei.entitaeten.append(entitaet);
        if (art == QLatin1String("DN")) {
            auto verzeichnis = std::make_shared<const Satzverzeichnis>(
                Satzverzeichnis::ausDefinitionssatz(zeile, &datei.befunde, nummer));
            const auto bisher = gueltig.value(entitaet);
            if (bisher && !(*bisher == *verzeichnis))
                datei.befunde.add(QStringLiteral("Die Entität %1 wird in Zeile %2 anders definiert als zuvor in Zeile %3; "
                                                  "die neue Definition gilt für ihre Wertesätze ab Zeile %2.")
                                       .arg(entitaet)
                                       .arg(nummer)
                                       .arg(gueltigSeit.value(entitaet)),
                                   nummer, entitaet, Finding::Severity::Note);
            if (!bisher || !(*bisher == *verzeichnis)) {
                gueltig.insert(entitaet, verzeichnis);
                gueltigSeit.insert(entitaet, nummer);
            }
            datei.verzeichnisse.insert(entitaet, gueltig.value(entitaet));
            datei.definitionszeilen.insert(entitaet, nummer);
        } else {
            werte.append({nummer, entitaet, zeile, gueltig.value(entitaet)});
            if (!ersteWertzeile.contains(entitaet))
                ersteWertzeile.insert(entitaet, nummer);
        }
    }
    datei.zeilen = dekodiert.zeilenzahl;

    QHash<QString, int> ohneDefinition;
    {
        // Room in each entity's list, counted a run of lines of one entity at a time.
        QHash<QString, qsizetype> anzahl;
        for (qsizetype i = 0; i < werte.size();) {
            qsizetype ende = i + 1;
            while (ende < werte.size() && werte.at(ende).entitaet == werte.at(i).entitaet)
                ++ende;
            anzahl[werte.at(i).entitaet] += ende - i;
            i = ende;
        }
        for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
            datei.saetze[it.key()].reserve(it.value());
    }
    // The records go to their entity's list; consecutive ones mostly to the same.
    QList<AdisSatz> *liste = nullptr;
    QString listeDerEntitaet;
    for (Roh &roh : werte) {
        const auto &verzeichnis = roh.verzeichnis;
        if (!verzeichnis) {
            if (datei.verzeichnisse.contains(roh.entitaet) && !ohneDefinition.contains(roh.entitaet))
                datei.befunde.warn(QStringLiteral("Der Wertesatz der Entität %1 steht vor jedem Definitionssatz seiner "
                                                   "Entität; er und jeder weitere solche Satz werden übergangen.")
                                        .arg(roh.entitaet),
                                    roh.zeile, roh.entitaet);
            ++ohneDefinition[roh.entitaet];
        } else if (!verzeichnis->isEmpty()) {
            const int soll = verzeichnis->zeilenlaenge();
            const qsizetype laenge = zeichenzahl(roh.text);
            if (laenge < soll)
                datei.befunde.add(QStringLiteral("Der Wertesatz ist %1 statt %2 Zeichen lang; die fehlenden Werte "
                                                  "bleiben leer.")
                                       .arg(laenge)
                                       .arg(soll),
                                   roh.zeile, roh.entitaet, Finding::Severity::Note);
            else if (laenge > soll)
                datei.befunde.add(QStringLiteral("Der Wertesatz ist %1 statt %2 Zeichen lang; die Zeichen danach "
                                                  "werden nicht gelesen.")
                                       .arg(laenge)
                                       .arg(soll),
                                   roh.zeile, roh.entitaet, Finding::Severity::Note);
        }
        if (!liste || roh.entitaet != listeDerEntitaet) {
            liste = &datei.saetze[roh.entitaet];
            listeDerEntitaet = roh.entitaet;
        }
        liste->append(AdisSatz(roh.zeile, roh.entitaet, std::move(roh.text), verzeichnis));
    }
    for (const QString &ohneVerzeichnis : std::as_const(datei.entitaeten)) {
        if (ersteWertzeile.contains(ohneVerzeichnis) && !datei.verzeichnisse.contains(ohneVerzeichnis))
            datei.befunde.warn(QStringLiteral("Zu den Wertesätzen der Entität %1 fehlt der Definitionssatz; ihre Werte "
                                               "können nicht gelesen werden.")
                                    .arg(ohneVerzeichnis),
                                ersteWertzeile.value(ohneVerzeichnis), ohneVerzeichnis);
    }
    return datei;
}

namespace {

// The positions of the named columns in a header line of a HIT list.
QVarLengthArray<int, 16> spaltenImKopf(QByteArrayView kopf, const QStringList &namen)
{
    QVarLengthArray<int, 16> spalten;
    if (namen.isEmpty())
        return spalten;
    int nummer = 0;
    for (qsizetype start = 0; start <= kopf.size(); ++nummer) {
        qsizetype ende = kopf.indexOf(';', start);
        if (ende < 0)
            ende = kopf.size();
        if (namen.contains(QLatin1StringView(kopf.sliced(start, ende - start))))
            spalten.append(nummer);
        start = ende + 1;
    }
    return spalten;
}

// Whether a line of a code page 1252 HIT list is a UTF-8 writer's: the cells of the named columns
// (`spalten`) that hold bytes from 0x80 on decide, each a UTF-8 writer's (kerfa::bytesart, Utf8);
// where none does, the whole line as one run.
bool hitZeileUtf8(QByteArrayView zeile, const QVarLengthArray<int, 16> &spalten)
{
    if (std::all_of(zeile.begin(), zeile.end(), [](char b) { return uchar(b) < 0x80; }))
        return false;
    bool utf8 = false;
    int nummer = 0;
    for (qsizetype start = 0; !spalten.isEmpty() && start <= zeile.size(); ++nummer) {
        qsizetype ende = zeile.indexOf(';', start);
        if (ende < 0)
            ende = zeile.size();
        if (spalten.contains(nummer)) {
            const Bytesart art = bytesart(zeile.sliced(start, ende - start));
            if (art != Bytesart::Ascii && art != Bytesart::Utf8)
                return false;
            utf8 = utf8 || art == Bytesart::Utf8;
        }
        start = ende + 1;
    }
    return utf8 || bytesart(zeile) == Bytesart::Utf8;
}

} // namespace

QVector<Textzeile> textzeilenLesen(const QByteArray &eingabe, bool *utf8, Findings *befunde, const QStringList &spalten)
{
    QByteArrayView bytes(eingabe);
    const bool bom = bytes.startsWith(Utf8Marke);
    if (bom)
        bytes = bytes.sliced(Utf8Marke.size());
    int zeilenzahl = 0;
    int marken = 0;
    const QVector<Dateizeile> roh = zeilenSchneiden(bytes, &zeilenzahl, &marken);
    // The marks at the heads of lines were dropped with them: they tell nothing of the text.
    Utf8Bild dateibild = utf8Bild(bytes);
    dateibild.folgen -= marken;
    const bool alsUtf8 = alsUtf8Lesen(dateibild, bom);
    if (utf8)
        *utf8 = alsUtf8;
    // Code page 1252 gives one character a byte: the whole text is decoded at once and cut at
    // the lines' byte positions. UTF-8 is decoded a line at a time.
    const QString ganz = alsUtf8 ? QString() : cp1252Zeile(bytes);
    QVector<Textzeile> zeilen;
    zeilen.reserve(roh.size());
    Zeichenhinweise hinweise;
    Findings notizen;
    QVector<Fehlfolge> fehler;
    const QVarLengthArray<int, 16> gelesen = alsUtf8 || roh.isEmpty() ? QVarLengthArray<int, 16>()
                                                                    : spaltenImKopf(roh.first().bytes, spalten);
    for (const Dateizeile &z : roh) {
        // Each line tells by its own bytes: in a code page 1252 file one whose bytes are a UTF-8
        // writer's (kerfa::bytesart, the test of the ADIS reader's fields: valid UTF-8 whose
        // characters, composed, code page 1252 holds, or whose sequences hold a byte the code page
        // does not define), in the cells the caller reads or else in the whole line, is UTF-8 (a
        // UTF-8 writer's line in a file a code page 1252 writer began); in a UTF-8 file one whose
        // bytes are all outside UTF-8 reads as code page 1252, named by the stray-byte note. Any
        // other line goes the file's way.
        bool zeileUtf8 = alsUtf8;
        if (!alsUtf8) {
            zeileUtf8 = hitZeileUtf8(z.bytes, gelesen);
            if (zeileUtf8)
                hinweise.andereZeile(z.nummer, {}, Lesart::Utf8Zeichen, notizen);
        }
        if (zeileUtf8) {
            // A byte that belongs to no UTF-8 sequence is read as its character of code page
            // 1252 and named, never replaced. A line without any sequence so reads as in code
            // page 1252, named by its bytes.
            QString text;
            qsizetype zeichen = 0;
            fehler.clear();
            utf8Nachsichtig(z.bytes, text, &fehler, zeichen);
            hinweise.fehlfolgen(z.nummer, {}, fehler, notizen);
            zeilen.append({z.nummer, text});
        } else {
            hinweise.cp1252Zeile(z.nummer, {}, z.bytes, notizen);
            zeilen.append({z.nummer, ganz.mid(z.bytes.data() - bytes.data(), z.bytes.size())});
        }
    }
    hinweise.abschliessen(notizen);
    if (befunde)
        befunde->append(notizen);
    return zeilen;
}

bool dateiLesen(const QString &pfad, QByteArray *bytes, QString *fehler)
{
    QFile file(pfad);
    const QString name = QFileInfo(pfad).absoluteFilePath();
    if (!file.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden (%2).")
                          .arg(name, file.exists() ? QStringLiteral("keine Leserechte oder in Benutzung")
                                                   : QStringLiteral("nicht vorhanden"));
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht vollständig gelesen werden.").arg(name);
        return false;
    }
    return true;
}

AdisDatei adisDateiLesen(const QString &pfad)
{
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly)) {
        AdisDatei datei;
        datei.befunde.add(QStringLiteral("Die Datei %1 kann nicht gelesen werden (%2).")
                               .arg(QFileInfo(pfad).absoluteFilePath(),
                                    file.exists() ? QStringLiteral("keine Leserechte oder in Benutzung")
                                                  : QStringLiteral("nicht vorhanden")));
        return datei;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        AdisDatei datei;
        datei.befunde.add(QStringLiteral("Die Datei %1 konnte nicht vollständig gelesen werden.")
                               .arg(QFileInfo(pfad).absoluteFilePath()));
        return datei;
    }
    return adisLesen(bytes);
}

// ---- Encoding ----

QString grossCp1252(const QString &text)
{
    QString gross = text;
    for (QChar &c : gross) {
        const QChar u = c.toUpper();
        if (u != c && inCp1252(u))
            c = u;
    }
    return gross;
}

Kodiert textRechts(const QString &text, int breite)
{
    const QString t = text.trimmed();
    if (t.size() > breite)
        return {leer(breite), false};
    return {t.rightJustified(breite, QLatin1Char(' ')), true};
}

Kodiert nameKodieren(const QString &text, int breite)
{
    // As it looks first (sichtbarerText, composed): a name stored decomposed by an earlier build
    // ("U", U+0308) is "Ü", not "U?".
    QString t = grossCp1252(sichtbarerText(text).trimmed());
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    for (QChar &c : t)
        if (!inCp1252(c) || c.unicode() < 0x20)
            c = QLatin1Char('?');
    Kodiert k;
    if (t.size() > breite) {
        t.truncate(breite);
        k.passt = false;
    }
    k.text = t.leftJustified(breite, QLatin1Char(' '));
    return k;
}

namespace {

// The value as a number; false for no value (Null, empty text), *ok false for text that is
// no number.
bool alsZahl(const QVariant &wert, double &zahl, bool &ok)
{
    ok = true;
    if (!wert.isValid() || wert.isNull())
        return false;
    if (wert.typeId() == QMetaType::QString) {
        const QString t = wert.toString().trimmed();
        if (t.isEmpty())
            return false;
        zahl = t.toDouble(&ok);
    } else {
        zahl = wert.toDouble(&ok);
    }
    if (ok && !std::isfinite(zahl))
        ok = false;
    return true;
}

} // namespace

Kodiert ganzzahlKodieren(const QVariant &wert, int breite)
{
    const int typ = wert.typeId();
    if (typ == QMetaType::LongLong || typ == QMetaType::Int || typ == QMetaType::Short) {
        const qint64 ganz = wert.toLongLong();
        const QString t = QString::number(ganz);
        if (ganz < 0 || t.size() > breite)
            return {unbekannt(breite), false};
        return {t.rightJustified(breite, QLatin1Char(' ')), true};
    }
    double zahl = 0;
    bool ok = true;
    if (!alsZahl(wert, zahl, ok))
        return {unbekannt(breite), true};
    if (!ok || zahl < 0 || zahl >= 1e18)
        return {unbekannt(breite), false};
    const QString t = QString::number(roundToInteger(zahl));
    if (t.size() > breite)
        return {unbekannt(breite), false};
    return {t.rightJustified(breite, QLatin1Char(' ')), true};
}

Kodiert dezimalKodieren(const QVariant &wert, int breite, int dezimalen, bool einfach)
{
    double zahl = 0;
    bool ok = true;
    if (!alsZahl(wert, zahl, ok))
        return {unbekannt(breite), true};
    if (!ok || zahl >= 1e18)
        return {unbekannt(breite), false};
    const QString formatiert = formatFixed(zahl, qBound(0, dezimalen, 15), Rounding::HalfAwayFromZero,
                                           einfach ? Precision::Single : Precision::Double);
    if (formatiert.startsWith(QLatin1Char('-')))
        return {unbekannt(breite), false};
    QString ziffern;
    for (QChar c : formatiert)
        if (istZiffer(c))
            ziffern.append(c);
    if (ziffern.size() > breite)
        return {unbekannt(breite), false};
    return {ziffern.rightJustified(breite, QLatin1Char(' ')), true};
}

Kodiert datumKodieren(const QVariant &wert)
{
    if (wert.typeId() == QMetaType::QDate) {
        // The common case of a stored date, without the general text conversion.
        const QDate datum = wert.toDate();
        if (!datum.isValid() || datum.year() < 1 || datum.year() > 9999)
            return {leer(8), true};
        QString t(8, QLatin1Char('0'));
        int teile[3] = {datum.year(), datum.month(), datum.day()};
        const int stellen[3] = {4, 2, 2};
        int pos = 8;
        for (int i = 2; i >= 0; --i)
            for (int k = 0; k < stellen[i]; ++k) {
                t[--pos] = QLatin1Char(char('0' + teile[i] % 10));
                teile[i] /= 10;
            }
        return {t, true};
    }
    const QString t = datumsortierbar(wert);
    if (t.size() == 8 && istZiffernfolge(t))
        return {t, true};
    return {leer(8), true};
}

// ---- Writer ----

QString EntitaetLayout::definitionssatz() const
{
    QString satz = QStringLiteral("DN") + nummertext(entitaet);
    for (const ItemDefinition &i : items)
        satz += QStringLiteral("00") + nummertext(i.item) + QStringLiteral("%1").arg(i.breite, 2, 10, QLatin1Char('0')) +
                QString::number(i.dezimalen);
    return satz;
}

int EntitaetLayout::zeilenlaenge() const
{
    int laenge = 8;
    for (const ItemDefinition &i : items)
        laenge += i.breite;
    return laenge;
}

const EntitaetLayout &exportLayout(int entitaet)
{
    static const QHash<int, EntitaetLayout> layouts = {
        {EntitaetBetrieb, {EntitaetBetrieb, {{ItemBetriebsnummer, 14, 0}}}},
        {EntitaetAbgang,
         {EntitaetAbgang,
          {{ItemLebensnummer, 15, 0},
           {ItemBetriebsnummer, 14, 0},
           {ItemStatus, 1, 0},
           {ItemZugangsdatum, 8, 0},
           {ItemAbgangsdatum, 8, 0},
           {ItemName, 10, 0}}}},
        {EntitaetTier,
         {EntitaetTier,
          {{ItemLebensnummer, 15, 0},
           {ItemName, 10, 0},
           {ItemRasse, 2, 0},
           {ItemGeburtsdatum, 8, 0},
           {ItemLnrVater, 15, 0},
           {ItemLnrMutter, 15, 0},
           {ItemStatus, 1, 0},
           {ItemGeschlecht, 1, 0}}}},
        {EntitaetMlp,
         {EntitaetMlp,
          {{ItemLebensnummer, 15, 0},
           {ItemPruefdatum, 8, 0},
           {ItemPruefnummer, 2, 0},
           {ItemMilchmenge, 3, 1},
           {ItemFett, 3, 2},
           {ItemEiweiss, 3, 2},
           {ItemZellzahl, 4, 0},
           {ItemHarnstoff, 3, 0}}}},
        {EntitaetKalbung,
         {EntitaetKalbung,
          {{ItemLebensnummer, 15, 0},
           {ItemKalbedatum, 8, 0},
           {ItemKalbenummer, 2, 0},
           {ItemKalbeverlauf, 2, 0},
           {ItemMehrling, 1, 0}}}},
        {EntitaetBesamung,
         {EntitaetBesamung,
          {{ItemLebensnummer, 15, 0},
           {ItemBesamungsdatum, 8, 0},
           {ItemBesamungsnummer, 2, 0},
           {ItemLnrBulle, 15, 0},
           {ItemNameBulle, 10, 0}}}},
    };
    static const EntitaetLayout keines;
    const auto it = layouts.constFind(entitaet);
    return it == layouts.constEnd() ? keines : it.value();
}

void AdisSchreiber::entitaet(const EntitaetLayout &layout, qsizetype erwarteteZeilen)
{
    if (erwarteteZeilen > 0)
        m_text.reserve(m_text.size() + (erwarteteZeilen + 1) * (layout.zeilenlaenge() + 2) + layout.items.size() * 11 + 10);
    m_layout = layout;
    m_kennung = QStringLiteral("VN") + nummertext(layout.entitaet);
    m_werteDerEntitaet = 0;
}

void AdisSchreiber::wertesatz(const QStringList &werte)
{
    if (m_werteDerEntitaet == 0) {
        m_text += m_layout.definitionssatz() + QStringLiteral("\r\n");
        ++m_zeilen;
    }
    ++m_werteDerEntitaet;
    ++m_zeilen;
    const qsizetype anfang = m_text.size();
    m_text += m_kennung;
    if (werte.size() != m_layout.items.size())
        m_befunde.warn(QStringLiteral("Der Wertesatz hat %1 statt %2 Werte.").arg(werte.size()).arg(m_layout.items.size()),
                        m_zeilen, nummertext(m_layout.entitaet));
    for (qsizetype i = 0; i < m_layout.items.size(); ++i) {
        const ItemDefinition &def = m_layout.items.at(i);
        const QString &w = i < werte.size() ? werte.at(i) : QString();
        if (w.size() == def.breite) {
            m_text += w;
            continue;
        }
        m_befunde.warn(QStringLiteral("Der Wert \"%1\" des Items %2 ist nicht %3 Zeichen breit.")
                            .arg(w, nummertext(def.item))
                            .arg(def.breite),
                        m_zeilen, nummertext(def.item));
        m_text += w.left(def.breite).leftJustified(def.breite, QLatin1Char(' '));
    }
    // A character the code page cannot hold is written as "?", never dropped: the widths stay.
    for (qsizetype i = anfang; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c.unicode() >= 0x80 && !inCp1252(c))
            m_text[i] = QLatin1Char('?');
    }
    m_text += QLatin1String("\r\n");
}

void AdisSchreiber::dateiende()
{
    m_text += QStringLiteral("ZN\r\n");
    ++m_zeilen;
}

QByteArray adisBytes(const QString &text)
{
    // Code page 1252 and Latin-1 agree on ASCII and on U+00A0..U+00FF; a file of such
    // characters only (nearly every export) needs no converter, which costs more per character
    // than building the lines.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF))
            return encodeCp1252(text);
    }
    return text.toLatin1();
}

QByteArray AdisSchreiber::bytes() const
{
    return adisBytes(m_text);
}

} // namespace kerfa::hitadis
