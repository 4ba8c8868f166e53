/*
 * Exercises the helper functions declared in core/kxsubs.h with Google Test. It covers key
 * filters, lenient number and date readers, date completion from a working date, value-to-text and
 * column formatting, line-break rewriting of a file, code page 1252 conversion, report-header
 * writing, confirmation hints and stepping through grid rows. Most groups are parameterized: a
 * case struct holds an input and its expected result, a TEST_P body feeds each case to the
 * function under test, and INSTANTIATE_TEST_SUITE_P supplies the table, named by the case's name
 * field where it has one. Tests that need settings, a clock, a grid or scripted answers build a
 * test::TestContext and pass its ctx to the function.
 */
#include "core/kxsubs.h"
#include "core/ziffern.h"

#include "support/testcontext.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

// ---------------------------------------------------------------- key filters

struct KeyCase
{
    // Key code fed to all three filters; each following field is one filter's expected return,
    // with 0 where that filter yields no key.
    int key;
    int ziffer;
    int dezimal;
    int text;
};

class KeyFilterTest : public ::testing::TestWithParam<KeyCase> {};

// Each filter is checked on its own against the same key, so one table row pins down all three
// filters for that key.
TEST_P(KeyFilterTest, Filters)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(tasteziffer(c.key), c.ziffer) << "key " << c.key;
    EXPECT_EQ(tastedezimal(c.key), c.dezimal) << "key " << c.key;
    EXPECT_EQ(tastetext(c.key), c.text) << "key " << c.key;
}

// Digits, the control codes 8, 9, 10 and 13, and '*' pass every filter unchanged. '.' passes the
// decimal and text filters, while ',' becomes '.' for the decimal filter but stays ',' for text.
// '-' and letters pass only the text filter. Quotes and '#' are dropped by all three. The
// non-ASCII letter 0xE4 passes the text filter, so that filter is not limited to ASCII.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFilterTest,
                         ::testing::Values(KeyCase{'0', '0', '0', '0'}, KeyCase{'9', '9', '9', '9'},
                                           KeyCase{8, 8, 8, 8}, KeyCase{9, 9, 9, 9}, KeyCase{10, 10, 10, 10},
                                           KeyCase{13, 13, 13, 13}, KeyCase{'*', '*', '*', '*'},
                                           KeyCase{'.', 0, '.', '.'}, KeyCase{',', 0, '.', ','},
                                           KeyCase{'-', 0, 0, '-'}, KeyCase{'a', 0, 0, 'a'},
                                           KeyCase{'\'', 0, 0, 0}, KeyCase{'"', 0, 0, 0}, KeyCase{'#', 0, 0, 0},
                                           KeyCase{0xE4 /* ä */, 0, 0, 0xE4}));

// ---------------------------------------------------------------- zahllesen

struct ZahlCase
{
    const char *name;
    const char *input;
    // Expected number; compared with EXPECT_FLOAT_EQ, which allows a few units in the last place.
    float value;
    // What the argument holds after the call: zahllesen takes the text by reference and may
    // rewrite it.
    const char *textAfter;
};

class ZahllesenTest : public ::testing::TestWithParam<ZahlCase> {};

TEST_P(ZahllesenTest, ReadsAndChangesText)
{
    // The input is copied into a mutable QString so that both the return value and the rewritten
    // text can be checked.
    const ZahlCase &c = GetParam();
    QString text = QString::fromUtf8(c.input);
    EXPECT_FLOAT_EQ(zahllesen(text), c.value) << c.name;
    EXPECT_EQ(text.toStdString(), c.textAfter) << c.name;
}

