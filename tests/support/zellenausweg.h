#pragma once

// The ways a user leaves a grid cell being typed into, for table-driven window tests: the keys
// (to the widget with the keyboard focus) and a click on another row or on a control of the
// window.

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace kerfa::test {

enum class Zellenausweg { Eingabetaste, Tab, UmschaltTab, PfeilHoch, PfeilRunter, KlickAufZeile, KlickAufKnopf };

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
}

// Leaves the cell with the keyboard focus the given way: a key to the focused widget, a click on
// the first cell of `zeile` in `tabelle`, or a click on `knopf`.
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
    }
}

} // namespace kerfa::test
