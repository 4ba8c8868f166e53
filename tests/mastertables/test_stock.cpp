/*
 * Checks the stock bookkeeping of straw tanks (Kesseldaten) and medicines: taking and giving back
 * straws and doses, the low-stock hints shown through the test UI, the lookups of bulls, medicines
 * and ear tags, and registering an unknown bull or medicine after a yes. Each test builds its own
 * test::TestContext, sets the settings it needs, inserts rows through the helpers below, calls the
 * function under test and then reads the row back with a scalar query or inspects the messages the
 * test UI recorded. The parameterised suites take each case's gtest name from its name field.
 */
#include "mastertables/stock.h"

#include "core/kesselzuordnung.h"
#include "core/settings.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::mastertables;

namespace {

// Inserts one bull row with the given number, name, count and minimum, plus a fixed breed, date
// and cost, and returns the new row's ID for the lookups and reads below.
qint64 bulle(test::TestContext &t, const QString &lnr, const QString &name, int anzahl, int mindest)
{
    return t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), lnr},
                                                         {QStringLiteral("Name"), name},
                                                         {QStringLiteral("RasseHit"), QStringLiteral("Fleckvieh 11")},
                                                         {QStringLiteral("Datum"), QDate(2009, 1, 1)},
                                                         {QStringLiteral("Anzahl"), anzahl},
                                                         {QStringLiteral("Mindestbestand"), mindest},
                                                         {QStringLiteral("Kosten"), 12.5}});
}

// Inserts one medicine row with its stock and minimum stock and returns the new row's ID.
qint64 medizin(test::TestContext &t, const QString &name, double vorrat, double mindest)
{
    return t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), name},
                                                     {QStringLiteral("Vorrat"), vorrat},
                                                     {QStringLiteral("Mindestvorrat"), mindest}});
}

// Reads the count back from the table, so a test sees what was written and not only what the
// function returned.
int anzahl(test::TestContext &t, qint64 id)
{
    return t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {id}).toInt();
}

double vorrat(test::TestContext &t, qint64 id)
{
    return t.db().scalar(QStringLiteral("SELECT Vorrat FROM Medizin WHERE ID = ?"), {id}).toDouble();
}

} // namespace

// ---------------------------------------------------------------- straws

struct StrawCase
{
    const char *name;
    // Passed to setKesselKorrigieren; the last case shows that 0 leaves the count untouched and
    // suppresses the hint even when the hint setting is 2.
    int korrigieren;
    // Passed to setKesselHinweis; in the table 0 never hints, 1 hints only when the count ends
    // below the minimum, and 2 hints on every take.
    int hinweis;
    int vorher;
    int mindest;
    // Expected count after one take; the zero cases show that the count does not go below 0.
    int nachher;
    bool hint;
};

class TakeStrawTest : public ::testing::TestWithParam<StrawCase> {};

TEST_P(TakeStrawTest, CountAndHint)
{
    const StrawCase c = GetParam();
    test::TestContext t;
    t.settings.setKesselKorrigieren(c.korrigieren);
    t.settings.setKesselHinweis(c.hinweis);
    const qint64 id = bulle(t, QStringLiteral("DE0912345678"), QStringLiteral("Ronek"), c.vorher, c.mindest);
    // takeStraw takes one straw from the row and reports in hintShown whether it showed a message;
    // the UI check after it confirms that exactly one message was recorded when it did.
    const StockChange ch = takeStraw(t.ctx, id);
    EXPECT_EQ(anzahl(t, id), c.nachher);
    EXPECT_EQ(ch.hintShown, c.hint);
    EXPECT_EQ(t.ui.shown.size(), c.hint ? 1 : 0);
    // The hint alone (a changed insemination keeping its bull) judges the count as it stands now.
    t.ui.clear();
    EXPECT_EQ(showStrawHint(t.ctx, id), c.hint);
    // The count is still nachher, so showStrawHint only judges and does not take a second straw.
    EXPECT_EQ(anzahl(t, id), c.nachher);
    EXPECT_EQ(t.ui.shown.size(), c.hint ? 1 : 0);
}

