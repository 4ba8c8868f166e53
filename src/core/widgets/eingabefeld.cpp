/*
 * Installs one event filter per entry box to enforce an Eingabeverhalten. The filter is owned by
 * the box and also watches an editable combo box's inner line edit, so key presses from either
 * reach taste. Focus events act only for the box itself. Enter becomes a Tab key event sent to the
 * watched object. Printable characters go through tasteziffer, tastedezimal or tastetext and are
 * then passed on, swallowed, or inserted as another character.
 */
#include "eingabefeld.h"

#include "core/kxsubs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace kerfa {

namespace {

class Eingabefilter : public QObject
{
public:
    Eingabefilter(QWidget *feld, Eingabeverhalten verhalten)
        : QObject(feld), m_feld(feld), m_verhalten(std::move(verhalten))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return taste(watched, static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            // Focus events of a combo's inner line edit are ignored, so betreten and verlassen run
            // once per box.
            if (watched != m_feld)
                return false;
            if (m_verhalten.allesMarkieren)
                if (QLineEdit *edit = textzeile())
                    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            if (m_verhalten.betreten)
                m_verhalten.betreten();
            return false;
        case QEvent::FocusOut: {
            if (watched != m_feld)
                return false;
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Switching to another application, or a popup taking the focus, does not run
            // verlassen.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_verhalten.verlassen)
                m_verhalten.verlassen();
            return false;
        }
        default:
            return false;
        }
    }

private:
    QLineEdit *textzeile() const
    {
        if (auto *edit = qobject_cast<QLineEdit *>(m_feld))
            return edit;
        if (auto *combo = qobject_cast<QComboBox *>(m_feld))
            return combo->lineEdit();
        return nullptr;
    }

    bool taste(QObject *watched, QKeyEvent *event)
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (!m_verhalten.enterWieTab)
                return false;
            // A combo box's open list takes Enter itself.
            if (auto *combo = qobject_cast<QComboBox *>(m_feld); combo && combo->view()->isVisible())
                return false;
            // The made-up Tab has no modifiers and moves forward. Returning true swallows the
            // Enter.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(watched, &tab);
            return true;
        }
        if (m_verhalten.filter == Tastenfilter::Keiner)
            return false;
        // Shortcuts pass unfiltered.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = event->text();
        // Empty or multi-character text, such as non-text keys or composed input, passes.
        if (text.size() != 1)
            return false;
        const int code = text.at(0).unicode();
        // Control characters below 32 and DEL pass.
        if (code < 32 || code == 127)
            return false; // editing keys
        int neu = code;
        switch (m_verhalten.filter) {
        case Tastenfilter::Ziffern: neu = tasteziffer(code); break;
        case Tastenfilter::Dezimal: neu = tastedezimal(code); break;
        case Tastenfilter::Text: neu = tastetext(code); break;
        case Tastenfilter::Keiner: break;
        }
        // An unchanged character gets normal handling. 0 swallows the key; any other result is
        // inserted instead, e.g. "," as ".".
        if (neu == code)
            return false;
        if (neu != 0)
            if (QLineEdit *edit = textzeile())
                edit->insert(QString(QChar(neu)));
        return true;
    }

    QWidget *m_feld;
    Eingabeverhalten m_verhalten;
};

} // namespace

void eingabefeldEinrichten(QWidget *feld, Eingabeverhalten verhalten)
{
    auto *filter = new Eingabefilter(feld, std::move(verhalten));
    feld->installEventFilter(filter);
    // A combo box's keys arrive at its line edit, so the same filter is installed there too.
    if (auto *combo = qobject_cast<QComboBox *>(feld); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

void eingabefeldEinrichten(QLineEdit *feld, Tastenfilter filter, bool enterWieTab, std::function<void()> verlassen,
                           std::function<void()> betreten)
{
    // The cast selects the Eingabeverhalten overload; allesMarkieren is always true here.
    eingabefeldEinrichten(static_cast<QWidget *>(feld),
                          Eingabeverhalten{filter, enterWieTab, true, std::move(verlassen), std::move(betreten)});
}

} // namespace kerfa
