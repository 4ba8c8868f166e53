#include "grundfenster.h"

#include "core/widgets/steuerelemente.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace kerfa {

namespace {

// The window being hidden by Grundfenster::setVisible, and the accessibility handler before the
// filter below was installed.
QWidget *g_verbergend = nullptr;
QAccessible::UpdateHandler g_vorherigerHandler = nullptr;

// While a window hides, Qt tells the accessibility layer of every visible control in it (one
// ObjectHide each, which the AT-SPI bridge sends as one "showing" change each): a window of a
// hundred controls makes a screen reader work through a hundred notices about controls of a
// window that is going, which held the closing of the animal editor up for seconds. Only the
// hide of the window itself is passed on; every other notice goes on to the handler that was
// there before (none: the platform's bridge).
void versteckmeldungenFiltern(QAccessibleEvent *ereignis)
{
    if (ereignis->type() == QAccessible::ObjectHide && g_verbergend) {
        QObject *o = ereignis->object();
        if (o && o != g_verbergend && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (!w->isWindow() && g_verbergend->isAncestorOf(w))
                return;
        }
    }
    if (g_vorherigerHandler) {
        g_vorherigerHandler(ereignis);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(ereignis);
    QAccessible::installUpdateHandler(versteckmeldungenFiltern);
}

Grundfenster::Hilfeoeffner &hilfefensterHaken()
{
    static Grundfenster::Hilfeoeffner haken;
    return haken;
}

// The free area of the window's screen.
QRect freierBereich(const QWidget *fenster)
{
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// The frame the window system reports for a window: none until it has framed the window.
QMargins gemeldeterRahmen(const QWidget *fenster)
{
    const QWindow *w = fenster->windowHandle();
    return w ? w->frameMargins() : QMargins();
}

} // namespace

QMargins fensterrahmen(const QWidget *fenster)
{
    if (const QMargins eigener = gemeldeterRahmen(fenster); !eigener.isNull())
        return eigener;
    // A window the window system has framed already (the main window, the window that opened
    // this one): a frame of the same desktop.
    // A maximised or full-screen window has a smaller frame (often no borders) than a window of
    // its own size.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == fenster || !w->isVisible() || (w->windowFlags() & Qt::FramelessWindowHint)
            || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip
            || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            continue;
        if (const QMargins rahmen = gemeldeterRahmen(w); !rahmen.isNull())
            return rahmen;
    }
    // None known: the style's title bar over the window and its border on each side.
    const QStyle *stil = fenster->style();
    const int rand = std::max(1, stil->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, fenster));
    const int titel = stil->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster);
    return QMargins(rand, titel + rand, rand, rand);
}

void imBildschirmHalten(QWidget *fenster)
{
    const QRect frei = freierBereich(fenster);
    if (frei.isEmpty())
        return;
    // The window's frame stands at its frame position (pos()): while the window system has not
    // framed the window, that is where Qt asks it to put the frame, and the window lies inside.
    const QRect aussen(fenster->frameGeometry().topLeft(), fenster->size().grownBy(fensterrahmen(fenster)));
    QPoint p = aussen.topLeft();
    p.setX(std::max(frei.left(), std::min(p.x(), frei.right() + 1 - aussen.width())));
    p.setY(std::max(frei.top(), std::min(p.y(), frei.bottom() + 1 - aussen.height())));
    if (p != aussen.topLeft())
        fenster->move(p);
}

Grundfenster::Grundfenster(AppContext &ctx, QWidget *parent, Qt::WindowFlags rahmen)
    : QDialog(parent, rahmen), hilfeOeffnen(hilfefensterHaken()), m_kontext(ctx)
{
}

void Grundfenster::hilfefensterSetzen(Hilfeoeffner oeffner)
{
    hilfefensterHaken() = std::move(oeffner);
}

const Grundfenster::Hilfeoeffner &Grundfenster::hilfefenster()
{
    return hilfefensterHaken();
}

QString Grundfenster::hilfeschluessel() const
{
    return m_hilfeschluessel.isEmpty() ? objectName() : m_hilfeschluessel;
}

void Grundfenster::hilfe()
{
    m_kontext.Hilfeschluessel = hilfeschluessel();
    {
        std::optional<BusyCursor> sanduhr;
        if (m_sanduhrBeiHilfe)
            sanduhr.emplace(*m_kontext.ui);
        if (hilfeOeffnen)
            hilfeOeffnen(m_kontext, this);
    }
    nachHilfe();
}

bool Grundfenster::fensterSchliessen()
{
    return fensterSchliessenMit(m_schliessergebnis);
}

bool Grundfenster::fensterSchliessenMit(int ergebnis)
{
    if (m_geschlossen)
        return true;
    if (!abschliessen())
        return false;
    m_geschlossen = true;
    optionenSpeichern();
    done(ergebnis);
    // A window whose done() refuses to end (a transfer still running) stays open for the next try.
    if (isVisible())
        m_geschlossen = false;
    return m_geschlossen;
}

void Grundfenster::reject()
{
    fensterSchliessen();
}

