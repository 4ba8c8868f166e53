/*
 * Drives the booking window Bewegungsdaten through the fixture's herd grid and database, and
 * checks what it shows and writes for each booking kind. The Window fixture fills a six-row herd
 * in SetUp. open() sets the context's input mode to the kind, builds the window with a recompute
 * callback, then opens and activates it. Most tests then edit entry() fields, store, switch kinds
 * or move along the grid. They read back the entry, the booking list, the UI texts or the
 * database, so every expectation below is what the window must do, not how it does it.
 */
#include "bookingfixture.h"

#include "booking/bewegungsdaten.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::booking;
using kerfa::test::countRows;

namespace {

// Fixture shared by most tests here and by Moving. Each test gets a fresh TestContext and an empty
// recomputed list, so recompute calls never carry over between tests.
class Window : public ::testing::Test
{
protected:
    // Row 1's fourth field is the date later expected as kind 1's next-date tip. The third field
    // is nonzero only on rows 2 and 5, the cows named below.
    void SetUp() override
    {
        // Cows on rows 2 and 5 of 6; row 3 is male.
        kerfa::test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 0, QStringLiteral("01.07.2009")},
                                  {QStringLiteral("DE 2"), QStringLiteral("W"), 1, {}},
                                  {QStringLiteral("DE 3"), QStringLiteral("M"), 0, {}},
                                  {QStringLiteral("DE 4"), QStringLiteral("W"), 0, {}},
                                  {QStringLiteral("DE 5"), QStringLiteral("W"), 3, {}},
                                  {QStringLiteral("DE 6"), QStringLiteral("W"), 0, {}}});
    }
    // Unless realRecompute is set, the recompute hook only records the animal ID it was called
    // for, so tests can count how often and for whom the window asks. With it set, the standard
    // recompute writes to the database.
    Bewegungsdaten open(int kind, bool realRecompute = false)
    {
        // Kinds as the tests use them: 0 is the one whose header shows Rindern, 8 is the feed kind
        // and 9 the note kind.
        t.ctx.Eingabemodus = QString::number(kind);
        Bewegungsdaten w(t.ctx, {},
                         realRecompute ? Bewegungsdaten::standardRecompute()
                                       : Bewegungsdaten::Recompute([this](AppContext &, qint64 id, const QString &,
                                                                          const QString &) { recomputed << id; }));
        w.open();
        w.activate();
        // The recording callback captures this fixture, so the fixture must outlive the returned
        // window; each test keeps both alive together.
        return w;
    }
    // Grid rows count from 1, matching the herd rows in SetUp; the ID cell holds the animal's
    // database key.
    qint64 idOf(int row) { return t.grid.cell(row, QStringLiteral("ID")).toLongLong(); }

    kerfa::test::TestContext t;
    // Animal IDs passed to the recording recompute hook, in call order.
    QList<qint64> recomputed;
};

// Checks the first animal's header and the defaults of kinds 0 and 1. KostenRindern 12.5 shows as
// 12,50, with a decimal comma and two places, while kind 1 starts at 0,00 with NK K.
TEST_F(Window, OpensWithHeaderDefaultsAndNextDate)
{
    t.settings.setKostenRindern(12.5);
    Bewegungsdaten w = open(0);
    EXPECT_EQ(w.beztier()[0], QStringLiteral("DE 1"));
    EXPECT_EQ(w.entry().tdat, QStringLiteral("15.06.2009"));
    EXPECT_EQ(w.entry().value(0, QStringLiteral("Kosten")), QStringLiteral("12,50"));
    EXPECT_EQ(w.entry().bezueber, QStringLiteral("Rindern"));
    EXPECT_TRUE(w.entry().beziVisible[1] && w.entry().beziVisible[2] && !w.entry().beziVisible[3]);
    EXPECT_EQ(w.nextDateTip(), QString());   // N_Rindern is empty
    w.switchKind(1);
    // Kind 1's tip is the date given to row 1 in SetUp; nextDate() then copies it into the booking
    // date.
    EXPECT_EQ(w.nextDateTip(), QStringLiteral("01.07.2009"));
    EXPECT_EQ(w.entry().value(1, QStringLiteral("Kosten")), QStringLiteral("0,00"));
    EXPECT_EQ(w.entry().value(1, QStringLiteral("NK")), QStringLiteral("K"));
    EXPECT_EQ(w.entry().eingabeart[0], 2);
    w.nextDate();
    EXPECT_EQ(w.entry().tdat, QStringLiteral("01.07.2009"));
}

