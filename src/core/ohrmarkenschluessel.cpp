#include "ohrmarkenschluessel.h"

#include "zeichensatz.h"

#include <QLatin1String>

namespace kerfa {

namespace {

char16_t zeichen(QStringView t, qsizetype i)
{
    return t[i].unicode();
}

char16_t zeichen(QLatin1String t, qsizetype i)
{
    return char16_t(uchar(t[i].toLatin1()));
}

bool ziffer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The key of a tag as it looks, trimmed (`t`, not empty), in its characters: "N" and the ten
// digits of a national number, else "T" and the tag without its blanks, its letters as they
// stand (the caller puts them in capitals). `national` says which. One rule for both callers:
// the text of a tag and the bytes of a stored one.
template<typename Ansicht>
QVarLengthArray<char16_t, 32> schluesselBilden(Ansicht t, bool nationaleForm, bool &national)
{
    const qsizetype n = t.size();
    QVarLengthArray<char16_t, 32> schluessel;
    const auto buchstabe = [&t](qsizetype i, char16_t gross) {
        const char16_t c = zeichen(t, i);
        return c == gross || c == char16_t(gross - u'A' + u'a');
    };
    national = true;
    if (n >= 2 && buchstabe(0, u'D') && buchstabe(1, u'E')) {
        // Only digits and blanks may follow, so "DE 09 876 54321" and "DE0987654321" are one number.
        schluessel.append(u'N');
        bool nurZiffernUndLeer = true;
        for (qsizetype i = 2; i < n; ++i) {
            const char16_t c = zeichen(t, i);
            if (ziffer(c))
                schluessel.append(c);
            else if (c != u' ')
                nurZiffernUndLeer = false;
        }
        if (nurZiffernUndLeer && schluessel.size() == 11)
            return schluessel;
        schluessel.clear();
    } else if (nationaleForm && n == 15) {
        bool nurZiffern = true;
        for (qsizetype i = 0; i < n && nurZiffern; ++i)
            nurZiffern = ziffer(zeichen(t, i));
        const char16_t land[5] = {u'2', u'7', u'6', u'0', u'0'};
        bool deutsch = nurZiffern;
        for (qsizetype i = 0; i < 5 && deutsch; ++i)
            deutsch = zeichen(t, i) == land[i];
        if (deutsch) {
            schluessel.append(u'N');
            for (qsizetype i = 5; i < n; ++i)
                schluessel.append(zeichen(t, i));
            return schluessel;
        }
    }
    // Other tags keep their own text without its blanks (writers group a foreign number as they
    // please); the mark keeps them apart from every national number.
    national = false;
    schluessel.append(u'T');
    for (qsizetype i = 0; i < n; ++i)
        if (const char16_t c = zeichen(t, i); c != u' ')
            schluessel.append(c);
    return schluessel;
}

// Printable ASCII, which every form of the rule leaves as it is: no format character, no other
// blank than the blank, nothing to fold.
bool druckbaresAscii(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (uchar(b) < 0x20 || uchar(b) > 0x7E)
            return false;
    return true;
}

} // namespace

QString lebensnummerSchluessel(const QString &text, bool nationaleForm)
{
    // A tag copied from a web page or a spreadsheet is the tag it looks like: a U+FEFF, a soft
    // hyphen or another format character names nothing, a no-break space or a tab is a blank,
    // a full-width digit is its digit.
    const QString sichtbar = sichtbareOhrmarke(text);
    // Letters name the same animal in either case ("de 09 876 54321" is "DE 09 876 54321"). The
    // tag is looked at in place; only the key is built (every line of an import asks for one).
    const QStringView t = QStringView(sichtbar).trimmed();
    if (t.isEmpty())
        return {};
    bool national = false;
    const QVarLengthArray<char16_t, 32> schluessel = schluesselBilden(t, nationaleForm, national);
    const QString s(reinterpret_cast<const QChar *>(schluessel.constData()), schluessel.size());
    return national ? s : s.toUpper();
}

QVarLengthArray<char, 32> lebensnummerSchluesselUtf8(QByteArrayView utf8)
{
    QVarLengthArray<char, 32> ergebnis;
    if (!druckbaresAscii(utf8)) {
        const QByteArray s = lebensnummerSchluessel(QString::fromUtf8(utf8)).toUtf8();
        ergebnis.append(s.constData(), s.size());
        return ergebnis;
    }
    const QLatin1String t = QLatin1String(utf8.data(), utf8.size()).trimmed();
    if (t.isEmpty())
        return ergebnis;
    bool national = false;
    const QVarLengthArray<char16_t, 32> schluessel = schluesselBilden(t, true, national);
    ergebnis.reserve(schluessel.size());
    for (const char16_t c : schluessel)
        ergebnis.append(!national && c >= u'a' && c <= u'z' ? char(c - u'a' + u'A') : char(c));
    return ergebnis;
}

QStringList ohrmarkenSchreibweisen(const QString &tag)
{
    QStringList s{tag};
    const QString sichtbar = sichtbareOhrmarke(tag).trimmed();
    if (sichtbar != tag)
        s << sichtbar;
    return s;
}

QString schreibweiseZuerstSql()
{
    return QStringLiteral(" ORDER BY CASE WHEN Lebensnummer = ? THEN 0 WHEN Lebensnummer = ? THEN 1 ELSE 2 END, ID LIMIT 1");
}

QVariantList schreibweiseZuerstWerte(const QString &tag)
{
    const QStringList s = ohrmarkenSchreibweisen(tag);
    return {s.first(), s.last()};
}

} // namespace kerfa
