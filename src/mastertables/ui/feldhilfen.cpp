/*
 * Builds the controls of the master-table windows and attaches keyboard behaviour to single
 * fields. feldverhaltenSetzen installs a Feldfilter, owned by the field, that can turn Enter into
 * Tab, pass typed characters through a filter function that drops or replaces them, and select all
 * text on focus. knopf and textfeld create named buttons and line edits. AufAb is a focus-less
 * pair of arrow buttons that emits schritt(1) or schritt(-1).
 */
#include "feldhilfen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kerfa::mastertables {

namespace {

class Feldfilter : public QObject
{
public:
    // The filter is a child of the field, so it is deleted together with the field. The behaviour
    // is held as its own copy.
    Feldfilter(QWidget *feld, Feldverhalten verhalten) : QObject(feld), m_feld(feld), m_verhalten(std::move(verhalten)) {}

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Enter becomes Tab only when enterWeiter is set; otherwise the key takes the normal
            // path below.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_verhalten.enterWeiter) {
                // A combo box's open list takes Enter itself.
                if (auto *combo = qobject_cast<QComboBox *>(m_feld); combo && combo->view()->isVisible())
                    return false;
                // A Tab press is sent to the object that got the Enter, which may be a combo box's
                // inner line edit, and the Enter itself is swallowed.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(obj, &tab);
                return true;
            }
            const QString text = key->text();
            // Only keys that type exactly one character without Ctrl reach the filter function, so
            // shortcuts and keys without text pass untouched.
            if (m_verhalten.tastenfilter && text.size() == 1 && !key->modifiers().testFlag(Qt::ControlModifier)) {
                const int code = text.at(0).unicode();
                // A result of 0 drops the key. A different code is sent in place of the typed one.
                // The same code lets the original key through.
                const int neu = m_verhalten.tastenfilter(code);
                if (neu == 0)
                    return true;
                if (neu != code) {
                    // The replacement keeps the key code and modifiers and passes this filter
                    // again. For it to get through, the filter function must return the replaced
                    // code unchanged.
                    QKeyEvent ersatz(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(neu)));
                    QApplication::sendEvent(obj, &ersatz);
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusIn && m_verhalten.allesMarkieren) {
            QLineEdit *edit = qobject_cast<QLineEdit *>(m_feld);
            if (!edit)
                if (auto *combo = qobject_cast<QComboBox *>(m_feld))
                    edit = combo->lineEdit();
            // selectAll is run through a zero timer so that it happens after the event that gave
            // the focus has been handled.
            if (edit)
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        return false;
    }

private:
    QWidget *m_feld;
    Feldverhalten m_verhalten;
};

} // namespace

void feldverhaltenSetzen(QWidget *feld, const Feldverhalten &verhalten)
{
    auto *filter = new Feldfilter(feld, verhalten);
    feld->installEventFilter(filter);
    // An editable combo box gets its keys through its inner line edit, so the same filter is
    // installed there as well.
    if (auto *combo = qobject_cast<QComboBox *>(feld); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

QPushButton *knopf(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With autoDefault off, the button does not become the dialog's default button and so is not
    // pressed by Enter.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *textfeld(const QString &name, const QString &beschriftung, int maxLaenge, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(beschriftung);
    // A maximum of 0 or less leaves the line edit's own limit in place.
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    return e;
}

AufAb::AufAb(const QString &name, const QString &beschriftung, QWidget *parent)
    : QWidget(parent), m_hoch(new QToolButton(this)), m_runter(new QToolButton(this))
{
    setObjectName(name);
    setAccessibleName(beschriftung);
    m_hoch->setArrowType(Qt::UpArrow);
    m_runter->setArrowType(Qt::DownArrow);
    m_hoch->setAccessibleName(beschriftung + QStringLiteral(" +1"));
    m_runter->setAccessibleName(beschriftung + QStringLiteral(" -1"));
    // The arrows take no focus, so clicking them keeps the cursor in the field they change.
    m_hoch->setFocusPolicy(Qt::NoFocus);
    m_runter->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_hoch);
    layout->addWidget(m_runter);
    connect(m_hoch, &QToolButton::clicked, this, [this] { emit schritt(1); });
    connect(m_runter, &QToolButton::clicked, this, [this] { emit schritt(-1); });
}

} // namespace kerfa::mastertables
