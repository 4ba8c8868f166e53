#pragma once

#include <QString>
#include <QStringView>

namespace kerfa {

// The digits "0".."9" of the text in their order, everything else left out: a farm number typed
// with blanks or separators ("27 609 123 4567") counts by its digits. (nurziffern, core/kxsubs.h,
// instead tells whether a text is digits only.)
inline QString ziffernHerausziehen(const QString &text)
{
    QString ziffern;
    ziffern.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            ziffern += c;
    return ziffern;
}

// How fuehrendeZahl reads the number at the start of a text. Both take "." as the decimal mark,
// an optional sign, the digits "0".."9" and one point, stop at the first character that cannot
// continue the number and give 0 when no digit came.
enum class Zahlform {
    // BASIC's Val, the reading of every number typed into the program (zahllesen and the number
    // boxes): blanks, tabs and line feeds anywhere in the text are passed over ("1 2" is 12),
    // and an exponent "E" or "D" with its sign and digits is taken ("1e3" is 1000).
    WieVal,
    // A decimal number as a file or a setting holds it (the handheld's number fields, the
    // limits of the performance groups): blanks before it are passed over, nothing inside it
    // ("1 2" is 1), and an "e" ends it ("1e3" is 1).
    Dezimal,
};

double fuehrendeZahl(QStringView text, Zahlform form);

} // namespace kerfa
