// The windows KD_NeuesTier and KD_Melktage on the offscreen platform.
#include "registertest.h"
#include "support/fensterhilfen.h"

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/ohrmarkenfeld.h"
#include "register/widgets/fensterregistrieren.h"
#include "register/widgets/kd_melktage.h"
#include "register/widgets/kd_neuestier.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <array>

using namespace kerfa::tierregister;

using namespace kerfa;
using namespace kerfa::test;

// Each slot builds its own TestContext and window, shows it and waits until it is active or
// exposed before sending focus changes, keys or clicks; questions the window asks are answered
// from the answers queued in t.ui, which also records the texts shown.
class FensterTest : public QObject
{
    Q_OBJECT

private:
    // Moves the focus to feld and then on to naechstes, both with the Tab reason, so the window
    // reacts as if the user had tabbed out of feld; each QTRY_VERIFY waits until the focus change
    // has been processed.
    static void verlassen(QWidget &fenster, QWidget *feld, QWidget *naechstes)
    {
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
        naechstes->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(naechstes->hasFocus());
        Q_UNUSED(fenster);
    }

private slots:

    // Finds every named control, checks the start state for a new animal, and types into name,
    // birth date, weight and farm number to see the rules applied while typing and on leaving. It
    // then stores with ok(0) and reads the single row back.
    void neuesTierSteuerelementeUndEingaberegeln()
    {
        TestContext t;
        // "Neu" opens the editor for a new animal; the Ändern case further down selects a grid row
        // instead.
        t.ctx.Eingabemodus = "Neu";
        // At 0 the editor shows no success text after storing, so the click on ok(0) below meets
        // no message.
        t.settings.setMeldungTieruebernahme(0);
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QString("Tiere eingeben und ändern"));
        for (const char *name : {"t(0)", "t(7)", "tdat(0)", "tdat(14)", "tzahl(3)", "kom(0)", "kom(10)", "kontod",
                                    "optitodart(3)", "ok(0)", "beenden", "hilfe", "comübernehmen", "compapierkorb",
                                    "calender(2)", "calend"})
            QVERIFY2(w.findChild<QWidget *>(name), qPrintable(name));
        QVERIFY(kind<QPushButton>(w, "ok(0)")->isVisible());
        // Of the three store buttons, ok(1) is hidden for a new animal while ok(0) and ok(2) are
        // shown.
        QVERIFY(!kind<QPushButton>(w, "ok(1)")->isVisible());
        QVERIFY(kind<QPushButton>(w, "ok(2)")->isVisible());
        QVERIFY(kind<QLineEdit>(w, "tdat(2)")->isReadOnly());
        // Preset choices: the first optitodart radio button and W in the sex box.
        QVERIFY(kind<QRadioButton>(w, "optitodart(0)")->isChecked());
        QCOMPARE(kind<QComboBox>(w, "kom(0)")->currentText(), QString("W"));
        QVERIFY(!kind<QLineEdit>(w, "t(1)")->accessibleName().isEmpty());

        auto *lnr = kind<QLineEdit>(w, "t(0)");
        auto *name = kind<QLineEdit>(w, "t(1)");
        auto *geburt = kind<QLineEdit>(w, "tdat(0)");
        auto *gewicht = kind<QLineEdit>(w, "tzahl(0)");
        // The ear-tag input's limit of 15 is its check's, which counts a pasted tag as it looks.
        QVERIFY(qobject_cast<const Ohrmarkenpruefer *>(lnr->validator()));
        QCOMPARE(qobject_cast<const Ohrmarkenpruefer *>(lnr->validator())->laenge(), 15);
        QCOMPARE(name->maxLength(), 10);

        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        name->clear();
        // The apostrophe and the hash are refused as they are typed, so the input keeps only the
        // letters.
        QTest::keyClicks(name, "ber'ta#");
        QCOMPARE(name->text(), QString("berta"));
        QTest::keyClick(name, Qt::Key_Return); // Enter acts as Tab
        QTRY_VERIFY(!name->hasFocus());
        // The first letter is raised only on leaving: while the input had focus, the text was
        // still berta.
        QCOMPARE(name->text(), QString("Berta"));

