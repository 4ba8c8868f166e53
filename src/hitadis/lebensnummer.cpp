#include "lebensnummer.h"

namespace kerfa::hitadis {

QString lebensnummerindeformat(const QString &text, bool umwandeln)
{
    if (!umwandeln)
        return text;
    if (text.startsWith(QLatin1String("DE"), Qt::CaseInsensitive) || text.contains(QLatin1Char(' ')) || text.size() != 15)
        return text;
    return QStringLiteral("DE ") + text.mid(5, 2) + QLatin1Char(' ') + text.mid(7, 3) + QLatin1Char(' ') + text.mid(10, 5);
}

QString lebensnummerSchluessel(const QString &text)
{
    // Letters name the same animal in either case ("de 09 876 54321" is "DE 09 876 54321").
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    auto ziffern = [](const QString &s) {
        QString z;
        for (QChar c : s)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                z.append(c);
        return z;
    };
    if (t.startsWith(QLatin1String("DE"))) {
        // Only digits and blanks may follow, so "DE 09 876 54321" and "DE0987654321" are one number.
        bool nurZiffernUndLeer = true;
        for (QChar c : t.mid(2))
            if (c != QLatin1Char(' ') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                nurZiffernUndLeer = false;
        const QString z = ziffern(t);
        if (nurZiffernUndLeer && z.size() == 10)
            return QStringLiteral("N") + z;
    } else if (t.size() == 15 && t.startsWith(QLatin1String("27600")) && ziffern(t).size() == 15) {
        return QStringLiteral("N") + t.right(10);
    }
    // Other tags keep their own text; the mark keeps them apart from every national number.
    return QStringLiteral("T") + t;
}

} // namespace kerfa::hitadis
