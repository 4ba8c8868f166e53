/*
 * Unit tests for ArbeitsplanOptionen and vorDemLauf. They cover reading options from settings with
 * bounded fallbacks, writing them back, and turning chosen rule names into semicolon-framed text
 * and back. They also cover the checks and corrections made to the options before a work-plan run.
 * Each test builds its own test::TestContext, whose settings start fresh and whose ui records
 * every text shown, so the expectations read defaults, stored slots and messages from that one
 * context.
 */
#include "testcontext.h"

#include "workplan/arbeitsplanoptionen.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::workplan;

namespace {

// Heading that vorDemLauf puts before its reasons. The parameterised test compares the whole text,
// so each reason must end with a newline and the reasons must follow in a fixed order.
const QString kNicht = QStringLiteral("Die Arbeitspläne können nicht berechnet werden, weil...\n\n");

TEST(ArbeitsplanOptionen, ErsterAufrufUndRundreise)
{
    test::TestContext t;
    // A fresh context gives the defaults: a 20-day period, due mark "X", free mark ".", no column
    // ticked and no rule chosen.
    ArbeitsplanOptionen o = ArbeitsplanOptionen::ausEinstellungen(t.settings);
    EXPECT_EQ(o.zeitraumlaenge, 20);
    EXPECT_EQ(o.markeFaellig, QStringLiteral("X"));
    EXPECT_EQ(o.markeFrei, QStringLiteral("."));
    EXPECT_EQ(o.spalten, (std::array<bool, 4>{}));
    EXPECT_TRUE(o.gewaehlt.isEmpty());

    o.zeitraumlaenge = 55;
    o.milchsperre = o.betriebstermine = o.separat = true;
    o.spalten = {false, true, false, true};
    o.sortierung = 3;
    o.gewaehlt = {QStringLiteral("Erstbesamung"), QStringLiteral("Rindern")};
    o.markeFaellig = QStringLiteral("#");
    o.markeFrei = QStringLiteral(" ");
    // Writing back joins the chosen names as ";Erstbesamung;Rindern;", each one framed by
    // semicolons, which is the form regelnAusText reads.
    o.inEinstellungen(t.settings);
    EXPECT_EQ(t.settings.arbeitsplanArbeiten(), QStringLiteral(";Erstbesamung;Rindern;"));
    EXPECT_EQ(t.settings.wert(205), 1);
    EXPECT_EQ(t.settings.wert(168), 1);
    // Reading back must give every changed value again, while the flags left false must stay
    // false, so no flag is taken for another.
    const ArbeitsplanOptionen r = ArbeitsplanOptionen::ausEinstellungen(t.settings);
    EXPECT_EQ(r.zeitraumlaenge, 55);
    EXPECT_TRUE(r.milchsperre && r.betriebstermine && r.separat);
    EXPECT_FALSE(r.fleischsperre || r.tiertermine || r.nurWeiblich);
    EXPECT_EQ(r.spalten, o.spalten);
    EXPECT_EQ(r.sortierung, 3);
    EXPECT_EQ(r.markeFaellig, QStringLiteral("#"));
    EXPECT_EQ(r.markeFrei, QStringLiteral(" "));
}

TEST(ArbeitsplanOptionen, BeschaedigteSlots)
{
    test::TestContext t;
    // Out-of-range slots are bounded on reading: a period of 30000 becomes 363 and a sort index of
    // 7 falls back to 0.
    t.settings.setArbeitsplanZeitraum(30000);
    t.settings.setArbeitsplanSortierung(7);
    // An empty due mark falls back to "X", and a free mark of "---" is cut to its first character.
    t.settings.setText(25, QString());
    t.settings.setText(26, QStringLiteral("---"));
    ArbeitsplanOptionen o = ArbeitsplanOptionen::ausEinstellungen(t.settings);
    EXPECT_EQ(o.zeitraumlaenge, 363);
    EXPECT_EQ(o.sortierung, 0);
    EXPECT_EQ(o.markeFaellig, QStringLiteral("X"));
    EXPECT_EQ(o.markeFrei, QStringLiteral("-"));
    // Negative slots: a period of -4 is raised to 0 and a sort index of -1 falls back to 0.
    t.settings.setArbeitsplanZeitraum(-4);
    t.settings.setArbeitsplanSortierung(-1);
    o = ArbeitsplanOptionen::ausEinstellungen(t.settings);
    EXPECT_EQ(o.zeitraumlaenge, 0);
    EXPECT_EQ(o.sortierung, 0);
}

TEST(ArbeitsplanOptionen, RegelnNurMitSemikolonGerahmt)
{
    const QStringList liste{QStringLiteral("Besamung"), QStringLiteral("Erstbesamung"), QStringLiteral("Kalbung")};
    // Only names framed by semicolons are found, and the match is case-sensitive. ";kalbung;" does
    // not pick Kalbung, and ";Erstbesamung;" does not pick Besamung although it contains that
    // word.
    EXPECT_EQ(ArbeitsplanOptionen::regelnAusText(liste, QStringLiteral(";Erstbesamung;")),
              QStringList{QStringLiteral("Erstbesamung")});
    EXPECT_EQ(ArbeitsplanOptionen::regelnAusText(liste, QStringLiteral(";kalbung;Besamung;")),
              QStringList{QStringLiteral("Besamung")});
    // Text without semicolons yields no name, and an empty list is written as a single ";".
    EXPECT_TRUE(ArbeitsplanOptionen::regelnAusText(liste, QStringLiteral("Kalbung Besamung")).isEmpty());
    EXPECT_EQ(ArbeitsplanOptionen::regelnAlsText({}), QStringLiteral(";"));
}

// One row of the parameter table: the plan form (0 for the list and 1 for the table, going by the
// case names), the period length in days, the start date text and the expected reasons.
struct Vorlauf
{
    const char *name;
    int form;
    int laenge;
    const char *start;
    const char *meldung; // empty: runs
};

class VorlaufPruefung : public ::testing::TestWithParam<Vorlauf>
{
};

TEST_P(VorlaufPruefung, ZeitraumBefunde)
{
    const Vorlauf &p = GetParam();
    test::TestContext t;
    ArbeitsplanOptionen o;
    o.zeitraumlaenge = p.laenge;
    // vorDemLauf returns whether the run may go ahead. On refusal it shows one message, which is
    // the heading followed by all reasons.
    const bool laeuft = vorDemLauf(o, p.form, QString::fromUtf8(p.start), {QStringLiteral("A")}, t.ui);
    const QString meldung = QString::fromUtf8(p.meldung);
    EXPECT_EQ(laeuft, meldung.isEmpty());
    EXPECT_EQ(t.ui.lastText(), meldung.isEmpty() ? QString() : kNicht + meldung);
}

// 27 days is the four-week period that the table form accepts. 55 days is refused for the table
// but runs as a list. BeidesFalsch shows that the date reason comes before the length reason, and
// that 363 days gets the same 8-week text. An empty start date counts as a wrong date.
INSTANTIATE_TEST_SUITE_P(
    Fenster, VorlaufPruefung,
    ::testing::Values(
        Vorlauf{"ListeAchtWochen", 0, 55, "15.06.2009", ""},
        Vorlauf{"TabelleVierWochen", 1, 27, "15.06.2009", ""},
        Vorlauf{"TabelleAchtWochen", 1, 55, "15.06.2009",
                "...der Tabellarische Arbeitsplan für max. 4 Wochen erstellt werden kann (nicht 8 Wochen).\n"},
        Vorlauf{"BeidesFalsch", 1, 363, "31.02.2009",
                "...die Berechnungszeiträume falsche Datumangaben enthalten.\n"
                "...der Tabellarische Arbeitsplan für max. 4 Wochen erstellt werden kann (nicht 8 Wochen).\n"},
        Vorlauf{"LeeresDatum", 0, 20, "", "...die Berechnungszeiträume falsche Datumangaben enthalten.\n"}),
    [](const auto &p) { return std::string(p.param.name); });

// The corrections vorDemLauf makes are kept in the options and the run still proceeds. Equal marks
// keep "X" as the due mark, reset the free mark to "." and show a notice. With no column ticked,
// all four are ticked. With no rule chosen, every listed rule is chosen.
TEST(Vorlauf, KorrekturenBleiben)
{
    test::TestContext t;
    ArbeitsplanOptionen o;
    o.markeFaellig = QStringLiteral("X");
    o.markeFrei = QStringLiteral("X");
    o.sortierung = 3;
    const QStringList alle{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    ASSERT_TRUE(vorDemLauf(o, 0, QStringLiteral("15.06.2009"), alle, t.ui));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Sie dürfen keinesfalls für die vorhandenen und freien Termine das gleiche "
                                              "Zeichen verwenden. Kerfa ersetzt deshalb Ihre Angaben durch Standard-Werte."));
    EXPECT_EQ(o.markeFaellig, QStringLiteral("X"));
    EXPECT_EQ(o.markeFrei, QStringLiteral("."));
    EXPECT_EQ(o.spalten, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(o.gewaehlt, alle);

    // Empty marks: "X" and a blank; the sort key's column is ticked; the choice keeps list order.
    t.ui.clear();
    o = ArbeitsplanOptionen{};
    o.markeFaellig = QStringLiteral(" ");
    o.markeFrei.clear();
    o.spalten = {true, false, false, false};
    o.sortierung = 2;
    o.gewaehlt = {QStringLiteral("C"), QStringLiteral("A")};
    ASSERT_TRUE(vorDemLauf(o, 1, QStringLiteral("15.06.2009"), alle, t.ui));
    EXPECT_TRUE(t.ui.shown.isEmpty());
    EXPECT_EQ(o.markeFaellig, QStringLiteral("X"));
    EXPECT_EQ(o.markeFrei, QStringLiteral(" "));
    EXPECT_EQ(o.spalten, (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ(o.gewaehlt, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

    // With no rule list at all the run is refused with its own message, without the kNicht
    // heading.
    o = ArbeitsplanOptionen{};
    EXPECT_FALSE(vorDemLauf(o, 0, QStringLiteral("15.06.2009"), {}, t.ui));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Es sind keine Arbeitsplanoptionen vorhanden. Bitte tragen Sie unter "
                                              "Optionen / Arbeitsplanoptionen die erforderlichen Arbeitspläne ein."));
}

} // namespace
