/*
 * Tests the booking window's entry checks and its storing of bookings into each kind's table. The
 * first group feeds `bewegungpruefen` an `EntryState` and the herd grid's current sex, then
 * compares the findings in order and the field texts the checks rewrite in place. The `Store`
 * fixture shows a four-animal herd and opens a `Bewegungsdaten` window on one kind. Its tests call
 * `store`, `takeRow`, `entfernen` and `close` and inspect the database, the scripted `Ui` (queued
 * answers, shown texts, beeps) and the recompute callback. Later groups cover per-animal rollback
 * through savepoints, bad text in every field of every kind, and corrected letters in collective
 * bookings.
 */
#include "bookingfixture.h"

#include "booking/bewegungsdaten.h"
#include "booking/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace kerfa;
using namespace kerfa::booking;
using kerfa::test::Animal;
using kerfa::test::countRows;

namespace {

// ---------------------------------------------------------------- validation

struct CheckCase
{
    // Doubles as the generated test name, so each value must be unique and a valid gtest name.
    const char *name;
    // Booking kind, 0 to 8, passed both to `setValue` and to `bewegungpruefen`.
    int kind;
    const char *date;
    // Kinds 1 and 5 give `maleText` for "M"; kinds 6 and 8 accept a male animal.
    const char *sex;                               // herd grid's current animal
    // A std::map, so the fields are written in key order, not in the order the case lists them.
    std::map<QString, QString> fields;             // column -> typed text
    // Exact expected list: the count, the order and the texts must all match.
    QStringList findings;
    // Only the columns named here are read back after the checks; an empty map checks no text.
    std::map<QString, QString> corrected;          // column -> text after the checks
};

// Expected finding when a kind limited to females is checked with sex "M"; shared by the male
// cases below.
const QString maleText = QStringLiteral(
    "Sie haben ein männliches Tier ausgewählt. Zyklusdaten (Rindern, Besamungen, Trächtigkeitsfeststellungen, "
    "Trockenstellungen, Kalbungen und MLP-Daten) können nur bei weiblichen Tieren eingetragen werden.");

// Worked cases: with sex "M" the date finding comes first, then `maleText`, and the kind's own
// checks stop. So "BesamNr" 0 gives no finding and "NK" stays "x". An invalid date does not stop
// the letter corrections ("k" becomes "K"). "0,5" milking days pass because the comma is the
// decimal sign. "Holstein 01 " fails because its trailing space means it does not end in two
// digits. An empty "RasseHit" draws no breed finding.
std::vector<CheckCase> checkCases()
{
    // Shared date finding, used by the empty, impossible and unparsable date cases.
    const QString dateWrong = QStringLiteral("...das Datum nicht korrekt ist.");
    return {
        {"HeatValid", 0, "15.06.2009", "W", {{"Bemerkung", "brunstig"}, {"Kosten", "abc"}}, {}, {}},
        {"EmptyDate", 0, "", "W", {}, {dateWrong}, {}},
        {"ImpossibleDate", 3, "31.02.2009", "W", {}, {dateWrong}, {}},
        {"EmptyDateAndInseminationZero", 1, "", "W", {{"BesamNr", "0"}},
         {dateWrong, QStringLiteral("...die Besamungsnummer 1 oder höher sein muß.")}, {}},
        {"InseminationFlagsCorrected", 1, "xx", "W", {{"NK", "k"}, {"Embryo", "j"}, {"BesamNr", "1"}}, {dateWrong},
         {{"NK", "K"}, {"Embryo", "J"}}},
        {"InseminationOtherLetters", 1, "15.06.2009", "W", {{"NK", "x"}, {"Embryo", ""}, {"BesamNr", "2"}}, {},
         {{"NK", "K"}, {"Embryo", "N"}}},
        {"MaleStopsKindChecks", 1, "", "M", {{"NK", "x"}, {"BesamNr", "0"}}, {dateWrong, maleText}, {{"NK", "x"}}},
        {"MaleMilkRecording", 5, "15.06.2009", "M", {{"Melktage", "0"}}, {maleText}, {}},
        {"MaleTreatmentIsFine", 6, "15.06.2009", "M", {{"Arzt", "j"}}, {}, {{"Arzt", "J"}}},
        {"PregnancyDefaultsToJ", 2, "15.06.2009", "W", {{"Erfolgreich", "?"}}, {}, {{"Erfolgreich", "J"}}},
        {"CalvingSexEmptyAndLactation", 4, "15.06.2009", "W",
         {{"Geschlecht", ""}, {"Laktation", "0"}, {"RasseHit", ""}},
         {QStringLiteral("...das Geschlecht (M)ännlich oder (W)eiblich ausgewählt werden muß."),
          QStringLiteral("...die Laktation 1 oder höher sein muß.")},
         {}},
        {"CalvingLowerCaseSexAndBreedCode", 4, "15.06.2009", "W",
         {{"Geschlecht", "w"}, {"Laktation", "2"}, {"RasseHit", "Holstein-Schwarzbunt 01"}, {"Embryo", "q"}}, {},
         {{"Geschlecht", "W"}, {"Embryo", "N"}}},
        {"CalvingBreedWithoutCode", 4, "15.06.2009", "W",
         {{"Geschlecht", "M"}, {"Laktation", "1"}, {"RasseHit", "Holstein 01 "}},
         {QStringLiteral("...die Rasse lt. Hit rechts zweistellig mit der Rassennummer enden muß.")}, {}},
        {"MilkingDaysZero", 5, "15.06.2009", "W", {{"Melktage", ""}},
         {QStringLiteral("...die Melktage höher als 0 sein müssen.")}, {}},
        {"MilkingDaysHalf", 5, "15.06.2009", "W", {{"Melktage", "0,5"}}, {}, {}},
        {"WithdrawalBeyondItsColumn", 6, "15.06.2009", "W", {{"WartezeitMilch", "99999"}, {"Arzt", "N"}},
         {QStringLiteral("...der Wert bei \"Wartezeit Milch Tage\" außerhalb des erlaubten Bereichs liegt.")}, {}},
        {"AppointmentWithoutKind", 7, "15.06.2009", "W", {{"Art", "  "}},
         {QStringLiteral("...die Terminart angegeben werden muß.")}, {}},
        {"FeedWithoutTypeAndAmount", 8, "15.06.2009", "M", {{"Futterart", ""}, {"Menge", "0,0"}, {"Sommer", "n"}},
         {QStringLiteral("...das Futtermittel eingegeben werden muß."),
          QStringLiteral("...die Futtermenge eingegeben werden muß.")},
         {{"Sommer", "N"}}},
        {"FeedSummerDefault", 8, "15.06.2009", "W", {{"Futterart", "Heu"}, {"Menge", "5"}, {"Sommer", "x"}}, {},
         {{"Sommer", "J"}}},
    };
}

class Checks : public ::testing::TestWithParam<CheckCase>
{
};

// The checks may rewrite the entry's fields, so the corrected texts are read from `entry` only
// after `bewegungpruefen` returns.
TEST_P(Checks, FindingsInOrderAndCorrections)
{
    const CheckCase &c = GetParam();
    EntryState entry;
    entry.tdat = QString::fromUtf8(c.date);
    for (const auto &[field, text] : c.fields)
        entry.setValue(c.kind, field, text);
    // The sex string stands for the grid's current animal; the returned list must match the case's
    // findings in order.
    EXPECT_EQ(bewegungpruefen(c.kind, entry, QString::fromUtf8(c.sex)), c.findings);
    for (const auto &[field, text] : c.corrected)
        EXPECT_EQ(entry.value(c.kind, field), text) << field.toStdString();
}

// The lambda turns each case's name into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(PerKind, Checks, ::testing::ValuesIn(checkCases()),
                         [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- storing

class Store : public ::testing::Test
{
protected:
    // Grid rows count from 1: row 1 is DE 01 001, which is current unless a test moves it, and row
    // 3 is the only male.
    void SetUp() override
    {
        kerfa::test::showHerd(t, {{QStringLiteral("DE 01 001"), QStringLiteral("W"), 2, {}},
                                  {QStringLiteral("DE 01 002"), QStringLiteral("W"), 0, {}},
                                  {QStringLiteral("DE 01 003"), QStringLiteral("M"), 0, {}},
                                  {QStringLiteral("DE 01 004"), QStringLiteral("W"), 1, {}}});
        // Reset here; `window()` sets the kind the window opens on.
        t.ctx.Eingabemodus = QStringLiteral("0");
        // With this setting a successful store is counted in `t.ui.beeps`; refused and failed
        // stores leave the count at 0.
        t.settings.setQuittungston(1);
        t.settings.setMelktageStandard(30);
    }
    // The animal id in a grid row's "ID" cell; tests compare it with stored "Kennung" values and
    // with recomputed ids.
    qint64 idOf(int row) { return t.grid.cell(row, QStringLiteral("ID")).toLongLong(); }
    // Sets `Eingabemodus` before constructing the window so that it opens on `kind`, then opens
    // and activates it as the tests expect.
    Bewegungsdaten window(int kind, BookingHooks hooks = {})
    {
        t.ctx.Eingabemodus = QString::number(kind);
        Bewegungsdaten w(t.ctx, std::move(hooks),
                         [this](AppContext &, qint64 id, const QString &, const QString &) { recomputed << id; });
        w.open();
        w.activate();
        return w;
    }

    kerfa::test::TestContext t;
    // Filled by the window's recompute callback; the first test that checks it shows nothing
    // arrives before `close()`.
    QList<qint64> recomputed;
};

// No animal is marked, so only the current row 1 is booked; no date is typed, so the entry's date
// is whatever the window starts with.
TEST_F(Store, HeatIsStoredWithCleanedTextsForTheCurrentAnimalEvenWhenNotMarked)
{
    Bewegungsdaten w = window(0);
    // Worked: 2 spaces plus "O'Brien sagt: " (14 characters) plus 60 x's is 76 characters.
    // Trimming leaves 74, the apostrophe becomes a backtick, and the text is cut to 50: 14
    // characters plus 36 x's.
    w.entry().setValue(0, QStringLiteral("Bemerkung"), QStringLiteral("  O'Brien sagt: ") + QString(60, u'x'));
    // German number text: the dot groups thousands and the comma is the decimal sign, so it is
    // stored as 1234.5.
    w.entry().setValue(0, QStringLiteral("Kosten"), QStringLiteral("1.234,5"));
    const StoreResult r = w.store(0);
    ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored);
    ASSERT_EQ(r.rowIds.size(), 1);
    const db::Recordset rs = t.db().query(QStringLiteral("select Datum, Bemerkung, Kosten, Kennung from Rindern"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, 0).toDate(), QDate(2009, 6, 15));
    const QString stored = rs.valueAt(0, 1).toString();
    EXPECT_EQ(stored.size(), 50);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("O`Brien sagt: xxx")));
    // After storing, the entry field shows the stored, cleaned text rather than what was typed.
    EXPECT_EQ(w.entry().value(0, QStringLiteral("Bemerkung")), stored);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 2).toDouble(), 1234.5);
    EXPECT_EQ(rs.valueAt(0, 3).toLongLong(), idOf(1));
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(w.datenGeaendert(), 1);
    EXPECT_EQ(w.listRows().size(), 1u);
    // The stored remark is added to the first list in `komItems`.
    EXPECT_TRUE(w.entry().komItems[0].contains(stored));
}

