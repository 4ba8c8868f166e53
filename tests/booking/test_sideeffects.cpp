/*
 * Tests what storing, changing and deleting rows in the Bewegungsdaten booking window does outside
 * the booking table. For inseminations it checks the bull tank stock, for treatments the medicine
 * stock, for calvings the birth notice file and ear-tag pool, for checks the pick lists, and for
 * feed the feed options table. Each test gets a window from the SideEffects fixture, types fields
 * into its entry, queues dialog answers in t.ui.answers and reads the results back by SQL and from
 * t.ui. As these tests use it, store(0) books a new row, while takeRow followed by store(1) or
 * entfernen changes or deletes the taken row. Parameterised suites hold tables of cases for
 * straws, notices, notice lines and per-kind field cleaning.
 */
#include "bookingfixture.h"

#include "booking/bewegungsdaten.h"
#include "booking/kinds.h"
#include "booking/store.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <gtest/gtest.h>

#include <map>

using namespace kerfa;
using namespace kerfa::booking;
using kerfa::test::countRows;

namespace {

// Shared fixture: a herd of three animals, fixed settings and helpers that seed master rows, read
// stock back and type one kind's fields into a window.
class SideEffects : public ::testing::Test
{
protected:
    // Runs before every test, so each test starts from these settings unless it overrides them
    // before building its window.
    void SetUp() override
    {
        // The three herd rows are what t.grid.setMarked({1, 2, 3}) selects in collective bookings;
        // "DE 01 001", row 1, is the mother that every notice line names.
        kerfa::test::showHerd(t, {{QStringLiteral("DE 01 001"), QStringLiteral("W"), 2, {}},
                                  {QStringLiteral("DE 01 002"), QStringLiteral("W"), 1, {}},
                                  {QStringLiteral("DE 01 003"), QStringLiteral("W"), 1, {}}});
        // Message texts join their lines with "|", which is why expected texts below contain "||"
        // where a blank line stands.
        t.ctx.Zeilenumbruch = QStringLiteral("|");
        // Defaults, as the Stroh cases show them: a KesselKorrigieren of 1 changes tank stock and
        // a KesselHinweis of 1 hints only when stock falls below its minimum. MedizinKeinHinweis 0
        // lets the treatment test see its stock hint.
        t.settings.setKesselKorrigieren(1);
        t.settings.setKesselHinweis(1);
        t.settings.setMedizinKeinHinweis(0);
        // With mode 2 a calving writes no notice, per the "never" Geburt cases, so only tests that
        // call meldungImmer or set a mode themselves get a file.
        t.settings.setHitMeldemodus(2);
        t.settings.setLoeschenNachfrage(0);
    }

    // Builds, opens and activates a booking window for one kind. The numbers used here are 1
    // insemination, 2 pregnancy check, 3 dry-off, 4 calving, 5 milk recording, 6 treatment, 7
    // appointment and 8 feed.
    std::unique_ptr<Bewegungsdaten> fenster(int kind)
    {
        // The kind reaches the window only through the context, so it has to be set before the
        // window is built.
        t.ctx.Eingabemodus = QString::number(kind);
        // The trailing callback is a no-op here; none of these tests depends on it.
        auto w = std::make_unique<Bewegungsdaten>(t.ctx, standardHooks(), [](AppContext &, qint64, const QString &, const QString &) {});
        w->open();
        w->activate();
        return w;
    }

    // Registers a bull in Kesseldaten with a given straw count and minimum and returns its ID,
    // which anzahl uses to read the count back.
    qint64 bulle(const QString &lnr, const QString &name, int anzahl, int mindest = 0)
    {
        return t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), lnr},
                                                             {QStringLiteral("Name"), name},
                                                             {QStringLiteral("RasseHit"), QStringLiteral("Fleckvieh 11")},
                                                             {QStringLiteral("Anzahl"), anzahl},
                                                             {QStringLiteral("Mindestbestand"), mindest}});
    }

    // Registers a medicine with a stock and minimum stock; the returned ID feeds vorrat.
    qint64 medizin(const QString &name, double vorrat, double mindest = 0)
    {
        return t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), name},
                                                         {QStringLiteral("Vorrat"), vorrat},
                                                         {QStringLiteral("Mindestvorrat"), mindest}});
    }

    // Reads the current straw count and stock straight from the database, so the assertions see
    // what was committed rather than what the window shows.
    int anzahl(qint64 id) { return t.db().scalar(QStringLiteral("select Anzahl from Kesseldaten where ID = ?"), {id}).toInt(); }
    double vorrat(qint64 id) { return t.db().scalar(QStringLiteral("select Vorrat from Medizin where ID = ?"), {id}).toDouble(); }

    // Fills the insemination fields (kind 1) of the entry; the bull is named by ear number and
    // name, and the tests vary their case to check matching.
    void besamung(Bewegungsdaten &w, const QString &lnr, const QString &name)
    {
        w.entry().setValue(1, QStringLiteral("LNrBulle"), lnr);
        w.entry().setValue(1, QStringLiteral("NameBulle"), name);
        w.entry().setValue(1, QStringLiteral("BesamNr"), QStringLiteral("1"));
    }

    // Fills medicine and amount for a treatment (kind 6); amounts are typed with a decimal comma
    // such as "2,5".
    void behandlung(Bewegungsdaten &w, const QString &medikament, const QString &menge)
    {
        w.entry().setValue(6, QStringLiteral("Medikament"), medikament);
        w.entry().setValue(6, QStringLiteral("Menge"), menge);
    }

    // Birth notices always written, into the given folder, for a valid farm number.
    void meldungImmer(const QString &ordner)
    {
        t.settings.setHitMeldemodus(1);
        t.settings.setEigeneBetriebsnummer(QStringLiteral("276091234567"));
        t.ctx.HitMeldeordner = ordner;
    }

    // Fills the minimum of a female calving (kind 4) that these tests store, with a breed whose
    // text ends in its two-digit code.
    void kalbung(Bewegungsdaten &w, const QString &lnrKalb, const QString &rasse = QStringLiteral("Fleckvieh 11"))
    {
        w.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
        w.entry().setValue(4, QStringLiteral("LNrKalb"), lnrKalb);
        w.entry().setValue(4, QStringLiteral("RasseHit"), rasse);
    }

    // Holds the context, settings, database, scripted UI (queued answers, shown messages), marked
    // grid rows and a temporary folder, all rebuilt for each test.
    kerfa::test::TestContext t;
};

// ---------------------------------------------------------------- inseminations

