// Start-up, first activation and shut-down of the main window on temporary data folders.
#include "kerfafixture.h"

#include "core/hitmeldung.h"
#include "core/rueckgewinnung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::test;

namespace {

// Creates a one-byte file and then sets its permissions; by default it stays writable by the
// owner. An ASSERT failing in this void helper returns only from the helper, so the caller carries
// on.
void touch(const QString &path, QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    f.setPermissions(perms);
}

// After a start with a damaged settings file: one message names the file as damaged, holds
// `teil`, and names where the file is kept aside, which holds `inhalt` byte for byte.
void einstellungsdateiBeiseiteGelegt(KerfaFixture &f, const QString &pfad, const QByteArray &inhalt, const QString &teil)
{
    // Exactly one message mentions Einstellungsdatei, so the damage is reported once and not once
    // per value read.
    const QStringList meldungen = f.ui.texts().filter(QStringLiteral("Einstellungsdatei"));
    ASSERT_EQ(meldungen.size(), 1) << f.ui.texts().join(u'|').toStdString();
    EXPECT_TRUE(meldungen.first().startsWith(QStringLiteral("Die Einstellungsdatei %1 ist beschädigt")
                                                 .arg(QDir::toNativeSeparators(pfad))));
    EXPECT_TRUE(meldungen.first().contains(teil));
    // The damaged file is kept aside under its own path with .defekt appended.
    EXPECT_TRUE(meldungen.first().contains(QDir::toNativeSeparators(pfad + QStringLiteral(".defekt"))));
    QFile aufbewahrt(pfad + QStringLiteral(".defekt"));
    ASSERT_TRUE(aufbewahrt.open(QIODevice::ReadOnly));
    EXPECT_EQ(aufbewahrt.readAll(), inhalt);
}

} // namespace

// A first start in an empty folder creates kerfa.mdb, takes the working date from the clock,
// leaves the reporting folder empty with mode 2, runs one cycle pass and shows no message. The
// grid stays empty until the first activation.
TEST(KerfaStartup, FirstStartInAnEmptyFolder)
{
    KerfaFixture f;
    ASSERT_TRUE(f.start());
    EXPECT_TRUE(QFileInfo::exists(f.file(QStringLiteral("kerfa.mdb"))));
    EXPECT_EQ(f.ctx.Datenbankpfad, f.file(QStringLiteral("kerfa.mdb")));
    // Arbeitsdatum is the clock's date in dd.MM.yyyy form.
    EXPECT_EQ(f.ctx.Arbeitsdatum, QStringLiteral("15.06.2009"));
    EXPECT_TRUE(f.ctx.HitMeldeordner.isEmpty());
    EXPECT_EQ(f.settings.hitMeldemodus(), 2);
    EXPECT_EQ(f.cyclePasses, 1);
    EXPECT_TRUE(f.ui.shown.isEmpty()) << f.ui.texts().join(u'|').toStdString();
    // ListeNeuLesen 1 asks the next activation to reload the grid, and activate sets it back to 0.
    EXPECT_EQ(f.ctx.ListeNeuLesen, 1);
    EXPECT_EQ(f.logic->grid().rowCount(), 0);   // loaded by the first activation

    f.logic->activate();
    EXPECT_TRUE(f.ui.shown.isEmpty());           // nothing due, nothing asked
    EXPECT_EQ(f.ctx.ListeNeuLesen, 0);
    EXPECT_EQ(f.settings.programmstarts(), 1);
    EXPECT_EQ(f.logic->caption(), QStringLiteral("Stallora KERFA 9.0.69"));
    EXPECT_EQ(f.logic->countsLine(),
              QStringLiteral("Tabellenübersicht:  Anzahl Tiere: 0    Weibliche Tiere: 0    Männliche Tiere: 0    Kühe: 0"));

    // No declines the question that shutdown asks when no backup was ever made. No window opens,
    // but the settings file is still written with the start count.
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->shutdown();
    ASSERT_EQ(f.ui.shown.size(), 1);
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Sie haben noch nie ein Backup (Datensicherung) gemacht.\n\nSoll jetzt "
                                              "eine Datensicherung gemacht werden?"));
    EXPECT_TRUE(f.shownWindows.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.file(QStringLiteral("EINSTELL.K90"))));
    Settings back;
    back.einstellungenladen(f.file(QStringLiteral("EINSTELL.K90")));
    EXPECT_EQ(back.programmstarts(), 1);
}

