/*
 * Checks zyklusdatenpruefen and zyklusdatenabweichungen, which compare the dates of one animal's
 * cycle pairwise against day intervals from Settings plus a tolerance. Each case places up to six
 * dates as day offsets around 2009-01-01 and sets the two switches. It then expects either no
 * message or one untitled information box listing the flagged pairs in a fixed order.
 * zyklusdatenabweichungen is called directly with a Settings object and returns the pair labels as
 * a list.
 */
#include "core/zyklusdatenpruefen.h"

#include "core/kxsubs.h"
#include "support/testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

// Dates are given as days relative to a base date; kNone leaves the text empty.
constexpr int kNone = 1 << 30;

// Offsets for the dates, in the argument order of zyklusdatenpruefen. flagged lists the expected
// labels in the order shown, and both switches default to on.
struct ZyklusCase
{
    const char *name;
    int rindern, besamung, traechtigkeit, trocken, kalbung, geburt;
    std::vector<const char *> flagged;
    int zyklusPruefen = 1;
    int geburtsdatumPruefen = 1;
};

QString tag(int offset)
{
    if (offset == kNone)
        return {};
    // Offset 0 is 01.01.2009, so offset 73 is 15.03.2009.
    return datumtext(QDate(2009, 1, 1).addDays(offset));
}

class ZyklusTest : public ::testing::TestWithParam<ZyklusCase>
{
protected:
    void SetUp() override
    {
        // The defaults of the settings store, set here so the test shows what it relies on.
        Settings &s = t.settings;
        s.setTageKalbungRindern(40);
        s.setTageKalbungBesamung(42);
        s.setTageBesamungTraechtigkeit(21);
        s.setTageBesamungTrocken(245);
        s.setTragezeit(285);
        s.setTageGeburtBesamung(500);
        s.setToleranztage(20);
    }
    test::TestContext t;
};

TEST_P(ZyklusTest, FlagsPairs)
{
    const ZyklusCase &c = GetParam();
    t.settings.setZyklusPruefen(c.zyklusPruefen);
    t.settings.setGeburtsdatumPruefen(c.geburtsdatumPruefen);
    // The tolerance of 20 days is passed here, not read from the settings.
    zyklusdatenpruefen(t.ctx, tag(c.rindern), tag(c.besamung), tag(c.traechtigkeit), tag(c.trocken), tag(c.kalbung),
                       tag(c.geburt), 20);
    if (c.flagged.empty()) {
        EXPECT_TRUE(t.ui.shown.isEmpty()) << c.name << ": " << t.ui.lastText().toStdString();
        return;
    }
    const QString &zb = t.ctx.Zeilenumbruch;
    // Expected box: the heading, two line breaks, then each label followed by one break.
    QString expected = QStringLiteral("HINWEIS: Folgende Datumangaben liegen gegenseitig außerhalb der Toleranzen") + zb + zb;
    for (const char *label : c.flagged)
        expected += QString::fromUtf8(label) + zb;
    ASSERT_EQ(t.ui.shown.size(), 1) << c.name;
    EXPECT_EQ(t.ui.lastText(), expected) << c.name;
    EXPECT_EQ(t.ui.shown[0].title, QString()) << c.name;
    EXPECT_EQ(t.ui.shown[0].icon, Ui::Icon::Information) << c.name;
}

// Short alias that keeps the case table readable.
const int N = kNone;