struct StrohCase
{
    const char *name;
    // 1 changes the bull's straw count on booking and deleting; 0 leaves it alone, as
    // correction_off shows.
    int korrigieren;
    // 1 hints only when the count falls below the minimum; 2 hints after every booking, as
    // always_hint shows.
    int hinweis;
    int vorher;
    int mindest;
    int nachNeu;     // after the new booking
    int nachLoeschen; // after deleting it again
    int meldungen;   // hints shown by the booking
};

// Runs BookAndDelete once per StrohCase row, with the fixture's setup underneath.
class Stroh : public SideEffects, public ::testing::WithParamInterface<StrohCase> {};

// Books one insemination, checks count and hints, then deletes the same row and checks that the
// straw came back.
TEST_P(Stroh, BookAndDelete)
{
    const StrohCase c = GetParam();
    t.settings.setKesselKorrigieren(c.korrigieren);
    t.settings.setKesselHinweis(c.hinweis);
    const qint64 id = bulle(QStringLiteral("DE0900000001"), QStringLiteral("Ronek"), c.vorher, c.mindest);
    auto w = fenster(1);
    // Lowercase ear number and uppercase name still find the bull registered as
    // "DE0900000001"/"Ronek"; otherwise its count would not move.
    besamung(*w, QStringLiteral("de0900000001"), QStringLiteral("RONEK"));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(anzahl(id), c.nachNeu);
    EXPECT_EQ(t.ui.shown.size(), c.meldungen);
    // Loads list row 1, the booking just stored, into the entry so that entfernen deletes that
    // row.
    w->takeRow(1);
    ASSERT_TRUE(w->entfernen());
    EXPECT_EQ(anzahl(id), c.nachLoeschen);
}

// Worked rows: above_minimum goes 5 to 4 with minimum 3, so no hint, and back to 5 on delete.
// below_minimum_hint goes 3 to 2 under minimum 3, giving one hint. zero_... stays at 0 on booking,
// yet deleting adds one, giving 1. correction_off keeps 5 throughout and shows nothing, even with
// hint mode 2.
INSTANTIATE_TEST_SUITE_P(Table, Stroh,
                         ::testing::Values(StrohCase{"above_minimum", 1, 1, 5, 3, 4, 5, 0},
                                           StrohCase{"below_minimum_hint", 1, 1, 3, 3, 2, 3, 1},
                                           StrohCase{"always_hint", 1, 2, 50, 3, 49, 50, 1},
                                           StrohCase{"zero_stays_zero_give_back_creates_stock", 1, 1, 0, 0, 0, 1, 0},
                                           StrohCase{"correction_off", 0, 2, 5, 3, 5, 5, 0}),
                         [](const auto &p) { return std::string(p.param.name); });

// With three marked animals one booking takes one straw per cow: 10 − 3 = 7, with one hint per
// straw since hint mode is 2.
TEST_F(SideEffects, CollectiveInseminationTakesAStrawPerCow)
{
    const qint64 id = bulle(QStringLiteral("DE0900000001"), QStringLiteral("Ronek"), 10);
    t.settings.setKesselHinweis(2);
    t.grid.setMarked({1, 2, 3});
    auto w = fenster(1);
    besamung(*w, QStringLiteral("DE0900000001"), QStringLiteral("Ronek"));
    // This Yes answers the question whether to book all marked animals; without it only one row
    // would be expected.
    t.ui.answers.push_back(Ui::Answer::Yes); // all marked animals
    ASSERT_EQ(w->store(0).rowIds.size(), 3);
    EXPECT_EQ(anzahl(id), 7);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung")), 3);
    // Each of the three hints names the bull, so the filter must match exactly three texts.
    EXPECT_EQ(t.ui.texts().filter(QStringLiteral("Kesseleinheiten des Bullen Ronek")).size(), 3);
}

// An unknown bull is asked about and registered once, not once per marked animal.
TEST_F(SideEffects, UnknownBullRegisteredOnceInACollectiveBooking)
{
    t.grid.setMarked({1, 2});
    auto w = fenster(1);
    besamung(*w, QStringLiteral("DE0900000077"), QStringLiteral("Neu"));
    w->entry().setValue(1, QStringLiteral("Kosten"), QStringLiteral("18,50"));
    // The first Yes books all marked animals, the second registers the new bull.
    t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
    ASSERT_EQ(w->store(0).rowIds.size(), 2);
    const db::Recordset rs = t.db().query(QStringLiteral("select Anzahl, RasseHit, Kosten from Kesseldaten"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The new bull starts with count 0 and breed "?", and the typed cost "18,50" is stored as
    // 18.5. Two cows were booked, yet the count does not go below zero.
    EXPECT_EQ(rs.valueAt(0, 0).toInt(), 0);
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("?"));
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 2).toDouble(), 18.5);
}

// Traces the correction across a change: a change that keeps the bull takes nothing, and a change
// to another bull moves the straw.
TEST_F(SideEffects, ChangingTheBullMovesTheStrawAndAnUnchangedBullTakesNothing)
{
    const qint64 a = bulle(QStringLiteral("DE01"), QStringLiteral("Anton"), 5);
    const qint64 b = bulle(QStringLiteral("DE02"), QStringLiteral("Bruno"), 5);
    auto w = fenster(1);
    besamung(*w, QStringLiteral("DE01"), QStringLiteral("Anton"));
    w->store(0);
    EXPECT_EQ(anzahl(a), 4);
    w->takeRow(1);
    w->entry().setValue(1, QStringLiteral("Bemerkung"), QStringLiteral("nachgetragen"));
    // Only Bemerkung changed, so Anton stays at 4 instead of dropping to 3.
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(anzahl(a), 4);
    w->takeRow(1);
    besamung(*w, QStringLiteral("DE02"), QStringLiteral("Bruno"));
    // Switching to Bruno gives Anton's straw back (4 to 5) and takes one from Bruno (5 to 4).
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(anzahl(a), 5);
    EXPECT_EQ(anzahl(b), 4);

    // Deleting gives the straw to the stored row's bull, not to the one the fields name now.
    w->takeRow(1);
    besamung(*w, QStringLiteral("DE01"), QStringLiteral("Anton"));
    ASSERT_TRUE(w->entfernen());
    EXPECT_EQ(anzahl(a), 5);
    EXPECT_EQ(anzahl(b), 5);
}

