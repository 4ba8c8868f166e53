/*
 * Qt Test suite that drives the movement-data entry window through its child widgets, found by
 * object name, against the test database. Each test slot builds its own Fixture. The Fixture seeds
 * a two-animal herd and opens the window for one booking kind by setting the context's
 * Eingabemodus before construction. The window is then shown and activated, so that focus and key
 * events reach it. Tests act through QTest mouse and key events, the clipboard and direct signal
 * emission, then check widget state, table rows and the window's logic object. Injected callbacks
 * (window openers, the animal-entry callback, the recompute callback) only record their calls, so
 * tests can count and compare them instead of opening real windows.
 */
#include "bookingfixture.h"

#include "booking/widgets/kd_bewegungsdaten.h"
#include "register/widgets/kd_neuestier.h"
#include "core/widgets/datensatzraster.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include "core/spaltenbreiten.h"
#include "core/widgets/rasterspalten.h"
#include "core/widgets/datensatzraster.h"

#include <QSettings>
#include <QTableView>
#include <QtTest>

using namespace kerfa::booking;

using namespace kerfa;
using kerfa::test::countRows;

// Each private slot is one test case run by QTEST_MAIN. Slots share no state, because each one
// builds its own Fixture and window.
class TestKdBewegungsdaten : public QObject
{
    Q_OBJECT

private:
    // Member t is declared first, so the context exists before the constructor seeds it. Windows
    // from window() capture this Fixture, so it must outlive them; tests declare the Fixture
    // before the window, so the window is destroyed first.
    struct Fixture
    {
        kerfa::test::TestContext t;
        // Ids handed to the window's recompute callback, in call order. Tests count the entries to
        // learn how many times closing ran the recompute pass.
        QList<qint64> recomputed;
        Fixture()
        {
            // The herd holds "DE 1" and "DE 2" in this order. The tests expect "DE 1" in the
            // header's beztier(0) and take grid row 1's ID as the current animal.
            kerfa::test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 1, {}},
                                      {QStringLiteral("DE 2"), QStringLiteral("W"), 0, {}}});
            // With this setting at 1, deleteKeyAsksAndDeletes has to queue a Yes answer before
            // pressing Delete.
            t.settings.setLoeschenNachfrage(1);
        }
        // The booking kind reaches the window only through ctx.Eingabemodus as a decimal string,
        // so it must be set before construction. Empty openers, animal-entry callback and hooks
        // are the default; tests pass recording lambdas where they need them.
        std::unique_ptr<KD_Bewegungsdaten> window(int kind, FensterOeffner fenster = {}, Tiereingabe tiereingabe = {},
                                                  booking::BookingHooks hooks = {})
        {
            t.ctx.Eingabemodus = QString::number(kind);
            auto w = std::make_unique<KD_Bewegungsdaten>(
                t.ctx, std::move(fenster), nullptr, std::move(hooks),
                [this](AppContext &, qint64 id, const QString &, const QString &) { recomputed << id; },
                std::move(tiereingabe));
            // The window must be shown and active before any test sets focus or sends keys.
            // Otherwise focusWidget() and keyClicks would miss the window.
            w->show();
            QApplication::setActiveWindow(w.get());
            // A window that fails to activate only logs a warning here.
            // opensForEveryKindWithoutWarnings collects warnings, so it fails in that case.
            if (!QTest::qWaitForWindowActive(w.get()))
                qWarning("window not active");
            return w;
        }
    };

    // Looks a child up by object name and never returns null: a missing control aborts the whole
    // run through qFatal instead of failing one check. findChild returns the first match, so
    // everyControlCarriesItsName checks that names are unique.
    template<typename T>
    static T *child(QWidget *w, const QString &name)
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

