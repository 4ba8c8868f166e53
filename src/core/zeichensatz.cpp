#include "zeichensatz.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kerfa {

namespace {

// The characters of code page 1252 in its range 0x80..0x9F (the rest is Latin-1); the five
// places it leaves undefined, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, hold 0.
constexpr char16_t cp1252Oben[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString hex(QByteArrayView bytes)
{
    QStringList t;
    for (char b : bytes)
        t << QStringLiteral("%1").arg(uint(uchar(b)), 2, 16, QLatin1Char('0')).toUpper();
    return t.join(QLatin1Char(' '));
}

} // namespace

// ---- Code page 1252 ----

QChar cp1252Zeichen(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0 && cp1252Oben[b - 0x80] != 0)
        return QChar(cp1252Oben[b - 0x80]);
    return QChar(char16_t(b));
}

bool cp1252Unbelegt(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 && cp1252Oben[b - 0x80] == 0;
}

bool inCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    for (char16_t oben : cp1252Oben)
        if (oben != 0 && oben == u)
            return true;
    return false;
}

QString decodeCp1252(QByteArrayView bytes)
{
    // Only the bytes 0x80..0x9F differ from Latin-1: they are put in place after a Latin-1
    // conversion. Most texts hold no such byte: a scan for the first one, eight bytes at a time
    // where none of them is from 0x80 on, settles that before the table is looked at.
    const qsizetype n = bytes.size();
    const char *b = bytes.constData();
    const auto zwischen80und9F = [](uchar u) { return u >= 0x80 && u < 0xA0; };
    qsizetype erstes = 0;
    while (erstes < n) {
        if (erstes + 8 <= n) {
            quint64 acht;
            std::memcpy(&acht, b + erstes, 8);
            if ((acht & 0x8080808080808080ULL) == 0) {
                erstes += 8;
                continue;
            }
        }
        if (zwischen80und9F(uchar(b[erstes])))
            break;
        ++erstes;
    }
    QString text = QString::fromLatin1(bytes);
    if (erstes == n)
        return text;
    char16_t *z = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = erstes; i < text.size(); ++i)
        if (z[i] >= 0x80 && z[i] < 0xA0)
            z[i] = cp1252Zeichen(uchar(z[i])).unicode();
    return text;
}

int cp1252UnlesbareZeile(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if (cp1252Unbelegt(c) || c == 0)
            return int(bytes.left(i).count('\n')) + 1;
    }
    return 0;
}

// ---- Characters that cannot be seen ----

namespace {

struct Bereich
{
    char32_t von, bis;
};

// The code points Unicode marks Default_Ignorable_Code_Point, from DerivedCoreProperties.txt of
// Unicode 15.0 (a test compares the table with the ICU the program is built with).
constexpr Bereich Ignorierbar[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool ignorierbar(char32_t c)
{
    const auto *nach = std::upper_bound(std::begin(Ignorierbar), std::end(Ignorierbar), c,
                                        [](char32_t x, const Bereich &b) { return x < b.von; });
    return nach != std::begin(Ignorierbar) && c <= std::prev(nach)->bis;
}

// The character at text[i] (a pair of surrogates is one character) and its length in units.
char32_t zeichenBei(const QString &text, qsizetype i, qsizetype *laenge)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *laenge = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *laenge = 1;
    return c.unicode();
}

// The text without the characters that show nothing and with each separator and tab a blank; the
// text itself (shared, not copied) when it holds none of them.
QString ohneUnsichtbare(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype laenge = 1;
    // Most texts hold none of them: nothing is copied up to the first one.
    for (; i < n; i += laenge) {
        const char32_t u = zeichenBei(text, i, &laenge);
        if (u != u' ' && (breitenlos(u) || leerzeichenart(u)))
            break;
    }
    if (i == n)
        return text;
    QString sichtbar;
    sichtbar.reserve(n);
    sichtbar.append(text.constData(), i);
    for (; i < n; i += laenge) {
        const char32_t u = zeichenBei(text, i, &laenge);
        if (leerzeichenart(u))
            sichtbar.append(QLatin1Char(' '));
        else if (!breitenlos(u))
            sichtbar.append(text.constData() + i, laenge);
    }
    return sichtbar;
}

// True when the text is ASCII without a tab: it looks as it is, composed and folded.
bool schlicht(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80 || c == QLatin1Char('\t'); });
}

} // namespace