// With KesselKorrigieren 0 neither booking nor a change of bull touches either count, so both stay
// at 5.
TEST_F(SideEffects, ChangingTheBullWithCorrectionOffMovesNothing)
{
    t.settings.setKesselKorrigieren(0);
    const qint64 a = bulle(QStringLiteral("DE01"), QStringLiteral("Anton"), 5);
    const qint64 b = bulle(QStringLiteral("DE02"), QStringLiteral("Bruno"), 5);
    auto w = fenster(1);
    besamung(*w, QStringLiteral("DE01"), QStringLiteral("Anton"));
    w->store(0);
    w->takeRow(1);
    besamung(*w, QStringLiteral("DE02"), QStringLiteral("Bruno"));
    w->store(1);
    EXPECT_EQ(anzahl(a), 5);
    EXPECT_EQ(anzahl(b), 5);
}

// A change that keeps the bull still shows the stock hint in mode 2, reading the unchanged count 4
// against minimum 3.
TEST_F(SideEffects, ChangeWithAnUnchangedBullGivesTheHintWithoutTakingAStraw)
{
    t.settings.setKesselHinweis(2);
    const qint64 a = bulle(QStringLiteral("DE01"), QStringLiteral("Anton"), 5, 3);
    auto w = fenster(1);
    besamung(*w, QStringLiteral("DE01"), QStringLiteral("Anton"));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    t.ui.clear();
    w->takeRow(1);
    w->entry().setValue(1, QStringLiteral("Bemerkung"), QStringLiteral("nachgetragen"));
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(anzahl(a), 4);
    // The expected text is the whole message, "|" line breaks included; any wording change in the
    // hint breaks this assertion.
    EXPECT_EQ(t.ui.texts(), QStringList{QStringLiteral("Hinweis:||Die Anzahl der Kesseleinheiten des Bullen Anton liegt bei "
                                                       "4. Die Anzahl der Mindest-Kesselvorräte liegt bei 3 Einheiten.")});

    // Without tank correction a change shows no hint either.
    t.settings.setKesselKorrigieren(0);
    t.ui.clear();
    w->takeRow(1);
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

// ---------------------------------------------------------------- treatments

TEST_F(SideEffects, TreatmentStockOnBookChangeAndDelete)
{
    // Medicine stock 10 with minimum 8; amounts are typed with a decimal comma.
    const qint64 id = medizin(QStringLiteral("Penicillin"), 10, 8);
    auto w = fenster(6);
    behandlung(*w, QStringLiteral("penicillin"), QStringLiteral("2,5"));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    // 10 − 2.5 = 7.5, under the minimum of 8, so the hint below follows; its numbers are printed
    // with two decimals and a comma.
    EXPECT_DOUBLE_EQ(vorrat(id), 7.5);
    // The hint names the medicine as the booking spells it.
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Hinweis:||Der Mindestvorrat der Medizin penicillin ist unterschritten!||"
                                              "Der Mindestbestand liegt bei 8,00 und der aktuelle Vorrat liegt bei 7,50 Einheiten."));
    w->takeRow(1);
    behandlung(*w, QStringLiteral("Penicillin"), QStringLiteral("3,5"));
    // A change gives back the old amount and takes the new one: 7.5 + 2.5 − 3.5 = 6.5.
    w->store(1);
    EXPECT_DOUBLE_EQ(vorrat(id), 6.5);
    w->takeRow(1);
    // Storing again with 3.5 unchanged gives back 3.5 and takes 3.5, leaving 6.5.
    w->store(1); // unchanged amount
    EXPECT_DOUBLE_EQ(vorrat(id), 6.5);
    w->takeRow(1);
    behandlung(*w, QStringLiteral("Anderes"), QStringLiteral("1"));
    // A No is queued for any question this deletion raises; the deletion still gives 3.5 back to
    // Penicillin, the stored row's medicine: 6.5 + 3.5 = 10.
    t.ui.answers.push_back(Ui::Answer::No);
    ASSERT_TRUE(w->entfernen()); // gives back to the stored row's medicine
    EXPECT_DOUBLE_EQ(vorrat(id), 10);
}

// A change of medicine gives the old amount to the old medicine and takes the new amount from the
// new one.
TEST_F(SideEffects, ChangingTheMedicineGivesTheOldAmountBackToTheOldOne)
{
    const qint64 a = medizin(QStringLiteral("A-Mittel"), 10);
    const qint64 b = medizin(QStringLiteral("B-Mittel"), 10);
    auto w = fenster(6);
    behandlung(*w, QStringLiteral("A-Mittel"), QStringLiteral("2"));
    w->store(0);
    w->takeRow(1);
    behandlung(*w, QStringLiteral("B-Mittel"), QStringLiteral("3"));
    w->store(1);
    EXPECT_DOUBLE_EQ(vorrat(a), 10);
    // A goes 10 − 2 = 8 and back to 10; B goes 10 − 3 = 7.
    EXPECT_DOUBLE_EQ(vorrat(b), 7);
}

// Even when the new medicine must first be registered, the old amount still returns to the old
// medicine.
TEST_F(SideEffects, ChangingToAnUnregisteredMedicineStillGivesTheOldAmountBack)
{
    const qint64 a = medizin(QStringLiteral("A-Mittel"), 10);
    auto w = fenster(6);
    behandlung(*w, QStringLiteral("A-Mittel"), QStringLiteral("2"));
    w->store(0);
    EXPECT_DOUBLE_EQ(vorrat(a), 8);
    w->takeRow(1);
    behandlung(*w, QStringLiteral("C-Mittel"), QStringLiteral("3"));
    t.ui.answers.push_back(Ui::Answer::Yes);
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    EXPECT_DOUBLE_EQ(vorrat(a), 10);
    // The newly registered C-Mittel ends at stock 0 even though 3 were booked from it.
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("select Vorrat from Medizin where Medikament = 'C-Mittel'")).toDouble(), 0);
    // Deleting it now gives the amount to the stored row's medicine C.
    w->takeRow(1);
    ASSERT_TRUE(w->entfernen());
    EXPECT_DOUBLE_EQ(vorrat(a), 10);
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("select Vorrat from Medizin where Medikament = 'C-Mittel'")).toDouble(), 3);
}

