#pragma once

// Answers every box of the program (QtUi's) that opens while the object lives, as a user does:
// once a box stands on the screen as the active window, a key (Enter unless told) goes to the
// widget with the keyboard focus. Keeps each box's text in the order the boxes opened, so a
// test sees how many boxes one key of the user brought up.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace kerfa::test {

class KastenZaehler
{
public:
    explicit KastenZaehler(Qt::Key taste = Qt::Key_Return) : m_taste(taste)
    {
        m_uhr.setInterval(5);
        QObject::connect(&m_uhr, &QTimer::timeout, [this] { nachsehen(); });
        m_uhr.start();
    }

    // The texts of the boxes answered, in order (without the breaks the box puts into long words).
    QStringList texte;
    // The button each box had the keyboard focus on when the key went to it (NoButton: none).
    QList<QDialogButtonBox::StandardButton> fokus;

private:
    void nachsehen()
    {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        const QString art = m->objectName();
        if (art != u"meldung" && art != u"frage" && art != u"eingabe")
            return;
        // A box opened while another was being activated: the window system makes the topmost
        // box active, which the offscreen platform leaves to the test.
        if (QApplication::activeWindow() != m) {
            m->activateWindow();
            return;
        }
        for (const QPointer<QWidget> &b : std::as_const(m_beantwortet))
            if (b == m)
                return;
        m_beantwortet.append(m);
        const auto *text = m->findChild<QLabel *>(QStringLiteral("text"));
        texte.append(text ? QString(text->text()).remove(QChar(0x200B)) : QString());
        QWidget *f = QApplication::focusWidget();
        if (f && f->window() != m)
            f = nullptr;
        const auto *knoepfe = m->findChild<QDialogButtonBox *>();
        const auto *knopf = qobject_cast<QAbstractButton *>(f);
        fokus.append(knoepfe && knopf ? knoepfe->standardButton(const_cast<QAbstractButton *>(knopf))
                                      : QDialogButtonBox::NoButton);
        QTest::keyClick(f ? f : m, m_taste);
    }

    Qt::Key m_taste;
    QTimer m_uhr;
    QList<QPointer<QWidget>> m_beantwortet;
};

} // namespace kerfa::test