bool breitenlos(char32_t c)
{
    // Below U+0600 only the soft hyphen and U+034F; umlauts and accents are settled here.
    if (c < 0x0600)
        return c == 0x00AD || c == 0x034F;
    return c == 0x2800 || ignorierbar(c) || QChar::category(c) == QChar::Other_Format;
}

bool leerzeichenart(char32_t c)
{
    if (c < 0x80)
        return c == u' ' || c == u'\t';
    // Below U+1680 the no-break space is the only separator.
    if (c < 0x1680)
        return c == 0x00A0;
    const QChar::Category k = QChar::category(c);
    return k == QChar::Separator_Space || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

QString sichtbarerText(const QString &text)
{
    if (schlicht(text))
        return text;
    // Composed after the characters are dropped: "u", U+034F, U+0308 is "ü" too.
    return ohneUnsichtbare(text).normalized(QString::NormalizationForm_C);
}

QString sichtbareOhrmarke(const QString &text)
{
    // NFKC after the blanks: it would make a no-break space a blank too, but keeps a soft hyphen
    // and a tab. No character that stays folds into one that is dropped (the Hangul fillers
    // U+3164 and U+FFA0 fold into U+1160, which is dropped with them before).
    if (schlicht(text))
        return text;
    return ohneUnsichtbare(text).normalized(QString::NormalizationForm_KC);
}

// ---- Reading ways ----

QString utf8GelesenText()
{
    return QStringLiteral("Die Datei wurde als UTF-8 gelesen.");
}

QString lesartText(Lesart lesart, bool bom)
{
    switch (lesart) {
    case Lesart::Utf8Zeichen:
        return utf8GelesenText();
    case Lesart::Utf8Bytes:
        // Code page 1252 gives such lines their length too: the sentence says what the bytes are,
        // not that only this way fits.
        return QStringLiteral("Die Datei wurde als UTF-8 gelesen, die Breiten ihrer Felder in Bytes gezählt (nicht in "
                              "Zeichen): So haben ihre Wertesätze die Länge ihrer Definition.");
    case Lesart::Cp1252:
        break;
    }
    if (bom)
        return QStringLiteral("Die Datei beginnt mit der Kennung einer UTF-8-Datei, ist aber im Zeichensatz Windows-1252 "
                              "geschrieben; sie wurde im Zeichensatz Windows-1252 gelesen.");
    return cp1252TrotzUtf8Text(false);
}

QString cp1252TrotzUtf8Text(bool fremdeZeichen)
{
    if (fremdeZeichen)
        return QStringLiteral("Die Datei wurde im Zeichensatz Windows-1252 gelesen, obwohl sie Zeichenfolgen wie UTF-8 "
                              "enthält: Die meisten ihrer Zeilen mit Bytes über 127 sind kein gültiges UTF-8 oder ergäben "
                              "als UTF-8 Zeichen, die es in Windows-1252 nicht gibt.");
    return QStringLiteral("Die Datei wurde im Zeichensatz Windows-1252 gelesen, obwohl sie Zeichenfolgen wie UTF-8 "
                          "enthält: Die meisten ihrer Zeilen mit Bytes über 127 sind kein gültiges UTF-8.");
}

QString lesartWorte(Lesart lesart)
{
    switch (lesart) {
    case Lesart::Utf8Zeichen:
        return QStringLiteral("als UTF-8");
    case Lesart::Utf8Bytes:
        return QStringLiteral("als UTF-8 mit Breiten in Bytes");
    case Lesart::Cp1252:
        break;
    }
    return QStringLiteral("im Zeichensatz Windows-1252");
}

qsizetype zeichenzahl(QStringView text)
{
    qsizetype paare = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            ++paare;
            ++i;
        }
    return n - paare;
}