        geburt->setFocus();
        QTRY_VERIFY(geburt->hasFocus());
        // Commas become dots at once, so 1,5,2007 shows as 1.5.2007; the zero padding to
        // 01.05.2007 is added only when the focus moves on to the weight input.
        QTest::keyClicks(geburt, "1,5,2007");
        QCOMPARE(geburt->text(), QString("1.5.2007"));
        gewicht->setFocus();
        QTRY_VERIFY(gewicht->hasFocus());
        QCOMPARE(geburt->text(), QString("01.05.2007"));
        gewicht->selectAll();
        // selectAll makes the typed text replace whatever the input holds; here too the comma
        // turns into a dot while typing.
        QTest::keyClicks(gewicht, "12,5");
        QCOMPARE(gewicht->text(), QString("12.5"));
        lnr->setFocus();
        QTRY_VERIFY(lnr->hasFocus());
        // On leaving, the weight gets two decimals and is right-aligned to eight characters: 12.5
        // becomes three spaces plus 12.50.
        QCOMPARE(gewicht->text(), QString("   12.50"));

        auto *betrieb = kind<QComboBox>(w, "kom(10)");
        betrieb->setFocus();
        // The letter is refused, so typing 27a6 leaves 276 in the farm-number box.
        QTest::keyClicks(betrieb->lineEdit(), "27a6");
        QCOMPARE(betrieb->currentText(), QString("276"));
        // Emptied again so that no short farm number goes into the store below.
        betrieb->setEditText(QString());

        QTest::keyClicks(lnr, "DE 0123456789");
        QTest::mouseClick(kind<QPushButton>(w, "ok(0)"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const db::Recordset rs = t.db().query("SELECT * FROM Tierdaten");
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value("TierName").toString(), QString("Berta"));
        // The reformatting reached the row: the capitalised name, the padded birth date, and the
        // weight read back as 12.5.
        QCOMPARE(text(rs.value("Geburtsdatum")), QString("01.05.2007"));
        QCOMPARE(rs.value("Zugangsgewicht").toDouble(), 12.5);
    }

    // The sex rule runs when the sex box loses focus: lower-case m becomes M.
    void geschlechtsregelBeimVerlassen()
    {
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *geschlecht = kind<QComboBox>(w, "kom(0)");
        geschlecht->setFocus();
        QTRY_VERIFY(geschlecht->hasFocus());
        geschlecht->setEditText("m");
        kind<QLineEdit>(w, "t(0)")->setFocus();
        QTRY_COMPARE(geschlecht->currentText(), QString("M"));
        QVERIFY(t.ui.texts().isEmpty()); // a new animal has no cycle data
    }

