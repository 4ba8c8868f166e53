/*
 * Qt Test cases drive the bookkeeping windows through their child widgets, which they look up by
 * object name. A TestContext supplies the settings, a recording Ui (its message texts, queued
 * answers and beep count), and a temporary directory and database. The helpers setze and text
 * treat a name as a combo box first and as a line edit otherwise, so a case need not know which
 * widget a field is. Buchungsjournal is tested under three configurations, and KV_Betriebsdaten
 * and KV_Tagebuch for their file reading and writing. Several cases wrap the window in a block so
 * that its destruction runs before stored settings or files are checked.
 */
#include "bookkeeping/widgets/kv_betriebsdaten.h"
#include "bookkeeping/widgets/kv_buchungsjournal.h"
#include "bookkeeping/widgets/kv_tagebuch.h"

#include "support/fensterhilfen.h"
#include "testcontext.h"

#include "core/widgets/datensatzraster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace kerfa;
using namespace kerfa::bookkeeping;
using test::kind;
using test::klick;

// Each private slot is one test case run by QTEST_MAIN; each builds its own TestContext, so no
// window, setting or file carries over from one case to the next.
class FensterTest : public QObject
{
    Q_OBJECT

private:
    // A combo box of that name wins and gets its edit text; only when none exists is the line edit
    // of that name looked up through kind and filled.
    static void setze(QWidget *fenster, const QString &name, const QString &text)
    {
        if (auto *kom = fenster->findChild<QComboBox *>(name))
            kom->setEditText(text);
        else
            kind<QLineEdit>(fenster, name)->setText(text);
    }
    // Reads back the same way setze writes, checking for a combo box first, so a field written
    // with setze can be checked with text.
    static QString text(QWidget *fenster, const QString &name)
    {
        if (auto *kom = fenster->findChild<QComboBox *>(name))
            return kom->currentText();
        return kind<QLineEdit>(fenster, name)->text();
    }
    // Closes the result or text window that a list opens.
    static void schliesseModal()
    {
        // A zero-delay timer fires only once an event loop runs, which here is the modal window's
        // own loop opened by the following click; so this must be called just before that click,
        // and it closes whatever modal widget is active then.
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
    }
    // Selecting alone does not take the booking into the input fields; the emitted clicked signal
    // does, and the overwrite case relies on a later selectRow leaving the taken booking
    // unchanged.
    static void zeileKlicken(Buchungsjournal &f, int zeile)
    {
        f.raster()->selectRow(zeile);
        emit f.raster()->clicked(f.raster()->model()->index(zeile, 0));
    }
    // Fills the date, t(2) and the buyer combo kom(1), then presses the insert button; this fits
    // the Milchverkauf layout, where t(2) is the income field.
    static void buchen(Buchungsjournal &f, const QString &datum, const QString &ein, const QString &abnehmer)
    {
        setze(&f, QStringLiteral("tdat"), datum);
        setze(&f, QStringLiteral("t(2)"), ein);
        setze(&f, QStringLiteral("kom(1)"), abnehmer);
        klick(&f, QStringLiteral("einfügen(0)"));
    }

private slots:
    void betriebskostenIsTheThirdLedger()
    {
        test::TestContext t;
        // Preset before construction; the window is expected to show them as optisort(2) and
        // kontier(0) checked.
        t.settings.setBetriebskostenSortierung(2);
        t.settings.setBetriebskostenBemerkungen(1);
        {
            Buchungsjournal f(t.ctx, betriebskostenKonfiguration());
            QCOMPARE(f.objectName(), QStringLiteral("KV_Betriebskosten"));
            QCOMPARE(f.windowTitle(), QStringLiteral("Betriebskosten / Betriebseinnahmen"));
            auto *tabs = kind<QTabWidget>(&f, QStringLiteral("sstab"));
            QCOMPARE(tabs->tabText(0), QStringLiteral("Betriebskosten eingeben/ändern"));
            QCOMPARE(tabs->tabText(1), QStringLiteral("Betriebskosten listen"));
            QCOMPARE(kind<QGroupBox>(&f, QStringLiteral("rahmenBuchungsauswahl"))->title(),
                     QStringLiteral("Buchungs-Auswahl für Betriebskosten"));
            QCOMPARE(kind<QPushButton>(&f, QStringLiteral("listen(1)"))->text(),
                     QStringLiteral("Liste gruppiert nach &Bemerkungen"));
            QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("listen(2)")));
            QVERIFY(kind<QRadioButton>(&f, QStringLiteral("optisort(2)"))->isChecked());
            QVERIFY(kind<QCheckBox>(&f, QStringLiteral("kontier(0)"))->isChecked());
            QCOMPARE(text(&f, QStringLiteral("t(3)")), QStringLiteral("0,00"));
            // A single expense of 200 with income 0 gives the totals in the label: 0,00 income
            // minus 200,00 expenses is a Gesamt of -200,00.
            setze(&f, QStringLiteral("tdat"), QStringLiteral("15.01.2004"));
            setze(&f, QStringLiteral("t(2)"), QStringLiteral("0"));
            setze(&f, QStringLiteral("t(3)"), QStringLiteral("200"));
            setze(&f, QStringLiteral("kom(0)"), QStringLiteral("Diesel"));
            klick(&f, QStringLiteral("einfügen(0)"));
            QCOMPARE(f.raster()->model()->rowCount(), 1);
            QCOMPARE(kind<QLabel>(&f, QStringLiteral("bezli"))->text(),
                     QStringLiteral("Anzahl Buchungen: 1    Summe Einnahmen: 0,00    Summe Ausgaben: 200,00    Gesamt: -200,00"));
            // Changed just before closing; leaving the block destroys the window, after which the
            // stored settings are read.
            kind<QRadioButton>(&f, QStringLiteral("optisort(3)"))->setChecked(true);
            klick(&f, QStringLiteral("beenden"));
        }
        // Slot 64 is expected to hold 3, matching the optisort(3) chosen before beenden, and slot
        // 66 keeps the 1 set at the start.
        QCOMPARE(t.settings.wert(64), 3);
        QCOMPARE(t.settings.wert(66), 1);
    }

    void milchverkaufStoresSumsAndRefuses()
    {
        test::TestContext t;
        Buchungsjournal f(t.ctx, milchverkaufKonfiguration());
        QCOMPARE(f.objectName(), QStringLiteral("KV_Milchverkauf"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Milchverkauf"));
        auto *tabs = kind<QTabWidget>(&f, QStringLiteral("sstab"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Milchverkauf  listen"));
        // This configuration has only an income column, so the label shows just the count and the
        // income sum.
        QCOMPARE(text(&f, QStringLiteral("t(2)")), QStringLiteral("0,00"));
        QCOMPARE(kind<QLabel>(&f, QStringLiteral("bezli"))->text(),
                 QStringLiteral("Anzahl Buchungen: 0    Summe Einnahmen: 0,00"));

        // An empty form fails two checks, and both reasons appear in one message: the date and an
        // income above 0.
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                                 "...das Datum nicht korrekt ist.\n"
                                                 "...die Einnahmen größer als 0 sein müssen.\n"));
        buchen(f, QStringLiteral("15.01.2004"), QStringLiteral("100"), QStringLiteral("Molkerei"));
        // The apostrophe is stored as a backtick, as the combo text read back shows.
        buchen(f, QStringLiteral("03.02.2004"), QStringLiteral("30"), QStringLiteral("Molkerei's"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);
        QCOMPARE(kind<QLabel>(&f, QStringLiteral("bezli"))->text(),
                 QStringLiteral("Anzahl Buchungen: 2    Summe Einnahmen: 130,00"));
        QCOMPARE(text(&f, QStringLiteral("kom(1)")), QStringLiteral("Molkerei`s"));
        auto *kom = kind<QComboBox>(&f, QStringLiteral("kom(1)"));
        // The combo is expected to hold two entries here: the first buyer and the converted second
        // one.
        QCOMPARE(kom->count(), 2);
        QCOMPARE(kom->itemText(1), QStringLiteral("Molkerei`s"));
    }

    void overwriteActsOnTheTakenBookingAndKeepsItSelected()
    {
        test::TestContext t;
        Buchungsjournal f(t.ctx, milchverkaufKonfiguration());
        // The dots in "1.234.567,89" are accepted on input, but the field shows the amount without
        // them; the database keeps 123456789 cents.
        buchen(f, QStringLiteral("15.01.2004"), QStringLiteral("1.234.567,89"), QStringLiteral("A"));
        QCOMPARE(text(&f, QStringLiteral("t(2)")), QStringLiteral("1234567,89"));
        buchen(f, QStringLiteral("03.02.2004"), QStringLiteral("30"), QStringLiteral("B"));

        // Overwriting before any booking has been taken is refused.
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));

        // The older booking (row 1) is taken; a keyboard move to row 0 does not change that.
        zeileKlicken(f, 1);
        QCOMPARE(text(&f, QStringLiteral("t(2)")), QStringLiteral("1234567,89"));
        QCOMPARE(text(&f, QStringLiteral("kom(1)")), QStringLiteral("A"));
        // The id of the booking taken by the click, kept for checking that the overwrite hit it.
        const qint64 genommen = f.raster()->aktuelleId();
        f.raster()->selectRow(0);
        setze(&f, QStringLiteral("tdat"), QStringLiteral("01.03.2004"));
        // The new date 01.03.2004 makes the overwritten booking the newest, so after the re-sort
        // it sits at row 0 and the selection follows it there.
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(f.raster()->aktuelleId(), genommen);
        QCOMPARE(f.raster()->currentIndex().row(), 0); // newest first now
        // The other booking is untouched: exactly one row with buyer B remains.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Milchverkauf WHERE Abnehmer = 'B'")).toInt(), 1);
        QCOMPARE(Betrag::ausWert(t.db().scalar(QStringLiteral("SELECT Einnahmen FROM Milchverkauf WHERE ID = ?"), {genommen})),
                 Betrag::ausCent(123456789));
        // The count stays 2, so the overwrite added no row; the sum is 1234567,89 + 30 =
        // 1234597,89.
        QCOMPARE(kind<QLabel>(&f, QStringLiteral("bezli"))->text(),
                 QStringLiteral("Anzahl Buchungen: 2    Summe Einnahmen: 1234597,89"));
    }

    void deletingOneAndMarkedBookings()
    {
        test::TestContext t;
        // Turns on the delete confirmation and the acknowledgement beep that the later steps count
        // on.
        t.settings.setLoeschenNachfrage(1);
        t.settings.setQuittungston(1);
        Buchungsjournal f(t.ctx, einverkaufKonfiguration());
        for (int i = 1; i <= 4; ++i) {
            // Four bookings dated 01. to 04.01.2004, with amounts 1 to 4 in t(3).
            setze(&f, QStringLiteral("tdat"), QStringLiteral("0%1.01.2004").arg(i));
            setze(&f, QStringLiteral("t(3)"), QString::number(i));
            klick(&f, QStringLiteral("einfügen(0)"));
        }
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        // Nothing has been taken yet, so the single delete is refused with a hint about the ENTF
        // key.
        klick(&f, QStringLiteral("entfernen"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste "
                                                 "kann der ausgewählte Datensatz ebenfalls gelöscht werden!"));
        zeileKlicken(f, 0);
        // The queued Yes is consumed by the confirmation question that the Delete key raises.
        t.ui.answers.push_back(Ui::Answer::Yes);
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(t.ui.lastText(), QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"));
        QCOMPARE(f.raster()->model()->rowCount(), 3);

        f.raster()->clearSelection();
        // The multiple delete needs a selection; with none, only the hint is shown.
        klick(&f, QStringLiteral("lscheinverk"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst die zu löschenden Datensätze aus!"));
        f.raster()->selectAll();
        // Answering No keeps all three rows; the beep counter is expected to rise by exactly one
        // for that question.
        t.ui.answers.push_back(Ui::Answer::No);
        const int piep = t.ui.beeps;
        klick(&f, QStringLiteral("lscheinverk"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Sollen wirklich alle 3 Datensätze gelöscht werden?"));
        QCOMPARE(f.raster()->model()->rowCount(), 3);
        QCOMPARE(t.ui.beeps, piep + 1);
        // The selection is renewed before the confirmed attempt; Yes then removes all three rows
        // and every total in the label drops to 0,00.
        f.raster()->selectAll();
        t.ui.answers.push_back(Ui::Answer::Yes);
        klick(&f, QStringLiteral("lscheinverk"));
        QCOMPARE(f.raster()->model()->rowCount(), 0);
        QCOMPARE(kind<QLabel>(&f, QStringLiteral("bezli"))->text(),
                 QStringLiteral("Anzahl Buchungen: 0    Summe Einnahmen: 0,00    Summe Ausgaben: 0,00    Gesamt: 0,00"));
    }

    void listTabChecksAndSharedOptions()
    {
        test::TestContext t;
        {
            Buchungsjournal f(t.ctx, einverkaufKonfiguration());
            // With an empty year range, the listing is refused by the 1901 to 2099 check.
            klick(&f, QStringLiteral("listen(0)"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n"
                                                     "...der Jahreszeitraum zwischen 1901 und 2099 liegen muß.\n"));
            auto *von = kind<QLineEdit>(&f, QStringLiteral("t(0)"));
            von->setFocus();
            // Typed keys rather than setText, so the field's key handling runs; after listen(1),
            // t(1) also reads 2003, and since no bookings exist, no list is shown.
            QTest::keyClicks(von, QStringLiteral("2003"));
            QVERIFY(kind<QRadioButton>(&f, QStringLiteral("optibuch(1)"))->isChecked());
            klick(&f, QStringLiteral("listen(1)"));
            QCOMPARE(text(&f, QStringLiteral("t(1)")), QStringLiteral("2003"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Es existieren noch keine Datensätze (Buchungen)."));
            // One booking in 2003 gives the next listing data, so it opens a result window that
            // schliesseModal closes.
            setze(&f, QStringLiteral("tdat"), QStringLiteral("15.01.2003"));
            setze(&f, QStringLiteral("t(2)"), QStringLiteral("5"));
            klick(&f, QStringLiteral("einfügen(0)"));
            kind<QCheckBox>(&f, QStringLiteral("konmonat"))->setChecked(true);
            kind<QRadioButton>(&f, QStringLiteral("optisort(4)"))->setChecked(true);
            schliesseModal();
            klick(&f, QStringLiteral("listen(0)"));
            // After this listing, the sort choice reads optisort(0) although optisort(4) was set
            // before it.
            QVERIFY(kind<QRadioButton>(&f, QStringLiteral("optisort(0)"))->isChecked());
            // The listing leaves gridli.txt in the context's temporary directory.
            QFile gridli(QDir(t.dir.path()).filePath(QStringLiteral("gridli.txt")));
            QVERIFY(gridli.exists());
            klick(&f, QStringLiteral("beenden"));
        }
        QCOMPARE(t.settings.wert(65), 1);
        QCOMPARE(t.settings.wert(67), 1);
        // The year typed into t(0) is stored as text slot 49.
        QCOMPARE(t.settings.text(49), QStringLiteral("2003"));
        // A Milchverkauf window on the same settings shows the choices made in the Einverkauf
        // window, so these options are shared across configurations.
        Buchungsjournal m(t.ctx, milchverkaufKonfiguration());
        QVERIFY(kind<QRadioButton>(&m, QStringLiteral("optibuch(1)"))->isChecked());
        QVERIFY(kind<QCheckBox>(&m, QStringLiteral("konmonat"))->isChecked());
        QCOMPARE(text(&m, QStringLiteral("t(0)")), QStringLiteral("2003"));
    }

    void betriebsdatenWriteOnCloseAndWarnDuplicates()
    {
        test::TestContext t;
        {
            KV_Betriebsdaten f(t.ctx);
            // The window is shown and activated so that moving focus produces real focus-out
            // events, which the duplicate warning is checked against.
            f.show();
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            // t(0) starts with the default data kind "Betriebsinhaber".
            QCOMPARE(text(&f, QStringLiteral("t(0)")), QStringLiteral("Betriebsinhaber"));
            setze(&f, QStringLiteral("ta(0)"), QStringLiteral("Hans Huber"));
            auto *t20 = kind<QLineEdit>(&f, QStringLiteral("t(20)"));
            t20->setFocus();
            QTest::keyClicks(t20, QStringLiteral("Bank"));
            kind<QLineEdit>(&f, QStringLiteral("ta(20)"))->setFocus();
            // Delivers the pending focus change, so the warning starting with ACHTUNG has been
            // shown before its text is checked.
            QApplication::processEvents();
            QVERIFY(t.ui.lastText().startsWith(QStringLiteral("ACHTUNG!!!\n\nDie Betriebsdatenart")));
            klick(&f, QStringLiteral("ok"));
        }
        // Pressing ok wrote the file; it is expected to hold 68 CRLF-ended lines.
        QFile datei(t.ctx.path(QStringLiteral("KV_Betriebsdaten.K90")));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll().count("\r\n"), 68);
        // A fresh window reads the file back and shows both entered values.
        KV_Betriebsdaten wieder(t.ctx);
        QCOMPARE(text(&wieder, QStringLiteral("ta(0)")), QStringLiteral("Hans Huber"));
        QCOMPARE(text(&wieder, QStringLiteral("t(20)")), QStringLiteral("Bank"));
    }

    void tagebuchMarksEveryChangeAndPagesYears()
    {
        test::TestContext t;
        {
            KV_Tagebuch f(t.ctx);
            // Under this TestContext, the window opens on the year 2009.
            QCOMPARE(kind<QLabel>(&f, QStringLiteral("jahr"))->text(), QStringLiteral("Tagebuch für das Jahr 2009"));
            // A pasted text (no key typed) is saved too.
            f.textfeld()->insertPlainText(QStringLiteral("Eingefügt"));
            QVERIFY(f.geaendert());
            // Paging forward saves 2009 and shows an empty 2010; paging back finds the pasted text
            // and a clean changed state.
            klick(&f, QStringLiteral("nächster(1)"));
            QCOMPARE(f.jahr(), 2010);
            QVERIFY(f.textfeld()->toPlainText().isEmpty());
            klick(&f, QStringLiteral("nächster(0)"));
            QCOMPARE(f.textfeld()->toPlainText(), QStringLiteral("Eingefügt"));
            QVERIFY(!f.geaendert());
            // Cutting all text leaves the diary empty, and closing then leaves no 2009.tgb file at
            // all.
            f.textfeld()->selectAll();
            f.textfeld()->cut();
            klick(&f, QStringLiteral("ok"));
        }
        QVERIFY(!QFile::exists(t.ctx.path(QStringLiteral("2009.tgb"))));
    }

    void betriebsdatenDamagedFileIsKeptAside()
    {
        test::TestContext t;
        const QString pfad = t.ctx.path(QStringLiteral("KV_Betriebsdaten.K90"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // Only two lines: the loader puts the second line into ta(0), leaves later fields empty,
        // names "2 of 68" lines in its message, and keeps the damaged file aside under the .alt
        // name.
        datei.write("Inhaber\r\nHans\r\n");
        datei.close();
        KV_Betriebsdaten f(t.ctx);
        QCOMPARE(text(&f, QStringLiteral("ta(0)")), QStringLiteral("Hans"));
        QCOMPARE(text(&f, QStringLiteral("t(1)")), QString());
        QVERIFY(t.ui.lastText().contains(QStringLiteral("Die Datei hat nur 2 von 68 Zeilen")));
        QVERIFY(t.ui.lastText().contains(pfad + QStringLiteral(".alt")));
        QVERIFY(QFile::exists(pfad + QStringLiteral(".alt")));
    }

    void amountAndYearBoxesComplete()
    {
        test::TestContext t;
        Buchungsjournal f(t.ctx, einverkaufKonfiguration());
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *ein = kind<QLineEdit>(&f, QStringLiteral("t(2)"));
        ein->setFocus();
        ein->clear();
        // While typing, the letter and the minus are dropped and the comma shows as a point;
        // Return then formats the amount as 12,50.
        QTest::keyClicks(ein, QStringLiteral("12a,5-"));
        QCOMPARE(ein->text(), QStringLiteral("12.5"));
        QTest::keyClick(ein, Qt::Key_Return);
        QCOMPARE(ein->text(), QStringLiteral("12,50"));
        kind<QTabWidget>(&f, QStringLiteral("sstab"))->setCurrentIndex(1);
        auto *von = kind<QLineEdit>(&f, QStringLiteral("t(0)"));
        von->setFocus();
        // A single digit plus Return is completed to the four-digit year 2009.
        QTest::keyClicks(von, QStringLiteral("9"));
        QTest::keyClick(von, Qt::Key_Return);
        QCOMPARE(von->text(), QStringLiteral("2009"));
    }

    void tagebuchNamesForeignCharactersAndKeepsTextOnWriteError()
    {
        test::TestContext t;
        KV_Tagebuch f(t.ctx);
        // Ł is expected to appear at the end of the first message, and in the file it is written
        // as a single '?' byte, with ü as one byte and a CRLF line end.
        f.textfeld()->setPlainText(QStringLiteral("Kühe \u0141"));
        f.textfeld()->document()->setModified(true);
        QVERIFY(f.tagebuchspeichern());
        QVERIFY(t.ui.texts().first().endsWith(QStringLiteral("\u0141")));
        QFile datei(t.ctx.path(QStringLiteral("2009.tgb")));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray("K\xfche ?\r\n"));
        datei.close();

        // A folder in the file's place: the save fails, the text stays and stays changed.
        QFile::remove(t.ctx.path(QStringLiteral("2009.tgb")));
        // A directory in the file's place makes the save fail.
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("2009.tgb")));
        f.textfeld()->setPlainText(QStringLiteral("neu"));
        f.textfeld()->document()->setModified(true);
        t.ui.clear();
        // schliessen returns false, the message is shown, and the text and its changed state both
        // survive.
        QVERIFY(!f.schliessen());
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Das Tagebuch 2009 konnte nicht gespeichert werden.")));
        QVERIFY(f.geaendert());
        QCOMPARE(f.textfeld()->toPlainText(), QStringLiteral("neu"));
        // Removes the directory so the temporary directory can be cleaned up.
        QDir(t.dir.path()).rmdir(QStringLiteral("2009.tgb"));
    }
};

// QTEST_MAIN provides main, creating the application object and running every private slot;
// including the .moc file is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FensterTest)
#include "test_fenster.moc"
