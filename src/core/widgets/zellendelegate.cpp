#include "zellendelegate.h"

#include "core/widgets/grundfenster.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace kerfa {

namespace {

// Drops the click that took the focus out of a refused cell. The focus changes before the
// clicked widget gets the press; the press, and the release and double click after it, would
// make another cell current (which closes this one) or press the clicked button. They do not
// reach the cell's window while the filter lives: until the release has passed, or until the
// program is back in its event loop (the release came while the check's box stood in front of
// the window).
class Klickverwerfer : public QObject
{
public:
    Klickverwerfer(QWidget *zelle, QObject *parent) : QObject(parent), m_zelle(zelle), m_fenster(zelle->window())
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { beenden(); });
    }
    ~Klickverwerfer() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        auto *w = qobject_cast<QWidget *>(object);
        if (!w || !m_fenster || w->window() != m_fenster || (m_zelle && (w == m_zelle || m_zelle->isAncestorOf(w))))
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            beenden();
        return true;
    }

private:
    void beenden()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_zelle;
    QPointer<QWidget> m_fenster;
};

} // namespace

void Zellendelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // A store the toolkit asks for while the check of the cell runs (its box took the focus)
    // would run the check a second time.
    if (m_prueft)
        return;
    // A store of the view's own (its current cell changed) whose check shows a box: that box's
    // focus-out does not store again either.
    const QScopedValueRollback<bool> laeuft(m_prueft, true);
    modelldatenSetzen(editor, model, index);
}

bool Zellendelegate::zelleVerlassen(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QPointer<QWidget> zelle(editor);
    bool genommen = false;
    {
        const QScopedValueRollback<bool> laeuft(m_prueft, true);
        genommen = eingabeUebernehmen(editor);
    }
    if (!zelle)
        return genommen;
    if (genommen) {
        emit closeEditor(editor, hint);
        return true;
    }
    // Back to the typed text, as it was before the box took the focus.
    editor->setFocus(Qt::OtherFocusReason);
    return false;
}

void Zellendelegate::fokusVerlassen(QWidget *editor, Qt::FocusReason grund)
{
    // Another window in front (another program, a window of this one) or a menu: the cell keeps
    // its place and has the focus again when its window is active again.
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
        return;
    QWidget *ziel = QApplication::focusWidget();
    if (!ziel || ziel == editor || editor->isAncestorOf(ziel) || ziel->window() != editor->window())
        return;
    // The window's close drops the cell with the window.
    if (Grundfenster::istSchliessknopf(ziel))
        return;
    if (!zelleVerlassen(editor, QAbstractItemDelegate::NoHint) && grund == Qt::MouseFocusReason && !m_klickfilter)
        m_klickfilter = new Klickverwerfer(editor, this);
}

bool Zellendelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *taste = static_cast<QKeyEvent *>(event);
        switch (taste->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The check shows its own box; the cell stays what it is until the answer is in.
            if (m_prueft)
                return true;
            QPointer<QWidget> zelle(editor);
            if (zelleVerlassen(editor, QAbstractItemDelegate::SubmitModelCache) && zelle)
                nachUebernahme(editor);
            return true;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!m_prueft) {
                const bool zurueck = taste->key() == Qt::Key_Backtab || (taste->modifiers() & Qt::ShiftModifier);
                zelleVerlassen(editor, zurueck ? QAbstractItemDelegate::EditPreviousItem
                                               : QAbstractItemDelegate::EditNextItem);
            }
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A line of text has no use for these keys: they go on to the grid, which makes another
            // row current. Taken, the cell is closed and the key goes on; refused, it goes nowhere.
            if (!qobject_cast<QLineEdit *>(editor))
                break;
            return m_prueft || !zelleVerlassen(editor, QAbstractItemDelegate::NoHint);
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut:
        // The check's box took the focus: the cell is not left. Otherwise the focus went to
        // another control: the cell is checked and closed or kept here, not by the toolkit.
        if (!m_prueft)
            fokusVerlassen(editor, static_cast<QFocusEvent *>(event)->reason());
        return false;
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