// A typed value is dropped when its kind is left and re-entered. The recompute hook fires only
// when a kind is left after store(): one store gives one call for row 1's animal, and a further
// switch without a store gives none.
TEST_F(Window, KindSwitchResetsDefaultsAndRecomputesOnlyAfterAChange)
{
    Bewegungsdaten w = open(4);
    EXPECT_EQ(w.entry().value(4, QStringLiteral("Mehrling")), QStringLiteral("1 = Einling"));
    w.entry().setValue(4, QStringLiteral("NameKalb"), QStringLiteral("Typed"));
    w.switchKind(0);
    EXPECT_FALSE(w.entry().komVisible[2]);
    w.switchKind(4);
    EXPECT_EQ(w.entry().value(4, QStringLiteral("NameKalb")), QString());
    // Switching kinds without storing has asked for no recompute.
    EXPECT_TRUE(recomputed.isEmpty());
    w.switchKind(0);
    w.store(0);
    w.switchKind(1);
    EXPECT_EQ(recomputed, QList<qint64>{idOf(1)});
    w.switchKind(2);
    EXPECT_EQ(recomputed.size(), 1);
}

// Runs with the standard recompute, so the animal's database columns really change.
TEST_F(Window, NoteIsStoredOnlyAfterARealEdit)
{
    t.db().update(QStringLiteral("Tierdaten"), idOf(1),
                  {{QStringLiteral("Notizdatum"), QDate(2008, 1, 2)}, {QStringLiteral("NotizText"), QStringLiteral("alt")}});
    Bewegungsdaten w = open(9, true);
    // The note date field shows the booking date, not the stored 2008 date; the stored text is
    // shown as it is.
    EXPECT_EQ(w.noteDate(), QStringLiteral("15.06.2009"));
    EXPECT_EQ(w.noteText(), QStringLiteral("alt"));
    // A booking in another kind does not overwrite the stored note date.
    w.switchKind(0);
    w.store(0);
    w.close();
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Notizdatum from Tierdaten where ID = ?"), {idOf(1)}).toDate(),
              QDate(2008, 1, 2));
    w.switchKind(9);
    w.noteText() = QStringLiteral("neu");
    // notesEdited() marks the note as changed, which is what lets the next kind switch write text
    // and date.
    w.notesEdited();
    // Cleared so the check below sees only the tables reported by this switch.
    t.gemeldeteTabellen.clear();
    w.switchKind(0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select NotizText from Tierdaten where ID = ?"), {idOf(1)}).toString(),
              QStringLiteral("neu"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Notizdatum from Tierdaten where ID = ?"), {idOf(1)}).toDate(),
              QDate(2009, 6, 15));
    // The pass at the kind switch, after the window's close, told its commit at once.
    EXPECT_EQ(t.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
    // The register's pass has brought the cycle dates up to date.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select L_Rindern from Tierdaten where ID = ?"), {idOf(1)}).toDate(),
              QDate(2009, 6, 15));
}

// One navigation case: window kind, starting grid row, which move button, direction, and the row
// expected after the move.
struct MoveCase
{
    const char *name;
    int kind;
    int from;
    int button;   // 0 animal, 1 female, 2 cow
    bool next;
    int to;
};

// Parameterised over MoveCase on the Window fixture's six-row herd.
class Moving : public Window, public ::testing::WithParamInterface<MoveCase>
{
};