    // One calendar serves the date inputs. Its button toggles it, and it starts at the working
    // date; a picked day is written into the matching input as dd.MM.yyyy, after which the
    // calendar hides and that input gets the focus.
    void kalender()
    {
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *calend = kind<QCalendarWidget>(w, "calend");
        auto *knopf = kind<QPushButton>(w, "calender(1)");
        QVERIFY(!calend->isVisible());
        QCOMPARE(calend->selectedDate(), QDate(2009, 6, 15)); // the working date
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(calend->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!calend->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        calend->setSelectedDate(QDate(2009, 3, 7));
        // Emitting clicked with the date reproduces a user's click on that day without having to
        // find the day's cell on the screen.
        emit calend->clicked(QDate(2009, 3, 7));
        QVERIFY(!calend->isVisible());
        QCOMPARE(kind<QLineEdit>(w, "tdat(1)")->text(), QString("07.03.2009"));
        QTRY_VERIFY(kind<QLineEdit>(w, "tdat(1)")->hasFocus());

        // Typing into a date input hides the calendar.
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(calend->isVisible());
        QTest::keyClick(kind<QLineEdit>(w, "tdat(1)"), Qt::Key_1);
        QVERIFY(!calend->isVisible());
    }

    // Tab, pressed on the focused widget, goes from each date box to its calendar button and on
    // to the next input; Shift+Tab back. Enter in the date box passes the button, as Enter moves
    // from input to input. Space on the button opens the calendar.
    void kalenderknoepfeInDerTabfolge_data()
    {
        // Each row names the date input, the calendar button after it and the control that Tab
        // reaches next; after the departure date tdat(7), that control is tzahl(2).
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("naechstes");
        QTest::newRow("Geburtsdatum") << "tdat(0)" << "calender(0)" << "kom(0)";
        QTest::newRow("Zugangsdatum") << "tdat(1)" << "calender(1)" << "tzahl(0)";
        QTest::newRow("Abgangsdatum") << "tdat(7)" << "calender(2)" << "tzahl(2)";
    }

    void kalenderknoepfeInDerTabfolge()
    {
        QFETCH(QString, datum);
        QFETCH(QString, knopf);
        QFETCH(QString, naechstes);
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Gives the object name of the focused widget, or empty text when no widget has focus, so
        // a lost focus fails the comparison instead of dereferencing null.
        const auto fokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        const auto taste = [](Qt::Key k, Qt::KeyboardModifiers mit = Qt::NoModifier) {
            // Keys go to whatever widget holds the focus at that moment, as a user's keys would,
            // not to a fixed widget.
            QTest::keyClick(QApplication::focusWidget(), k, mit);
        };
        auto *feld = kind<QLineEdit>(w, datum);
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
        taste(Qt::Key_Tab);
        QCOMPARE(fokus(), knopf);
        taste(Qt::Key_Tab);
        QCOMPARE(fokus(), naechstes);
        taste(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(fokus(), knopf);
        taste(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(fokus(), datum);

        // Return in the date input skips the button and lands on the next control, and leaving the
        // input reformats 1,4,2009 to 01.04.2009.
        QTest::keyClicks(feld, "1,4,2009");
        taste(Qt::Key_Return);
        QCOMPARE(fokus(), naechstes);
        QCOMPARE(feld->text(), QString("01.04.2009"));

        auto *calend = kind<QCalendarWidget>(w, "calend");
        QVERIFY(!calend->isVisible());
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
        taste(Qt::Key_Tab);
        QCOMPARE(fokus(), knopf);
        // Space presses the focused button, and the calendar opens on the date already in the
        // input, 1 April 2009, rather than on the working date.
        taste(Qt::Key_Space);
        QVERIFY(calend->isVisible());
        QCOMPARE(calend->selectedDate(), QDate(2009, 4, 1));
    }

    // A calendar button that takes the focus is no default button of the editor: Enter on a
    // control that does not take it itself (the death check box) opens no calendar.
    void kalenderknopfIstKeinStandardknopf()
    {
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // No push button may be the dialog's default, because QDialog clicks the default button
        // when Enter comes from a control that does not consume it.
        for (const QPushButton *b : w.findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
        auto *tod = kind<QCheckBox>(w, "kontod");
        tod->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tod->hasFocus());
        // The key goes to the check box, which does not use Enter, so a default button would have
        // been clicked; the calendar stays closed and the dialog stays open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!kind<QCalendarWidget>(w, "calend")->isVisible());
        QVERIFY(w.isVisible());
    }

    // A screen reader reads each drop-down of the editor by its caption and what it holds as its
    // value (not the value as its name).
    void auswahlfelderHeissenWieIhreBeschriftung()
    {
        bedienhilfenEinrichten(); // as the program does at start
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The values are set first, so the accessible values read below differ from the start
        // texts.
        kind<QComboBox>(w, "kom(4)")->setEditText("Mast");
        kind<QComboBox>(w, "kom(10)")->setEditText("091234567830");
        // Each case gives the object name, the caption expected as the accessible name and the
        // text expected as the accessible value; kom(0) keeps its preset W.
        const QList<std::array<const char *, 3>> faelle{{"kom(0)", "Geschlecht:", "W"},
                                                        {"kom(4)", "Tierbeurteilung:", "Mast"},
                                                        {"kom(10)", "Betriebsnummer:", "091234567830"}};
        for (const auto &[name, beschriftung, wert] : faelle) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(kind<QComboBox>(w, name));
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), QString(beschriftung));
            QCOMPARE(iface->text(QAccessible::Value), QString(wert));
        }
    }

