// The event window's letter corrections as the user sees them, and its kinds and drop-downs as a
// screen reader reaches them, and Tab through each kind to every one of its buttons.
#include "bookingfixture.h"

#include "booking/kinds.h"
#include "booking/widgets/kd_bewegungsdaten.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QtTest>

using namespace kerfa::booking;

using namespace kerfa;
using kerfa::test::countRows;

// Qt Test runs each private slot as one test case, and every case builds its own Fixture, so no
// window, herd or database state carries from one case to the next.
class TestKdBewegungsdatenZugang : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        // Shared test context; the grid rows 1 and 2 hold the two animals shown below, which is
        // why the collective test can mark {1, 2}.
        kerfa::test::TestContext t;
        Fixture()
        {
            kerfa::test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 1, {}},
                                      {QStringLiteral("DE 2"), QStringLiteral("W"), 0, {}}});
        }
        // Sets Eingabemodus to the kind as text before the window is built, so window(6) opens on
        // kind 6 with "6" in the context; the hooks are empty and the last callback does nothing,
        // and the window must be active for the focus and Tab checks to mean anything, though only
        // a warning is given if it is not.
        std::unique_ptr<KD_Bewegungsdaten> window(int kind, FensterOeffner fenster = {})
        {
            t.ctx.Eingabemodus = QString::number(kind);
            auto w = std::make_unique<KD_Bewegungsdaten>(t.ctx, std::move(fenster), nullptr, booking::BookingHooks{},
                                                         [](AppContext &, qint64, const QString &, const QString &) {});
            w->show();
            QApplication::setActiveWindow(w.get());
            if (!QTest::qWaitForWindowActive(w.get()))
                qWarning("window not active");
            return w;
        }
    };

    // The entry field a label names (its accessible name is the label's caption).
    template<typename T>
    static T *field(QWidget *w, const QString &caption)
    {
        // Takes the first visible match, so a field of the same caption on a hidden page of
        // another kind is skipped; with no match qFatal ends the whole run, and the return after
        // it only satisfies the compiler.
        for (T *c : w->findChildren<T *>())
            if (c->accessibleName() == caption && c->isVisible())
                return c;
        qFatal("no field %s", qPrintable(caption));
        return nullptr;
    }

    static void store(QWidget *w)
    {
        // The store button is found by its object name "einfügen(0)" and clicked as the user
        // would, so the window's own store path runs.
        w->findChild<QPushButton *>(QStringLiteral("einfügen(0)"))->click();
    }

