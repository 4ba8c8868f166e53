// The window KA_Hitmeldungen on the offscreen platform.
#include "hitadis/widgets/ka_hitmeldungen.h"

#include "core/hitmeldung.h"
#include "testcontext.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using kerfa::hitadis::KA_Hitmeldungen;
using kerfa::test::TestContext;

// Each slot builds its own TestContext, so notice files, the recorded message boxes (tc.ui.shown)
// and the folder setting do not carry from one slot to the next.
class KaHitmeldungen : public QObject
{
    Q_OBJECT

private slots:
    // Two departure notices written through hitmeldungschreiben end up as one file holding a
    // header line and two records. The window shows each line as an entry, so list li(2) holds 3
    // items: the header at index 0 and the second notice at index 2.
    void headerAndTwoNoticesGiveThreeEntries()
    {
        TestContext tc;
        // The writer and the window both go through tc.ctx, so pointing the notice folder at the
        // temporary directory makes the window read exactly what was just written.
        tc.ctx.HitMeldeordner = tc.dir.path();
        // The three fields are ear tag, farm number and date; in the list entry they appear joined
        // by semicolons, as the check on item 2 shows.
        QVERIFY(kerfa::hitmeldungschreiben(tc.ctx, QLatin1String(kerfa::HitAbgang),
                                           QStringList{QStringLiteral("DE 01 234 56789"), QStringLiteral("276091234567"),
                                                       QStringLiteral("15.06.2009")}));
        QVERIFY(kerfa::hitmeldungschreiben(tc.ctx, QLatin1String(kerfa::HitAbgang),
                                           QStringList{QStringLiteral("DE 01 234 56780"), QStringLiteral("276091234567"),
                                                       QStringLiteral("16.06.2009")}));
        KA_Hitmeldungen w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Meldungen HIT (Geburtenzugänge, Tierab- und zugänge)"));
        QListWidget *abgang = w.findChild<QListWidget *>(QStringLiteral("li(2)"));
        QVERIFY(abgang);
        QCOMPARE(abgang->count(), 3);
        QCOMPARE(abgang->item(0)->text(), QStringLiteral("LOM;BNR15;ABGA_DAT"));
        QCOMPARE(abgang->item(2)->text(), QStringLiteral("DE 01 234 56780;276091234567;16.06.2009"));
        // Any one of three signs of a fixed-width font is accepted: the fixed-pitch flag, the
        // monospace style hint, or the family of the system's fixed font.
        QVERIFY(abgang->font().fixedPitch() || abgang->font().styleHint() == QFont::Monospace ||
                abgang->font().family() == QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        // Only departures were written, so the other three lists must stay empty.
        for (int i : {0, 1, 3})
            QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("li(%1)").arg(i))->count(), 0);
        QVERIFY(w.findChild<QPlainTextEdit *>(QStringLiteral("t"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Hinweise für den Bestandsmeldungen zu HI-Tier:")));
        // No message box appeared while the files were read, which means the folder and the notice
        // file were both readable.
        QVERIFY(tc.ui.shown.isEmpty());
        // Activating the window again does not read or report anything anew.
        w.activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(tc.ui.shown.isEmpty());
        w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        QVERIFY(!w.isVisible());
    }

    // With no notice folder set, the window shows exactly one warning even after a second
    // activation, and the warning names the settings file inside the Wine prefix.
    void anEmptyFolderSettingShowsItsMessageOnce()
    {
        TestContext tc;
        tc.ctx.HitMeldeordner.clear();
        const QByteArray vorher = qgetenv("WINEPREFIX");
        // WINEPREFIX points into the temporary directory so the path quoted in the warning can be
        // predicted; the previous value is kept in vorher.
        qputenv("WINEPREFIX", QFile::encodeName(tc.dir.filePath(QStringLiteral("wine"))));
        KA_Hitmeldungen w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QCoreApplication::processEvents();
        // The environment is restored before any check, because a failing QCOMPARE returns early
        // and would otherwise leave WINEPREFIX changed.
        if (vorher.isEmpty())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", vorher);
        QCOMPARE(tc.ui.shown.size(), 1);
        const QString text = tc.ui.shown.at(0).text;
        QVERIFY(text.startsWith(QStringLiteral("ACHTUNG!!!")));
        // The message names the settings file where the program reads it, in the Wine prefix.
        QVERIFY2(text.contains(QStringLiteral("1. Es muß die Datei ") + tc.dir.filePath(QStringLiteral("wine/drive_c/windows/wvonline.ini"))
                               + QStringLiteral(" mit einem Texteditor angelegt werden.")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("c:\\windows")), qPrintable(text));
        // With no folder, all four lists stay empty while the help text is still filled.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.liste(i)->count(), 0);
        QVERIFY(!w.textfeld()->toPlainText().isEmpty());
    }

    void anUnreadableFileIsNamedAndTheOthersAreShown()
    {
        TestContext tc;
        tc.ctx.HitMeldeordner = tc.dir.path();
        // A directory named geburt.in sits where the birth-notice file would be, so reading it
        // fails; only that file is named in the single message.
        QVERIFY(QDir(tc.dir.path()).mkdir(QStringLiteral("geburt.in")));
        QVERIFY(kerfa::hitmeldungschreiben(tc.ctx, QLatin1String(kerfa::HitTod),
                                           QStringList{QStringLiteral("DE 01 234 56789"), QStringLiteral("276091234567"),
                                                       QStringLiteral("15.06.2009")}));
        KA_Hitmeldungen w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(tc.ui.shown.size(), 1);
        QVERIFY(tc.ui.shown.at(0).text.contains(QStringLiteral("geburt.in")));
        QCOMPARE(w.liste(0)->count(), 0);
        // The death notice still shows: 2 entries, its header plus one record.
        QCOMPARE(w.liste(3)->count(), 2);
    }

    void everyControlHasItsNameAndAnAccessibleName()
    {
        TestContext tc;
        // The window is never shown here; the named children are checked directly after
        // construction.
        KA_Hitmeldungen w(tc.ctx);
        for (const QString &name : {QStringLiteral("t"), QStringLiteral("li(0)"), QStringLiteral("li(1)"),
                                    QStringLiteral("li(2)"), QStringLiteral("li(3)"), QStringLiteral("beenden")}) {
            QWidget *c = w.findChild<QWidget *>(name);
            QVERIFY2(c, qPrintable(name));
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(name));
        }
    }
};

QTEST_MAIN(KaHitmeldungen)
#include "test_ka_hitmeldungen.moc"
