// Mass actions on the herd: selections, deletion of marked animals, stall places, compaction,
// the takeover guard and the HIT notice refusals.
#include "kerfafixture.h"

#include "support/abbruchimkind.h"
#include "support/dateigrenze.h"
#include "support/protokollfaenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::test;

namespace {

// The nine event tables each test animal gets one booking in. events() sums over the same list, so
// an untouched animal counts 9 and a fully deleted one counts 0.
const char *const kEventTables[] = {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung",
                                    "Geburtenzugang", "MLPDaten", "Gesundheitsdaten", "Futterdaten",
                                    "Tierbezogenetermine"};

// Starts a session holding n female animals, "DE 01" up to "DE 0n". Only the last one gets an
// Abgangsdatum, which keeps it out of the stock selection in AnimalsInStock. The constructor ends
// with the logic activated and the scripted UI cleared, so a test's shown[0] is its own first
// dialog.
struct Herd : KerfaFixture
{
    // Animal IDs in creation order: ids[0] is "DE 01", ids[n-1] is the animal with the
    // Abgangsdatum.
    QList<qint64> ids;

    explicit Herd(int n = 4)
    {
        // The setting is changed before start(), so the session starts with it already in place.
        einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        start();
        for (int i = 1; i <= n; ++i) {
            // With i = 1 the arg gives "DE 01". An empty QVariant leaves Abgangsdatum null for
            // every animal but the nth.
            ids.append(tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 0%1").arg(i)},
                             {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                             {QStringLiteral("Abgangsdatum"), i == n ? QVariant(d(QStringLiteral("01.01.2009"))) : QVariant()}}));
            // One booking per event table, tied to the animal through Kennung = its new ID.
            for (const char *t : kEventTables)
                db().insert(QString::fromLatin1(t), {{QStringLiteral("Datum"), d(QStringLiteral("01.03.2009"))},
                                                     {QStringLiteral("Kennung"), ids.last()}});
        }
        // Activation comes after all inserts, so the grid is loaded with the complete herd and all
        // its bookings.
        logic->activate();
        // Drops whatever start() and activate() showed, so expectations on ui.shown and lastText()
        // only see the test's own calls.
        ui.clear();
    }
    // Counts the rows across all nine event tables whose Kennung is id, one query per table.
    int events(qint64 id)
    {
        int n = 0;
        for (const char *t : kEventTables)
            n += db().scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t) + QStringLiteral(" WHERE Kennung = ?"),
                             {id}).toInt();
        return n;
    }
    // Returns the Lebensnr of every row with Selektiert = 'X'. ORDER BY makes comparisons with
    // literal lists independent of storage order.
    QStringList selected()
    {
        QStringList out;
        const auto rs = db().query(QStringLiteral("SELECT Lebensnr FROM Tierdaten WHERE Selektiert = 'X' ORDER BY Lebensnr"));
        for (const auto &r : rs.rows())
            out.append(r.value(0).toString());
        return out;
    }
    // Marks the given grid row indices, as a user's multi-row selection would, before a mass
    // action runs.
    void mark(const QList<int> &rows) { logic->grid().setMarked(rows); }
};

} // namespace

