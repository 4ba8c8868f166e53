#include "numberformat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kerfa {

namespace {

// The formatting works on fixed buffers: it runs for every number of every export and report
// line, and the heap traffic of byte arrays cost more than the arithmetic.

// A finite value as its decimal digits at the given significance:
// value = 0.d1d2d3... * 10^pointPos, digits without trailing zeros (count 0 for zero).
struct Decimal
{
    bool negative = false;
    char digits[24] = {};
    int count = 0;
    int pointPos = 0; // digits before the decimal point (may be <= 0 or > count)
};

void toDecimal(double value, Precision precision, Decimal &d)
{
    d = Decimal{};
    if (value == 0.0 || !std::isfinite(value))
        return;
    const int sig = int(precision);
    // Scientific form with sig significant digits, correctly rounded as printf's "%.*e" is.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, sig - 1);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits[d.count++] = *p;
    int exponent = 0;
    if (p < res.ptr && *p == 'e')
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0) {
        d = Decimal{};
        return;
    }
    d.pointPos = exponent + 1;
}

// Rounds to `decimals` places; afterwards the digits hold at most pointPos + decimals digits
// (none for zero).
void roundDecimalDigits(Decimal &d, int decimals, Rounding rounding)
{
    if (d.count == 0)
        return;
    const int keep = d.pointPos + decimals; // number of digits that stay
    if (keep >= d.count)
        return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const char first = d.digits[keep];
    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero) {
        up = first >= '5';
    } else {
        bool restNonZero = false;
        for (int i = keep + 1; i < d.count; ++i)
            restNonZero = restNonZero || d.digits[i] != '0';
        if (first > '5' || (first == '5' && restNonZero))
            up = true;
        else if (first == '5') {
            const int previous = keep > 0 ? d.digits[keep - 1] - '0' : 0;
            up = previous % 2 == 1;
        }
    }
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All nines: a one in front, one place further left.
            std::memmove(d.digits + 1, d.digits, std::size_t(keep));
            d.digits[0] = '1';
            ++d.count;
            d.pointPos += 1;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d = Decimal{};
}

int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
}

} // namespace

QString formatFixed(double value, int decimals, Rounding rounding, Precision precision)
{
    decimals = clampDecimals(decimals);
    Decimal d;
    toDecimal(value, precision, d);
    roundDecimalDigits(d, decimals, rounding);
    // Sign, integer digits (at most 309 for a double), point and decimals.
    char out[340];
    int n = 0;
    if (d.negative && d.count > 0)
        out[n++] = '-';
    if (d.pointPos > 0) {
        for (int i = 0; i < d.pointPos; ++i)
            out[n++] = i < d.count ? d.digits[i] : '0';
    } else {
        out[n++] = '0';
    }
    if (decimals > 0) {
        out[n++] = '.';
        for (int k = 0; k < decimals; ++k) {
            const int i = d.pointPos + k; // index of the k-th decimal in the digits
            out[n++] = (i >= 0 && i < d.count) ? d.digits[i] : '0';
        }
    }
    return QString::fromLatin1(out, n);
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
