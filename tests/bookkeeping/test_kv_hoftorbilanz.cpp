/*
 * Drives the Hoftor-Bilanz window through its named child widgets and checks what it shows, stores
 * and asks. Each test builds a fresh TestContext. Its scripted UI records shown messages and beeps
 * and hands out queued answers, and its settings and directory are what the window reads and
 * writes. Tests that need a given kind of entry seed the settings with oeffnen before the window
 * is constructed. Input is either typed through eingeben, so the window's handling of a field
 * being left runs, or set directly on f.logik() when only the stored result matters.
 */
#include "bookkeeping/widgets/kv_hoftorbilanz.h"

#include "support/fensterhilfen.h"
#include "testcontext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace kerfa;
using namespace kerfa::bookkeeping;
using test::kind;

class HoftorbilanzFensterTest : public QObject
{
    Q_OBJECT

private:
    // Finds the value field by object name, so tz(&f, 3) is the box named "tz(3)".
    static QLineEdit *tz(QWidget *f, int i) { return kind<QLineEdit>(f, QStringLiteral("tz(%1)").arg(i)); }

    // Types into a value field and leaves it for the next control, as the user does.
    static void eingeben(QWidget *f, QLineEdit *feld, const QString &text, QWidget *weiter)
    {
        feld->setFocus();
        // Selecting first makes the typed text replace the field's content instead of being added
        // to it.
        feld->selectAll();
        QTest::keyClicks(feld, text);
        // Moving focus away lets the window react to the field being left; processEvents delivers
        // that focus change before the caller checks any result.
        weiter->setFocus();
        QApplication::processEvents();
        // The window argument is not used.
        Q_UNUSED(f);
    }

