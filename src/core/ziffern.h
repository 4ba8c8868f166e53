#pragma once

#include <QString>

namespace kerfa {

// The digits "0".."9" of the text in their order, everything else left out: a farm number typed
// with blanks or separators ("27 609 123 4567") counts by its digits.
inline QString nurZiffern(const QString &text)
{
    QString ziffern;
    ziffern.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            ziffern += c;
    return ziffern;
}

} // namespace kerfa
