#include "zellendelegate.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace kerfa {

void Zellendelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // A store the toolkit asks for while the check of an Enter runs (its box took the focus)
    // would run the check a second time.
    if (m_prueft)
        return;
    // A store of its own (Tab, a click elsewhere) whose check shows a box: that box's focus-out
    // does not store again either.
    const QScopedValueRollback<bool> laeuft(m_prueft, true);
    modelldatenSetzen(editor, model, index);
}

bool Zellendelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
            break;
        // The check shows its own box; the cell stays what it is until the answer is in.
        if (m_prueft)
            return true;
        QPointer<QWidget> zelle(editor);
        bool genommen = false;
        {
            const QScopedValueRollback<bool> laeuft(m_prueft, true);
            genommen = eingabeUebernehmen(editor);
        }
        if (!zelle)
            return true;
        if (genommen) {
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            nachUebernahme(editor);
        } else {
            // Back to the typed text, as it was before the box took the focus.
            editor->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        // The check's box took the focus: the cell is not left.
        if (m_prueft)
            return false;
        break;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace kerfa
