// The cycle-date rule, driven through the three runs on small herds: event rows in, the derived
// fields of Tierdaten out.
#include "registertest.h"

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "register/zyklusdaten.h"
#include "synthherd.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace kerfa::tierregister;

using namespace kerfa;
using namespace kerfa::test;

namespace {

// One event row: table, date "dd.mm.yyyy" (empty = no date) and, by table, Erfolgreich or Laktation
// ("-" = no value).
struct Ereignis
{
    // Name of the table the row is inserted into; it also picks which extra column, if any,
    // ereignisAnlegen adds.
    QString tabelle;
    // Passed through d() into the Datum column, so an empty string gives a row with no date; such
    // rows must not count (see ZeilenOhneDatumZaehlenNicht).
    QString datum;
    // Ignored for every table but two: stored as Erfolgreich for Traechtigkeitsfeststellung and as
    // the integer Laktation for Geburtenzugang.
    QString extra;
};

// One parameterised case: an animal's sex and birth date, its event rows, the run to drive, and
// the stored values expected afterwards.
struct Fall
{
    // Becomes the gtest test name through the lambda at the end of INSTANTIATE_TEST_SUITE_P, so it
    // must be unique and a valid identifier.
    const char *name;
    QString geschlecht;
    QString geburtsdatum;
    std::vector<Ereignis> ereignisse;
    // Chooses the entry point the test body calls: the start-up herd pass, the per-animal event
    // window pass, or zyklusdatenAlleBerechnen for the other run kinds.
    Zykluslauf lauf;
    // Only the fields listed here are checked, each compared with text() of the stored value, so a
    // case can pin just the fields it is about.
    std::map<QString, QString> erwartet; // field -> "dd.mm.yyyy", number or "" for no value
};

// gtest finds this overload by argument-dependent lookup and uses it when printing a failing
// parameter, so a failure names the case rather than dumping the struct's bytes.
void PrintTo(const Fall &fall, std::ostream *os)
{
    *os << fall.name;
}

// Inserts one event row for the animal kennung, adding a table-specific column only for the two
// tables that have one.
void ereignisAnlegen(db::Database &db, qint64 kennung, const Ereignis &e)
{
    db::Fields f{{QStringLiteral("Datum"), d(e.datum)}, {QStringLiteral("Kennung"), kennung}};
    if (e.tabelle == QLatin1String("Traechtigkeitsfeststellung"))
        f.emplace_back(QStringLiteral("Erfolgreich"), e.extra);
    if (e.tabelle == QLatin1String("Geburtenzugang"))
        f.emplace_back(QStringLiteral("Laktation"), e.extra == QLatin1String("-") ? QVariant() : QVariant(e.extra.toInt()));
    db.insert(e.tabelle, f);
}

// Short aliases so the case table below stays readable; each names an event table.
const QString R = QStringLiteral("Rindern");
const QString B = QStringLiteral("Besamung");
const QString T = QStringLiteral("Traechtigkeitsfeststellung");
const QString TR = QStringLiteral("Trockenstellung");
const QString K = QStringLiteral("Geburtenzugang");
const QString M = QStringLiteral("MLPDaten");

// An animal with nothing derived: the eleven date fields empty and AnzLakt "0". Cases start from
// this with mit() and override only what their events change.
const std::map<QString, QString> alleLeer{
    {"L_Rindern", ""}, {"L_Besamung", ""}, {"L_Traechtigkeit", ""}, {"L_Trocken", ""}, {"L_Kalbung", ""},
    {"L_MLPMessung", ""}, {"N_Rindern", ""}, {"N_Besamung", ""}, {"N_Traechtigkeit", ""}, {"N_Trocken", ""},
    {"N_Kalbung", ""}, {"AnzLakt", "0"}};

// Empty fixture; the cases come from INSTANTIATE_TEST_SUITE_P and all setup happens in the test
// body.
class Zyklusregel : public ::testing::TestWithParam<Fall>
{
};

// Builds a fresh database per case, runs the chosen pass and compares the listed fields of
// Tierdaten.
TEST_P(Zyklusregel, LeitetDieFelderAusDenEreignissenAb)
{
    const Fall &fall = GetParam();
    TestContext t;

    // A neighbour with events of every kind, so that rows of another animal never leak in.
    const qint64 nachbar = tierAnlegen(t.db(), "W", "01.01.2000");
    for (const auto &tab : {R, B, T, TR, K, M})
        ereignisAnlegen(t.db(), nachbar, {tab, "01.06.2009", tab == T ? "J" : "7"});

    // The animal under test is created after the neighbour, so it gets its own ID and its event
    // rows are told apart from the neighbour's only by Kennung.
    const qint64 id = tierAnlegen(t.db(), fall.geschlecht, fall.geburtsdatum);
    // Stale values from before must not survive.
    t.db().exec("UPDATE Tierdaten SET L_Rindern = ?, N_Kalbung = ?, AnzLakt = 9 WHERE ID = ?",
                {QDate(1999, 1, 1), QDate(1999, 1, 1), id});
    for (const auto &e : fall.ereignisse)
        ereignisAnlegen(t.db(), id, e);

    // Start drives the whole-herd pass through the context, which uses the context's own
    // intervals; the other run kinds go straight to zyklusdatenAlleBerechnen with intervals read
    // from t.settings.
    if (fall.lauf == Zykluslauf::Start) {
        ASSERT_TRUE(zyklusdatenberechnen(t.ctx));
    } else if (fall.lauf == Zykluslauf::Ereignisfenster) {
        // Starts true so the expectation below proves the call clears it.
        bool marke = true;
        // Clears reports made during setup so the comparison sees only the single Tierdaten report
        // from this call.
        t.gemeldeteTabellen.clear();
        ASSERT_TRUE(tierzyklusdatenberechnen(t.ctx, id, marke, {}, {}));
        EXPECT_FALSE(marke);
        EXPECT_EQ(t.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
    } else {
        zyklusdatenAlleBerechnen(t.db(), Zyklusintervalle::aus(t.settings), fall.lauf);
    }

    // The whole row is read back once; the field names in erwartet index into it.
    const db::Recordset rs = t.db().query("SELECT * FROM Tierdaten WHERE ID = ?", {id});
    ASSERT_EQ(rs.recordCount(), 1);
    // The field name is streamed into each failure so a broken expectation names its column.
    for (const auto &[feld, wert] : fall.erwartet)
        EXPECT_EQ(text(rs.value(feld)).toStdString(), wert.toStdString()) << feld.toStdString();

    // The per-animal pass never touches the neighbour, whose derived fields stay as tierAnlegen
    // left them, so the check is only made for the herd-wide runs.
    if (fall.lauf != Zykluslauf::Ereignisfenster) {
        const db::Recordset n = t.db().query("SELECT L_Kalbung, AnzLakt FROM Tierdaten WHERE ID = ?", {nachbar});
        EXPECT_EQ(text(n.value("L_Kalbung")), "01.06.2009");
        EXPECT_EQ(text(n.value("AnzLakt")), "7");
    }
}

// basis is taken by value, so the caller's map (for example alleLeer) stays unchanged; each key in
// aenderung replaces or adds one expected field.
std::map<QString, QString> mit(std::map<QString, QString> basis, const std::map<QString, QString> &aenderung)
{
    for (const auto &[k, v] : aenderung)
        basis[k] = v;
    return basis;
}

// One-letter aliases for the run kinds used in the case table; L4 and L5 match the "Modus4" and
// "Modus5" case names.
const auto S = Zykluslauf::Start;
const auto E = Zykluslauf::Ereignisfenster;
const auto L4 = Zykluslauf::NurLetzte;
const auto L5 = Zykluslauf::LetzteUndNaechste;

// The cases pin how the runs differ. A failed check ("N") becomes L_Traechtigkeit only at
// start-up. An empty Laktation gives AnzLakt "" at start-up and in mode 4 but "0" in the event
// window. Of two calvings on one date, the later inserted row's Laktation wins (3, not 2).
// Dateless rows count in no table. With default intervals, a calving on 01.01.2009 gives N_Rindern
// 10.02.2009 and N_Besamung 12.02.2009.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zyklusregel,
    ::testing::Values(
        Fall{"KeineEreignisseMaennlich", "M", "01.05.2007", {}, S, alleLeer},
        Fall{"KeineEreignisseFaerse", "W", "01.05.2007", {}, S,
             mit(alleLeer, {{"N_Besamung", "12.09.2008"}, {"N_Rindern", "10.09.2008"}})},
        Fall{"FaerseOhneGeburtsdatum", "W", "", {}, S, alleLeer},
        Fall{"FaerseBesamt", "W", "01.05.2007", {{B, "01.10.2008", ""}}, S,
             mit(alleLeer, {{"L_Besamung", "01.10.2008"}, {"N_Besamung", ""}, {"N_Rindern", "10.09.2008"},
                            {"N_Traechtigkeit", "22.10.2008"}, {"N_Trocken", "03.06.2009"}, {"N_Kalbung", "13.07.2009"}})},
        Fall{"FaerseGerindert", "W", "01.05.2007", {{R, "01.09.2008", ""}}, S,
             mit(alleLeer, {{"L_Rindern", "01.09.2008"}, {"N_Rindern", ""}, {"N_Besamung", "12.09.2008"}})},
        Fall{"RindernNachKalbung", "W", "01.05.2006", {{K, "01.01.2009", "2"}, {R, "15.02.2009", ""}}, S,
             mit(alleLeer, {{"L_Kalbung", "01.01.2009"}, {"L_Rindern", "15.02.2009"}, {"AnzLakt", "2"},
                            {"N_Rindern", ""}, {"N_Besamung", "12.02.2009"}})},
        Fall{"RindernAmKalbetag", "W", "01.05.2006", {{K, "01.01.2009", "2"}, {R, "01.01.2009", ""}}, S,
             mit(alleLeer, {{"L_Kalbung", "01.01.2009"}, {"L_Rindern", "01.01.2009"}, {"AnzLakt", "2"},
                            {"N_Rindern", "10.02.2009"}, {"N_Besamung", "12.02.2009"}})},
        Fall{"BesamtNachKalbung", "W", "01.05.2006", {{K, "01.01.2009", "1"}, {B, "20.02.2009", ""}}, S,
             mit(alleLeer, {{"L_Kalbung", "01.01.2009"}, {"L_Besamung", "20.02.2009"}, {"AnzLakt", "1"},
                            {"N_Rindern", "10.02.2009"}, {"N_Besamung", ""}, {"N_Traechtigkeit", "13.03.2009"},
                            {"N_Trocken", "23.10.2009"}, {"N_Kalbung", "02.12.2009"}})},
        Fall{"UntersuchungTrockenKalbungNachBesamung", "W", "01.05.2006",
             {{B, "20.02.2008", ""}, {T, "15.03.2008", "J"}, {TR, "20.10.2008", ""}, {K, "25.11.2008", "3"}}, S,
             mit(alleLeer, {{"L_Besamung", "20.02.2008"}, {"L_Traechtigkeit", "15.03.2008"}, {"L_Trocken", "20.10.2008"},
                            {"L_Kalbung", "25.11.2008"}, {"AnzLakt", "3"}, {"N_Rindern", "04.01.2009"},
                            {"N_Besamung", "06.01.2009"}, {"N_Traechtigkeit", ""}, {"N_Trocken", ""}, {"N_Kalbung", ""}})},
        Fall{"UntersuchungAmBesamungstagNichtSpaeter", "W", "01.05.2006",
             {{B, "20.02.2009", ""}, {T, "20.02.2009", "J"}}, S,
             std::map<QString, QString>{{"L_Traechtigkeit", "20.02.2009"}, {"N_Traechtigkeit", "13.03.2009"}}},
        // A failed check counts at start-up, only successful ones in the event window and bulk fills.
        Fall{"NegativeUntersuchungStart", "W", "01.05.2006",
             {{K, "01.01.2009", "1"}, {B, "20.02.2009", ""}, {T, "10.03.2009", "N"}}, S,
             std::map<QString, QString>{{"L_Traechtigkeit", "10.03.2009"}, {"N_Traechtigkeit", ""}}},
        Fall{"NegativeUntersuchungEreignisfenster", "W", "01.05.2006",
             {{K, "01.01.2009", "1"}, {B, "20.02.2009", ""}, {T, "01.02.2009", "J"}, {T, "10.03.2009", "N"}}, E,
             std::map<QString, QString>{{"L_Traechtigkeit", "01.02.2009"}, {"N_Traechtigkeit", "13.03.2009"}}},
        Fall{"NegativeUntersuchungMonat5", "W", "01.05.2006",
             {{K, "01.01.2009", "1"}, {B, "20.02.2009", ""}, {T, "10.03.2009", "N"}}, L5,
             std::map<QString, QString>{{"L_Traechtigkeit", ""}, {"N_Traechtigkeit", "13.03.2009"}}},
        Fall{"ZweiKalbungenGleichesDatumHoechsteIdZaehlt", "W", "01.05.2005",
             {{K, "01.01.2009", "2"}, {K, "01.01.2009", "3"}, {K, "01.01.2008", "5"}}, S,
             std::map<QString, QString>{{"L_Kalbung", "01.01.2009"}, {"AnzLakt", "3"}}},
        Fall{"LeereLaktationStart", "W", "01.05.2005", {{K, "01.01.2009", "-"}}, S,
             std::map<QString, QString>{{"L_Kalbung", "01.01.2009"}, {"AnzLakt", ""}}},
        Fall{"LeereLaktationEreignisfenster", "W", "01.05.2005", {{K, "01.01.2009", "-"}}, E,
             std::map<QString, QString>{{"L_Kalbung", "01.01.2009"}, {"AnzLakt", "0"}}},
        Fall{"LeereLaktationModus4", "W", "01.05.2005", {{K, "01.01.2009", "-"}}, L4,
             std::map<QString, QString>{{"L_Kalbung", "01.01.2009"}, {"AnzLakt", ""}}},
        Fall{"ZeilenOhneDatumZaehlenNicht", "W", "01.05.2005",
             {{R, "", ""}, {M, "", ""}, {M, "10.05.2009", ""}, {M, "", ""}}, S,
             std::map<QString, QString>{{"L_Rindern", ""}, {"L_MLPMessung", "10.05.2009"}, {"N_Besamung", "13.09.2006"}}},
        Fall{"MLPNeuesteMessung", "M", "01.05.2005", {{M, "01.03.2009", ""}, {M, "05.04.2009", ""}}, S,
             mit(alleLeer, {{"L_MLPMessung", "05.04.2009"}})},
        Fall{"Modus4NurLetzteTermine", "W", "01.05.2006", {{K, "01.01.2009", "1"}, {B, "20.02.2009", ""}}, L4,
             mit(alleLeer, {{"L_Kalbung", "01.01.2009"}, {"L_Besamung", "20.02.2009"}, {"AnzLakt", "1"}})},
        Fall{"Modus5BesamteFaerse", "W", "01.05.2007", {{B, "01.10.2008", ""}}, L5,
             mit(alleLeer, {{"L_Besamung", "01.10.2008"}, {"N_Besamung", "12.09.2008"}, {"N_Rindern", "10.09.2008"},
                            {"N_Traechtigkeit", "22.10.2008"}, {"N_Trocken", "03.06.2009"}, {"N_Kalbung", "13.07.2009"}})},
        Fall{"Modus5Maennlich", "M", "01.05.2007", {{B, "01.10.2008", ""}}, L5,
             mit(alleLeer, {{"L_Besamung", "01.10.2008"}, {"N_Traechtigkeit", "22.10.2008"},
                            {"N_Trocken", "03.06.2009"}, {"N_Kalbung", "13.07.2009"}})},
        Fall{"Modus5KuhKalbungUeberschreibtFaersendaten", "W", "01.05.2006", {{K, "01.01.2009", "0"}}, L5,
             mit(alleLeer, {{"L_Kalbung", "01.01.2009"}, {"N_Rindern", "10.02.2009"}, {"N_Besamung", "12.02.2009"}})},
        // Contradictory rows (calving before birth) are computed like any other.
        Fall{"KalbungVorGeburt", "W", "01.05.2009", {{K, "01.01.2009", "1"}}, S,
             std::map<QString, QString>{{"L_Kalbung", "01.01.2009"}, {"AnzLakt", "1"}, {"N_Rindern", "10.02.2009"}}}),
    [](const ::testing::TestParamInfo<Fall> &p) { return std::string(p.param.name); });

// Shows that the start-up pass takes its intervals from the settings rather than from fixed
// values.
TEST(Zyklusdaten, IntervalleKommenAusDenEinstellungen)
{
    TestContext t;
    // Worked example: the calving on 01.01.2009 plus 50 days gives N_Rindern 20.02.2009, compared
    // with 10.02.2009 under the defaults.
    t.settings.setTageKalbungRindern(50);
    // Worked example: the insemination on 20.02.2009 (day 51 of the year) plus 280 days is day
    // 331, so N_Kalbung is 27.11.2009.
    t.settings.setTragezeit(280);
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005");
    ereignisAnlegen(t.db(), id, {K, "01.01.2009", "1"});
    ereignisAnlegen(t.db(), id, {B, "20.02.2009", ""});
    ASSERT_TRUE(zyklusdatenberechnen(t.ctx));
    const db::Recordset rs = t.db().query("SELECT N_Rindern, N_Kalbung FROM Tierdaten WHERE ID = ?", {id});
    EXPECT_EQ(text(rs.value("N_Rindern")), "20.02.2009");
    EXPECT_EQ(text(rs.value("N_Kalbung")), "27.11.2009");
}

// Runs the start-up pass twice: once on an empty herd, which must still succeed, then on an animal
// that has already left the herd.
TEST(Zyklusdaten, StartlaufRechnetAuchAbgegangeneTiereUndLeereHerde)
{
    TestContext t;
    // A herd with no animals must still return true, not fail.
    ASSERT_TRUE(zyklusdatenberechnen(t.ctx)); // empty herd
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005");
    // Setting an Abgangsdatum does not exclude the animal: the AnzLakt check below shows it is
    // still computed.
    t.db().exec("UPDATE Tierdaten SET Abgangsdatum = ? WHERE ID = ?", {QDate(2009, 3, 1), id});
    ereignisAnlegen(t.db(), id, {K, "01.01.2009", "4"});
    ASSERT_TRUE(zyklusdatenberechnen(t.ctx));
    EXPECT_EQ(text(t.db().scalar("SELECT AnzLakt FROM Tierdaten WHERE ID = ?", {id})), "4");
    // Neither run may show any message.
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

// The event window's own items: sale locks, the note and the change mark.
TEST(Tierzyklusdaten, VerkaufssperrenNehmenDasSpaetesteEnde)
{
    // Covers the per-animal pass's own outputs: sale locks from Gesundheitsdaten, and the note
    // date and text passed in.
    TestContext t;
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005");
    // Inserts one treatment row for the animal with the given withdrawal times for milk and meat.
    auto behandlung = [&](QDate datum, QVariant milch, QVariant fleisch) {
        t.db().insert("Gesundheitsdaten", {{"Datum", datum}, {"WartezeitMilch", milch}, {"WartezeitFleisch", fleisch},
                                           {"Kennung", id}});
    };
    // Worked example: milk locks end on 01.03 + 5 = 06.03 and on 10.02 + 30 = 12.03, and the later
    // one is kept. The only meat lock is 10.01 + 7 = 17.01; a wait time of 0 sets none.
    behandlung(QDate(2009, 3, 1), 5, 0);
    behandlung(QDate(2009, 2, 10), 30, 0);
    behandlung(QDate(2009, 1, 10), 0, 7);
    // A dateless row is skipped even though its wait times of 90 would outlast every other lock.
    behandlung(QDate(), 90, 90); // no date: no lock
    bool marke = true;
    // The note text holds single quotes and must come back unchanged; the note date string is
    // stored as a date.
    ASSERT_TRUE(tierzyklusdatenberechnen(t.ctx, id, marke, "03.04.2009", "Klaue 'links'"));
    const db::Recordset rs = t.db().query("SELECT * FROM Tierdaten WHERE ID = ?", {id});
    EXPECT_EQ(text(rs.value("Milchverkaufssperre")), "12.03.2009");
    EXPECT_EQ(text(rs.value("Fleischverkaufssperre")), "17.01.2009");
    EXPECT_EQ(text(rs.value("Notizdatum")), "03.04.2009");
    EXPECT_EQ(text(rs.value("NotizText")), "Klaue 'links'");
}

TEST(Tierzyklusdaten, NotizdatumOhneDatumWirdLeerGespeichert)
{
    // An impossible date, non-date text and a null string must each leave Notizdatum NULL.
    for (const QString &eingabe : {QString("31.02.2009"), QString("abc"), QString()}) {
        // A fresh context per input, so the results of one input cannot carry into the next.
        TestContext t;
                const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005");
        // Seeding both fields first means NULL afterwards proves they were overwritten. With no
        // Gesundheitsdaten rows the milk lock must go back to NULL too.
        t.db().exec("UPDATE Tierdaten SET Notizdatum = ?, Milchverkaufssperre = ? WHERE ID = ?",
                    {QDate(2009, 1, 1), QDate(2009, 1, 1), id});
        bool marke = true;
        ASSERT_TRUE(tierzyklusdatenberechnen(t.ctx, id, marke, eingabe, "x"));
        EXPECT_TRUE(t.db().scalar("SELECT Notizdatum FROM Tierdaten WHERE ID = ?", {id}).isNull()) << eingabe.toStdString();
        EXPECT_TRUE(t.db().scalar("SELECT Milchverkaufssperre FROM Tierdaten WHERE ID = ?", {id}).isNull());
    }
}

// With the mark false, the pass returns false, reports no table and writes nothing: L_Kalbung
// stays NULL although a calving row exists.
TEST(Tierzyklusdaten, OhneAenderungWirdNichtsGeschrieben)
{
    TestContext t;
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005");
    ereignisAnlegen(t.db(), id, {K, "01.01.2009", "1"});
    bool marke = false;
    t.gemeldeteTabellen.clear();
    EXPECT_FALSE(tierzyklusdatenberechnen(t.ctx, id, marke, "01.01.2009", "x"));
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());
    EXPECT_TRUE(t.db().scalar("SELECT L_Kalbung FROM Tierdaten WHERE ID = ?", {id}).isNull());
}

// An ID with no animal row: the call returns false and clears the mark, reports Tierdaten anyway,
// and shows no message.
TEST(Tierzyklusdaten, FehlendesTierSchreibtNichtsLoeschtAberDieMarke)
{
    TestContext t;
    bool marke = true;
    EXPECT_FALSE(tierzyklusdatenberechnen(t.ctx, 4711, marke, {}, {}));
    EXPECT_FALSE(marke);
    // Nothing written, yet the herd grid is told to reload.
    EXPECT_EQ(t.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

} // namespace

namespace {

// Contradictory rows: the herd pass still finishes every animal without a message; the event
// window's pass stores the dates and then shows the plausibility hint.
TEST(Zyklusdaten, WiderspruechlicheEreignisseHaltenDenLaufNichtAuf)
{
    TestContext t;
    // Born after both of its calvings, so the birth-to-calving tolerance is broken.
    const qint64 krumm = tierAnlegen(t.db(), "W", "01.05.2009");
    ereignisAnlegen(t.db(), krumm, {K, "01.01.2009", "1"}); // calving before birth
    ereignisAnlegen(t.db(), krumm, {K, "08.01.2009", "2"}); // and another a week later
    const qint64 gerade = tierAnlegen(t.db(), "W", "01.05.2005");
    ereignisAnlegen(t.db(), gerade, {K, "01.01.2009", "2"});

    ASSERT_TRUE(zyklusdatenberechnen(t.ctx));
    // The herd pass stores every animal silently: the later calving (08.01.2009, Laktation 2) wins
    // for krumm, and gerade still gets its due date.
    EXPECT_TRUE(t.ui.texts().isEmpty());
    EXPECT_EQ(text(t.db().scalar("SELECT L_Kalbung FROM Tierdaten WHERE ID = ?", {krumm})), "08.01.2009");
    EXPECT_EQ(text(t.db().scalar("SELECT AnzLakt FROM Tierdaten WHERE ID = ?", {krumm})), "2");
    EXPECT_EQ(text(t.db().scalar("SELECT N_Rindern FROM Tierdaten WHERE ID = ?", {gerade})), "10.02.2009");

    bool marke = true;
    // The per-animal pass stores the same L_Kalbung first and then shows exactly one hint, listing
    // only the pair of dates out of tolerance.
    ASSERT_TRUE(tierzyklusdatenberechnen(t.ctx, krumm, marke, {}, {}));
    EXPECT_EQ(text(t.db().scalar("SELECT L_Kalbung FROM Tierdaten WHERE ID = ?", {krumm})), "08.01.2009");
    ASSERT_EQ(t.ui.texts().size(), 1);
    EXPECT_EQ(t.ui.lastText(), "HINWEIS: Folgende Datumangaben liegen gegenseitig außerhalb der Toleranzen\n\n"
                               "Geburtsdatum - Kalbung\n");
}

// An animal whose only row is a test day dated before its birth: the per-animal pass shows no
// hint.
TEST(Zyklusdaten, OhneLetzteTermineKeinePruefung)
{
    TestContext t;
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2009");
    ereignisAnlegen(t.db(), id, {M, "01.01.2009", ""}); // only a test day, before birth
    bool marke = true;
    ASSERT_TRUE(tierzyklusdatenberechnen(t.ctx, id, marke, {}, {}));
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

} // namespace

// "31.12.9999" is a common placeholder date; the due dates computed from it lie past what a date
// column holds. They stay empty, and the rest of the herd still gets its dates.
TEST(Zyklusdaten, FernesBesamungsdatumHaeltDenStartlaufNichtAuf)
{
    TestContext t;
    // The fourth argument is the ear tag, so the animal could be named in a message; the run must
    // show none.
    const qint64 fern = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000001");
    const qint64 normal = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000002");
    ereignisAnlegen(t.db(), fern, {K, "01.01.2009", "1"});
    // The calving stays ordinary, so only the dates derived from the insemination are affected.
    ereignisAnlegen(t.db(), fern, {B, "20.12.9999", ""});
    ereignisAnlegen(t.db(), normal, {K, "01.01.2009", "1"});
    ereignisAnlegen(t.db(), normal, {B, "20.02.2009", ""});

    ASSERT_TRUE(zyklusdatenberechnen(t.ctx));
    // All messages are joined into the failure output so an unexpected one can be read.
    EXPECT_TRUE(t.ui.texts().isEmpty()) << t.ui.texts().join("|").toStdString();

    const db::Recordset f = t.db().query(
        "SELECT L_Besamung, N_Traechtigkeit, N_Trocken, N_Kalbung, N_Rindern, AnzLakt FROM Tierdaten WHERE ID = ?", {fern});
    EXPECT_EQ(text(f.value("L_Besamung")), "20.12.9999");
    EXPECT_EQ(text(f.value("N_Traechtigkeit")), "");
    EXPECT_EQ(text(f.value("N_Trocken")), "");
    EXPECT_EQ(text(f.value("N_Kalbung")), "");
    // N_Rindern comes from the calving, not from the insemination, so it is still computed for
    // this animal.
    EXPECT_EQ(text(f.value("N_Rindern")), "10.02.2009");
    EXPECT_EQ(text(f.value("AnzLakt")), "1");
    EXPECT_EQ(text(t.db().scalar("SELECT N_Kalbung FROM Tierdaten WHERE ID = ?", {normal})), "02.12.2009");

    // The event window's pass for the one animal takes the same way.
    bool marke = true;
    // Clearing N_Rindern first proves the per-animal pass writes it again while N_Kalbung stays
    // empty.
    t.db().exec("UPDATE Tierdaten SET N_Rindern = NULL WHERE ID = ?", {fern});
    ASSERT_TRUE(tierzyklusdatenberechnen(t.ctx, fern, marke, {}, {}));
    EXPECT_EQ(text(t.db().scalar("SELECT N_Rindern FROM Tierdaten WHERE ID = ?", {fern})), "10.02.2009");
    EXPECT_EQ(text(t.db().scalar("SELECT N_Kalbung FROM Tierdaten WHERE ID = ?", {fern})), "");

    // The bulk fill (mode 5) takes the same way.
    t.db().exec("UPDATE Tierdaten SET N_Kalbung = NULL");
    // Default-constructed intervals give the same 02.12.2009 as the settings used by the start-up
    // pass above; the result must be empty.
    EXPECT_TRUE(zyklusdatenAlleBerechnen(t.db(), Zyklusintervalle{}, Zykluslauf::LetzteUndNaechste).isEmpty());
    EXPECT_EQ(text(t.db().scalar("SELECT N_Kalbung FROM Tierdaten WHERE ID = ?", {normal})), "02.12.2009");
}

// Should one animal's row still be refused, that animal alone keeps its old values and is named
// by its ear tag; the others are written.
TEST(Zyklusdaten, EinAbgelehnterTierdatensatzNenntDasTierUndDieAnderenWerdenGeschrieben)
{
    // Three animals with the same calving; an SQLite trigger (RAISE(ABORT)) refuses every update
    // of b's row.
    TestContext t;
    const qint64 a = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000001");
    const qint64 b = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000002");
    const qint64 c = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000003");
    for (qint64 id : {a, b, c})
        ereignisAnlegen(t.db(), id, {K, "01.01.2009", "2"});
    // A row the database refuses, as a damaged or foreign value would make it.
    t.db().exec(QStringLiteral("CREATE TRIGGER abweisen BEFORE UPDATE ON Tierdaten WHEN NEW.ID = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END").arg(b));

    // The pass still returns true although one update fails.
    ASSERT_TRUE(zyklusdatenberechnen(t.ctx));
    // Exactly one message, naming b by ear tag and not a.
    ASSERT_EQ(t.ui.texts().size(), 1);
    EXPECT_TRUE(t.ui.texts().first().contains("DE 0100000002"));
    EXPECT_FALSE(t.ui.texts().first().contains("DE 0100000001"));
    EXPECT_EQ(text(t.db().scalar("SELECT AnzLakt FROM Tierdaten WHERE ID = ?", {a})), "2");
    EXPECT_EQ(text(t.db().scalar("SELECT AnzLakt FROM Tierdaten WHERE ID = ?", {c})), "2");
    // a and c get AnzLakt 2 while b keeps the L_Kalbung tierAnlegen left it, which reads as empty.
    EXPECT_EQ(text(t.db().scalar("SELECT L_Kalbung FROM Tierdaten WHERE ID = ?", {b})), "");
}

// The start-up pass computes only the animals touched since its last run. On the benchmark herd,
// after a change of every kind its bookkeeping watches, it stores exactly what a pass over every
// animal stores; where the bookkeeping cannot be trusted it runs over every animal.
namespace {

// The twelve fields of every animal as stored, by ID.
QStringList zyklusfelderGespeichert(db::Database &db)
{
    // Serialises ID and the twelve derived fields of every animal, one string per row, so two runs
    // can be compared as whole lists.
    QStringList out;
    db.forEachRow("SELECT ID, L_Rindern, L_Besamung, L_Traechtigkeit, L_Trocken, L_Kalbung, L_MLPMessung, N_Rindern, "
                  "N_Besamung, N_Traechtigkeit, N_Trocken, N_Kalbung, AnzLakt FROM Tierdaten ORDER BY ID",
                  {}, [&](const db::RowReader &row) {
                      QStringList zellen;
                      // 13 columns: ID plus the twelve fields. NULL becomes "-" so it stays
                      // distinct from a stored empty string.
                      for (int c = 0; c < 13; ++c)
                          zellen << (row.isNull(c) ? QStringLiteral("-") : row.value(c).toString());
                      // Rows come in ID order, so equal lists mean equal values animal by animal.
                      out << zellen.join(u'|');
                  });
    return out;
}

// Returns the Kennung at 0-based position nummer among the distinct non-null Kennung values of
// tabelle, so different numbers pick different animals.
qint64 tierMitEreignis(db::Database &db, const char *tabelle, int nummer)
{
    // The table name is put into the SQL text with arg() because a table cannot be a bound
    // parameter; only literals from this file are passed.
    return db.scalar(QStringLiteral("SELECT Kennung FROM %1 WHERE Kennung IS NOT NULL GROUP BY Kennung "
                                    "ORDER BY Kennung LIMIT 1 OFFSET ?")
                         .arg(QLatin1String(tabelle)),
                     {nummer})
        .toLongLong();
}

// A synthetic herd of 400 animals and 20000 event rows, with no ledger rows, in a fresh
// TestContext.
struct Benchmarkherde
{
    // t is constructed before this body runs, whatever the member order, so the body may fill its
    // database.
    Benchmarkherde()
    {
        bench::HerdOptions o;
        o.animals = 400;
        o.events = 20000;
        o.ledgerRows = 0;
        bench::synthHerdEinfuegen(t.db(), o);
    }
    // Runs the start-up pass on changed animals only, with a fixed reference date of 15.06.2009,
    // expects no refused animal, and returns the report.
    Startlaufbericht lauf(const Zyklusintervalle &iv = {})
    {
        Startlaufbericht b;
        EXPECT_TRUE(zyklusdatenStartlauf(t.db(), iv, QDate(2009, 6, 15), Startlaufumfang::Geaenderte, &b).isEmpty());
        return b;
    }
    TestContext t;
};

} // namespace

TEST(Zyklusstartlauf, NurBeruehrteTiereUndDasselbeErgebnisWieDerVolleLauf)
{
    Benchmarkherde h;
    db::Database &db = h.t.db();
    // The first run on a fresh file has no stand to rely on, so it covers every animal.
    EXPECT_TRUE(h.lauf().vollstaendig);   // first run on the file: every animal
    // Straight after, with nothing touched, the pass is partial and computes nobody.
    const Startlaufbericht nichts = h.lauf();
    EXPECT_FALSE(nichts.vollstaendig);
    EXPECT_EQ(nichts.gerechnet, 0);

    // One change of every kind the bookkeeping watches, each on another animal.
    const qint64 kalbung = tierMitEreignis(db, "Besamung", 1);
    // A new calving for the animal chosen from the Besamung table.
    db.insert("Geburtenzugang", {{"Kennung", kalbung}, {"Datum", QDate(2009, 6, 1)}, {"Laktation", 7}});
    // Re-dates the newest insemination of another animal.
    db.exec("UPDATE Besamung SET Datum = ? WHERE ID = (SELECT max(ID) FROM Besamung WHERE Kennung = ?)",
            {QDate(2009, 6, 2), tierMitEreignis(db, "Besamung", 2)});
    // Deleting a row has to mark its animal as well.
    db.exec("DELETE FROM Rindern WHERE ID = (SELECT max(ID) FROM Rindern WHERE Kennung = ?)",
            {tierMitEreignis(db, "Rindern", 3)});
    // Moving a test day from one animal to another has to mark both the old and the new owner.
    db.exec("UPDATE MLPDaten SET Kennung = ? WHERE ID = (SELECT max(ID) FROM MLPDaten WHERE Kennung = ?)",
            {tierMitEreignis(db, "MLPDaten", 4), tierMitEreignis(db, "MLPDaten", 5)});
    // Setting dates to NULL counts as a change.
    db.exec("UPDATE Traechtigkeitsfeststellung SET Datum = NULL WHERE Kennung = ?",
            {tierMitEreignis(db, "Traechtigkeitsfeststellung", 6)});
    db.exec("DELETE FROM Trockenstellung WHERE Kennung = ?", {tierMitEreignis(db, "Trockenstellung", 7)});
    db.exec("UPDATE Geburtenzugang SET Laktation = NULL WHERE Kennung = ?", {tierMitEreignis(db, "Geburtenzugang", 8)});
    // Changing an animal's own birth date or sex counts, as does overwriting its derived fields
    // (N_Kalbung, AnzLakt) directly on the next line but one.
    db.exec("UPDATE Tierdaten SET Geburtsdatum = ? WHERE ID = (SELECT min(ID) + 9 FROM Tierdaten)", {QDate(2008, 1, 1)});
    db.exec("UPDATE Tierdaten SET Geschlecht = 'M' WHERE ID = (SELECT min(ID) + 10 FROM Tierdaten)");
    db.exec("UPDATE Tierdaten SET N_Kalbung = ?, AnzLakt = 99 WHERE ID = (SELECT min(ID) + 11 FROM Tierdaten)",
            {QDate(2001, 1, 1)});
    // A newly created animal has to be picked up too.
    tierAnlegen(db, "W", "01.05.2008", "DE 0100099999");
    // Changes it need not see: other fields, other tables.
    db.exec("UPDATE Tierdaten SET Tiername = 'Hanni' WHERE ID = (SELECT min(ID) + 300 FROM Tierdaten)");
    // A deleted health row is another table the bookkeeping does not watch.
    db.exec("DELETE FROM Gesundheitsdaten WHERE Kennung = (SELECT min(ID) + 301 FROM Tierdaten)");
    // Neither the renamed animal nor the deleted health row may leave a row in Zyklusmarken.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Zyklusmarken WHERE Kennung >= (SELECT min(ID) + 300 FROM Tierdaten) "
                        "AND Kennung <= (SELECT min(ID) + 301 FROM Tierdaten)")
                  .toInt(),
              0);

    // The changes above touch at most twelve animals (the moved test day touches two), so a
    // correct partial run computes between one and twelve.
    const Startlaufbericht teil = h.lauf();
    EXPECT_FALSE(teil.vollstaendig);
    EXPECT_GT(teil.gerechnet, 0);
    EXPECT_LE(teil.gerechnet, 12);
    // Stored results after the partial run, to be compared with those of a full pass.
    const QStringList schrittweise = zyklusfelderGespeichert(db);
    // A pass over every animal stores nothing else.
    ASSERT_TRUE(zyklusdatenAlleBerechnen(db, Zyklusintervalle{}, Zykluslauf::Start).isEmpty());
    EXPECT_EQ(schrittweise, zyklusfelderGespeichert(db));
    EXPECT_EQ(h.lauf().gerechnet, 0);
}

TEST(Zyklusstartlauf, OhneVerlaesslichenStandUeberAlleTiere)
{
    Benchmarkherde h;
    db::Database &db = h.t.db();
    // Establishes the stand with the default intervals.
    h.lauf();
    // Other intervals: every animal, with the new intervals' results.
    Zyklusintervalle andere;
    // Changing one interval makes the stored stand unusable, so the next run covers every animal;
    // the run after that, with the same intervals, is partial again.
    andere.Tragezeit = 280;
    EXPECT_TRUE(h.lauf(andere).vollstaendig);
    EXPECT_FALSE(h.lauf(andere).vollstaendig);
    const QStringList mitAnderen = zyklusfelderGespeichert(db);
    ASSERT_TRUE(zyklusdatenAlleBerechnen(db, andere, Zykluslauf::Start).isEmpty());
    EXPECT_EQ(mitAnderen, zyklusfelderGespeichert(db));

    // A trigger gone (a table rebuilt by a tool): every animal, and the triggers are made again.
    db.exec("DROP TRIGGER Zyklusmarke_Besamung_neu");
    db.exec("UPDATE Tierdaten SET N_Besamung = NULL");
    EXPECT_TRUE(h.lauf(andere).vollstaendig);
    EXPECT_EQ(mitAnderen, zyklusfelderGespeichert(db));
    EXPECT_EQ(h.lauf(andere).gerechnet, 0);

    // Many animals touched: the whole pass, same result.
    db.exec("UPDATE MLPDaten SET Datum = Datum");
    EXPECT_TRUE(h.lauf(andere).vollstaendig);
    EXPECT_EQ(mitAnderen, zyklusfelderGespeichert(db));

    // The asked-for full pass.
    Startlaufbericht b;
    // Startlaufumfang::Alle forces a pass over every animal even though the stand is valid.
    zyklusdatenStartlauf(db, andere, QDate(2009, 6, 15), Startlaufumfang::Alle, &b);
    EXPECT_TRUE(b.vollstaendig);
}

// An animal whose row the database refused stays marked and is tried again at the next start.
TEST(Zyklusstartlauf, AbgelehntesTierBleibtVorgemerkt)
{
    // One cow with a calving and nine males (ear tags padded to two digits, 02 to 10), with a
    // trigger refusing the cow's update.
    TestContext t;
    const qint64 a = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000001");
    ereignisAnlegen(t.db(), a, {K, "01.01.2009", "2"});
    for (int i = 2; i <= 10; ++i)
        tierAnlegen(t.db(), "M", "01.05.2005", QStringLiteral("DE 01000000%1").arg(i, 2, 10, QLatin1Char('0')));
    t.db().exec(QStringLiteral("CREATE TRIGGER abweisen BEFORE UPDATE ON Tierdaten WHEN NEW.ID = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END").arg(a));
    // The start-up pass returns the ear tags of the refused animals; here only the cow's.
    EXPECT_EQ(zyklusdatenStartlauf(t.db(), Zyklusintervalle{}, QDate(2009, 6, 15)), QStringList{"DE 0100000001"});
    t.db().exec("DROP TRIGGER abweisen");
    Startlaufbericht b;
    // With the trigger gone the cow is still marked, so the partial run computes exactly her and
    // stores AnzLakt 2.
    EXPECT_TRUE(zyklusdatenStartlauf(t.db(), Zyklusintervalle{}, QDate(2009, 6, 15), Startlaufumfang::Geaenderte, &b)
                    .isEmpty());
    EXPECT_FALSE(b.vollstaendig);
    EXPECT_EQ(b.gerechnet, 1);
    EXPECT_EQ(text(t.db().scalar("SELECT AnzLakt FROM Tierdaten WHERE ID = ?", {a})), "2");
}

// A large write (an import) sets the bookkeeping aside for its run: the triggers are dropped and
// the stand row removed inside its transaction, the triggers made again before the commit. The
// run is made by a child process on its own connection, killed right after its commit or before
// it; the next start's pass stores what a full pass stores either way.
namespace {

// One case of a bulk write by a separate process and what the file must hold after the process is
// killed.
struct Massenlauf
{
    // Used as the gtest test name.
    const char *name;
    int testtage;        // new test days written in the guarded run
    bool vorDemCommit;   // killed before its commit (nothing of the run stored)
    bool vollerLauf;     // the next start runs over every animal
    int standzeilen;     // rows of Zyklusstand after the run
    int marken;          // animals marked by the run
};

class Zyklusmassenlauf : public ::testing::TestWithParam<Massenlauf>
{
};

// Counts the bookkeeping triggers by name. The underscore is escaped because in LIKE a bare '_'
// matches any single character.
int markentrigger(db::Database &db)
{
    return db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'Zyklusmarke\\_%' ESCAPE '\\'")
        .toInt();
}

} // namespace

TEST_P(Zyklusmassenlauf, NaechsterStartGibtDasErgebnisDesVollenLaufs)
{
    const Massenlauf &fall = GetParam();
    Benchmarkherde h;
    db::Database &db = h.t.db();
    // First establishes the stand and the triggers; the count taken next is what must be there
    // after the child is gone.
    h.lauf();
    const int trigger = markentrigger(db);
    ASSERT_GT(trigger, 0);
    // Used to spread the child's rows over all animals by index.
    const qint64 tiere = db.scalar("SELECT count(*) FROM Tierdaten").toLongLong();
    const qint64 vorher = db.scalar("SELECT count(*) FROM MLPDaten").toLongLong();

    // The child writes to the same file through its own connection; the parent only inspects the
    // file after the child has died.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        try {
            auto d = db::Database::open(h.t.ctx.Datenbankpfad);
            // A connection of its own: set up as the program's session sets up each of its.
            zyklusmarkenpauseAnmelden(*d);
            db::Transaction tx(*d);
            // Told how many rows will follow; per the comment above, a run this size either sets
            // the bookkeeping aside or leaves the triggers marking.
            db::BulkWrite gross(*d, fall.testtage);
            const qint64 erstes = d->scalar("SELECT min(ID) FROM Tierdaten").toLongLong();
            for (int i = 0; i < fall.testtage; ++i)
                d->insert("MLPDaten", {{"Kennung", erstes + i % tiere}, {"Datum", QDate(2009, 6, 1).addDays(-(i / tiere))}});
            // Killed inside the open transaction, so nothing of the run is committed. Otherwise
            // the child finishes the bulk write, commits, and is killed straight after.
            if (fall.vorDemCommit)
                ::raise(SIGKILL);
            gross.finish();
            tx.commit();
        } catch (...) {
            ::_exit(3);
        }
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // Both branches must end in SIGKILL; any other ending means the child did not get that far.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // After a commit the new test days are there; after a kill before the commit none are.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM MLPDaten").toLongLong(), vorher + (fall.vorDemCommit ? 0 : fall.testtage));
    EXPECT_EQ(markentrigger(db), trigger);   // complete either way
    // After a large committed run the stand row is gone; a killed run leaves the original row, as
    // does a small run.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Zyklusstand").toInt(), fall.standzeilen);
    // Only the small run marks animals, one per test day written.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Zyklusmarken").toInt(), fall.marken);
    const Startlaufbericht b = h.lauf();
    // A full pass happens exactly when the stand row is missing.
    EXPECT_EQ(b.vollstaendig, fall.vollerLauf);
    if (fall.vorDemCommit) {
        // Nothing was committed, so nothing is marked and nobody is computed.
        EXPECT_EQ(b.gerechnet, 0);
    }
    const QStringList naechsterStart = zyklusfelderGespeichert(db);
    ASSERT_TRUE(zyklusdatenAlleBerechnen(db, Zyklusintervalle{}, Zykluslauf::Start).isEmpty());
    // Whichever way the child ended, the next start stores what a pass over every animal stores,
    // and leaves nothing for the start after it.
    EXPECT_EQ(naechsterStart, zyklusfelderGespeichert(db));
    EXPECT_EQ(h.lauf().gerechnet, 0);
}

// 2000 rows for the large runs, killed after and before their commit, against 30 rows for the
// small one; the expected stand rows and marks follow from that.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zyklusmassenlauf,
    ::testing::Values(Massenlauf{"GrosserLaufNachDemCommit", 2000, false, true, 0, 0},
                      Massenlauf{"GrosserLaufVorDemCommit", 2000, true, false, 1, 0},
                      // Below a thousand rows the triggers stay and mark the touched animals.
                      Massenlauf{"KleinerLaufMarkiert", 30, false, false, 1, 30}),
    [](const ::testing::TestParamInfo<Massenlauf> &i) { return std::string(i.param.name); });
