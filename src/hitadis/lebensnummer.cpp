#include "lebensnummer.h"

#include "core/zeichensatz.h"

#include <algorithm>

namespace kerfa::hitadis {

QString lebensnummerindeformat(const QString &text, bool umwandeln)
{
    if (!umwandeln)
        return text;
    if (text.startsWith(QLatin1String("DE"), Qt::CaseInsensitive) || text.contains(QLatin1Char(' ')) || text.size() != 15)
        return text;
    return QStringLiteral("DE ") + text.mid(5, 2) + QLatin1Char(' ') + text.mid(7, 3) + QLatin1Char(' ') + text.mid(10, 5);
}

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
    const auto ziffer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const auto buchstabe = [](QChar c, char gross) {
        return c == QLatin1Char(gross) || c == QLatin1Char(char(gross - 'A' + 'a'));
    };
    if (t.size() >= 2 && buchstabe(t.at(0), 'D') && buchstabe(t.at(1), 'E')) {
        // Only digits and blanks may follow, so "DE 09 876 54321" and "DE0987654321" are one number.
        QString schluessel;
        schluessel.reserve(11);
        schluessel.append(QLatin1Char('N'));
        bool nurZiffernUndLeer = true;
        for (QChar c : t.sliced(2)) {
            if (ziffer(c))
                schluessel.append(c);
            else if (c != QLatin1Char(' '))
                nurZiffernUndLeer = false;
        }
        if (nurZiffernUndLeer && schluessel.size() == 11)
            return schluessel;
    } else if (nationaleForm && t.size() == 15 && t.startsWith(QLatin1String("27600"))
               && std::all_of(t.begin(), t.end(), ziffer)) {
        QString schluessel = QStringLiteral("N");
        schluessel.append(t.sliced(5));
        return schluessel;
    }
    // Other tags keep their own text without its blanks (writers group a foreign number as they
    // please); the mark keeps them apart from every national number.
    QString schluessel = QStringLiteral("T");
    schluessel.reserve(t.size() + 1);
    for (QChar c : t)
        if (c != QLatin1Char(' '))
            schluessel.append(c);
    return schluessel.toUpper();
}

} // namespace kerfa::hitadis
