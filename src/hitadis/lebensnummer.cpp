/*
 * Reformats a 15-character ear tag by fixed slices into the spaced German form; any other text is
 * returned unchanged.
 */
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

} // namespace kerfa::hitadis
