// The bulk update KD_Melktage: milking-day modes 0 to 2 and cycle-date modes 3 to 5.
#include "registertest.h"

#include "core/db/database.h"
#include "register/melktage.h"

#include <gtest/gtest.h>

using namespace kerfa::tierregister;

using namespace kerfa;
using namespace kerfa::test;

namespace {

// Adds one recording for the animal; an empty datum gives a null date through d.
qint64 messung(db::Database &db, qint64 tier, const QString &datum, QVariant melktage = {})
{
    return db.insert("MLPDaten", {{"Datum", d(datum)}, {"Melktage", melktage}, {"Kennung", tier}});
}

// Lists the animal's Melktage values as text, sorted by date with the ID breaking ties; SQLite
// puts null dates first, which the expected lists rely on.
QStringList melktageVon(db::Database &db, qint64 tier)
{
    QStringList out;
    const db::Recordset rs = db.query("SELECT Melktage FROM MLPDaten WHERE Kennung = ? ORDER BY Datum, ID", {tier});
    for (const auto &row : rs.rows())
        out << text(row[0]);
    return out;
}

// One case: the mode and the two texts a and b passed to zyklusdatenalleaktualisieren, the
// recordings to create, and the Melktage and L_MLPMessung expected afterwards.
struct MelkFall
{
    const char *name;
    int modus;
    QString a, b;
    std::vector<std::pair<QString, QVariant>> messungen; // date, Melktage before
    QStringList erwartet;                                  // in date order (undated first)
    // The date of the latest dated recording in each case as dd.MM.yyyy, or empty when there is
    // none.
    QString lMLPMessung;
};

// Prints the case name in gtest output instead of the struct's bytes.
void PrintTo(const MelkFall &f, std::ostream *os)
{
    *os << f.name;
}

class MelktageModi : public ::testing::TestWithParam<MelkFall>
{
};

TEST_P(MelktageModi, SetztDieMelktage)
{
    const MelkFall &f = GetParam();
    TestContext t;
    const qint64 tier = tierAnlegen(t.db(), "W", "01.01.2005");
    // A departed animal with an old L_MLPMessung and one recording of 99 days dated 01.06.2007,
    // which must become its L_MLPMessung.
    const qint64 abgegangen = tierAnlegen(t.db(), "W", "01.01.2004");
    t.db().exec("UPDATE Tierdaten SET Abgangsdatum = ?, L_MLPMessung = ? WHERE ID = ?",
                {QDate(2008, 1, 1), QDate(2001, 1, 1), abgegangen});
    for (const auto &[datum, mt] : f.messungen)
        messung(t.db(), tier, datum, mt);
    messung(t.db(), abgegangen, "01.06.2007", 99);

    // Answers the confirmation question with Yes.
    t.ui.answers.push_back(Ui::Answer::Yes);
    Melktage m(t.ctx);
    ASSERT_TRUE(m.zyklusdatenalleaktualisieren(f.modus, f.a, f.b));
    EXPECT_EQ(melktageVon(t.db(), tier), f.erwartet);
    EXPECT_EQ(text(t.db().scalar("SELECT L_MLPMessung FROM Tierdaten WHERE ID = ?", {tier})), f.lMLPMessung);
    // Animals that left the herd are updated as well.
    EXPECT_EQ(text(t.db().scalar("SELECT L_MLPMessung FROM Tierdaten WHERE ID = ?", {abgegangen})), "01.06.2007");
    // Mode 0 gives each row, the departed animal's 99 included, the number at the start of a, for
    // example 12 for 12abc.
    if (f.modus == 0) {
        EXPECT_EQ(melktageVon(t.db(), abgegangen), QStringList{QString::number(Melktage::zahlAmAnfang(f.a))});
    }
    EXPECT_EQ(t.ui.lastText(), "Die Aktualisierung wurde erfolgreich abgeschlossen.");
    // Every busy state entered during the run has been left again.
    EXPECT_EQ(t.ui.busyDepth, 0);
}

// Mode 1 sorts the rows by date, gives the first one b (25) and each later one its gap in days to
// the one before: 1 March to 5 April and 5 April to 10 May are both 35. Mode 2 does the same but
// keeps the first value (12). With an undated row first, mode 1 changes only that row to b and
// mode 2 changes nothing; an empty b counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MelktageModi,
    ::testing::Values(
        MelkFall{"Modus0AlleGleich", 0, "30", "25", {{"01.03.2009", 7}, {"05.04.2009", 8}}, {"30", "30"}, "05.04.2009"},
        MelkFall{"Modus1ErsteBRestAbstand", 1, "30", "25",
                 {{"05.04.2009", 1}, {"01.03.2009", 1}, {"10.05.2009", 1}}, {"25", "35", "35"}, "10.05.2009"},
        MelkFall{"Modus2ErsteUnveraendert", 2, "30", "25",
                 {{"01.03.2009", 12}, {"05.04.2009", 1}, {"10.05.2009", 1}}, {"12", "35", "35"}, "10.05.2009"},
        MelkFall{"Modus1OhneDatumZuerst", 1, "30", "25", {{"", 3}, {"01.03.2009", 4}, {"05.04.2009", 5}},
                 {"25", "4", "5"}, "05.04.2009"},
        MelkFall{"Modus2OhneDatumZuerst", 2, "30", "25", {{"", 3}, {"01.03.2009", 4}, {"05.04.2009", 5}},
                 {"3", "4", "5"}, "05.04.2009"},
        MelkFall{"Modus0OhneDatum", 0, "7", "25", {{"", 3}, {"01.03.2009", 4}}, {"7", "7"}, "01.03.2009"},
        MelkFall{"TextMitBuchstabenGibtZahlAmAnfang", 0, "12abc", "", {{"01.03.2009", 4}}, {"12"}, "01.03.2009"},
        MelkFall{"LeererTextGibtNull", 1, "", "", {{"01.03.2009", 4}}, {"0"}, "01.03.2009"},
        MelkFall{"OhneMessungen", 1, "30", "30", {}, {}, ""}),
    [](const ::testing::TestParamInfo<MelkFall> &p) { return std::string(p.param.name); });