TEST_F(Store, NoCurrentAnimalIsRefusedWithoutBeep)
{
    Bewegungsdaten w = window(0);
    // Row 0 is not an animal row, so the window has no current animal to book.
    t.grid.setCurrentRow(0);
    const StoreResult r = w.store(0);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Refused);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern")), 0);
    EXPECT_EQ(t.ui.beeps, 0);
    EXPECT_TRUE(t.ui.lastText().startsWith(QStringLiteral("Es ist kein aktuelles Tier ausgewählt.")));
    EXPECT_EQ(w.datenGeaendert(), 0);
}

// An empty date and insemination number 0 give two findings; the box lists both, in check order,
// and stores nothing.
TEST_F(Store, FindingsBoxStoresNothing)
{
    Bewegungsdaten w = window(1);
    w.entry().tdat.clear();
    w.entry().setValue(1, QStringLiteral("BesamNr"), QStringLiteral("0"));
    const StoreResult r = w.store(0);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Refused);
    // Layout: the heading, a blank line, then each finding followed by its own newline.
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                              "...das Datum nicht korrekt ist.\n"
                                              "...die Besamungsnummer 1 oder höher sein muß.\n"));
    EXPECT_EQ(t.ui.shown.back().icon, Ui::Icon::None);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung")), 0);
    EXPECT_EQ(t.ui.beeps, 0);
    EXPECT_EQ(w.datenGeaendert(), 0);
}

