#include "eingabefeld.h"

#include "core/kxsubs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace kerfa {

namespace {

class Eingabefilter : public QObject
{
public:
    Eingabefilter(QLineEdit *feld, Tastenfilter filter, bool enterWieTab, std::function<void()> verlassen,
                  std::function<void()> betreten)
        : QObject(feld), m_feld(feld), m_filter(filter), m_enterWieTab(enterWieTab),
          m_verlassen(std::move(verlassen)), m_betreten(std::move(betreten))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_feld)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return taste(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            QTimer::singleShot(0, m_feld, &QLineEdit::selectAll);
            if (m_betreten)
                m_betreten();
            return false;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_verlassen)
                m_verlassen();
            return false;
        }
        default:
            return false;
        }
    }

private:
    bool taste(QKeyEvent *event)
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (!m_enterWieTab)
                return false;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(m_feld, &tab);
            return true;
        }
        if (m_filter == Tastenfilter::Keiner)
            return false;
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = event->text();
        if (text.size() != 1)
            return false;
        const int code = text.at(0).unicode();
        if (code < 32 || code == 127)
            return false; // editing keys
        int neu = code;
        switch (m_filter) {
        case Tastenfilter::Ziffern: neu = tasteziffer(code); break;
        case Tastenfilter::Dezimal: neu = tastedezimal(code); break;
        case Tastenfilter::Text: neu = tastetext(code); break;
        case Tastenfilter::Keiner: break;
        }
        if (neu == code)
            return false;
        if (neu != 0)
            m_feld->insert(QString(QChar(neu)));
        return true;
    }

    QLineEdit *m_feld;
    Tastenfilter m_filter;
    bool m_enterWieTab;
    std::function<void()> m_verlassen;
    std::function<void()> m_betreten;
};

} // namespace

void eingabefeldEinrichten(QLineEdit *feld, Tastenfilter filter, bool enterWieTab, std::function<void()> verlassen,
                           std::function<void()> betreten)
{
    feld->installEventFilter(
        new Eingabefilter(feld, filter, enterWieTab, std::move(verlassen), std::move(betreten)));
}

} // namespace kerfa