// Two marked animals need both the yes/no question and a typed confirmation. Any letter case of JA
// deletes, but an empty answer, "nein", or JA with a leading or trailing space keeps all four
// animals. Each case builds a fresh herd so the cases cannot affect each other.
TEST(KerfaDelete, TypedConfirmationForSeveralAnimals)
{
    struct Case { QString answer; bool deleted; };
    const QList<Case> cases = {{QStringLiteral("JA"), true},   {QStringLiteral("ja"), true},  {QStringLiteral("Ja"), true},
                               {QString(), false},             {QStringLiteral("nein"), false},
                               {QStringLiteral(" JA"), false}, {QStringLiteral("JA "), false}};
    for (const Case &c : cases) {
        Herd f;
        f.mark({1, 2});
        // The ID of grid row 1 is read before deleting, so its bookings can still be counted once
        // the row is gone.
        const qint64 a = f.logic->grid().cell(1, QStringLiteral("ID")).toLongLong();
        // Scripted replies are used in order: Yes answers the question, then c.answer is returned
        // by the text prompt that follows.
        f.ui.answers.push_back(Ui::Answer::Yes);
        f.ui.inputs.push_back(c.answer);
        f.logic->markierteTiereLoeschen();
        // The question must default to No, so that pressing Enter never deletes.
        EXPECT_EQ(f.ui.shown[0].text, QStringLiteral("Möchten Sie die 2 markierten Tiere wirklich löschen?"));
        EXPECT_EQ(f.ui.shown[0].defaultAnswer, Ui::Answer::No);
        EXPECT_EQ(f.ui.shown[1].title, QStringLiteral("Achtung!"));
        EXPECT_EQ(f.ui.shown[1].text, QStringLiteral("Sie haben mehr als ein Tier (2 Tiere) markiert. Die Löschung wird "
                                                     "nur ausgeführt, wenn Sie jetzt JA eingeben!"));
        // Deleting 2 of 4 leaves 2. The streamed answer names the failing case in the test output.
        EXPECT_EQ(f.tierzahl(), c.deleted ? 2 : 4) << c.answer.toStdString();
        // A deleted animal takes all 9 of its bookings with it; a refused deletion keeps them.
        EXPECT_EQ(f.events(a), c.deleted ? 0 : 9);
        if (!c.deleted) {
            EXPECT_EQ(f.ui.lastText(), QStringLiteral("Es wurden keine Tiere gelöscht!"));
        } else {
            // After a deletion the grid shows only the two remaining animals.
            EXPECT_EQ(f.logic->grid().rowCount(), 2);
        }
    }
}

TEST(KerfaDelete, OneAnimalOnlyAskedOnceAndItsBookingsGoToo)
{
    Herd f;
    f.mark({3});
    const qint64 id = f.logic->grid().cell(3, QStringLiteral("ID")).toLongLong();
    // The question opens on "Nein": its default deletes nothing.
    f.logic->markierteTiereLoeschen();
    // A single marked animal gets only the yes/no question, never the typed JA prompt, both on the
    // declined and on the accepted run.
    EXPECT_EQ(f.ui.shown.size(), 1);
    EXPECT_EQ(f.ui.shown[0].defaultAnswer, Ui::Answer::No);
    EXPECT_EQ(f.tierzahl(), 4);
    f.ui.clear();
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.logic->markierteTiereLoeschen();
    EXPECT_EQ(f.ui.shown.size(), 1);
    EXPECT_EQ(f.tierzahl(), 3);
    EXPECT_EQ(f.events(id), 0);
    // Only the marked animal's bookings go; the first animal still has its 9.
    EXPECT_EQ(f.events(f.ids[0]), 9);
    EXPECT_EQ(f.ui.beeps, 1);
    // The Tierdaten row itself is gone, not just the grid line.
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT count(*) FROM Tierdaten WHERE ID = ?"), {id}).toInt(), 0);
}

// With nothing marked the question still appears, counting 0 animals. No answer is queued, so its
// default No applies and nothing changes.
TEST(KerfaDelete, NoMarkedRowDeletesNothing)
{
    Herd f;
    f.logic->markierteTiereLoeschen();
    EXPECT_EQ(f.ui.shown.first().text, QStringLiteral("Möchten Sie die 0 markierten Tiere wirklich löschen?"));
    EXPECT_EQ(f.tierzahl(), 4);
}