struct CollectiveCase
{
    const char *name;
    int kind;
    Ui::Answer answer;
    // Grid rows marked before storing; row 1 is also the current animal.
    QList<int> marked;
    // Rows expected in the kind's table, and also the number of animal ids `store` reports.
    int expectedRows;
    // Only the first shown text is tested, by prefix.
    const char *message;   // start of the message or question shown
};

class Collective : public Store, public ::testing::WithParamInterface<CollectiveCase>
{
};

TEST_P(Collective, BooksTheRightAnimals)
{
    const CollectiveCase &c = GetParam();
    Bewegungsdaten w = window(c.kind);
    // Kinds 7 and 8 would otherwise be refused for their empty kind or feed fields (see the check
    // cases), so filled-in values are set to reach the collective question.
    if (c.kind == 7)
        w.entry().setValue(7, QStringLiteral("Art"), QStringLiteral("Klauenpflege"));
    if (c.kind == 8) {
        w.entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("Heu"));
        w.entry().setValue(8, QStringLiteral("Menge"), QStringLiteral("5"));
    }
    // An empty breed draws no finding, so calving can be stored.
    if (c.kind == 4)
        w.entry().setValue(4, QStringLiteral("RasseHit"), QString());
    t.grid.setMarked(c.marked);
    // Queued answer to the collective question. Calving and milk recording show a notice instead,
    // so there the answer does not change the count.
    t.ui.answers.push_back(c.answer);
    const StoreResult r = w.store(0);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(countRows(t.db(), kindSpec(c.kind).table), c.expectedRows);
    EXPECT_EQ(r.animalIds.size(), c.expectedRows);
    ASSERT_FALSE(t.ui.shown.isEmpty());
    EXPECT_TRUE(t.ui.shown.front().text.startsWith(QString::fromUtf8(c.message))) << t.ui.shown.front().text.toStdString();
}