// Data and settings from an earlier run are used: the animal written in the first run shows after
// activation, and the stored count 5 becomes 6.
TEST(KerfaStartup, ExistingDatabaseAndSettingsAreUsed)
{
    KerfaFixture f;
    ASSERT_TRUE(f.start());
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 01 111")}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
    f.logic.reset();
    // The settings are written while no logic exists and before the next start reads them.
    f.einstellungen([](Settings &s) {
        s.setProgrammstarts(5);
        s.setTermineBeimStart(0);
    });
    ASSERT_TRUE(f.start());
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 1);
    EXPECT_EQ(f.settings.programmstarts(), 6);
}

// A second KerfaLogik on the same context is refused by the single-instance check. Datenbankpfad
// is cleared beforehand and stays empty, which shows that no later start-up step ran.
TEST(KerfaStartup, SecondInstanceIsRefused)
{
    KerfaFixture f;
    ASSERT_TRUE(f.start());
    KerfaLogik second(f.ctx, f.env, f.services);
    AppContext &ctx = f.ctx;
    ctx.Datenbankpfad.clear();
    EXPECT_FALSE(second.startup());
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Die Anwendung wurde bereits gestartet. Mit der Tastenkombination "
                                              "CTRL+ESC können Sie alle aktiven Programme auflisten und auswählen."));
    EXPECT_TRUE(ctx.Datenbankpfad.isEmpty());   // nothing else of the start-up ran
}

// A data folder that cannot be created gives its own message ending the program, not the
// second-instance message.
TEST(KerfaStartup, DataFolderThatCannotBeWrittenIsNotTakenForASecondInstance)
{
    KerfaFixture f;
    // A plain file where the data folder should be: nothing can be created in it (also as root).
    QFile blocker(f.file(QStringLiteral("keinordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path leads through a plain file, so no directory can be made there.
    f.ctx.Programmpfad = QDir(blocker.fileName()).filePath(QStringLiteral("daten"));
    EXPECT_FALSE(f.start());
    ASSERT_EQ(f.ui.shown.size(), 1);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("KERFA kann im Datenordner ")));
    EXPECT_TRUE(f.ui.lastText().endsWith(QStringLiteral("KERFA wird jetzt beendet.")));
    EXPECT_FALSE(f.ui.lastText().contains(QStringLiteral("bereits gestartet")));
}

// A missing printer only gives a warning, and the database is still created.
TEST(KerfaStartup, MissingPrinterIsReportedAndStartGoesOn)
{
    KerfaFixture f;
    f.env.printerInstalled = [] { return false; };
    ASSERT_TRUE(f.start());
    ASSERT_EQ(f.ui.shown.size(), 1);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Es ist kein Drucker installiert bzw. eingerichtet.")));
    EXPECT_TRUE(QFileInfo::exists(f.file(QStringLiteral("kerfa.mdb"))));
}

// The three read-only files give the count 3 in the question, while the writable frei.txt is not
// counted. Yes makes b.txt writable for the owner again, and No leaves it read-only.
TEST(KerfaStartup, ReadOnlyFilesAreOfferedToBeCleared)
{
    for (const bool yes : {true, false}) {
        KerfaFixture f;
        for (const char *name : {"a.txt", "b.txt", "c.K90"})
            touch(f.file(QString::fromLatin1(name)), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        touch(f.file(QStringLiteral("frei.txt")));
        f.ui.answers.push_back(yes ? Ui::Answer::Yes : Ui::Answer::No);
        ASSERT_TRUE(f.start());
        ASSERT_FALSE(f.ui.shown.isEmpty());
        EXPECT_EQ(f.ui.shown.first().text,
                  QStringLiteral("ACHTUNG!!!\n\nIm Installationsverzeichnis von KERFA befinden sich 3 Dateien, die mit "
                                 "einem Schreibschutz versehen sind. Dadurch kann es bei KERFA zu Funktionsstörungen "
                                 "kommen. Soll der Schreibschutz an den Dateien aufgehoben werden?"));
        EXPECT_EQ(bool(QFileInfo(f.file(QStringLiteral("b.txt"))).permissions() & QFileDevice::WriteOwner), yes);
    }
}

// A locale other than the expected German formats ends the start with one message that lists the
// required number and date settings, and the cycle never runs.
TEST(KerfaStartup, ForeignRegionalSettingsEndTheProgram)
{
    KerfaFixture f;
    f.env.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_FALSE(f.start());
    ASSERT_EQ(f.ui.shown.size(), 1);
    const QString text = f.ui.lastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("WICHTIG!!! Die Datumsberechnung oder Zahlenumrechnung kann nicht "
                                               "korrekt erkannt werden.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zahlen:\nDezimaltrennzeichen = ,\nAnzahl Dezimalstellen = 2\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Trennzeichen = .\n\nDa diese Einstellung Standard sind und für KERFA "
                                             "zwingend erforderlich sind, wird KERFA jetzt beendet!")));
    EXPECT_EQ(f.cyclePasses, 0);
}