int utf8Folge(const unsigned char *b, qsizetype i, qsizetype n)
{
    const unsigned char c = b[i];
    if (c < 0x80)
        return 1;
    int folge = 0;
    unsigned char min = 0x80, max = 0xBF;   // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        folge = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        folge = 2;
        if (c == 0xE0)
            min = 0xA0;
        else if (c == 0xED)
            max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        folge = 3;
        if (c == 0xF0)
            min = 0x90;
        else if (c == 0xF4)
            max = 0x8F;
    } else {
        return 0;
    }
    if (i + folge >= n)
        return 0;
    if (b[i + 1] < min || b[i + 1] > max)
        return 0;
    for (int k = 2; k <= folge; ++k)
        if (b[i + k] < 0x80 || b[i + k] > 0xBF)
            return 0;
    return folge + 1;
}

Utf8Bild utf8Bild(QByteArrayView bytes)
{
    // A text of ASCII only is settled by one pass that looks at nothing but the high bit.
    Utf8Bild bild;
    const qsizetype n = bytes.size();
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    while (i < n && b[i] < 0x80)
        ++i;
    bild.zeichen = i;
    while (i < n) {
        ++bild.zeichen;
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        const int folge = utf8Folge(b, i, n);
        if (folge == 0) {
            ++bild.ungueltig;
            ++i;
        } else {
            ++bild.folgen;
            i += folge;
        }
    }
    return bild;
}

namespace {

// The character of the well-formed sequence of `folge` bytes (2 to 4) at b.
char32_t utf8Punkt(const unsigned char *b, int folge)
{
    if (folge == 2)
        return char32_t(b[0] & 0x1F) << 6 | char32_t(b[1] & 0x3F);
    if (folge == 3)
        return char32_t(b[0] & 0x0F) << 12 | char32_t(b[1] & 0x3F) << 6 | char32_t(b[2] & 0x3F);
    return char32_t(b[0] & 0x07) << 18 | char32_t(b[1] & 0x3F) << 12 | char32_t(b[2] & 0x3F) << 6 | char32_t(b[3] & 0x3F);
}

} // namespace

void utf8Nachsichtig(QByteArrayView bytes, QString &text, QVector<Fehlfolge> *fehler, qsizetype &zeichen)
{
    const qsizetype n = bytes.size();
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    while (i < n) {
        qsizetype glatt = i;
        while (glatt < n && b[glatt] < 0x80)
            ++glatt;
        if (glatt > i) {
            text += QLatin1StringView(bytes.data() + i, glatt - i);
            zeichen += glatt - i;
            i = glatt;
            continue;
        }
        const int folge = utf8Folge(b, i, n);
        if (folge > 0) {
            // Decoded here, not by the general converter: that one drops a U+FEFF at the start of
            // what it is given as a byte order mark, and the character would lose its position.
            const char32_t punkt = utf8Punkt(b + i, folge);
            if (QChar::requiresSurrogates(punkt)) {
                text += QChar(QChar::highSurrogate(punkt));
                text += QChar(QChar::lowSurrogate(punkt));
            } else {
                text += QChar(char16_t(punkt));
            }
            ++zeichen;
            i += folge;
            continue;
        }
        Fehlfolge f;
        f.position = zeichen + 1;
        while (i < n && b[i] >= 0x80 && utf8Folge(b, i, n) == 0) {
            f.bytes.append(char(b[i]));
            f.zeichen.append(cp1252Zeichen(b[i]));
            ++i;
        }
        text += f.zeichen;
        zeichen += f.bytes.size();
        if (fehler)
            fehler->append(f);
    }
}

