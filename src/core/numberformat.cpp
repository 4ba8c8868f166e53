#include "numberformat.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace kerfa {

namespace {

// A finite value as its decimal digits at the given significance: value = 0.d1d2d3... * 10^exp10
struct Decimal
{
    bool negative = false;
    QByteArray digits; // without leading zeros; empty for zero
    int pointPos = 0;  // digits before the decimal point (may be <= 0 or > digits.size())
};

Decimal toDecimal(double value, Precision precision)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    const int sig = int(precision);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, value);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    QByteArray digits;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        return Decimal{};
    d.digits = digits;
    d.pointPos = exponent + 1;
    return d;
}

// Rounds to `decimals` places; the result's digits hold exactly pointPos + decimals digits
// (or none for zero).
Decimal roundDecimalDigits(Decimal d, int decimals, Rounding rounding)
{
    if (d.digits.isEmpty())
        return d;
    const int keep = d.pointPos + decimals; // number of digits that stay
    if (keep >= d.digits.size())
        return d;
    if (keep < 0)
        return Decimal{};
    const char first = d.digits.at(keep);
    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero) {
        up = first >= '5';
    } else {
        bool restNonZero = false;
        for (int i = keep + 1; i < d.digits.size(); ++i)
            restNonZero = restNonZero || d.digits.at(i) != '0';
        if (first > '5' || (first == '5' && restNonZero))
            up = true;
        else if (first == '5') {
            const int previous = keep > 0 ? d.digits.at(keep - 1) - '0' : 0;
            up = previous % 2 == 1;
        }
    }
    QByteArray kept = d.digits.left(keep);
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            kept[i] = char(kept.at(i) + 1);
        } else {
            kept.prepend('1');
            d.pointPos += 1;
        }
    }
    while (kept.endsWith('0'))
        kept.chop(1);
    if (kept.isEmpty())
        return Decimal{};
    d.digits = kept;
    return d;
}

// Integer part and fraction of a rounded decimal, fraction padded to `decimals`.
void split(const Decimal &d, int decimals, QString &integerPart, QString &fraction)
{
    integerPart.clear();
    fraction.clear();
    const QString digits = QString::fromLatin1(d.digits);
    if (d.pointPos > 0) {
        integerPart = digits.left(d.pointPos);
        if (integerPart.size() < d.pointPos)
            integerPart += QString(d.pointPos - integerPart.size(), QLatin1Char('0'));
        fraction = digits.mid(d.pointPos);
    } else {
        fraction = QString(-d.pointPos, QLatin1Char('0')) + digits;
    }
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    if (fraction.size() < decimals)
        fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
    fraction.truncate(decimals);
}

int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
}

} // namespace

QString formatFixed(double value, int decimals, Rounding rounding, Precision precision)
{
    decimals = clampDecimals(decimals);
    const Decimal d = roundDecimalDigits(toDecimal(value, precision), decimals, rounding);
    QString integerPart, fraction;
    split(d, decimals, integerPart, fraction);
    QString text = integerPart;
    if (decimals > 0)
        text += QLatin1Char('.') + fraction;
    if (d.negative && !d.digits.isEmpty())
        text.prepend(QLatin1Char('-'));
    return text;
}

double roundDecimal(double value, int decimals, Rounding rounding, Precision precision)
{
    if (!std::isfinite(value))
        return value;
    return formatFixed(value, decimals, rounding, precision).toDouble();
}

qint64 roundToInteger(double value, Rounding rounding, Precision precision)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return formatFixed(value, 0, rounding, precision).toLongLong();
}

QString formatGerman(double value, int decimals, bool grouping, Rounding rounding, Precision precision)
{
    QString text = formatFixed(value, decimals, rounding, precision);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int point = text.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (grouping) {
        for (int i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, QLatin1Char('.'));
    }
    QString result = integerPart;
    if (!fraction.isEmpty())
        result += QLatin1Char(',') + fraction;
    if (negative)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString formatCurrency(double value, Precision precision)
{
    return formatGerman(value, 2, true, Rounding::HalfAwayFromZero, precision) + QStringLiteral(" €");
}

} // namespace kerfa