// German for Germany and for Austria both pass without any message.
TEST(KerfaStartup, GermanLocalePassesWithoutHints)
{
    for (const QLocale &loc : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Austria)}) {
        KerfaFixture f;
        f.env.locale = loc;
        EXPECT_TRUE(f.start());
        EXPECT_TRUE(f.ui.shown.isEmpty()) << f.ui.texts().join(u'|').toStdString();
    }
}

// The limit is 800 pixels of width: 799 and 640 give the message with the steps to change the
// resolution, while 800 does not. The height stays 600 in every case.
TEST(KerfaStartup, ScreenNarrowerThan800PixelsIsReported)
{
    struct Case { int width; bool message; };
    for (const Case c : {Case{799, true}, Case{800, false}, Case{640, true}}) {
        KerfaFixture f;
        f.env.screenSize = QSize(c.width, 600);
        ASSERT_TRUE(f.start());
        EXPECT_EQ(!f.ui.shown.isEmpty(), c.message) << c.width;
        if (c.message) {
            EXPECT_TRUE(f.ui.lastText().endsWith(
                QStringLiteral("3. Wählen Sie das Register 'Einstellungen' aus.\n4. Verschieben Sie den Regler für die "
                               "Auflösung auf 800x600 Bildpunkte.")));
        }
    }
}

// The filter hint appears only when a filter other than 0 is set and FilterHinweisAus is 0. Either
// a 1 there or filter 0 suppresses it.
TEST(KerfaStartup, FilterHintUnlessSwitchedOff)
{
    struct Case { int filter; int hintOff; bool shown; };
    for (const Case c : {Case{3, 0, true}, Case{3, 1, false}, Case{0, 0, false}}) {
        KerfaFixture f;
        f.einstellungen([&](Settings &s) {
            s.setAnzeigefilter(c.filter);
            s.setFilterHinweisAus(c.hintOff);
        });
        ASSERT_TRUE(f.start());
        EXPECT_EQ(f.ui.texts().contains(QStringLiteral(
                      "In der momentanen Einstellung werden nicht alle Tiere angezeigt. Mit ANZEIGEN / Alle können Sie "
                      "alle Tiere anzeigen lassen.")),
                  c.shown);
    }
}

