/*
 * Turns a line edit into the program's date box and provides the month calendar that fills such
 * boxes. einrichten makes a Datumsfeld owned by the box and passes key filtering, Enter as Tab,
 * select-all and the focus hooks to eingabefeldEinrichten with the decimal filter. Only when the
 * window gives no verlassen rule does it connect editingFinished to ergaenzen, which rewrites the
 * text through datumergaenzen. Monatskalender keeps one hidden calendar for a window and remembers
 * in m_ziel the box it was last opened for. A click or activation writes the day into that box.
 */
#include "datumsfeld.h"

#include "core/kxsubs.h"
#include "core/widgets/eingabefeld.h"
#include "core/widgets/kalender.h"
#include "core/widgets/steuerelemente.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

namespace kerfa {

// Parented to the box, so the object is deleted with it and no caller frees it.
Datumsfeld::Datumsfeld(QLineEdit *feld, std::function<QString()> bezugsdatum, std::function<void()> nachErgaenzen)
    : QObject(feld), m_feld(feld), m_bezugsdatum(std::move(bezugsdatum)), m_nachErgaenzen(std::move(nachErgaenzen))
{
}

Datumsfeld *Datumsfeld::einrichten(QLineEdit *feld, std::function<QString()> bezugsdatum,
                                   std::function<void()> nachErgaenzen)
{
    return einrichten(feld, Datumsverhalten{std::move(bezugsdatum), std::move(nachErgaenzen)});
}

Datumsfeld *Datumsfeld::einrichten(QLineEdit *feld, Datumsverhalten verhalten)
{
    auto *d = new Datumsfeld(feld, std::move(verhalten.bezugsdatum), std::move(verhalten.nachErgaenzen));
    // Read before verlassen is moved into Eingabeverhalten below, because a moved-from
    // std::function may be empty.
    const bool eigeneRegel = bool(verhalten.verlassen);
    // The third value is allesMarkieren.
    eingabefeldEinrichten(feld, Eingabeverhalten{Tastenfilter::Dezimal, verhalten.enterWieTab, true,
                                                 std::move(verhalten.verlassen), std::move(verhalten.betreten)});
    // editingFinished comes on Enter and on leaving the box.
    if (!eigeneRegel)
        connect(feld, &QLineEdit::editingFinished, d, &Datumsfeld::ergaenzen);
    return d;
}

QLineEdit *Datumsfeld::neu(const QString &name, const QString &beschriftung, QWidget *parent,
                           std::function<QString()> bezugsdatum, std::function<void()> nachErgaenzen)
{
    auto *feld = new QLineEdit(parent);
    feld->setObjectName(name);
    feld->setAccessibleName(beschriftung);
    einrichten(feld, std::move(bezugsdatum), std::move(nachErgaenzen));
    return feld;
}

// Also runs when the window is hidden in its destructor (the focus leaves the box) after the
// window's own members are gone: the windows' bezugsdatum functions read the context, not the window.
void Datumsfeld::ergaenzen()
{
    // nachErgaenzen runs after setText, so it sees the completed date.
    m_feld->setText(datumergaenzen(m_feld->text(), m_bezugsdatum ? m_bezugsdatum() : QString()));
    if (m_nachErgaenzen)
        m_nachErgaenzen();
}

Monatskalender::Monatskalender(QWidget *fenster, bool eingebettet, const QString &name)
    : QObject(fenster), m_fenster(fenster), m_kalender(new QCalendarWidget(fenster)), m_eingebettet(eingebettet)
{
    m_kalender->setObjectName(name);
    m_kalender->setAccessibleName(QStringLiteral("Kalender")); // the calendar has no caption of its own
    kalenderpfeileBenennen(m_kalender);
    // Embedded, it is a child that paints its own background over the inputs beneath it. Otherwise
    // it is a top-level popup window.
    if (eingebettet)
        m_kalender->setAutoFillBackground(true);
    else
        m_kalender->setWindowFlags(Qt::Popup);
    m_kalender->hide();
    // Both a click and activated, which is Enter or a double click, pick the day.
    connect(m_kalender, &QCalendarWidget::clicked, this, &Monatskalender::waehlen);
    connect(m_kalender, &QCalendarWidget::activated, this, &Monatskalender::waehlen);
}

QPushButton *Monatskalender::knopf(QLineEdit *feld, const QString &name, QWidget *parent)
{
    auto *b = kerfa::knopf(name, QStringLiteral("..."), parent);
    b->setAccessibleName(QStringLiteral("Kalender"));
    anbinden(b, feld);
    return b;
}

void Monatskalender::anbinden(QPushButton *knopf, QLineEdit *feld)
{
    // The button itself is the widget the calendar is placed beside.
    connect(knopf, &QPushButton::clicked, this, [this, feld, knopf] { umschalten(feld, knopf); });
    // textEdited comes only from user typing, not from waehlen's setText. The calendar hides only
    // when it was opened for this box.
    connect(feld, &QLineEdit::textEdited, this, [this, feld] {
        if (m_ziel == feld)
            verbergen();
    });
}

void Monatskalender::umschalten(QLineEdit *feld, QWidget *neben)
{
    // A press while the calendar is shown hides it, whichever box it was shown for.
    if (m_kalender->isVisible()) {
        verbergen();
        return;
    }
    m_ziel = feld;
    const QDate tag = datumlesen(feld->text());
    // Unreadable text keeps the day selected last time.
    if (tag.isValid())
        m_kalender->setSelectedDate(tag);
    if (m_platzFest) {
        // placed by the window
    } else if (m_eingebettet) {
        m_kalender->adjustSize();
        // Example: a 20-pixel button at x=300 gives x=324; in a 500-pixel window with a 250-pixel
        // calendar, x is clamped to 250, so the calendar stays inside the window.
        QPoint stelle = neben->mapTo(m_fenster, QPoint(neben->width() + 4, 0));
        stelle.setX(qMax(0, qMin(stelle.x(), m_fenster->width() - m_kalender->width())));
        stelle.setY(qMax(0, qMin(stelle.y(), m_fenster->height() - m_kalender->height())));
        m_kalender->move(stelle);
    } else {
        m_kalender->adjustSize();
        // As a popup it uses screen coordinates, directly under the button.
        m_kalender->move(neben->mapToGlobal(QPoint(0, neben->height())));
    }
    // Keeps an embedded calendar above sibling controls.
    m_kalender->raise();
    m_kalender->show();
}

void Monatskalender::verbergen()
{
    m_kalender->hide();
}

void Monatskalender::waehlen(QDate tag)
{
    m_kalender->hide();
    if (!m_ziel)
        return;
    // setText emits neither textEdited nor editingFinished, so this write neither hides nor
    // completes anything itself.
    m_ziel->setText(tag.toString(QStringLiteral("dd.MM.yyyy")));
    m_ziel->setFocus();
    emit gewaehlt(m_ziel, tag);
}

} // namespace kerfa
