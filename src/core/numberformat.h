#pragma once

#include <QString>

namespace kerfa {

// How an exact half is rounded. Fixed-pattern formatting ("0.00", zahlformatieren) rounds
// halves away from zero (2.125 gives 2.13, -2.125 gives -2.13), unlike Qt and printf, which
// round the binary value and so give 2.12 for many such numbers. Whole-number conversions of
// the kind "CInt" round halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
enum class Rounding { HalfAwayFromZero, HalfEven };

// Significant decimal digits a binary value is taken at before it is rounded: a double is
// read at 15 digits, a value that was a 32-bit float at 7, so that 0.35f counts as 0.35 and
// not as 0.3499999940.
enum class Precision { Double = 15, Single = 7 };

// The value rounded to `decimals` decimals (0..15), with "." as decimal mark, no grouping,
// at least one integer digit and exactly `decimals` decimals; "-" only before a non-zero
// result. Not-a-number and infinities give "0" with the decimals.
QString formatFixed(double value, int decimals, Rounding rounding = Rounding::HalfAwayFromZero,
                    Precision precision = Precision::Double);

// The value rounded to `decimals` decimals by the same rule, as a number.
double roundDecimal(double value, int decimals, Rounding rounding = Rounding::HalfAwayFromZero,
                    Precision precision = Precision::Double);

// Whole-number rounding (decimals = 0); saturates at the limits of qint64.
qint64 roundToInteger(double value, Rounding rounding = Rounding::HalfAwayFromZero,
                      Precision precision = Precision::Double);

// German forms, whatever the machine's locale: decimal comma; with `grouping` a point between
// groups of three digits ("1.234,50").
QString formatGerman(double value, int decimals, bool grouping = false,
                     Rounding rounding = Rounding::HalfAwayFromZero,
                     Precision precision = Precision::Double);

// An amount in the German currency form: grouped, two decimals, blank and euro sign
// ("1.234,50 €", "-0,50 €").
QString formatCurrency(double value, Precision precision = Precision::Double);

} // namespace kerfa