// Three animals at 1.5 each would take 4.5 from a stock of 4; the stock stops at 0 instead of
// going negative.
TEST_F(SideEffects, CollectiveTreatmentClampsAndUnknownMedicineIsOffered)
{
    const qint64 id = medizin(QStringLiteral("Mittel"), 4);
    t.grid.setMarked({1, 2, 3});
    auto w = fenster(6);
    behandlung(*w, QStringLiteral("Mittel"), QStringLiteral("1,5"));
    t.ui.answers.push_back(Ui::Answer::Yes);
    ASSERT_EQ(w->store(0).rowIds.size(), 3);
    // 4 − 1.5 − 1.5 − 1.5 would be −0.5; the assertion expects 0.
    EXPECT_DOUBLE_EQ(vorrat(id), 0);

    t.grid.setMarked({});
    t.ui.clear();
    // The apostrophe in "O'Neu" is turned into a backtick, both in the question text and in the
    // stored name the query below selects.
    behandlung(*w, QStringLiteral("O'Neu"), QStringLiteral("2"));
    w->entry().setValue(6, QStringLiteral("Einheit"), QStringLiteral("Flaschen"));
    w->entry().setValue(6, QStringLiteral("WartezeitMilch"), QStringLiteral("5"));
    t.ui.answers.push_back(Ui::Answer::Yes);
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(t.ui.shown[0].text, QStringLiteral("In den Medizindaten ist das Medikament O`Neu noch nicht eingetragen. Soll "
                                                 "diesers Medikament in den Medizindaten aufgenommen werden?"));
    const db::Recordset rs = t.db().query(QStringLiteral(
        "select Behandl_Menge, Behandl_Einheit, WartezeitMilch, Vorrat from Medizin where Medikament = 'O`Neu'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 0).toDouble(), 2);
    // The typed unit "Flaschen" is stored as its first five characters.
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("Flasc"));
    EXPECT_EQ(rs.valueAt(0, 2).toInt(), 5);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 3).toDouble(), 0);
}

// ---------------------------------------------------------------- calvings

struct GeburtCase
{
    const char *name;
    // As the cases show, 1 always writes the notice, 0 asks first and 2 never writes it.
    int modus;
    const char *betriebsnummer;
    const char *rasse;
    // Answers queued in this order for the questions the calving store raises.
    std::vector<Ui::Answer> antworten;
    const char *zeile;              // expected line in geburt.in, empty: no file
    std::vector<const char *> meldungen; // beginnings of the messages, in order
};

class Geburt : public SideEffects, public ::testing::WithParamInterface<GeburtCase> {};

// Stores one male calving through one notice mode and farm number, then compares the notice file
// and the messages with the case.
TEST_P(Geburt, NoticeLineAndRefusals)
{
    const GeburtCase c = GetParam();
    t.settings.setHitMeldemodus(c.modus);
    t.settings.setEigeneBetriebsnummer(QString::fromUtf8(c.betriebsnummer));
    t.ctx.HitMeldeordner = t.dir.path();
    // The calf's ear number is put into the pool so the test can check below that storing the
    // calving takes it out.
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0100099999")}});
    auto w = fenster(4);
    w->entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("M"));
    w->entry().setValue(4, QStringLiteral("LNrKalb"), QStringLiteral("DE0100099999"));
    w->entry().setValue(4, QStringLiteral("RasseHit"), QString::fromUtf8(c.rasse));
    w->entry().setValue(4, QStringLiteral("VerlaufHit"), QStringLiteral("2 = zwei oder mehr Helfer"));
    w->entry().setValue(4, QStringLiteral("VerbleibHit"), QStringLiteral("1 = zur Zucht im eigenen Betrieb"));
    w->entry().setValue(4, QStringLiteral("Embryo"), QStringLiteral("J"));
    // The calving date that becomes the GEB_DATR field of the notice line.
    w->entry().tdat = QStringLiteral("14.06.2009");
    for (Ui::Answer a : c.antworten)
        t.ui.answers.push_back(a);
    const StoreResult r = w->store(0);
    if (QString::fromUtf8(c.rasse).isEmpty()) {
        ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored);
    } else {
        // Same assertion as for an empty breed, but it prints the last message when it fails.
        ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored) << t.ui.lastText().toStdString();
    }
    // Every case stores the calving, so the ear tag leaves the pool even when no notice is
    // written.
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
    QFile datei(QDir(t.dir.path()).filePath(QStringLiteral("geburt.in")));
    if (*c.zeile) {
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromLatin1(datei.readAll());
        // The file is Latin-1 text with CRLF line ends: the header line, then one line. Traced
        // from the inputs, "Fleckvieh 11" gives 11, M gives 1, mother "DE 01 001", course and
        // whereabouts give their leading codes 2 and 1, and Embryo "J" gives 1.
        EXPECT_EQ(inhalt, QStringLiteral("LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB\r\n")
                              + QString::fromUtf8(c.zeile) + QStringLiteral("\r\n"));
        // After a successful notice the farm number setting holds only its digits, as the
        // separators_... case shows with "27 609-123 4567".
        EXPECT_EQ(t.settings.eigeneBetriebsnummer(), QStringLiteral("276091234567"));
    } else {
        EXPECT_FALSE(datei.exists());
    }
    const QStringList texte = t.ui.texts();
    ASSERT_EQ(texte.size(), int(c.meldungen.size())) << texte.join(QStringLiteral(" // ")).toStdString();
    for (size_t i = 0; i < c.meldungen.size(); ++i)
        EXPECT_TRUE(texte[int(i)].startsWith(QString::fromUtf8(c.meldungen[i]))) << texte[int(i)].toStdString();
}

// Message beginnings matched with startsWith: the question of mode 0, the farm number warning and
// the breed refusal.
const char *kFrage = "Soll der Geburtenzugang in die Exportdatei";
const char *kBetrieb = "Wichtiger Hinweis:";
const char *kRasse = "Die Daten können nicht für HIT vorbereitet werden";

