/*
 * Checks the money type Betrag, which works with an amount as a whole count of ten-thousandths.
 * Table-driven cases read German entry text through Betrag::lesen and expect either that count or
 * a refusal. Formatting cases build an amount from its count and compare fest, deutsch and
 * waehrung in three ways: against fixed text, against the program's formatGerman and
 * formatCurrency on alsDouble, and against a read-back through lesen. Further tests cover exact
 * sums, whole and double factors, ratios, rounding, and conversion from stored QVariant values and
 * from doubles, including NaN and infinity.
 */
#include "core/betrag.h"

#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kerfa {
// Readable failures: "Betrag(12.3400)".
void PrintTo(const Betrag &b, std::ostream *os) { *os << "Betrag(" << b.fest(4).toStdString() << ")"; }
} // namespace kerfa

using namespace kerfa;

namespace {

// ---- Reading the German entry forms ----

struct LeseFall
{
    // The name becomes the test's suffix through the name generator at the end of the
    // instantiation, so GoogleTest needs it to be unique and made only of letters, digits and
    // underscores.
    const char *name;
    const char *text;
    std::optional<qint64> zehntausendstel; // no value: the text is refused
};

class BetragLesen : public ::testing::TestWithParam<LeseFall> {};

TEST_P(BetragLesen, ReadsExactlyOrRefuses)
{
    const LeseFall &f = GetParam();
    // The text goes through fromUtf8 because some cases, such as the one with the euro sign, are
    // not plain ASCII.
    const std::optional<Betrag> b = Betrag::lesen(QString::fromUtf8(f.text));
    if (!f.zehntausendstel) {
        // GoogleTest builds this message only when the expectation fails, so b is dereferenced
        // only when lesen wrongly returned a value.
        EXPECT_FALSE(b.has_value()) << f.text << " read as " << b->fest(4).toStdString();
        return;
    }
    // ASSERT rather than EXPECT, so the dereference on the next line is never reached with an
    // empty optional.
    ASSERT_TRUE(b.has_value()) << f.text;
    EXPECT_EQ(b->zehntausendstel(), *f.zehntausendstel) << f.text;
}

// Worked cases: "1.234.567,89" is 1234567.89 × 10000 = 12345678900. A fifth decimal is rounded
// half away from zero. "0,00005" gives 1 and "-0,00005" gives -1. "1,99995" is 19999.5 and carries
// to 20000, and "0,00004999" stays 0. Fourteen whole digits are accepted, while the fifteen-digit
// text is refused. Leading zeros do not count towards that limit. A lone point before one digit,
// as in "12.5", is read as the decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Forms, BetragLesen,
    ::testing::Values(
        LeseFall{"grouped_with_comma", "1.234.567,89", 12345678900},
        LeseFall{"comma_one_decimal", "12,5", 125000},
        LeseFall{"point_typed_for_comma", "12.5", 125000},
        LeseFall{"whole_negative", "-3", -30000},
        LeseFall{"plus_sign", "+3,25", 32500},
        LeseFall{"blanks_around", " 7 ", 70000},
        LeseFall{"comma_without_integer", ",5", 5000},
        LeseFall{"comma_without_fraction", "5,", 50000},
        LeseFall{"grouped_without_decimals", "1.234.567", 12345670000},
        LeseFall{"grouped_once_with_comma", "1.234,5", 12345000},
        LeseFall{"four_decimals_kept", "0,0001", 1},
        LeseFall{"negative_grouped", "-1.000,01", -10000100},
        LeseFall{"fifth_decimal_half_rounds_up", "0,00005", 1},
        LeseFall{"fifth_decimal_half_negative_away", "-0,00005", -1},
        LeseFall{"fifth_decimal_below_half", "0,00004999", 0},
        LeseFall{"fifth_decimal_carries", "1,99995", 20000},
        LeseFall{"fifth_decimal_carries_negative", "-1,99995", -20000},
        LeseFall{"leading_zeros", "000000000000000012,5", 125000},
        LeseFall{"largest_whole", "99999999999999", 999999999999990000},
        LeseFall{"empty", "", std::nullopt},
        LeseFall{"only_blanks", "   ", std::nullopt},
        LeseFall{"only_sign", "-", std::nullopt},
        LeseFall{"only_comma", ",", std::nullopt},
        LeseFall{"only_point", ".", std::nullopt},
        LeseFall{"letters", "abc", std::nullopt},
        LeseFall{"trailing_text", "12,50 EUR", std::nullopt},
        LeseFall{"euro_sign", "12,50 \u20AC", std::nullopt},
        LeseFall{"two_commas", "1,2,3", std::nullopt},
        LeseFall{"two_signs", "--3", std::nullopt},
        LeseFall{"inner_blank", "1 000", std::nullopt},
        LeseFall{"group_of_two", "1.23.456", std::nullopt},
        LeseFall{"group_of_four", "1.2345,00", std::nullopt},
        LeseFall{"point_after_comma", "1,234.5", std::nullopt},
        LeseFall{"date", "1.5.2024", std::nullopt},
        LeseFall{"exponent", "1e5", std::nullopt},
        LeseFall{"too_large", "123456789012345", std::nullopt}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Formatting ----

struct FormatFall
{
    // Every case is checked in three text forms and a read-back, so each string must be the exact
    // expected output.
    const char *name;
    qint64 zehntausendstel;
    // Decimals asked of the formatter. These cases stay within 0 to 4, and values outside that
    // range have their own test below.
    int dezimalen;
    const char *fest;
    const char *deutsch;         // grouped
    const char *deutschOhne;     // not grouped
};

class BetragFormat : public ::testing::TestWithParam<FormatFall> {};

// Each case is written with fest, then deutsch grouped and ungrouped. The grouped form is compared
// with formatGerman of the double, and that text is read back.
TEST_P(BetragFormat, FormsRoundHalvesAwayFromZero)
{
    const FormatFall &f = GetParam();
    // The amount is built straight from its count, so no parsing takes part in the formatting
    // checks.
    const Betrag b = Betrag::ausZehntausendsteln(f.zehntausendstel);
    EXPECT_EQ(b.fest(f.dezimalen).toStdString(), f.fest);
    EXPECT_EQ(b.deutsch(f.dezimalen).toStdString(), f.deutsch);
    EXPECT_EQ(b.deutsch(f.dezimalen, false).toStdString(), f.deutschOhne);
    // The same text as the program's one number formatter gives for the value.
    EXPECT_EQ(b.deutsch(f.dezimalen).toStdString(),
              formatGerman(b.alsDouble(), f.dezimalen, true).toStdString());
    // What is written can be read back to the rounded amount.
    const std::optional<Betrag> zurueck = Betrag::lesen(b.deutsch(f.dezimalen));
    // ASSERT stops the case before *zurueck is read if the written text could not be parsed.
    ASSERT_TRUE(zurueck.has_value());
    // The text keeps only dezimalen digits, so it reads back to the rounded amount, not the
    // original. For example, 1250 is written "0,13" and reads back as 1300, which is gerundet(2).
    EXPECT_EQ(*zurueck, b.gerundet(f.dezimalen));
}

// Worked cases: 1250 is 0,125 and rounds to 0,13, and -1250 goes away from zero to -0,13. -49 is
// -0,0049, rounds to zero and is printed without a minus. 9999950 is 999,995 and carries into a
// new thousands group as 1.000,00. 25000 is 2,5 and shows as 3 with no decimals.
INSTANTIATE_TEST_SUITE_P(
    Forms, BetragFormat,
    ::testing::Values(
        FormatFall{"zero", 0, 2, "0.00", "0,00", "0,00"},
        FormatFall{"cents", 12345000, 2, "1234.50", "1.234,50", "1234,50"},
        FormatFall{"millions", 12345678900, 2, "1234567.89", "1.234.567,89", "1234567,89"},
        FormatFall{"half_cent_up", 1250, 2, "0.13", "0,13", "0,13"},
        FormatFall{"half_cent_negative_away", -1250, 2, "-0.13", "-0,13", "-0,13"},
        FormatFall{"below_half_cent", 1249, 2, "0.12", "0,12", "0,12"},
        FormatFall{"rounds_to_zero_without_minus", -49, 2, "0.00", "0,00", "0,00"},
        FormatFall{"carry_into_thousands", 9999950, 2, "1000.00", "1.000,00", "1000,00"},
        FormatFall{"whole_euros", 25000, 0, "3", "3", "3"},
        FormatFall{"four_decimals", 12345, 4, "1.2345", "1,2345", "1,2345"},
        FormatFall{"negative_grouped", -123456789000, 2, "-12345678.90", "-12.345.678,90",
                   "-12345678,90"},
        FormatFall{"exactly_thousand", 10000000, 2, "1000.00", "1.000,00", "1000,00"},
        FormatFall{"hundred_no_group", 1000000, 1, "100.0", "100,0", "100,0"}),
    [](const auto &p) { return std::string(p.param.name); });

// waehrung must agree with formatCurrency applied to the double value, for every count in the
// list.
TEST(BetragFormatTest, CurrencyFormMatchesTheNumberFormatter)
{
    for (const qint64 n : {qint64(0), qint64(5000), qint64(-5000), qint64(12345000), qint64(12345678900),
                           qint64(-1250), qint64(99999999)}) {
        const Betrag b = Betrag::ausZehntausendsteln(n);
        // The count is streamed into the message so a failing value can be identified.
        EXPECT_EQ(b.waehrung().toStdString(), formatCurrency(b.alsDouble()).toStdString()) << n;
    }
    // ausCent(123450) is 1234,50: the currency form groups thousands and puts the euro sign after
    // a blank.
    EXPECT_EQ(Betrag::ausCent(123450).waehrung(), QStringLiteral("1.234,50 \u20AC"));
    EXPECT_EQ(Betrag::ausCent(-50).waehrung(), QStringLiteral("-0,50 \u20AC"));
}

// Asking for more than four decimals or fewer than zero does not fail. The count is clamped to
// that range instead.
TEST(BetragFormatTest, DecimalsOutsideZeroToFourAreClamped)
{
    const Betrag b = Betrag::ausZehntausendsteln(12345);
    // Seven decimals are treated as four, so 12345 prints as 1.2345 with nothing padded.
    EXPECT_EQ(b.fest(7), QStringLiteral("1.2345"));
    // Minus one is treated as zero decimals, so 1,2345 rounds to the whole number 1.
    EXPECT_EQ(b.fest(-1), QStringLiteral("1"));
}

// ---- Exact arithmetic ----

TEST(BetragRechnen, SumsThatDoublesGetWrong)
{
    // Ten times 0,10 €: exact, where the binary sum is 0.9999999999999999.
    double d = 0;
    // A default-constructed Betrag is zero, as the istNull test further down shows, so it serves
    // as the start of a sum.
    Betrag b;
    for (int i = 0; i < 10; ++i) {
        d += 0.1;
        // The dereference relies on "0,10" being readable; an empty optional here would be
        // undefined behaviour.
        b += *Betrag::lesen(QStringLiteral("0,10"));
    }
    // The ten binary additions miss 1.0, which is what makes the exact result below meaningful.
    EXPECT_NE(d, 1.0);
    EXPECT_EQ(b, Betrag::ausEuro(1));

    // 0,1 + 0,2 is 0,3.
    EXPECT_NE(0.1 + 0.2, 0.3);
    EXPECT_EQ(*Betrag::lesen(QStringLiteral("0,1")) + *Betrag::lesen(QStringLiteral("0,2")),
              *Betrag::lesen(QStringLiteral("0,3")));

    // A large amount keeps its cents through many additions and subtractions.
    const Betrag gross = *Betrag::lesen(QStringLiteral("9.999.999.999,99"));
    Betrag summe = gross;
    for (int i = 0; i < 1000; ++i)
        summe += *Betrag::lesen(QStringLiteral("0,01"));
    // deutsch() without arguments writes two grouped decimals here.
    EXPECT_EQ(summe.deutsch(), QStringLiteral("10.000.000.009,99"));
    EXPECT_EQ(summe - gross, Betrag::ausEuro(10));

    // A column of prices: the exact total differs from the binary total at four decimals.
    const char *preise[] = {"1234567,8901", "0,0003", "-1234567,8899", "0,0001"};
    Betrag spalte;
    double binaer = 0;
    for (const char *p : preise) {
        spalte += *Betrag::lesen(QString::fromLatin1(p));
        binaer += QString::fromLatin1(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    // Worked sum: 8901 − 8899 leaves 2 ten-thousandths, plus 3 and 1 makes 6. The binary total
    // scaled by 10000 does not land on 6.0.
    EXPECT_EQ(spalte.zehntausendstel(), 6);
    EXPECT_NE(binaer * 10000, 6.0);
}

TEST(BetragRechnen, SignsComparisonAndWholeFactors)
{
    // ausCent(250) is 2,50 €. Negation, a whole factor on either side and ordering are all checked
    // against cent and euro constructors.
    const Betrag a = Betrag::ausCent(250);
    EXPECT_EQ(-a, Betrag::ausCent(-250));
    EXPECT_EQ(a * 3, Betrag::ausCent(750));
    EXPECT_EQ(4 * a, Betrag::ausEuro(10));
    // Ordering follows the value, so one cent below zero is less than the default zero amount.
    EXPECT_LT(Betrag::ausCent(-1), Betrag());
    EXPECT_GT(a, Betrag::ausCent(249));
    EXPECT_TRUE(Betrag().istNull());
    // A single ten-thousandth already counts as not null, so istNull tests the exact count, not a
    // rounded cent value.
    EXPECT_FALSE(Betrag::ausZehntausendsteln(1).istNull());
}

struct MalFall
{
    const char *name;
    qint64 betrag;       // ten-thousandths
    // The factor is a double, as for quantities or rates, while the amount and the result stay
    // exact counts.
    double faktor;
    qint64 ergebnis;     // ten-thousandths
};

class BetragMal : public ::testing::TestWithParam<MalFall> {};

// mal multiplies by a double factor and rounds the product to a whole ten-thousandth, half away
// from zero.
TEST_P(BetragMal, RoundsTheProductToTheScale)
{
    const MalFall &f = GetParam();
    EXPECT_EQ(Betrag::ausZehntausendsteln(f.betrag).mal(f.faktor).zehntausendstel(), f.ergebnis);
}

// Worked cases: 12345 × 0,1 is 1234,5 and rounds to 1235, and −1235 for the negative. 3500 ×
// 1234,5 is exactly 4320750. 1 × 0,49 rounds down to 0. "large" lies beyond 2^53, where a double
// no longer holds every whole number, yet factor 1 leaves it unchanged.
INSTANTIATE_TEST_SUITE_P(
    Products, BetragMal,
    ::testing::Values(
        MalFall{"quantity", 10500, 3.0, 31500},                 // 1,05 € × 3
        MalFall{"litres", 3500, 1234.5, 4320750},               // 0,35 €/l × 1234,5 l
        MalFall{"half_unit_up", 1, 0.5, 1},                     // 0,0001 × 0,5
        MalFall{"half_unit_negative_away", -1, 0.5, -1},
        MalFall{"below_half_unit", 1, 0.49, 0},
        MalFall{"vat", 1000000, 0.19, 190000},                  // 100 € × 19 %
        MalFall{"price_per_kg", 12345, 0.1, 1235},              // 1,2345 × 0,1 = 0,12345
        MalFall{"price_per_kg_negative", -12345, 0.1, -1235},
        MalFall{"zero_factor", 999999, 0.0, 0},
        MalFall{"large", 99999999999990000, 1.0, 99999999999990000}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(BetragRechnen, DurchGivesTheRatioAndZeroForNoDivisor)
{
    // durch gives the ratio of two amounts as a double. 3 € / 4 € is 0.75.
    EXPECT_DOUBLE_EQ(Betrag::ausEuro(3).durch(Betrag::ausEuro(4)), 0.75);
    EXPECT_DOUBLE_EQ(Betrag::ausCent(-150).durch(Betrag::ausCent(50)), -3.0);
    EXPECT_DOUBLE_EQ(Betrag::ausEuro(1).durch(Betrag::ausEuro(3)), 1.0 / 3.0);
    // A zero divisor yields 0.0 rather than an infinity or NaN, so callers need no check of their
    // own.
    EXPECT_EQ(Betrag::ausEuro(5).durch(Betrag()), 0.0);
}

TEST(BetragRechnen, GerundetRoundsHalvesAwayFromZero)
{
    // gerundet(2) keeps the count in ten-thousandths but rounds it to cents. 12350 is 1,235, goes
    // half away from zero to 1,24 and so to 12400, and −12350 goes to −12400.
    EXPECT_EQ(Betrag::ausZehntausendsteln(12350).gerundet(2), Betrag::ausZehntausendsteln(12400));
    EXPECT_EQ(Betrag::ausZehntausendsteln(-12350).gerundet(2), Betrag::ausZehntausendsteln(-12400));
    EXPECT_EQ(Betrag::ausZehntausendsteln(12349).gerundet(2), Betrag::ausZehntausendsteln(12300));
    // With zero decimals, 15000 (1,5) rounds to 2 whole euros. With four decimals, in the last
    // line, nothing changes.
    EXPECT_EQ(Betrag::ausZehntausendsteln(15000).gerundet(0), Betrag::ausEuro(2));
    EXPECT_EQ(Betrag::ausZehntausendsteln(12345).gerundet(4), Betrag::ausZehntausendsteln(12345));
}

// ---- Stored values and doubles ----

struct WertFall
{
    const char *name;
    // The value as it could come from a stored field: null, double, integer or text.
    QVariant wert;
    qint64 zehntausendstel;
};

class BetragAusWert : public ::testing::TestWithParam<WertFall> {};

TEST_P(BetragAusWert, ReadsStoredValues)
{
    const WertFall &f = GetParam();
    // ausWert returns a Betrag directly, so every input, unreadable ones included, must map to
    // some count.
    EXPECT_EQ(Betrag::ausWert(f.wert).zehntausendstel(), f.zehntausendstel);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BetragAusWert,
    ::testing::Values(
        WertFall{"null", QVariant(), 0},
        WertFall{"typed_null", QVariant(QMetaType(QMetaType::Double)), 0},
        WertFall{"double_below_tie", QVariant(0.35), 3500},
        WertFall{"double_fifth_decimal_half", QVariant(1.00005), 10001},
        WertFall{"double_negative_half", QVariant(-1.00005), -10001},
        WertFall{"double_cents", QVariant(1234567.89), 12345678900},
        WertFall{"integer_euros", QVariant(qlonglong(42)), 420000},
        WertFall{"int_euros", QVariant(int(-7)), -70000},
        WertFall{"text_german", QVariant(QStringLiteral("1.234,5")), 12345000},
        WertFall{"text_point", QVariant(QStringLiteral("12.25")), 122500},
        WertFall{"text_unreadable", QVariant(QStringLiteral("kein Betrag")), 0},
        WertFall{"empty_text", QVariant(QString()), 0}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(BetragAusDouble, NotFiniteGivesZeroAndValuesRoundTrip)
{
    // A value that is not finite becomes zero instead of an undefined count.
    EXPECT_TRUE(Betrag::ausDouble(std::numeric_limits<double>::quiet_NaN()).istNull());
    EXPECT_TRUE(Betrag::ausDouble(std::numeric_limits<double>::infinity()).istNull());
    // Each count must survive the trip through alsDouble and ausDouble, and through alsWert and
    // ausWert. The list includes single ten-thousandths and −99999,9999.
    for (const qint64 n : {qint64(1), qint64(-1), qint64(3500), qint64(12345678900), qint64(-999999999)}) {
        const Betrag b = Betrag::ausZehntausendsteln(n);
        EXPECT_EQ(Betrag::ausDouble(b.alsDouble()), b) << n;
        EXPECT_EQ(Betrag::ausWert(b.alsWert()), b) << n;
    }
}

TEST(BetragAusDouble, SingleReaderKeepsItsPrecisionWhereTheAmountIsExact)
{
    // zahllesen stays the single-precision reader of the old entry boxes; the amount type does
    // not round through float.
    QString text = QStringLiteral("1234567,89");
    // A float holds only about seven significant decimal digits, so the nine digits of 1234567,89
    // cannot come back exactly. Betrag keeps them all.
    const float einfach = zahllesen(text);
    EXPECT_NE(double(einfach), 1234567.89);
    EXPECT_EQ(Betrag::lesen(QStringLiteral("1234567,89"))->deutsch(), QStringLiteral("1.234.567,89"));
}

} // namespace
