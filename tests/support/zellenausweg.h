#pragma once

// The ways a user leaves a grid cell being typed into, for table-driven window tests: the keys
// (to the widget with the keyboard focus), a click on another row or on a control of the window,
// and a button's Alt+letter.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

namespace kerfa::test {

enum class Zellenausweg { Eingabetaste, Tab, UmschaltTab, PfeilHoch, PfeilRunter, KlickAufZeile, KlickAufKnopf, KuerzelDesKnopfs };

// The ways that press the button given to zelleVerlassen.
inline bool erreichtKnopf(Zellenausweg ausweg)
{
    return ausweg == Zellenausweg::KlickAufKnopf || ausweg == Zellenausweg::KuerzelDesKnopfs;
}

// The data column "ausweg" (an int of Zellenausweg), one row per way out.
inline void zellenauswegeAnlegen()
{
    QTest::addColumn<int>("ausweg");
    QTest::newRow("Eingabetaste") << int(Zellenausweg::Eingabetaste);
    QTest::newRow("Tab") << int(Zellenausweg::Tab);
    QTest::newRow("Umschalt+Tab") << int(Zellenausweg::UmschaltTab);
    QTest::newRow("Pfeil hoch") << int(Zellenausweg::PfeilHoch);
    QTest::newRow("Pfeil runter") << int(Zellenausweg::PfeilRunter);
    QTest::newRow("Klick auf Zeile 1") << int(Zellenausweg::KlickAufZeile);
    QTest::newRow("Klick auf einen Knopf") << int(Zellenausweg::KlickAufKnopf);
    QTest::newRow("Alt-Kürzel eines Knopfs") << int(Zellenausweg::KuerzelDesKnopfs);
}

// The Alt+letter of the button: its mnemonic; a button without one is given the Alt+letter of
// the first letter of its text that no other button of its window has (what a "&" before that
// letter gives it), so the shortcut presses it and nothing else.
inline QKeySequence knopfkuerzel(QAbstractButton *knopf)
{
    if (!knopf->shortcut().isEmpty())
        return knopf->shortcut();
    QList<QKeySequence> vergeben;
    for (const QAbstractButton *b : knopf->window()->findChildren<QAbstractButton *>())
        vergeben << b->shortcut();
    for (const QChar c : knopf->text()) {
        if (!c.isLetter())
            continue;
        const QKeySequence kuerzel = QKeySequence::mnemonic(QStringLiteral("&") + c);
        if (!kuerzel.isEmpty() && !vergeben.contains(kuerzel)) {
            knopf->setShortcut(kuerzel);
            return kuerzel;
        }
    }
    return {};
}

// Leaves the cell with the keyboard focus the given way: a key to the focused widget, a click on
// the first cell of `zeile` in `tabelle`, a click on `knopf` or its Alt+letter (knopfkuerzel) to
// the focused widget, after which the button's press has run out (it acts once its animation
// ends).
inline void zelleVerlassen(Zellenausweg ausweg, QAbstractItemView *tabelle, int zeile, QWidget *knopf)
{
    QWidget *fokus = QApplication::focusWidget();
    switch (ausweg) {
    case Zellenausweg::Eingabetaste:
        QTest::keyClick(fokus, Qt::Key_Return);
        break;
    case Zellenausweg::Tab:
        QTest::keyClick(fokus, Qt::Key_Tab);
        break;
    case Zellenausweg::UmschaltTab:
        // What the keyboard sends for Shift+Tab.
        QTest::keyClick(fokus, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Zellenausweg::PfeilHoch:
        QTest::keyClick(fokus, Qt::Key_Up);
        break;
    case Zellenausweg::PfeilRunter:
        QTest::keyClick(fokus, Qt::Key_Down);
        break;
    case Zellenausweg::KlickAufZeile:
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {},
                          tabelle->visualRect(tabelle->model()->index(zeile, 0)).center());
        break;
    case Zellenausweg::KlickAufKnopf:
        QTest::mouseClick(knopf, Qt::LeftButton);
        break;
    case Zellenausweg::KuerzelDesKnopfs: {
        auto *b = qobject_cast<QAbstractButton *>(knopf);
        QVERIFY2(b, "the Alt+letter way needs a button");
        const QKeySequence kuerzel = knopfkuerzel(b);
        QVERIFY2(!kuerzel.isEmpty(), qPrintable(QStringLiteral("no free Alt+letter for %1").arg(b->text())));
        QTest::keyClick(fokus, kuerzel[0].key(), kuerzel[0].keyboardModifiers());
        QTRY_VERIFY(!b->isDown());
        break;
    }
    }
}

} // namespace kerfa::test
