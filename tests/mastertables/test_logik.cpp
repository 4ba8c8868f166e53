/*
 * Tests the master-table logic classes for the semen tank, medicines, ear-tag numbers and breeds
 * against a TestContext that supplies a database, a recording UI stub and settings. Each test
 * builds a fresh context, constructs the logic object on t.ctx, calls a save, stock, list, delete
 * or options method, and then checks three things: the return value, the last text shown through
 * t.ui, and the rows left in the database. The save methods return the row id (greater than 0) on
 * success and 0 on refusal. Mode 0 inserts a row; mode 1 changes the row whose id is passed.
 * Answers to confirmation questions are queued in t.ui.answers before the call that asks them.
 */
#include "mastertables/kesselverwaltung.h"
#include "mastertables/lebensnummern.h"
#include "mastertables/medizin.h"
#include "mastertables/tierrassen.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::mastertables;

namespace {

// Heading that starts every multi-finding refusal message checked here. Each finding follows it as
// its own line, ending in a newline.
const QString kHeading = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n");

// Builds an entry that passes every tank check. The breed ends in a blank and a two-digit code,
// and the last three fields are numeric texts; "12,50" uses a German decimal comma.
KesselEingabe bulleEingabe(const QString &lnr, const QString &name)
{
    return KesselEingabe{lnr, name, QStringLiteral("Fleckvieh 11"), QStringLiteral("01.03.2009"),
                         QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("12,50")};
}

// Runs a single-value query and reads it as int. Callers use it both for row counts and for stored
// Anzahl values.
int zahl(test::TestContext &t, const QString &sql, const QVariantList &params = {})
{
    return t.db().scalar(sql, params).toInt();
}

} // namespace

// ---------------------------------------------------------------- semen tank

TEST(Kessel, EmptyEntryGivesFourFindingsInOrder)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e;
    // A default entry is refused with 0. All four findings come in one message, in the order
    // number, name, breed, date, and nothing is written.
    EXPECT_EQ(k.kesselspeichern(0, e, 0), 0);
    EXPECT_EQ(t.ui.lastText(), kHeading + QStringLiteral("...die Lebensnummer eingegeben werden muß.\n...der Name eingegeben werden "
                                                         "muß.\n...die Rasse angegeben werden muß.\n...das Datum nicht korrekt ist.\n"));
    EXPECT_EQ(t.ui.shown.last().icon, Ui::Icon::None);
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Kesseldaten")), 0);
}

// One row of the breed-suffix table: the gtest case name, the breed text and whether saving should
// succeed.
struct RasseCase
{
    const char *name;
    const char *rasse;
    bool ok;
};

class KesselRasse : public ::testing::TestWithParam<RasseCase> {};

// The breed must end in a blank plus two digits. "Fleckvieh 1" fails because only one digit
// follows the blank, and "5" is too short to hold a code at all.
TEST_P(KesselRasse, BreedMustEndInTwoDigits)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE01"), QStringLiteral("Ronek"));
    e.rasse = QString::fromUtf8(GetParam().rasse);
    EXPECT_EQ(k.kesselspeichern(0, e, 0) > 0, GetParam().ok);
    if (!GetParam().ok) {
        EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Rasse lt. Hit rechts zweistellig mit der Rassennummer enden muß.")));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KesselRasse,
                         ::testing::Values(RasseCase{"name_and_code", "Fleckvieh 11", true},
                                           RasseCase{"without_digits", "Fleckvieh", false},
                                           RasseCase{"blank_and_one_digit", "Fleckvieh 1", false},
                                           RasseCase{"single_character", "5", false}),
                         [](const auto &p) { return std::string(p.param.name); });