// Worked cases: "falls_below_minimum" goes from 3 to 2 with minimum 3, and 2 < 3 gives a hint;
// "equal_to_minimum_no_hint" ends at 3 with minimum 3, so the comparison is strict;
// "zero_stays_zero_with_hint" stays at 0, and 0 < 1 still hints.
INSTANTIATE_TEST_SUITE_P(
    Table, TakeStrawTest,
    ::testing::Values(StrawCase{"above_minimum_no_hint", 1, 1, 5, 3, 4, false},
                      StrawCase{"falls_below_minimum", 1, 1, 3, 3, 2, true},
                      StrawCase{"equal_to_minimum_no_hint", 1, 1, 4, 3, 3, false},
                      StrawCase{"zero_stays_zero_with_hint", 1, 1, 0, 1, 0, true},
                      StrawCase{"zero_minimum_never_hints", 1, 1, 0, 0, 0, false},
                      StrawCase{"hint_always", 1, 2, 50, 3, 49, true},
                      StrawCase{"no_hint_setting", 1, 0, 1, 5, 0, false},
                      StrawCase{"correction_off_no_change_no_hint", 0, 2, 5, 3, 5, false}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Straws, HintTextsAsWritten)
{
    test::TestContext t;
    // A visible line-break marker makes the breaks inside the message comparable as plain text.
    t.ctx.Zeilenumbruch = QStringLiteral("|");
    t.settings.setKesselKorrigieren(1);
    t.settings.setKesselHinweis(1);
    const qint64 id = bulle(t, QStringLiteral("DE1"), QStringLiteral("Ronek"), 3, 3);
    // With setting 1 the text reports the minimum and the count after the take, 3 minus one straw
    // giving 2.
    takeStraw(t.ctx, id);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Hinweis:||Die Anzahl der Mindest-Kesselvorräte für den aktuellen Bullen wurde "
                                              "unterschritten!||Der Mindestbestand liegt bei 3 und die aktuelle Anzahl liegt bei 2 Einheiten."));
    // Setting 2 switches to a second text that names the bull; the second take lowers the count
    // from 2 to 1.
    t.settings.setKesselHinweis(2);
    takeStraw(t.ctx, id);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Hinweis:||Die Anzahl der Kesseleinheiten des Bullen Ronek liegt bei 1. Die Anzahl "
                                              "der Mindest-Kesselvorräte liegt bei 3 Einheiten."));
}

TEST(Straws, GiveBackOnlyWithCorrectionAndWithoutLimit)
{
    test::TestContext t;
    const qint64 id = bulle(t, QStringLiteral("DE1"), QStringLiteral("Ronek"), 0, 0);
    t.settings.setKesselKorrigieren(0);
    // With correction off, giving back reports no change and the count stays at 0.
    EXPECT_FALSE(giveBackStraw(t.ctx, id).changed);
    EXPECT_EQ(anzahl(t, id), 0);
    t.settings.setKesselKorrigieren(1);
    // With correction on, the count rises from 0 to 1 although the row's minimum is 0.
    EXPECT_TRUE(giveBackStraw(t.ctx, id).changed);
    EXPECT_EQ(anzahl(t, id), 1);
    // Neither call recorded a message, so giving back shows no hint.
    EXPECT_TRUE(t.ui.shown.isEmpty());
}

TEST(Straws, ChangeStrawsClampsAndSetsWorkingDate)
{
    test::TestContext t;
    const qint64 id = bulle(t, QStringLiteral("DE1"), QStringLiteral("Ronek"), 4, 0);
    // A change of -10 on a count of 4 stops at 0 rather than writing a negative count.
    changeStraws(t.ctx, id, -10);
    EXPECT_EQ(anzahl(t, id), 0);
    // The change also replaces the date the helper wrote with the context's working date.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Datum FROM Kesseldaten WHERE ID = ?"), {id}).toDate(), QDate(2009, 6, 15));
    // A change of +999 from 0 is written in full.
    changeStraws(t.ctx, id, 999);
    EXPECT_EQ(anzahl(t, id), 999);
}

