#include "core/ziffern.h"

#include <QByteArray>

#include <cmath>

namespace kerfa {

namespace {

bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool istLeerraum(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

double fuehrendeZahl(QStringView text, Zahlform form)
{
    // The characters that count, as Latin-1 bytes: under WieVal without the blanks anywhere,
    // under Dezimal without the blanks before the number.
    QByteArray s;
    s.reserve(text.size());
    qsizetype anfang = 0;
    if (form == Zahlform::Dezimal)
        while (anfang < text.size() && text.at(anfang) == u' ')
            ++anfang;
    for (qsizetype k = anfang; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (form == Zahlform::WieVal && istLeerraum(c))
            continue;
        // A character outside Latin-1 cannot continue a number: it ends the reading as any
        // other letter would.
        s.append(c.unicode() < 0x80 ? char(c.unicode()) : '\x7f');
    }

    QByteArray zahl;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == '-' || s.at(i) == '+'))
        zahl.append(s.at(i++));
    bool ziffer = false;
    bool punkt = false;
    for (; i < s.size(); ++i) {
        const char c = s.at(i);
        if (istZiffer(QChar::fromLatin1(c))) {
            zahl.append(c);
            ziffer = true;
        } else if (c == '.' && !punkt) {
            zahl.append('.');
            punkt = true;
        } else {
            break;
        }
    }
    if (!ziffer)
        return 0.0;
    if (form == Zahlform::WieVal && i < s.size() && (s.at(i) == 'E' || s.at(i) == 'e' || s.at(i) == 'D' || s.at(i) == 'd')) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == '-' || s.at(j) == '+'))
            exponent.append(s.at(j++));
        bool exponentZiffer = false;
        for (; j < s.size() && istZiffer(QChar::fromLatin1(s.at(j))); ++j) {
            exponent.append(s.at(j));
            exponentZiffer = true;
        }
        if (exponentZiffer)
            zahl.append(exponent);
    }
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok && std::isfinite(wert) ? wert : 0.0;
}

} // namespace kerfa