private slots:
    void opensWithTheKindAndItsControls()
    {
        Fixture f;
        auto w = f.window(1);
        // Kind 1 opens with its own radio button checked, "DE 1" in the header, "K" preselected in
        // kom(2), and only the text boxes the kind uses visible.
        QVERIFY(child<QRadioButton>(w.get(), QStringLiteral("schalterart(1)"))->isChecked());
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("beztier(0)"))->text(), QStringLiteral("DE 1"));
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("bezi(3)"))->text(), QStringLiteral("Besamungsart N/K:"));
        QCOMPARE(child<QComboBox>(w.get(), QStringLiteral("kom(2)"))->currentText(), QStringLiteral("K"));
        QVERIFY(child<QLineEdit>(w.get(), QStringLiteral("t(0)"))->isVisible());
        QVERIFY(!child<QLineEdit>(w.get(), QStringLiteral("t(2)"))->isVisible());
        QCOMPARE(child<QLineEdit>(w.get(), QStringLiteral("t(0)"))->accessibleName(), QStringLiteral("Besamungs-Nr:"));
        // In kind 1 the "next bull" button is hidden and the "next cow" button shown. The report
        // button stays hidden and the movement list button is disabled.
        QVERIFY(!child<QPushButton>(w.get(), QStringLiteral("nächstestier(0)"))->isVisible());
        QVERIFY(child<QPushButton>(w.get(), QStringLiteral("nächstekuh(0)"))->isVisible());
        QVERIFY(!child<QPushButton>(w.get(), QStringLiteral("l_listen"))->isVisible());
        QVERIFY(!child<QPushButton>(w.get(), QStringLiteral("list_beweg"))->isEnabled());
    }

    // The header names the animal whole: the longest ear tag (with its spaces or without) and the
    // longest name fit their labels, which the move buttons do not cover.
    void headerShowsTheWholeEarTagAndName()
    {
        Fixture f;
        // The animal is renamed before the window opens, so the header is filled from the longest
        // tag and name.
        f.t.db().exec(QStringLiteral("UPDATE Tierdaten SET Lebensnr = 'DE 09 123 45602', TierName = 'Wilhelmine' "
                                     "WHERE Lebensnr = 'DE 1'"));
        auto w = f.window(6);
        auto *lnr = child<QLabel>(w.get(), QStringLiteral("beztier(0)"));
        auto *name = child<QLabel>(w.get(), QStringLiteral("beztier(1)"));
        QCOMPARE(lnr->text(), QStringLiteral("DE 09 123 45602"));
        QCOMPARE(name->text(), QStringLiteral("Wilhelmine"));
        auto *rahmen = child<QGroupBox>(w.get(), QStringLiteral("Frame1(0)"));
        // All three header labels must fit each sample at their own font: a spaced tag, an
        // unspaced tag and ten wide "W" letters. Each label must also lie inside the frame without
        // touching any of its buttons.
        for (QLabel *l : {lnr, name, child<QLabel>(w.get(), QStringLiteral("beztier(2)"))}) {
            for (const QString &text : {QStringLiteral("DE 09 123 45602"), QStringLiteral("DE0700001234567"),
                                        QStringLiteral("WWWWWWWWWW")})
                QVERIFY2(l->fontMetrics().horizontalAdvance(text) <= l->contentsRect().width(), qPrintable(text));
            QVERIFY(rahmen->rect().contains(l->geometry()));
            for (QPushButton *b : rahmen->findChildren<QPushButton *>()) {
                QVERIFY(!b->geometry().intersects(l->geometry()));
                QVERIFY(rahmen->rect().contains(b->geometry()));
                // Strictly less than, so each button's caption fits with room to spare.
                QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width());
            }
        }
    }

    // Enlarged, the window gives its list the extra width and height in every kind; the entry
    // area and the header move right, the header, the feed totals and the buttons below the list
    // move down. Back at its smallest size everything stands where it opened.
    void theListTakesTheRoomOfAnEnlargedWindow()
    {
        Fixture f;
        auto w = f.window(1);
        // The window must be resizable in both directions, or the resize below would be clamped.
        QVERIFY(w->maximumWidth() > w->minimumWidth() && w->maximumHeight() > w->minimumHeight());
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        // Each of the four widgets moves in its own way: the header frame moves right and down,
        // Frame2 right only, the close button down only, and the totals box moves down and widens.
        const QStringList namen{QStringLiteral("Frame1(0)"), QStringLiteral("Frame2"), QStringLiteral("cmdschließen"),
                                QStringLiteral("roListBox")};
        QList<QRect> vorher;
        for (const QString &n : namen)
            vorher << child<QWidget>(w.get(), n)->geometry();
        const QRect liVorher = li->geometry();
        // Enlarging by 200 x 100 must grow the list by exactly that much. For example, a list at
        // 0,0 sized 400x300 becomes 600x400 at the same origin.
        w->resize(w->width() + 200, w->height() + 100);
        QCOMPARE(li->geometry(), liVorher.adjusted(0, 0, 200, 100));
        QCOMPARE(child<QWidget>(w.get(), namen[0])->geometry(), vorher[0].translated(200, 100));
        QCOMPARE(child<QWidget>(w.get(), namen[1])->geometry(), vorher[1].translated(200, 0));
        QCOMPARE(child<QWidget>(w.get(), namen[2])->geometry(), vorher[2].translated(0, 100));
        QCOMPARE(child<QWidget>(w.get(), namen[3])->geometry(), vorher[3].adjusted(0, 100, 200, 100));
        // The feed kind's shorter list stands above its totals, both wider and the list taller.
        child<QRadioButton>(w.get(), QStringLiteral("schalterart(8)"))->click();
        auto *summen = child<QWidget>(w.get(), QStringLiteral("roListBox"));
        QVERIFY(li->geometry().bottom() < summen->geometry().top());
        QCOMPARE(li->width(), liVorher.width() + 200);
        // Taking away the 100 added pixels leaves the height the list had before enlarging. The
        // list must be taller than that height less a 20-pixel tolerance.
        QVERIFY(li->height() > summen->geometry().top() - 100 - li->y() - 20);
        QVERIFY(w->rect().contains(summen->geometry()));
        // Back in kind 1 the list again fills the room, and at minimum size every geometry equals
        // the opening one. Positions are therefore computed from the window size, not accumulated
        // from resize to resize.
        child<QRadioButton>(w.get(), QStringLiteral("schalterart(1)"))->click();
        QCOMPARE(li->geometry(), liVorher.adjusted(0, 0, 200, 100));
        w->resize(w->minimumSize());
        QCOMPARE(li->geometry(), liVorher);
        for (int i = 0; i < namen.size(); ++i)
            QCOMPARE(child<QWidget>(w.get(), namen[i])->geometry(), vorher[i]);
    }

    void notesPageAndTitleBarCloseStoreTheNote()
    {
        Fixture f;
        auto w = f.window(9);
        // Kind 9 is the notes page: the list is hidden and the note editor tx(1) shows. tx(0)
        // starts at 15.06.2009, the same day the calendar selects in calendarAndDateBox.
        QVERIFY(!child<QTableView>(w.get(), QStringLiteral("li"))->isVisible());
        auto *text = child<QPlainTextEdit>(w.get(), QStringLiteral("tx(1)"));
        QVERIFY(text->isVisible());
        QCOMPARE(child<QLineEdit>(w.get(), QStringLiteral("tx(0)"))->text(), QStringLiteral("15.06.2009"));
        // A click alone is no edit.
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QCOMPARE(w->logik().datenGeaendert(), 0);
        QTest::keyClicks(text, QStringLiteral("Klauen"));
        QCOMPARE(w->logik().datenGeaendert(), 1);
        // Earlier notifications are cleared, so only the ones sent while closing are compared.
        f.t.gemeldeteTabellen.clear();
        // close() takes the same path as the title bar's close: it stores the note, runs one
        // recompute and notifies the grid with only "Tierdaten".
        w->close();   // the title bar's close
        QCOMPARE(f.recomputed.size(), 1);
        // The pass tells the herd grid once.
        QCOMPARE(f.t.gemeldeteTabellen, (QList<QStringList>{{QStringLiteral("Tierdaten")}}));
    }

    void escapeClosesLikeTheCloseButton()
    {
        Fixture f;
        auto w = f.window(0);
        // One booking is inserted first. reject() must then run the recompute once and hide the
        // window, like the close button.
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Rindern")), 1);
        w->reject();
        QCOMPARE(f.recomputed.size(), 1);
        QVERIFY(!w->isVisible());
    }

    void storingThroughTheFieldsAndKeyFilters()
    {
        Fixture f;
        auto w = f.window(0);
        auto *tdat = child<QLineEdit>(w.get(), QStringLiteral("tdat"));
        auto *kosten = child<QLineEdit>(w.get(), QStringLiteral("t(0)"));
        tdat->setFocus();
        tdat->selectAll();
        // The date box drops non-digits while typing, so "1a2" becomes "12". Leaving the box
        // expands it with the current month and year to "12.06.2009".
        QTest::keyClicks(tdat, QStringLiteral("1a2"));
        QCOMPARE(tdat->text(), QStringLiteral("12"));
        kosten->setFocus();
        QCOMPARE(tdat->text(), QStringLiteral("12.06.2009"));
        kosten->selectAll();
        // The cost box turns the comma into a point and drops the letter ("12,5x" gives "12.5").
        // On leaving it shows "12,50" with two decimals, and the database gets 12.5.
        QTest::keyClicks(kosten, QStringLiteral("12,5x"));
        QCOMPARE(kosten->text(), QStringLiteral("12.5"));
        child<QComboBox>(w.get(), QStringLiteral("kom(0)"))->setFocus();
        QCOMPARE(kosten->text(), QStringLiteral("12,50"));
        // Setting the text directly bypasses the pick list. The remark is stored as typed.
        child<QComboBox>(w.get(), QStringLiteral("kom(0)"))->setCurrentText(QStringLiteral("stille Brunst"));
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
        const db::Recordset rs = f.t.db().query(QStringLiteral("select Datum, Bemerkung, Kosten from Rindern"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.valueAt(0, 0).toDate(), QDate(2009, 6, 12));
        QCOMPARE(rs.valueAt(0, 1).toString(), QStringLiteral("stille Brunst"));
        QCOMPARE(rs.valueAt(0, 2).toDouble(), 12.5);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        // After the insert the list holds the new row, with its date column first and shown in
        // German date format.
        QCOMPARE(li->model()->rowCount(), 1);
        QCOMPARE(li->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
        QCOMPARE(li->model()->index(0, 0).data().toString(), QStringLiteral("12.06.2009"));
    }

    void opensForEveryKindWithoutWarnings_data()
    {
        // One data row per booking kind, from 0 to KindCount - 1.
        QTest::addColumn<int>("kind");
        for (int k = 0; k < booking::KindCount; ++k)
            QTest::addRow("kind %d", k) << k;
    }

    void opensForEveryKindWithoutWarnings()
    {
        QFETCH(int, kind);
        // The handler is a capture-less lambda, so it can convert to the QtMessageHandler function
        // pointer. It reaches the list only because the list is static, and clear() resets it for
        // each data row.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                // Every message above debug and info (warnings, criticals) counts as a failure.
                if (type != QtDebugMsg && type != QtInfoMsg)
                    warnings << text;
            });
        {
            // The inner scope destroys the window and Fixture while the handler is still
            // installed, so warnings from teardown are caught too.
            Fixture f;
            auto w = f.window(kind);
            QVERIFY(child<QRadioButton>(w.get(), QStringLiteral("schalterart(%1)").arg(kind))->isChecked());
            auto *tdat = child<QLineEdit>(w.get(), QStringLiteral("tdat"));
            const booking::KindSpec &art = booking::kindSpec(kind);
            int captions = 0;
            // Captions bezi(1) to bezi(RowCount) are counted; bezi(0) is the date caption shown in
            // every kind. The count of visible ones must equal the kind's field count.
            for (int r = 1; r <= booking::RowCount; ++r)
                captions += child<QLabel>(w.get(), QStringLiteral("bezi(%1)").arg(r))->isVisible() ? 1 : 0;
            QCOMPARE(captions, int(art.fields.size()));
            // The calf takeover shows only in kind 4, the second "next bull" button from kind 6
            // on, the report button in kinds 5 to 8, and the options button in kinds 6 and 8.
            QCOMPARE(child<QPushButton>(w.get(), QStringLiteral("kalbung_an_tiereingabe"))->isVisible(), kind == 4);
            QCOMPARE(child<QPushButton>(w.get(), QStringLiteral("nächstestier(1)"))->isVisible(), kind >= 6);
            QCOMPARE(child<QPushButton>(w.get(), QStringLiteral("l_listen"))->isVisible(), kind >= 5 && kind <= 8);
            QCOMPARE(child<QPushButton>(w.get(), QStringLiteral("o_optionen"))->isVisible(), kind == 6 || kind == 8);
            QVERIFY(child<QPushButton>(w.get(), QStringLiteral("list_beweg"))->isVisible());
            if (kind != 9) {
                // The feed totals show below the list in kind 8; the other kinds' list covers them.
                auto *totals = child<QWidget>(w.get(), QStringLiteral("roListBox"));
                auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
                // childAt returns the topmost widget at the totals' centre. In kind 8 that is the
                // totals box or one of its children; in every other kind it is part of the list,
                // which covers the totals.
                QWidget *atTotals = w->childAt(totals->geometry().center());
                QCOMPARE(atTotals == totals || totals->isAncestorOf(atTotals), kind == 8);
                QCOMPARE(li->isAncestorOf(atTotals), kind != 8);
            }
            if (kind == 9) {
                QVERIFY(!tdat->isVisible());
                QVERIFY(QApplication::focusWidget() != tdat);
                QVERIFY(child<QPlainTextEdit>(w.get(), QStringLiteral("tx(1)"))->isVisible());
            } else {
                // Every entry control of the kind is shown in its row under its caption's name;
                // the focus starts in the date box and Enter walks the rows in order.
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tdat));
                // Focus may land on an editable combo box's inner line edit, whose parent is the
                // combo. So each step accepts the field itself or its direct child.
                QWidget *previousField = tdat;
                for (const booking::FieldSpec &field : art.fields) {
                    QWidget *c = child<QWidget>(w.get(), field.controlName());
                    QVERIFY2(c->isVisible(), qPrintable(field.controlName()));
                    QCOMPARE(c->accessibleName(), field.caption);
                    QCOMPARE(child<QLabel>(w.get(), QStringLiteral("bezi(%1)").arg(field.row))->text(), field.caption);
                    QWidget *from = QApplication::focusWidget();
                    QVERIFY(from == previousField || from->parentWidget() == previousField);
                    // Return must move the focus to the next field of the kind, in the order of
                    // art.fields.
                    QTest::keyClick(from, Qt::Key_Return);
                    QWidget *now = QApplication::focusWidget();
                    QVERIFY2(now == c || now->parentWidget() == c, qPrintable(field.controlName()));
                    previousField = c;
                }
            }
            w->close();
        }
        // The previous handler is restored before the collected warnings are checked, so later
        // tests log normally.
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void keyboardMovesInTheListNeitherChangeTheTakenBookingNorHideTheCalf()
    {
        Fixture f;
        QString handedOver, eingabemodus;
        QWidget *handedParent = nullptr;
        // Records which calf was handed over, to which parent, and what Eingabemodus the window
        // had set at that moment.
        const Tiereingabe tiereingabe = [&](const tierregister::Kalbdaten &kalb, QWidget *parent) {
            handedOver = kalb.LNrKalb;
            handedParent = parent;
            eingabemodus = f.t.ctx.Eingabemodus;
        };
        auto w = f.window(4, {}, tiereingabe);
        auto *sex = child<QComboBox>(w.get(), QStringLiteral("kom(0)"));
        auto *lnrKalb = child<QComboBox>(w.get(), QStringLiteral("kom(1)"));
        auto *name = child<QComboBox>(w.get(), QStringLiteral("kom(2)"));
        auto *einfuegen = child<QPushButton>(w.get(), QStringLiteral("einfügen(0)"));
        // kom(0) is set to "W" before inserting, as in the other calving tests.
        sex->setCurrentText(QStringLiteral("W"));
        lnrKalb->setCurrentText(QStringLiteral("DE 100"));
        // Two calvings, "DE 100" and "DE 200", fill list rows 0 and 1.
        QTest::mouseClick(einfuegen, Qt::LeftButton);
        lnrKalb->setCurrentText(QStringLiteral("DE 200"));
        QTest::mouseClick(einfuegen, Qt::LeftButton);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        QCOMPARE(li->model()->rowCount(), 2);

        // A click on row 0 takes that booking into the fields. The name is then edited and the
        // cursor moved to row 1 by keyboard.
        QTest::mouseClick(li->viewport(), Qt::LeftButton, {}, li->visualRect(li->model()->index(0, 0)).center());
        QCOMPARE(lnrKalb->currentText(), QStringLiteral("DE 100"));
        name->setCurrentText(QStringLiteral("Berta"));
        li->setFocus();
        QTest::keyClick(li, Qt::Key_Down);
        QCOMPARE(li->currentIndex().row(), 1);
        // Storing with einfügen(1) changes the taken booking (DE 100), not the highlighted row,
        // and leaves DE 200's name empty. Afterwards the list reselects row 0.
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(1)")), Qt::LeftButton);
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Geburtenzugang"), QStringLiteral("LNrKalb = 'DE 100' and NameKalb = 'Berta'")), 1);
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Geburtenzugang"), QStringLiteral("LNrKalb = 'DE 200' and NameKalb = ''")), 1);
        QCOMPARE(li->currentIndex().row(), 0);   // reselected by the booking's ID

        // The calf handed to the animal editor is the one highlighted in the list.
        li->setFocus();
        // The Down key highlights row 1, and the takeover hands that row's calf (DE 200) over, not
        // the taken booking.
        QTest::keyClick(li, Qt::Key_Down);
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("kalbung_an_tiereingabe")), Qt::LeftButton);
        QCOMPARE(handedOver, QStringLiteral("DE 200"));
        QCOMPARE(handedParent, static_cast<QWidget *>(w.get()));
        // During the callback Eingabemodus reads "Neu", and Uebergabetext is empty afterwards, so
        // the calf reaches the editor only as the argument.
        QCOMPARE(eingabemodus, QStringLiteral("Neu"));
        QCOMPARE(f.t.ctx.Uebergabetext, QString());
    }

    // The calf takeover hands the chosen calf and its dam to the animal editor as its argument:
    // the editor opens on them.
    void calfTakeoverOpensTheAnimalEditorOnTheCalf()
    {
        Fixture f;
        QString lebensnr, mutter, geburt;
        const Tiereingabe tiereingabe = [&](const tierregister::Kalbdaten &kalb, QWidget *parent) {
            // A real animal editor is built on the handed calf inside the callback and rejected
            // before returning. Only its field texts are kept for the checks below.
            tierregister::KD_NeuesTier editor(f.t.ctx, kalb, parent);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            lebensnr = child<QLineEdit>(&editor, QStringLiteral("t(0)"))->text();
            mutter = child<QLineEdit>(&editor, QStringLiteral("t(6)"))->text();
            geburt = child<QLineEdit>(&editor, QStringLiteral("tdat(0)"))->text();
            // The editor opened on a handed calf hides its ok(1) button.
            QVERIFY(!child<QPushButton>(&editor, QStringLiteral("ok(1)"))->isVisible());
            editor.reject();
        };
        auto w = f.window(4, {}, tiereingabe);
        child<QComboBox>(w.get(), QStringLiteral("kom(0)"))->setCurrentText(QStringLiteral("W"));
        child<QComboBox>(w.get(), QStringLiteral("kom(1)"))->setCurrentText(QStringLiteral("DE 300"));
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        QCOMPARE(li->model()->rowCount(), 1);
        li->setCurrentIndex(li->model()->index(0, 0));
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("kalbung_an_tiereingabe")), Qt::LeftButton);
        QCOMPARE(lebensnr, QStringLiteral("DE 300"));
        // The dam in the editor is the window's current animal, compared after trimming padding.
        // The birth date is the booking's list date.
        QCOMPARE(mutter.trimmed(), w->beztier(0).trimmed());
        QVERIFY(!mutter.isEmpty());
        QCOMPARE(geburt, w->logik().listCell(1, QStringLiteral("Datum")));
        QVERIFY(!geburt.isEmpty());
        QCOMPARE(f.t.ctx.Uebergabetext, QString());
    }

    void calendarAndDateBox()
    {
        Fixture f;
        auto w = f.window(0);
        auto *tdat = child<QLineEdit>(w.get(), QStringLiteral("tdat"));
        auto *calend = child<QCalendarWidget>(w.get(), QStringLiteral("calend"));
        auto *calender = child<QPushButton>(w.get(), QStringLiteral("calender"));
        // The calendar starts hidden on 15.06.2009, and the calender button toggles it.
        QCOMPARE(calend->selectedDate(), QDate(2009, 6, 15));
        QVERIFY(!calend->isVisible());
        QTest::mouseClick(calender, Qt::LeftButton);
        QVERIFY(calend->isVisible());
        QTest::mouseClick(calender, Qt::LeftButton);
        QVERIFY(!calend->isVisible());
        QTest::mouseClick(calender, Qt::LeftButton);
        // The clicked signal is emitted directly, so the test does not depend on where a day sits
        // in the calendar grid. The pick fills the date box, hides the calendar and returns focus
        // to tdat.
        emit calend->clicked(QDate(2009, 5, 3));
        QCOMPARE(tdat->text(), QStringLiteral("03.05.2009"));
        QVERIFY(!calend->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tdat));
        // Typing into the date box hides the calendar; the focus selects the whole text.
        QTest::mouseClick(calender, Qt::LeftButton);
        tdat->setFocus();
        tdat->selectAll();
        // Typing hides the calendar at once. Leaving turns "1,7" into "01.07.2009", with the comma
        // as separator and the year filled in.
        QTest::keyClicks(tdat, QStringLiteral("1,7"));
        QVERIFY(!calend->isVisible());
        child<QLineEdit>(w.get(), QStringLiteral("t(0)"))->setFocus();
        QCOMPARE(tdat->text(), QStringLiteral("01.07.2009"));
        tdat->setFocus();
        // QTRY_COMPARE polls, because the focus-in selection of the whole text may be applied
        // after setFocus returns.
        QTRY_COMPARE(tdat->selectedText(), tdat->text());
    }

    void noteDateBoxIsLenientAndEnterStaysThere()
    {
        Fixture f;
        auto w = f.window(9);
        auto *tx0 = child<QLineEdit>(w.get(), QStringLiteral("tx(0)"));
        tx0->setFocus();
        tx0->selectAll();
        // The notes page's date box is lenient while typing: "1,5x" shows "1.5" and already counts
        // as a change.
        QTest::keyClicks(tx0, QStringLiteral("1,5x"));
        QCOMPARE(tx0->text(), QStringLiteral("1.5"));
        QCOMPARE(w->logik().datenGeaendert(), 1);
        // Enter leaves the focus in tx(0), unlike the entry fields where it moves on. Leaving the
        // box formats "01.05.2009".
        QTest::keyClick(tx0, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tx0));
        child<QPlainTextEdit>(w.get(), QStringLiteral("tx(1)"))->setFocus();
        QCOMPARE(tx0->text(), QStringLiteral("01.05.2009"));
    }

    void lengthLimitsTypingButNotATakenBooking()
    {
        Fixture f;
        // A milk-recording row for grid row 1's animal, with a six-digit cell count that is longer
        // than the box lets anyone type.
        f.t.db().insert(QStringLiteral("MLPDaten"),
                        {{QStringLiteral("Datum"), QDate(2009, 6, 1)}, {QStringLiteral("Menge"), 1234.5},
                         {QStringLiteral("Zellzahl"), 123456}, {QStringLiteral("Melktage"), 40},
                         {QStringLiteral("Kennung"), f.t.grid.cell(1, QStringLiteral("ID"))}});
        auto w = f.window(5);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        // Taking the booking shows all six digits, and storing it back through einfügen(1) keeps
        // 123456 and 1234.5 unchanged.
        QTest::mouseClick(li->viewport(), Qt::LeftButton, {}, li->visualRect(li->model()->index(0, 0)).center());
        auto *menge = child<QLineEdit>(w.get(), QStringLiteral("t(0)"));
        auto *zellzahl = child<QLineEdit>(w.get(), QStringLiteral("t(4)"));
        QCOMPARE(menge->text(), QStringLiteral("1234,50"));
        QCOMPARE(zellzahl->text(), QStringLiteral("123456"));
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(1)")), Qt::LeftButton);
        QCOMPARE(f.t.db().scalar(QStringLiteral("select Zellzahl from MLPDaten")).toInt(), 123456);
        QCOMPARE(f.t.db().scalar(QStringLiteral("select Menge from MLPDaten")).toDouble(), 1234.5);
        // Typing stops at the box's length (Zellzahl: four digits).
        zellzahl->setFocus();
        zellzahl->selectAll();
        // Typed input is cut at four digits, so "987654" becomes "9876".
        QTest::keyClicks(zellzahl, QStringLiteral("987654"));
        QCOMPARE(zellzahl->text(), QStringLiteral("9876"));
    }

    void everyControlCarriesItsName()
    {
        Fixture f;
        auto w = f.window(0);
        QStringList names{QStringLiteral("Frame1(0)"), QStringLiteral("li"), QStringLiteral("Frame2"),
                          QStringLiteral("tdat"), QStringLiteral("calend"), QStringLiteral("calender"),
                          QStringLiteral("berechdatum"), QStringLiteral("einfügen(0)"), QStringLiteral("einfügen(1)"),
                          QStringLiteral("entfernen"), QStringLiteral("bezueber"), QStringLiteral("roListBox"),
                          QStringLiteral("bez(0)"), QStringLiteral("bez(1)"), QStringLiteral("tx(0)"),
                          QStringLiteral("tx(1)"), QStringLiteral("hilfe"), QStringLiteral("cmdschließen"),
                          QStringLiteral("list_beweg"), QStringLiteral("kalbung_an_tiereingabe"),
                          QStringLiteral("l_listen"), QStringLiteral("o_optionen")};
        // Together with the fixed list these loops make 83 names. Each must match exactly one
        // widget, so child<> never picks an arbitrary one of several.
        for (int i = 0; i < 10; ++i)
            names << QStringLiteral("schalterart(%1)").arg(i) << QStringLiteral("t(%1)").arg(i);
        for (int i = 0; i < 12; ++i)
            names << QStringLiteral("kom(%1)").arg(i);
        for (int i = 0; i <= 16; ++i)
            names << QStringLiteral("bezi(%1)").arg(i);
        for (int i = 0; i < 6; ++i)
            names << QStringLiteral("beztier(%1)").arg(i);
        for (const char *move : {"nächstestier", "nächsteweiblich", "nächstekuh"})
            for (int i = 0; i < 2; ++i)
                names << QStringLiteral("%1(%2)").arg(QString::fromUtf8(move)).arg(i);
        for (const QString &name : std::as_const(names))
            QVERIFY2(w->findChildren<QWidget *>(name).size() == 1, qPrintable(name));
        // Controls without a caption of their own carry their label's text for screen readers.
        QCOMPARE(child<QWidget>(w.get(), QStringLiteral("tdat"))->accessibleName(), QStringLiteral("Datum:"));
        // The notes date box carries "Datum" without a colon, unlike tdat's "Datum:". Both are
        // compared exactly.
        QCOMPARE(child<QWidget>(w.get(), QStringLiteral("tx(0)"))->accessibleName(), QStringLiteral("Datum"));
        QCOMPARE(child<QWidget>(w.get(), QStringLiteral("tx(1)"))->accessibleName(), QStringLiteral("Notizen"));
        for (const char *name : {"li", "roListBox", "calend", "calender"})
            QVERIFY2(!child<QWidget>(w.get(), QString::fromUtf8(name))->accessibleName().isEmpty(), name);
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("bezi(0)"))->text(), QStringLiteral("Datum:"));
        QCOMPARE(child<QGroupBox>(w.get(), QStringLiteral("Frame1(0)"))->title(), QStringLiteral("Aktelles Tier"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Bewegungsdaten eingeben / ändern"));
    }

    void enterOutsideTheEntryFieldsClicksNoButton()
    {
        Fixture f;
        int helpShown = 0;
        FensterOeffner fenster;
        // The help opener only counts its calls. Enter must not trigger help through a default
        // button.
        fenster.insert(QStringLiteral("KZ_Hilfe"), [&helpShown](QWidget *) { ++helpShown; });
        {
            // The first window lives in its own scope and is destroyed before the kind-9 window
            // opens on the same Fixture.
            auto w = f.window(0, fenster);
            QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
            auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
            li->setFocus();
            // Return in the list must not insert another booking, close the window or open the
            // calendar. No push button may be the default.
            QTest::keyClick(li, Qt::Key_Return);
            QCOMPARE(countRows(f.t.db(), QStringLiteral("Rindern")), 1);
            QVERIFY(w->isVisible());
            QVERIFY(!child<QWidget>(w.get(), QStringLiteral("calend"))->isVisible());
            for (QPushButton *b : w->findChildren<QPushButton *>())
                QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
        }
        auto w = f.window(9, fenster);
        auto *tx0 = child<QLineEdit>(w.get(), QStringLiteral("tx(0)"));
        tx0->setFocus();
        QTest::keyClick(tx0, Qt::Key_Return);
        // Return in the notes date box must not move the herd grid off row 1 or open help.
        QCOMPARE(f.t.grid.currentRow(), 1);
        QCOMPARE(helpShown, 0);
        QVERIFY(w->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tx0));
    }

    void typedTextIsNotCompletedFromThePickList()
    {
        Fixture f;
        // A stored remark "brunstig" fills kom(0)'s pick list with one entry.
        f.t.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Datum"), QDate(2009, 6, 1)},
                                                    {QStringLiteral("Bemerkung"), QStringLiteral("brunstig")},
                                                    {QStringLiteral("Kennung"), 999}});
        auto w = f.window(0);
        auto *bemerkung = child<QComboBox>(w.get(), QStringLiteral("kom(0)"));
        QCOMPARE(bemerkung->count(), 1);
        bemerkung->setFocus();
        QTest::keyClicks(bemerkung->lineEdit(), QStringLiteral("Br"));
        // "Br" then Tab must stay "Br": the combo must not complete it to the pick-list entry.
        QTest::keyClick(bemerkung->lineEdit(), Qt::Key_Tab);
        QCOMPARE(bemerkung->currentText(), QStringLiteral("Br"));
    }

    // An ear tag pasted (Ctrl+V) into the bull's, the calf's or the father's list box is taken
    // whole, however many invisible characters it carries (the list boxes have no length of their
    // own), as it looks: the box shows it without the byte order mark and the soft hyphen, the
    // no-break space a blank, and so it is stored.
    void eingefuegteOhrmarkeWirdGespeichertWieSieAussieht_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("eingefuegt");
        // Three boxes that take ear tags, each given as kind, control, column and table. The
        // insemination's bull box is in kind 1; the calving's calf and father boxes are in kind 4.
        const struct
        {
            int art;
            const char *feld;
            const char *spalte;
            const char *tabelle;
        } tueren[] = {{1, "kom(0)", "LNrBulle", "Besamung"},
                      {4, "kom(1)", "LNrKalb", "Geburtenzugang"},
                      {4, "kom(3)", "LNrVater", "Geburtenzugang"}};
        for (const auto &tuer : tueren) {
            // The expected column is packed as "table.column" and split apart again in the test.
            const QString spalte = QStringLiteral("%1.%2").arg(QLatin1String(tuer.tabelle), QLatin1String(tuer.spalte));
            QTest::addRow("%s unsichtbar", tuer.spalte)
                << tuer.art << tuer.feld << spalte << QStringLiteral("\uFEFFDE\u00A009 111 0000\u00AD62");
            QTest::addRow("%s sichtbar", tuer.spalte) << tuer.art << tuer.feld << spalte << QStringLiteral("DE 09 111 000062");
        }
    }

    void eingefuegteOhrmarkeWirdGespeichertWieSieAussieht()
    {
        QFETCH(int, art);
        QFETCH(QString, feld);
        QFETCH(QString, spalte);
        QFETCH(QString, eingefuegt);
        Fixture f;
        auto w = f.window(art);
        // Kind 4 gets "W" in kom(0) before inserting, as in the other calving tests.
        if (art == 4)
            child<QComboBox>(w.get(), QStringLiteral("kom(0)"))->setCurrentText(QStringLiteral("W"));
        auto *liste = child<QComboBox>(w.get(), feld);
        liste->setFocus();
        // Pasting through the clipboard with Ctrl+V goes through the same path a user's paste
        // takes.
        QGuiApplication::clipboard()->setText(eingefuegt);
        QTest::keyClick(liste->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(liste->currentText(), QStringLiteral("DE 09 111 000062"));
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
        // Table and column come from the test data, so building the query by string formatting
        // only ever joins those fixed names.
        const QStringList tabelleSpalte = spalte.split(QLatin1Char('.'));
        const db::Recordset rs =
            f.t.db().query(QStringLiteral("select %1 from %2").arg(tabelleSpalte.at(1), tabelleSpalte.at(0)));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.valueAt(0, 0).toString(), QStringLiteral("DE 09 111 000062"));
        QCOMPARE(liste->currentText(), QStringLiteral("DE 09 111 000062"));
    }

    // The tank holds "DE0911100062" "Zeus" with 5 straws. Its number pasted into "Lebensnummer
    // Bulle:" with a soft hyphen, a no-break space, a byte order mark or in full-width letters and
    // digits is taken as it looks; leaving the box for "Einfügen" fills "Name Bulle" from the tank
    // (by the tag's key: "DE 09 111 00062" is the bull "DE0911100062"), and the insemination takes
    // one straw. A calving's "Lebensnr. Vater:" fills "Name Vater:" so, and its "Lebensnr. Kalb:"
    // shows the tag as it looks once left.
    void eingefuegteBullennummerFuelltDenNamenUndNimmtDenHalm_data()
    {
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("aussieht");
        // Each row gives the pasted text and how it must look: the soft hyphen and byte order mark
        // are dropped, the no-break space becomes a blank, and full-width letters and digits
        // become ASCII.
        QTest::newRow("weiches Trennzeichen") << QStringLiteral("DE\u00AD0911100062") << QStringLiteral("DE0911100062");
        QTest::newRow("geschütztes Leerzeichen") << QStringLiteral("DE\u00A009 111 00062") << QStringLiteral("DE 09 111 00062");
        QTest::newRow("Bytereihenfolgemarke") << QStringLiteral("\uFEFFDE0911100062") << QStringLiteral("DE0911100062");
        QTest::newRow("volle Breite")
            << QStringLiteral("\uFF24\uFF25\uFF10\uFF19\uFF11\uFF11\uFF11\uFF10\uFF10\uFF10\uFF16\uFF12")
            << QStringLiteral("DE0911100062");
    }

    void eingefuegteBullennummerFuelltDenNamenUndNimmtDenHalm()
    {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, aussieht);
        Fixture f;
        f.t.settings.setKesselKorrigieren(1);
        f.t.settings.setKesselHinweis(0);
        // The tank row for bull "DE0911100062" "Zeus" with 5 straws. Its ID lets halme() read the
        // remaining count.
        const qint64 bulle = f.t.db().insert(QStringLiteral("Kesseldaten"),
                                             {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0911100062")},
                                              {QStringLiteral("Name"), QStringLiteral("Zeus")},
                                              {QStringLiteral("RasseHit"), QStringLiteral("Holstein-Schwarzbunt 01")},
                                              {QStringLiteral("Anzahl"), 5}});
        const auto halme = [&] {
            return f.t.db().scalar(QStringLiteral("select Anzahl from Kesseldaten where ID = ?"), {bulle}).toInt();
        };
        // Selects the whole line before pasting, so the clipboard text replaces what the box held.
        const auto einfuegen = [](QComboBox *liste, const QString &text) {
            liste->setFocus();
            liste->lineEdit()->selectAll();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(liste->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        };
        {
            // This window gets standardHooks(), unlike the empty hooks most tests pass. Name
            // filling and the straw count are checked only here.
            auto w = f.window(1, {}, {}, standardHooks());
            auto *nummer = child<QComboBox>(w.get(), QStringLiteral("kom(0)"));
            auto *name = child<QComboBox>(w.get(), QStringLiteral("kom(1)"));
            QVERIFY(name->currentText().isEmpty());
            einfuegen(nummer, eingefuegt);
            QCOMPARE(nummer->currentText(), aussieht);
            // Leaving the box for the button fills "Zeus" before the insert. The row stores the
            // tag as it looks, and the tank drops from 5 to 4 straws.
            QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
            const db::Recordset rs = f.t.db().query(QStringLiteral("select LNrBulle, NameBulle from Besamung"));
            QCOMPARE(rs.recordCount(), 1);
            QCOMPARE(rs.valueAt(0, 0).toString(), aussieht);
            QCOMPARE(rs.valueAt(0, 1).toString(), QStringLiteral("Zeus"));
            QCOMPARE(halme(), 4);
            QCOMPARE(nummer->currentText(), aussieht);
            QCOMPARE(name->currentText(), QStringLiteral("Zeus"));
        }
        // The calving takes no sire from the insemination.
        f.t.db().exec(QStringLiteral("delete from Besamung"));
        auto w = f.window(4, {}, {}, standardHooks());
        auto *kalb = child<QComboBox>(w.get(), QStringLiteral("kom(1)"));
        auto *vater = child<QComboBox>(w.get(), QStringLiteral("kom(3)"));
        auto *nameVater = child<QComboBox>(w.get(), QStringLiteral("kom(4)"));
        einfuegen(kalb, eingefuegt);
        // Leaving the calf box shows the tag as it looks. The calf's tag must not fill the
        // father's name.
        QTest::keyClick(kalb->lineEdit(), Qt::Key_Tab);
        QCOMPARE(kalb->currentText(), aussieht);
        QVERIFY(nameVater->currentText().isEmpty());
        // Blanks around the pasted father tag are removed. Leaving the box shows the tag as it
        // looks and fills "Zeus" from the tank.
        einfuegen(vater, QLatin1Char(' ') + eingefuegt + QLatin1Char(' '));
        QTest::keyClick(vater->lineEdit(), Qt::Key_Tab);
        QCOMPARE(vater->currentText(), aussieht);
        QCOMPARE(nameVater->currentText(), QStringLiteral("Zeus"));
    }

    void calvingCodeListsTakeNoTyping()
    {
        Fixture f;
        auto w = f.window(4);
        auto *mehrling = child<QComboBox>(w.get(), QStringLiteral("kom(8)"));
        QCOMPARE(mehrling->currentText(), QStringLiteral("1 = Einling"));
        mehrling->setFocus();
        // Typing "3" and Backspace at the end must both leave "1 = Einling" in kom(8). The code
        // list accepts no free text in kind 4.
        QTest::keyClicks(mehrling->lineEdit(), QStringLiteral("3"));
        QCOMPARE(mehrling->currentText(), QStringLiteral("1 = Einling"));
        QVERIFY(child<QPushButton>(w.get(), QStringLiteral("kalbung_an_tiereingabe"))->isVisible());
        mehrling->lineEdit()->end(false);
        QTest::keyClick(mehrling->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(mehrling->currentText(), QStringLiteral("1 = Einling"));
        // The same control is a free list in the treatment kind.
        child<QRadioButton>(w.get(), QStringLiteral("schalterart(6)"))->click();
        auto *ort = child<QComboBox>(w.get(), QStringLiteral("kom(6)"));
        ort->setFocus();
        QTest::keyClicks(ort->lineEdit(), QStringLiteral("Stall"));
        QCOMPARE(ort->currentText(), QStringLiteral("Stall"));
    }

    void optionWindowKeepsTheEntry()
    {
        Fixture f;
        int opened = 0;
        FensterOeffner fenster;
        // The opener registered under "KO_Medizin" only counts its calls.
        fenster.insert(QStringLiteral("KO_Medizin"), [&opened](QWidget *) { ++opened; });
        auto w = f.window(6, fenster);
        auto *optionen = child<QPushButton>(w.get(), QStringLiteral("o_optionen"));
        QCOMPARE(optionen->text(), QStringLiteral("Medizinverwaltung"));
        QVERIFY(optionen->isEnabled());
        QVERIFY(!child<QPushButton>(w.get(), QStringLiteral("l_listen"))->isEnabled());
        // The entry must survive opening the option window, and returnMark stays false.
        child<QLineEdit>(w.get(), QStringLiteral("t(0)"))->setText(QStringLiteral("7,00"));
        QTest::mouseClick(optionen, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(child<QLineEdit>(w.get(), QStringLiteral("t(0)"))->text(), QStringLiteral("7,00"));
        QCOMPARE(w->logik().returnMark(), false);
    }

    void listButtonsOpenTheReportWindowsThroughTheirOpeners()
    {
        Fixture f;
        QStringList geoeffnet;
        FensterOeffner fenster;
        // Each opener records its own name, so the order of clicks shows which button opened which
        // report.
        for (const QString &name : {QStringLiteral("KB_Bewegungsbericht"), QStringLiteral("KB_Gesundheitsbericht")})
            fenster.insert(name, [&geoeffnet, name](QWidget *) { geoeffnet << name; });
        auto w = f.window(6, fenster);
        auto *listen = child<QPushButton>(w.get(), QStringLiteral("l_listen"));
        auto *beweg = child<QPushButton>(w.get(), QStringLiteral("list_beweg"));
        QVERIFY(listen->isEnabled());
        QVERIFY(beweg->isEnabled());
        QTest::mouseClick(listen, Qt::LeftButton);
        QTest::mouseClick(beweg, Qt::LeftButton);
        // In kind 6 l_listen opens "KB_Gesundheitsbericht" and list_beweg opens
        // "KB_Bewegungsbericht".
        QCOMPARE(geoeffnet, (QStringList{QStringLiteral("KB_Gesundheitsbericht"), QStringLiteral("KB_Bewegungsbericht")}));
    }

    void deleteKeyAsksAndDeletes()
    {
        Fixture f;
        auto w = f.window(0);
        QTest::mouseClick(child<QPushButton>(w.get(), QStringLiteral("einfügen(0)")), Qt::LeftButton);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        li->setFocus();
        li->setCurrentIndex(li->model()->index(0, 0));
        // Because the fixture turned on the delete query, a Yes answer is queued for the prompt
        // Delete raises. Without it the prompt would have no answer.
        f.t.ui.answers.push_back(Ui::Answer::Yes);
        QTest::keyClick(li, Qt::Key_Delete);
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Rindern")), 0);
        // Deleting removes the row from table and list and marks the data changed.
        QCOMPARE(li->model()->rowCount(), 0);
        QCOMPARE(w->logik().datenGeaendert(), 1);
    }

    void narrowColumnIsClampedAndSavedPerKind()
    {
        // The test's own settings folder (XDG_CONFIG_HOME, set by the test's environment).
        spaltenbreitenspeicher(QStringLiteral("KD_Bewegungsdaten0"))->remove(QString());
        // Both kinds' stored widths are removed first, so earlier runs do not affect the checks.
        spaltenbreitenspeicher(QStringLiteral("KD_Bewegungsdaten1"))->remove(QString());
        Fixture f;
        auto w = f.window(0);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        // A column dragged to 0 is clamped to at least 2 pixels.
        li->horizontalHeader()->resizeSection(1, 0);
        QVERIFY(li->columnWidth(1) >= 2);
        li->horizontalHeader()->resizeSection(0, 120);
        // The width is stored in kind 0's group under the column caption at 15 per pixel: 120
        // pixels are stored as 1800. Kind 1's group gets nothing.
        QCOMPARE(spaltenbreitenspeicher(QStringLiteral("KD_Bewegungsdaten0"))->value(QStringLiteral("Datum")).toInt(), 120 * 15);
        QVERIFY(!spaltenbreitenspeicher(QStringLiteral("KD_Bewegungsdaten1"))->contains(QStringLiteral("Datum")));
        // Kind 1 has no stored date width, so it opens at the date's font width. Kind 0 then comes
        // back at its stored 120.
        child<QRadioButton>(w.get(), QStringLiteral("schalterart(1)"))->click();
        // Without a saved width, the date opens at the width of a date at the grid's font.
        QCOMPARE(li->columnWidth(0), spaltenbreiteFuer(li, Spaltenart::Datum));
        child<QRadioButton>(w.get(), QStringLiteral("schalterart(0)"))->click();
        QCOMPARE(li->columnWidth(0), 120);
    }

    // Every kind's list opens its columns at widths from the grid's font, as the status plan's
    // do: dates and ear tags as wide as the longest one (the insemination's "Datum" and
    // "LNrBulle" no longer at the 159 and 213 pixels of the twips widths), every other column as
    // wide as its caption, at least 80 pixels; more of the columns show.
    void columnsOpenAtTheirFontWidths()
    {
        // Stored widths for all ten kinds are cleared, so every column opens at its computed
        // width.
        for (int art = 0; art <= 9; ++art)
            spaltenbreitenspeicher(QStringLiteral("KD_Bewegungsdaten%1").arg(art))->remove(QString());
        Fixture f;
        auto w = f.window(0);
        auto *li = child<QTableView>(w.get(), QStringLiteral("li"));
        // Kinds 0 to 8 are checked; kind 9 shows no list.
        for (int art = 0; art <= 8; ++art) {
            child<QRadioButton>(w.get(), QStringLiteral("schalterart(%1)").arg(art))->click();
            const QAbstractItemModel *m = li->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString name = m->headerData(c, Qt::Horizontal).toString();
                const int kopf = li->horizontalHeader()->sectionSizeHint(c);
                const int schrift = spaltenbreiteFuer(li, spaltenart(name));
                // Expected width: the font width of the column's type, or 80 where none is given
                // (0 or less), but never narrower than the header's hint. For example, font 0 and
                // header 64 give 80; font 96 and header 70 give 96.
                QCOMPARE(li->columnWidth(c), std::max(schrift > 0 ? schrift : 80, kopf));
            }
        }
        // An insemination with the widest date and ear tag: the cells show them whole.
        const qint64 kuh = f.t.db().scalar(QStringLiteral("SELECT ID FROM Tierdaten WHERE Lebensnr = 'DE 1'")).toLongLong();
        f.t.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, LNrBulle, NK) values (?, '2009-08-28', 'DE0800008888888', 'K')"), {kuh});
        // Assigning w destroys the kind-0 window after the kind-1 window has been created on the
        // same Fixture.
        w = f.window(1);
        li = child<QTableView>(w.get(), QStringLiteral("li"));
        const QAbstractItemModel *m = li->model();
        QCOMPARE(m->rowCount(), 1);
        for (int c : {0, 1}) {
            // Each cell's size hint is measured with the list's own style and font. It must fit
            // the column less one pixel when the grid is shown.
            QStyleOptionViewItem option;
            option.initFrom(li);
            option.font = li->font();
            option.rect = QRect(0, 0, li->columnWidth(c), li->rowHeight(0));
            const int noetig = li->itemDelegateForIndex(m->index(0, c))->sizeHint(option, m->index(0, c)).width();
            QVERIFY2(noetig <= li->columnWidth(c) - (li->showGrid() ? 1 : 0),
                     qPrintable(QStringLiteral("%1 needs %2 of %3").arg(m->index(0, c).data().toString()).arg(noetig).arg(li->columnWidth(c))));
        }
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("LNrBulle"));
        // Date and bull tag open at the font widths of their column types.
        QCOMPARE(li->columnWidth(0), spaltenbreiteFuer(li, Spaltenart::Datum));
        QCOMPARE(li->columnWidth(1), spaltenbreiteFuer(li, Spaltenart::Ohrmarke));
    }
};

// QTEST_MAIN supplies main() and the application object and runs every slot. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestKdBewegungsdaten)
#include "test_kd_bewegungsdaten.moc"
