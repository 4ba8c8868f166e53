/*
 * Round-trips values through the database layer's insert, update, query and scalar calls and
 * checks how each kind of column stores them. Text columns must keep quote, separator and
 * non-ASCII characters and must hold a fixed character width. Memo text has no width, and Currency
 * amounts are rounded to four decimals. Date fields accept only a real ISO day or no value, and
 * number fields refuse text that is not a number. Refused values must raise DbError with a German
 * message naming the field, and the recordset must report the column types of a joined query.
 */
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using kerfa::db::DbError;

namespace {

// One text-storage case: name becomes the test's name, and value is the UTF-8 text stored and read
// back.
struct TextCase
{
    const char *name;
    const char *value;
};

// gtest prints a failing parameter through this overload, so the output shows the case name rather
// than the raw text with its quotes and umlauts.
void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

// Each value carries characters that a query built by pasting text would break on: quotes, a
// backtick, a semicolon, a hash, percent and underscore, a closing quote followed by a second
// statement, non-ASCII letters and leading zeros.
const TextCase kTexts[] = {
    {"Apostrophe", "O'Brien"},
    {"Backtick", "Blonde d`Aquitaine"},
    {"DoubleQuote", "\"Berta\""},
    {"Semicolon", "a;b;c"},
    {"Hash", "#1/1/2009#"},
    {"SqlInjection", "x'); DROP TABLE Tierdaten; --"},
    {"Umlauts", "Überländer ß"},
    {"LeadingZeros", "0012"},
    {"Percent", "100%_*?"},
};

class StoredIntact : public ::testing::TestWithParam<TextCase>
{
};

} // namespace

TEST_P(StoredIntact, TextReadsBackUnchangedAndFindsItsRow)
{
    test::TestContext t;
    const QString v = QString::fromUtf8(GetParam().value);
    // NameBulle gets only the first 10 characters, e.g. "Blonde d`Aquitaine" becomes "Blonde d`A",
    // while "O'Brien" goes in whole.
    const qint64 id = t.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Bemerkung"), v},
                                                                {QStringLiteral("NameBulle"), v.left(10)}});
    // The value is bound as a parameter; exactly one matching row shows that the stored text
    // compares equal to the original, not just that it reads back.
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT Bemerkung, NameBulle FROM Besamung WHERE Bemerkung = ?"), {v});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, 0).toString(), v);
    EXPECT_EQ(rs.valueAt(0, 1).toString(), v.left(10));
    // Wraps the value in a leading apostrophe and a trailing hash, e.g. "O'Brien" becomes
    // "'O'Brien#", so update is checked with the same characters as insert.
    const QString changed = u'\'' + v + u'#';
    t.db().update(QStringLiteral("Besamung"), id, {{QStringLiteral("Bemerkung"), changed}});
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Bemerkung FROM Besamung WHERE ID = ?"), {id}).toString(), changed);
    // Tierdaten still existing shows that the SqlInjection value's DROP TABLE was stored as text
    // and never run.
    EXPECT_TRUE(t.db().tableExists(QStringLiteral("Tierdaten")));
}

// The case name is used as the gtest name, so each name must stay a plain identifier.
INSTANTIATE_TEST_SUITE_P(Texts, StoredIntact, ::testing::ValuesIn(kTexts),
                         [](const auto &p) { return std::string(p.param.name); });

namespace {

// One width case: table and field name a text column, and width is the most characters it must
// accept.
struct WidthCase
{
    const char *table;
    const char *field;
    int width;
};

void PrintTo(const WidthCase &c, std::ostream *os) { *os << c.table << "." << c.field; }

class TextWidth : public ::testing::TestWithParam<WidthCase>
{
};

} // namespace

