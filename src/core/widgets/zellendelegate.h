#pragma once

#include <QStyledItemDelegate>

namespace kerfa {

// The cell editor of a grid whose cells are typed into and taken over by Enter (the ear-tag
// stock, the milk-recording groups). Enter runs the window's check and store once
// (eingabeUebernehmen); a refused entry keeps the cell open with its text and the keyboard focus
// back in it, so Escape then only leaves the cell. The check's message box takes the focus:
// the toolkit's delegate would take that focus-out for leaving the cell, store the text a
// second time (a second box under the first) and close the cell; while the check runs, the
// focus-out neither stores nor closes, and a store the toolkit asks for meanwhile is skipped.
class Zellendelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // True while the check or store of the open cell runs.
    bool prueftGerade() const { return m_prueft; }

protected:
    // Enter in the cell: checks the editor's text (its message shown once) and stores it; true
    // when it was taken, and the cell then closes.
    virtual bool eingabeUebernehmen(QWidget *editor) = 0;
    // After a taken entry closed its cell.
    virtual void nachUebernahme(QWidget *editor) { Q_UNUSED(editor); }
    // The store of a cell that is left otherwise (a click elsewhere), as the toolkit's delegate does it.
    virtual void modelldatenSetzen(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
    {
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    mutable bool m_prueft = false; // a check or store of the cell runs
};

} // namespace kerfa