// The 36-character breed passes the suffix check on its full text ending " 11". The entry passed
// by reference is then cut to 30 characters ("Eine sehr lange Rassenbezeichn"), and that cut text
// is what lands in RasseHit.
TEST(Kessel, LongBreedIsCheckedAsTypedAndStoredCut)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE01"), QStringLiteral("Ronek"));
    e.rasse = QStringLiteral("Eine sehr lange Rassenbezeichnung 11");
    const qint64 id = k.kesselspeichern(0, e, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(e.rasse, QStringLiteral("Eine sehr lange Rassenbezeichn"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT RasseHit FROM Kesseldaten WHERE ID = ?"), {id}).toString(), e.rasse);
}

// The life-number duplicate check ignores case, so "de0a1" collides with "DE0A1", and the refusal
// echoes the number as typed. Saving in mode 1 with the row's own id keeps the same number and
// only updates the name.
TEST(Kessel, DuplicateNumberRefusedWithoutRegardToCaseButOwnNumberKept)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE0A1"), QStringLiteral("Ronek"));
    const qint64 id = k.kesselspeichern(0, e, 0);
    ASSERT_GT(id, 0);
    KesselEingabe zweiter = bulleEingabe(QStringLiteral("de0a1"), QStringLiteral("Other"));
    EXPECT_EQ(k.kesselspeichern(0, zweiter, 0), 0);
    EXPECT_EQ(t.ui.lastText(), kHeading + QStringLiteral("...die Lebensnummer de0a1 bereits existiert.\n"));
    e.name = QStringLiteral("Romeo");
    EXPECT_EQ(k.kesselspeichern(1, e, id), id);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Name FROM Kesseldaten WHERE ID = ?"), {id}).toString(), QStringLiteral("Romeo"));
}

// Mode 1 with id 0 means no row is marked. The call is refused with a prompt instead of the
// findings heading.
TEST(Kessel, ChangeWithoutRowRefused)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE01"), QStringLiteral("Ronek"));
    EXPECT_EQ(k.kesselspeichern(1, e, 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
}

// Apostrophes are stored as backticks while semicolons stay unchanged. A non-numeric Anzahl is
// stored as 0, and an empty Kosten is stored as 0.0, not rejected.
TEST(Kessel, ApostropheAndSemicolonStoredSafely)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE'01;x"), QStringLiteral("O'Neil;"));
    e.anzahl = QStringLiteral("abc");
    e.kosten = QString();
    const qint64 id = k.kesselspeichern(0, e, 0);
    ASSERT_GT(id, 0);
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT Lebensnummer, Name, Anzahl, Kosten FROM Kesseldaten"));
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("DE`01;x"));
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("O`Neil;"));
    EXPECT_EQ(rs.valueAt(0, 2).toInt(), 0);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 3).toDouble(), 0);
}

// One stock-change case: modus 0 buys (adds) and 1 discards (subtracts), tzahl is the typed
// amount, vorher the starting stock, nachher the expected stock and angenommen the expected
// return.
struct VorratCase
{
    const char *name;
    int modus;
    const char *tzahl;
    int vorher;
    int nachher;
    bool angenommen;
};

class KesselVorrat : public ::testing::TestWithParam<VorratCase> {};

TEST_P(KesselVorrat, BoughtAndDiscarded)
{
    const VorratCase c = GetParam();
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE01"), QStringLiteral("Ronek"));
    e.anzahl = QString::number(c.vorher);
    const qint64 id = k.kesselspeichern(0, e, 0);
    // Clears earlier output so lastText can only come from kesselvorrataendern.
    t.ui.clear();
    // Discarding 10 from 5 leaves 0, not -5. Amounts are accepted only from 1 to 999, so "0", "",
    // "abc" and "1000" are refused and the stock stays at vorher.
    EXPECT_EQ(k.kesselvorrataendern(c.modus, QString::fromUtf8(c.tzahl), id), c.angenommen);
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {id}), c.nachher);
    if (!c.angenommen) {
        EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die Eingabe wird nicht akzeptiert, weil nur Einheiten zwischen 1 und 999 "
                                                  "eingekauft bzw. aussortiert werden dürfen!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KesselVorrat,
                         ::testing::Values(VorratCase{"bought", 0, "10", 5, 15, true},
                                           VorratCase{"bought_999", 0, "999", 0, 999, true},
                                           VorratCase{"discarded_clamped", 1, "10", 5, 0, true},
                                           VorratCase{"zero_refused", 0, "0", 5, 5, false},
                                           VorratCase{"empty_refused", 0, "", 5, 5, false},
                                           VorratCase{"letters_refused", 0, "abc", 5, 5, false},
                                           VorratCase{"above_999_refused", 0, "1000", 5, 5, false}),
                         [](const auto &p) { return std::string(p.param.name); });

// Both rows are inserted directly, bypassing the duplicate check, so they share DE01. The change
// must hit row b by id: b goes from 1 to 4 while a stays at 1.
TEST(Kessel, StockChangeWorksOnTheRowByIdNotTheFirstWithThatNumber)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    // Two rows with one life number can come from the insemination booking's registration.
    const qint64 a = t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE01")},
                                                                   {QStringLiteral("Name"), QStringLiteral("A")},
                                                                   {QStringLiteral("Anzahl"), 1}});
    const qint64 b = t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE01")},
                                                                   {QStringLiteral("Name"), QStringLiteral("B")},
                                                                   {QStringLiteral("Anzahl"), 1}});
    EXPECT_TRUE(k.kesselvorrataendern(0, QStringLiteral("3"), b));
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {a}), 1);
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {b}), 4);
    // Id 0 means nothing is marked, so the change is refused with its own prompt.
    EXPECT_FALSE(k.kesselvorrataendern(0, QStringLiteral("3"), 0));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, um die Einheiten zu ändern!"));
}