    // Seeds the stored year, kind of entry and a text before the window is built; with these
    // settings the tests below find their bookings in the 2003-04 year file.
    static void oeffnen(test::TestContext &t, int art)
    {
        t.settings.setHoftorbilanzJahr(13);
        t.settings.setHoftorbilanzPosten(art);
        t.settings.setHoftorbilanzText(QStringLiteral("40"));
    }

private slots:
    // Test mode redirects QStandardPaths locations, so nothing the window stores lands in the
    // user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Without seeded settings the window opens with the hint message, the first of 110 working
    // years, option 0 and the buttons that need a booking disabled. The loop only proves that each
    // listed object name exists, because the other tests look controls up by these names; QVERIFY2
    // reports the missing name.
    void defaultsShowTheHintAndControlsCarryTheirNames()
    {
        test::TestContext t;
        KV_Hoftorbilanz f(t.ctx);
        QCOMPARE(f.windowTitle(), QString::fromUtf8("Dünge-Verordnung (Hoftor-Bilanz)"));
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Bitte stellen Sie das Kombinationsfeld")));
        QCOMPARE(kind<QComboBox>(&f, QStringLiteral("komwj"))->count(), 110);
        QCOMPARE(kind<QComboBox>(&f, QStringLiteral("komwj"))->currentText(), QStringLiteral("1990-91"));
        QVERIFY(kind<QRadioButton>(&f, QStringLiteral("opti(0)"))->isChecked());
        QVERIFY(!kind<QPushButton>(&f, QStringLiteral("bilanz(0)"))->isEnabled());
        QVERIFY(!kind<QPushButton>(&f, QStringLiteral("neu(1)"))->isEnabled());
        QVERIFY(!kind<QPushButton>(&f, QString::fromUtf8("löschen"))->isEnabled());
        QVERIFY(kind<QCalendarWidget>(&f, QStringLiteral("calend"))->isHidden());
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("tdat"))->text(), QStringLiteral("15.06.2009"));
        for (const char *name : {"t", "kom", "tdat", "tz(6)", "calender", "komlsch", "maskeleeren", "li", "bezli",
                                 "bezsummeli", "sortieren(0)", "sortieren(1)", "bilanz(1)", "meter", "hilfe", "beenden",
                                 "opti(9)", "bezges(3)"})
            QVERIFY2(f.findChild<QWidget *>(QString::fromLatin1(name)), name);
    }

    // The button beside the date toggles the month calendar; a picked day goes through the logic
    // into the date box and hides the calendar.
    void calendarPickFillsTheDate()
    {
        test::TestContext t;
        KV_Hoftorbilanz f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto *calend = kind<QCalendarWidget>(&f, QStringLiteral("calend"));
        auto *knopf = kind<QAbstractButton>(&f, QStringLiteral("calender"));
        QCOMPARE(knopf->accessibleName(), QStringLiteral("Kalender"));
        // Each click toggles visibility: shown, hidden, then shown again, so the pick below has an
        // open calendar to close.
        knopf->click();
        QVERIFY(!calend->isHidden());
        knopf->click();
        QVERIFY(calend->isHidden());
        knopf->click();
        // Emitting clicked directly picks a fixed day without depending on where the calendar
        // draws its cells.
        emit calend->clicked(QDate(2009, 7, 3));
        QVERIFY(calend->isHidden());
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("tdat"))->text(), QStringLiteral("03.07.2009"));
        // The logic holds the same text as the box, so the pick reached the logic and not only the
        // widget.
        QCOMPARE(f.logik().datumText(), QStringLiteral("03.07.2009"));
    }

    void kindThreeBookingThroughTheMask()
    {
        test::TestContext t;
        oeffnen(t, 3);
        KV_Hoftorbilanz f(t.ctx);
        f.show();
        // The window must be active before eingeben, because focus changes only take effect in an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // With seeded settings no opening hint is shown.
        QCOMPARE(t.ui.shown.size(), 0);
        // Kind 3 opens with a prefilled value in field 1 and without field 4.
        QCOMPARE(tz(&f, 1)->text(), QStringLiteral("  10.00"));
        QVERIFY(tz(&f, 4)->isHidden());
        eingeben(&f, tz(&f, 2), QStringLiteral("45"), tz(&f, 3));
        // Leaving the field replaces the typed 45 with 30.
        QCOMPARE(tz(&f, 2)->text(), QStringLiteral("30"));
        kind<QPushButton>(&f, QStringLiteral("maskeleeren"))->click();
        // Clearing the mask puts the kind's default back into field 2, written with two decimals.
        QCOMPARE(tz(&f, 2)->text(), QStringLiteral("  20.00"));
        kind<QComboBox>(&f, QStringLiteral("kom"))->setEditText(QString::fromUtf8("Milchkühe"));
        eingeben(&f, tz(&f, 0), QStringLiteral("50"), tz(&f, 3));
        eingeben(&f, tz(&f, 3), QStringLiteral("100"), tz(&f, 0));
        // Leaving field 3 recomputes the row value: 50 and 100 give 1500.00 in bezges(0).
        QCOMPARE(kind<QLabel>(&f, QStringLiteral("bezges(0)"))->text(), QStringLiteral(" 1500.00"));
        kind<QPushButton>(&f, QStringLiteral("neu(0)"))->click();
        // Storing a booking beeps once, and the scripted UI counts it.
        QCOMPARE(t.ui.beeps, 1);
        auto *li = kind<QListWidget>(&f, QStringLiteral("li"));
        QCOMPARE(li->count(), 1);
        QVERIFY(li->item(0)->text().startsWith(QString::fromUtf8("Milchkühe")));
        // A first booking enables the balance button and carries its value into the list total.
        QVERIFY(kind<QPushButton>(&f, QStringLiteral("bilanz(2)"))->isEnabled());
        QVERIFY(kind<QLabel>(&f, QStringLiteral("bezsummeli"))->text().endsWith(QStringLiteral("  1500.00")));
        // Only the two loss defaults in the mask: closing asks nothing.
        QVERIFY(f.schliessen());
        // Closing writes the current kind back to the settings.
        QCOMPARE(t.settings.hoftorbilanzPosten(), 3);
    }

    void changeAfterDeletionAndTheCloseQuestion()
    {
        test::TestContext t;
        oeffnen(t, 5);
        KV_Hoftorbilanz f(t.ctx);
        auto *kom = kind<QComboBox>(&f, QStringLiteral("kom"));
        for (const char *p : {"Eins", "Zwei", "Drei"}) {
            kom->setEditText(QString::fromLatin1(p));
            // The three bookings are made through the logic rather than typed, setting fields 0
            // and 3 and computing from field 3 before each store.
            f.logik().setFeld(0, QStringLiteral("1"));
            f.logik().setFeld(3, QStringLiteral("2"));
            f.logik().naehrstoffeberechnen(3);
            kind<QPushButton>(&f, QStringLiteral("neu(0)"))->click();
        }
        auto *li = kind<QListWidget>(&f, QStringLiteral("li"));
        QCOMPARE(li->count(), 3);
        // Selecting a row is what enables the delete button.
        li->setCurrentRow(0);
        QVERIFY(kind<QPushButton>(&f, QString::fromUtf8("löschen"))->isEnabled());
        // The answer is queued before the click because the scripted UI takes the next queued
        // answer when the question is asked.
        t.ui.answers.push_back(Ui::Answer::Yes);
        kind<QPushButton>(&f, QString::fromUtf8("löschen"))->click();
        QCOMPARE(t.ui.lastText(), QStringLiteral("Soll die markierte Buchung wirklich gelöscht werden?"));
        // The delete question opens on No.
        QCOMPARE(t.ui.shown.last().defaultAnswer, Ui::Answer::No);
        QCOMPARE(li->count(), 2);
        // With the first booking gone, the former third booking now sits in row 1.
        QVERIFY(li->item(1)->text().endsWith(QStringLiteral("    2")));
        li->setCurrentRow(1);
        // Selecting a row loads that booking into the mask, so the product box shows its name.
        QCOMPARE(kom->currentText(), QStringLiteral("Drei"));
        kom->setEditText(QStringLiteral("Drei neu"));
        kind<QPushButton>(&f, QStringLiteral("neu(1)"))->click();
        // neu(1) overwrites the selected booking; reading the record back from the year file
        // proves it was stored and not only shown.
        QCOMPARE(Jahresdatei(t.dir.path(), QStringLiteral("2003-04")).lesen(2).produkt.trimmed(), QStringLiteral("Drei neu"));
        // A chosen booking in the mask: the question; No keeps the window open.
        li->setCurrentRow(0);
        f.show();
        t.ui.answers.push_back(Ui::Answer::No);
        // With a booking loaded in the mask, closing asks first; No makes close() return false and
        // leaves the window visible.
        QVERIFY(!f.close());
        QCOMPARE(t.ui.lastText(), QStringLiteral("In der Eingabemaske sind noch Daten vorhanden! Trotzdem beenden?"));
        QVERIFY(f.isVisible());
        t.ui.answers.push_back(Ui::Answer::Yes);
        QVERIFY(f.close());
        // The final close stores kind 5 in the settings.
        QCOMPARE(t.settings.hoftorbilanzPosten(), 5);
    }

    // "Entfernen-->" on a product picked from the catalogue asks before the catalogue file is
    // rewritten; the question opens on "Nein", and that answer keeps the product and the file.
    void removingAProductOpensOnNein()
    {
        test::TestContext t;
        oeffnen(t, 9);
        KV_Hoftorbilanz f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The catalogue file for kind 9 is read before any action, so its bytes can be compared
        // afterwards.
        const QString katalog = t.ctx.path(katalogdateiname(9));
        QFile datei(katalog);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray vorher = datei.readAll();
        datei.close();
        auto *kom = kind<QComboBox>(&f, QStringLiteral("kom"));
        const int produkte = kom->count();
        QVERIFY(produkte > 1);
        // The product is picked by keyboard: the next entry of the box.
        kom->setFocus();
        const int vorherIndex = kom->currentIndex();
        // The key goes to whatever holds focus inside the box, which is how a user moves to the
        // next entry.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        const int index = kom->currentIndex();
        QCOMPARE(index, vorherIndex + 1);
        // The logic records the keyboard pick as a chosen product.
        QVERIFY(f.logik().produktGewaehlt());
        const QString produkt = kom->currentText();
        // Clearing the record leaves only the removal question to count.
        t.ui.clear();
        // No queued answer: the question gets its default, as one Enter in the real box does.
        kind<QPushButton>(&f, QStringLiteral("komlsch"))->click();
        QCOMPARE(t.ui.shown.size(), 1);
        QCOMPARE(t.ui.shown.first().kind, ScriptedUi::Shown::Question);
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Soll das Ausgewählte Produkt")));
        QVERIFY(t.ui.lastText().contains(produkt));
        QCOMPARE(t.ui.shown.first().defaultAnswer, Ui::Answer::No);
        // The default No leaves the box's entries, the product at its index and the catalogue
        // bytes unchanged.
        QCOMPARE(kom->count(), produkte);
        QCOMPARE(kom->itemText(index), produkt);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), vorher);
    }

    void integerDigitRefusalStoresNothing()
    {
        test::TestContext t;
        oeffnen(t, 2);
        KV_Hoftorbilanz f(t.ctx);
        kind<QComboBox>(&f, QStringLiteral("kom"))->setEditText(QStringLiteral("Rindermist"));
        // Eight digits before the decimal point are more than a booking accepts, so storing is
        // refused with a message about those digits.
        f.logik().setFeld(0, QStringLiteral("12345678"));
        f.logik().naehrstoffeberechnen(0);
        kind<QPushButton>(&f, QStringLiteral("neu(0)"))->click();
        QVERIFY(t.ui.lastText().contains(QStringLiteral("Vorkommastellen")));
        // The refusal leaves the list empty and never creates the 2003-04.hof year file.
        QCOMPARE(kind<QListWidget>(&f, QStringLiteral("li"))->count(), 0);
        QVERIFY(!QFile::exists(t.dir.filePath(QStringLiteral("2003-04.hof"))));
    }

    void reportEndsInTheTextWindow()
    {
        test::TestContext t;
        oeffnen(t, 7);
        KV_Hoftorbilanz f(t.ctx);
        kind<QComboBox>(&f, QStringLiteral("kom"))->setEditText(QStringLiteral("NPK"));
        f.logik().setFeld(0, QStringLiteral("2"));
        f.logik().setFeld(3, QStringLiteral("10"));
        f.logik().naehrstoffeberechnen(3);
        kind<QPushButton>(&f, QStringLiteral("neu(0)"))->click();
        // The click below opens a modal text window and blocks until it closes. This zero-delay
        // timer runs inside that modal loop and closes the window, so the test can go on.
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        kind<QPushButton>(&f, QStringLiteral("bilanz(0)"))->click();
        // The report is written to LISTE.TXT in the test directory.
        QFile liste(t.dir.filePath(QStringLiteral("LISTE.TXT")));
        QVERIFY(liste.open(QIODevice::ReadOnly));
        const QByteArray inhalt = liste.readAll();
        // The report line is compared as bytes: the label is padded to 27 columns and followed by
        // fixed-width value columns.
        QVERIFY(inhalt.contains(QByteArray("Zufuhr Mineral" "d\xfcnger").leftJustified(27) +
                                "     0.50     0.00     0.00     0.00    20.00"));
        // The context remembers the list file the report went to.
        QCOMPARE(t.ctx.Listendatei, t.dir.filePath(QStringLiteral("LISTE.TXT")));
    }
};

QTEST_MAIN(HoftorbilanzFensterTest)
#include "test_kv_hoftorbilanz.moc"
