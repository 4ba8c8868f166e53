/*
 * Factory functions that build the program's Qt controls, each with its object name, and most with
 * an accessible name and a parent. The labels share textanzeige as their base. Entry and choice
 * fields hand their behaviour on to eingabefeldEinrichten. ziffernbreite sizes a line edit for a
 * given number of digits through the widget's style, so the frame matches the one the field really
 * draws.
 */
#include "steuerelemente.h"

#include "core/widgets/bedienhilfen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kerfa {

// Uses the window's current size, so it belongs after the window is sized. For example, a 400×300
// window on an available area of 1920×1040 at (0,0) moves to (959,519) − (199,149) = (760,370). It
// does nothing when the window has no screen.
void aufBildschirmZentrieren(QWidget *fenster)
{
    if (QScreen *s = fenster->screen())
        fenster->move(s->availableGeometry().center() - fenster->rect().center());
}

QPushButton *knopf(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without this, a focused button in a dialog would become the default and take Enter away from
    // the dialog's real default.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *eingabefeld(const QString &name, const QString &beschriftung, QWidget *parent, Eingabeverhalten verhalten,
                       int maxLaenge)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(beschriftung);
    // A length of 0 or less keeps Qt's own limit.
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    // verhalten is moved on, so it must not be used after this line.
    eingabefeldEinrichten(e, std::move(verhalten));
    return e;
}

int ziffernbreite(const QLineEdit *feld, int ziffern)
{
    const QFontMetrics fm(feld->font());
    const QMargins rand = feld->textMargins();
    // Qt's line edit keeps 2 pixels on each side of its text; the cursor after the last digit
    // takes one more.
    const int text = fm.horizontalAdvance(QString(ziffern, u'0')) + rand.left() + rand.right() + 2 * 2 + 1;
    // The option mirrors the one the line edit builds for itself, so the style adds exactly the
    // frame and padding the field will draw. For example, 5 digits measuring 35 px with no text
    // margins give 35 + 4 + 1 = 40 px before the style's additions.
    QStyleOptionFrame option;
    option.initFrom(feld);
    option.lineWidth = feld->hasFrame() ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, feld) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return feld->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, fm.height()), feld).width();
}

QComboBox *auswahlfeld(const QString &name, const QString &beschriftung, QWidget *parent, Eingabeverhalten verhalten)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(beschriftung);
    // Editable with NoInsert: the user can type a value, but Enter never adds it to the list.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    eingabefeldEinrichten(c, std::move(verhalten));
    return c;
}

QLabel *beschriftung(const QString &text, QWidget *feld, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // The buddy lets the label's mnemonic move the focus to feld.
    l->setBuddy(feld);
    return l;
}

QRadioButton *optionsfeld(const QString &name, const QString &text, QWidget *parent)
{
    auto *o = new QRadioButton(text, parent);
    o->setObjectName(name);
    o->setAccessibleName(text);
    return o;
}

QCheckBox *ankreuzfeld(const QString &name, const QString &text, QWidget *parent, bool an)
{
    auto *k = new QCheckBox(text, parent);
    k->setObjectName(name);
    k->setAccessibleName(text);
    k->setChecked(an);
    return k;
}

QLabel *textanzeige(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // An empty name leaves the object name unset.
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel *bezeichnungsfeld(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = textanzeige(name, text, parent);
    l->setAccessibleName(text);
    return l;
}

QLabel *wertfeld(const QString &name, const QString &beschriftung, QWidget *parent, const QString &text)
{
    // The text comes after wertanzeige: a screen reader running already receives the label's
    // interface as a value display from its first text on.
    auto *l = textanzeige(name, {}, parent);
    wertanzeige(l, beschriftung);
    if (!text.isEmpty())
        l->setText(text);
    return l;
}

QListWidget *listenfeld(const QString &name, const QString &beschriftung, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setAccessibleName(beschriftung);
    return l;
}

QProgressBar *fortschrittsbalken(const QString &name, QWidget *parent, const QString &beschriftung)
{
    auto *m = new QProgressBar(parent);
    m->setObjectName(name);
    m->setAccessibleName(beschriftung);
    // It starts hidden; the caller shows it when work begins.
    m->setVisible(false);
    return m;
}

} // namespace kerfa