// anzahlschritt steps the text by ±1 but keeps the result within 1..9999. Empty text gives "1" in
// either direction. "12000" minus one gives "9999", the upper bound, rather than "11999".
TEST(Kessel, AnzahlschrittHoldsWithinRange)
{
    const std::vector<std::tuple<QString, int, QString>> faelle{
        {QStringLiteral("9999"), 1, QStringLiteral("9999")}, {QStringLiteral("1"), -1, QStringLiteral("1")},
        {QString(), 1, QStringLiteral("1")},                 {QString(), -1, QStringLiteral("1")},
        {QStringLiteral("12000"), -1, QStringLiteral("9999")}, {QStringLiteral("5"), 1, QStringLiteral("6")}};
    for (const auto &[text, schritt, erwartet] : faelle)
        EXPECT_EQ(KesselverwaltungLogik::anzahlschritt(text, schritt), erwartet) << text.toStdString() << " " << schritt;
}

// With both the delete question and the acknowledgement tone switched on, id 0 is refused first.
// Answering No keeps the row; answering Yes deletes it and beeps exactly once.
TEST(Kessel, DeleteAsksAndBeeps)
{
    test::TestContext t;
    t.settings.setLoeschenNachfrage(1);
    t.settings.setQuittungston(1);
    KesselverwaltungLogik k(t.ctx);
    KesselEingabe e = bulleEingabe(QStringLiteral("DE01"), QStringLiteral("Ronek"));
    const qint64 id = k.kesselspeichern(0, e, 0);
    EXPECT_FALSE(k.loeschen(0));
    // The queued answer becomes the stub's reply to the delete question asked inside the next
    // call.
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_FALSE(k.loeschen(id));
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Kesseldaten")), 1);
    t.ui.answers.push_back(Ui::Answer::Yes);
    const int beeps = t.ui.beeps;
    EXPECT_TRUE(k.loeschen(id));
    EXPECT_EQ(t.ui.beeps, beeps + 1);
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Kesseldaten")), 0);
}

TEST(Kessel, StockListColumnsAndBelowMinimum)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    // One flag per list column, passed by reference, so the listing call can change it.
    std::array<bool, 7> konlist{};
    // On an empty table the listing returns a false value and shows the "enter data first"
    // message.
    EXPECT_FALSE(k.kesselbestandlisten(false, konlist, false));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst Kesseldaten ein!"));
    KesselEingabe e = bulleEingabe(QStringLiteral("DE02"), QStringLiteral("Ronek"));
    e.anzahl = QStringLiteral("2");
    e.mindestbestand = QStringLiteral("2");
    k.kesselspeichern(0, e, 0);
    // With true as the first argument, the call sets every flag in konlist to true and lists all 7
    // columns. The date is shown as dd.MM.yyyy, and Kosten gets a " €" suffix.
    auto liste = k.kesselbestandlisten(true, konlist, false);
    ASSERT_TRUE(liste);
    EXPECT_TRUE(std::all_of(konlist.begin(), konlist.end(), [](bool b) { return b; }));
    ASSERT_EQ(liste->spalten().size(), 7);
    EXPECT_EQ(liste->spalten()[6].schluessel, QStringLiteral("Kosten"));
    EXPECT_EQ(liste->zeilen()[0][3], QStringLiteral("01.03.2009"));
    EXPECT_EQ(liste->zeilen()[0][6], QStringLiteral("12,50 €"));
    // Equal to the minimum is not below it.
    EXPECT_FALSE(k.kesselbestandlisten(true, konlist, true));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
}

