#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace kerfa {

// The cell editor of a grid whose cells are typed into and taken over by Enter (the ear-tag
// stock, the milk-recording groups). Enter runs the window's check and store once
// (eingabeUebernehmen); a refused entry keeps the cell open with its text and the keyboard focus
// back in it, so Escape then only leaves the cell.
// Every other way out of the cell runs the same check and store first: Tab and Shift+Tab, the
// arrow keys up and down and the page keys, and the focus going elsewhere in the window (a click
// on another cell or on a control). Taken, the cell closes and the way out goes on (Tab opens the
// next cell, a click reaches what was clicked); refused, the cell stays open with its text and
// the focus, and the click that was to leave it reaches nothing, so no other cell opens and no
// control acts. Not checked: the focus going to another window (the cell has it again when its
// window comes back) and to the window's close control (Grundfenster::istSchliessknopf): the
// window's close drops what the open cell holds.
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
    // A way out of the cell: checks the editor's text (its message shown once) and stores it;
    // true when it was taken, and the cell then closes.
    virtual bool eingabeUebernehmen(QWidget *editor) = 0;
    // After an entry taken by Enter closed its cell.
    virtual void nachUebernahme(QWidget *editor) { Q_UNUSED(editor); }
    // The store the view asks for when it closes the cell itself (its current cell changed by the
    // program), as the toolkit's delegate does it.
    virtual void modelldatenSetzen(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
    {
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // Checks and stores the cell: taken, the cell closes with `hint` (true); refused, the focus
    // goes back into the cell (false).
    bool zelleVerlassen(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    // The focus left the cell for another control of its window.
    void fokusVerlassen(QWidget *editor, Qt::FocusReason grund);

    mutable bool m_prueft = false; // a check or store of the cell runs
    QPointer<QObject> m_klickfilter; // drops the click a refused cell was left by
};

} // namespace kerfa