// At start the stored count is raised by one. The reminder, made of the KV_Updatemanager window
// and its message, comes at the new counts 20 and 40 but not at 1 or 30001. A stored 30001 starts
// over and gives 2, without a reminder.
TEST(KerfaStartup, UpdateReminderEveryTwentiethStart)
{
    struct Case { int stored; int after; bool reminder; };
    for (const Case c : {Case{19, 20, true}, Case{39, 40, true}, Case{30001, 2, false}, Case{30000, 30001, false},
                         Case{0, 1, false}}) {
        KerfaFixture f;
        f.einstellungen([&](Settings &s) { s.setProgrammstarts(c.stored); });
        f.started();
        EXPECT_EQ(f.settings.programmstarts(), c.after) << c.stored;
        EXPECT_EQ(f.shownWindows.contains(QStringLiteral("KV_Updatemanager")), c.reminder) << c.stored;
        EXPECT_EQ(f.ui.texts().contains(QStringLiteral("Bitte [OK] klicken, um zu prüfen, ob Updates verfügbar sind.")),
                  c.reminder);
        // Later activations do not count.
        f.logic->activate();
        EXPECT_EQ(f.settings.programmstarts(), c.after);
    }
}

// The backup reminder at shutdown, counted back from 15.06.2009: a last backup 14 days before
// (01.06.2009) gives the question, 13 days before (02.06.2009) does not, and 400 days before does.
// Yes opens KA_Datensicherung.
TEST(KerfaStartup, BackupReminderBoundary)
{
    struct Case { int daysAgo; bool reminder; };
    for (const Case c : {Case{14, true}, Case{13, false}, Case{400, true}}) {
        KerfaFixture f;
        const QString last = QDate(2009, 6, 15).addDays(-c.daysAgo).toString(QStringLiteral("dd.MM.yyyy"));
        f.einstellungen([&](Settings &s) {
            s.setLetzteSicherung(last);
            s.setTermineBeimStart(0);
        });
        f.started();
        // Clears the start-up messages so only the shut-down's messages are counted.
        f.ui.clear();
        f.ui.answers.push_back(Ui::Answer::Yes);
        f.logic->shutdown();
        if (c.reminder) {
            ASSERT_EQ(f.ui.shown.size(), 1);
            EXPECT_EQ(f.ui.lastText(), QStringLiteral("Sie haben seit dem ") + last
                                           + QStringLiteral(" keine Datensicherung mehr gemacht.\n\nSoll jetzt eine "
                                                            "Datensicherung gemacht werden?"));
            EXPECT_EQ(f.shownWindows.last(), QStringLiteral("KA_Datensicherung"));
        } else {
            EXPECT_TRUE(f.ui.shown.isEmpty());
        }
    }
}

// Shutdown deletes pages named report-<number>.htm and keeps report.htm and files with another
// prefix, such as myreport-1.htm.
TEST(KerfaStartup, ShutdownRemovesOnlyTheFurtherReportPages)
{
    KerfaFixture f;
    f.started();
    touch(f.file(QStringLiteral("report.htm")));
    touch(f.file(QStringLiteral("report-1.htm")));
    touch(f.file(QStringLiteral("report-12.htm")));
    touch(f.file(QStringLiteral("myreport-1.htm")));
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->shutdown();
    EXPECT_TRUE(QFileInfo::exists(f.file(QStringLiteral("report.htm"))));
    EXPECT_TRUE(QFileInfo::exists(f.file(QStringLiteral("myreport-1.htm"))));
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral("report-1.htm"))));
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral("report-12.htm"))));
}