TEST(Straws, FindBullNeedsNumberAndNameWithoutRegardToCase)
{
    test::TestContext t;
    const qint64 a = bulle(t, QStringLiteral("DE0001"), QStringLiteral("Müller"), 1, 0);
    const qint64 b = bulle(t, QStringLiteral("DE0001"), QStringLiteral("Other"), 1, 0);
    // Number and name both match regardless of case, the umlaut included.
    EXPECT_EQ(findBull(t.db(), QStringLiteral("de0001"), QStringLiteral("MÜLLER")), a);
    EXPECT_EQ(findBull(t.db(), QStringLiteral("DE0001"), QStringLiteral("other")), b);
    // "Muller" does not find "Müller", so letters are compared as they are, without folding
    // accents; 0 means not found.
    EXPECT_EQ(findBull(t.db(), QStringLiteral("DE0001"), QStringLiteral("Muller")), 0);
    // An empty name finds nothing even though two rows carry the number.
    EXPECT_EQ(findBull(t.db(), QStringLiteral("DE0001"), QString()), 0);
}

// Rule: a tank written before it refused a second number may hold two rows of one key. A tag
// typed exactly as a row's number (or so once it is read as it looks) is that row's; any other
// spelling of the key takes the first row. The lookup by number alone (the event window's), the
// one by number and name (the straw's) and the lists' assignment (Kesselzuordnung) agree. Before,
// every spelling took the first row's straw.
struct Schreibweise
{
    const char *name;
    QString getippt;
    int zeile; // 0: the first row, 1: the second
};

// Lets gtest print a case by its name in failure messages.
std::ostream &operator<<(std::ostream &o, const Schreibweise &f)
{
    return o << f.name;
}

class ZweiZeilenEinesSchluessels : public ::testing::TestWithParam<Schreibweise> {};

TEST_P(ZweiZeilenEinesSchluessels, DieGetippteSchreibweiseNimmtIhreZeile)
{
    test::TestContext t;
    const qint64 erste = bulle(t, QStringLiteral("DE0911100062"), QStringLiteral("Zeus"), 5, 0);
    // Two rows of one bull whose key is spelled differently, both with a count of 5.
    const qint64 zweite = bulle(t, QStringLiteral("DE 09 111 00062"), QStringLiteral("Zeus"), 5, 0);
    const qint64 erwartet = GetParam().zeile == 0 ? erste : zweite;
    const QString &getippt = GetParam().getippt;
    EXPECT_EQ(findBull(t.db(), getippt, QStringLiteral("zeus")), erwartet);
    EXPECT_EQ(findBullByNumber(t.db(), getippt), erwartet);
    // The straw lookup, the event window's lookup by number and the lists' assignment must all
    // return the same row for the typed spelling.
    EXPECT_EQ(Kesselzuordnung(t.db()).bulle(getippt, QStringLiteral("Zeus")), erwartet);
    t.settings.setKesselKorrigieren(1);
    // Correction on and hints off, so the booking takes a straw without leaving a message in the
    // UI.
    t.settings.setKesselHinweis(0);
    // bookInseminationStraw returns the ID of the row it booked against; only that row drops from
    // 5 to 4, the other keeps 5.
    EXPECT_EQ(bookInseminationStraw(t.ctx, getippt, QStringLiteral("Zeus"), 0), erwartet);
    EXPECT_EQ(anzahl(t, erste), GetParam().zeile == 0 ? 4 : 5);
    EXPECT_EQ(anzahl(t, zweite), GetParam().zeile == 1 ? 4 : 5);
    // The duplicate check of the tank's own entry still sees the other row.
    EXPECT_EQ(findBullByNumber(t.db(), getippt, erwartet), erwartet == erste ? zweite : erste);
}

// The no-break space and the leading BOM still give the second row, the one typed exactly;
// lowercase letters, other blanks and the all-digit form are other spellings of the key and give
// the first row.
INSTANTIATE_TEST_SUITE_P(
    Schreibweisen, ZweiZeilenEinesSchluessels,
    ::testing::Values(Schreibweise{"wie_die_erste", QStringLiteral("DE0911100062"), 0},
                      Schreibweise{"wie_die_zweite", QStringLiteral("DE 09 111 00062"), 1},
                      Schreibweise{"zweite_mit_geschuetztem_leerzeichen", QStringLiteral("DE\u00A009 111 00062"), 1},
                      Schreibweise{"zweite_mit_bom", QStringLiteral("\uFEFFDE 09 111 00062"), 1},
                      Schreibweise{"kleinbuchstaben", QStringLiteral("de0911100062"), 0},
                      Schreibweise{"andere_leerzeichen", QStringLiteral("DE 0911100062"), 0},
                      Schreibweise{"nationale_form", QStringLiteral("276000911100062"), 0}),
    [](const auto &p) { return std::string(p.param.name); });