// Both the grid's current row and the animal the window shows must follow the move.
TEST_P(Moving, WrapsAroundTheHerdGrid)
{
    const MoveCase &c = GetParam();
    Bewegungsdaten w = open(c.kind);
    t.grid.setCurrentRow(c.from);
    if (c.button == 0)
        w.moveAnimal(c.next);
    else if (c.button == 1)
        w.moveFemale(c.next);
    else
        w.moveCow(c.next);
    EXPECT_EQ(t.grid.currentRow(), c.to);
    EXPECT_EQ(w.shownId(), idOf(c.to));
}

// Cases over the SetUp herd. Animal moves wrap 6→1 and 1→6. Cow moves visit only rows 2 and 5,
// wrapping 5→2. The female move from row 2 skips male row 3 and lands on 4. The lambda names each
// case by its name field.
INSTANTIATE_TEST_SUITE_P(Buttons, Moving,
                         ::testing::Values(MoveCase{"NextAnimalFromLast", 6, 6, 0, true, 1},
                                           MoveCase{"PreviousAnimalFromFirst", 6, 1, 0, false, 6},
                                           MoveCase{"NextCowWraps", 0, 5, 2, true, 2},
                                           MoveCase{"PreviousCow", 0, 2, 2, false, 5},
                                           MoveCase{"NextFemaleSkipsMale", 0, 2, 1, true, 4}),
                         [](const auto &p) { return std::string(p.param.name); });

// Store on row 1, then move to the next cow. The recompute runs for the animal left behind (row
// 1), the grid is on row 2, and the list shows none of row 1's bookings.
TEST_F(Window, MovingRecomputesTheAnimalLeftFirst)
{
    Bewegungsdaten w = open(0);
    w.store(0);
    w.moveCow(true);
    EXPECT_EQ(recomputed, QList<qint64>{idOf(1)});
    EXPECT_EQ(t.grid.currentRow(), 2);
    EXPECT_EQ(w.listRows().size(), 0u);
}

// Replaces the herd with two males. Both moves report their fixed message and leave the current
// row where it was.
TEST_F(Window, NoFemaleLeavesRowAndList)
{
    kerfa::test::showHerd(t, {{QStringLiteral("BULLE 1"), QStringLiteral("M"), 0, {}},
                              {QStringLiteral("BULLE 2"), QStringLiteral("M"), 0, {}}});
    Bewegungsdaten w = open(6);
    t.grid.setCurrentRow(2);
    w.moveFemale(true);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Keine weiblichen Tiere gefunden!"));
    EXPECT_EQ(t.grid.currentRow(), 2);
    w.moveCow(false);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Keine Kühe gefunden!"));
}

// With one cow on row 2, moving to the next cow from there reaches that same cow again instead of
// failing.
TEST_F(Window, OnlyCowIsReachedAgain)
{
    kerfa::test::showHerd(t, {{QStringLiteral("A"), QStringLiteral("W"), 0, {}},
                              {QStringLiteral("B"), QStringLiteral("W"), 2, {}}});
    Bewegungsdaten w = open(0);
    t.grid.setCurrentRow(2);
    w.moveCow(true);
    EXPECT_EQ(t.grid.currentRow(), 2);
}

// Stores one treatment and takes the listed row back into the entry. Menge 2,5 returns formatted
// as 2,50 and is also kept as alteMenge 2.5; medicine and waiting time return unchanged.
TEST_F(Window, TakingARowFillsFieldsByWayOfTaking)
{
    Bewegungsdaten w = open(6);
    w.entry().setValue(6, QStringLiteral("Medikament"), QStringLiteral("Penicillin"));
    w.entry().setValue(6, QStringLiteral("Menge"), QStringLiteral("2,5"));
    w.entry().setValue(6, QStringLiteral("WartezeitMilch"), QStringLiteral("5"));
    w.store(0);
    w.switchKind(6);
    ASSERT_EQ(w.listRows().size(), 1u);
    w.takeRow(1);
    EXPECT_EQ(w.entry().value(6, QStringLiteral("Menge")), QStringLiteral("2,50"));
    EXPECT_FLOAT_EQ(w.alteMenge(), 2.5f);
    EXPECT_EQ(w.entry().value(6, QStringLiteral("Medikament")), QStringLiteral("Penicillin"));
    EXPECT_EQ(w.entry().value(6, QStringLiteral("WartezeitMilch")), QStringLiteral("5"));
    EXPECT_EQ(w.entry().tdat, QStringLiteral("15.06.2009"));
}