// Fills the field to exactly its width, then one character over; the second insert must throw a
// DbError whose message names the field and the width.
TEST_P(TextWidth, WidthHoldsAndOneMoreIsRefusedNamingTheField)
{
    test::TestContext t;
    const WidthCase &c = GetParam();
    const QString table = QString::fromUtf8(c.table), field = QString::fromUtf8(c.field);
    // Umlauts count as one character each, as in Jet.
    const QString full(c.width, u'ä');
    EXPECT_NO_THROW(t.db().insert(table, {{field, full}}));
    try {
        t.db().insert(table, {{field, full + u'x'}});
        // Reached only when the over-long insert did not throw.
        FAIL() << "accepted " << c.width + 1 << " characters";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der Text im Datenfeld \"%1\" ist zu lang (höchstens %2 Zeichen).")
                                   .arg(field).arg(c.width));
    }
    // Only the accepted insert may add a row: Tierrassen is expected at 73 because the context
    // already holds rows there, while every other table starts empty and ends with 1.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdentifier(table)).toInt(),
              table == u"Tierrassen" ? 73 : 1);
}

// Widths run from 1 to 50; the test name joins table and field, e.g. Tierdaten_Lebensnr.
INSTANTIATE_TEST_SUITE_P(
    Fields, TextWidth,
    ::testing::Values(WidthCase{"Tierdaten", "Lebensnr", 16}, WidthCase{"Tierdaten", "Selektiert", 1},
                      WidthCase{"Tierdaten", "Abgangsart_bei_Tod", 2}, WidthCase{"Besamung", "Bemerkung", 50},
                      WidthCase{"Lebensnummern", "Lebensnummer", 15}, WidthCase{"Tierrassen", "Tierrasse", 30},
                      WidthCase{"Gesundheitsdaten", "Beleg_Nr", 20}),
    [](const auto &p) { return std::string(p.param.table) + "_" + p.param.field; });

// NotizText takes 5000 characters unchanged. An integer written to it then reads back as the text
// "12", and "007" in Lebensnr keeps its zeros.
TEST(Storage, MemoHasNoWidthAndKeepsLeadingZeros)
{
    test::TestContext t;
    const QString longText(5000, u'z');
    const qint64 id = t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("NotizText"), longText}});
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT NotizText FROM Tierdaten WHERE ID = ?"), {id}).toString(), longText);
    t.db().update(QStringLiteral("Tierdaten"), id, {{QStringLiteral("NotizText"), 12}, {QStringLiteral("Lebensnr"), QStringLiteral("007")}});
    // No WHERE clause: row 0 is the row inserted above only because Tierdaten holds no other row
    // in a fresh context.
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT NotizText, Lebensnr FROM Tierdaten"));
    EXPECT_EQ(rs.valueAt(0, 0), QVariant(QStringLiteral("12")));
    EXPECT_EQ(rs.valueAt(0, 1), QVariant(QStringLiteral("007")));
}

// One Currency case: written is the amount given to insert, and read is the amount expected back
// after rounding to four decimals.
struct MoneyCase
{
    const char *name;
    double written;
    double read;
};

void PrintTo(const MoneyCase &c, std::ostream *os) { *os << c.name; }

class Currency : public ::testing::TestWithParam<MoneyCase>
{
};

TEST_P(Currency, ExactToFourDecimals)
{
    test::TestContext t;
    const MoneyCase &c = GetParam();
    const qint64 id = t.db().insert(QStringLiteral("Betriebskosten"), {{QStringLiteral("Einnahmen"), c.written}});
    // Stored rounded, so that sums in SQL see the same amounts as the program.
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("SELECT Einnahmen FROM Betriebskosten WHERE ID = ?"), {id}).toDouble(), c.read);
    // The table holds only this row, so the SQL sum must equal the rounded amount; the rounding is
    // therefore already in the stored value, not applied on reading.
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("SELECT sum(Einnahmen) * 1.0 FROM Betriebskosten")).toDouble(), c.read);
}