QString utf8NachBytes(QByteArrayView bytes, qsizetype kopf, const QVector<int> &breiten, QVector<Fehlfolge> *fehler)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype zeichen = 0;
    qsizetype pos = qBound<qsizetype>(0, kopf, bytes.size());
    utf8Nachsichtig(bytes.first(pos), text, fehler, zeichen);
    for (int breite : breiten) {
        if (pos >= bytes.size())
            break;
        const qsizetype laenge = qMin<qsizetype>(qMax(breite, 0), bytes.size() - pos);
        const qsizetype vorher = zeichen;
        utf8Nachsichtig(bytes.sliced(pos, laenge), text, fehler, zeichen);
        const qsizetype fehlend = laenge - (zeichen - vorher);
        text += QString(fehlend, QLatin1Char(' '));
        zeichen += fehlend;
        pos += laenge;
    }
    utf8Nachsichtig(bytes.sliced(pos), text, fehler, zeichen);
    return text;
}

namespace {

// True for a character that text of code page 1252 reads as without further thought: one the
// code page holds, one that shows nothing, a separator.
bool cp1252Art(char32_t c)
{
    return (c <= 0xFFFF && inCp1252(QChar(char16_t(c)))) || breitenlos(c) || leerzeichenart(c);
}

// True for a character no name holds that a letter of code page 1252 ("À" to "ß") followed by a
// sign of 0x80 to 0xBF forms as UTF-8 (see Bytesart::Utf8Zufall).
bool zufallszeichen(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x250 && c <= 0x36F) || (c >= 0x530 && c <= 0x7FF);
}

} // namespace

Bytesart bytesart(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    while (i < n && b[i] < 0x80)
        ++i;
    if (i == n)
        return Bytesart::Ascii;
    bool fremd = false, zufall = false, unbelegt = false, zusammensetzen = false;
    while (i < n) {
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        const int folge = utf8Folge(b, i, n);
        if (folge == 0)
            return Bytesart::KeinUtf8;
        // A lead byte is C2 to F4; a byte the code page does not define can only follow it.
        for (int k = 1; k < folge; ++k)
            unbelegt = unbelegt || cp1252Unbelegt(b[i + k]);
        if (const char32_t c = utf8Punkt(b + i, folge); !cp1252Art(c)) {
            fremd = true;
            zufall = zufall || zufallszeichen(c);
            // Composing changes only a mark (it joins the letter before it) and a character
            // whose canonical decomposition is one other character (U+212B is "Å").
            zusammensetzen = zusammensetzen || QChar::isMark(c)
                          || (QChar::decompositionTag(c) == QChar::Canonical && QChar::decomposition(c).size() == 1);
        }
        i += folge;
    }
    if (!fremd || unbelegt)
        return Bytesart::Utf8;
    if (!zusammensetzen)
        return zufall ? Bytesart::Utf8Zufall : Bytesart::Utf8Fremd;
    // Composed before the characters are judged: "u" and U+0308 is "ü", a decomposed umlaut a
    // character code page 1252 holds.
    const QString text = QString::fromUtf8(bytes).normalized(QString::NormalizationForm_C);
    Bytesart art = Bytesart::Utf8;
    for (const char32_t c : text.toUcs4()) {
        if (cp1252Art(c))
            continue;
        if (zufallszeichen(c))
            return Bytesart::Utf8Zufall;
        art = Bytesart::Utf8Fremd;
    }
    return art;
}