// linksrechts toggles the panel width setting, which becomes 1 after the first call and is saved,
// and 0 after the second. Display filter 5 is saved as 0.
TEST(KerfaStartup, ShutdownKeepsPanelWidthAndFilterInTheSettingsFile)
{
    KerfaFixture f;
    f.started();
    f.logic->linksrechts();
    f.logic->chooseDisplayFilter(5);
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->shutdown();
    Settings back;
    back.einstellungenladen(f.file(QStringLiteral("EINSTELL.K90")));
    EXPECT_EQ(back.textfeldBreit(), 1);
    EXPECT_EQ(back.anzeigefilter(), 0);   // no animals: the filter fell back to "Alle Tiere"
    f.logic->linksrechts();
    EXPECT_EQ(f.settings.textfeldBreit(), 0);
}

// Activation reloads only when ListeNeuLesen is 1; any other value is reset to 0 without a reload.
// When it reloads, AktuelleTierzeile chooses the current row and is then reset to 0.
TEST(KerfaStartup, ActivationReloadsOnlyOnRequestAndReselectsTheRow)
{
    KerfaFixture f;
    f.started();
    for (const char *lnr : {"DE 1", "DE 2", "DE 3"})
        f.tier({{QStringLiteral("Lebensnr"), QString::fromLatin1(lnr)}});
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 0);   // no reload asked for
    f.ctx.ListeNeuLesen = 2;
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 0);   // only the value 1 reloads
    EXPECT_EQ(f.ctx.ListeNeuLesen, 0);
    f.ctx.ListeNeuLesen = 1;
    f.ctx.AktuelleTierzeile = 3;
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 3);
    EXPECT_EQ(f.logic->grid().currentRow(), 3);
    EXPECT_EQ(f.ctx.AktuelleTierzeile, 0);
    EXPECT_EQ(f.ctx.ListeNeuLesen, 0);
    // A load of the grid by an action of the main window clears a reload asked for before it.
    f.ctx.ListeNeuLesen = 1;
    f.logic->datenkerfalesen();
    EXPECT_EQ(f.ctx.ListeNeuLesen, 0);
}

// A write that the grid shows tells the change notifier; the grid reloads at the next
// activation, as when a window asked for it, and the row handed back becomes current.
TEST(KerfaStartup, ChangedTablesReloadTheGridAtTheNextActivation)
{
    KerfaFixture f;
    f.started();
    for (const char *lnr : {"DE 1", "DE 2", "DE 3"})
        f.tier({{QStringLiteral("Lebensnr"), QString::fromLatin1(lnr)}});
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 0);   // nothing told
    // The notice only marks a reload; the grid keeps its rows until the next activate.
    emit f.ctx.aenderungen.tabellenGeaendert({QStringLiteral("Tierdaten")});
    EXPECT_EQ(f.logic->grid().rowCount(), 0);   // not before the activation
    f.ctx.AktuelleTierzeile = 2;
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 3);
    EXPECT_EQ(f.logic->grid().currentRow(), 2);
    EXPECT_EQ(f.ctx.ListeNeuLesen, 0);

    // One reload for the notices before an activation; none at the activation after it.
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 4")}});
    emit f.ctx.aenderungen.tabellenGeaendert({QStringLiteral("Tierdaten")});
    // A second notice about another table still gives a single reload at the one activation that
    // follows.
    emit f.ctx.aenderungen.tabellenGeaendert({QStringLiteral("Rindern")});
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 4);
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 5")}});
    // DE 5 is written without a notice, so this activation does not reload and the grid keeps four
    // rows.
    f.logic->activate();
    EXPECT_EQ(f.logic->grid().rowCount(), 4);

    // A notice after the main window's logic is gone reaches nothing.
    f.logic.reset();
    f.ctx.ListeNeuLesen = 0;
    // With the logic gone, the notice leaves ListeNeuLesen at 0.
    emit f.ctx.aenderungen.tabellenGeaendert({QStringLiteral("Tierdaten")});
    EXPECT_EQ(f.ctx.ListeNeuLesen, 0);
}

