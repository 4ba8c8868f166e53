#include "zellendelegate.h"

#include "core/widgets/grundfenster.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableView>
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

// The view a cell editor stands in (its parent is the view's viewport).
QAbstractItemView *ansichtVon(const QWidget *editor)
{
    for (QWidget *w = editor ? editor->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *ansicht = qobject_cast<QAbstractItemView *>(w))
            return ansicht;
    return nullptr;
}

// The cell an editor is open in: the one its view placed it over.
QModelIndex zelleVon(const QWidget *editor)
{
    QAbstractItemView *ansicht = ansichtVon(editor);
    if (!ansicht)
        return {};
    const QModelIndex zelle = ansicht->indexAt(editor->geometry().center());
    return zelle.isValid() ? zelle : ansicht->currentIndex();
}

// The control of `fenster` whose shortcut `folge` is and that the shortcut reaches now (a shown,
// enabled button with it as its mnemonic or shortcut, an enabled QShortcut of a shown widget);
// null when none.
QObject *kuerzelZiel(const QWidget *fenster, const QKeySequence &folge)
{
    for (QAbstractButton *knopf : fenster->findChildren<QAbstractButton *>())
        if (knopf->window() == fenster && knopf->isVisible() && knopf->isEnabled() && knopf->shortcut() == folge)
            return knopf;
    for (QShortcut *kuerzel : fenster->findChildren<QShortcut *>()) {
        const auto *besitzer = qobject_cast<const QWidget *>(kuerzel->parent());
        if (kuerzel->isEnabled() && kuerzel->keys().contains(folge) && besitzer && besitzer->window() == fenster
            && besitzer->isVisible())
            return kuerzel;
    }
    return nullptr;
}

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

bool Zellendelegate::zelleVerlassen(QWidget *editor, Ausweg weg)
{
    QPointer<QWidget> zelle(editor);
    const QPersistentModelIndex index = zelleVon(editor);
    bool genommen = false;
    {
        const QScopedValueRollback<bool> laeuft(m_prueft, true);
        genommen = eingabeUebernehmen(editor);
    }
    if (!zelle)
        return genommen;
    if (genommen) {
        // The view is given no hint to go on to another cell itself: its next and previous item
        // go on into the next or previous row (and from the last row to the first).
        emit closeEditor(editor, weg == Ausweg::Eingabetaste ? QAbstractItemDelegate::SubmitModelCache
                                                             : QAbstractItemDelegate::NoHint);
        if (zelle)
            nachUebernahme(editor, index, weg);
        return true;
    }
    // Back to the typed text, as it was before the box took the focus.
    editor->setFocus(Qt::OtherFocusReason);
    return false;
}

bool Zellendelegate::nachUebernahme(QWidget *editor, const QModelIndex &zelle, Ausweg weg)
{
    if (weg != Ausweg::Tab && weg != Ausweg::UmschaltTab)
        return false;
    const QModelIndex naechste = zelleDerZeile(editor, zelle, 1);
    if (weg == Ausweg::Tab)
        return zelleOeffnen(editor, naechste);
    // The row's last cell ends the entry, also when it is left backwards.
    return naechste.isValid() && zelleOeffnen(editor, zelleDerZeile(editor, zelle, -1));
}

bool Zellendelegate::zelleOeffnen(QWidget *editor, const QModelIndex &zelle) const
{
    QAbstractItemView *ansicht = ansichtVon(editor);
    if (!ansicht || !zelle.isValid() || !(zelle.flags() & Qt::ItemIsEditable))
        return false;
    ansicht->setCurrentIndex(zelle);
    ansicht->edit(zelle);
    return ansicht->indexWidget(zelle) != nullptr;
}

QModelIndex Zellendelegate::zelleDerZeile(QWidget *editor, const QModelIndex &zelle, int schritt) const
{
    if (!zelle.isValid())
        return {};
    const auto *tabelle = qobject_cast<QTableView *>(ansichtVon(editor));
    const int spalten = zelle.model()->columnCount(zelle.parent());
    for (int spalte = zelle.column() + schritt; spalte >= 0 && spalte < spalten; spalte += schritt) {
        const QModelIndex i = zelle.siblingAtColumn(spalte);
        if ((i.flags() & Qt::ItemIsEditable) && !(tabelle && tabelle->isColumnHidden(spalte)))
            return i;
    }
    return {};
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
    if (!zelleVerlassen(editor, Ausweg::Anderer) && grund == Qt::MouseFocusReason && !m_klickfilter)
        m_klickfilter = new Klickverwerfer(editor, this);
}

bool Zellendelegate::kuerzelAbfangen(QWidget *editor, const QKeyEvent *taste)
{
    // Alt with a letter, not AltGr (Ctrl+Alt), which types characters.
    const Qt::KeyboardModifiers mit = taste->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mit != Qt::AltModifier)
        return false;
    QObject *ziel = kuerzelZiel(editor->window(), QKeySequence(taste->keyCombination()));
    if (!ziel)
        return false;
    // The window's close drops the cell with the window.
    if (auto *steuerelement = qobject_cast<QWidget *>(ziel); steuerelement && Grundfenster::istSchliessknopf(steuerelement))
        return false;
    // While the check's box stands in front of the window the shortcut reaches nothing.
    if (!m_prueft && zelleVerlassen(editor, Ausweg::Anderer))
        return false;
    m_geschluckt = taste->keyCombination();
    return true;
}

bool Zellendelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (kuerzelAbfangen(editor, static_cast<QKeyEvent *>(event))) {
            // Taken as the editor's own key, so the shortcut does not fire; its key press is
            // eaten below.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (m_geschluckt) {
            const bool geschluckt = *m_geschluckt == taste->keyCombination();
            m_geschluckt.reset();
            if (geschluckt)
                return true;
        }
        switch (taste->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The check shows its own box; the cell stays what it is until the answer is in.
            if (m_prueft)
                return true;
            zelleVerlassen(editor, Ausweg::Eingabetaste);
            return true;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!m_prueft) {
                const bool zurueck = taste->key() == Qt::Key_Backtab || (taste->modifiers() & Qt::ShiftModifier);
                zelleVerlassen(editor, zurueck ? Ausweg::UmschaltTab : Ausweg::Tab);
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
            return m_prueft || !zelleVerlassen(editor, Ausweg::Anderer);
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
