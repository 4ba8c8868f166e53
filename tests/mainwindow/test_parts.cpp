// The parts of the main window's logic, each driven on its own: the start-up checks, the herd
// grid controller, the mass actions and the command table; and the session's end during a
// shut-down.
#include "kerfafixture.h"
#include "testcontext.h"

#include "mainwindow/befehle.h"
#include "mainwindow/massenaktionen.h"
#include "mainwindow/rastersteuerung.h"
#include "mainwindow/startpruefung.h"

#include "core/sitzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using namespace kerfa::mainwindow;

using namespace kerfa;
using namespace kerfa::test;

namespace {

// Reads a whole file; a file that cannot be opened gives an empty array instead of an error.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each start-up check runs on its own in a fresh folder with no printer, a 640x480 screen and a US
// English locale. Each failing check leaves one message, the locale check returns false, and
// opening the database creates the file and places the session's connection in ctx.db.
TEST(KerfaStartpruefung, EachCheckOnItsOwn)
{
    QTemporaryDir dir;
    ScriptedUi ui;
    FixedClock clock{QDate(2009, 6, 15)};
    AppContext ctx;
    ctx.Programmpfad = dir.path();
    ctx.Datenbankpfad = ctx.path(QStringLiteral("kerfa.mdb"));
    ctx.ui = &ui;
    ctx.clock = &clock;
    // Sitzung holds the database connection. Startpruefung opens it through the session, which is
    // why ctx.db must equal sitzung.datenbank() afterwards.
    Sitzung sitzung(ctx);
    KerfaEnvironment env;
    env.printerInstalled = [] { return false; };
    env.screenSize = QSize(640, 480);
    env.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    Startpruefung pruefung(ctx, env, sitzung);

    // No other instance holds the data folder, so this check passes without a message and leaves
    // the count of messages at zero.
    EXPECT_TRUE(pruefung.einzigeInstanz());
    pruefung.druckerpruefen();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Es ist kein Drucker installiert")));
    pruefung.bildschirmpruefen();
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("KERFA erfordert eine Bildschirmeinstellung")));
    // The locale check is the only one here that returns a result that stops the start.
    EXPECT_FALSE(pruefung.regionalsettingspruefen());
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("WICHTIG!!! Die Datumsberechnung")));
    EXPECT_TRUE(pruefung.datenbankoeffnen());
    EXPECT_TRUE(QFileInfo::exists(ctx.Datenbankpfad));
    EXPECT_EQ(ctx.db, sitzung.datenbank());
}

// A database without a Tierdaten table is refused. ctx.db stays null, the message gives the native
// path, the damage text and the missing table, and the file is left byte for byte as it was.
TEST(KerfaStartpruefung, ForeignDatabaseIsRefusedWithItsPathAndLeftAsItIs)
{
    QTemporaryDir dir;
    ScriptedUi ui;
    AppContext ctx;
    ctx.Programmpfad = dir.path();
    ctx.Datenbankpfad = ctx.path(QStringLiteral("kerfa.mdb"));
    ctx.ui = &ui;
    // Creates a valid database that holds only an unrelated table, so the file opens but fails the
    // table check.
    db::Database::openOrCreate(ctx.Datenbankpfad)->exec(QStringLiteral("CREATE TABLE Kunden (Name TEXT)"));
    const QByteArray before = readAll(ctx.Datenbankpfad);
    Sitzung sitzung(ctx);
    KerfaEnvironment env;
    Startpruefung pruefung(ctx, env, sitzung);
    EXPECT_FALSE(pruefung.datenbankoeffnen());
    EXPECT_EQ(ctx.db, nullptr);
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(ctx.Datenbankpfad)
                                 + QStringLiteral(" kann nicht geöffnet werden. KERFA wird jetzt beendet.\n\n")
                                 + db::Database::damagedMessage(ctx.Datenbankpfad)
                                 + QStringLiteral(" Die Tabelle \"Tierdaten\" fehlt."));
    EXPECT_EQ(readAll(ctx.Datenbankpfad), before);
}