// With calving at day 0, a Rindern date after it passes from 40 - 20 = 20 to 40 + 20 = 60 days,
// and a Besamung before it passes up to 285 + 20 = 305 days. A Trächtigkeitsfeststellung passes up
// to 21 + 20 = 41 days after the Besamung, so 42 is flagged, and a Trockenstellung at 200 lies
// below 245 - 20 = 225. The birth-date minimums add the settings to 500 without the tolerance,
// e.g. 500 + 285 = 785 for calving, so 784 is flagged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZyklusTest,
    ::testing::Values(
        // Calving 01.01.2009 = day 0.
        ZyklusCase{"heat_45_after_calving_passes", 45, N, N, N, 0, N, {}},
        ZyklusCase{"heat_73_after_calving", 73, N, N, N, 0, N, {"Rindern - Kalbung"}},
        ZyklusCase{"heat_20_bound", 20, N, N, N, 0, N, {}},
        ZyklusCase{"heat_60_bound", 60, N, N, N, 0, N, {}},
        ZyklusCase{"heat_19", 19, N, N, N, 0, N, {"Rindern - Kalbung"}},
        ZyklusCase{"heat_61", 61, N, N, N, 0, N, {"Rindern - Kalbung"}},
        // Before the calving the heat is expected 285 + 42 - 40 = 287 days earlier.
        ZyklusCase{"heat_287_before_passes", -287, N, N, N, 0, N, {}},
        ZyklusCase{"heat_same_day_uses_before_interval", 0, N, N, N, 0, N, {"Rindern - Kalbung"}},
        ZyklusCase{"insemination_287_before_passes", N, -287, N, N, 0, N, {}},
        ZyklusCase{"insemination_306_before", N, -306, N, N, 0, N, {"Besamung - Kalbung"}},
        ZyklusCase{"insemination_305_before_bound", N, -305, N, N, 0, N, {}},
        ZyklusCase{"insemination_42_after_passes", N, 42, N, N, 0, N, {}},
        ZyklusCase{"pregnancy_check_21_after_insemination", N, 0, 21, N, N, N, {}},
        ZyklusCase{"pregnancy_check_42_after_insemination", N, 0, 42, N, N, N,
                   {"Besamung - Trächtigkeitsfeststellung"}},
        ZyklusCase{"pregnancy_check_before_insemination", N, 0, -264, N, N, N, {}},
        ZyklusCase{"dry_245_after_insemination", N, 0, N, 245, N, N, {}},
        ZyklusCase{"dry_200_after_insemination", N, 0, N, 200, N, N, {"Besamung - Trockenstellung"}},
        ZyklusCase{"dry_40_before_insemination", N, 0, N, -40, N, N, {}},
        // Birth-date minimums: heat 502, insemination 500, check 521, dry 745, calving 785.
        ZyklusCase{"heat_498_after_birth", 498, N, N, N, N, 0, {"Geburtsdatum - Rindern"}},
        ZyklusCase{"heat_502_after_birth", 502, N, N, N, N, 0, {}},
        ZyklusCase{"insemination_499_after_birth", N, 499, N, N, N, 0, {"Geburtsdatum - Besamung"}},
        ZyklusCase{"check_520_after_birth", N, N, 520, N, N, 0, {"Geburtsdatum - Trächtigkeitsfeststellung"}},
        ZyklusCase{"dry_744_after_birth", N, N, N, 744, N, 0, {"Geburtsdatum - Trockenstellung"}},
        ZyklusCase{"calving_784_after_birth", N, N, N, N, 784, 0, {"Geburtsdatum - Kalbung"}},
        ZyklusCase{"calving_785_after_birth", N, N, N, N, 785, 0, {}},
        ZyklusCase{"birth_only_nothing", N, N, N, N, N, 0, {}},
        ZyklusCase{"several_in_table_order", 800, 0, 100, N, 790, -450,
                   {"Rindern - Kalbung", "Besamung - Kalbung", "Besamung - Trächtigkeitsfeststellung",
                    "Geburtsdatum - Besamung"}},
        ZyklusCase{"both_switches_off", 73, -400, 50, 5, 0, -10, {}, 0, 0},
        ZyklusCase{"pairs_off_birth_on", 73, N, N, N, 0, -10, {"Geburtsdatum - Rindern", "Geburtsdatum - Kalbung"}, 0, 1},
        ZyklusCase{"pairs_on_birth_off", 73, N, N, N, 0, -10, {"Rindern - Kalbung"}, 1, 0}),
    [](const auto &p) { return std::string(p.param.name); });

// 15.03.2009 is 73 days after 01.01.2009. With tolerance 20 the bound is 40 + 20 = 60, so the pair
// is flagged. With tolerance 33 the bound is 40 + 33 = 73 and the date passes, so the bound is
// inclusive.
TEST(Zyklusdatenabweichungen, ToleranceArgumentCounts)
{
    Settings s;
    s.setTageKalbungRindern(40);
    s.setZyklusPruefen(1);
    s.setGeburtsdatumPruefen(0);
    const QString kalbung = QStringLiteral("01.01.2009");
    const QString rindern = QStringLiteral("15.03.2009"); // 73 days
    EXPECT_EQ(zyklusdatenabweichungen(s, rindern, {}, {}, {}, kalbung, {}, 20),
              QStringList{QStringLiteral("Rindern - Kalbung")});
    EXPECT_TRUE(zyklusdatenabweichungen(s, rindern, {}, {}, {}, kalbung, {}, 33).isEmpty());
}

} // namespace
