// formatFixed against the straightforward digit-string formatter it replaced (kept here as the
// reference): printf's correctly rounded "%.*e" digits, rounded and laid out with byte arrays.
// Both must agree on every value, rounding rule, precision and count of decimals.
#include "core/numberformat.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace kerfa;

namespace {

// A decimal number as significant digits with neither leading nor trailing zeros, worth 0.digits ×
// 10^pointPos; digits "2125" with pointPos 1 is 2.125, and empty digits mean zero.
struct RefDecimal
{
    bool negative = false;
    QByteArray digits;
    int pointPos = 0;
};

// Produces int(precision) correctly rounded significant digits through printf's "%.*e", whose
// precision counts the digits after the first. Zero and non-finite values return the empty
// decimal, so NaN and infinity later print as zero without a sign.
RefDecimal refToDecimal(double value, Precision precision)
{
    RefDecimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", int(precision) - 1, value);
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    QByteArray digits;
    // Collects the mantissa digits, skipping the point, up to the exponent marker.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    // Trailing zeros are dropped so every stored digit is significant; 2.125 gives "2125",
    // exponent 0, pointPos 1.
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        return RefDecimal{};
    d.digits = digits;
    d.pointPos = exponent + 1;
    return d;
}

// keep is the number of digits before the cut. If keep reaches the digit count the value is
// already exact; below zero the first digit lies at least two places past the cut and the result
// is zero. For 0.005 at two decimals, digits "5" with pointPos -2 give keep 0, the dropped '5'
// rounds up, and the carry yields "1" with pointPos -1, that is 0.01.
RefDecimal refRound(RefDecimal d, int decimals, Rounding rounding)
{
    if (d.digits.isEmpty())
        return d;
    const int keep = d.pointPos + decimals;
    if (keep >= d.digits.size())
        return d;
    if (keep < 0)
        return RefDecimal{};
    const char first = d.digits.at(keep);
    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero) {
        // The digits are already decimal, so the first dropped digit alone decides a round half
        // away from zero.
        up = first >= '5';
    } else {
        bool restNonZero = false;
        for (int i = keep + 1; i < d.digits.size(); ++i)
            restNonZero = restNonZero || d.digits.at(i) != '0';
        // Above the tie means a first dropped digit over 5, or 5 followed by any nonzero digit.
        if (first > '5' || (first == '5' && restNonZero))
            up = true;
        else if (first == '5')
            up = (keep > 0 ? d.digits.at(keep - 1) - '0' : 0) % 2 == 1;
    }
    QByteArray kept = d.digits.left(keep);
    if (up) {
        // Carry: trailing 9s turn to 0 and the next digit is raised; when all are 9 a leading 1 is
        // added and the point moves one place right. For 9.995 at two decimals, kept "999" becomes
        // "1000" with pointPos 2, which is then trimmed to "1" and printed as 10.00.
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
    // Trimming again after the carry restores the no-trailing-zero invariant.
    while (kept.endsWith('0'))
        kept.chop(1);
    if (kept.isEmpty())
        return RefDecimal{};
    d.digits = kept;
    return d;
}

QString refFormatFixed(double value, int decimals, Rounding rounding, Precision precision)
{
    // decimals is clamped to 0..15, which the comparison test exercises with -1 and 16.
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    const RefDecimal d = refRound(refToDecimal(value, precision), decimals, rounding);
    const QString digits = QString::fromLatin1(d.digits);
    QString integerPart, fraction;
    // A positive pointPos splits the digits; a shorter digit string is padded with zeros, so 1200
    // as "12" with pointPos 4 becomes "1200".
    if (d.pointPos > 0) {
        integerPart = digits.left(d.pointPos);
        if (integerPart.size() < d.pointPos)
            integerPart += QString(d.pointPos - integerPart.size(), QLatin1Char('0'));
        fraction = digits.mid(d.pointPos);
    } else {
        // Otherwise the fraction starts with -pointPos zeros, so 0.05 as "5" with pointPos -1
        // gives "05".
        fraction = QString(-d.pointPos, QLatin1Char('0')) + digits;
    }
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    // The fraction is padded and cut to exactly decimals places.
    if (fraction.size() < decimals)
        fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
    fraction.truncate(decimals);
    QString text = integerPart;
    if (decimals > 0)
        text += QLatin1Char('.') + fraction;
    // The minus sign is only written for nonzero digits, so -0.0 and negatives that round to zero
    // print unsigned.
    if (d.negative && !d.digits.isEmpty())
        text.prepend(QLatin1Char('-'));
    return text;
}

// Builds the inputs: edge values, exact and near halves, random 15-digit numbers, former floats,
// random bit patterns and a uniform spread. The fixed seed gives the same values on every run.
std::vector<double> werte()
{
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.05, 0.15, 0.25, 0.35, 2.675, 2.125,
                             -2.125, 1.005, 9.995, 99.95, 999.5, 0.9999999, 9.9999999999999, 999999999999999.0,
                             123456789012345.0, 1234567890123456.0, 0.1 + 0.2, 1e-16, 1e-7, 5e-16, 4.9e-16, 1e15,
                             9.99e15, 1e21, 1e300, -1e300, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // Exact and near halves at every decimal place, both signs.
    for (int d = 0; d <= 15; ++d) {
        const double scale = std::pow(10.0, d);
        for (int k = 0; k < 40; ++k) {
            // (k + 0.5) / scale sits at a half of the d-th decimal place; its two nextafter
            // neighbours straddle it, and (k * 37 + 0.5) / scale reaches larger integer parts.
            const double half = (k + 0.5) / scale;
            for (double x : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), (k * 37 + 0.5) / scale}) {
                v.push_back(x);
                v.push_back(-x);
            }
        }
    }
    // 15-digit values and their neighbours.
    std::mt19937_64 zufall(20261212);
    std::uniform_int_distribution<long long> fuenfzehn(100000000000000LL, 999999999999999LL);
    for (int i = 0; i < 300; ++i) {
        // Dividing by 10^(i % 16) moves the decimal point through 0 to 15 places.
        const double x = double(fuenfzehn(zufall)) / std::pow(10.0, i % 16);
        v.push_back(x);
        v.push_back(-std::nextafter(x, 0.0));
    }
    // Values that were single-precision floats (feed values, factors of the settings store).
    std::uniform_real_distribution<float> klein(-1000.0f, 1000.0f);
    for (int i = 0; i < 2000; ++i)
        v.push_back(double(klein(zufall)));
    for (int i = 0; i < 500; ++i)
        v.push_back(double(float(i) / 20.0f)); // 0.05 steps: halves at two decimals
    // Any bit pattern that is a finite double, over every magnitude.
    std::uniform_int_distribution<unsigned long long> bits;
    for (int i = 0; i < 3000; ++i) {
        const unsigned long long b = bits(zufall);
        double x;
        // memcpy reinterprets the 64 random bits as a double, reaching every exponent.
        std::memcpy(&x, &b, sizeof x);
        v.push_back(x);
    }
    std::uniform_real_distribution<double> gross(-1e7, 1e7);
    for (int i = 0; i < 3000; ++i)
        v.push_back(gross(zufall));
    return v;
}

} // namespace

TEST(FormatFixedReferenz, AgreesWithTheDigitStringFormatterOnEveryValue)
{
    int abweichungen = 0;
    for (double x : werte()) {
        for (Precision p : {Precision::Double, Precision::Single}) {
            for (Rounding r : {Rounding::HalfAwayFromZero, Rounding::HalfEven}) {
                // Decimals from -1 to 16 include one count beyond each end of the clamp.
                for (int dez = -1; dez <= 16; ++dez) {
                    const QString neu = formatFixed(x, dez, r, p);
                    const QString alt = refFormatFixed(x, dez, r, p);
                    // Every mismatch is counted, but only the first 20 are reported to keep the
                    // output bounded.
                    if (neu != alt && ++abweichungen <= 20)
                        ADD_FAILURE() << "value " << x << " (" << std::hexfloat << x << std::defaultfloat << ") decimals "
                                      << dez << " precision " << int(p) << " rounding " << int(r) << ": "
                                      << neu.toStdString() << " instead of " << alt.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(abweichungen, 0);
}