// Rastersteuerung drives the grid without a main window. datenkerfalesen loads all rows and fires
// each change callback once; sorting and column widths go through userSorted and columnResized.
TEST(KerfaRastersteuerung, LoadsFiltersSortsAndCountsWithoutTheMainWindow)
{
    TestContext t;
    QTemporaryDir widths;
    auto add = [&](const char *lnr, const char *sex, const QVariant &exit) {
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QString::fromLatin1(lnr)},
                                                    {QStringLiteral("Geschlecht"), QString::fromLatin1(sex)},
                                                    {QStringLiteral("Abgangsdatum"), exit}});
    };
    add("DE 03", "W", {});
    add("DE 01", "M", QDate(2009, 5, 1));
    add("DE 02", "W", {});
    // Column widths are kept in a file inside a temporary folder, so no width file is left behind.
    Rastersteuerung raster(t.ctx, QDir(widths.path()).filePath(QStringLiteral("w.ini")));
    // The grid's fields come from the actual columns of the Tierdaten table.
    raster.setTierdatenFields(t.db().columns(QStringLiteral("Tierdaten")));
    int commands = 0, counts = 0;
    raster.onCommandsChanged = [&commands] { ++commands; };
    raster.onCountsChanged = [&counts] { ++counts; };
    raster.datenkerfalesen();
    EXPECT_EQ(raster.grid().rowCount(), 3);
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(counts, 1);
    // Three animals, two W and one M, and none counts as a cow. The exit part is present because
    // DE 01 has an exit date; the empty herd's line at start-up has no such part.
    EXPECT_EQ(raster.countsLine(), QStringLiteral("Tabellenübersicht:  Anzahl Tiere: 3    Weibliche Tiere: 2    "
                                                  "Männliche Tiere: 1    Kühe: 0    Abgegangene Tiere: 1"));
    const int lnr = raster.grid().columnOf(QStringLiteral("Lebensnr"));
    // Sort mode 2 is descending. The current query ends in DESC, and row 1 holds DE 03, the
    // largest Lebensnr.
    raster.userSorted(lnr, 2);
    EXPECT_EQ(raster.grid().cell(1, QStringLiteral("Lebensnr")).toString(), QStringLiteral("DE 03"));
    EXPECT_TRUE(raster.aktuelleAbfrage().endsWith(QStringLiteral(" order by Lebensnr DESC")));
    // A requested width of 3 is raised to 25, and the grid then uses 25.
    EXPECT_EQ(raster.columnResized(lnr, 3), 25);
    EXPECT_EQ(raster.grid().columnWidth(lnr), 25);
}

// After a Yes to its question, bestandSelektieren marks the animals without an exit date (DE 1 and
// DE 3) and calls the reload callback once.
TEST(KerfaMassenaktionen, SelectionWritesAndReloadsThroughItsCallback)
{
    TestContext t;
    AppContext &ctx = t.ctx;
    Sitzung sitzung(ctx);
    for (const char *lnr : {"DE 1", "DE 2", "DE 3"})
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QString::fromLatin1(lnr)}});
    t.db().exec(QStringLiteral("UPDATE Tierdaten SET Abgangsdatum = '2009-01-01' WHERE Lebensnr = 'DE 2'"));
    int reloads = 0;
    Massenaktionen aktionen(ctx, t.grid, sitzung, [&reloads] { ++reloads; });
    // Queued answers are consumed in order by the questions the code asks.
    t.ui.answers.push_back(Ui::Answer::Yes);
    aktionen.bestandSelektieren();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT group_concat(Lebensnr, ',') FROM Tierdaten WHERE Selektiert = 'X'"))
                  .toString(),
              QStringLiteral("DE 1,DE 3"));
}