// Answering No returns false, keeps the count of 5 and shows nothing after the question, which
// begins with Hinweis!.
TEST(Melktage, NeinAendertNichts)
{
    TestContext t;
    const qint64 tier = tierAnlegen(t.db(), "W", "01.01.2005");
    messung(t.db(), tier, "01.03.2009", 5);
    t.ui.answers.push_back(Ui::Answer::No);
    Melktage m(t.ctx);
    EXPECT_FALSE(m.zyklusdatenalleaktualisieren(0, "30", "30"));
    EXPECT_EQ(melktageVon(t.db(), tier), QStringList{"5"});
    EXPECT_EQ(t.ui.texts().size(), 1); // only the question
    EXPECT_TRUE(t.ui.texts().first().startsWith("Hinweis!"));
}

// Mode 3 asks with the WICHTIG warning and empties L_Kalbung, N_Kalbung and L_MLPMessung, leaving
// the lactation count, the sale lock and the note as they were set.
TEST(Melktage, Modus3FragtMitWarnungUndLeertNurDieZyklusdaten)
{
    TestContext t;
    const qint64 tier = tierAnlegen(t.db(), "W", "01.01.2005");
    t.db().exec("UPDATE Tierdaten SET L_Kalbung = ?, N_Kalbung = ?, L_MLPMessung = ?, AnzLakt = 3, "
                "Milchverkaufssperre = ?, Notizdatum = ?, NotizText = 'x' WHERE ID = ?",
                {QDate(2009, 1, 1), QDate(2009, 2, 1), QDate(2009, 3, 1), QDate(2009, 4, 1), QDate(2009, 5, 1), tier});
    t.ui.answers.push_back(Ui::Answer::Yes);
    Melktage m(t.ctx);
    ASSERT_TRUE(m.zyklusdatenalleaktualisieren(3, "30", "30"));
    EXPECT_TRUE(t.ui.texts().first().contains("WICHTIG!!!\nSie haben den Schalter zur Löschung"));
    const db::Recordset rs = t.db().query("SELECT * FROM Tierdaten WHERE ID = ?", {tier});
    for (const char *f : {"L_Kalbung", "N_Kalbung", "L_MLPMessung"})
        EXPECT_TRUE(rs.value(f).isNull()) << f;
    EXPECT_EQ(text(rs.value("AnzLakt")), "3");
    EXPECT_EQ(text(rs.value("Milchverkaufssperre")), "01.04.2009");
    EXPECT_EQ(text(rs.value("Notizdatum")), "01.05.2009");
    EXPECT_EQ(text(rs.value("NotizText")), "x");
}