// The trigger aborts the delete of "DE 02" after "DE 01" was already handled. The expectations
// require all four animals and the first animal's nine bookings to remain, so the deletion must be
// all-or-nothing.
TEST(KerfaDelete, FailureInTheMiddleDeletesNothing)
{
    Herd f;
    f.mark({1, 2});
    // A trigger that refuses the deletion of the second animal's row.
    f.db().execScript(QStringLiteral("CREATE TRIGGER nein BEFORE DELETE ON Tierdaten WHEN old.Lebensnr = 'DE 02' "
                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;"));
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.ui.inputs.push_back(QStringLiteral("JA"));
    f.logic->markierteTiereLoeschen();
    EXPECT_EQ(f.tierzahl(), 4);
    EXPECT_EQ(f.events(f.ids[0]), 9);
    // Only the fixed first sentence and its blank line are compared; the text after them is not
    // checked.
    EXPECT_TRUE(f.ui.lastText().startsWith(
        QStringLiteral("Das Löschen der markierten Tiere konnte nicht gespeichert werden.\n\n")));
}

// Selecting the marked animals replaces the previous selection: DE 04, selected before but not
// marked, loses its X. No dialog is shown.
TEST(KerfaSelect, MarkedAnimalsExactly)
{
    Herd f;
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X' WHERE Lebensnr = 'DE 04'"));
    f.mark({1, 2, 3});
    f.logic->markierteSelektieren();
    EXPECT_TRUE(f.ui.shown.isEmpty());
    EXPECT_EQ(f.selected(), (QStringList{QStringLiteral("DE 01"), QStringLiteral("DE 02"), QStringLiteral("DE 03")}));
}

// Selecting the stock overwrites every animal's selection only after Yes. It then selects exactly
// the animals without an Abgangsdatum: DE 01 to DE 03, not DE 04.
TEST(KerfaSelect, AnimalsInStock)
{
    Herd f;
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X'"));
    // An explicit No leaves all four earlier selections in place.
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->bestandSelektieren();
    EXPECT_EQ(f.selected().size(), 4);
    // The question opens on "Nein" (it overwrites every animal's selection): its default
    // changes nothing.
    f.logic->bestandSelektieren();
    EXPECT_EQ(f.ui.shown.last().defaultAnswer, Ui::Answer::No);
    EXPECT_EQ(f.selected().size(), 4);
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.logic->bestandSelektieren();
    EXPECT_EQ(f.selected(), (QStringList{QStringLiteral("DE 01"), QStringLiteral("DE 02"), QStringLiteral("DE 03")}));
    // The counts line is refreshed from the new selection.
    EXPECT_TRUE(f.logic->countsLine().contains(QStringLiteral("Selektierte Tiere: 3")));
}

// Width answers are parsed leniently: "2,5" and "2.5" give 2, "3.5" gives 4, "3x" and " 3" give 3,
// while "abc" and empty give 0. Only 2 to 10 is accepted, so "10" passes and "11" is refused,
// leaving the stall number untouched.
TEST(KerfaStallplatz, WidthAnswers)
{
    struct Case { QString answer; int width; };
    const QList<Case> cases = {{QStringLiteral("2,5"), 2}, {QStringLiteral("2.5"), 2}, {QStringLiteral("3.5"), 4},
                               {QStringLiteral("3x"), 3},  {QStringLiteral(" 3"), 3},  {QStringLiteral("abc"), 0},
                               {QString(), 0},             {QStringLiteral("11"), 11}, {QStringLiteral("10"), 10}};
    for (const Case &c : cases) {
        Herd f(1);
        // A one-digit stall number makes the padding visible: width 3 turns "7" into "007".
        f.db().exec(QStringLiteral("UPDATE Tierdaten SET StallPlatz = '7'"));
        f.ui.answers.push_back(Ui::Answer::Yes);
        f.ui.inputs.push_back(c.answer);
        f.logic->stallplaetzeOptimieren();
        const QString stall = f.db().scalar(QStringLiteral("SELECT StallPlatz FROM Tierdaten")).toString();
        if (c.width < 2 || c.width > 10) {
            EXPECT_EQ(f.ui.lastText(), QStringLiteral("Es sind nur die Eingaben 2 bis 10 erlaubt. Die Aktion wird nicht "
                                                      "ausgeführt."))
                << c.answer.toStdString();
            EXPECT_EQ(stall, QStringLiteral("7"));
        } else {
            // Expected value is width minus one zeros followed by the original 7, e.g. "0007" for
            // width 4.
            EXPECT_EQ(stall, QString(c.width - 1, u'0') + u'7') << c.answer.toStdString();
            EXPECT_EQ(f.ui.lastText(), QStringLiteral("Die Stall-Platznummern wurden alle auf die Länge von %1 Stellen "
                                                      "angepasst.").arg(c.width));
        }
    }
}

TEST(KerfaStallplatz, OneWidthAndFromEarTags)
{
    Herd f(5);
    const QStringList stalls = {QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1234"), QString(),
                                QStringLiteral("???")};
    for (int i = 0; i < 5; ++i)
        f.db().exec(QStringLiteral("UPDATE Tierdaten SET StallPlatz = ? WHERE ID = ?"), {stalls[i], f.ids[i]});
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.ui.inputs.push_back(QStringLiteral("3"));
    f.logic->stallplaetzeOptimieren();
    QStringList got;
    for (qint64 id : f.ids)
        got.append(f.db().scalar(QStringLiteral("SELECT StallPlatz FROM Tierdaten WHERE ID = ?"), {id}).toString());
    EXPECT_EQ(got, (QStringList{QStringLiteral("007"), QStringLiteral("012"), QStringLiteral("234"),
                                QStringLiteral("000"), QStringLiteral("Z??")}));

    // Stall numbers from the ear tag take its rightmost 4 characters with spaces kept, so "DE 12 3
    // 45" gives "3 45". A shorter tag is zero-padded, so "9" gives "0009".
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Lebensnr = ? WHERE ID = ?"), {QStringLiteral("DE 12 3 45"), f.ids[0]});
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Lebensnr = ? WHERE ID = ?"), {QStringLiteral("9"), f.ids[1]});
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.ui.inputs.push_back(QStringLiteral("4"));
    f.logic->stallplaetzeAusLebensnummer();
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT StallPlatz FROM Tierdaten WHERE ID = ?"), {f.ids[0]}).toString(),
              QStringLiteral("3 45"));
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT StallPlatz FROM Tierdaten WHERE ID = ?"), {f.ids[1]}).toString(),
              QStringLiteral("0009"));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Die Stall-Platznummern wurden alle auf die rechten 4 Stellen der "
                                              "Lebensnummer angepasst."));
    // The grid is reloaded after the update, so the current row already shows the 4-character
    // value.
    EXPECT_EQ(f.logic->grid().current(QStringLiteral("StallPlatz")).toString().size(), 4);   // reloaded
}