// A refused farm number (11 digits or letters) shows kBetrieb in mode 1 but nothing in mode 2. A
// missing breed shows kRasse even in mode 2, and after kFrage when the user answers No in mode 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Geburt,
    ::testing::Values(
        GeburtCase{"always", 1, "276091234567", "Fleckvieh 11", {},
                   "DE0100099999;276091234567;14.06.2009;11;1;DE 01 001;2;1;1;", {}},
        GeburtCase{"separators_reduced_to_digits", 1, "27 609-123 4567", "Fleckvieh 11", {},
                   "DE0100099999;276091234567;14.06.2009;11;1;DE 01 001;2;1;1;", {}},
        GeburtCase{"asked_yes", 0, "276091234567", "Fleckvieh 11", {Ui::Answer::Yes},
                   "DE0100099999;276091234567;14.06.2009;11;1;DE 01 001;2;1;1;", {kFrage}},
        GeburtCase{"asked_no_empty_breed", 0, "276091234567", "", {Ui::Answer::No}, "", {kFrage, kRasse}},
        GeburtCase{"never_breed_message_still", 2, "276091234567", "", {}, "", {kRasse}},
        GeburtCase{"eleven_digits", 1, "27609123456", "Fleckvieh 11", {}, "", {kBetrieb}},
        GeburtCase{"letters", 1, "DE2760912345", "Fleckvieh 11", {}, "", {kBetrieb}},
        GeburtCase{"never_wrong_number_silent", 2, "123", "Fleckvieh 11", {}, "", {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Each store of a calving, new or changed, appends one more line to geburt.in instead of replacing
// it.
TEST_F(SideEffects, EveryStoreOfACalvingAppendsANotice)
{
    meldungImmer(t.dir.path());
    auto w = fenster(4);
    kalbung(*w, QStringLiteral("DE0100099999"));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    w->takeRow(1);
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    QFile datei(QDir(t.dir.path()).filePath(QStringLiteral("geburt.in")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The header line does not contain "DE0100099999;", so a count of 2 means two data lines.
    EXPECT_EQ(QString::fromLatin1(datei.readAll()).count(QStringLiteral("DE0100099999;")), 2);
    // Deleting the calving withdraws nothing and returns no ear tag.
    ASSERT_TRUE(w->entfernen());
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
}

// An empty notice folder writes no file but keeps the calving row and says why.
TEST_F(SideEffects, MissingNoticeFolderKeepsTheCalvingAndSaysWhy)
{
    meldungImmer(QString());
    auto w = fenster(4);
    kalbung(*w, QStringLiteral("DE0100099999"));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Geburtenzugang")), 1);
    EXPECT_TRUE(t.ui.texts().join(QString()).contains(QStringLiteral("HAI-TIER nicht gefunden")));
}

// A trigger makes the ear-tag removal abort, so the calving row is rolled back and the tag stays
// in the pool.
TEST_F(SideEffects, AFailingCalvingWritesNothingAndNoNotice)
{
    meldungImmer(t.dir.path());
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0100099999")}});
    // The ear tag's removal fails after the calving row was written.
    t.db().execScript(QStringLiteral("CREATE TRIGGER nein BEFORE DELETE ON Lebensnummern BEGIN SELECT RAISE(ABORT, 'nein'); END;"));
    auto w = fenster(4);
    kalbung(*w, QStringLiteral("DE0100099999"));
    // The store fails as a whole, and the notice file is not written either, so the notice depends
    // on the database work succeeding.
    EXPECT_EQ(w->store(0).outcome, StoreResult::Outcome::Failed);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Geburtenzugang")), 0);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 1);
    EXPECT_FALSE(QFile::exists(QDir(t.dir.path()).filePath(QStringLiteral("geburt.in"))));
}

// Triggers abort the booking inserts; the stock taken for them must be rolled back as well, for a
// bull and for a medicine.
TEST_F(SideEffects, AFailingRowGivesTheStockBack)
{
    const qint64 bullId = bulle(QStringLiteral("DE01"), QStringLiteral("Anton"), 5);
    const qint64 medId = medizin(QStringLiteral("Mittel"), 5);
    t.db().execScript(QStringLiteral(
        "CREATE TRIGGER b BEFORE INSERT ON Besamung BEGIN SELECT RAISE(ABORT, 'nein'); END;"
        "CREATE TRIGGER g BEFORE INSERT ON Gesundheitsdaten BEGIN SELECT RAISE(ABORT, 'nein'); END;"));
    auto w = fenster(1);
    besamung(*w, QStringLiteral("DE01"), QStringLiteral("Anton"));
    EXPECT_EQ(w->store(0).outcome, StoreResult::Outcome::Failed);
    EXPECT_EQ(anzahl(bullId), 5);
    // The same window switches to treatments, so one fixture tests both stock kinds.
    w->switchKind(6);
    behandlung(*w, QStringLiteral("Mittel"), QStringLiteral("2"));
    EXPECT_EQ(w->store(0).outcome, StoreResult::Outcome::Failed);
    EXPECT_DOUBLE_EQ(vorrat(medId), 5);
}

// When the notice cannot be written, the store still succeeds and keeps both the calving row and
// the ear-tag removal.
TEST_F(SideEffects, UnwritableNoticeFolderKeepsTheCalvingAndTheEarTagRemoval)
{
    // A file where the folder should be: nothing can be written into it, whatever the user's rights.
    const QString ordner = QDir(t.dir.path()).filePath(QStringLiteral("hit"));
    {
        QFile f(ordner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    meldungImmer(ordner);
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0100099999")}});
    auto w = fenster(4);
    kalbung(*w, QStringLiteral("DE0100099999"));
    // Stored despite the failed write: the notice is the last step and does not undo the database
    // changes.
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Geburtenzugang")), 1);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(QStringLiteral("geburt.in"))));
    EXPECT_FALSE(t.ui.texts().isEmpty()) << "the writer says why nothing was written";
}

// Calvings whose notice is wanted but whose own fields decide the line or its refusal.
struct MeldesatzCase
{
    const char *name;
    const char *lnrKalb;
    const char *rasse;
    const char *verlauf;
    const char *verbleib;
    const char *zeile;      // expected notice line, empty: no file
    int verlaufCode;        // stored VerlaufHit
    const char *meldung;    // beginning of the one message shown, empty: none
};

class Meldesatz : public SideEffects, public ::testing::WithParamInterface<MeldesatzCase> {};

TEST_P(Meldesatz, LineFromTheStoredCalving)
{
    const MeldesatzCase c = GetParam();
    meldungImmer(t.dir.path());
    auto w = fenster(4);
    w->entry().tdat = QStringLiteral("02.03.2010");
    w->entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
    w->entry().setValue(4, QStringLiteral("LNrKalb"), QString::fromUtf8(c.lnrKalb));
    w->entry().setValue(4, QStringLiteral("RasseHit"), QString::fromUtf8(c.rasse));
    w->entry().setValue(4, QStringLiteral("VerlaufHit"), QString::fromUtf8(c.verlauf));
    w->entry().setValue(4, QStringLiteral("VerbleibHit"), QString::fromUtf8(c.verbleib));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    // VerlaufHit is stored as the leading code of the chosen text, and as 0 when the text typed by
    // hand has no code.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select VerlaufHit from Geburtenzugang")).toInt(), c.verlaufCode);
    QFile datei(QDir(t.dir.path()).filePath(QStringLiteral("geburt.in")));
    if (*c.zeile) {
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n")).value(1), QString::fromUtf8(c.zeile));
    } else {
        EXPECT_FALSE(datei.exists());
    }
    const QStringList texte = t.ui.texts();
    if (*c.meldung) {
        ASSERT_EQ(texte.size(), 1) << texte.join(QStringLiteral(" // ")).toStdString();
        EXPECT_TRUE(texte[0].startsWith(QString::fromUtf8(c.meldung))) << texte[0].toStdString();
    } else {
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" // ")).toStdString();
    }
}

// The hand-typed course "schwer" is written as its first letter "s", and an empty whereabouts
// leaves its field empty. Cut to 30 characters, "Deutsches Schwarzbuntes Niederungsrind 01"
// becomes "Deutsches Schwarzbuntes Nieder", which has no breed code left, so the data are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, Meldesatz,
    ::testing::Values(
        MeldesatzCase{"codes_from_the_lists", "DE0100012345", "Holstein-Schwarzbunt 01", "3 = tierärztliche Geburtshilfe",
                      "6 = tot geboren", "DE0100012345;276091234567;02.03.2010;01;2;DE 01 001;3;6;0;", 3, ""},
        MeldesatzCase{"course_typed_by_hand_and_empty_whereabouts", "DE0100012345", "Fleckvieh 11", "schwer", "",
                      "DE0100012345;276091234567;02.03.2010;11;2;DE 01 001;s;;0;", 0, ""},
        MeldesatzCase{"empty_calf_number_refused_by_the_writer", "", "Fleckvieh 11", "1 = ohne Hilfe oder Helfer",
                      "1 = zur Zucht im eigenen Betrieb", "", 1, "Die Meldung konnte nicht für HIT übernommen werden"},
        MeldesatzCase{"breed_code_lost_when_cut_to_30", "DE0100012345", "Deutsches Schwarzbuntes Niederungsrind 01",
                      "1 = ohne Hilfe oder Helfer", "1 = zur Zucht im eigenen Betrieb", "", 1,
                      "Die Daten können nicht für HIT vorbereitet werden"}),
    [](const auto &p) { return std::string(p.param.name); });

// The lactation the entry offers is one more than the highest among the stored calvings, and it
// falls back after a delete.
TEST_F(SideEffects, DeletingACalvingCountsTheLactationFromTheCalvingsLeft)
{
    // An earlier insemination of animal 1 lets the calving entry fill in the father's number and
    // name.
    t.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Datum"), QDate(2009, 1, 5)},
                                               {QStringLiteral("LNrBulle"), QStringLiteral("DE0900000001")},
                                               {QStringLiteral("NameBulle"), QStringLiteral("Ronek")},
                                               {QStringLiteral("Kennung"), t.grid.cell(1, QStringLiteral("ID"))}});
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0100099998")}});
    auto w = fenster(4);
    EXPECT_EQ(w->entry().value(4, QStringLiteral("LNrVater")), QStringLiteral("DE0900000001"));
    EXPECT_EQ(w->entry().value(4, QStringLiteral("NameVater")), QStringLiteral("Ronek"));
    for (const char *laktation : {"1", "2"}) {
        w->entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
        w->entry().setValue(4, QStringLiteral("Laktation"), QString::fromLatin1(laktation));
        w->entry().setValue(4, QStringLiteral("LNrKalb"), QStringLiteral("DE0100099998"));
        ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    }
    EXPECT_EQ(w->entry().value(4, QStringLiteral("Laktation")), QStringLiteral("3"));
    // The row with lactation 2 is found by its content, so the test does not depend on the order
    // of the list.
    const int zeile = w->listCell(1, QStringLiteral("Laktation")) == u"2" ? 1 : 2;
    w->takeRow(zeile);
    ASSERT_TRUE(w->entfernen());
    // With only lactation 1 left, the entry offers 2 again; the deleted calving's ear tag is not
    // put back into the pool.
    EXPECT_EQ(w->entry().value(4, QStringLiteral("Laktation")), QStringLiteral("2"));
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0) << "the ear tag does not come back";
}

// ---------------------------------------------------------------- checks, dry-offs, milk tests, appointments

// One kind's entry typed, stored and read back: the cleaned texts, the numbers and the pick lists
// that the stored texts grow.
struct EigeneFelderCase
{
    const char *name;
    int kind;
    std::map<QString, QString> getippt;     // column -> typed text
    std::map<QString, QVariant> gespeichert; // column -> stored value
    std::vector<std::pair<int, QString>> auswahl; // kom index -> text its pick list offers afterwards
};

class EigeneFelder : public SideEffects, public ::testing::WithParamInterface<EigeneFelderCase> {};

// Types the case's fields for one kind, stores, and checks the stored row, the field shown
// afterwards and the pick lists.
TEST_P(EigeneFelder, StoredAsTypedAndCleaned)
{
    const EigeneFelderCase c = GetParam();
    const QString tabelle = kindSpec(c.kind).table;
    auto w = fenster(c.kind);
    for (const auto &[feld, text] : c.getippt)
        w->entry().setValue(c.kind, feld, text);
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored) << t.ui.lastText().toStdString();
    ASSERT_EQ(countRows(t.db(), tabelle), 1);
    // The row belongs to the current animal: its Kennung equals the ID of grid row 1.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Kennung from %1").arg(tabelle)), t.grid.cell(1, QStringLiteral("ID")));
    for (const auto &[feld, wert] : c.gespeichert) {
        const QVariant ist = t.db().scalar(QStringLiteral("select %1 from %2").arg(feld, tabelle));
        // Doubles are compared within 1e-3, because typed texts like "1.234,56" go through a
        // conversion; everything else is compared as text.
        if (wert.typeId() == QMetaType::Double) {
            EXPECT_NEAR(ist.toDouble(), wert.toDouble(), 1e-3) << feld.toStdString();
        } else {
            EXPECT_EQ(ist.toString(), wert.toString()) << feld.toStdString();
        }
        // Only text values are compared with the field, which must show the cleaned stored text
        // rather than what was typed.
        if (wert.typeId() == QMetaType::QString) {
            EXPECT_EQ(w->entry().value(c.kind, feld), wert.toString()) << feld.toStdString() << ": the field shows what is stored";
        }
    }
    // Each expected pick list entry must appear exactly once, so storing adds it without a
    // duplicate.
    for (const auto &[kom, text] : c.auswahl)
        EXPECT_EQ(w->entry().komItems[size_t(kom)].count(text), 1) << text.toStdString();
    // No kind of these touches a master table.
    for (const char *stamm : {"Kesseldaten", "Medizin", "FutterOptionen", "Lebensnummern"})
        EXPECT_EQ(countRows(t.db(), QString::fromLatin1(stamm)), 0) << stamm;
}