// From one calving, an insemination on 20.02.2009 and a failed pregnancy check, both modes set
// L_Besamung and AnzLakt 1 and leave L_Traechtigkeit empty. Mode 4 leaves N_Traechtigkeit and
// N_Kalbung empty; mode 5 sets them to 21 and 285 days after that insemination.
TEST(Melktage, Modus4Und5FuellenDieZyklusdaten)
{
    for (int modus : {4, 5}) {
        TestContext t;
        const qint64 kuh = tierAnlegen(t.db(), "W", "01.05.2006");
        t.db().insert("Geburtenzugang", {{"Datum", QDate(2009, 1, 1)}, {"Laktation", 1}, {"Kennung", kuh}});
        t.db().insert("Besamung", {{"Datum", QDate(2009, 2, 20)}, {"Kennung", kuh}});
        t.db().insert("Traechtigkeitsfeststellung",
                      {{"Datum", QDate(2009, 3, 10)}, {"Erfolgreich", "N"}, {"Kennung", kuh}});
        t.ui.answers.push_back(Ui::Answer::Yes);
        Melktage m(t.ctx);
        ASSERT_TRUE(m.zyklusdatenalleaktualisieren(modus, "30", "30"));
        const db::Recordset rs = t.db().query("SELECT * FROM Tierdaten WHERE ID = ?", {kuh});
        EXPECT_EQ(text(rs.value("L_Besamung")), "20.02.2009");
        EXPECT_EQ(text(rs.value("L_Traechtigkeit")), "");
        EXPECT_EQ(text(rs.value("AnzLakt")), "1");
        EXPECT_EQ(text(rs.value("N_Traechtigkeit")), modus == 4 ? "" : "13.03.2009");
        EXPECT_EQ(text(rs.value("N_Kalbung")), modus == 4 ? "" : "02.12.2009");
    }
}

// A herd without any animals still reports success.
TEST(Melktage, LeereHerdeMeldetErfolg)
{
    TestContext t;
    t.ui.answers.push_back(Ui::Answer::Yes);
    Melktage m(t.ctx);
    EXPECT_TRUE(m.zyklusdatenalleaktualisieren(5, "30", "30"));
    EXPECT_EQ(t.ui.lastText(), "Die Aktualisierung wurde erfolgreich abgeschlossen.");
}

// ausfuehren takes the numbers directly and reports (done, total) through the callback: 0 of 3
// first and 3 of 3 last for three animals.
TEST(Melktage, FortschrittZaehltDieTiere)
{
    TestContext t;
    for (int i = 0; i < 3; ++i)
        tierAnlegen(t.db(), "W", "01.01.2005");
    Melktage m(t.ctx);
    QList<std::pair<int, int>> schritte;
    m.ausfuehren(1, 30, 30, [&](int w, int max) { schritte << std::make_pair(w, max); });
    ASSERT_FALSE(schritte.isEmpty());
    EXPECT_EQ(schritte.first(), std::make_pair(0, 3));
    EXPECT_EQ(schritte.last(), std::make_pair(3, 3));
}

} // namespace

// The bulk fill names an animal whose row cannot be written and writes the others.
TEST(Melktage, AbgelehnterTierdatensatzWirdGenanntUndDieAnderenGeschrieben)
{
    TestContext t;
    const qint64 a = tierAnlegen(t.db(), "W", "01.05.2008", "DE 0100000001");
    const qint64 b = tierAnlegen(t.db(), "W", "01.05.2008", "DE 0100000002");
    // The SQLite trigger aborts every update of animal b's row, so exactly that one write fails.
    t.db().exec(QStringLiteral("CREATE TRIGGER abweisen BEFORE UPDATE ON Tierdaten WHEN NEW.ID = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END").arg(b));
    Melktage m(t.ctx);
    t.ui.answers.push_back(Ui::Answer::Yes);
    // The run returns true despite the failed row.
    ASSERT_TRUE(m.zyklusdatenalleaktualisieren(5, {}, {}));
    // The refused animal is listed by its Lebensnr and named in one of the shown texts.
    EXPECT_EQ(m.abgelehnteTiere(), QStringList{QStringLiteral("DE 0100000002")});
    EXPECT_TRUE(t.ui.texts().join(u'|').contains(QStringLiteral("DE 0100000002")));
    // Animal a received its N_Besamung, while b's stays null.
    EXPECT_FALSE(t.db().scalar(QStringLiteral("SELECT N_Besamung FROM Tierdaten WHERE ID = ?"), {a}).isNull());
    EXPECT_TRUE(t.db().scalar(QStringLiteral("SELECT N_Besamung FROM Tierdaten WHERE ID = ?"), {b}).isNull());
}