// Yes compacts and ends the program. Afterwards kerfa.mdb exists and the temporary kerfa.$$$ does
// not, the session's database is closed, and quit was requested. A freshly opened kerfa.mdb still
// holds all four animals and their MLP rows.
TEST(KerfaCompact, ReplacesTheFileAndEndsTheProgram)
{
    Herd f;
    // The question opens on "Nein": its default keeps the database as it is.
    f.logic->datenbankKomprimieren();
    // No answer is queued here, so the default No runs and the program stays open.
    EXPECT_FALSE(f.quitCalled);
    EXPECT_EQ(f.ui.shown.last().defaultAnswer, Ui::Answer::No);
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.logic->datenbankKomprimieren();
    EXPECT_TRUE(f.quitCalled);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Die Komprimierung wurde erfolgreich abgeschlossen.\n\n"
                                                          "KERFA 9.0 wird nun beendet.")));
    EXPECT_TRUE(QFileInfo::exists(f.file(QStringLiteral("kerfa.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral("kerfa.$$$"))));
    EXPECT_EQ(f.ctx.db, nullptr);
    // A new connection is needed because the session's own was set to null by the compaction.
    auto db = db::Database::open(f.file(QStringLiteral("kerfa.mdb")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(), 4);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM MLPDaten")).toInt(), 4);
}

// Both a No and a failed compaction leave the session open with the database unchanged.
TEST(KerfaCompact, DeclinedOrFailedKeepsTheDatabase)
{
    Herd f;
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->datenbankKomprimieren();
    EXPECT_FALSE(f.quitCalled);
    // A folder in the way of the copy makes the compaction fail.
    QDir(f.dir.path()).mkdir(QStringLiteral("kerfa.$$$"));
    // Puts a file inside the folder, so the folder is not empty.
    QFile(f.file(QStringLiteral("kerfa.$$$/x"))).open(QIODevice::WriteOnly);
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.logic->datenbankKomprimieren();
    EXPECT_FALSE(f.quitCalled);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Bei der Komprimierung ist ein Fehler aufgetreten!")));
    // ASSERT stops the test here because tierzahl() needs the open database.
    ASSERT_NE(f.ctx.db, nullptr);
    EXPECT_EQ(f.tierzahl(), 4);
}

// A compaction killed while SQLite writes the compacted copy leaves the copy and its journal
// beside the database, which it has not touched; the next start removes both and opens the
// database as it was. The compaction runs in a child process with a connection of its own.
TEST(KerfaCompact, KilledWhileCopyingLeavesNothingAfterTheNextStart)
{
    Herd f;
    const QString kopie = f.file(QStringLiteral("kerfa.$$$"));
    const QString journal = kopie + QStringLiteral("-journal");
    // The parent closes its connection before the child runs and keeps none while the child works;
    // start() opens it again later.
    f.logic->sitzung().datenbankSchliessen();
    const auto lesen = [](const QString &pfad) {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    };
    // A byte snapshot, so the test can prove the killed child left the database file byte for byte
    // unchanged.
    const QByteArray vorher = lesen(f.file(QStringLiteral("kerfa.mdb")));
    const int status = test::imKind([&] {
        f.logic->sitzung().datenbankOeffnen();
        // Arms the abort for the moment this connection writes to the copy, so the child ends with
        // AbbruchpunktStatus instead of finishing the compaction.
        test::abbrechenBeimSchreibenVon(f.ctx.db->handle(), kopie);
        f.ui.answers.push_back(Ui::Answer::Yes);
        f.logic->datenbankKomprimieren();
    });
    // Any other status means the child ended some other way, and the file checks below would prove
    // nothing.
    ASSERT_EQ(status, AbbruchpunktStatus);
    EXPECT_GT(QFileInfo(kopie).size(), 0);
    EXPECT_TRUE(QFileInfo(journal).isFile());
    EXPECT_EQ(lesen(f.file(QStringLiteral("kerfa.mdb"))), vorher);

    // Drops the old logic before start() runs the startup path again, which must remove the
    // leftover copy and journal.
    f.logic.reset();
    f.ui.clear();
    ASSERT_TRUE(f.start());
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(f.tierzahl(), 4);
    // The next compaction finds the name free and replaces the database.
    f.logic->activate();
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.logic->datenbankKomprimieren();
    EXPECT_TRUE(f.quitCalled);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Die Komprimierung wurde erfolgreich abgeschlossen.")));
}

namespace {

// A compaction that fails, as the cases below make it fail.
struct Komprimierfehler
{
    // Used as the test instance name and printed by PrintTo.
    const char *name;
    rlim_t grenze;      // the largest file the compaction may write (a full disk)
    bool ordnerImWeg;   // a folder holds the name of the compacted copy
    const char *sqlite; // what SQLite said, as the log must give it
};
// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const Komprimierfehler &k, std::ostream *os) { *os << k.name; }
class KerfaCompactFailure : public ::testing::TestWithParam<Komprimierfehler>
{
};

} // namespace

// The user reads the compaction's fixed sentence, and nothing more; the log gets SQLite's own text
// and the statement, as for every other failure the user reads about. The compaction runs in a
// child process, whose files may not grow past the limit of the case; the session is closed
// around the fork, so that each process has a connection of its own.
TEST_P(KerfaCompactFailure, TheLogHasSQLitesTextAndTheStatement)
{
    const Komprimierfehler &fall = GetParam();
    Herd f;
    // In the folder case the name of the compacted copy is taken by a folder with a file in it.
    if (fall.ordnerImWeg) {
        ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("kerfa.$$$")));
        QFile(f.file(QStringLiteral("kerfa.$$$/x"))).open(QIODevice::WriteOnly);
    }
    // Snapshot taken before the session is closed, for the byte comparison at the end.
    const QByteArray vorher = [&] {
        QFile db(f.file(QStringLiteral("kerfa.mdb")));
        return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
    }();
    f.logic->sitzung().datenbankSchliessen();
    // The lambda's return value arrives as lauf.ok and the text it writes into meldung as
    // lauf.meldung. lauf.beendet must hold before either is looked at.
    const test::BegrenzterLauf lauf = test::mitDateigroessengrenze(fall.grenze, [&](QString *meldung) {
        f.logic->sitzung().datenbankOeffnen();
        f.ui.clear();
        f.ui.answers.push_back(Ui::Answer::Yes);
        QStringList log;
        {
            // Log lines are collected while the catcher exists, so they are read inside this
            // block, before it is destroyed.
            const test::Protokollfaenger faenger;
            f.logic->datenbankKomprimieren();
            log = test::Protokollfaenger::zeilen();
        }
        *meldung = f.ui.lastText() + u'\x1e' + log.join(u'\n');
        // A case only succeeds if the failure neither quit the program nor closed the session's
        // database.
        return !f.quitCalled && f.ctx.db != nullptr;
    });
    // The parent reopens its own session after the run, so tierzahl() below has a connection.
    f.logic->sitzung().datenbankOeffnen();
    ASSERT_TRUE(lauf.beendet);
    EXPECT_TRUE(lauf.ok) << lauf.meldung.toStdString();
    const QStringList teile = lauf.meldung.split(u'\x1e');
    ASSERT_EQ(teile.size(), 2) << lauf.meldung.toStdString();
    EXPECT_EQ(teile[0], QStringLiteral("Bei der Komprimierung ist ein Fehler aufgetreten! Bitte beachten Sie, daß Sie "
                                       "nur Access-Dateien packen können und diese Dateien von keinem Nutzer geöffnet "
                                       "sein darf (auch nicht von Ihnen selbst)!"));
    const QString &log = teile[1];
    EXPECT_TRUE(log.contains(QStringLiteral("Die Komprimierung der Datenbank failed"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("statement: VACUUM INTO ?"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SQLite: ") + QString::fromUtf8(fall.sqlite))) << log.toStdString();
    // Nothing changed: the database is as it was, and no copy is left.
    EXPECT_EQ(f.tierzahl(), 4);
    QFile db(f.file(QStringLiteral("kerfa.mdb")));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), vorher);
    // The folder case keeps its folder; in neither case is a copy file left under that name.
    EXPECT_EQ(QFileInfo(f.file(QStringLiteral("kerfa.$$$"))).isDir(), fall.ordnerImWeg);
    EXPECT_EQ(QFileInfo(f.file(QStringLiteral("kerfa.$$$"))).isFile(), false);
}

// Two failures: a folder in the way with no size limit, and a full disk simulated by a 64 KiB file
// limit. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KerfaCompactFailure,
    ::testing::Values(Komprimierfehler{"FolderInTheWay", RLIM_INFINITY, true, "unable to open database"},
                      Komprimierfehler{"FullDisk", 64 * 1024, false, "disk I/O error"}),
    [](const auto &p) { return std::string(p.param.name); });

// The takeover guard counts the animals in the table, not the grid. A screen whose query matches
// no animal leaves the grid empty, yet takeover is still refused because Tierdaten holds four
// animals.
TEST(KerfaTakeover, GuardCountsTheTableNotTheGrid)
{
    Herd f;
    // A remembered screen that shows no animal: the grid is empty, the table is not.
    f.settings.setBildschirmabfrage(1, QStringLiteral("select Lebensnr, ID from Tierdaten where Selektiert = 'X'"));
    f.logic->chooseScreen(1);
    ASSERT_EQ(f.logic->grid().rowCount(), 0);
    EXPECT_FALSE(f.logic->takeoverAllowed());
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Eine Datenübernahme von KERFA 8.0 ist nur möglich")));

    // A fixture without a single inserted animal, which must allow the takeover.
    KerfaFixture empty;
    empty.started();
    EXPECT_TRUE(empty.logic->takeoverAllowed());
}

// Charts are allowed only when the current animal's Geschlecht is exactly "W"; "M", empty and
// lowercase "w" are refused with the female-only message.
TEST(KerfaGuards, ChartNeedsAFemaleCurrentAnimal)
{
    struct Case { QString sex; bool allowed; };
    for (const Case &c : {Case{QStringLiteral("W"), true}, Case{QStringLiteral("M"), false}, Case{QString(), false},
                          Case{QStringLiteral("w"), false}}) {
        Herd f(1);
        f.db().exec(QStringLiteral("UPDATE Tierdaten SET Geschlecht = ?"), {c.sex});
        // Reloads the data so the current row reflects the changed Geschlecht before the guard
        // reads it.
        f.logic->datenkerfalesen();
        EXPECT_EQ(f.logic->chartAllowed(), c.allowed) << c.sex.toStdString();
        if (!c.allowed) {
            EXPECT_EQ(f.ui.lastText(), QStringLiteral("Die Funktion ist nur bei weiblichen Tieren erlaubt!"));
        }
    }
    // With row 0 as the current row the guard finds no current animal and asks the user to mark
    // one first.
    Herd f(1);
    f.logic->grid().setCurrentRow(0);
    EXPECT_FALSE(f.logic->chartAllowed());
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst das gewünschte Tier!"));
}

// popupAllowed(0) passes even with row 0 current and shows nothing. Code 5 is refused there and
// passes once row 1 is current.
TEST(KerfaGuards, PopupNeedsACurrentAnimalExceptForNew)
{
    Herd f(1);
    f.logic->grid().setCurrentRow(0);
    EXPECT_TRUE(f.logic->popupAllowed(0));
    EXPECT_TRUE(f.ui.shown.isEmpty());
    EXPECT_FALSE(f.logic->popupAllowed(5));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst das Tier, das Sie ändern oder löschen möchten "
                                              "oder bei dem Sie Buchungen eintragen möchten!"));
    f.logic->grid().setCurrentRow(1);
    EXPECT_TRUE(f.logic->popupAllowed(5));
}

// HIT notices are refused when the own farm number is not 12 characters, shown as a plain message.
// With a 12-character farm number on the animal, the impossible date 31.02.2009 is refused after
// the prompt.
TEST(KerfaHit, RefusedWithoutAFarmNumberOrDate)
{
    Herd f(1);
    f.settings.setEigeneBetriebsnummer(QStringLiteral("123"));
    f.logic->hitMeldung(0);
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Die Meldung kann nicht ausgeführt werden, weil die Betriebsnummer nicht "
                                              "korrekt ist (keine 12 Zeichen lang ist)"));
    EXPECT_EQ(f.ui.shown.last().kind, ScriptedUi::Shown::Message);

    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Betriebsnummer = '276000000001'"));
    f.logic->datenkerfalesen();
    f.ui.clear();
    f.ui.inputs.push_back(QStringLiteral("31.02.2009"));
    // The prompt asks for the deregistration date and ends by naming the animal's own farm number.
    f.logic->hitMeldung(1);
    ASSERT_EQ(f.ui.shown.size(), 2);
    EXPECT_TRUE(f.ui.shown[0].text.endsWith(QStringLiteral("Die Meldung bezieht sich auf die Betriebsnummer 276000000001")));
    EXPECT_TRUE(f.ui.shown[0].text.startsWith(QStringLiteral("Bitte tragen Sie das Datum ein, zu dem das Tier bei HIT "
                                                             "abgemeldet werden soll!\n\nWICHTIG!!! Das Tier wird")));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Das Datum war nicht korrekt. Die An- bzw. Abmeldung wurde nicht "
                                              "akzeptiert."));
}