const QString lang35 = QStringLiteral("Zyste links, Kontrolle in 14 Tagen!"); // 35 characters

// Worked cleaning: "  O'Brien " + lang35 loses its leading blanks, gets a backtick and is cut to
// 30 characters, giving "O`Brien Zyste links, Kontrolle". "1.234,56" reads as 1234.56, yet "3.4"
// reads as 3.4. Empty numbers become 0, "n" becomes "N" and "x" becomes "J".
INSTANTIATE_TEST_SUITE_P(
    Table, EigeneFelder,
    ::testing::Values(
        EigeneFelderCase{"pregnancy_check",
                         2,
                         {{"Erfolgreich", "n"}, {"Diagnose", "  O'Brien " + lang35}, {"Bemerkung", "Tierarzt da"},
                          {"Kosten", "1.234,56"}},
                         {{"Erfolgreich", "N"},
                          {"Diagnose", QStringLiteral("O`Brien Zyste links, Kontrolle")},
                          {"Bemerkung", QStringLiteral("Tierarzt da")},
                          {"Kosten", 1234.56}},
                         {{1, QStringLiteral("O`Brien Zyste links, Kontrolle")}, {2, QStringLiteral("Tierarzt da")}}},
        EigeneFelderCase{"pregnancy_check_other_letter_becomes_J",
                         2,
                         {{"Erfolgreich", "x"}, {"Diagnose", ""}, {"Kosten", ""}},
                         {{"Erfolgreich", "J"}, {"Diagnose", QString()}, {"Kosten", 0.0}},
                         {}},
        EigeneFelderCase{"dry_off",
                         3,
                         {{"Diagnose", lang35}, {"Bemerkung", "mit Euterschutz"}, {"Kosten", "12,5"}},
                         {{"Diagnose", QStringLiteral("Zyste links, Kontrolle in 14 T")},
                          {"Bemerkung", QStringLiteral("mit Euterschutz")},
                          {"Kosten", 12.5}},
                         {{0, QStringLiteral("Zyste links, Kontrolle in 14 T")}, {1, QStringLiteral("mit Euterschutz")}}},
        EigeneFelderCase{"milk_recording",
                         5,
                         {{"Menge", "1.234,5"}, {"Fett", "3,85"}, {"Eiweiss", "3.4"}, {"Lactose", ""}, {"Zellzahl", "150"},
                          {"Harnstoff", "25"}, {"Bakterienzahl", "40000"}, {"Melktage", "120"}, {"Sonst1", ""},
                          {"Sonst2", "7,25"}, {"Bemerkung", "Probe's ok"}},
                         {{"Menge", 1234.5}, {"Fett", 3.85}, {"Eiweiss", 3.4}, {"Lactose", 0.0}, {"Zellzahl", 150.0},
                          {"Harnstoff", 25.0}, {"Bakterienzahl", 40000.0}, {"Melktage", 120.0}, {"Sonst1", 0.0},
                          {"Sonst2", 7.25}, {"Bemerkung", QStringLiteral("Probe`s ok")}},
                         {{0, QStringLiteral("Probe`s ok")}}},
        EigeneFelderCase{"appointment_cut_to_30",
                         7,
                         {{"Art", " Klauenpflege beim Nachbarn abholen"}},
                         {{"Art", QStringLiteral("Klauenpflege beim Nachbarn abh")}},
                         {{0, QStringLiteral("Klauenpflege beim Nachbarn abh")}}}),
    [](const auto &p) { return std::string(p.param.name); });