// Worked: "HeatNo" marks 3 animals but books only the current one, giving 1 row.
// "TreatmentWithMaleYes" books male row 3 as well. Calving and milk recording refuse collective
// booking outright and store 1 row for the current animal. The message texts, spacing included,
// are matched as they stand.
INSTANTIATE_TEST_SUITE_P(
    KindsAndAnswers, Collective,
    ::testing::Values(
        CollectiveCase{"HeatYes", 0, Ui::Answer::Yes, {1, 2, 4}, 3,
                       "Es sind mehere Tiere ausgewählt. Soll die Buchung bei allen 3 Tieren vorgenommen werden?"},
        CollectiveCase{"HeatNo", 0, Ui::Answer::No, {1, 2, 4}, 1, "Es sind mehere Tiere ausgewählt."},
        CollectiveCase{"TreatmentWithMaleYes", 6, Ui::Answer::Yes, {1, 3}, 2, "Es sind mehere Tiere ausgewählt."},
        CollectiveCase{"AppointmentYes", 7, Ui::Answer::Yes, {2, 3, 4}, 3, "Es sind mehere Tiere ausgewählt."},
        CollectiveCase{"FeedYes", 8, Ui::Answer::Yes, {1, 2}, 2, "Es sind mehere Tiere ausgewählt."},
        CollectiveCase{"CalvingRefusesCollective", 4, Ui::Answer::Yes, {1, 2}, 1,
                       "Es sind  2Tiere ausgewählt. Beachten Sie, daß Sammelbuchungen bei Kalbungen und MLP-Daten "
                       "nicht möglich sind.\n\nDie Buchung wird deshalb nur beim aktuellen Tier DE 01 001 vorgenommen."},
        CollectiveCase{"MilkRecordingRefusesCollective", 5, Ui::Answer::Yes, {1, 2, 4}, 1,
                       "Es sind  3Tiere ausgewählt. Beachten Sie, daß Sammelbuchungen bei Kalbungen"}),
    [](const auto &p) { return std::string(p.param.name); });

// Pregnancy checks with male row 3 among the marked animals: the whole booking is refused and
// names the male, so the two females are not booked either.
TEST_F(Store, CollectiveBookingOfAFemaleKindNamesMaleTargetsAndStoresNothing)
{
    Bewegungsdaten w = window(2);
    t.grid.setMarked({1, 3, 4});
    t.ui.answers.push_back(Ui::Answer::Yes);
    const StoreResult r = w.store(0);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Refused);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Traechtigkeitsfeststellung")), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die ausgewählten Tiere DE 01 003 männlich sind.")));
    EXPECT_EQ(t.ui.beeps, 0);
}

TEST_F(Store, EveryCollectivelyBookedAnimalIsRecomputed)
{
    // Cleared so that only reports made by this test are counted.
    t.gemeldeteTabellen.clear();
    Bewegungsdaten w = window(0);
    t.grid.setMarked({1, 2, 4});
    t.ui.answers.push_back(Ui::Answer::Yes);
    w.store(0);
    // Recomputing is deferred: `store` only collects the booked animals.
    EXPECT_TRUE(recomputed.isEmpty());
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty()) << "told when the window closes";
    w.close();
    // On close each booked animal is recomputed once, in marked-row order.
    EXPECT_EQ(recomputed, (QList<qint64>{idOf(1), idOf(2), idOf(4)}));
    // The bookings and the pass, told once.
    EXPECT_EQ(t.gemeldeteTabellen, (QList<QStringList>{{QStringLiteral("Rindern"), QStringLiteral("Tierdaten")}}));
    recomputed.clear();
    // A second `close()` with no new bookings recomputes nothing and reports no tables.
    w.close();
    EXPECT_TRUE(recomputed.isEmpty()) << "nothing changed since";
    EXPECT_EQ(t.gemeldeteTabellen.size(), 1);
}

