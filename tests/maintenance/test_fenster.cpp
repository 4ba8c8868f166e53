// The backup window offscreen: its lists follow the folder, the buttons reach the backup.
#include "maintenance/widgets/ka_datensicherung.h"

#include "core/settings.h"
#include "testcontext.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace kerfa;
using kerfa::maintenance::KA_Datensicherung;

// Each slot builds its own test::TestContext, so files written through datei land in that
// context's folder and the three cases share no state.
class FensterTest : public QObject
{
    Q_OBJECT

    static void datei(test::TestContext &t, const QString &name)
    {
        // One byte is enough here, since the window's lists are checked for the file's name alone.
        QFile f(t.ctx.path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

private slots:
    void zeigtDenOrdnerUndErstelltEineSicherung()
    {
        test::TestContext t;
        // The working date fixes the archive name: 15.06.2009 becomes
        // kerfa90_backup_2009_06_15.zip, and the same text is stored as the last backup date.
        t.ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
        datei(t, QStringLiteral("EINSTELL.K90"));
        KA_Datensicherung w(t.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("Datensicherung"));
        // The progress bar is hidden both before the click and again once the backup has finished.
        QVERIFY(!w.findChild<QProgressBar *>(QStringLiteral("meter"))->isVisibleTo(&w));
        QVERIFY(!w.dateiliste()->findItems(QStringLiteral("EINSTELL.K90"), Qt::MatchExactly).isEmpty());
        QCOMPARE(w.sicherungsliste()->count(), 0);
        // The backup runs within click(): the list, the message and the setting are already
        // updated when it returns.
        w.findChild<QPushButton *>(QStringLiteral("sichern(0)"))->click();
        QCOMPARE(w.sicherungsliste()->count(), 1);
        QCOMPARE(w.sicherungsliste()->item(0)->text(), QStringLiteral("kerfa90_backup_2009_06_15.zip"));
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Die Datensicherung wurde erfolgreich beendet.")));
        QCOMPARE(t.settings.letzteSicherung(), QStringLiteral("15.06.2009"));
        QVERIFY(!w.findChild<QProgressBar *>(QStringLiteral("meter"))->isVisibleTo(&w));
    }

    void kopiertInDenGewaehltenOrdner()
    {
        test::TestContext t;
        QTemporaryDir laufwerk;
        // The archive lies in the program folder, and the copy button is expected to put it into
        // the folder chosen through drivewahl.
        datei(t, QStringLiteral("kerfa90_backup_2009_06_14.zip"));
        KA_Datensicherung w(t.ctx);
        // The queued path answers the folder chooser opened by drivewahl, as the line edit then
        // shows.
        t.ui.files.push_back(laufwerk.path());
        w.findChild<QPushButton *>(QStringLiteral("drivewahl"))->click();
        QCOMPARE(w.laufwerk()->text(), laufwerk.path());
        w.findChild<QPushButton *>(QStringLiteral("lwakopie(0)"))->click();
        QVERIFY(QFile::exists(QDir(laufwerk.path()).filePath(QStringLiteral("kerfa90_backup_2009_06_14.zip"))));
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Die Datensicherung wurde kopiert")));
    }

    void schliessenBietetDasAufraeumenAn()
    {
        test::TestContext t;
        // Four archives dated the 1st to the 4th, one more than the three named in the message.
        for (int tag = 1; tag <= 4; ++tag)
            datei(t, QStringLiteral("kerfa90_backup_2009_06_0%1.zip").arg(tag));
        KA_Datensicherung w(t.ctx);
        w.show();
        // Yes answers the cleanup question asked on closing: the oldest archive (the 1st) is
        // removed, the 2nd stays, and the window is hidden.
        t.ui.answers.push_back(Ui::Answer::Yes);
        w.findChild<QPushButton *>(QStringLiteral("abbv"))->click();
        QVERIFY(!w.isVisible());
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen")));
        QVERIFY(!QFile::exists(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_01.zip"))));
        QVERIFY(QFile::exists(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_02.zip"))));
    }
};

QTEST_MAIN(FensterTest)
#include "test_fenster.moc"