// Traced: 12.34566 has 6 in the fifth decimal and becomes 12.3457, 0.00004 becomes 0.0, and
// -1.23456 becomes -1.2346.
INSTANTIATE_TEST_SUITE_P(Amounts, Currency,
                         ::testing::Values(MoneyCase{"FourDecimals", 12.3456, 12.3456},
                                           MoneyCase{"FifthDecimalRoundsUp", 12.34566, 12.3457},
                                           MoneyCase{"FifthDecimalRoundsDown", 0.00004, 0.0},
                                           MoneyCase{"Negative", -1.23456, -1.2346},
                                           MoneyCase{"Large", 922337203685.4775, 922337203685.4775}),
                         [](const auto &p) { return std::string(p.param.name); });

// Writes 0.1 a thousand times to Einnahmen and checks that the SQL sum, rounded to four decimals,
// comes to 100.0.
TEST(Storage, SumsOfCentsStayExact)
{
    test::TestContext t;
    // All inserts run in one transaction, which is committed before the sum is read.
    db::Transaction tx(t.db());
    for (int i = 0; i < 1000; ++i)
        t.db().insert(QStringLiteral("Milchverkauf"), {{QStringLiteral("Einnahmen"), 0.1}});
    tx.commit();
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT sum(Einnahmen) AS s FROM Milchverkauf"));
    EXPECT_DOUBLE_EQ(std::round(rs.valueAt(0, 0).toDouble() * 10000.0) / 10000.0, 100.0);
}

// One date case: written goes to Rindern.Datum, accepted says whether the insert must succeed, and
// read is the QDate or null expected back.
struct DateCase
{
    const char *name;
    QVariant written;
    bool accepted;
    QVariant read;
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }

class DateField : public ::testing::TestWithParam<DateCase>
{
};

// A refused value must throw DbError with the fixed message and leave Rindern empty. An accepted
// one must read back as read and be stored as SQLite text or null.
TEST_P(DateField, StoredAsIsoDayOrNoValue)
{
    test::TestContext t;
    const DateCase &c = GetParam();
    if (!c.accepted) {
        try {
            t.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Datum"), c.written}});
            FAIL() << "accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das Datenfeld \"Datum\" enthält kein gültiges Datum."));
        }
        EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Rindern")).toInt(), 0);
        return;
    }
    const qint64 id = t.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Datum"), c.written}});
    // This is a QVariant comparison, so the scalar must come back as a QDate: the text
    // "2008-02-29" must read as QDate(2008, 2, 29), not as the string.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Datum FROM Rindern WHERE ID = ?"), {id}), c.read);
    // Outside tools see the plain text form.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT typeof(Datum) FROM Rindern WHERE ID = ?"), {id}).toString(),
              c.read.isNull() ? QStringLiteral("null") : QStringLiteral("text"));
}

// Empty and blank text both mean no value. 2009-02-29 is refused because 2009 has no 29 February,
// and dd.MM.yyyy text, a time part and a plain number are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Values, DateField,
    ::testing::Values(DateCase{"QDate", QDate(2009, 6, 15), true, QDate(2009, 6, 15)},
                      DateCase{"IsoText", QStringLiteral("2008-02-29"), true, QDate(2008, 2, 29)},
                      DateCase{"Null", QVariant(), true, QVariant()},
                      DateCase{"EmptyTextIsNoValue", QStringLiteral(""), true, QVariant()},
                      DateCase{"BlankTextIsNoValue", QStringLiteral("  "), true, QVariant()},
                      DateCase{"GermanForm", QStringLiteral("15.06.2009"), false, QVariant()},
                      DateCase{"NoSuchDay", QStringLiteral("2009-02-29"), false, QVariant()},
                      DateCase{"WithTime", QStringLiteral("2009-06-15 10:00:00"), false, QVariant()},
                      DateCase{"Number", 39979, false, QVariant()}),
    [](const auto &p) { return std::string(p.param.name); });