// Rule: of two rows of one key with different names, the name decides before the spelling, in
// the straw's lookup and the lists' assignment alike; a name no row of the key has leaves the
// number to decide in the lists (the straw's lookup finds nothing and offers the bull).
TEST(Straws, ZweiZeilenEinesSchluesselsDerNameEntscheidetZuerst)
{
    test::TestContext t;
    const qint64 zeus = bulle(t, QStringLiteral("DE0911100062"), QStringLiteral("Zeus"), 5, 0);
    const qint64 hera = bulle(t, QStringLiteral("DE 09 111 00062"), QStringLiteral("Hera"), 5, 0);
    const Kesselzuordnung z(t.db());
    // The second row's spelling typed with the name Zeus still gives Zeus's row: the name decides
    // before the spelling.
    EXPECT_EQ(findBull(t.db(), QStringLiteral("DE 09 111 00062"), QStringLiteral("Zeus")), zeus);
    EXPECT_EQ(z.bulle(QStringLiteral("DE 09 111 00062"), QStringLiteral("ZEUS")), zeus);
    EXPECT_EQ(findBull(t.db(), QStringLiteral("DE0911100062"), QStringLiteral("hera")), hera);
    EXPECT_EQ(z.bulle(QStringLiteral("DE0911100062"), QStringLiteral("hera")), hera);
    // A name that no row of the key has: the straw's lookup finds nothing, while the lists fall
    // back to the typed spelling and take Hera's row.
    EXPECT_EQ(findBull(t.db(), QStringLiteral("DE 09 111 00062"), QStringLiteral("Apollo")), 0);
    EXPECT_EQ(z.bulle(QStringLiteral("DE 09 111 00062"), QStringLiteral("Apollo")), hera);
    // Without a name, a lowercase spelling is another spelling of the key and takes the first row.
    EXPECT_EQ(z.bulle(QStringLiteral("de0911100062"), QString()), zeus);
    // A tag without a key belongs to no row.
    EXPECT_EQ(z.bulle(QString(), QStringLiteral("Zeus")), 0);
    // A tag of zero-width spaces alone counts as having no key.
    EXPECT_EQ(z.bulle(QStringLiteral("\u200B\u200B"), QStringLiteral("Zeus")), 0);
    // A number that differs in its last digit matches neither row.
    EXPECT_EQ(z.bulle(QStringLiteral("DE0911100063"), QStringLiteral("Zeus")), 0);
}

TEST(Straws, BookingAnUnknownBullRegistersItWithoutTakingAStraw)
{
    test::TestContext t;
    t.settings.setKesselKorrigieren(1);
    // The queued Yes answers the question whether to register the bull.
    t.ui.answers.push_back(Ui::Answer::Yes);
    const qint64 id = bookInseminationStraw(t.ctx, QStringLiteral("DE0099"), QStringLiteral("Neu"), 17.5);
    ASSERT_GT(id, 0);
    // Two messages are expected: the question, shown first, and one more after it.
    ASSERT_EQ(t.ui.shown.size(), 2);
    EXPECT_EQ(t.ui.shown[0].text, QStringLiteral("In der Kesselverwaltung ist noch kein Bulle mit der Lebensnummer DE0099 und dem "
                                                 "Namen Neu eingetragen. Soll dieser Bulle in die Kesselverwaltung aufgenommen werden?"));
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT RasseHit, Anzahl, Mindestbestand, Kosten, Datum FROM Kesseldaten"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The new row gets "?" as breed, count and minimum 0, the cost passed to the booking and the
    // working date; no straw is taken from it although correction is on.
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("?"));
    EXPECT_EQ(rs.valueAt(0, 1).toInt(), 0);
    EXPECT_EQ(rs.valueAt(0, 2).toInt(), 0);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 3).toDouble(), 17.5);
    EXPECT_EQ(rs.valueAt(0, 4).toDate(), QDate(2009, 6, 15));
    // The next insemination finds the bull and leaves its count at 0.
    EXPECT_EQ(bookInseminationStraw(t.ctx, QStringLiteral("DE0099"), QStringLiteral("Neu"), 17.5), id);
    EXPECT_EQ(anzahl(t, id), 0);
}