// The assignment list joins insemination rows to the tank by bull number and to Tierdaten by
// Kennung. Without any tank rows the call returns a false value with its message.
TEST(Kessel, AssignmentListByLifeNumberNewestFirst)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    EXPECT_FALSE(k.kesselzuordnunglisten());
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Es sind keine Kesseldaten vorhanden!"));
    KesselEingabe e = bulleEingabe(QStringLiteral("DE01"), QStringLiteral("Ronek"));
    k.kesselspeichern(0, e, 0);
    const qint64 kuh = t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 05 111")},
                                                                   {QStringLiteral("TierName"), QStringLiteral("Berta")}});
    // Inserts one insemination with its date, the bull's number and name, and the cow's row id in
    // Kennung.
    const auto besamung = [&](QDate d, const QString &lnr, const QString &name, qint64 kennung) {
        t.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Datum"), d}, {QStringLiteral("LNrBulle"), lnr},
                                                   {QStringLiteral("NameBulle"), name}, {QStringLiteral("Kennung"), kennung}});
    };
    besamung(QDate(2009, 1, 5), QStringLiteral("DE01"), QStringLiteral("Anders"), kuh);
    besamung(QDate(2009, 2, 5), QStringLiteral("DE01"), QStringLiteral("Ronek"), kuh);
    // Kennung points at no Tierdaten row, so this insemination is left out of the list.
    besamung(QDate(2009, 3, 5), QStringLiteral("DE01"), QStringLiteral("Ronek"), kuh + 100); // animal gone
    besamung(QDate(2009, 3, 5), QStringLiteral("DE99"), QStringLiteral("Fremd"), kuh);       // not in the tank
    // Only the two DE01 inseminations of the existing cow remain, newest first (05.02 before
    // 05.01). The January row shows "Ronek", the tank's name, not "Anders" from the insemination
    // row. The busy indicator must be fully released afterwards.
    const auto liste = k.kesselzuordnunglisten();
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->zeilen().size(), 2);
    EXPECT_EQ(liste->zeilen()[0], (QStringList{QStringLiteral("DE01"), QStringLiteral("Ronek"), QStringLiteral("05.02.2009"),
                                             QStringLiteral("DE 05 111"), QStringLiteral("Berta")}));
    EXPECT_EQ(liste->zeilen()[1][2], QStringLiteral("05.01.2009"));
    EXPECT_EQ(liste->zeilen()[1][1], QStringLiteral("Ronek"));
    EXPECT_EQ(liste->spalten()[0].beschriftung, QStringLiteral("Lebensnr Bulle"));
    EXPECT_EQ(liste->spalten()[0].schluessel, QStringLiteral("lnrbuller"));
    EXPECT_EQ(t.ui.busyDepth, 0);
}

// Each option maps to one setting: tzahl to kesselEinheiten, konlist[2] to kesselSpalte(2) as 1,
// and konsonst false to kesselKorrigieren 0. optionenLaden reads the same values back.
TEST(Kessel, OptionsRoundTrip)
{
    test::TestContext t;
    KesselverwaltungLogik k(t.ctx);
    KesselOptionen o;
    o.tzahl = 12;
    o.konlist[2] = true;
    o.konsonst = false;
    k.optionenSpeichern(o);
    EXPECT_EQ(t.settings.kesselEinheiten(), 12);
    EXPECT_EQ(t.settings.kesselSpalte(2), 1);
    EXPECT_EQ(t.settings.kesselKorrigieren(), 0);
    const KesselOptionen zurueck = k.optionenLaden();
    EXPECT_EQ(zurueck.tzahl, 12);
    EXPECT_TRUE(zurueck.konlist[2]);
    EXPECT_FALSE(zurueck.konlist[0]);
    EXPECT_FALSE(zurueck.konsonst);
}

// ---------------------------------------------------------------- medicines

TEST(Medizin, NameRequiredAndUniqueWithoutRegardToCase)
{
    // A name of blanks counts as missing.
    test::TestContext t;
    MedizinLogik m(t.ctx);
    MedizinEingabe e;
    e.medikament = QStringLiteral("   ");
    EXPECT_EQ(m.medikamentspeichern(0, e, 0), 0);
    EXPECT_EQ(t.ui.lastText(), kHeading + QStringLiteral("...das Medikament eingegeben werden muß.\n"));
    // On saving, Behandl_Einheit is cut to 5 characters ("Flasche" becomes "Flasc") and
    // Bei_Diagnose to 30. The German-format "1.234,5" is parsed as 1234.5.
    e.medikament = QStringLiteral("Ölbad");
    e.behandlEinheit = QStringLiteral("Flasche");
    e.beiDiagnose = QStringLiteral("Eine Diagnose mit fünfunddreißig Zeichen");
    e.vorrat = QStringLiteral("1.234,5");
    const qint64 id = m.medikamentspeichern(0, e, 0);
    ASSERT_GT(id, 0);
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT Behandl_Einheit, Bei_Diagnose, Vorrat FROM Medizin"));
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("Flasc"));
    EXPECT_EQ(rs.valueAt(0, 1).toString().size(), 30);
    EXPECT_DOUBLE_EQ(rs.valueAt(0, 2).toDouble(), 1234.5);
    MedizinEingabe zweite;
    // The uniqueness check ignores case, including the umlaut, so "ÖLBAD" collides with "Ölbad".
    // Mode 1 with the row's own id still succeeds.
    zweite.medikament = QStringLiteral("ÖLBAD");
    EXPECT_EQ(m.medikamentspeichern(0, zweite, 0), 0);
    EXPECT_EQ(t.ui.lastText(), kHeading + QStringLiteral("...das Medikament ÖLBAD bereits existiert.\n"));
    EXPECT_EQ(m.medikamentspeichern(1, e, id), id);
}