// Compaction confirmed with Yes ends the session through beenden and leaves the database closed.
// The temporary kerfa.$$$ file is gone, and the next open finds the row written before.
TEST(KerfaMassenaktionen, CompactionPutsTheCopyInPlaceThroughTheSession)
{
    TestContext t;
    AppContext &ctx = t.ctx;
    // The test context's own connection is dropped, so the session opens and owns the database
    // that compaction closes and replaces.
    t.database.reset();
    ctx.db = nullptr;
    Sitzung sitzung(ctx);
    int ends = 0;
    sitzung.beenden = [&ends] { ++ends; };
    sitzung.datenbankOeffnen();
    t.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
    Massenaktionen aktionen(ctx, t.grid, sitzung, {});
    t.ui.answers.push_back(Ui::Answer::Yes);
    aktionen.datenbankKomprimieren();
    EXPECT_EQ(ends, 1);
    // The program ends next: the database stays closed until the next start opens the copy.
    EXPECT_EQ(ctx.db, nullptr);
    EXPECT_FALSE(sitzung.datenbankOffen());
    EXPECT_FALSE(QFileInfo::exists(ctx.path(QStringLiteral("kerfa.$$$"))));
    sitzung.datenbankOeffnen();
    EXPECT_NE(ctx.db, nullptr);
    EXPECT_EQ(ctx.db->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(), 1);
}

// Each command row has a unique control name and a non-empty label, and toolbar keys are unique.
// befehl and befehlZurTaste must return a pointer to that very row of the table.
TEST(KerfaBefehle, OneRowPerControlAndEveryToolbarKeyRunsARow)
{
    QSet<QString> controls, keys;
    for (const Befehl &b : befehlstabelle()) {
        EXPECT_FALSE(controls.contains(b.steuerelement)) << b.steuerelement.toStdString();
        controls.insert(b.steuerelement);
        EXPECT_FALSE(b.beschriftung.isEmpty()) << b.steuerelement.toStdString();
        if (!b.symbolleiste.isEmpty()) {
            EXPECT_FALSE(keys.contains(b.symbolleiste));
            keys.insert(b.symbolleiste);
            EXPECT_EQ(befehlZurTaste(b.symbolleiste), &b);
        }
        EXPECT_EQ(befehl(b.steuerelement), &b);
    }
    // Controls map to window names. An indexed control name such as Z_Futtertabellen(8) is one
    // whole key.
    EXPECT_EQ(befehl(QStringLiteral("Z_Tierrassen"))->fenster, QStringLiteral("KV_Tierrassen"));
    EXPECT_EQ(befehl(QStringLiteral("Z_Futtertabellen(8)"))->fenster, QStringLiteral("futtertabelle8"));
    // An unknown control name gives nullptr.
    EXPECT_EQ(befehl(QStringLiteral("nichtvorhanden")), nullptr);
}

// tasten lists the toolbar keys of a group: for AktuellesTier in table order, for Herde compared
// as a set. steuerelemente lists controls: the animal group contains these seven, and the herd
// group has 22.
TEST(KerfaBefehle, EnableGroupsAreTheMainWindowsLists)
{
    EXPECT_EQ(tasten(Befehlsgruppe::AktuellesTier),
              (QStringList{QStringLiteral("ML_Tieraendern"), QStringLiteral("ML_Rindern"), QStringLiteral("ML_Besamung"),
                           QStringLiteral("ML_Traecht"), QStringLiteral("ML_Trocken"), QStringLiteral("ML_Kalbung"),
                           QStringLiteral("ML_MLPEingabe"), QStringLiteral("ML_Gesundheitsdaten"),
                           QStringLiteral("ML_Tiertermin"), QStringLiteral("ML_Futter"), QStringLiteral("ML_Notizen")}));
    const QStringList herdTools = tasten(Befehlsgruppe::Herde);
    EXPECT_EQ(QSet<QString>(herdTools.begin(), herdTools.end()),
              (QSet<QString>{QStringLiteral("ML_Suchen"), QStringLiteral("ML_Kuhinfoliste"),
                             QStringLiteral("ML_Bewegungsdatenliste"), QStringLiteral("ML_Arbeitspläne"),
                             QStringLiteral("ML_Bestandsbericht"), QStringLiteral("ML_Gesundheitsbericht"),
                             QStringLiteral("ML_MLPBericht"), QStringLiteral("ML_Rentabelitätsbericht")}));
    const QStringList animal = steuerelemente(Befehlsgruppe::AktuellesTier);
    for (const char *c : {"Z_Tier_ändern", "Z_Tier_löschen", "Z_Bewegungsdaten", "bakttierhitmeld(0)",
                          "bakttierhitmeld(1)", "bakttierummeld", "ZB_Notizen"})
        EXPECT_TRUE(animal.contains(QString::fromUtf8(c))) << c;
    EXPECT_EQ(steuerelemente(Befehlsgruppe::Herde).size(), 22);
    EXPECT_EQ(befehl(QStringLiteral("Z_Neues_Tier"))->gruppe, Befehlsgruppe::Immer);
}