// Hook for kind 1. It runs before each animal's row inside that animal's unit, takes one off
// "Anzahl" in Kesseldaten, and throws on the `failOnAnimal`-th call; `committed` counts units that
// reached their commit.
class FailingHook : public KindHook
{
public:
    int failOnAnimal = 0;
    int calls = 0;
    int committed = 0;
    void beforeRow(BookingStep &step) override
    {
        step.db.exec(QStringLiteral("update Kesseldaten set Anzahl = Anzahl - 1"));
        // The counter is raised before the comparison, so with `failOnAnimal` 2 the second animal
        // throws, after its own decrement.
        if (++calls == failOnAnimal)
            throw db::DbError(QStringLiteral("Datenträger voll."));
    }
    void afterCommit(const BookingStep &) override { ++committed; }
};

// Worked: rows 1, 2 and 4 are marked and the hook fails on the second animal. Animal 1 commits, so
// "Anzahl" goes from 10 to 9 and 1 Besamung row exists. Animal 2's decrement rolls back with its
// unit. Animal 4 is never tried, or there would be 2 rows and "Anzahl" 8.
TEST_F(Store, AFailingAnimalIsRolledBackWithItsSideEffectsAndReported)
{
    t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("B1")},
                                                  {QStringLiteral("Name"), QStringLiteral("Bulle")},
                                                  {QStringLiteral("Anzahl"), 10}});
    auto hook = std::make_shared<FailingHook>();
    hook->failOnAnimal = 2;
    BookingHooks hooks;
    // Attached only to kind 1; other kinds run without a hook.
    hooks.kinds[1] = hook;
    Bewegungsdaten w = window(1, hooks);
    t.grid.setMarked({1, 2, 4});
    t.ui.answers.push_back(Ui::Answer::Yes);
    const StoreResult r = w.store(0);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Failed);
    EXPECT_EQ(r.animalIds, QList<qint64>{idOf(1)});
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung")), 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Anzahl from Kesseldaten")).toInt(), 9);
    EXPECT_EQ(hook->committed, 1);
    EXPECT_EQ(t.ui.beeps, 0);
    // The error report names the failed animal and the database error text.
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("DE 01 002")));
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("Datenträger voll.")));
    EXPECT_EQ(w.datenGeaendert(), 1) << "the first animal's booking is stored";
}

// Shows the rules `store`'s per-animal units rely on: a released savepoint keeps its work inside
// the transaction. A savepoint left unreleased undoes its work. A nested `Transaction` left
// uncommitted is undone with its savepoint and does not stop the outer commit.
TEST_F(Store, SavepointUndoesOnlyItsUnitAndANestedFailure)
{
    db::Database &db = t.db();
    {
        db::Transaction all(db);
        {
            db::Savepoint first(db);
            db.exec(QStringLiteral("insert into Rindern (Bemerkung) values ('eins')"));
            first.release();
        }
        {
            db::Savepoint second(db);
            db.exec(QStringLiteral("insert into Rindern (Bemerkung) values ('zwei')"));
            // Locals are destroyed in reverse order: `nested` ends first, then `second` undoes the
            // 'zwei' insert.
            db::Transaction nested(db);   // left without commit: a failed part of this unit
        }
        all.commit();   // the failure went with its unit
    }
    // Only 'eins' remains after the outer commit.
    EXPECT_EQ(countRows(db, QStringLiteral("Rindern")), 1);
    {
        db::Savepoint own(db);   // outside a transaction: its own, committed by release()
        db.exec(QStringLiteral("insert into Rindern (Bemerkung) values ('drei')"));
        own.release();
    }
    EXPECT_EQ(countRows(db, QStringLiteral("Rindern")), 2);
}