private slots:
    // Lowercase "x" and "y" together with Besamungs-Nr "0" must be refused, yet the boxes must
    // still show the corrected letters "K" and "N", so the user sees the correction even though no
    // Besamung row was written.
    void refusedStoreShowsTheCorrectedLetters()
    {
        Fixture f;
        auto w = f.window(1);
        field<QComboBox>(w.get(), QStringLiteral("Besamungsart N/K:"))->setCurrentText(QStringLiteral("x"));
        field<QComboBox>(w.get(), QStringLiteral("Embryotransfer J/N:"))->setCurrentText(QStringLiteral("y"));
        field<QLineEdit>(w.get(), QStringLiteral("Besamungs-Nr:"))->setText(QStringLiteral("0"));
        store(w.get());
        QVERIFY(f.t.ui.lastText().startsWith(QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...")));
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Besamung")), 0);
        QCOMPARE(field<QComboBox>(w.get(), QStringLiteral("Besamungsart N/K:"))->currentText(), QStringLiteral("K"));
        QCOMPARE(field<QComboBox>(w.get(), QStringLiteral("Embryotransfer J/N:"))->currentText(), QStringLiteral("N"));
    }

    // Both animals are marked and one Yes answer is queued for the question the window asks before
    // a collective store; the lowercase "n" must reach both stored rows as 'N' and be shown as
    // "N".
    void collectiveStoreShowsAndStoresTheCorrectedLetter()
    {
        Fixture f;
        auto w = f.window(2);
        f.t.grid.setMarked({1, 2});
        f.t.ui.answers.push_back(Ui::Answer::Yes);
        field<QComboBox>(w.get(), QStringLiteral("Erfolgreich J/N:"))->setCurrentText(QStringLiteral("n"));
        store(w.get());
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Traechtigkeitsfeststellung"), QStringLiteral("Erfolgreich = 'N'")), 2);
        QCOMPARE(field<QComboBox>(w.get(), QStringLiteral("Erfolgreich J/N:"))->currentText(), QStringLiteral("N"));
    }

    // The same box is used for two stores: "j" is stored as 'J', and then "q" is stored as 'N',
    // one row each, and after each store the box shows the letter that was written.
    void doctorShowsWhatWasStored()
    {
        Fixture f;
        auto w = f.window(6);
        auto *arzt = field<QComboBox>(w.get(), QStringLiteral("Arzt J/N:"));
        arzt->setCurrentText(QStringLiteral("j"));
        store(w.get());
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Gesundheitsdaten"), QStringLiteral("Arzt = 'J'")), 1);
        QCOMPARE(field<QComboBox>(w.get(), QStringLiteral("Arzt J/N:"))->currentText(), QStringLiteral("J"));
        arzt->setCurrentText(QStringLiteral("q"));
        store(w.get());
        QCOMPARE(countRows(f.t.db(), QStringLiteral("Gesundheitsdaten"), QStringLiteral("Arzt = 'N'")), 1);
        QCOMPARE(field<QComboBox>(w.get(), QStringLiteral("Arzt J/N:"))->currentText(), QStringLiteral("N"));
    }

    // Starting on kind 0, each button is toggled through its accessible action, as a screen reader
    // would, and the heading must follow the kind's spec; kinds 2, 6 and 1 are visited in turn, so
    // each toggle is a real change of page.
    void kindButtonCheckedThroughItsAccessibleActionSwitchesThePage()
    {
        Fixture f;
        auto w = f.window(0);
        auto *heading = w->findChild<QLabel *>(QStringLiteral("bezueber"));
        for (int kind : {2, 6, 1}) {
            auto *b = w->findChild<QRadioButton *>(QStringLiteral("schalterart(%1)").arg(kind));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            QVERIFY(iface && iface->actionInterface());
            QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(b->isChecked());
            QCOMPARE(heading->text(), booking::kindSpec(kind).heading);
        }
        // Checked in code, the same.
        w->findChild<QRadioButton *>(QStringLiteral("schalterart(7)"))->setChecked(true);
        QCOMPARE(heading->text(), booking::kindSpec(7).heading);
        // A click still switches once and keeps the entry of the new kind.
        w->findChild<QRadioButton *>(QStringLiteral("schalterart(2)"))->click();
        QCOMPARE(heading->text(), booking::kindSpec(2).heading);
    }

    // Tab from the first control of each kind, the notes included, reaches every button the kind
    // shows: no box keeps the focus for itself.
    void tabReachesEveryButtonOfEachKind_data()
    {
        // One data row per kind, from 0 to KindCount - 1, each named by that kind's heading.
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < booking::KindCount; ++kind)
            QTest::newRow(qPrintable(booking::kindSpec(kind).heading)) << kind;
    }

    void tabReachesEveryButtonOfEachKind()
    {
        QFETCH(int, kind);
        Fixture f;
        // The report of the events can be opened, as in the program: its button is enabled.
        auto w = f.window(kind, {{QStringLiteral("KB_Bewegungsbericht"), [](QWidget *) {}}});
        // Only buttons the user can reach by Tab are expected: visible, enabled and with Tab in
        // their focus policy.
        QSet<QString> buttons;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                buttons.insert(b->objectName());
        // These three buttons must be present in every kind, whatever else the kind shows.
        for (const char *name : {"hilfe", "cmdschließen", "list_beweg"})
            QVERIFY2(buttons.contains(QString::fromUtf8(name)), name);
        // The date box of the kind: the booking's, or the note's.
        QWidget *start = w->findChild<QLineEdit *>(kind == 9 ? QStringLiteral("tx(0)") : QStringLiteral("tdat"));
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);
        QSet<QString> reached;
        QStringList path;
        // Far more steps than the kind has controls: the walk goes round the window at least once.
        for (int i = 0; i < 120 && QApplication::focusWidget(); ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (focus->window() != w.get())
                QFAIL(qPrintable(QStringLiteral("Tab left the window for %1").arg(focus->window()->objectName())));
            path << focus->objectName();
            if (qobject_cast<QPushButton *>(focus))
                reached.insert(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Any expected button not met on the walk fails the case; the message names those buttons
        // and the first 40 steps of the walk.
        const QSet<QString> missing = buttons - reached;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("never reached: %1; walked: %2")
                                                   .arg(QStringList(missing.values()).join(u' '), path.mid(0, 40).join(u' '))));
        // In kind 9 the walk must pass through the notes box, and Tab there must move focus rather
        // than type a tab character into the text.
        if (kind == 9) {
            auto *note = w->findChild<QPlainTextEdit *>(QStringLiteral("tx(1)"));
            QVERIFY(note && path.contains(note->objectName()));
            QVERIFY(!note->toPlainText().contains(u'\t'));
        }
    }

    void everyDropDownIsNamedByItsLabel()
    {
        Fixture f;
        auto w = f.window(0);
        QStringList seen;
        // Kinds 0 to 8 are visited by clicking their buttons; for each visible drop-down, the
        // visible label whose buddy it is must carry the drop-down's accessible name, and the
        // accessible Label relation must report that same text.
        for (int kind = 0; kind <= 8; ++kind) {
            w->findChild<QRadioButton *>(QStringLiteral("schalterart(%1)").arg(kind))->click();
            for (QComboBox *c : w->findChildren<QComboBox *>()) {
                if (!c->isVisible())
                    continue;
                const QLabel *label = nullptr;
                for (const QLabel *l : w->findChildren<QLabel *>())
                    if (l->buddy() == c && l->isVisible())
                        label = l;
                QVERIFY2(label, qPrintable(c->objectName() + u' ' + c->accessibleName()));
                QCOMPARE(label->text(), c->accessibleName());
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
                const auto labels = iface->relations(QAccessible::Label);
                QVERIFY2(!labels.isEmpty(), qPrintable(c->accessibleName()));
                QCOMPARE(labels.first().first->text(QAccessible::Name), label->text());
                seen << label->text();
            }
        }
        // These captions must each have been met on some page, so a kind that showed none of its
        // drop-downs would fail here.
        for (const char *caption : {"Besamungsart N/K:", "Embryotransfer J/N:", "Erfolgreich J/N:", "Arzt J/N:",
                                    "Geschlecht:", "Mehrling:", "Embryo J/N:"})
            QVERIFY2(seen.contains(QString::fromUtf8(caption)), caption);
    }
};

// QTEST_MAIN provides main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestKdBewegungsdatenZugang)
#include "test_kd_bewegungsdaten_zugang.moc"