// As in the tank table, an apostrophe in the name is stored as a backtick.
TEST(Medizin, ApostropheBecomesBacktick)
{
    test::TestContext t;
    MedizinLogik m(t.ctx);
    MedizinEingabe e;
    e.medikament = QStringLiteral("Dr.'s Salbe");
    ASSERT_GT(m.medikamentspeichern(0, e, 0), 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Medikament FROM Medizin")).toString(), QStringLiteral("Dr.`s Salbe"));
}

// Five rows carry diagnoses that pair up when case is ignored, and one row has none. The list
// drops the empty one and keeps each diagnosis once, sorted. Which spelling survives is left open,
// so entries are compared in lower case.
TEST(Medizin, DiagnosisListHoldsEachDiagnosisOnceWithoutRegardToCase)
{
    test::TestContext t;
    for (const char *d : {"Mastitis", "MASTITIS", "Ödem", "ödem", "Lahmheit"})
        t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), QString::fromUtf8(d)},
                                                  {QStringLiteral("Bei_Diagnose"), QString::fromUtf8(d)}});
    t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), QStringLiteral("ohne")}});
    MedizinLogik m(t.ctx);
    const QStringList liste = m.diagnoseliste();
    ASSERT_EQ(liste.size(), 3) << liste.join(u'|').toStdString();
    EXPECT_EQ(liste[0], QStringLiteral("Lahmheit"));
    EXPECT_EQ(liste[1].toLower(), QStringLiteral("mastitis"));
    EXPECT_EQ(liste[2].toLower(), QStringLiteral("ödem"));
}

// Medicine amounts must be greater than 0, so "0" and "-2" are refused, and id 0 gets the marking
// prompt. A decimal comma is accepted: 3 plus 2,5 gives 5.5. Discarding 10 from 5.5 stops at 0.
TEST(Medizin, StockChangeRules)
{
    test::TestContext t;
    MedizinLogik m(t.ctx);
    MedizinEingabe e;
    e.medikament = QStringLiteral("Mittel");
    e.vorrat = QStringLiteral("3");
    const qint64 id = m.medikamentspeichern(0, e, 0);
    EXPECT_FALSE(m.vorrataendern(0, QStringLiteral("0"), id));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die Eingabe wird nicht akzeptiert, weil nur Einheiten größer 0 eingekauft bzw. "
                                              "aussortiert werden dürfen!"));
    EXPECT_FALSE(m.vorrataendern(0, QStringLiteral("-2"), id));
    EXPECT_FALSE(m.vorrataendern(0, QStringLiteral("2"), 0));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst einen Datensatz, um die Einheiten zu ändern!"));
    EXPECT_TRUE(m.vorrataendern(0, QStringLiteral("2,5"), id));
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("SELECT Vorrat FROM Medizin")).toDouble(), 5.5);
    EXPECT_TRUE(m.vorrataendern(1, QStringLiteral("10"), id));
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("SELECT Vorrat FROM Medizin")).toDouble(), 0);
}

// With k[9] set, only medicines whose stock is below their minimum are listed: A (1 < 2) appears,
// B (2 = 2) does not. The call ticks every column flag, yields 9 columns and shows the stock with
// two decimals as "1,00".
TEST(Medizin, ListOnlyBelowMinimumTicksAllColumns)
{
    test::TestContext t;
    MedizinLogik m(t.ctx);
    MedizinEingabe a;
    a.medikament = QStringLiteral("A");
    a.vorrat = QStringLiteral("1");
    a.mindestvorrat = QStringLiteral("2");
    m.medikamentspeichern(0, a, 0);
    MedizinEingabe b;
    b.medikament = QStringLiteral("B");
    b.vorrat = QStringLiteral("2");
    b.mindestvorrat = QStringLiteral("2");
    m.medikamentspeichern(0, b, 0);
    MedizinKonlist k{};
    k[9] = true;
    const auto liste = m.listen(true, k);
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->spalten().size(), 9);
    ASSERT_EQ(liste->zeilen().size(), 1);
    EXPECT_EQ(liste->zeilen()[0][0], QStringLiteral("A"));
    EXPECT_EQ(liste->zeilen()[0][7], QStringLiteral("1,00"));
    EXPECT_TRUE(k[0] && k[8]);
    // With false as the first argument, the call returns a false value and shows this message.
    EXPECT_FALSE(m.listen(false, k));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst Medizinarten ein!"));
}

// wartezeitschritt keeps the waiting time within 0..99. Empty text stepped up gives "1".
TEST(Medizin, WartezeitschrittHeldWithin0To99)
{
    EXPECT_EQ(MedizinLogik::wartezeitschritt(QStringLiteral("99"), 1), QStringLiteral("99"));
    EXPECT_EQ(MedizinLogik::wartezeitschritt(QStringLiteral("0"), -1), QStringLiteral("0"));
    EXPECT_EQ(MedizinLogik::wartezeitschritt(QString(), 1), QStringLiteral("1"));
}

// k[7] and k[10] are saved to their own settings. k[9], the below-minimum box, is not kept, so it
// loads back false.
TEST(Medizin, OptionsKeepAllBoxesButTheBelowMinimumOne)
{
    test::TestContext t;
    MedizinLogik m(t.ctx);
    MedizinKonlist k{};
    k[7] = k[9] = k[10] = true;
    m.optionenSpeichern(k);
    EXPECT_EQ(t.settings.medizinVorrat(), 1);
    EXPECT_EQ(t.settings.medizinKeinHinweis(), 1);
    const MedizinKonlist zurueck = m.optionenLaden();
    EXPECT_TRUE(zurueck[7]);
    EXPECT_TRUE(zurueck[10]);
    EXPECT_FALSE(zurueck[9]);
}

// ---------------------------------------------------------------- ear tags

struct LaufCase
{
    // gtest name of the case, the typed from and to numbers, the expected count of stored numbers
    // and the expected findings in message order.
    const char *name;
    const char *von;
    const char *bis;
    int gespeichert;
    std::vector<const char *> gruende;
};

class Sammeleingabe : public ::testing::TestWithParam<LaufCase> {};

// sammeleingabe takes from and to by reference and returns how many numbers it stored. On success
// both texts are cleared. On refusal it returns 0, leaves "from" trimmed, stores nothing and lists
// every reason under its own heading.
TEST_P(Sammeleingabe, RunsAndReasons)
{
    const LaufCase c = GetParam();
    test::TestContext t;
    // This pre-existing number lies inside some of the requested runs, which triggers the "already
    // exists" finding.
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0100000050")}});
    LebensnummernLogik l(t.ctx);
    QString von = QString::fromUtf8(c.von);
    QString bis = QString::fromUtf8(c.bis);
    EXPECT_EQ(l.sammeleingabe(von, bis), c.gespeichert);
    if (c.gespeichert > 0) {
        EXPECT_TRUE(von.isEmpty() && bis.isEmpty());
        EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Lebensnummern")), c.gespeichert + 1);
    } else {
        QString erwartet = QStringLiteral("Die Eingabe kann nicht übernommen werden, weil...\n\n");
        for (const char *g : c.gruende)
            erwartet += QString::fromUtf8(g) + u'\n';
        EXPECT_EQ(t.ui.lastText(), erwartet);
        EXPECT_EQ(von, QString::fromUtf8(c.von).trimmed());
        EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Lebensnummern")), 1);
    }
}

// Finding texts shared by several table rows.
const char *kVorhanden = "...die eingegebene Lebensnummer (oder Teilbereiche aus dem Kontingent) bereits existiert.";
const char *kNumerisch = "...die rechten 4 Zeichen der Lebensnummer numerische (1..9) sein müssen.";
const char *kKleiner = "...die 'Lebensnummer von' kleiner sein muß als die 'Lebensnummer bis'.";
const char *kMax = "...max. 100 Lebensnummern auf einmal in das Kontingent aufgenommen werden können.";
const char *kLaenge = "...die 'Lebensnummer von' die gleiche Länge haben muß wie die 'Lebensnummer bis'";

// Cases: 1..100 stores 100 numbers while 1..101 exceeds the limit of 100. " DE0200000007 " is
// trimmed and stored once. 1..99 contains the stored 50. With "AA0000000060" as the upper bound,
// the run 40..60 under the prefix of "from" still produces DE0100000050, and no order finding
// appears. An empty "from" collects three findings. A 16-character number breaks the 15-character
// limit.
INSTANTIATE_TEST_SUITE_P(
    Table, Sammeleingabe,
    ::testing::Values(LaufCase{"hundred", "DE0200000001", "DE0200000100", 100, {}},
                      LaufCase{"hundred_and_one", "DE0200000001", "DE0200000101", 0, {kMax}},
                      LaufCase{"one_number", " DE0200000007 ", "DE0200000007", 1, {}},
                      LaufCase{"range_holds_stock_number", "DE0100000001", "DE0100000099", 0, {kVorhanden}},
                      LaufCase{"reversed_bounds_still_finds_generated_number", "DE0100000040", "AA0000000060", 0, {kVorhanden}},
                      LaufCase{"empty", "", "DE0200000001", 0,
                               {"...die Lebensnummer von... und bis... eingegeben werden muß.", kNumerisch, kLaenge}},
                      LaufCase{"from_greater", "DE0200000009", "DE0200000001", 0, {kKleiner}},
                      LaufCase{"letters_at_end", "DE020000000A", "DE020000000B", 0, {kNumerisch}},
                      LaufCase{"short_and_long", "123", "1234", 0, {kNumerisch, kMax, kLaenge}},
                      LaufCase{"too_long", "DE01234567890001", "DE01234567890002", 0,
                               {"...die Lebensnummer höchstens 15 Zeichen lang sein darf."}}),
    [](const auto &p) { return std::string(p.param.name); });

// Only the right four digits of each bound count. The run 0095..0102 gives 8 numbers, and every
// one takes the "DE 01 234 " prefix of "from"; the "XX 99 999 " prefix of "to" is ignored.
TEST(Lebensnummern, RunKeepsThePrefixOfFrom)
{
    test::TestContext t;
    LebensnummernLogik l(t.ctx);
    QString von = QStringLiteral("DE 01 234 0095");
    QString bis = QStringLiteral("XX 99 999 0102");
    EXPECT_EQ(l.sammeleingabe(von, bis), 8);
    const db::Recordset rs = l.lebensnummernlesen();
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("DE 01 234 0095"));
    EXPECT_EQ(rs.valueAt(7, 0).toString(), QStringLiteral("DE 01 234 0102"));
}

// A single cell is trimmed before it is checked and saved. Re-saving a number that exists in
// another row is refused, but a row may keep its own unchanged number. A blank cell and a
// 16-character number are refused. Changing row b to a's number is refused, leaving two rows.
TEST(Lebensnummern, CellCheck)
{
    test::TestContext t;
    LebensnummernLogik l(t.ctx);
    const qint64 a = l.zellespeichern(QStringLiteral("  DE0001  "), 0);
    ASSERT_GT(a, 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Lebensnummer FROM Lebensnummern")).toString(), QStringLiteral("DE0001"));
    EXPECT_EQ(l.zellespeichern(QStringLiteral("DE0001"), 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. Doppeleingaben sind nicht erlaubt!"));
    EXPECT_EQ(l.zellespeichern(QStringLiteral("DE0001"), a), a); // its own unchanged number
    EXPECT_EQ(l.zellespeichern(QStringLiteral(" "), 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die Lebensnummer muß eingegeben werden!\n\nMit ESC brechen Sie die Eingabe ab!"));
    EXPECT_EQ(l.zellespeichern(QStringLiteral("DE0123456789012X"), 0), 0);
    const qint64 b = l.zellespeichern(QStringLiteral("DE0002"), 0);
    EXPECT_EQ(l.zellespeichern(QStringLiteral("DE0001"), b), 0);
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Lebensnummern")), 2);
}

// The three-number run fills the table. Column 1 of lebensnummernlesen holds the row id used for
// deleting.
TEST(Lebensnummern, DeleteMarkedRows)
{
    test::TestContext t;
    LebensnummernLogik l(t.ctx);
    QString von = QStringLiteral("DE0001");
    QString bis = QStringLiteral("DE0003");
    l.sammeleingabe(von, bis);
    const db::Recordset rs = l.lebensnummernlesen();
    QList<qint64> ids;
    for (int r = 0; r < rs.recordCount(); ++r)
        ids << rs.valueAt(r, 1).toLongLong();
    // An empty selection is refused with a prompt.
    EXPECT_FALSE(l.loeschen({}));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst die zu löschenden Datensätze aus!"));
    t.ui.clear();
    // Deleting a single row asks nothing. Two or more rows trigger a question that names the
    // count; No keeps them and Yes deletes them.
    EXPECT_TRUE(l.loeschen({ids[0]}));
    EXPECT_TRUE(t.ui.shown.isEmpty()); // one row goes without a question
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_FALSE(l.loeschen({ids[1], ids[2]}));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Sollen wirklich alle 2 Datensätze gelöscht werden?"));
    t.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_TRUE(l.loeschen({ids[1], ids[2]}));
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Lebensnummern")), 0);
    // Once the table is empty, listing returns a false value with the "enter numbers first"
    // message.
    EXPECT_FALSE(l.listen(false));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst Lebensnummern ein!"));
}

// ---------------------------------------------------------------- breeds

struct RassenCase
{
    // gtest name of the case, the typed breed and HIT code, and the expected finding text.
    const char *name;
    const char *rasse;
    const char *code;
    const char *befund; // empty: stored
};

class Rassen : public ::testing::TestWithParam<RassenCase> {};

TEST_P(Rassen, Checks)
{
    const RassenCase c = GetParam();
    test::TestContext t;
    TierrassenLogik l(t.ctx);
    RasseEingabe e{QString::fromUtf8(c.rasse), QString::fromUtf8(c.code)};
    // The context starts with breeds already stored (Jersey 03 among them), so growth is measured
    // from this count.
    const int vorher = zahl(t, QStringLiteral("SELECT count(*) FROM Tierrassen"));
    const qint64 id = l.speichern(0, e, 0);
    // An empty finding means the save must succeed and add exactly one row.
    if (*c.befund == 0) {
        EXPECT_GT(id, 0);
        EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Tierrassen")), vorher + 1);
    } else {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(t.ui.lastText(), kHeading + QString::fromUtf8(c.befund));
        EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Tierrassen")), vorher);
    }
}

// Breed and code are checked together as one text, ignoring case and umlaut case. The code's
// length must be exactly 2 before it is tested for digits, so "5" and "123" get the length finding
// while "*5", "8*" and "ab" get the digits finding. A blank name with an empty code yields two
// findings.
INSTANTIATE_TEST_SUITE_P(
    Table, Rassen,
    ::testing::Values(RassenCase{"new_breed", "Testrasse", "55", ""},
                      RassenCase{"existing_breed", "Jersey", "03", "...die Tierrasse Jersey 03 bereits existiert.\n"},
                      RassenCase{"duplicate_other_case", "FLECKVIEH", "11", "...die Tierrasse FLECKVIEH 11 bereits existiert.\n"},
                      RassenCase{"umlaut_other_case", "UCKERMÄRKER", "67", "...die Tierrasse UCKERMÄRKER 67 bereits existiert.\n"},
                      RassenCase{"one_character_code", "Testrasse", "5", "...die Kennung lt. HIT genau 2 Zeichen lang sein muß.\n"},
                      RassenCase{"star_code", "Testrasse", "*5", "...die Kennung lt. HIT aus 2 Ziffern bestehen muß.\n"},
                      RassenCase{"star_after_digit", "Testrasse", "8*", "...die Kennung lt. HIT aus 2 Ziffern bestehen muß.\n"},
                      RassenCase{"letters_code", "Testrasse", "ab", "...die Kennung lt. HIT aus 2 Ziffern bestehen muß.\n"},
                      RassenCase{"three_digit_code", "Testrasse", "123", "...die Kennung lt. HIT genau 2 Zeichen lang sein muß.\n"},
                      RassenCase{"both_missing", " ", "",
                                 "...die Tierrasse eingegeben werden muß.\n...die Kennung lt. HIT genau 2 Zeichen lang sein muß.\n"}),
    [](const auto &p) { return std::string(p.param.name); });

// Name and code are stored together in one column as "name code", with the apostrophe turned into
// a backtick. Mode 1 accepts the row's own text but refuses another existing breed, and refuses id
// 0.
TEST(Tierrassen, ChangeKeepsOwnTextRefusesOthersAndSplitsRows)
{
    test::TestContext t;
    TierrassenLogik l(t.ctx);
    RasseEingabe e{QStringLiteral("O'Brien Rind"), QStringLiteral("97")};
    const qint64 id = l.speichern(0, e, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Tierrasse FROM Tierrassen WHERE ID = ?"), {id}).toString(),
              QStringLiteral("O`Brien Rind 97"));
    EXPECT_EQ(l.speichern(1, e, id), id);
    RasseEingabe fremd{QStringLiteral("Fleckvieh"), QStringLiteral("11")};
    EXPECT_EQ(l.speichern(1, fremd, id), 0);
    EXPECT_EQ(l.speichern(1, e, 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
    // zeileuebernehmen splits the stored text back into name and code. Per zerlegen on "X 1", the
    // code is the last two characters (" 1") and the name is everything before the last three
    // (empty here).
    const RasseEingabe z = l.zeileuebernehmen(id);
    EXPECT_EQ(z.name, QStringLiteral("O`Brien Rind"));
    EXPECT_EQ(z.code, QStringLiteral("97"));
    EXPECT_EQ(TierrassenLogik::zerlegen(QStringLiteral("X 1")).name, QString());
    EXPECT_EQ(TierrassenLogik::zerlegen(QStringLiteral("X 1")).code, QStringLiteral(" 1"));
}

// With the delete question switched off, a seeded breed is deleted at once and nothing is shown.
TEST(Tierrassen, DeleteWithoutQuestionWhenSwitchedOff)
{
    test::TestContext t;
    t.settings.setLoeschenNachfrage(0);
    TierrassenLogik l(t.ctx);
    const qint64 id = l.tierrassenlesen().valueAt(0, 1).toLongLong();
    EXPECT_TRUE(l.loeschen(id));
    EXPECT_TRUE(t.ui.shown.isEmpty());
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Tierrassen WHERE ID = ?"), {id}), 0);
}