TEST(Straws, AnswerNoRegistersNothingAndEmptyNameAsksNothing)
{
    test::TestContext t;
    t.ui.answers.push_back(Ui::Answer::No);
    // The queued No is used by the question, nothing is registered and the call returns 0.
    EXPECT_EQ(bookInseminationStraw(t.ctx, QStringLiteral("DE0099"), QStringLiteral("Neu"), 0), 0);
    EXPECT_EQ(bookInseminationStraw(t.ctx, QStringLiteral("DE0099"), QString(), 0), 0);
    // The second call with an empty name returns 0 without asking, so only one message was shown
    // and no row was written.
    EXPECT_EQ(t.ui.shown.size(), 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Kesseldaten")).toInt(), 0);
}

// ---------------------------------------------------------------- medicines

struct MedicineCase
{
    const char *name;
    double vorrat;
    double mindest;
    // Amount taken by this booking.
    double menge;
    // Amount credited back before the take when a booking is changed: 10 - 3 + 2 gives 9, and 10 -
    // 2 + 2 gives 10.
    double gutschrift;
    // Passed to setMedizinKeinHinweis; 1 suppresses the hint even though the stock ends below the
    // minimum.
    int keinHinweis;
    double nachher;
    bool hint;
};

class TakeMedicineTest : public ::testing::TestWithParam<MedicineCase> {};

TEST_P(TakeMedicineTest, StockAndHint)
{
    const MedicineCase c = GetParam();
    test::TestContext t;
    t.settings.setMedizinKeinHinweis(c.keinHinweis);
    const qint64 id = medizin(t, QStringLiteral("Penicillin"), c.vorrat, c.mindest);
    const StockChange ch = takeMedicine(t.ctx, id, c.menge, c.gutschrift);
    EXPECT_DOUBLE_EQ(vorrat(t, id), c.nachher);
    EXPECT_EQ(ch.hintShown, c.hint);
}

// Worked cases: 3 - 5 stops at 0, which hints with minimum 1 but not with minimum 0, so the
// comparison is strict; with amount 0 the stock stays at 1, still below 3, and hints.
INSTANTIATE_TEST_SUITE_P(
    Table, TakeMedicineTest,
    ::testing::Values(MedicineCase{"new_booking", 10, 2, 2.5, 0, 0, 7.5, false},
                      MedicineCase{"clamped_at_zero_with_hint", 3, 1, 5, 0, 0, 0, true},
                      MedicineCase{"clamped_without_minimum_no_hint", 3, 0, 5, 0, 0, 0, false},
                      MedicineCase{"change_by_difference", 10, 0, 3, 2, 0, 9, false},
                      MedicineCase{"change_same_amount", 10, 0, 2, 2, 0, 10, false},
                      MedicineCase{"equal_to_minimum_no_hint", 5, 3, 2, 0, 0, 3, false},
                      MedicineCase{"below_minimum_hint_switched_off", 5, 3, 4, 0, 1, 1, false},
                      MedicineCase{"zero_amount_still_hints_below_minimum", 1, 3, 0, 0, 0, 1, true}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Medicines, HintTextWithDecimalComma)
{
    test::TestContext t;
    t.ctx.Zeilenumbruch = QStringLiteral("|");
    const qint64 id = medizin(t, QStringLiteral("Penicillin"), 3, 2.5);
    // Called without a credit; 3 - 5 stops at 0, shown as "0,00" with two decimals and a decimal
    // comma, like the minimum "2,50".
    takeMedicine(t.ctx, id, 5);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Hinweis:||Der Mindestvorrat der Medizin Penicillin ist unterschritten!||"
                                              "Der Mindestbestand liegt bei 2,50 und der aktuelle Vorrat liegt bei 0,00 Einheiten."));
}