// Change mode is `store(1)`. Without a taken booking only the "mark first" message appears; the
// empty-date finding is not shown, so this test shows it is raised before the checks.
TEST_F(Store, ChangeWithoutTakenBookingIsRefusedBeforeTheChecks)
{
    Bewegungsdaten w = window(1);
    w.entry().tdat.clear();
    // Only opens the findings box; `t.ui.clear()` then drops its text so that just change mode's
    // messages are compared.
    w.store(0);   // findings box
    t.ui.clear();
    w.store(1);
    EXPECT_EQ(t.ui.texts(), QStringList{QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!")});
}

// List rows count from 1 and are sorted by date; `listRows()` is indexed from 0.
TEST_F(Store, ChangeOverwritesTheTakenBookingAndReselectsItById)
{
    Bewegungsdaten w = window(0);
    for (const char *d : {"01.06.2009", "05.06.2009", "10.06.2009"}) {
        w.entry().tdat = QString::fromLatin1(d);
        w.entry().setValue(0, QStringLiteral("Bemerkung"), QString::fromLatin1(d));
        w.store(0);
    }
    ASSERT_EQ(w.listRows().size(), 3u);
    // Takes the 01.06.2009 booking; `takenId()` keeps its database id.
    w.takeRow(1);   // 01.06.2009
    const qint64 taken = w.takenId();
    // The list's current row moves by keyboard; the taken booking stays the one to change.
    w.setCurrentListRow(3);
    w.entry().tdat = QStringLiteral("20.06.2009");
    // Marking two animals in change mode only draws a notice; only the taken booking is updated
    // and no row is added.
    t.grid.setMarked({1, 2});
    const StoreResult r = w.store(1);
    ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored);
    EXPECT_TRUE(t.ui.texts().front().startsWith(QStringLiteral("Es sind  2Tiere ausgewählt. Beachten Sie, daß "
                                                               "Sammelbuchungen nur bei neuen Dateneingabem möglich")));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Datum from Rindern where ID = ?"), {taken}).toDate(),
              QDate(2009, 6, 20));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Kennung from Rindern where ID = ?"), {taken}).toLongLong(), idOf(1));
    // The 10.06.2009 booking is untouched by the change.
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern"), QStringLiteral("Bemerkung = ?"),
                        {QStringLiteral("10.06.2009")}),
              1);
    // Sorted by date the changed booking is now the last row, and stays selected.
    EXPECT_EQ(w.currentListRow(), 3);
    EXPECT_EQ(w.listRows()[2].id, taken);
}

TEST_F(Store, DeleteActsOnTheTakenBooking)
{
    Bewegungsdaten w = window(0);
    for (const char *d : {"01.06.2009", "05.06.2009"}) {
        w.entry().tdat = QString::fromLatin1(d);
        w.store(0);
    }
    // Makes `entfernen` ask for confirmation, so the queued answers below decide.
    t.settings.setLoeschenNachfrage(1);
    t.ui.clear();
    // Nothing taken yet: refused with a message and nothing deleted.
    EXPECT_FALSE(w.entfernen());
    EXPECT_TRUE(t.ui.lastText().startsWith(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus.")));
    w.takeRow(2);
    const qint64 taken = w.takenId();
    // The current list row differs from the taken one; deletion still acts on the taken id.
    w.setCurrentListRow(1);
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_FALSE(w.entfernen());
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern")), 2);
    t.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_TRUE(w.entfernen());
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern"), QStringLiteral("ID = ?"), {taken}), 0);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern")), 1);
}

// Worked conversions: "1.234,5" becomes 1234.5, "3,85" becomes 3.85, empty becomes 0, "12a"
// becomes 12 and "-2" becomes -2. Bakterienzahl, never typed, is stored as 0. "Melktage" 45 passes
// the above-zero check.
TEST_F(Store, EveryFieldOfAMilkTestIsStoredAsANumber)
{
    Bewegungsdaten w = window(5);
    const std::map<QString, QString> typed{{"Menge", "1.234,5"}, {"Fett", "3,85"}, {"Eiweiss", ""},
                                           {"Zellzahl", "12a"},    {"Melktage", "45"}, {"Sonst2", "-2"}};
    for (const auto &[f, v] : typed)
        w.entry().setValue(5, f, v);
    ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored);
    const db::Recordset rs = t.db().query(
        QStringLiteral("select Menge, Fett, Eiweiss, Zellzahl, Melktage, Sonst2, Bakterienzahl from MLPDaten"));
    EXPECT_NEAR(rs.valueAt(0, 0).toDouble(), 1234.5, 1e-3);
    EXPECT_NEAR(rs.valueAt(0, 1).toDouble(), 3.85, 1e-5);
    EXPECT_EQ(rs.valueAt(0, 2).toDouble(), 0.0);
    EXPECT_EQ(rs.valueAt(0, 3).toLongLong(), 12);
    EXPECT_EQ(rs.valueAt(0, 4).toLongLong(), 45);
    EXPECT_EQ(rs.valueAt(0, 5).toDouble(), -2.0);
    EXPECT_EQ(rs.valueAt(0, 6).toLongLong(), 0);
    ASSERT_EQ(w.listRows().size(), 1u);
    // The list shows numbers with a decimal comma and no thousands dot, e.g. "1234,5".
    EXPECT_EQ(w.listCell(1, QStringLiteral("Fett")), QStringLiteral("3,85"));
    EXPECT_EQ(w.listCell(1, QStringLiteral("Menge")), QStringLiteral("1234,5"));
}