// A collective check writes one row for each of the three marked animals, each with its own
// Kennung, yet adds the diagnosis to pick list 1 only once.
TEST_F(SideEffects, CollectivePregnancyCheckWritesOneRowPerAnimalAndGrowsTheListOnce)
{
    t.grid.setMarked({1, 2, 3});
    auto w = fenster(2);
    const qsizetype vorher = w->entry().komItems[1].size();
    w->entry().setValue(2, QStringLiteral("Erfolgreich"), QStringLiteral("J"));
    w->entry().setValue(2, QStringLiteral("Diagnose"), QStringLiteral("tragend 6 Wochen"));
    w->entry().setValue(2, QStringLiteral("Bemerkung"), QStringLiteral("Ultraschall"));
    w->entry().setValue(2, QStringLiteral("Kosten"), QStringLiteral("8,50"));
    t.ui.answers.push_back(Ui::Answer::Yes);
    ASSERT_EQ(w->store(0).rowIds.size(), 3);
    const db::Recordset rs = t.db().query(QStringLiteral(
        "select count(*), count(distinct Kennung), min(Erfolgreich), min(Diagnose), max(Diagnose), min(Bemerkung), "
        "min(Kosten), max(Kosten) from Traechtigkeitsfeststellung"));
    EXPECT_EQ(rs.valueAt(0, 0).toInt(), 3);
    EXPECT_EQ(rs.valueAt(0, 1).toInt(), 3);
    EXPECT_EQ(rs.valueAt(0, 2).toString(), QStringLiteral("J"));
    EXPECT_EQ(rs.valueAt(0, 3).toString(), QStringLiteral("tragend 6 Wochen"));
    EXPECT_EQ(rs.valueAt(0, 4).toString(), QStringLiteral("tragend 6 Wochen"));
    EXPECT_EQ(rs.valueAt(0, 5).toString(), QStringLiteral("Ultraschall"));
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 6).toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 7).toDouble(), 8.5);
    // Three identical diagnoses grow the list by one, not three.
    EXPECT_EQ(w->entry().komItems[1].size(), vorher + 1);
    EXPECT_EQ(w->entry().komItems[1].count(QStringLiteral("tragend 6 Wochen")), 1);
}