    // Opening with calf data shows ok(0) but neither of the other store buttons, fills t(0) with
    // the calf's number and presets kom(5) to Eigene Nachzucht; leaving through beenden rejects
    // the dialog, and nothing is stored.
    void kalbUebernahmeZeigtNurZweiKnoepfe()
    {
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        Kalbdaten k;
        k.LNrKalb = "DE 0200000002";
        k.Datum = "03.04.2009";
        k.Geschlecht = "M";
        KD_NeuesTier w(t.ctx, k);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(kind<QPushButton>(w, "ok(0)")->isVisible());
        QVERIFY(!kind<QPushButton>(w, "ok(1)")->isVisible());
        QVERIFY(!kind<QPushButton>(w, "ok(2)")->isVisible());
        QVERIFY(kind<QPushButton>(w, "beenden")->isVisible());
        QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QString("DE 0200000002"));
        QCOMPARE(kind<QComboBox>(w, "kom(5)")->currentText(), QString("Eigene Nachzucht"));
        QTest::mouseClick(kind<QPushButton>(w, "beenden"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Tierdaten").toInt(), 0);
    }

    // Another subsystem's window (the event window) opens the animal editor through the registry
    // by name and hands over its calf as the argument; without an argument it opens empty.
    void registryOeffnetTiereingabeMitKalb()
    {
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        WindowRegistry fenster;
        // fensterRegistrieren fills the registry; KD_NeuesTier is registered as taking an
        // argument, and KD_Melktage as not taking one.
        fensterRegistrieren(fenster);
        QVERIFY(fenster.has("KD_NeuesTier"));
        QVERIFY(fenster.takesArgument("KD_NeuesTier"));
        QVERIFY(!fenster.takesArgument("KD_Melktage"));
        Kalbdaten k;
        k.LNrKalb = "DE 0200000002";
        k.Datum = "03.04.2009";
        k.Geschlecht = "M";
        // Opens the editor through the registry and returns the text shown in t(0), or a marker
        // text when no editor came up or open returned false.
        const auto gezeigteLebensnr = [&](const std::any &argument) {
            QString lebensnr = QStringLiteral("(kein Fenster)");
            // open runs the window modally and returns only after it closes, so the check is
            // queued on a zero timer. The timer fires inside the modal event loop, reads t(0) and
            // closes the window, and lebensnr is still alive then because open has not yet
            // returned.
            QTimer::singleShot(0, [&lebensnr] {
                if (auto *w = qobject_cast<KD_NeuesTier *>(QApplication::activeModalWidget())) {
                    lebensnr = kind<QLineEdit>(w, "t(0)")->text();
                    w->close();
                }
            });
            if (!fenster.open("KD_NeuesTier", t.ctx, nullptr, argument))
                return QStringLiteral("(nicht geöffnet)");
            return lebensnr;
        };
        QCOMPARE(gezeigteLebensnr(std::any(k)), QString("DE 0200000002"));
        // An empty std::any opens the editor empty, so t(0) shows nothing.
        QCOMPARE(gezeigteLebensnr(std::any()), QString());
        // open returns false when KD_Melktage, which takes no argument, is given the calf.
        QVERIFY(!fenster.open("KD_Melktage", t.ctx, nullptr, std::any(k)));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Tierdaten").toInt(), 0);
    }

    // One animal with one recording of 3 milking days. The test checks the window's fixed layout,
    // then lets start(0) with 42 overwrite the count.
    void melktageFenster()
    {
        TestContext t;
        const qint64 tier = tierAnlegen(t.db(), "W", "01.01.2005");
        t.db().insert("MLPDaten", {{"Datum", QDate(2009, 3, 1)}, {"Melktage", 3}, {"Kennung", tier}});
        KD_Melktage w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Anzahl Melktage und Zyklusdatum im Hauptmodul aktualisieren"));
        // The title bar has no close button; beenden is the way out.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        const auto rahmen = w.findChildren<QGroupBox *>();
        // Six frames, and next to them one start button for each, start(0) to start(5).
        QCOMPARE(rahmen.size(), 6);
        QCOMPARE(rahmen.first()->title(), QString("Melktage einstellen (alles auf ? Tage)"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(w.findChild<QPushButton *>(QStringLiteral("start(%1)").arg(i)));
        auto *a = kind<QLineEdit>(w, "tzahl(0)");
        QCOMPARE(a->text(), QString("30"));
        QCOMPARE(a->maxLength(), 3);
        QVERIFY(!kind<QProgressBar>(w, "meter")->isVisible());

        a->setFocus();
        a->selectAll();
        QTest::keyClicks(a, "4x2");
        QCOMPARE(a->text(), QString("42"));
        // The queued Yes answers the confirmation question; a No would change nothing, as the
        // Melktage test NeinAendertNichts shows.
        t.ui.answers.push_back(Ui::Answer::Yes);
        QTest::mouseClick(kind<QPushButton>(w, "start(0)"), Qt::LeftButton);
        QCOMPARE(t.ui.lastText(), QString("Die Aktualisierung wurde erfolgreich abgeschlossen."));
        QCOMPARE(t.db().scalar("SELECT Melktage FROM MLPDaten").toInt(), 42);
        // The progress bar is hidden again once the run is over.
        QVERIFY(!kind<QProgressBar>(w, "meter")->isVisible());
        QTest::mouseClick(kind<QPushButton>(w, "beenden"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // An ear tag pasted into a tag input is taken as it looks before its length counts: a tag of
    // 15 visible characters with a byte order mark, a no-break space and a soft hyphen (17
    // characters) was cut to its first 15 and lost its last digits; one longer than the input
    // takes is refused whole, not cut into another animal's tag; typing at a full input adds
    // nothing, as before.
    void eingefuegteOhrmarkeWieSieAussieht_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("text");
        // The same three cases apply to each of the four ear-tag inputs.
        for (const char *feld : {"t(0)", "t(5)", "t(6)", "t(7)"}) {
            QTest::addRow("%s unsichtbar", feld) << feld << QString("\uFEFFDE\u00A009 111 000\u00AD62") << QString("DE 09 111 00062");
            QTest::addRow("%s sichtbar", feld) << feld << QString("DE 09 111 00062") << QString("DE 09 111 00062");
            // This tag has 16 visible characters, one over the limit of 15, so the paste is
            // refused and the input stays empty.
            QTest::addRow("%s zu lang", feld) << feld << QString("DE 09 111 000622") << QString();
        }
    }
    void eingefuegteOhrmarkeWieSieAussieht()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, text);
        TestContext t;
        t.ctx.Eingabemodus = "Neu";
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *eingabe = kind<QLineEdit>(w, feld.toLatin1().constData());
        eingabe->setFocus();
        eingabe->clear();
        QGuiApplication::clipboard()->setText(eingefuegt);
        // Pasting through the clipboard delivers the text as one insertion, as a user's paste
        // does, not key by key.
        eingabe->paste();
        QCOMPARE(eingabe->text(), text);
        // Only a full 15-character result checks that one more key adds nothing; the refused case
        // ends up empty and is skipped.
        if (text.size() == 15) {
            QTest::keyClicks(eingabe, "7");
            QCOMPARE(eingabe->text(), text);
        }
    }

    // The input limit holds for typing only: a 16-character Lebensnr of the dam from the calving
    // list, or one stored before, is kept whole.
    void langeLebensnummernBleibenGanz()
    {
        TestContext t;
        t.settings.setMeldungTieruebernahme(0);
        t.ctx.Eingabemodus = "Neu";
        Kalbdaten k;
        k.LNrKalb = "DE 0200000002";
        k.Datum = "03.04.2009";
        k.Geschlecht = "W";
        k.LebensnrMutter = "DE 01234567890AB";
        {
            KD_NeuesTier w(t.ctx, k);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(kind<QLineEdit>(w, "t(6)")->text(), QString("DE 01234567890AB"));
            QTest::mouseClick(kind<QPushButton>(w, "ok(0)"), Qt::LeftButton);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        QCOMPARE(t.db().scalar("SELECT LNrMutter FROM Tierdaten").toString(), QString("DE 01234567890AB"));

        // A stored Lebensnr of 16 characters and a price of nine characters, 123456.78.
        const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005", "DE 98765432101CD");
        t.db().exec("UPDATE Tierdaten SET Einkaufspreis = 123456.78 WHERE ID = ?", {id});
        t.grid.setContent({"ID"}, {QVariantList{id}});
        // Grid rows count from 1; in Ändern mode the editor loads the animal of the current row.
        t.grid.setCurrentRow(1);
        t.ctx.Eingabemodus = QStringLiteral("Ändern");
        KD_NeuesTier w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QString("DE 98765432101CD"));
        QCOMPARE(kind<QLineEdit>(w, "tzahl(1)")->text(), QString("123456.78"));
        QTest::mouseClick(kind<QPushButton>(w, "ok(0)"), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Storing without changes writes both values back in full.
        QCOMPARE(t.db().scalar("SELECT Lebensnr FROM Tierdaten WHERE ID = ?", {id}).toString(),
                 QString("DE 98765432101CD"));
        QCOMPARE(t.db().scalar("SELECT Einkaufspreis FROM Tierdaten WHERE ID = ?", {id}).toDouble(), 123456.78);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot, feeding a
// slot with the rows of the _data slot of the same name.
QTEST_MAIN(FensterTest)
#include "test_fenster.moc"