Grundfenster::Knoepfe Grundfenster::hilfeUndSchliessen(const Knopftexte &texte)
{
    Knoepfe k;
    if (texte.schliessenZuerst)
        k.schliessen = knopf(texte.schliessenName, texte.schliessen, this);
    k.hilfe = knopf(QStringLiteral("hilfe"), texte.hilfe, this);
    if (!texte.schliessenZuerst)
        k.schliessen = knopf(texte.schliessenName, texte.schliessen, this);
    connect(k.hilfe, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(k.schliessen, &QPushButton::clicked, this, [this] { fensterSchliessen(); });
    return k;
}

QHBoxLayout *Grundfenster::knopfzeile(const Knoepfe &knoepfe, std::initializer_list<QWidget *> links)
{
    auto *zeile = new QHBoxLayout;
    for (QWidget *w : links)
        zeile->addWidget(w);
    zeile->addStretch();
    zeile->addWidget(knoepfe.hilfe);
    zeile->addWidget(knoepfe.schliessen);
    return zeile;
}

void Grundfenster::setVisible(bool visible)
{
    if (visible && !isVisible())
        bildschirmEinpassen();
    if (!visible && isVisible() && isWindow() && !g_verbergend) {
        // The controls' hide notices are left out while the window hides (see
        // versteckmeldungenFiltern).
        g_verbergend = this;
        g_vorherigerHandler = QAccessible::installUpdateHandler(versteckmeldungenFiltern);
        const auto zurueck = qScopeGuard([] {
            QAccessible::installUpdateHandler(g_vorherigerHandler);
            g_vorherigerHandler = nullptr;
            g_verbergend = nullptr;
        });
        QDialog::setVisible(false);
        return;
    }
    QDialog::setVisible(visible);
}

void Grundfenster::bildschirmEinpassen()
{
    // The window system may know the frame once the window exists; else the frame it will draw is
    // taken from the windows it has framed, or from the style (fensterrahmen).
    winId();
    const QRect frei = freierBereich(this);
    if (frei.isEmpty())
        return;
    const QMargins fensterRahmen = fensterrahmen(this);
    m_eingepassterRahmen = fensterRahmen;
    const QSize platz = frei.size().shrunkBy(fensterRahmen);
    ensurePolished();
    if (layout())
        layout()->activate();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    // Fitted again (a show after a close, a frame the window system reported later): the content
    // is in its scroll area already.
    if (auto *bereich = findChild<QScrollArea *>(QStringLiteral("bildlauf"), Qt::FindDirectChildrenOnly)) {
        bereichEinpassen(bereich->widget()->minimumSize(), platz);
        return;
    }
    QSize mindest = minimumSize();
    if (layout())
        mindest = mindest.expandedTo(layout()->totalMinimumSize());
    if (mindest.width() <= platz.width() && mindest.height() <= platz.height()) {
        if (width() > platz.width() || height() > platz.height())
            resize(size().boundedTo(platz));
        return;
    }
    // The content keeps its size in a scroll area that fills the window.
    const QSize inhaltsgroesse = size().expandedTo(mindest);
    auto *inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("inhalt"));
    const QList<QWidget *> kinder = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (layout())
        inhalt->setLayout(layout());
    inhalt->setMinimumSize(inhaltsgroesse);
    for (QWidget *w : kinder) {
        if (w->isWindow() || w->parentWidget() != this)
            continue;
        const QRect ort = w->geometry();
        w->setParent(inhalt);
        w->setGeometry(ort);
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *bereich = new QScrollArea(this);
    bereich->setObjectName(QStringLiteral("bildlauf"));
    bereich->setFrameShape(QFrame::NoFrame);
    bereich->setWidgetResizable(true);
    bereich->setWidget(inhalt);
    auto *rahmen = new QVBoxLayout(this);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(bereich);
    bereichEinpassen(inhaltsgroesse, platz);
}

void Grundfenster::bereichEinpassen(QSize inhaltsgroesse, QSize platz)
{
    // The window is as large as the content where the room allows, else the room's size, with
    // the scroll bar of each direction the content does not fit.
    const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize gewuenscht = inhaltsgroesse;
    if (inhaltsgroesse.width() > platz.width())
        gewuenscht.rheight() += leiste;
    if (inhaltsgroesse.height() > platz.height())
        gewuenscht.rwidth() += leiste;
    setMinimumSize(std::min(gewuenscht.width(), platz.width()) / 2, std::min(gewuenscht.height(), platz.height()) / 2);
    resize(gewuenscht.boundedTo(platz));
}

bool Grundfenster::event(QEvent *event)
{
    const bool ergebnis = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && m_eingepassterRahmen) {
        const QMargins gezaehlt = *std::exchange(m_eingepassterRahmen, std::nullopt);
        if (fensterrahmen(this) != gezaehlt) {
            bildschirmEinpassen();
            imBildschirmHalten(this);
            m_eingepassterRahmen.reset();
        }
    }
    return ergebnis;
}

void Grundfenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_sanduhrAus)
        m_kontext.ui->setBusy(false);
    // A show by the window system (restored after a minimise) is no new opening.
    if (event->spontaneous())
        return;
    m_geschlossen = false;
    if (m_zentrieren)
        aufBildschirmZentrieren(this);
    imBildschirmHalten(this);
    if (!m_gezeigt) {
        m_gezeigt = true;
        erstesZeigen();
    }
    if (m_aktivierungDanach)
        QMetaObject::invokeMethod(this, [this] { beimOeffnen(); }, Qt::QueuedConnection);
    else
        beimOeffnen();
}

} // namespace kerfa
