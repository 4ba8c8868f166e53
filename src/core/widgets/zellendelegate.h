#pragma once

#include <QKeyCombination>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemView;
class QKeyEvent;

namespace kerfa {

// The cell editor of a grid whose cells are typed into and taken over by Enter (the ear-tag
// stock, the milk-recording groups). Enter runs the window's check and store once
// (eingabeUebernehmen); a refused entry keeps the cell open with its text and the keyboard focus
// back in it, so Escape then only leaves the cell.
// Every other way out of the cell runs the same check and store first: Tab and Shift+Tab, the
// arrow keys up and down and the page keys, an Alt+letter shortcut of a control of the window (a
// button's mnemonic, a QShortcut), and the focus going elsewhere in the window (a click on
// another cell or on a control). Taken, the cell closes and the way out goes on (a click reaches
// what was clicked, a shortcut presses its button); refused, the cell stays open with its text
// and the focus, and the click or shortcut that was to leave it reaches nothing, so no other cell
// opens and no control acts. Not checked: the focus going to another window (the cell has it
// again when its window comes back), and the focus or an Alt+letter going to the window's close
// control (Grundfenster::istSchliessknopf): the window's close drops what the open cell holds.
// What follows a taken entry is nachUebernahme's: Tab opens the next cell of the same row,
// Shift+Tab the one before it, and no way out opens a cell of another row; the row's last cell
// ends the entry whichever way it is left, and the grid is browsing again, as after Enter.
// The check's message box takes the focus: the toolkit's delegate would take that focus-out for
// leaving the cell, store the text a second time (a second box under the first) and close the
// cell; while the check runs, the focus-out neither stores nor closes, and a store the toolkit
// asks for meanwhile is skipped.
class Zellendelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // True while the check or store of the open cell runs.
    bool prueftGerade() const { return m_prueft; }

protected:
    // How a taken cell was left.
    enum class Ausweg { Eingabetaste, Tab, UmschaltTab, Anderer };

    // A way out of the cell: checks the editor's text (its message shown once) and stores it;
    // true when it was taken, and the cell then closes.
    virtual bool eingabeUebernehmen(QWidget *editor) = 0;
    // After an entry taken by `weg` closed its cell `zelle`: opens the cell the way goes on to
    // and says whether it did. Tab opens the next editable cell of the row, Shift+Tab the one
    // before it, except from the row's last one; Enter and the other ways open none (an arrow
    // key or a click go on to the grid themselves).
    virtual bool nachUebernahme(QWidget *editor, const QModelIndex &zelle, Ausweg weg);
    // The store the view asks for when it closes the cell itself (its current cell changed by the
    // program), as the toolkit's delegate does it.
    virtual void modelldatenSetzen(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
    {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    // Makes `zelle` the current cell of the editor's view and opens it; false when it opened no
    // cell (an invalid index, a cell that cannot be edited).
    bool zelleOeffnen(QWidget *editor, const QModelIndex &zelle) const;
    // The next (schritt 1) or previous (-1) cell of `zelle`'s row that is shown and editable;
    // invalid at the row's end.
    QModelIndex zelleDerZeile(QWidget *editor, const QModelIndex &zelle, int schritt) const;

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Checks and stores the cell: taken, the cell closes and nachUebernahme follows (true);
    // refused, the focus goes back into the cell (false).
    bool zelleVerlassen(QWidget *editor, Ausweg weg);
    // The focus left the cell for another control of its window.
    void fokusVerlassen(QWidget *editor, Qt::FocusReason grund);
    // An Alt+letter shortcut of a control of the cell's window: true when the check refused the
    // cell and the shortcut is to be eaten.
    bool kuerzelAbfangen(QWidget *editor, const QKeyEvent *taste);

    mutable bool m_prueft = false; // a check or store of the cell runs
    QPointer<QObject> m_klickfilter; // drops the click a refused cell was left by
    // The key of a shortcut eaten for a refused cell: its key press that follows is eaten too.
    std::optional<QKeyCombination> m_geschluckt;
};

} // namespace kerfa