// A change rewrites Erfolgreich, Diagnose, Bemerkung and Kosten of the one row and leaves its
// Kennung as it was.
TEST_F(SideEffects, ChangingAPregnancyCheckRewritesAllFourFieldsAndKeepsTheAnimal)
{
    auto w = fenster(2);
    w->entry().setValue(2, QStringLiteral("Erfolgreich"), QStringLiteral("J"));
    w->entry().setValue(2, QStringLiteral("Diagnose"), QStringLiteral("tragend"));
    w->entry().setValue(2, QStringLiteral("Bemerkung"), QStringLiteral("erste"));
    w->entry().setValue(2, QStringLiteral("Kosten"), QStringLiteral("5"));
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    const QVariant kennung = t.db().scalar(QStringLiteral("select Kennung from Traechtigkeitsfeststellung"));
    w->takeRow(1);
    w->entry().setValue(2, QStringLiteral("Erfolgreich"), QStringLiteral("n"));
    w->entry().setValue(2, QStringLiteral("Diagnose"), QStringLiteral("leer"));
    w->entry().setValue(2, QStringLiteral("Bemerkung"), QString());
    w->entry().setValue(2, QStringLiteral("Kosten"), QStringLiteral("7,5"));
    ASSERT_EQ(w->store(1).outcome, StoreResult::Outcome::Stored);
    const db::Recordset rs = t.db().query(
        QStringLiteral("select Erfolgreich, Diagnose, Bemerkung, Kosten, Kennung from Traechtigkeitsfeststellung"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("N"));
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("leer"));
    EXPECT_EQ(rs.valueAt(0, 2).toString(), QString());
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 3).toDouble(), 7.5);
    // Compared with the Kennung read before the change, so the change did not move the check to
    // another animal.
    EXPECT_EQ(rs.valueAt(0, 4), kennung);
}

// ---------------------------------------------------------------- feed

TEST_F(SideEffects, NewFeedTypeIsConvertedPerKgAndPerDt)
{
    // A new feed type is entered into FutterOptionen per kg and per dt, while the booking keeps
    // the amounts as typed.
    auto w = fenster(8);
    const std::map<QString, QString> werte{{"Futterart", "Heu"},       {"Menge", "8"},      {"Trocken", "6960"},
                                           {"Rohfaser", "2000"},       {"Rohprotein", "800"}, {"MegaJoule", "40"},
                                           {"Kosten", "1,20"},         {"Sommer", "N"}};
    for (const auto &[f, v] : werte)
        w->entry().setValue(8, f, v);
    t.ui.answers.push_back(Ui::Answer::Yes);
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(t.ui.shown[0].text,
              QStringLiteral("In den Futterdaten ist die Futterart Heu noch nicht eingetragen. Soll diese Futterart in die "
                             "Futteroptionen aufgenommen werden?||Beachten Sie, daß die Kosten je dt und die Werte "
                             "Trockensubstandz, Rohfaser, Rohprotein und MegaJoule je kg umgerechnet werden!"));
    EXPECT_EQ(t.ui.shown[1].text, QStringLiteral("Die Futterart wurde in die Futteroptinen aufgenommen. Bitte prüfen Sie ggf. "
                                                 "nochmals nach, ob die Umrechnung der Kosten und Werte korrekt ist!"));
    const db::Recordset rs = t.db().query(QStringLiteral(
        "select Menge, Trocken, Rohfaser, Rohprotein, MegaJoule, Kosten, Sommerfutter from FutterOptionen"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NEAR(rs.valueAt(0, 0).toDouble(), 8, 1e-4);
    // Per kg of the 8 kg fed: 6960 / 8 = 870, 2000 / 8 = 250, 800 / 8 = 100 and 40 / 8 = 5.
    EXPECT_NEAR(rs.valueAt(0, 1).toDouble(), 870, 1e-3);
    EXPECT_NEAR(rs.valueAt(0, 2).toDouble(), 250, 1e-3);
    EXPECT_NEAR(rs.valueAt(0, 3).toDouble(), 100, 1e-3);
    EXPECT_NEAR(rs.valueAt(0, 4).toDouble(), 5, 1e-4);
    // Cost per dt: 1.20 / 8 kg = 0.15 per kg, times 100 = 15.
    EXPECT_NEAR(rs.valueAt(0, 5).toDouble(), 15, 1e-3);
    EXPECT_EQ(rs.valueAt(0, 6).toString(), QStringLiteral("N"));
    // The booking itself keeps the values of the amount fed; the winter totals show them.
    EXPECT_EQ(w->feedTotals().value(1), QStringLiteral("Winter\t1.20\t8.00\t6960.00\t2000.00\t800.00\t40.00"));

    // Known now, also in other case: no second question.
    t.ui.clear();
    // "HEU" matches the registered "Heu" regardless of case, so no second question is asked and no
    // second option row is written.
    w->entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("HEU"));
    w->store(0);
    EXPECT_TRUE(t.ui.texts().filter(QStringLiteral("noch nicht eingetragen")).isEmpty());
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FutterOptionen")), 1);
}

// In a collective feed booking an accepted new type is asked about and registered once, and its
// name is stored with a backtick.
TEST_F(SideEffects, CollectiveFeedBookingRegistersANewTypeOnceWithABacktick)
{
    t.grid.setMarked({1, 2, 3});
    auto w = fenster(8);
    w->entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("Bauer's Mix"));
    w->entry().setValue(8, QStringLiteral("Menge"), QStringLiteral("4"));
    w->entry().setValue(8, QStringLiteral("Kosten"), QStringLiteral("2"));
    t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes}; // all marked animals; register the type
    ASSERT_EQ(w->store(0).rowIds.size(), 3);
    EXPECT_EQ(t.ui.texts().filter(QStringLiteral("noch nicht eingetragen")).size(), 1);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Futterdaten"), QStringLiteral("Futterart = ?"), {QStringLiteral("Bauer`s Mix")}), 3);
    const db::Recordset rs = t.db().query(QStringLiteral("select Futterart, Kosten, Menge from FutterOptionen"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("Bauer`s Mix"));
    EXPECT_NEAR(rs.valueAt(0, 1).toDouble(), 50, 1e-3);
    EXPECT_NEAR(rs.valueAt(0, 2).toDouble(), 4, 1e-4);
    // A declined type is offered again for every animal.
    t.ui.clear();
    w->entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("Rüben"));
    // The first Yes books all marked animals; each following No declines the type again, so the
    // question comes once per animal, three times, and no option is added.
    t.ui.answers = {Ui::Answer::Yes, Ui::Answer::No, Ui::Answer::No, Ui::Answer::No};
    ASSERT_EQ(w->store(0).rowIds.size(), 3);
    EXPECT_EQ(t.ui.texts().filter(QStringLiteral("Futterart Rüben noch nicht eingetragen")).size(), 3);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FutterOptionen")), 1);
}

// Declining the new type still stores the feed booking but writes no option row.
TEST_F(SideEffects, FeedTypeDeclinedStoresTheBookingOnly)
{
    auto w = fenster(8);
    w->entry().setValue(8, QStringLiteral("Futterart"), QStringLiteral("Silage"));
    w->entry().setValue(8, QStringLiteral("Menge"), QStringLiteral("5"));
    t.ui.answers.push_back(Ui::Answer::No);
    ASSERT_EQ(w->store(0).outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FutterOptionen")), 0);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Futterdaten")), 1);
}

} // namespace