// The same entry is stored twice to show the lactation counting up and the name list not doubling.
TEST_F(Store, CalvingStoresCodesAndGrowsListsOnce)
{
    Bewegungsdaten w = window(4);
    // Worked: a code field keeps its leading number, so this text is stored as 3; the empty
    // "VerbleibHit" is stored as 0.
    w.entry().setValue(4, QStringLiteral("VerlaufHit"), QStringLiteral("3 = tierärztliche Geburtshilfe"));
    w.entry().setValue(4, QStringLiteral("VerbleibHit"), QString());
    w.entry().setValue(4, QStringLiteral("NameKalb"), QStringLiteral("Lisa"));
    w.entry().setValue(4, QStringLiteral("RasseHit"), QStringLiteral("Holstein-Schwarzbunt 01"));
    ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored);
    ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored);
    const db::Recordset rs = t.db().query(QStringLiteral("select VerlaufHit, VerbleibHit, Mehrling, Laktation from "
                                                         "Geburtenzugang order by ID"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.valueAt(0, 0).toInt(), 3);
    EXPECT_EQ(rs.valueAt(0, 1).toInt(), 0);
    EXPECT_EQ(rs.valueAt(0, 2).toInt(), 1);
    // The first calving of an animal with none listed gets lactation 1; the second gets the
    // highest listed (1) plus 1, which is 2.
    EXPECT_EQ(rs.valueAt(0, 3).toInt(), 1) << "no calving listed yet";
    EXPECT_EQ(rs.valueAt(1, 3).toInt(), 2) << "highest listed plus 1";
    EXPECT_EQ(w.entry().komItems[2].count(QStringLiteral("Lisa")), 1);
    // After the second store the entry offers the next lactation: 2 plus 1 is 3.
    EXPECT_EQ(w.entry().value(4, QStringLiteral("Laktation")), QStringLiteral("3"));
}

} // namespace

namespace {

// Every entry field of every kind with bad input: either the findings box and nothing stored,
// or a stored row that holds the cleaned text or a number.
struct BadInput
{
    // Doubles as the generated test name.
    const char *name;
    const char *text;
};

class BadInputPerField : public ::testing::TestWithParam<BadInput>
{
};

// Each kind's required fields are filled so that only the bad field decides the outcome.
TEST_P(BadInputPerField, RefusedOrStoredIntact)
{
    const QString bad = QString::fromUtf8(GetParam().text);
    for (int kind = 0; kind <= 8; ++kind) {
        for (const FieldSpec &f : kindSpec(kind).fields) {
            // A fresh context per field, so each row count and each shown message come from this
            // store alone.
            kerfa::test::TestContext t;
            kerfa::test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 1, {}}});
            t.settings.setMelktageStandard(30);
            t.ctx.Eingabemodus = QString::number(kind);
            // No hooks and no recompute callback are needed here.
            Bewegungsdaten w(t.ctx, {}, {});
            w.open();
            w.activate();
            if (kind == 7)
                w.entry().setValue(7, QStringLiteral("Art"), QStringLiteral("Impfung"));
            if (kind == 8) {
                w.entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("Heu"));
                w.entry().setValue(8, QStringLiteral("Menge"), QStringLiteral("5"));
            }
            // Writes the raw text straight into the field, without going through `setValue`.
            w.entry().text(f) = bad;
            const StoreResult r = w.store(0);
            const int rows = countRows(t.db(), kindSpec(kind).table);
            // Only the expectations after this line carry the kind and field in their failure
            // output.
            SCOPED_TRACE(QStringLiteral("kind %1 %2").arg(kind).arg(f.field).toStdString());
            if (r.outcome == StoreResult::Outcome::Refused) {
                EXPECT_EQ(rows, 0);
                EXPECT_TRUE(t.ui.lastText().startsWith(findingsHeading()));
                continue;
            }
            ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored);
            ASSERT_EQ(rows, 1);
            const QVariant v = t.db().scalar(
                QStringLiteral("select %1 from %2").arg(f.field, kindSpec(kind).table));
            // Clean text must fit the field's width, hold no apostrophe and match what the entry
            // now shows. Number and code fields must parse as a finite number. Any other kind of
            // field stores one character.
            if (f.storeAs == StoreAs::Clean) {
                const QString s = v.toString();
                EXPECT_LE(s.size(), f.width);
                EXPECT_FALSE(s.contains(u'\''));
                EXPECT_EQ(s, w.entry().text(f)) << "the field shows what is stored";
            } else if (f.storeAs == StoreAs::Number || f.storeAs == StoreAs::Code) {
                bool ok = false;
                const double d = v.toString().toDouble(&ok);
                EXPECT_TRUE(ok && std::isfinite(d)) << v.toString().toStdString();
            } else {
                EXPECT_EQ(v.toString().size(), 1);
            }
        }
    }
}

