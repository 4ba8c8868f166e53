/*
 * Tests pure helpers of the text view. They clamp stored and entered margins and font sizes, split
 * lines into pages at "#" break lines with an optional left margin, split text into lines, and
 * pick a fixed-width font from a list.
 */
#include "output/textausgabelogik.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::output::textausgabe;

namespace {

struct GrenzFall
{
    const char *name;
    int (*funktion)(int);
    int eingabe;
    int erwartet;
};

class Grenzen : public ::testing::TestWithParam<GrenzFall> {};

TEST_P(Grenzen, Wert)
{
    EXPECT_EQ(GetParam().funktion(GetParam().eingabe), GetParam().erwartet);
}

// Applies gespeicherteGroesse and then groesseBegrenzen. For example, a stored 6 or 60 gives 10,
// 40 gives 30 and 8 stays 8.
int geoeffneteGroesse(int gespeichert)
{
    return groesseBegrenzen(gespeicherteGroesse(gespeichert));
}

// A stored margin of 25 becomes 20. An entered margin is capped at 30, and a negative one is
// raised to 0. Sizes are bounded so that 28 + 5 becomes 30 and 4 − 1 = 3 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Grenzen,
    ::testing::Values(GrenzFall{"Rand25", gespeicherterRand, 25, 20}, GrenzFall{"Rand20", gespeicherterRand, 20, 20},
                      GrenzFall{"Eingabe45", eingegebenerRand, 45, 30}, GrenzFall{"Eingabe3", eingegebenerRand, 3, 3},
                      GrenzFall{"EingabeNegativ", eingegebenerRand, -1, 0},
                      GrenzFall{"Groesse6", geoeffneteGroesse, 6, 10}, GrenzFall{"Groesse60", geoeffneteGroesse, 60, 10},
                      GrenzFall{"Groesse40", geoeffneteGroesse, 40, 30}, GrenzFall{"Groesse8", geoeffneteGroesse, 8, 8},
                      GrenzFall{"Plus5Bei28", [](int g) { return groesseBegrenzen(g + 5); }, 28, 30},
                      GrenzFall{"Minus1Bei4", [](int g) { return groesseBegrenzen(g - 1); }, 4, 4}),
    [](const auto &p) { return std::string(p.param.name); });

struct SeitenFall
{
    const char *name;
    QStringList zeilen;
    Umbruch umbruch;
    int rand;
    QList<QStringList> seiten;
};

class Seiten : public ::testing::TestWithParam<SeitenFall> {};

TEST_P(Seiten, Aufteilung)
{
    EXPECT_EQ(seitenAufteilen(GetParam().zeilen, GetParam().umbruch, GetParam().rand), GetParam().seiten);
}

// Exakt breaks only at a line that is exactly "#". Getrimmt also breaks at " # " but keeps "#x".
// The first page starts with an empty line. A margin of 3 indents text lines but not that empty
// line. Empty text still gives one page.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Seiten,
    ::testing::Values(
        SeitenFall{"TextExakt", {"a", "#", "b", " # ", "#x"}, Umbruch::Exakt, 0, {{"", "a"}, {"b", " # ", "#x"}}},
        SeitenFall{"DateiGetrimmt", {"a", "#", "b", " # ", "#x"}, Umbruch::Getrimmt, 0, {{"", "a"}, {"b"}, {"#x"}}},
        SeitenFall{"Rand3", {"a", "#", "b"}, Umbruch::Exakt, 3, {{"", "   a"}, {"   b"}}},
        SeitenFall{"LeererText", zeilenDesTextes(""), Umbruch::Exakt, 0, {{"", ""}}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Textausgabelogik, ZeilenDesTextes)
{
    // A trailing newline yields a final empty element, and CRLF counts as one line end.
    EXPECT_EQ(zeilenDesTextes("a\nb\n"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(zeilenDesTextes("a\r\nb"), (QStringList{"a", "b"}));
}

TEST(Textausgabelogik, Schriftwahl)
{
    auto fest = [](const QString &f) { return f.contains("Mono"); };
    // A name containing "Courier" is taken as it stands, blanks included, ahead of other fixed
    // fonts. Otherwise the first font the predicate calls fixed is chosen, otherwise the first
    // font, and an empty list gives "".
    EXPECT_EQ(schriftWaehlen({"Arial", " Courier New ", "DejaVu Sans Mono"}, fest), QStringLiteral(" Courier New "));
    EXPECT_EQ(schriftWaehlen({"Arial", "Courier 10 Pitch", "DejaVu Sans Mono"}, fest), QStringLiteral("Courier 10 Pitch"));
    EXPECT_EQ(schriftWaehlen({"Arial", "DejaVu Sans Mono"}, fest), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(schriftWaehlen({"Arial", "Times"}, fest), QStringLiteral("Arial"));
    EXPECT_EQ(schriftWaehlen({}, fest), QString());
    // A notice is needed for a font that is neither reported fixed nor named Courier New.
    EXPECT_TRUE(schrifthinweisNoetig("Arial", false));
    EXPECT_FALSE(schrifthinweisNoetig("Courier New", false));
    EXPECT_FALSE(schrifthinweisNoetig("DejaVu Sans Mono", true));
}

} // namespace