// The confirmation appears only when the notice was actually written. With HitMeldeordner set, a
// line is added to zugang.in in that folder. With it empty, neither the file nor the confirmation
// appears.
TEST(KerfaHit, ConfirmedOnlyWhenTheNoticeWasWritten)
{
    for (const bool folder : {true, false}) {
        Herd f(1);
        // The animal has no Betriebsnummer of its own, so the notice line carries the own farm
        // number from the settings.
        f.db().exec(QStringLiteral("UPDATE Tierdaten SET Lebensnr = 'DE 0123456789', Betriebsnummer = NULL"));
        f.logic->datenkerfalesen();
        f.settings.setEigeneBetriebsnummer(QStringLiteral("276091234567"));
        f.settings.setHitMeldemodus(0);
        f.ctx.HitMeldeordner = folder ? f.dir.path() : QString();
        f.ui.clear();
        // In this setup the short answer "1.6" is read as 01.06.2009.
        f.ui.inputs.push_back(QStringLiteral("1.6"));
        f.logic->hitMeldung(0);
        QFile notices(f.file(QStringLiteral("zugang.in")));
        if (folder) {
            EXPECT_EQ(f.ui.lastText(), QStringLiteral("Das Tier wurde zum 01.06.2009 angemeldet. Starten Sie später noch "
                                                      "Hai-Tier, um die Abmeldung zu übertragen."));
            ASSERT_TRUE(notices.open(QIODevice::ReadOnly));
            // The notice line is Lebensnr, farm number and date, separated by semicolons and ended
            // by CRLF.
            EXPECT_TRUE(notices.readAll().contains("DE 0123456789;276091234567;01.06.2009\r\n"));
        } else {
            EXPECT_FALSE(f.ui.texts().contains(QStringLiteral("Das Tier wurde zum 01.06.2009 angemeldet. Starten Sie "
                                                              "später noch Hai-Tier, um die Abmeldung zu übertragen.")));
            EXPECT_FALSE(notices.exists());
        }
    }
}