// The inputs are letters, apostrophes, a negative comma decimal, an impossible date, a 70-digit
// string, and a double quote with semicolons and dashes; each is tried on every field of every
// kind.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadInputPerField,
    ::testing::Values(BadInput{"Letters", "abc"}, BadInput{"Apostrophes", "O'Neil's 'Kuh'"},
                      BadInput{"Negative", "-12,5"}, BadInput{"DateLike", "31.02.2009"},
                      BadInput{"OverLong", "1234567890123456789012345678901234567890123456789012345678901234567890"},
                      BadInput{"Quote", "\"; drop table Rindern; --"}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace

// The letters are corrected in the checks, before the animals are chosen: a collective booking
// stores the corrected letters for every animal, whatever the answer to the collective question.
struct LetterCase
{
    const char *name;
    int kind;
    // Typed texts, applied in the map's key order.
    std::map<QString, QString> typed;
    Ui::Answer answer;
    // The letter each column must hold in every stored row and show in the entry afterwards.
    std::map<QString, QString> stored;
};

class CollectiveLetters : public Store, public ::testing::WithParamInterface<LetterCase>
{
};

TEST_P(CollectiveLetters, StoredAndShownCorrected)
{
    const LetterCase &c = GetParam();
    Bewegungsdaten w = window(c.kind);
    for (const auto &[field, text] : c.typed)
        w.entry().setValue(c.kind, field, text);
    t.grid.setMarked({1, 2, 4});
    t.ui.answers.push_back(c.answer);
    const StoreResult r = w.store(0);
    ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored) << t.ui.lastText().toStdString();
    // Three rows are marked, so "Yes" books 3 animals and "No" only the current one.
    const int expected = c.answer == Ui::Answer::Yes ? 3 : 1;
    const QString table = kindSpec(c.kind).table;
    EXPECT_EQ(countRows(t.db(), table), expected);
    for (const auto &[field, text] : c.stored) {
        // Every stored row must carry the corrected letter, not just the current animal's.
        EXPECT_EQ(countRows(t.db(), table, field + QStringLiteral(" = ?"), {text}), expected) << field.toStdString();
        EXPECT_EQ(w.entry().value(c.kind, field), text) << field.toStdString();
    }
}

// Worked: for "Erfolgreich", "n" becomes "N", "j" becomes "J" and any other letter "J". For
// insemination, "NK" other than "K" becomes "K" and "Embryo" other than "J" becomes "N".
INSTANTIATE_TEST_SUITE_P(
    PregnancyAndInsemination, CollectiveLetters,
    ::testing::Values(
        LetterCase{"PregnancyLowerN", 2, {{"Erfolgreich", "n"}}, Ui::Answer::Yes, {{"Erfolgreich", "N"}}},
        LetterCase{"PregnancyWrongLetter", 2, {{"Erfolgreich", "x"}}, Ui::Answer::Yes, {{"Erfolgreich", "J"}}},
        LetterCase{"PregnancyLowerJ", 2, {{"Erfolgreich", "j"}}, Ui::Answer::Yes, {{"Erfolgreich", "J"}}},
        LetterCase{"PregnancyLowerNOnlyCurrent", 2, {{"Erfolgreich", "n"}}, Ui::Answer::No, {{"Erfolgreich", "N"}}},
        LetterCase{"InseminationLower", 1, {{"NK", "k"}, {"Embryo", "j"}, {"BesamNr", "1"}}, Ui::Answer::Yes,
                   {{"NK", "K"}, {"Embryo", "J"}}},
        LetterCase{"InseminationWrongLetters", 1, {{"NK", "x"}, {"Embryo", "y"}, {"BesamNr", "1"}}, Ui::Answer::No,
                   {{"NK", "K"}, {"Embryo", "N"}}}),
    [](const auto &p) { return std::string(p.param.name); });

// A refused store keeps the corrected letters in the entry, so the window shows them.
TEST_F(Store, RefusedInseminationKeepsTheCorrectedLetters)
{
    // The date is valid, so the only finding is insemination number 0. The marked rows are never
    // reached, yet the letters are already corrected in the entry.
    Bewegungsdaten w = window(1);
    w.entry().setValue(1, QStringLiteral("NK"), QStringLiteral("x"));
    w.entry().setValue(1, QStringLiteral("Embryo"), QStringLiteral("y"));
    w.entry().setValue(1, QStringLiteral("BesamNr"), QStringLiteral("0"));
    t.grid.setMarked({1, 2});
    const StoreResult r = w.store(0);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Refused);
    // `befunde` holds the findings behind the refusal, in check order.
    EXPECT_EQ(r.befunde.texts(), QStringList{QStringLiteral("...die Besamungsnummer 1 oder höher sein muß.")});
    EXPECT_EQ(w.entry().value(1, QStringLiteral("NK")), QStringLiteral("K"));
    EXPECT_EQ(w.entry().value(1, QStringLiteral("Embryo")), QStringLiteral("N"));
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung")), 0);
}