FelderNachBytes felderNachBytes(QByteArrayView bytes, qsizetype kopf, const QVector<int> &breiten, bool utf8Datei)
{
    FelderNachBytes f;
    f.text.reserve(bytes.size());
    bool stimmeUtf8 = false, stimmeAndere = false, zufall = false;
    // Appended in place: a line of a UTF-8 file padded by bytes passes here field by field.
    const auto lesen = [&](QByteArrayView teil) {
        const Bytesart art = bytesart(teil);
        if (art == Bytesart::Ascii) {
            f.text += QLatin1StringView(teil.data(), teil.size());
            return false;
        }
        (utf8Stimme(art) ? stimmeUtf8 : stimmeAndere) = true;
        zufall = zufall || art == Bytesart::Utf8Zufall;
        f.dateiAbhaengig = f.dateiAbhaengig || art == Bytesart::Utf8Fremd || art == Bytesart::Utf8Zufall;
        if (alsUtf8(art, utf8Datei)) {
            qsizetype zeichen = 0;
            utf8Nachsichtig(teil, f.text, nullptr, zeichen);
            f.text.resize(f.text.size() + teil.size() - zeichen, QLatin1Char(' '));
            return true;
        }
        f.keinUtf8 = f.keinUtf8 || art == Bytesart::KeinUtf8;
        for (char b : teil)
            f.text += cp1252Zeichen(uchar(b));
        return false;
    };
    qsizetype pos = qBound<qsizetype>(0, kopf, bytes.size());
    lesen(bytes.first(pos));
    for (int i = 0; i < breiten.size() && pos < bytes.size(); ++i) {
        const qsizetype laenge = qMin<qsizetype>(qMax(breiten.at(i), 0), bytes.size() - pos);
        const QByteArrayView teil = bytes.sliced(pos, laenge);
        if (lesen(teil))
            f.utf8.append(i);
        else if (std::any_of(teil.begin(), teil.end(), [](char b) { return uchar(b) >= 0x80; }))
            f.cp1252.append(i);
        pos += laenge;
    }
    lesen(bytes.sliced(pos));
    if (stimmeUtf8 && !stimmeAndere)
        f.stimme = Bytesart::Utf8;
    else if (stimmeAndere && !stimmeUtf8)
        f.stimme = f.keinUtf8 ? Bytesart::KeinUtf8 : Bytesart::Utf8Zufall;
    else
        f.stimme = Bytesart::Ascii;
    return f;
}

std::optional<Lesart> zeilenLesart(const Utf8Bild &bild, qsizetype bytes, qsizetype soll)
{
    if (bild.folgen == 0)
        return std::nullopt;
    // A line with a sequence has fewer characters than bytes: it fits by characters or by bytes,
    // never both.
    if (bild.zeichen == soll)
        return Lesart::Utf8Zeichen;
    if (bytes == soll)
        return Lesart::Utf8Bytes;
    return std::nullopt;
}

bool alsUtf8Lesen(const Utf8Bild &bild, bool marke)
{
    return marke ? bild.utf8() || !bild.hoch() : bild.utf8();
}

bool alsUtf8Lesen(QByteArrayView *bytes)
{
    const bool bom = bytes->startsWith(Utf8Marke);
    if (bom)
        *bytes = bytes->sliced(Utf8Marke.size());
    return alsUtf8Lesen(utf8Bild(*bytes), bom);
}

// ---- Notes ----

namespace {

constexpr int Einzeln = 5;

} // namespace

bool Zeichenhinweise::merken(Art &art, int zeile)
{
    ++art.zeilen;
    if (art.zeilen <= Einzeln)
        return true;
    if (art.weitere.size() < 5)
        art.weitere << QString::number(zeile);
    return false;
}