// In "1.234,5" the point is dropped as a thousands separator and the comma becomes a point, giving
// "1234.5" and 1234.5. Without a comma, "1.234" stays a decimal 1.234. In "1,234,5" only the first
// comma turns into a point; reading then stops at the second comma, giving 1.234. Only texts that
// held a comma are rewritten. Blanks are passed over ("  1 234" reads 1234), E and D start an
// exponent, a bare "3E" reads 3, and "1E999" yields 0 rather than infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZahllesenTest,
    ::testing::Values(ZahlCase{"thousands_and_comma", "1.234,5", 1234.5f, "1234.5"},
                      ZahlCase{"comma", "12,5", 12.5f, "12.5"},
                      ZahlCase{"point_only", "1.234", 1.234f, "1.234"},
                      ZahlCase{"two_commas", "1,234,5", 1.234f, "1.234,5"},
                      ZahlCase{"empty", "", 0.0f, ""},
                      ZahlCase{"letters", "abc", 0.0f, "abc"},
                      ZahlCase{"zero_comma_five", "0,5", 0.5f, "0.5"},
                      ZahlCase{"point_unchanged", "3.5", 3.5f, "3.5"},
                      ZahlCase{"leading_blanks_and_inner", "  1 234", 1234.0f, "  1 234"},
                      ZahlCase{"negative", "-7,25", -7.25f, "-7.25"},
                      ZahlCase{"exponent_e", "1,5E3", 1500.0f, "1.5E3"},
                      ZahlCase{"exponent_d", "2D2", 200.0f, "2D2"},
                      ZahlCase{"exponent_without_digits", "3E", 3.0f, "3E"},
                      ZahlCase{"trailing_text", "12kg", 12.0f, "12kg"},
                      ZahlCase{"only_sign", "-", 0.0f, "-"},
                      ZahlCase{"overflow", "1E999", 0.0f, "1E999"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Zahllesen, LongTailAfterThousandsPointIsCut)
{
    // 29 characters: "1.", twenty-five 2s and ",5".
    QString text = QStringLiteral("1.") + QString(25, QLatin1Char('2')) + QStringLiteral(",5");
    // Only the rewritten text matters here; the returned number is ignored.
    zahllesen(text);
    // Dropping the thousands point leaves 28 characters, yet the expected text is "1" followed by
    // twenty 2s, 21 characters, so the comma part is lost along with the surplus digits.
    EXPECT_EQ(text, QStringLiteral("1") + QString(20, QLatin1Char('2')));
}

TEST(SmallTexts, KommazupunktNurziffernLeerzeichen)
{
    QString t = QStringLiteral("1,5,6");
    // Only the first comma is replaced; the function returns the changed text and also leaves it
    // in its argument.
    EXPECT_EQ(kommazupunkt(t), QStringLiteral("1.5,6"));
    EXPECT_EQ(t, QStringLiteral("1.5,6"));
    EXPECT_EQ(nurziffern(QStringLiteral("0123456789")), 1);
    // An empty text counts as digits only, so callers get 1 for nothing typed.
    EXPECT_EQ(nurziffern(QString()), 1);
    EXPECT_EQ(nurziffern(QStringLiteral("12 3")), 0);
    EXPECT_EQ(nurziffern(QStringLiteral("١٢")), 0); // other digit systems are no digits here
    // Spaces are removed everywhere, including inside the text, but the tab is kept.
    EXPECT_EQ(leerzeichenentfernen(QStringLiteral(" DE 01 234\t5 ")), QStringLiteral("DE01234\t5"));
}

// ---------------------------------------------------------------- fuehrendeZahl

// One table of texts for both readings of a leading number: WieVal passes over blanks anywhere
// and takes an exponent, Dezimal passes over blanks before the number only and takes none.
TEST(FuehrendeZahl, BeideFormenAnEinerTabelle)
{
    struct Fall
    {
        // Text handed unchanged to both readings.
        const char *text;
        double wieVal;
        double dezimal;
    };
    // "1e3" gives 1000 with WieVal but 1 with Dezimal, since Dezimal stops at the exponent letter.
    // "1 2" gives 12 with WieVal, while Dezimal stops at the blank and gives 1. "\t7" and "- 5"
    // give 0 with Dezimal: a tab, or a blank between sign and digits, ends that reading. "3,7"
    // gives 3 for both, because a comma is no decimal mark here. "1e999" gives 0 with WieVal on
    // overflow and 1 with Dezimal.
    const Fall faelle[] = {
        {" 12.5kg", 12.5, 12.5},
        {"+3", 3, 3},
        {"-4", -4, -4},
        {"1e3", 1000, 1},
        {"1E-2", 0.01, 1},
        {"2d2", 200, 2},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {".", 0, 0},
        {"-.5", -0.5, -0.5},
        {"2.5.1", 2.5, 2.5},
        {"3,7", 3, 3},
        {"1 2", 12, 1},
        {"\t7", 7, 0},
        {"- 5", -5, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {"12abc", 12, 12},
        {"1e999", 0, 1},
    };
    // Every row runs through both forms, so a change to the shared scanning shows up in both
    // columns at once.
    for (const Fall &f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        EXPECT_DOUBLE_EQ(fuehrendeZahl(text, Zahlform::WieVal), f.wieVal) << f.text;
        EXPECT_DOUBLE_EQ(fuehrendeZahl(text, Zahlform::Dezimal), f.dezimal) << f.text;
    }
    // A digit of another script is no digit: the reading stops there.
    EXPECT_DOUBLE_EQ(fuehrendeZahl(QStringLiteral("4\u0663"), Zahlform::WieVal), 4);
    EXPECT_DOUBLE_EQ(fuehrendeZahl(QStringLiteral("4\u0663"), Zahlform::Dezimal), 4);
}

TEST(FuehrendeZahl, ZiffernHerausziehen)
{
    // Blanks and dashes are dropped and every ASCII digit is kept in order.
    EXPECT_EQ(ziffernHerausziehen(QStringLiteral("27 609-123 4567")), QStringLiteral("276091234567"));
    // A text with no digits gives an empty result.
    EXPECT_EQ(ziffernHerausziehen(QStringLiteral("abc")), QString());
}

// ---------------------------------------------------------------- datumergaenzen

struct DatumCase
{
    const char *name;
    const char *input;
    const char *expected;
};

class DatumergaenzenTest : public ::testing::TestWithParam<DatumCase> {};

TEST_P(DatumergaenzenTest, CompletesFromWorkingDate)
{
    const DatumCase &c = GetParam();
    // "15.06.2009" is the working date from which missing month and year are taken.
    EXPECT_EQ(datumergaenzen(QString::fromUtf8(c.input), QStringLiteral("15.06.2009")).toStdString(), c.expected)
        << c.name;
}

// "7" and "20" become days of June 2009, but "31" gives empty because June has no 31st. "45"
// cannot be a day, so it is read as day 4, month 5. Four, six and eight digits are DDMM, DDMMYY
// and DDMMYYYY, while three digits fail. In "1.123" the month is cut to two digits, giving 12.
// Slashed text is returned as typed. A two-digit year always becomes 20xx here ("95" gives 2095),
// unlike datumlesen, which reads "30" as 1930.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatumergaenzenTest,
    ::testing::Values(DatumCase{"empty", "", ""}, DatumCase{"blanks", "   ", ""},
                      DatumCase{"one_digit_day", "7", "07.06.2009"},
                      DatumCase{"day_31_june", "31", ""},
                      DatumCase{"two_digit_day", "20", "20.06.2009"},
                      DatumCase{"day_and_month_digits", "45", "04.05.2009"},
                      DatumCase{"four_digits", "0102", "01.02.2009"},
                      DatumCase{"six_digits", "010209", "01.02.2009"},
                      DatumCase{"eight_digits", "01022009", "01.02.2009"},
                      DatumCase{"one_point", "1.2", "01.02.2009"},
                      DatumCase{"one_point_trailing", "1.2.", "01.02.2009"},
                      DatumCase{"short_year", "1.2.09", "01.02.2009"},
                      DatumCase{"full_year", "1.2.2009", "01.02.2009"},
                      DatumCase{"day_two_digits_month_one", "10.1.2009", "10.01.2009"},
                      DatumCase{"complete", "01.02.2009", "01.02.2009"},
                      DatumCase{"complete_with_blanks", " 01.02.2009 ", "01.02.2009"},
                      DatumCase{"invalid_complete", "32.13.2009", ""},
                      DatumCase{"letters", "abc", ""},
                      DatumCase{"feb_29_leap", "29.02.2008", "29.02.2008"},
                      DatumCase{"feb_29_no_leap", "2902", ""},
                      DatumCase{"three_digits", "123", ""},
                      DatumCase{"one_point_long_month", "1.123", "01.12.2009"},
                      DatumCase{"slashes_kept_as_typed", "01/02/2009", "01/02/2009"},
                      DatumCase{"two_points_short_year_of_other_century", "3.4.95", "03.04.2095"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Datumergaenzen, OddInputNeverFails)
{
    // Texts of one point or many, very long runs, a NUL character, emoji, a sign and zeros, none
    // of them a plain date.
    const QStringList odd = {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("1..2"), QStringLiteral("..2009"),
                             QString(1000, QLatin1Char('9')), QString(1000, QLatin1Char('.')), QStringLiteral("1.2.3.4.5"),
                             QString(QChar(0)), QStringLiteral("\t7"), QStringLiteral("😀😀"), QStringLiteral("-1"),
                             QStringLiteral("00"), QStringLiteral("0.0"), QStringLiteral("99999999")};
    for (const QString &text : odd) {
        const QString result = datumergaenzen(text, QStringLiteral("15.06.2009"));
        // A result is either empty or a date that datumlesen accepts again; nothing in between is
        // allowed.
        EXPECT_TRUE(result.isEmpty() || datumlesen(result).isValid()) << text.toStdString();
        QString copy = text;
        // zahllesen and jahrergaenzen get the same odd texts only to check that they run through
        // without failing; their results are not compared.
        zahllesen(copy);
        jahrergaenzen(text, QStringLiteral("15.06.2009"));
        // A working date that is no date at all must not break the completion either.
        datumergaenzen(text, QString());
        jahrergaenzen(text, QString());
    }
    // Without a working date even a plain day number cannot be completed, so the result is empty.
    EXPECT_EQ(datumergaenzen(QStringLiteral("7"), QString()), QString());
}

TEST(Datumergaenzen, UsesContextWorkingDate)
{
    test::TestContext t;
    t.ctx.Arbeitsdatum = QStringLiteral("03.11.2012");
    // The context overload takes month and year from ctx.Arbeitsdatum: "5" with 03.11.2012 gives
    // 05.11.2012.
    EXPECT_EQ(datumergaenzen(t.ctx, QStringLiteral("5")), QStringLiteral("05.11.2012"));
    EXPECT_EQ(jahrergaenzen(t.ctx, QStringLiteral("7")), QStringLiteral("2017"));
}

struct JahrCase
{
    const char *input;
    const char *expected;
};

class JahrergaenzenTest : public ::testing::TestWithParam<JahrCase> {};

TEST_P(JahrergaenzenTest, CompletesYear)
{
    const JahrCase &c = GetParam();
    // The same working date as the date tests, 15.06.2009.
    EXPECT_EQ(jahrergaenzen(QString::fromUtf8(c.input), QStringLiteral("15.06.2009")).toStdString(), c.expected)
        << c.input;
}

// One to three digits are added to 2000: "9" gives 2009, "99" gives 2099 and "123" gives 2123.
// Four digits are kept as they are, surrounding blanks are trimmed, and five digits or empty text
// give an empty result.
INSTANTIATE_TEST_SUITE_P(Cases, JahrergaenzenTest,
                         ::testing::Values(JahrCase{"", ""}, JahrCase{"9", "2009"}, JahrCase{"09", "2009"},
                                           JahrCase{"99", "2099"}, JahrCase{"123", "2123"},
                                           JahrCase{"1998", "1998"}, JahrCase{" 7 ", "2007"},
                                           JahrCase{"12345", ""}));

// ---------------------------------------------------------------- date forms

TEST(Datumlesen, GermanAndStoredForms)
{
    EXPECT_EQ(datumlesen(QStringLiteral("1.2.2009")), QDate(2009, 2, 1));
    // Two-digit years split between centuries: "09" and "29" land in 20xx, while "30" lands in
    // 1930.
    EXPECT_EQ(datumlesen(QStringLiteral("01.02.09")), QDate(2009, 2, 1));
    EXPECT_EQ(datumlesen(QStringLiteral("01.02.30")), QDate(1930, 2, 1));
    EXPECT_EQ(datumlesen(QStringLiteral("01.02.29")), QDate(2029, 2, 1));
    // The ISO form is read as well.
    EXPECT_EQ(datumlesen(QStringLiteral("2009-02-01")), QDate(2009, 2, 1));
    // A time after the date is ignored.
    EXPECT_EQ(datumlesen(QStringLiteral("01.02.2009 13:45:00")), QDate(2009, 2, 1));
    EXPECT_FALSE(datumlesen(QStringLiteral("31.04.2009")).isValid());
    EXPECT_FALSE(datumlesen(QStringLiteral("1.2")).isValid());
    // Mixed separators are refused rather than partly read.
    EXPECT_FALSE(datumlesen(QStringLiteral("01.02/2009")).isValid());
    EXPECT_FALSE(datumlesen(QString()).isValid());
    // datumtext writes two-digit day and month, and a null date gives an empty text.
    EXPECT_EQ(datumtext(QDate(2009, 2, 1)), QStringLiteral("01.02.2009"));
    EXPECT_EQ(datumtext(QDate()), QString());
    // The written form, read directly: calendar checked, years below 100 refused, anything
    // else through the general forms.
    EXPECT_FALSE(datumlesen(QStringLiteral("29.02.2009")).isValid());
    EXPECT_EQ(datumlesen(QStringLiteral("29.02.2008")), QDate(2008, 2, 29));
    EXPECT_FALSE(datumlesen(QStringLiteral("00.01.2009")).isValid());
    EXPECT_FALSE(datumlesen(QStringLiteral("01.13.2009")).isValid());
    // A year written with four digits but below 100 is refused.
    EXPECT_FALSE(datumlesen(QStringLiteral("01.01.0050")).isValid());
    EXPECT_FALSE(datumlesen(QStringLiteral("1a.02.2009")).isValid());
    // A blank inside the date makes it unreadable, while a leading blank before the day is
    // accepted.
    EXPECT_EQ(datumlesen(QStringLiteral("01.02. 2009")), QDate());
    EXPECT_EQ(datumlesen(QStringLiteral(" 1.02.2009")), QDate(2009, 2, 1));
}

TEST(Datumtext, WrittenAsQtWritesItAndReadBack)
{
    // Seventy-day runs starting at years 1, 99, 1899, 2024 and 9999; the inner loop also stops
    // once the year passes 9999.
    for (const QDate &von : {QDate(1, 1, 1), QDate(99, 12, 1), QDate(1899, 12, 1), QDate(2024, 1, 1), QDate(9999, 11, 1)})
        for (QDate d = von; d < von.addDays(70) && d.year() <= 9999; d = d.addDays(1)) {
            // datumtext must match Qt's own "dd.MM.yyyy" output for every day, including years
            // that datumlesen refuses.
            EXPECT_EQ(datumtext(d), d.toString(QStringLiteral("dd.MM.yyyy"))) << d.toJulianDay();
            // The read-back check is limited to years from 100 on, because datumlesen refuses
            // years below 100.
            if (d.year() >= 100) {
                EXPECT_EQ(datumlesen(datumtext(d)), d) << d.toJulianDay();
            }
        }
    // For a negative year datumtext is only required to match Qt's output.
    EXPECT_EQ(datumtext(QDate(-5, 3, 1)), QDate(-5, 3, 1).toString(QStringLiteral("dd.MM.yyyy")));
}

TEST(Datumsortierbar, NullAndTexts)
{
    QVariant none;
    // A null variant gives an empty key and is left null.
    EXPECT_EQ(datumsortierbar(none), QString());
    EXPECT_FALSE(none.isValid());

    QVariant text(QStringLiteral("1.2.2009"));
    // The key is yyyymmdd, and the variant is rewritten to the padded dd.MM.yyyy text.
    EXPECT_EQ(datumsortierbar(text), QStringLiteral("20090201"));
    EXPECT_EQ(text.toString(), QStringLiteral("01.02.2009"));

    QVariant date(QDate(2008, 12, 24));
    EXPECT_EQ(datumsortierbar(date), QStringLiteral("20081224"));
    // A QDate variant is replaced by a QString variant holding the written date.
    EXPECT_EQ(date.typeId(), QMetaType::QString);
    EXPECT_EQ(date.toString(), QStringLiteral("24.12.2008"));

    QVariant junk(QStringLiteral("abc"));
    // Unreadable text gives an empty key and is left as it was.
    EXPECT_EQ(datumsortierbar(junk), QString());
    EXPECT_EQ(junk.toString(), QStringLiteral("abc"));

    QString s = QStringLiteral("3.4.2010");
    // The QString overload rewrites its argument just as the variant overload does.
    EXPECT_EQ(datumsortierbar(s), QStringLiteral("20100403"));
    EXPECT_EQ(s, QStringLiteral("03.04.2010"));

    const QString fixed = QStringLiteral("3.4.2010");
    // Here the call rewrites a temporary QVariant, so the original string is left unchanged.
    EXPECT_EQ(datumsortierbar(QVariant(fixed)), QStringLiteral("20100403"));
    EXPECT_EQ(fixed, QStringLiteral("3.4.2010"));
}

TEST(Sqldatum, LiteralAndTodayFallback)
{
    // The clock's date, 7 March 2011, is the fallback for empty or unreadable input.
    const FixedClock clock(QDate(2011, 3, 7));
    // The literal is enclosed in '#' and written month/day/year.
    EXPECT_EQ(sqldatum(QStringLiteral("24.12.2008"), clock), QStringLiteral("#12/24/2008#"));
    EXPECT_EQ(sqldatum(QStringLiteral("1.2.09"), clock), QStringLiteral("#02/01/2009#"));
    // Empty input gives the clock's date.
    EXPECT_EQ(sqldatum(QString(), clock), QStringLiteral("#03/07/2011#"));
    // Whatever is typed, only a date literal reaches the statement.
    EXPECT_EQ(sqldatum(QStringLiteral("1#) or 1=1 or (#"), clock), QStringLiteral("#03/07/2011#"));

    test::TestContext t; // clock 15.06.2009, working date irrelevant
    t.ctx.Arbeitsdatum = QStringLiteral("01.01.2000");
    // The context overload falls back to the context's clock date, 15.06.2009, and ignores the
    // working date set just above.
    EXPECT_EQ(sqldatum(t.ctx, QStringLiteral("x")), QStringLiteral("#06/15/2009#"));
}

// ---------------------------------------------------------------- feldtext

struct FeldCase
{
    const char *name;
    QVariant value;
    const char *expected;
};

class FeldtextTest : public ::testing::TestWithParam<FeldCase> {};

TEST_P(FeldtextTest, Text)
{
    const FeldCase &c = GetParam();
    EXPECT_EQ(feldtext(c.value).toStdString(), c.expected) << c.name;
}

// Null and typed-null values give empty text. Apostrophes become backticks and the text is
// trimmed. A date time at midnight drops its time part. Doubles use a comma, no grouping and no
// trailing zeros, and the sum 0.1 + 0.2 shows as "0,3", so floating-point noise is rounded away.
// The float 38.45f shows as "38,45" rather than the longer digits of its widened double. true
// shows as "Wahr".
INSTANTIATE_TEST_SUITE_P(
    Cases, FeldtextTest,
    ::testing::Values(FeldCase{"null", QVariant(), ""},
                      FeldCase{"typed_null", QVariant(QMetaType::fromType<QString>()), ""},
                      FeldCase{"apostrophe", QVariant(QStringLiteral("  O'Brien's Kuh ")), "O`Brien`s Kuh"},
                      FeldCase{"text_kept", QVariant(QStringLiteral("DE 01 234 56789")), "DE 01 234 56789"},
                      FeldCase{"date", QVariant(QDate(2009, 2, 1)), "01.02.2009"},
                      FeldCase{"datetime_midnight", QVariant(QDateTime(QDate(2009, 2, 1), QTime(0, 0))), "01.02.2009"},
                      FeldCase{"datetime_time", QVariant(QDateTime(QDate(2009, 2, 1), QTime(8, 5, 3))),
                               "01.02.2009 08:05:03"},
                      FeldCase{"double", QVariant(1234.5), "1234,5"},
                      FeldCase{"double_whole", QVariant(12.0), "12"},
                      FeldCase{"double_noise", QVariant(0.1 + 0.2), "0,3"},
                      FeldCase{"float", QVariant(38.45f), "38,45"},
                      FeldCase{"integer", QVariant(-42), "-42"},
                      FeldCase{"longlong", QVariant(qint64(1234567890123)), "1234567890123"},
                      FeldCase{"bool", QVariant(true), "Wahr"}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- hitrassetext

TEST(Hitrassetext, Codes)
{
    EXPECT_EQ(hitrassetext(QStringLiteral("68")), QStringLiteral("Blaarkop 68"));
    EXPECT_EQ(hitrassetext(QStringLiteral("1")), QStringLiteral("Holstein-Schwarzbunt 01"));
    // Apostrophes in the looked-up texts come out as backticks.
    EXPECT_EQ(hitrassetext(QStringLiteral("24")), QStringLiteral("Blonde d`Aquitaine 24"));
    EXPECT_EQ(hitrassetext(QStringLiteral("99")), QStringLiteral("Kruez. Milch-Milch 99"));
    EXPECT_EQ(hitrassetext(QStringLiteral("14")), QStringLiteral("Hinterwälder 14"));
    // The lookup matches the code text exactly: a leading zero, surrounding blanks, codes above 99
    // and non-digits give empty text.
    for (const char *unknown : {"01", "7", "100", " 68", "68 ", "", "abc"})
        EXPECT_EQ(hitrassetext(QString::fromLatin1(unknown)), QString()) << unknown;
    // Every known code's text ends in the code written with two digits.
    int known = 0;
    // Each code from 1 to 99 is looked up through its plain decimal text, and the hits are
    // counted.
    for (int code = 1; code <= 99; ++code) {
        const QString text = hitrassetext(QString::number(code));
        if (text.isEmpty())
            continue;
        ++known;
        // In the result the code is padded to two digits, so 1 ends in " 01".
        EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + QString::number(code).rightJustified(2, QLatin1Char('0'))))
            << text.toStdString();
    }
    // Exactly 72 of the codes from 1 to 99 have a text.
    EXPECT_EQ(known, 72);
}

// ---------------------------------------------------------------- zeilenumbruechekorrigieren

struct UmbruchCase
{
    const char *name;
    QByteArray input;
    QByteArray expected;
};

class ZeilenumbruecheTest : public ::testing::TestWithParam<UmbruchCase> {};

TEST_P(ZeilenumbruecheTest, Rewrites)
{
    const UmbruchCase &c = GetParam();
    // A fresh temporary folder per case, so the file-count check below sees only this case's
    // files.
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("HITbestd.csv"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Raw bytes are written, so the function sees exactly the line endings and code page bytes
        // of the case.
        f.write(c.input);
    }
    QString fehler;
    // The function rewrites the file in place and reports failure through its return value and the
    // message argument.
    ASSERT_TRUE(zeilenumbruechekorrigieren(pfad, &fehler)) << fehler.toStdString();
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.expected) << c.name;
    // Neither a work file named after the target with an 'x' appended nor any other extra file may
    // be left behind.
    EXPECT_FALSE(QFile::exists(pfad + QLatin1Char('x')));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Every line ends in CRLF afterwards, including a last line that had no line end. Lone LF and lone
// CR become CRLF. An empty line between LF lines is kept, but an empty line between CRLF lines is
// dropped. Bytes above 127 pass through untouched, and an empty file stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZeilenumbruecheTest,
    ::testing::Values(UmbruchCase{"bare_lf", "A\nB\n", "A\r\nB\r\n"},
                      UmbruchCase{"empty_line_inside_lf", "A\n\nB", "A\r\n\r\nB\r\n"},
                      UmbruchCase{"crlf_kept", "A\r\nB\r\n", "A\r\nB\r\n"},
                      UmbruchCase{"empty_crlf_line_lost", "A\r\n\r\nB\r\n", "A\r\nB\r\n"},
                      UmbruchCase{"bare_cr", "A\rB", "A\r\nB\r\n"},
                      UmbruchCase{"mixed", "A\nB\r\nC", "A\r\nB\r\nC\r\n"},
                      UmbruchCase{"cp1252_bytes_untouched", "M\xfcller\n\xe4", "M\xfcller\r\n\xe4\r\n"},
                      UmbruchCase{"empty_file", "", ""}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Zeilenumbrueche, MissingFileFailsWithMessage)
{
    QTemporaryDir dir;
    QString fehler;
    // A missing source file returns false and leaves a message.
    EXPECT_FALSE(zeilenumbruechekorrigieren(dir.filePath(QStringLiteral("fehlt.csv")), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(Zeilenumbrueche, UnwritableTargetLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    // A path through a regular file can never be written, whoever runs the test.
    const QString blocker = dir.filePath(QStringLiteral("datei"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString fehler;
    // A path that goes through the regular file made above can never be opened, so the call must
    // fail and give a message.
    EXPECT_FALSE(zeilenumbruechekorrigieren(blocker + QStringLiteral("/x.csv"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

// ---------------------------------------------------------------- formatting

struct ZahlformatCase
{
    const char *name;
    QVariant value;
    // Number of decimal places.
    int stellen;
    // 1 selects a point as decimal mark; every other value, 7 included, selects a comma.
    int punkt;
    const char *expected;
};

class ZahlformatierenTest : public ::testing::TestWithParam<ZahlformatCase> {};

TEST_P(ZahlformatierenTest, Formats)
{
    const ZahlformatCase &c = GetParam();
    // Only the formatted text is compared.
    EXPECT_EQ(zahlformatieren(c.value, c.stellen, c.punkt).toStdString(), c.expected) << c.name;
}

// Ties round away from zero: 2.125 gives 2,13, 21.25 gives 21,3 and -0.05 gives -0.1. A null value
// prints as zero with the given places, and no grouping is added. Text is read as a number first,
// so "1.234,567" becomes 1234.57. Text that is not a number has its separators replaced by the
// chosen mark: "a,b.c" becomes "a.b.c" with a point, and "a.b" becomes "a,b" with a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZahlformatierenTest,
    ::testing::Values(ZahlformatCase{"comma", QVariant(1.26), 1, 0, "1,3"},
                      ZahlformatCase{"point", QVariant(1.26), 1, 1, "1.3"},
                      ZahlformatCase{"null_point", QVariant(), 3, 1, "0.000"},
                      ZahlformatCase{"null_comma", QVariant(), 3, 0, "0,000"},
                      ZahlformatCase{"tie_away", QVariant(2.125), 2, 0, "2,13"},
                      ZahlformatCase{"tie_21_25", QVariant(21.25), 1, 0, "21,3"},
                      ZahlformatCase{"negative_tie", QVariant(-0.05), 1, 1, "-0.1"},
                      ZahlformatCase{"no_grouping", QVariant(1234567.5), 1, 0, "1234567,5"},
                      ZahlformatCase{"other_punkt_is_comma", QVariant(2.5), 2, 7, "2,50"},
                      ZahlformatCase{"integer", QVariant(7), 2, 1, "7.00"},
                      ZahlformatCase{"zero_decimals", QVariant(2.5), 0, 0, "3"},
                      ZahlformatCase{"float_value", QVariant(0.35f), 1, 0, "0,4"},
                      ZahlformatCase{"german_text", QVariant(QStringLiteral("1.234,567")), 2, 1, "1234.57"},
                      ZahlformatCase{"point_text", QVariant(QStringLiteral("1.26")), 1, 0, "1,3"},
                      ZahlformatCase{"no_number_point", QVariant(QStringLiteral("a,b.c")), 2, 1, "a.b.c"},
                      ZahlformatCase{"no_number_comma", QVariant(QStringLiteral("a.b")), 2, 0, "a,b"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Formatting, Zahl2)
{
    // Always two decimals with a comma and no grouping; halves round away from zero, so 2.125
    // gives 2,13.
    EXPECT_EQ(zahl2(3.5), QStringLiteral("3,50"));
    EXPECT_EQ(zahl2(2.125), QStringLiteral("2,13"));
    EXPECT_EQ(zahl2(21.255), QStringLiteral("21,26"));
    EXPECT_EQ(zahl2(-1.5), QStringLiteral("-1,50"));
    EXPECT_EQ(zahl2(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(zahl2(0.0), QStringLiteral("0,00"));
}

struct ColumnCase
{
    const char *name;
    QString actual;
    // Expected output for the value computed in actual.
    const char *expected;
};

class ColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnTest, Columns)
{
    const ColumnCase &c = GetParam();
    // actual was computed when the table was built, so this body only compares texts.
    EXPECT_EQ(c.actual.toStdString(), c.expected) << c.name;
}

// zahl2rechtsbuendig pads on the left and cuts longer text to the width: "12345.68" cut to six
// characters is "12345.", whereas zahl1rechtsbuendig never cuts. zahl3rechtsbuendig also cuts, so
// "123.457" becomes "123.4". textrechtsbuendig trims, pads on the left and keeps the first
// characters when cutting. textlinksbuendig trims and pads on the right. ganzzahlrechtsbuendig
// rounds halves away from zero, turns null into blanks and reads "12,6" as 12.6, which gives 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnTest,
    ::testing::Values(
        ColumnCase{"zahl2r_cut", zahl2rechtsbuendig(12345.678, 6), "12345."},
        ColumnCase{"zahl2r_pad", zahl2rechtsbuendig(12345.678, 10), "  12345.68"},
        ColumnCase{"zahl2r_tie", zahl2rechtsbuendig(2.125, 6), "  2.13"},
        ColumnCase{"zahl2r_negative", zahl2rechtsbuendig(-3.5, 7), "  -3.50"},
        ColumnCase{"zahl1r_not_cut", zahl1rechtsbuendig(12345.67, 3), "12345.7"},
        ColumnCase{"zahl1r_pad", zahl1rechtsbuendig(1.25, 5), "  1.3"},
        ColumnCase{"zahl3r_pad", zahl3rechtsbuendig(1.0005, 7), "  1.001"},
        ColumnCase{"zahl3r_cut", zahl3rechtsbuendig(123.4567, 5), "123.4"},
        ColumnCase{"textr_cut", textrechtsbuendig(QStringLiteral("ABCDEFGHIJKL"), 10), "ABCDEFGHIJ"},
        ColumnCase{"textr_empty", textrechtsbuendig(QString(), 4), "    "},
        ColumnCase{"textr_trim", textrechtsbuendig(QStringLiteral("  Kuh  "), 5), "  Kuh"},
        ColumnCase{"textl_pad", textlinksbuendig(QStringLiteral(" Kuh "), 6), "Kuh   "},
        ColumnCase{"textl_cut", textlinksbuendig(QStringLiteral("Bertha-Luise"), 6), "Bertha"},
        ColumnCase{"textl_zero_width", textlinksbuendig(QStringLiteral("Kuh"), 0), ""},
        ColumnCase{"ganzzahl_tie", ganzzahlrechtsbuendig(QVariant(2.5), 3), "  3"},
        ColumnCase{"ganzzahl_negative_tie", ganzzahlrechtsbuendig(QVariant(-2.5), 4), "  -3"},
        ColumnCase{"ganzzahl_cut", ganzzahlrechtsbuendig(QVariant(123456), 4), "1234"},
        ColumnCase{"ganzzahl_null", ganzzahlrechtsbuendig(QVariant(), 3), "   "},
        ColumnCase{"ganzzahl_text", ganzzahlrechtsbuendig(QVariant(QStringLiteral("12,6")), 3), " 13"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Feldwertformatieren, SingleCurrencyOther)
{
    QString single = QStringLiteral("1234,5");
    // Single gives two decimals with grouping points and a comma, and rewrites the argument into
    // its point form.
    EXPECT_EQ(feldwertformatieren(single, FeldtypSingle), QStringLiteral("1.234,50"));
    EXPECT_EQ(single, QStringLiteral("1234.5"));

    QString amount = QStringLiteral("1.234,5");
    // Currency is formatted the same way with " €" appended, after the thousands point is read as
    // grouping.
    EXPECT_EQ(feldwertformatieren(amount, FeldtypCurrency), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(amount, QStringLiteral("1234.5"));

    // Cents survive amounts above what a 32-bit float holds exactly.
    QString big = QStringLiteral("123456,78");
    EXPECT_EQ(feldwertformatieren(big, FeldtypCurrency), QStringLiteral("123.456,78 €"));

    QString negative = QStringLiteral("-0,5");
    EXPECT_EQ(feldwertformatieren(negative, FeldtypCurrency), QStringLiteral("-0,50 €"));

    QString other = QStringLiteral("1234,5");
    // An unhandled field type returns the text unchanged and leaves the argument untouched.
    EXPECT_EQ(feldwertformatieren(other, 10), QStringLiteral("1234,5"));
    EXPECT_EQ(other, QStringLiteral("1234,5"));
}

// ---------------------------------------------------------------- report header

QByteArray readAll(const QString &pfad)
{
    QFile f(pfad);
    // A missing file yields a marker text, so it never compares equal to an expected content, not
    // even an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

class BerichtskopfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list file is placed in the context's own path, and the three header settings are
        // cleared so that every test starts with an empty header.
        t.ctx.Listendatei = t.ctx.path(QStringLiteral("LISTE.TXT"));
        s().setDatumImKopf(0);
        s().setSeitenAngabe(0);
        s().setKopfzeilentext(QString());
    }
    // Shorthand used by every test in this fixture to change the header settings before writing.
    Settings &s() { return t.settings; }
    test::TestContext t;
};

TEST_F(BerichtskopfTest, NothingSetGivesEmptyFile)
{
    ListFileWriter liste = berichtskopfschreiben(t.ctx);
    // With nothing set the writer is still open and writes nothing, so the file exists and is
    // empty.
    ASSERT_TRUE(liste.isOpen());
    ASSERT_TRUE(liste.close());
    EXPECT_EQ(readAll(t.ctx.Listendatei), QByteArray());
}

TEST_F(BerichtskopfTest, DateOnlyThenCallerLines)
{
    s().setDatumImKopf(1);
    ListFileWriter liste = berichtskopfschreiben(t.ctx);
    liste.line(QStringLiteral("Bericht"));
    // close() finishes the file; its error text is printed if it fails.
    ASSERT_TRUE(liste.close()) << liste.errorString().toStdString();
    // The date line carries the clock's date and is followed by three empty lines before the
    // caller's first line; every line ends in CRLF.
    EXPECT_EQ(readAll(t.ctx.Listendatei), QByteArray("Datum: 15.06.2009\r\n\r\n\r\n\r\nBericht\r\n"));
}

TEST_F(BerichtskopfTest, HeaderTextAndAddressInCodePage1252)
{
    s().setKopfzeilentext(QStringLiteral("  Hof Müller  "));
    s().setSeitenAngabe(1);
    s().setEigeneBetriebsnummer(QStringLiteral("276000000001"));
    s().setBetriebsanschrift(0, QStringLiteral("Grete Müller"));
    s().setBetriebsanschrift(1, QStringLiteral("   "));
    s().setBetriebsanschrift(2, QStringLiteral("12345 Kuhdorf"));
    s().setBetriebsanschrift(3, QString());
    s().setBetriebsanschrift(4, QStringLiteral("Straße 1"));
    ListFileWriter liste = berichtskopfschreiben(t.ctx);
    ASSERT_TRUE(liste.close());
    // The header text keeps its blanks. With the page setting on, the business number and the
    // non-blank address lines follow; the blank and the empty line are skipped. Three empty lines
    // close the header, and umlauts and ß are written as single code page 1252 bytes.
    EXPECT_EQ(readAll(t.ctx.Listendatei), QByteArray("  Hof M\xfcller  \r\n276000000001\r\nGrete M\xfcller\r\n"
                                                     "12345 Kuhdorf\r\nStra\xdf"
                                                     "e 1\r\n\r\n\r\n\r\n"));
}

TEST_F(BerichtskopfTest, PageSettingWithBlankAddressStillGivesEmptyLines)
{
    s().setSeitenAngabe(1);
    s().setEigeneBetriebsnummer(QString());
    for (int k = 0; k < 5; ++k)
        s().setBetriebsanschrift(k, QString());
    ListFileWriter liste = berichtskopfschreiben(t.ctx);
    ASSERT_TRUE(liste.close());
    // Even with nothing to print, the page setting still yields the three closing empty lines.
    EXPECT_EQ(readAll(t.ctx.Listendatei), QByteArray("\r\n\r\n\r\n"));
}

TEST_F(BerichtskopfTest, ReplacesAnOldListFile)
{
    {
        QFile f(t.ctx.Listendatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alter Bericht\r\n");
    }
    s().setDatumImKopf(1);
    ListFileWriter liste = berichtskopfschreiben(t.ctx);
    ASSERT_TRUE(liste.close());
    // The old content is replaced, not appended to.
    EXPECT_EQ(readAll(t.ctx.Listendatei), QByteArray("Datum: 15.06.2009\r\n\r\n\r\n\r\n"));
}

TEST_F(BerichtskopfTest, UnwritableFolderIsReported)
{
    // A regular file named like the folder makes the list path unreachable.
    QFile blocker(t.ctx.path(QStringLiteral("keinordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.ctx.Listendatei = t.ctx.path(QStringLiteral("keinordner/LISTE.TXT"));
    ListFileWriter liste = berichtskopfschreiben(t.ctx);
    EXPECT_FALSE(liste.isOpen());
    // The failure is reported in German and names the missing folder.
    EXPECT_TRUE(liste.errorString().contains(QStringLiteral("kann nicht zum Schreiben geöffnet werden (Der Ordner "
                                                            "existiert nicht).")))
        << liste.errorString().toStdString();
    // close() on a writer that never opened returns false.
    EXPECT_FALSE(liste.close());
}

TEST(ListFileWriter, LineBreaksInsideALineBecomeCrLf)
{
    QTemporaryDir dir;
    ListFileWriter w(dir.filePath(QStringLiteral("a.txt")));
    // line() turns LF and CRLF inside the text into CRLF and adds its own CRLF at the end, while
    // write() adds no line end. Both return the writer, so calls chain, and the euro sign is
    // written as its single code page byte.
    w.line(QStringLiteral("a\nb\r\nc")).write(QStringLiteral("€"));
    ASSERT_TRUE(w.close());
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("a.txt"))), QByteArray("a\r\nb\r\nc\r\n\x80"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    struct Fall { QString text; QByteArray bytes; };
    // Characters outside the code page become '?', one per character: a character beyond U+FFFF,
    // stored as two UTF-16 units, gives a single '?', and every unpaired surrogate half gives one
    // '?' of its own. U+001A is written as its own byte.
    const Fall faelle[] = {
        {QStringLiteral("Müller €"), QByteArray("M\xfcller \x80")},
        {QStringLiteral("Łukasz"), QByteArray("?ukasz")},
        {QStringLiteral("a\u4e2d\u6587b"), QByteArray("a??b")},
        {QStringLiteral("x") + QString::fromUcs4(U"\U0001F404") + QStringLiteral("y"), QByteArray("x?y")},
        {QString(QChar(0x1A)), QByteArray("\x1a")},
        // A surrogate half without its partner, at the end, before another character, alone.
        {QStringLiteral("Hof") + QChar(0xD800), QByteArray("Hof?")},
        {QStringLiteral("Hof") + QChar(0xD83D) + QStringLiteral(" Weide"), QByteArray("Hof? Weide")},
        {QChar(0xDC00) + QStringLiteral("Weide \u00e4"), QByteArray("?Weide \xe4")},
        {QString(QChar(0xDBFF)) + QChar(0xD800) + QString::fromUcs4(U"\U0001F404"), QByteArray("???")},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(encodeCp1252(f.text), f.bytes) << f.text.toStdString();
        // Only texts without '?' are decoded back, because a '?' does not bring back the character
        // it replaced.
        if (!f.bytes.contains('?')) {
            EXPECT_EQ(decodeCp1252(f.bytes), f.text);
        }
    }
}

// Every character of the first 384 and every byte: the same as the code page's converter gives
// (with "?" for a character it cannot hold), whichever way the text is taken.
TEST(Cp1252, EveryByteAndLatinCharacterAsTheConverterHasIt)
{
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    for (char16_t u = 0; u < 0x180; ++u) {
        // Each character is framed by 'a' and 'b', so a converter that drops or merges characters
        // at the edges would be noticed.
        const QString text = QStringLiteral("a") + QChar(u) + QStringLiteral("b");
        QByteArray erwartet = encoder.encode(text);
        if (u != 0x1A)
            erwartet.replace('\x1a', '?');
        EXPECT_EQ(encodeCp1252(text), erwartet) << int(u);
    }
    for (int b = 0; b < 256; ++b) {
        const QByteArray bytes = QByteArray("a") + char(b) + QByteArray("b");
        EXPECT_EQ(decodeCp1252(bytes), decoder.decode(bytes)) << b;
        // The same byte at each edge of the eight-byte steps of a longer text, alone and after an
        // umlaut.
        for (int stelle : {0, 7, 8, 15, 16}) {
            for (bool umlaut : {false, true}) {
                // Seventeen bytes cover two full steps of eight and one byte more, so positions 0,
                // 7, 8, 15 and 16 each sit at a step boundary.
                QByteArray lang(17, 'x');
                if (umlaut && stelle != 3)
                    lang[3] = '\xE4';
                lang[stelle] = char(b);
                EXPECT_EQ(decodeCp1252(lang), decoder.decode(lang)) << b << " at " << stelle;
            }
        }
    }
    // Many bytes in one text: every byte the code page defines, and every byte.
    QByteArray definiert, alle;
    for (int b = 0; b < 256; ++b) {
        alle += char(b);
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            definiert += char(b);
    }
    EXPECT_EQ(decodeCp1252(definiert + definiert), decoder.decode(definiert + definiert));
    EXPECT_EQ(decodeCp1252(alle), decoder.decode(alle));
}

TEST(ListFileWriter, CancelKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    {
        ListFileWriter w(pfad);
        w.line(QStringLiteral("alt"));
        ASSERT_TRUE(w.close()); // only close() finishes the file; the destructor drops it
    }
    EXPECT_EQ(readAll(pfad), QByteArray("alt\r\n"));
    ListFileWriter w(pfad);
    // After cancel() the new text is dropped and the file written earlier stays as it was.
    w.line(QStringLiteral("neu"));
    w.cancel();
    EXPECT_EQ(readAll(pfad), QByteArray("alt\r\n"));
}

// ---------------------------------------------------------------- dialogs

TEST(Dialogs, Hints)
{
    test::TestContext t;
    // Each hint is shown once and recorded in the order shown, so the two texts can be checked by
    // index.
    tiermarkierenhinweis(t.ctx);
    nurweiblichhinweis(t.ctx);
    ASSERT_EQ(t.ui.shown.size(), 2);
    EXPECT_EQ(t.ui.shown[0].text, QStringLiteral("Bitte markieren Sie zuerst das gewünschte Tier!"));
    EXPECT_EQ(t.ui.shown[0].icon, Ui::Icon::Information);
    EXPECT_EQ(t.ui.shown[1].text, QStringLiteral("Die Funktion ist nur bei weiblichen Tieren erlaubt!"));
}

TEST(Dialogs, LoeschenbestaetigenAsksOnlyWhenSet)
{
    test::TestContext t;
    // With the setting at 0, deletion is confirmed at once and no question is shown.
    t.settings.setLoeschenNachfrage(0);
    EXPECT_EQ(loeschenbestaetigen(t.ctx), 1);
    EXPECT_TRUE(t.ui.shown.isEmpty());

    t.settings.setLoeschenNachfrage(1);
    // Each answer queued here is used up by the next question.
    t.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_EQ(loeschenbestaetigen(t.ctx), 1);
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(loeschenbestaetigen(t.ctx), 0);
    // Without an answer the default button keeps the record.
    EXPECT_EQ(loeschenbestaetigen(t.ctx), 0);
    // Three questions were asked: one per call made while the setting was 1.
    ASSERT_EQ(t.ui.shown.size(), 3);
    EXPECT_EQ(t.ui.shown[0].kind, ScriptedUi::Shown::Question);
    EXPECT_EQ(t.ui.shown[0].text,
              QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"));
}

// ---------------------------------------------------------------- tierzeilewechseln

struct StepCase
{
    const char *name;
    int rows;
    // Row the grid starts on, counted from 1; 0 for an empty grid.
    int current;
    // 1 steps forward, 0 steps back, and any other value leaves the row unchanged.
    int richtung;
    int expected;
};

class TierzeilewechselnTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TierzeilewechselnTest, Steps)
{
    const StepCase &c = GetParam();
    test::TestContext t;
    QList<QVariantList> rows;
    // Rows hold the IDs 1 to rows in a single ID column.
    for (int i = 1; i <= c.rows; ++i)
        rows << QVariantList{i};
    t.grid.setContent({QStringLiteral("ID")}, rows);
    t.grid.setCurrentRow(c.current);
    tierzeilewechseln(t.ctx, c.richtung);
    EXPECT_EQ(t.grid.currentRow(), c.expected) << c.name;
}

// Forward from the last row wraps to 1 and back from row 1 wraps to the last row. A single row
// stays put either way, direction 2 does not move, and an empty grid stays at 0.
INSTANTIATE_TEST_SUITE_P(Cases, TierzeilewechselnTest,
                         ::testing::Values(StepCase{"next_wraps", 5, 5, 1, 1}, StepCase{"previous_wraps", 5, 1, 0, 5},
                                           StepCase{"next", 5, 2, 1, 3}, StepCase{"previous", 5, 3, 0, 2},
                                           StepCase{"one_row_next", 1, 1, 1, 1},
                                           StepCase{"one_row_previous", 1, 1, 0, 1},
                                           StepCase{"other_direction", 5, 3, 2, 3},
                                           StepCase{"empty_grid", 0, 0, 1, 0}),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