// A file that is not a database ends the start with the database message, and the file keeps its
// text unchanged.
TEST(KerfaStartup, BrokenDatabaseFileEndsTheStartWithAMessage)
{
    KerfaFixture f;
    QFile db(f.file(QStringLiteral("kerfa.mdb")));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.write("Dies ist keine Datenbank, sondern ein Text.");
    db.close();
    EXPECT_FALSE(f.start());
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Die Datenbank ")));
    QFile back(f.file(QStringLiteral("kerfa.mdb")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("Dies ist keine Datenbank, sondern ein Text."));
}

// The reporting folder comes from an ini file under drive_c/windows in the Wine prefix. With the
// program's exe present, the Import/Kerfa subfolder is created and used; with only the folder, the
// folder itself is used. An ini with a Name line before Ort gives no folder and mode 2.
TEST(KerfaStartup, ReportingProgramFolderFromItsIniFile)
{
    struct Case { QByteArray ini; bool program; QString folder; int mode; };
    const QList<Case> cases = {
        {"[Hai-Tier]\r\nOrt=C:\\HaiTier\r\n", true, QStringLiteral("drive_c/HaiTier/Import/Kerfa"), 0},
        {"[Hai-Tier]\r\nOrt=C:\\HaiTier\r\n", false, QStringLiteral("drive_c/HaiTier"), 0},
        {"[Hai-Tier]\r\nName=x\r\nOrt=C:\\HaiTier\r\n", true, QString(), 2},
    };
    // WINEPREFIX is saved here and restored after the loop, so other tests see the environment as
    // it was.
    const QByteArray savedPrefix = qgetenv("WINEPREFIX");
    for (const Case &c : cases) {
        QTemporaryDir prefix;
        // Each case gets its own prefix, so files from one case do not reach the next.
        qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
        QDir(prefix.path()).mkpath(QStringLiteral("drive_c/windows"));
        QDir(prefix.path()).mkpath(QStringLiteral("drive_c/HaiTier"));
        QFile ini(QDir(prefix.path()).filePath(QStringLiteral("drive_c/windows/wvonline.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.ini);
        ini.close();
        if (c.program)
            touch(QDir(prefix.path()).filePath(QStringLiteral("drive_c/HaiTier/HaiTier.exe")));
        KerfaFixture f;
        // Mode 0 before the start. The third case shows that the start can change it to 2.
        f.einstellungen([](Settings &s) { s.setHitMeldemodus(0); });
        ASSERT_TRUE(f.start());
        EXPECT_EQ(f.ctx.HitMeldeordner, c.folder.isEmpty() ? QString() : QDir(prefix.path()).filePath(c.folder));
        EXPECT_EQ(f.settings.hitMeldemodus(), c.mode);
        EXPECT_EQ(QFileInfo::exists(QDir(prefix.path()).filePath(QStringLiteral("drive_c/HaiTier/Import/Kerfa"))),
                  c.program && !c.folder.isEmpty());
    }
    // A null value means the variable was unset before, so it is removed rather than set to an
    // empty value.
    if (savedPrefix.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", savedPrefix);
}

// A birth notice stored by a handheld import that ended between its commit and the append is
// appended by the next start, once.
TEST(KerfaStartup, StoredNoticesOfAnInterruptedImportAreAppended)
{
    // A notice stored as pending is appended at the next start to geburt.in, after a header line
    // and with CRLF ends, and its pending row is removed.
    const QByteArray savedPrefix = qgetenv("WINEPREFIX");
    QTemporaryDir prefix;
    qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
    QDir(prefix.path()).mkpath(QStringLiteral("drive_c/windows"));
    QDir(prefix.path()).mkpath(QStringLiteral("drive_c/HaiTier"));
    {
        QFile ini(QDir(prefix.path()).filePath(QStringLiteral("drive_c/windows/wvonline.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Hai-Tier]\r\nOrt=C:\\HaiTier\r\n");
    }
    const QString geburtIn = QDir(prefix.path()).filePath(QStringLiteral("drive_c/HaiTier/geburt.in"));
    const QString satz = QStringLiteral("DE0123456789;276000000001;01.02.2009;01;2;DE0987654321;1;1;0;");
    KerfaFixture f;
    ASSERT_TRUE(f.start());
    // Stores the record as pending in the database without writing the file, as an import that
    // ended after its commit leaves it.
    hitmeldungVormerken(f.db(), QStringLiteral("GEBURT"), satz);
    f.logic.reset();
    // Without the program's exe, the folder named in the ini is used as it is, which is where
    // geburt.in is expected.
    ASSERT_TRUE(f.start());
    EXPECT_TRUE(f.ui.shown.isEmpty()) << f.ui.texts().join(u'|').toStdString();
    QFile datei(geburtIn);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // One header line and the record, each ended by CRLF; the record appears exactly once.
    EXPECT_EQ(datei.readAll(), "LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB\r\n" + satz.toLatin1() + "\r\n");
    // No pending row remains, so a later start will not append the record again.
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT count(*) FROM Offenemeldungen")).toInt(), 0);
    if (savedPrefix.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", savedPrefix);
}

// A settings file cut at 300 bytes is reported once and kept aside, and the start uses the default
// values. The file written at close loads without damage and draws no message at the next start.
TEST(KerfaStartup, TruncatedSettingsFileIsReportedOnceAndKeptAside)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) {
        s.setProgrammstarts(5);
        s.setTermineBeimStart(0);
    });
    const QString pfad = f.file(QStringLiteral("EINSTELL.K90"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray abgeschnitten = datei.readAll().left(300); // a disk that filled while it was written
    datei.close();
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(abgeschnitten);
    datei.close();

    ASSERT_TRUE(f.start());
    einstellungsdateiBeiseiteGelegt(f, pfad, abgeschnitten, QStringLiteral("gelten die Standardwerte"));
    // The helper's ASSERTs return only from the helper, so HasFatalFailure is checked here before
    // going on.
    if (HasFatalFailure())
        return;

    // The close writes a whole new file; the next start has nothing to say about it.
    f.logic->activate();
    // Answers the backup question at shutdown with No.
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->shutdown();
    Settings zurueck;
    // laden reports through beschaedigt that the newly written file is whole.
    EXPECT_FALSE(zurueck.laden(pfad).beschaedigt);
    f.logic.reset();
    f.ui.clear();
    ASSERT_TRUE(f.start());
    EXPECT_TRUE(f.ui.texts().filter(QStringLiteral("Einstellungsdatei")).isEmpty());
}

// A line break typed into a text line of the settings file outside the program makes it a line
// longer: the start names the file and keeps it aside, every value stays out of the wrong slot,
// and the close writes each value into its own line again.
TEST(KerfaStartup, SettingsFileWithALineBreakInATextIsReportedAndNothingMovesDown)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) {
        s.setProgrammstarts(5);
        s.setTermineBeimStart(0);
        s.setBetriebsanschrift(0, QStringLiteral("Anna Beispiel"));
        s.setMilchpreis(0.45);
        s.setFaktor(20, 1234.567);
    });
    const QString pfad = f.file(QStringLiteral("EINSTELL.K90"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QByteArray bearbeitet = datei.readAll();
    datei.close();
    ASSERT_TRUE(bearbeitet.contains("Anna Beispiel"));
    // The CR splits the text across two lines of the file.
    bearbeitet.replace("Anna Beispiel", "Anna\rBeispiel");
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(bearbeitet);
    datei.close();

    ASSERT_TRUE(f.start());
    einstellungsdateiBeiseiteGelegt(f, pfad, bearbeitet, QStringLiteral("Die Datei hat mehr als 423 Zeilen."));
    if (HasFatalFailure())
        return;
    // The texts cannot be placed and keep their defaults; the integers and factors stay in place.
    EXPECT_EQ(f.settings.betriebsanschrift(0), QStringLiteral("Betriebsinhaber"));
    EXPECT_EQ(f.settings.betriebsanschrift(1), QStringLiteral("Straße"));
    EXPECT_DOUBLE_EQ(f.settings.milchpreis(), 0.45);
    EXPECT_DOUBLE_EQ(f.settings.faktor(20), 1234.567);

    f.logic->activate();
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->shutdown();
    Settings zurueck;
    EXPECT_FALSE(zurueck.laden(pfad).beschaedigt);
    // 6 is the stored 5 plus this start, so the integer line stayed in its slot through the
    // damaged start and the save.
    EXPECT_EQ(zurueck.programmstarts(), 6);
    EXPECT_EQ(zurueck.betriebsanschrift(1), QStringLiteral("Straße"));
    EXPECT_DOUBLE_EQ(zurueck.milchpreis(), 0.45);
    EXPECT_DOUBLE_EQ(zurueck.faktor(20), 1234.567);
    f.logic.reset();
    f.ui.clear();
    ASSERT_TRUE(f.start());
    EXPECT_TRUE(f.ui.texts().filter(QStringLiteral("Einstellungsdatei")).isEmpty());
}

// A restore killed in the middle of its swap is finished by the start-up before the database
// opens, and the files it replaced are removed once the database has opened.
TEST(KerfaStartup, InterruptedRestoreIsFinishedAndTheReplacedFilesGoAfterTheOpening)
{
    // A restore interrupted in its swap leaves a hidden .rueckgewinnung- folder with the backup's
    // files and a written plan, plus a partial archive file. The next start finishes the swap
    // before opening the database, reports the archive as finished, and removes the folder and the
    // partial file.
    KerfaFixture f;
    ASSERT_TRUE(f.start());
    // The logic is destroyed so the files below are set up while no database is open.
    f.logic.reset();
    const auto schreiben = [&](const QString &name, const QByteArray &inhalt) {
        QFile d(f.file(name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    };
    // The current 1.hof, which the restore is to replace.
    schreiben(QStringLiteral("1.hof"), "katalog jetzt");
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral(".rueckgewinnung-Ab12Cd")));
    // The backup's copy of 1.hof, waiting in the work folder.
    schreiben(QStringLiteral(".rueckgewinnung-Ab12Cd/1.hof"), "katalog der sicherung");
    schreiben(QStringLiteral(".kerfa90_backup_2009_06_14.zip.teil.k2Lm9P"), "halb");
    // The plan names the archive, ablage, the files to bring in, and which of them replace
    // existing files.
    rueckgewinnung::Plan plan;
    plan.archiv = QStringLiteral("kerfa90_backup_2009_06_14.zip");
    plan.ablage = QStringLiteral("Vor_Rueckgewinnung_2009-06-15_09-00-00");
    plan.namen = {QStringLiteral("1.hof")};
    plan.ersetzt = {QStringLiteral("1.hof")};
    ASSERT_TRUE(rueckgewinnung::planSchreiben(f.file(QStringLiteral(".rueckgewinnung-Ab12Cd")), plan, nullptr));
    f.ui.clear();
    ASSERT_TRUE(f.start());
    EXPECT_TRUE(f.ui.texts().join(u'|').contains(QStringLiteral("kerfa90_backup_2009_06_14.zip wurde beim letzten "
                                                                "Programmlauf unterbrochen und ist jetzt abgeschlossen")))
        << f.ui.texts().join(u'|').toStdString();
    QFile hof(f.file(QStringLiteral("1.hof")));
    ASSERT_TRUE(hof.open(QIODevice::ReadOnly));
    // The backup's content is now in place.
    EXPECT_EQ(hof.readAll(), QByteArray("katalog der sicherung"));
    // No directory remains in the data folder, hidden ones included, so the work folder is gone.
    EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral(".kerfa90_backup_2009_06_14.zip.teil.k2Lm9P"))));
}