void Zeichenhinweise::fehlfolgen(int zeile, const QString &feld, const QVector<Fehlfolge> &folgen, Findings &befunde)
{
    if (folgen.isEmpty() || !merken(m_fehlfolgen, zeile))
        return;
    const Fehlfolge &f = folgen.first();
    const bool eines = f.bytes.size() == 1;
    QByteArray unbelegt;
    for (char b : f.bytes)
        if (cp1252Unbelegt(uchar(b)))
            unbelegt.append(b);
    const QString weitere = folgen.size() > 1 ? QStringLiteral(", ebenso %1 weitere Stellen der Zeile").arg(folgen.size() - 1)
                                              : QString();
    const QString anfang = QStringLiteral("%1 %2 an Position %3 %4 kein gültiges UTF-8")
                               .arg(eines ? QStringLiteral("Das Byte") : QStringLiteral("Die Bytes"), hex(f.bytes))
                               .arg(f.position)
                               .arg(eines ? QStringLiteral("ist") : QStringLiteral("sind"));
    QString text;
    if (unbelegt.isEmpty()) {
        // The characters are quoted: every one of them can be seen.
        text = anfang + QStringLiteral("; %1 im Zeichensatz Windows-1252 gelesen (\u201E%2\u201C)%3.")
                            .arg(eines ? QStringLiteral("es wurde") : QStringLiteral("sie wurden"), f.zeichen, weitere);
    } else if (unbelegt.size() == f.bytes.size()) {
        // A byte the code page leaves undefined is kept as an invisible control character: it is
        // named, never quoted.
        text = anfang + QStringLiteral(" und kein Zeichen in Windows-1252; %1 als unsichtbare%2 Steuerzeichen übernommen%3.")
                            .arg(eines ? QStringLiteral("es wurde") : QStringLiteral("sie wurden"),
                                 eines ? QStringLiteral("s") : QString(), weitere);
    } else {
        text = anfang + QStringLiteral("; sie wurden im Zeichensatz Windows-1252 gelesen, %1 kein Zeichen in "
                                       "Windows-1252 und als unsichtbare%2 Steuerzeichen übernommen%3.")
                            .arg(unbelegt.size() == 1 ? QStringLiteral("das Byte %1 ist").arg(hex(unbelegt))
                                                      : QStringLiteral("die Bytes %1 sind").arg(hex(unbelegt)),
                                 unbelegt.size() == 1 ? QStringLiteral("s") : QString(), weitere);
    }
    befunde.add(text, zeile, feld, Finding::Severity::Note);
}

void Zeichenhinweise::cp1252Zeile(int zeile, const QString &feld, QByteArrayView bytes, Findings &befunde, bool nullzeichen)
{
    qsizetype erste = -1, anzahl = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        if (cp1252Unbelegt(b) || (nullzeichen && b == 0)) {
            if (erste < 0)
                erste = i;
            ++anzahl;
        }
    }
    if (erste < 0 || !merken(m_unbelegt, zeile))
        return;
    const uchar b = uchar(bytes.at(erste));
    const QString weitere = anzahl > 1 ? QStringLiteral(", ebenso %1 weitere Stellen der Zeile").arg(anzahl - 1) : QString();
    const QString text =
        b == 0 ? QStringLiteral("Das Byte 00 an Position %1 ist das Nullzeichen, kein Zeichen eines Textes; es wurde "
                                "übernommen%2.")
                     .arg(erste + 1)
                     .arg(weitere)
               : QStringLiteral("Das Byte %1 an Position %2 ist kein Zeichen in Windows-1252; es wurde als unsichtbares "
                                "Steuerzeichen übernommen%3.")
                     .arg(hex(bytes.sliced(erste, 1)))
                     .arg(erste + 1)
                     .arg(weitere);
    befunde.warn(text, zeile, feld);
}

void Zeichenhinweise::andereLesart(int zeile, const QString &feld, Lesart lesart, Lesart datei, Findings &befunde,
                                   bool keinUtf8)
{
    // By characters a line fits only so. Code page 1252 and UTF-8 by bytes give a line the same
    // length: between them its bytes decided; as UTF-8 by bytes in a file read by characters it
    // fits as UTF-8 only so.
    const bool laenge =
        lesart == Lesart::Utf8Zeichen || (lesart == Lesart::Utf8Bytes && datei == Lesart::Utf8Zeichen);
    if (!merken(laenge ? m_anders : m_andersNachBytes, zeile))
        return;
    QString grund;
    if (lesart == Lesart::Utf8Zeichen)
        grund = QStringLiteral("Nur so hat er die Länge seiner Definition.");
    else if (lesart == Lesart::Utf8Bytes)
        grund = laenge ? QStringLiteral("Nur so hat er als UTF-8 die Länge seiner Definition.")
                       : QStringLiteral("Seine Bytes über 127 sind alle gültiges UTF-8.");
    else
        grund = keinUtf8 ? QStringLiteral("Nicht alle seine Bytes über 127 sind gültiges UTF-8.")
                         : QStringLiteral("Als UTF-8 ergäben seine Bytes über 127 Zeichen, die es in Windows-1252 nicht "
                                          "gibt.");
    befunde.add(QStringLiteral("Der Wertesatz wurde %1 gelesen, anders als die Datei: %2").arg(lesartWorte(lesart), grund),
                zeile, feld, Finding::Severity::Note);
}