// Once a shut-down step ends the program, the steps after it do not run. Here the backup window
// opened from the reminder calls programmBeenden, so the settings file, changed in memory by
// setTextfeldBreit, stays as it was on disk.
TEST(KerfaShutdown, StopsAfterAStepThatEndedTheProgram)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
    f.started();
    const QByteArray settingsBefore = readAll(f.file(Settings::dateiname()));
    // The backup window opened from the reminder restores a backup, which ends the program.
    f.services.showWindow = [&f](const QString &window, bool) {
        if (window == QStringLiteral("KA_Datensicherung"))
            f.logic->sitzung().programmBeenden();
    };
    f.logic->services().showWindow = f.services.showWindow;
    f.settings.setTextfeldBreit(1);
    // Yes answers the backup reminder, so the backup window is opened.
    f.ui.answers.push_back(Ui::Answer::Yes);
    f.logic->shutdown();
    EXPECT_TRUE(f.quitCalled);
    EXPECT_TRUE(f.logic->sitzung().beendet());
    // The settings save after the reminder did not run.
    EXPECT_EQ(readAll(f.file(Settings::dateiname())), settingsBefore);
}

// Damage found by a query during work ends the program at once. The query throws DbError, quit is
// called, and the first message names the database path and asks for a restore. A later shutdown
// writes neither the settings nor the database file.
TEST(KerfaShutdown, DamageFoundWhileWorkingEndsWithoutTheShutdownSteps)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
    f.started();
    {
        db::Transaction tx(f.db());
        // 2000 rows make the file extend well past the 4096 bytes that are kept below.
        for (int i = 0; i < 2000; ++i)
            f.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Kennung"), i}});
        tx.commit();
    }
    f.logic->sitzung().datenbankNeuOeffnen();
    const QString path = f.file(QStringLiteral("kerfa.mdb"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 size = file.size();
        // Keeps the first 4096 bytes and overwrites the rest with one fill byte.
        file.seek(4096);
        file.write(QByteArray(int(size - 4096), char(0x33)));
        // As another program's write would: the connection drops the pages it holds in memory.
        file.seek(27);
        file.putChar(char(0x7F));
    }
    const QByteArray damaged = readAll(path);
    const QByteArray settingsBefore = readAll(f.file(Settings::dateiname()));
    f.ui.clear();
    // The first query after the damage throws, and quitting and the message happen inside that
    // call.
    EXPECT_THROW(f.db().query(QStringLiteral("SELECT * FROM Rindern")), db::DbError);
    EXPECT_TRUE(f.quitCalled);
    ASSERT_FALSE(f.ui.shown.isEmpty());
    EXPECT_TRUE(f.ui.texts().first().contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(f.ui.texts().first().contains(QStringLiteral("Bitte spielen Sie eine Datensicherung zurück.")));
    // The window then closes without the shut-down steps; were they run, they write nothing.
    f.logic->shutdown();
    EXPECT_EQ(readAll(f.file(Settings::dateiname())), settingsBefore);
    // Destroying the logic closes the connection; the file must still hold the damaged bytes, so
    // nothing wrote to it on the way out.
    f.logic.reset();
    EXPECT_EQ(readAll(path), damaged);
}