// One feed type with usual amount 20. Picking it fills Menge 20,00, Trocken 20 × 350 = 7000,00 and
// Kosten 20 × 15 / 100 = 3,00, the same per-dt cost rule as in the Futterzeile test.
TEST_F(Window, PickingAFeedTypeFillsAmountsPerUsualAmount)
{
    t.db().insert(QStringLiteral("FutterOptionen"), {{QStringLiteral("Futterart"), QStringLiteral("Heu")},
                                                     {QStringLiteral("Menge"), 20.0},
                                                     {QStringLiteral("Trocken"), 350.0},
                                                     {QStringLiteral("Kosten"), 15.0},
                                                     {QStringLiteral("Sommerfutter"), QStringLiteral("N")}});
    Bewegungsdaten w = open(8);
    EXPECT_EQ(w.entry().komItems[0], QStringList{QStringLiteral("Heu")});
    w.entry().kom[0] = QStringLiteral("Heu");
    w.pickItem(0);
    EXPECT_EQ(w.entry().value(8, QStringLiteral("Menge")), QStringLiteral("20,00"));
    EXPECT_EQ(w.entry().value(8, QStringLiteral("Trocken")), QStringLiteral("7000,00"));
    EXPECT_EQ(w.entry().value(8, QStringLiteral("Kosten")), QStringLiteral("3,00"));
    EXPECT_EQ(w.entry().value(8, QStringLiteral("Sommer")), QStringLiteral("N"));
}

// Both seasons start at zero. Three summer bookings then add up in the first two columns: costs
// 12,5 + 7,5 + 1 = 21.00 and amounts 20 + 10 + 3 = 33.00. The totals use a decimal point, not the
// entry's comma.
TEST_F(Window, FeedTotalsPerSeason)
{
    Bewegungsdaten w = open(8);
    EXPECT_EQ(w.feedTotals(), (QStringList{QStringLiteral("Sommer\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00"),
                                           QStringLiteral("Winter\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00")}));
    for (const auto &[menge, kosten, sommer] :
         {std::tuple{"20", "12,5", "J"}, std::tuple{"10", "7,5", "J"}, std::tuple{"3", "1", "j"}}) {
        w.entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("Heu"));
        w.entry().setValue(8, QStringLiteral("Menge"), QString::fromLatin1(menge));
        w.entry().setValue(8, QStringLiteral("Kosten"), QString::fromLatin1(kosten));
        w.entry().setValue(8, QStringLiteral("Sommer"), QString::fromLatin1(sommer));
        w.store(0);
    }
    // The lower-case j was corrected to "J" by the store; that row is summer feed too.
    EXPECT_EQ(w.feedTotals().front(), QStringLiteral("Sommer\t21.00\t33.00\t0.00\t0.00\t0.00\t0.00"));
}

// Dropping Futterdaten after opening makes the next list read fail. The window shows one critical
// message with the fixed opening sentence, leaves the list empty and still shows the first animal.
TEST_F(Window, AFailedReadNamesWhatCouldNotBeReadAndTheWindowGoesOn)
{
    Bewegungsdaten w = open(8);
    t.db().exec(QStringLiteral("DROP TABLE Futterdaten"));
    t.ui.clear();
    w.bewegungenlisten();
    ASSERT_FALSE(t.ui.shown.isEmpty());
    EXPECT_EQ(t.ui.shown.front().icon, Ui::Icon::Critical);
    EXPECT_TRUE(t.ui.shown.front().text.startsWith(QStringLiteral("Die Buchungen konnten nicht gelesen werden.\n\n")))
        << t.ui.shown.front().text.toStdString();
    EXPECT_TRUE(w.listRows().empty());
    EXPECT_EQ(w.beztier()[0], QStringLiteral("DE 1"));
}