void Zeichenhinweise::felderGemischt(int zeile, const QString &feld, const QStringList &utf8, const QStringList &cp1252,
                                     Findings &befunde)
{
    if (!merken(m_gemischt, zeile))
        return;
    // "das Feld 800029", "die Felder 800029 und 800030", "die Felder 800029, 800030 und 900070".
    const auto felder = [](const QStringList &items) {
        if (items.size() == 1)
            return QStringLiteral("das Feld %1").arg(items.first());
        return QStringLiteral("die Felder %1 und %2").arg(items.first(items.size() - 1).join(QStringLiteral(", ")), items.last());
    };
    befunde.add(QStringLiteral("Der Wertesatz wurde Feld für Feld gelesen, wie die Bytes über 127 jedes Feldes es zeigen: "
                               "%1 als UTF-8 mit Breiten in Bytes, %2 im Zeichensatz Windows-1252.")
                    .arg(felder(utf8), felder(cp1252)),
                zeile, feld, Finding::Severity::Note);
}

void Zeichenhinweise::andereZeile(int zeile, const QString &feld, Lesart lesart, Findings &befunde)
{
    if (!merken(m_andereZeilen, zeile))
        return;
    befunde.add(QStringLiteral("Die Zeile wurde %1 gelesen, anders als die Datei: %2")
                    .arg(lesartWorte(lesart),
                         lesart == Lesart::Cp1252 ? QStringLiteral("Ihre Bytes über 127 sind kein gültiges UTF-8.")
                                                  : QStringLiteral("Ihre Bytes über 127 sind alle gültiges UTF-8.")),
                zeile, feld, Finding::Severity::Note);
}

void Zeichenhinweise::abschliessen(Findings &befunde) const
{
    // The lines of a kind past the first ones, each named by a note of its own, in one sentence.
    const auto weitere = [&befunde](const Art &art, const QString &satz, Finding::Severity schwere) {
        if (art.zeilen <= Einzeln)
            return;
        const QString zeilen = art.weitere.join(QStringLiteral(", "))
                             + (art.zeilen - Einzeln > art.weitere.size() ? QStringLiteral(" …") : QString());
        befunde.add(satz.arg(art.zeilen - Einzeln).arg(zeilen), 0, {}, schwere);
    };
    weitere(m_fehlfolgen,
            QStringLiteral("%1 weitere Zeilen enthalten Bytes, die kein gültiges UTF-8 sind; sie wurden ebenso "
                           "im Zeichensatz Windows-1252 gelesen (Zeile %2)."),
            Finding::Severity::Note);
    weitere(m_unbelegt,
            QStringLiteral("%1 weitere Zeilen enthalten Bytes, die kein Zeichen in Windows-1252 sind; sie wurden "
                           "ebenso übernommen (Zeile %2)."),
            Finding::Severity::Warning);
    weitere(m_anders,
            QStringLiteral("%1 weitere Wertesätze wurden anders als die Datei gelesen, jeder so, dass er die Länge "
                           "seiner Definition hat (Zeile %2)."),
            Finding::Severity::Note);
    weitere(m_andersNachBytes,
            QStringLiteral("%1 weitere Wertesätze wurden anders als die Datei gelesen, jeder so, wie seine Bytes über "
                           "127 es zeigen (Zeile %2)."),
            Finding::Severity::Note);
    weitere(m_gemischt,
            QStringLiteral("%1 weitere Wertesätze wurden Feld für Feld gelesen, jedes Feld so, wie seine Bytes über 127 "
                           "es zeigen (Zeile %2)."),
            Finding::Severity::Note);
    weitere(m_andereZeilen,
            QStringLiteral("%1 weitere Zeilen wurden anders als die Datei gelesen, jede so, wie ihre Bytes über 127 "
                           "es zeigen (Zeile %2)."),
            Finding::Severity::Note);
}

} // namespace kerfa