TEST(Medicines, GiveBackAddsWholeAmountWithoutHint)
{
    test::TestContext t;
    const qint64 id = medizin(t, QStringLiteral("Penicillin"), 0, 5);
    // The whole 2,5 is added although the stock stays below the minimum of 5, and no message is
    // recorded.
    giveBackMedicine(t.ctx, id, 2.5);
    EXPECT_DOUBLE_EQ(vorrat(t, id), 2.5);
    EXPECT_TRUE(t.ui.shown.isEmpty());
}

TEST(Medicines, FindWithoutRegardToCaseAndRegisterOnYes)
{
    test::TestContext t;
    const qint64 id = medizin(t, QStringLiteral("Ölbad"), 1, 0);
    // Found regardless of case, the umlaut included; "Olbad" is not folded to "Ölbad" and yields
    // 0.
    EXPECT_EQ(findMedicine(t.db(), QStringLiteral("ÖLBAD")), id);
    EXPECT_EQ(findMedicine(t.db(), QStringLiteral("Olbad")), 0);

    t.ui.answers.push_back(Ui::Answer::Yes);
    NewMedicine m;
    m.medikament = QStringLiteral("Neues Mittel mit sehr langem Namen");
    m.behandlMenge = 2.5;
    m.behandlEinheit = QStringLiteral("Liter");
    m.behandlKosten = 8;
    m.beiDiagnose = QStringLiteral("Mastitis");
    m.wartezeitMilch = 5;
    m.wartezeitFleisch = 10;
    // offerNewMedicine asks first and, on the queued Yes, inserts the medicine and confirms it
    // with a second message.
    const qint64 neu = offerNewMedicine(t.ctx, m);
    ASSERT_GT(neu, 0);
    // Both the question and the stored row carry the name cut to its first 20 characters.
    EXPECT_EQ(t.ui.shown[0].text, QStringLiteral("In den Medizindaten ist das Medikament Neues Mittel mit seh noch nicht "
                                                 "eingetragen. Soll diesers Medikament in den Medizindaten aufgenommen werden?"));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Das Medikament wurde in die Medizindaten aufgenommen."));
    const db::Recordset rs = t.db().query(
        QStringLiteral("SELECT Medikament, Behandl_Einheit, Vorrat, Mindestvorrat, WartezeitFleisch FROM Medizin WHERE ID = ?"), {neu});
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("Neues Mittel mit seh"));
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("Liter"));
    // The new row starts with stock and minimum stock at 0, while the treatment unit and the meat
    // waiting time are taken from NewMedicine.
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 3).toDouble(), 0);
    EXPECT_EQ(rs.valueAt(0, 4).toInt(), 10);
}

// ---------------------------------------------------------------- ear tags

TEST(EarTags, RemovesOneRowPerCall)
{
    test::TestContext t;
    for (int i = 0; i < 2; ++i)
        t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0123456789")}});
    // An empty tag and an unknown tag both return false.
    EXPECT_FALSE(removeEarTag(t.db(), QString()));
    EXPECT_FALSE(removeEarTag(t.db(), QStringLiteral("DE0000000000")));
    EXPECT_TRUE(removeEarTag(t.db(), QStringLiteral("DE0123456789")));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern")).toInt(), 1);
    // Blanks around the tag are ignored, so this call removes the second row.
    EXPECT_TRUE(removeEarTag(t.db(), QStringLiteral(" DE0123456789 ")));
    // Both rows are gone, so the same tag now returns false.
    EXPECT_FALSE(removeEarTag(t.db(), QStringLiteral("DE0123456789")));
}

TEST(EarTags, RemovalJoinsTheCallersTransaction)
{
    test::TestContext t;
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0123456789")}});
    {
        // The removal runs inside the caller's transaction; leaving the block without a commit
        // rolls it back.
        db::Transaction tx(t.db());
        EXPECT_TRUE(removeEarTag(t.db(), QStringLiteral("DE0123456789")));
        // no commit: the booking failed
    }
    // The row is back, so removeEarTag did not commit on its own.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern")).toInt(), 1);
}