// The type of each result column comes from its source column, even across joins and aliases:
// NotizText is reported as Memo although the row holds no value there.
TEST(Storage, JetTypesOfJoinedColumns)
{
    test::TestContext t;
    const qint64 id = t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")},
                                                                  {QStringLiteral("AnzLakt"), 2}});
    t.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Datum"), QDate(2009, 1, 2)},
                                               {QStringLiteral("Kosten"), 12.5},
                                               {QStringLiteral("Kennung"), id}});
    // The LEFT JOIN on the constant r.ID = 1 attaches one Tierrassen row to the only joined pair,
    // so recordCount stays 1.
    const db::Recordset rs = t.db().query(QStringLiteral(
        "SELECT t.Lebensnr, t.AnzLakt, t.NotizText, b.Datum, b.Kosten, b.Kennung, b.ID, r.Tierrasse "
        "FROM Tierdaten t JOIN Besamung b ON b.Kennung = t.ID LEFT JOIN Tierrassen r ON r.ID = 1"));
    ASSERT_EQ(rs.recordCount(), 1);
    // Listed in SELECT order. Kennung, which holds a Tierdaten ID, is Long, while b.ID itself is
    // Counter.
    const std::vector<db::JetType> expected = {db::JetType::Text, db::JetType::Short, db::JetType::Memo,
                                               db::JetType::DateTime, db::JetType::Currency, db::JetType::Long,
                                               db::JetType::Counter, db::JetType::Text};
    for (int c = 0; c < rs.fieldCount(); ++c)
        EXPECT_EQ(rs.fieldType(c), expected[size_t(c)]) << rs.fieldName(c).toStdString();
    EXPECT_EQ(rs.valueAt(0, 3).toDate(), QDate(2009, 1, 2));
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 4).toDouble(), 12.5);
}

// One number case: table and field pick the column, accepted says whether the insert must succeed,
// and read is the number or null expected back.
struct NumberCase
{
    const char *name;
    const char *table;
    const char *field;
    QVariant written;
    bool accepted;
    QVariant read;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

class NumberField : public ::testing::TestWithParam<NumberCase>
{
};

// Refused input must throw DbError naming the field. Accepted input must come back null exactly
// when read is null, and otherwise as the same number.
TEST_P(NumberField, OnlyNumbersOrNoValue)
{
    test::TestContext t;
    const NumberCase &c = GetParam();
    const QString table = QString::fromUtf8(c.table), field = QString::fromUtf8(c.field);
    if (!c.accepted) {
        try {
            t.db().insert(table, {{field, c.written}});
            FAIL() << "accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Das Datenfeld \"%1\" enthält keine Zahl.").arg(field));
        }
        return;
    }
    const qint64 id = t.db().insert(table, {{field, c.written}});
    // Table and field are placed into the SQL text by arg; they come only from the fixed case
    // list, and only the ID is bound.
    const QVariant v = t.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(field, table), {id});
    EXPECT_EQ(v.isNull(), c.read.isNull());
    if (!c.read.isNull()) {
        EXPECT_DOUBLE_EQ(v.toDouble(), c.read.toDouble());
    }
}

// A comma decimal such as "12,50" is refused, "12.50" reads as 12.5, and empty or blank text
// becomes no value rather than zero.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberField,
    ::testing::Values(NumberCase{"ShortFromInt", "Tierdaten", "AnzLakt", 3, true, 3},
                      NumberCase{"ShortFromDigitsText", "Tierdaten", "AnzLakt", QStringLiteral("4"), true, 4},
                      NumberCase{"EmptyTextIsNoValue", "Tierdaten", "AnzLakt", QStringLiteral(""), true, QVariant()},
                      NumberCase{"LongFromLetters", "MLPDaten", "Zellzahl", QStringLiteral("viel"), false, QVariant()},
                      NumberCase{"SingleFromPointText", "MLPDaten", "Fett", QStringLiteral("4.25"), true, 4.25},
                      NumberCase{"CurrencyWithGermanComma", "Rindern", "Kosten", QStringLiteral("12,50"), false, QVariant()},
                      NumberCase{"CurrencyFromPointText", "Rindern", "Kosten", QStringLiteral("12.50"), true, 12.5},
                      NumberCase{"LongFromBlankText", "Rindern", "Kennung", QStringLiteral(" "), true, QVariant()}),
    [](const auto &p) { return std::string(p.param.name); });
