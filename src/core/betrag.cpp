/*
 * Parses, formats and rounds Betrag amounts held as whole ten-thousandths of a euro. Every
 * rounding step goes through geteiltGerundet, which divides with halves away from zero. fest
 * renders the value with a decimal point, deutsch rewrites that text with a comma and grouping
 * points, and waehrung adds the euro sign. lesen accepts German and point-decimal text, checks
 * thousands groups and digits, and only then converts to the scale.
 */
#include "betrag.h"

#include "numberformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerfa {

namespace {

// Ten to the power n by repeated multiplication; n of zero or below gives 1, and callers pass 0 to
// 4.
qint64 zehnHoch(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n / d rounded, halves away from zero (d > 0).
qint64 geteiltGerundet(qint64 n, qint64 d)
{
    // Division truncates toward zero, so the remainder takes the sign of n: n = -25, d = 10 gives
    // q = -2, r = -5, and 10 >= 10 yields -3; n = 24 gives r = 4, 8 < 10, so 2.
    const qint64 q = n / d;
    const qint64 r = n % d;
    if (2 * std::llabs(r) >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

// Puts a point wherever a multiple of three digits remains: "1234567" (n = 7) gets points before i
// = 1 and i = 4, giving "1.234.567". It expects bare digits; deutsch strips the sign first.
QString gruppieren(const QString &ziffern)
{
    QString out;
    const int n = int(ziffern.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += ziffern[i];
    }
    return out;
}

} // namespace

Betrag Betrag::ausDouble(double wert)
{
    // NaN and infinities give the zero amount.
    if (!std::isfinite(wert))
        return {};
    // Read at 15 significant digits first, so 0.35 is taken as 0.35 and not 0.34999...
    return ausZehntausendsteln(roundToInteger(roundDecimal(wert, 4) * double(Skala)));
}

Betrag Betrag::ausWert(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    // Integer types count as whole euros, and unreadable text counts as zero; every other type,
    // double included, goes through ausDouble.
    switch (wert.typeId()) {
    case QMetaType::QString:
        return lesen(wert.toString()).value_or(Betrag{});
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ausEuro(wert.toLongLong());
    default:
        return ausDouble(wert.toDouble());
    }
}

std::optional<Betrag> Betrag::lesen(const QString &eingabe)
{
    QString text = eingabe.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negativ = false;
    // A space between the sign and the digits is allowed; "+" only drops the sign.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negativ = text.startsWith(QLatin1Char('-'));
        text = text.mid(1).trimmed();
    }
    const int kommas = int(text.count(QLatin1Char(',')));
    const int punkte = int(text.count(QLatin1Char('.')));
    if (kommas > 1)
        return std::nullopt;
    QString ganz = text;
    QString bruch;
    // A comma is the decimal mark, and any points before it group thousands; with no comma, a
    // single point is the decimal mark; several points stay in ganz as grouping.
    if (kommas == 1) {
        const int k = int(text.indexOf(QLatin1Char(',')));
        ganz = text.left(k);
        bruch = text.mid(k + 1);
    } else if (punkte == 1) {
        const int p = int(text.indexOf(QLatin1Char('.')));
        ganz = text.left(p);
        bruch = text.mid(p + 1);
    }
    // Thousands points: only between groups of three digits.
    if (ganz.contains(QLatin1Char('.'))) {
        const QStringList gruppen = ganz.split(QLatin1Char('.'));
        for (int i = 0; i < gruppen.size(); ++i) {
            const QString &g = gruppen[i];
            // The first group has 1 to 3 digits and each later one exactly 3, so "1.23,5" fails on
            // the group "23".
            if (g.isEmpty() || (i > 0 && g.size() != 3) || (i == 0 && g.size() > 3))
                return std::nullopt;
        }
        ganz.remove(QLatin1Char('.'));
    }
    // Catches a lone "," or ".", which leaves both parts empty.
    if (ganz.isEmpty() && bruch.isEmpty())
        return std::nullopt;
    for (const QChar c : ganz + bruch)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Leading zeros carry no value; up to 14 digits of whole euros fit the scale.
    while (ganz.size() > 1 && ganz.startsWith(QLatin1Char('0')))
        ganz.remove(0, 1);
    // 14 digits times 10000 stay below 10^18, well inside qint64.
    if (ganz.size() > 14)
        return std::nullopt;

    // An empty whole part, as in ",5", counts as 0.
    qint64 n = ganz.isEmpty() ? 0 : ganz.toLongLong() * Skala;
    if (!bruch.isEmpty()) {
        // The fifth decimal decides the rounding at four; digits after it cannot turn a
        // value below one half into one at or above it.
        QString fuenf = bruch.left(5);
        while (fuenf.size() < 5)
            fuenf += QLatin1Char('0');
        // "12,34567": "34567" / 10 rounds to 3457, so n = 120000 + 3457 = 123457; "5" is padded to
        // "50000" and gives 5000.
        n += geteiltGerundet(fuenf.toLongLong(), 10);
    }
    return ausZehntausendsteln(negativ ? -n : n);
}

QString Betrag::fest(int dezimalen) const
{
    dezimalen = std::clamp(dezimalen, 0, 4);
    // Dezimalen 2 gives einheit 100: m_n 123456 rounds to 1235, then a / 100 = 12 and a % 100 =
    // 35, giving "12.35".
    const qint64 einheit = zehnHoch(4 - dezimalen);
    const qint64 r = geteiltGerundet(m_n, einheit);
    const qint64 a = std::llabs(r);
    const qint64 teiler = zehnHoch(dezimalen);
    QString s = QString::number(a / teiler);
    if (dezimalen > 0)
        s += QLatin1Char('.') + QStringLiteral("%1").arg(a % teiler, dezimalen, 10, QLatin1Char('0'));
    // The sign comes from the rounded value, so -40 ten-thousandths at two decimals shows "0.00"
    // without a minus.
    return r < 0 ? QLatin1Char('-') + s : s;
}

QString Betrag::deutsch(int dezimalen, bool gruppiert) const
{
    QString s = fest(dezimalen);
    const bool negativ = s.startsWith(QLatin1Char('-'));
    if (negativ)
        s = s.mid(1);
    const int punkt = int(s.indexOf(QLatin1Char('.')));
    QString ganz = punkt < 0 ? s : s.left(punkt);
    const QString bruch = punkt < 0 ? QString() : s.mid(punkt + 1);
    if (gruppiert)
        ganz = gruppieren(ganz);
    QString out = bruch.isEmpty() ? ganz : ganz + QLatin1Char(',') + bruch;
    return negativ ? QLatin1Char('-') + out : out;
}

QString Betrag::waehrung() const
{
    return deutsch(2, true) + QStringLiteral(" \u20AC");
}

Betrag Betrag::gerundet(int dezimalen) const
{
    dezimalen = std::clamp(dezimalen, 0, 4);
    const qint64 einheit = zehnHoch(4 - dezimalen);
    // m_n 123456 at 0 decimals: einheit 10000, 12.3456 rounds to 12, stored as 120000.
    return ausZehntausendsteln(geteiltGerundet(m_n, einheit) * einheit);
}

Betrag Betrag::mal(double faktor) const
{
    // Computed on the scale, so the amount is not first turned into a binary fraction of a euro.
    const double produkt = double(m_n) * faktor;
    // A product that overflows to infinity, or a NaN factor, gives zero.
    if (!std::isfinite(produkt))
        return {};
    return ausZehntausendsteln(roundToInteger(produkt));
}

double Betrag::durch(Betrag divisor) const
{
    return divisor.m_n == 0 ? 0.0 : double(m_n) / double(divisor.m_n);
}

} // namespace kerfa