TEST_F(Window, MilkingDaysFromTheNewestTest)
{
    t.settings.setMelktageStandard(30);
    Bewegungsdaten w = open(5);
    EXPECT_EQ(w.entry().value(5, QStringLiteral("Melktage")), QStringLiteral("30"));
    t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2009, 3, 1)},
                                               {QStringLiteral("Kennung"), idOf(1)}});
    // A short date such as 1504 is completed to 15.04.2009 when the date field is left.
    w.entry().tdat = QStringLiteral("1504");
    w.leaveDate();
    EXPECT_EQ(w.entry().tdat, QStringLiteral("15.04.2009"));
    EXPECT_EQ(w.entry().value(5, QStringLiteral("Melktage")), QStringLiteral("45"));
    // 20.2. lies before the test date, so the count turns negative: 28 − 20 + 1 = 9 days back.
    w.entry().tdat = QStringLiteral("20.2.");
    w.leaveDate();
    EXPECT_EQ(w.entry().value(5, QStringLiteral("Melktage")), QStringLiteral("-9"));
}

// Lactations 1 and 3 are on record, so the calving entry offers 3 + 1 = 4, and the sire comes from
// the insemination. Only after a list row is taken does the calf take-over become possible.
TEST_F(Window, CalvingPresetsLactationAndSire)
{
    t.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Datum"), QDate(2008, 9, 1)},
                                               {QStringLiteral("LNrBulle"), QStringLiteral("DE 99")},
                                               {QStringLiteral("NameBulle"), QStringLiteral("Max")},
                                               {QStringLiteral("Kennung"), idOf(1)}});
    for (int lakt : {1, 3})
        t.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), QDate(2007 + lakt, 1, 1)},
                                                         {QStringLiteral("Laktation"), lakt},
                                                         {QStringLiteral("Kennung"), idOf(1)}});
    Bewegungsdaten w = open(4);
    EXPECT_EQ(w.entry().value(4, QStringLiteral("Laktation")), QStringLiteral("4"));
    EXPECT_EQ(w.entry().value(4, QStringLiteral("LNrVater")), QStringLiteral("DE 99"));
    EXPECT_EQ(w.entry().value(4, QStringLiteral("NameVater")), QStringLiteral("Max"));
    EXPECT_TRUE(w.calfButtonVisible());
    EXPECT_FALSE(w.canTakeOverCalf());
    w.takeRow(2);
    EXPECT_TRUE(w.canTakeOverCalf());
}

// Three bookings are inserted out of order. By default the list starts with the oldest; after
// BuchungenAbsteigend is set and the kind reloaded, it starts with the newest.
TEST_F(Window, ListIsSortedByDateAsTheSettingSays)
{
    for (int d : {5, 1, 9})
        t.db().insert(QStringLiteral("Rindern"),
                      {{QStringLiteral("Datum"), QDate(2009, 6, d)}, {QStringLiteral("Kennung"), idOf(1)}});
    Bewegungsdaten w = open(0);
    EXPECT_EQ(w.listCell(1, QStringLiteral("Datum")), QStringLiteral("01.06.2009"));
    t.settings.setBuchungenAbsteigend(1);
    w.switchKind(0);
    EXPECT_EQ(w.listCell(1, QStringLiteral("Datum")), QStringLiteral("09.06.2009"));
}

} // namespace

// Four feed texts, one a case duplicate: the pick list keeps three, with Äpfel first as German
// order expects, and either spelling of Heu in the middle.
TEST_F(Window, PickListHoldsEachTextOnceWhateverItsCaseInGermanOrder)
{
    for (const char *art : {"Heu", "Zuckerrüben", "HEU", "Äpfel"})
        t.db().insert(QStringLiteral("FutterOptionen"), {{QStringLiteral("Futterart"), QString::fromUtf8(art)}});
    Bewegungsdaten w = open(8);
    const QStringList items = w.entry().komItems[0];
    ASSERT_EQ(items.size(), 3) << items.join(u'|').toStdString();
    EXPECT_EQ(items[0], QStringLiteral("Äpfel"));
    EXPECT_EQ(items[1].toLower(), QStringLiteral("heu"));
    EXPECT_EQ(items[2], QStringLiteral("Zuckerrüben"));
}
