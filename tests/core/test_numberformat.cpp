/*
 * Checks kerfa's number formatting: formatFixed runs through a parameterized table of value,
 * decimals, rounding rule, precision and expected text, and plain tests cover non-finite input,
 * roundDecimal and roundToInteger, and the German and currency forms. Each table row's name
 * becomes its test name and is also streamed into the failure message.
 */
#include "core/numberformat.h"

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

// One table row; name is used as the gtest parameter name, so it may hold only letters, digits and
// underscores.
struct FixedCase
{
    const char *name;
    double value;
    int decimals;
    Rounding rounding;
    Precision precision;
    const char *expected;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsAsSpecified)
{
    const FixedCase &c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals, c.rounding, c.precision).toStdString(), c.expected) << c.name;
}

// Short aliases keep each table row on one line.
constexpr auto Away = Rounding::HalfAwayFromZero;
constexpr auto Even = Rounding::HalfEven;
constexpr auto D = Precision::Double;
constexpr auto S = Precision::Single;

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(
        FixedCase{"tie_up", 2.125, 2, Away, D, "2.13"},
        FixedCase{"tie_negative_away", -2.125, 2, Away, D, "-2.13"},
        FixedCase{"tie_21_25", 21.25, 1, Away, D, "21.3"},
        FixedCase{"binary_below_tie_2_675", 2.675, 2, Away, D, "2.68"},
        FixedCase{"binary_below_tie_1_005", 1.005, 2, Away, D, "1.01"},
        FixedCase{"plain", 3.5, 2, Away, D, "3.50"},
        FixedCase{"half_to_integer", 0.5, 0, Away, D, "1"},
        FixedCase{"carry_over", 9.995, 2, Away, D, "10.00"},
        FixedCase{"carry_many", 999.9996, 3, Away, D, "1000.000"},
        FixedCase{"small_to_zero_no_minus", -0.004, 2, Away, D, "0.00"},
        FixedCase{"tiny", 1e-20, 2, Away, D, "0.00"},
        FixedCase{"leading_zero_fraction", 0.05, 2, Away, D, "0.05"},
        FixedCase{"round_up_first_place", 0.005, 2, Away, D, "0.01"},
        FixedCase{"large", 123456789.125, 2, Away, D, "123456789.13"},
        FixedCase{"large_integer", 1200, 1, Away, D, "1200.0"},
        FixedCase{"zero", 0.0, 3, Away, D, "0.000"},
        FixedCase{"even_down", 2.5, 0, Even, D, "2"},
        FixedCase{"even_up", 3.5, 0, Even, D, "4"},
        FixedCase{"even_not_a_tie", 2.5000001, 0, Even, D, "3"},
        FixedCase{"even_decimals", 0.125, 2, Even, D, "0.12"},
        FixedCase{"even_decimals_up", 0.375, 2, Even, D, "0.38"},
        FixedCase{"even_negative", -2.5, 0, Even, D, "-2"},
        FixedCase{"single_float_value", double(0.35f), 1, Away, S, "0.4"},
        FixedCase{"double_reading_of_float", double(0.35f), 1, Away, D, "0.3"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(NumberFormat, NotANumberGivesZero)
{
    // NaN and infinity print as zero with the requested number of decimals, here through the
    // default rounding and precision.
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("0.00"));
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 0), QStringLiteral("0"));
}

TEST(NumberFormat, RoundDecimalAndInteger)
{
    EXPECT_DOUBLE_EQ(roundDecimal(2.125, 2), 2.13);
    EXPECT_DOUBLE_EQ(roundDecimal(2.125, 2, Even), 2.12);
    EXPECT_EQ(roundToInteger(2.5), 3);
    EXPECT_EQ(roundToInteger(-2.5), -3);
    EXPECT_EQ(roundToInteger(2.5, Even), 2);
    // A value beyond the qint64 range saturates at its maximum instead of overflowing.
    EXPECT_EQ(roundToInteger(1e30), std::numeric_limits<qint64>::max());
}

TEST(NumberFormat, GermanForms)
{
    // Thousands are grouped with '.' and the decimal separator is ','; with the third argument
    // false no grouping appears, and 1234.5 at zero decimals rounds to 1235.
    EXPECT_EQ(formatGerman(1234.5, 2, true), QStringLiteral("1.234,50"));
    EXPECT_EQ(formatGerman(-1234567.891, 2, true), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(formatGerman(123.4, 2, true), QStringLiteral("123,40"));
    EXPECT_EQ(formatGerman(1234.5, 0, false), QStringLiteral("1235"));
    // Currency text is two grouped decimals followed by a space and the euro sign; a negative
    // amount keeps its sign.
    EXPECT_EQ(formatCurrency(1234.5), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(formatCurrency(-0.5), QStringLiteral("-0,50 €"));
    EXPECT_EQ(formatCurrency(0), QStringLiteral("0,00 €"));
}

} // namespace
