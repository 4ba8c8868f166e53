/*
 * Tests for the Findings collection. Chained warn and add calls append entries in order with a
 * line, a field and a severity; add gives Error unless told otherwise and warn gives Warning.
 * hasErrors looks only at Error entries, and append copies another collection's entries after its
 * own. message joins the entries under an optional heading with a chosen line break, putting
 * "Zeile N: " only before entries whose line is not zero.
 */
#include "core/findings.h"

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

TEST(Findings, KeepOrderLinesFieldsAndSeverity)
{
    Findings f;
    EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(f.hasErrors());
    f.warn(QStringLiteral("Datum fehlt"), 3, QStringLiteral("Datum"))
        .add(QStringLiteral("Ohrmarke unbekannt"), 7, QStringLiteral("Lebensnummer"))
        .add(Finding{QStringLiteral("Hinweis"), 0, {}, Finding::Severity::Note});
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f.at(0), (Finding{QStringLiteral("Datum fehlt"), 3, QStringLiteral("Datum"), Finding::Severity::Warning}));
    EXPECT_EQ(f.at(1).severity, Finding::Severity::Error);
    EXPECT_EQ(f.at(1).field, QStringLiteral("Lebensnummer"));
    EXPECT_EQ(f.texts(), (QStringList{QStringLiteral("Datum fehlt"), QStringLiteral("Ohrmarke unbekannt"),
                                      QStringLiteral("Hinweis")}));
    EXPECT_TRUE(f.hasErrors());

    int n = 0;
    for (const Finding &x : f)
        n += x.line;
    EXPECT_EQ(n, 10);
}

TEST(Findings, OnlyErrorsCountAsErrors)
{
    Findings f;
    f.warn(QStringLiteral("a")).add(QStringLiteral("b"), 0, {}, Finding::Severity::Note);
    EXPECT_FALSE(f.hasErrors());
    f.add(QStringLiteral("c"));
    EXPECT_TRUE(f.hasErrors());
}

TEST(Findings, AppendKeepsBothInOrder)
{
    Findings a, b;
    a.add(QStringLiteral("eins"), 1);
    b.add(QStringLiteral("zwei"), 2).warn(QStringLiteral("drei"));
    a.append(b);
    EXPECT_EQ(a.texts(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")}));
    // Appending copies: the source keeps its own two entries.
    EXPECT_EQ(b.size(), 2);
    Findings c;
    c.add(QStringLiteral("eins"), 1).add(QStringLiteral("zwei"), 2).warn(QStringLiteral("drei"));
    EXPECT_EQ(a, c);
    // Equality compares the entries, so three entries against two differ.
    EXPECT_FALSE(a == b);
}

// One row of the parameterised message test; name becomes the suffix of the generated test name.
struct MessageCase
{
    const char *name;
    Findings findings;
    QString heading;
    QString lineBreak;
    QString expected;
};

class FindingsMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FindingsMessage, OneLineEachWithItsLineNumber)
{
    const MessageCase &c = GetParam();
    EXPECT_EQ(c.findings.message(c.heading, c.lineBreak).toStdString(), c.expected.toStdString());
}

// Builds a collection of Error entries from text and line pairs, with each text decoded as UTF-8.
Findings make(std::initializer_list<std::pair<const char *, int>> items)
{
    Findings f;
    for (const auto &[text, line] : items)
        f.add(QString::fromUtf8(text), line);
    return f;
}

// An empty collection gives an empty string, a heading alone has no trailing break, and a line of
// 0 drops the "Zeile" prefix while the other entries keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Forms, FindingsMessage,
    ::testing::Values(
        MessageCase{"empty", Findings{}, {}, QStringLiteral("\n"), QString()},
        MessageCase{"only_heading", Findings{}, QStringLiteral("Fehler:"), QStringLiteral("\n"), QStringLiteral("Fehler:")},
        MessageCase{"without_lines", make({{"Datum fehlt", 0}, {"Menge fehlt", 0}}), {}, QStringLiteral("\n"),
                    QStringLiteral("Datum fehlt\nMenge fehlt")},
        MessageCase{"with_lines_and_heading", make({{"Datum falsch", 4}, {"Betrag fehlt", 0}}),
                    QStringLiteral("Die Datei enthält Fehler:"), QStringLiteral("\n"),
                    QStringLiteral("Die Datei enthält Fehler:\nZeile 4: Datum falsch\nBetrag fehlt")},
        MessageCase{"other_line_break", make({{"a", 1}, {"b", 2}}), {}, QStringLiteral("\r\n"),
                    QStringLiteral("Zeile 1: a\r\nZeile 2: b")},
        // Placeholders inside a finding's text stay as they are.
        MessageCase{"percent_in_text", make({{"50 %1 %2 Rabatt", 9}}), {}, QStringLiteral("\n"),
                    QStringLiteral("Zeile 9: 50 %1 %2 Rabatt")}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
