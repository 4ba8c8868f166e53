#include "grundfenster.h"

#include "core/widgets/steuerelemente.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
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

// The layout item and every layout inside it measure their items again: a layout's invalidate()
// forgets the sizes of that layout only, not those of the layouts it holds.
void neuMessen(QLayoutItem *item)
{
    item->invalidate();
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            neuMessen(l->itemAt(i));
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

// A section the header sizes itself to the table's width: one stretched, or the last one where the
// header stretches its last section.
bool gestreckt(const QHeaderView *kopf, int i)
{
    if (kopf->sectionResizeMode(i) == QHeaderView::Stretch)
        return true;
    if (!kopf->stretchLastSection())
        return false;
    for (int v = kopf->count() - 1; v >= 0; --v)
        if (!kopf->isSectionHidden(kopf->logicalIndex(v)))
            return kopf->logicalIndex(v) == i;
    return false;
}

// Puts an item taken out of a layout into another: a layout as its child (it spaces its items as
// its new parent does), a widget with its alignment.
void einreihen(QBoxLayout *ziel, QLayoutItem *item)
{
    if (QLayout *l = item->layout()) {
        ziel->addLayout(l);
    } else if (QWidget *w = item->widget()) {
        ziel->addWidget(w, 0, item->alignment());
        delete item;
    } else {
        ziel->addItem(item);
    }
}

// A layout item of buttons only: push or tool buttons (or a dialog's button box), with spaces, a
// progress bar or hidden widgets beside them.
bool istKnopfblock(QLayoutItem *item, bool *knopf = nullptr)
{
    bool eigener = false;
    bool &hatKnopf = knopf ? *knopf : eigener;
    if (item->spacerItem())
        return true;
    if (QWidget *w = item->widget()) {
        if (qobject_cast<QDialogButtonBox *>(w) || qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
            hatKnopf = hatKnopf || !w->isHidden();
            return true;
        }
        return qobject_cast<QProgressBar *>(w) || w->isHidden();
    }
    if (QLayout *l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            if (!istKnopfblock(l->itemAt(i), &hatKnopf))
                return false;
        return knopf || hatKnopf;
    }
    return false;
}

bool istNeutral(QLayoutItem *item)
{
    if (item->spacerItem())
        return true;
    if (QWidget *w = item->widget())
        return qobject_cast<QProgressBar *>(w) || w->isHidden();
    return false;
}

bool waagerecht(const QLayout *l)
{
    const auto *box = qobject_cast<const QBoxLayout *>(l);
    return box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft);
}

// The trailing items of a box layout that are button blocks (with the neutral items between
// them), taken out of it; none when no button stands among them.
QList<QLayoutItem *> hintereBloeckeNehmen(QBoxLayout *l)
{
    int erster = l->count();
    bool knopf = false;
    for (int i = l->count() - 1; i >= 0; --i) {
        QLayoutItem *it = l->itemAt(i);
        if (istNeutral(it)) {
            erster = i;
            continue;
        }
        if (!istKnopfblock(it))
            break;
        knopf = true;
        erster = i;
    }
    QList<QLayoutItem *> bloecke;
    if (!knopf)
        return bloecke;
    // A stretch or a hidden widget before the first button block stays with the content.
    while (erster < l->count() && istNeutral(l->itemAt(erster)) && !qobject_cast<QProgressBar *>(l->itemAt(erster)->widget()))
        ++erster;
    while (l->count() > erster)
        bloecke.prepend(l->takeAt(l->count() - 1));
    return bloecke;
}

// The rows at the foot of a grid whose items are button blocks (with a progress bar or hidden
// widgets among them), each row's items as one row, taken out of the grid.
QList<QLayoutItem *> gitterfussNehmen(QGridLayout *g)
{
    QList<QLayoutItem *> bloecke;
    int ersteZeile = g->rowCount();
    bool knopf = false;
    for (int zeile = g->rowCount() - 1; zeile >= 0; --zeile) {
        bool leer = true;
        bool nurBloecke = true;
        bool knopfHier = false;
        for (int i = 0; i < g->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            if (r > zeile || r + rs - 1 < zeile)
                continue;
            leer = false;
            if (r != zeile || rs != 1 || !(istNeutral(g->itemAt(i)) || istKnopfblock(g->itemAt(i)))) {
                nurBloecke = false;
                break;
            }
            knopfHier = knopfHier || !istNeutral(g->itemAt(i));
        }
        if (leer)
            continue;
        if (!nurBloecke)
            break;
        ersteZeile = zeile;
        knopf = knopf || knopfHier;
    }
    if (!knopf)
        return bloecke;
    for (int zeile = ersteZeile; zeile < g->rowCount(); ++zeile) {
        QList<std::pair<int, QLayoutItem *>> inZeile;
        for (int i = 0; i < g->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            if (r == zeile)
                inZeile.append({c, g->itemAt(i)});
        }
        if (inZeile.isEmpty())
            continue;
        std::sort(inZeile.begin(), inZeile.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int i = g->count() - 1; i >= 0; --i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            if (r == zeile)
                g->takeAt(i);
        }
        if (inZeile.size() == 1) {
            bloecke.append(inZeile.first().second);
            continue;
        }
        auto *reihe = new QHBoxLayout;
        for (const auto &[spalte, it] : std::as_const(inZeile))
            einreihen(reihe, it);
        bloecke.append(reihe);
    }
    return bloecke;
}

// Every widget of a layout item, those of its nested layouts included.
void widgetsSammeln(QLayoutItem *item, QSet<QWidget *> &widgets)
{
    if (QWidget *w = item->widget())
        widgets.insert(w);
    else if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            widgetsSammeln(l->itemAt(i), widgets);
}

// Takes the window's buttons out of its layout: the button rows at its foot (the last items of a
// vertical layout, the last rows of a grid) and the button column at its right edge (the last
// items of a horizontal layout, also of one that is the last item of a vertical layout).
void knopfbloeckeNehmen(QLayout *l, QList<QLayoutItem *> &fuss, QList<QLayoutItem *> &seite)
{
    if (auto *g = qobject_cast<QGridLayout *>(l)) {
        fuss = gitterfussNehmen(g);
        return;
    }
    auto *box = qobject_cast<QBoxLayout *>(l);
    if (!box)
        return;
    if (waagerecht(box)) {
        seite = hintereBloeckeNehmen(box);
        return;
    }
    fuss = hintereBloeckeNehmen(box);
    for (int i = box->count() - 1; i >= 0; --i) {
        QLayoutItem *it = box->itemAt(i);
        if (istNeutral(it))
            continue;
        if (auto *unten = qobject_cast<QBoxLayout *>(it->layout()); unten && waagerecht(unten)) {
            seite = hintereBloeckeNehmen(unten);
            // A column taken out of the last row of the content: it stands at the window's right edge.
        }
        break;
    }
}

// Holds one item of a layout at the width the item had at its window's natural size, at the
// start of the place its layout gives it (the left, from right to left the right); where that
// place is narrower, it gives up width down to the item's least width, and it is as wide as that
// least width where that is more. Put around the parts of a window beside its tables while the
// window grows for them (Grundfenster::spaltenPlatzGeben): the tables take the width, and a
// form's fields and buttons keep the width they had.
class Naturbreite : public QLayout
{
public:
    Naturbreite(QLayoutItem *item, int breite) : m_item(item), m_breite(breite)
    {
        setContentsMargins(0, 0, 0, 0);
        if (QLayout *l = item->layout())
            addChildLayout(l);
    }
    ~Naturbreite() override { delete m_item; }

    // It holds one item: one added replaces it.
    void addItem(QLayoutItem *item) override
    {
        delete m_item;
        m_item = item;
    }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem *itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem *takeAt(int index) override
    {
        if (index != 0 || !m_item)
            return nullptr;
        QLayoutItem *item = std::exchange(m_item, nullptr);
        if (QLayout *l = item->layout(); l && l->parent() == this)
            l->setParent(nullptr);
        invalidate();
        return item;
    }
    QSize sizeHint() const override { return m_item ? QSize(breite(), m_item->sizeHint().height()) : QSize(0, 0); }
    QSize minimumSize() const override { return m_item ? m_item->minimumSize() : QSize(0, 0); }
    QSize maximumSize() const override
    {
        return m_item ? QSize(breite(), m_item->maximumSize().height()) : QSize(0, 0);
    }
    Qt::Orientations expandingDirections() const override
    {
        return m_item ? m_item->expandingDirections() & ~Qt::Horizontal : Qt::Orientations();
    }
    bool hasHeightForWidth() const override { return m_item && m_item->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return m_item ? m_item->heightForWidth(std::min(w, breite())) : -1; }
    int minimumHeightForWidth(int w) const override
    {
        return m_item ? m_item->minimumHeightForWidth(std::min(w, breite())) : -1;
    }
    void invalidate() override
    {
        if (m_item)
            m_item->invalidate();
        QLayout::invalidate();
    }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        if (!m_item)
            return;
        const int w = std::min(r.width(), breite());
        const QWidget *eltern = parentWidget();
        const bool rechtsNachLinks = eltern && eltern->layoutDirection() == Qt::RightToLeft;
        m_item->setGeometry(QRect(rechtsNachLinks ? r.right() + 1 - w : r.x(), r.y(), w, r.height()));
    }

private:
    int breite() const { return std::max(m_breite, m_item->minimumSize().width()); }

    QLayoutItem *m_item;
    int m_breite;
};

// A table, or a widget with a table inside.
bool mitTabelle(const QWidget *w)
{
    return qobject_cast<const QTableView *>(w) || w->findChild<QTableView *>();
}

bool mitTabelle(QLayoutItem *item)
{
    QSet<QWidget *> widgets;
    widgetsSammeln(item, widgets);
    return std::any_of(widgets.cbegin(), widgets.cend(), [](const QWidget *w) { return mitTabelle(w); });
}

// A layout whose items stand in a row with a stretch among them: the stretch takes the room the
// row gains (the button row at a window's foot).
bool mitDehnung(QLayoutItem *item)
{
    const QLayout *l = item->layout();
    if (!waagerecht(l))
        return false;
    for (int i = 0; i < l->count(); ++i)
        if (l->itemAt(i)->spacerItem() && (l->itemAt(i)->expandingDirections() & Qt::Horizontal))
            return true;
    return false;
}

void formenHalten(QLayout *l, QList<std::function<void()>> &zurueck);

// The pages of a stack of pages (a tab widget's) with a table on the way of the growth: the pages
// not shown are laid out at the size of the page shown, the parts of each beside its tables are
// held at their width, and a page without a table keeps the width the pages have.
void seitenHalten(QStackedWidget *stapel, QList<std::function<void()>> &zurueck)
{
    const QSize seitengroesse = stapel->currentWidget() ? stapel->currentWidget()->size() : stapel->contentsRect().size();
    for (int i = 0; i < stapel->count(); ++i) {
        QWidget *seite = stapel->widget(i);
        if (!mitTabelle(seite)) {
            if (seite->maximumWidth() > seitengroesse.width()) {
                const int vorher = seite->maximumWidth();
                seite->setMaximumWidth(seitengroesse.width());
                zurueck.append([seite = QPointer<QWidget>(seite), vorher] {
                    if (seite)
                        seite->setMaximumWidth(vorher);
                });
            }
            continue;
        }
        QLayout *l = seite->layout();
        if (!l)
            continue;
        if (seite != stapel->currentWidget())
            l->setGeometry(QRect(QPoint(0, 0), seitengroesse));
        formenHalten(l, zurueck);
    }
}

// The parts of a layout that hold no table are held at the width they have now (Naturbreite),
// those that hold one are gone into, down to the tables; what undoes it is added to `zurueck`.
// Left as they are: spacers, hidden parts and a row with a stretch (its stretch takes the room).
void formenHalten(QLayout *l, QList<std::function<void()>> &zurueck)
{
    auto *box = qobject_cast<QBoxLayout *>(l);
    auto *gitter = qobject_cast<QGridLayout *>(l);
    QList<QLayoutItem *> halten;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->spacerItem() || item->isEmpty() || dynamic_cast<Naturbreite *>(item->layout()))
            continue;
        if (mitTabelle(item)) {
            QWidget *w = item->widget();
            if (QLayout *innen = w ? w->layout() : item->layout()) {
                if (!qobject_cast<QStackedLayout *>(innen))
                    formenHalten(innen, zurueck);
                else if (auto *stapel = qobject_cast<QStackedWidget *>(w))
                    seitenHalten(stapel, zurueck);
            } else if (auto *reiter = qobject_cast<QTabWidget *>(w)) {
                if (auto *stapel = reiter->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
                    seitenHalten(stapel, zurueck);
            }
            continue;
        }
        if ((box || gitter) && !mitDehnung(item))
            halten.append(item);
    }
    for (QLayoutItem *item : std::as_const(halten)) {
        const int index = l->indexOf(item);
        const int breite = item->geometry().width();
        if (box) {
            const int dehnung = box->stretch(index);
            box->takeAt(index);
            auto *huelle = new Naturbreite(item, breite);
            box->insertLayout(index, huelle, dehnung);
            zurueck.append([box = QPointer<QBoxLayout>(box), huelle = QPointer<QLayout>(huelle), dehnung] {
                if (!box || !huelle)
                    return;
                const int i = box->indexOf(huelle);
                QLayoutItem *inneres = huelle->takeAt(0);
                box->takeAt(i);
                delete huelle;
                if (!inneres)
                    return;
                if (QLayout *innen = inneres->layout())
                    box->insertLayout(i, innen, dehnung);
                else
                    box->insertItem(i, inneres);
                box->setStretch(i, dehnung);
            });
        } else {
            int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
            gitter->getItemPosition(index, &zeile, &spalte, &zeilen, &spalten);
            gitter->takeAt(index);
            auto *huelle = new Naturbreite(item, breite);
            gitter->addLayout(huelle, zeile, spalte, zeilen, spalten);
            zurueck.append([gitter = QPointer<QGridLayout>(gitter), huelle = QPointer<QLayout>(huelle), zeile, spalte,
                            zeilen, spalten] {
                if (!gitter || !huelle)
                    return;
                QLayoutItem *inneres = huelle->takeAt(0);
                gitter->takeAt(gitter->indexOf(huelle));
                delete huelle;
                if (!inneres)
                    return;
                if (QLayout *innen = inneres->layout())
                    gitter->addLayout(innen, zeile, spalte, zeilen, spalten, innen->alignment());
                else
                    gitter->addItem(inneres, zeile, spalte, zeilen, spalten, inneres->alignment());
            });
        }
    }
}

} // namespace

int spaltenbedarf(const QTableView *tabelle)
{
    const QHeaderView *kopf = tabelle->horizontalHeader();
    int breite = 0;
    for (int i = 0; i < kopf->count(); ++i)
        if (!kopf->isSectionHidden(i))
            breite += gestreckt(kopf, i) ? kopf->sectionSizeHint(i) : std::max(kopf->sectionSize(i), kopf->sectionSizeHint(i));
    return breite;
}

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

// The base window's keyboard rules, a filter of its own on each control they govern. Put on when
// the program shows the window, after the filters the window put on its controls while it was
// built, it sees each key before them: what a window's own eventFilter does with a key (it ends
// in QDialog::eventFilter, it eats the key) does not reach these rules. A window that is no base
// window (the main window) has them put on by tastaturregelnSetzen.
// - Ctrl+Tab and Ctrl+Shift+Tab in a table or list take the focus to the window's next or
//   previous control, so a table holds no keyboard user (Qt's table whose Tab goes from cell to
//   cell takes them as Tab and Shift+Tab, a tab widget around it as the way to its next page).
//   A table or list whose Tab leaves it keeps them for a tab widget around it: there they turn
//   its pages, and Tab leaves the table.
// - Tab and Shift+Tab in a multi-line text box that takes them as the way out (tabChangesFocus)
//   take the focus to the next or previous control.
// Either form of the key goes back: Shift+Tab comes as Key_Backtab (with Shift, or without it
// where the keyboard map made the key itself the back tab) or as Key_Tab with Shift.
// A cell being typed into is its editor's: the ways out of a cell are its delegate's filter on the
// editor (Zellendelegate), which sees the editor's keys before anything else.
class Grundfenster::Tastaturregeln : public QObject
{
public:
    explicit Tastaturregeln(QWidget *fenster) : QObject(fenster), m_fenster(fenster) {}

    // The controls the rules govern: tables and lists, multi-line text boxes.
    static bool regelt(const QWidget *steuerelement)
    {
        return qobject_cast<const QAbstractItemView *>(steuerelement) || qobject_cast<const QPlainTextEdit *>(steuerelement)
               || qobject_cast<const QTextEdit *>(steuerelement);
    }

    // The key goes back (Shift+Tab in either form), else forward; nullopt for a key that is not
    // Tab.
    static std::optional<bool> richtung(const QKeyEvent *taste)
    {
        if (taste->key() == Qt::Key_Backtab)
            return false;
        if (taste->key() == Qt::Key_Tab)
            return !(taste->modifiers() & Qt::ShiftModifier);
        return std::nullopt;
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *taste = static_cast<const QKeyEvent *>(event);
        const std::optional<bool> vor = richtung(taste);
        if (!vor)
            return false;
        const Qt::KeyboardModifiers mit = taste->modifiers() & ~Qt::KeypadModifier;
        const bool strg = mit & Qt::ControlModifier;
        if (mit & (Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (const auto *ansicht = qobject_cast<const QAbstractItemView *>(objekt)) {
            if (!strg || (!ansicht->tabKeyNavigation() && imReiter(ansicht)))
                return false;
        } else if (strg || !tabVerlaesst(objekt)) {
            return false;
        }
        if (auto *grundfenster = qobject_cast<Grundfenster *>(m_fenster))
            grundfenster->zumNaechstenSteuerelement(*vor);
        else
            Fokusweg::weiter(m_fenster, *vor);
        return true;
    }

private:
    // QWidget::focusNextPrevChild of any window: protected in QWidget, named through a class
    // derived from it. The call is virtual: a window's own override runs.
    struct Fokusweg : QWidget
    {
        static void weiter(QWidget *fenster, bool vor) { (fenster->*&Fokusweg::focusNextPrevChild)(vor); }
    };

    static bool tabVerlaesst(const QObject *text)
    {
        if (const auto *klar = qobject_cast<const QPlainTextEdit *>(text))
            return klar->tabChangesFocus();
        const auto *reich = qobject_cast<const QTextEdit *>(text);
        return reich && reich->tabChangesFocus();
    }

    // A tab widget of the window around the control.
    bool imReiter(const QWidget *steuerelement) const
    {
        for (const QWidget *w = steuerelement->parentWidget(); w && w != m_fenster; w = w->parentWidget())
            if (qobject_cast<const QTabWidget *>(w))
                return true;
        return false;
    }

    QWidget *m_fenster;
};

void Grundfenster::tastaturregelnSetzen(QWidget *fenster)
{
    // A multi-line text box of a form (a note, the diary) takes Tab as the way to the next
    // control, as every other input does: typed into the box, the tab character would hold a
    // keyboard user in it for good.
    for (QPlainTextEdit *text : fenster->findChildren<QPlainTextEdit *>())
        text->setTabChangesFocus(true);
    for (QTextEdit *text : fenster->findChildren<QTextEdit *>())
        text->setTabChangesFocus(true);
    Tastaturregeln *regeln = nullptr;
    for (QObject *kind : fenster->children())
        if ((regeln = dynamic_cast<Tastaturregeln *>(kind)))
            break;
    if (!regeln)
        regeln = new Tastaturregeln(fenster);
    // Put on again at each call: a filter put on again acts before every other, also before one
    // the window put on its control since the last call.
    for (QWidget *steuerelement : fenster->findChildren<QWidget *>())
        if (steuerelement->window() == fenster && Tastaturregeln::regelt(steuerelement))
            steuerelement->installEventFilter(regeln);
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

namespace {
constexpr char kSchliessknopf[] = "schliesstFenster";
} // namespace

void Grundfenster::alsSchliessknopf(QWidget *knopf)
{
    knopf->setProperty(kSchliessknopf, true);
}

bool Grundfenster::istSchliessknopf(const QWidget *steuerelement)
{
    return steuerelement && steuerelement->property(kSchliessknopf).toBool();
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
    alsSchliessknopf(k.schliessen);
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
    if (visible && !isVisible()) {
        bildschirmEinpassen();
        // Put on again at each show, before the filters the window put on since the last.
        tastaturregelnSetzen(this);
    }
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
    // The native window is not made here: made before the window has its size, the window system
    // would make it at the size the window had then (a dialog's first 100 x 30) and may report
    // that size late, after the show, as the window's. Qt makes it when it shows the window, at
    // the size fitted here. The frame is the one the window system reports for a window it has
    // framed already, else the frame it will draw (fensterrahmen).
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
        bereichEinpassen(bereich, platz);
        return;
    }
    const auto passt = [&platz](QSize s) { return s.width() <= platz.width() && s.height() <= platz.height(); };
    const auto layoutMindest = [this] {
        neuMessen(layout());
        return layout()->totalMinimumSize();
    };
    QSize mindest = minimumSize();
    if (layout())
        mindest = mindest.expandedTo(layout()->totalMinimumSize());
    if (passt(mindest)) {
        if (width() > platz.width() || height() > platz.height())
            resize(size().boundedTo(platz));
        return;
    }
    if (layout()) {
        // What gives up room first is the content: the labels whose text may wrap, where the
        // window is too wide, wrap at the room's width; the tables, lists and text areas shrink
        // down to the least their kind needs; then a size the code gave the window (a fixed size)
        // shrinks down to what its layout needs.
        if (layoutMindest().width() > platz.width())
            zeilenUmbrechen();
        if (!passt(layoutMindest()))
            for (QAbstractScrollArea *ansicht : findChildren<QAbstractScrollArea *>()) {
                if (!qobject_cast<QAbstractItemView *>(ansicht) && !qobject_cast<QTextEdit *>(ansicht)
                    && !qobject_cast<QPlainTextEdit *>(ansicht))
                    continue;
                const QSize kleinste = ansicht->minimumSizeHint();
                if (ansicht->minimumWidth() > kleinste.width() || ansicht->minimumHeight() > kleinste.height())
                    ansicht->setMinimumSize(std::min(ansicht->minimumWidth(), std::max(0, kleinste.width())),
                                            std::min(ansicht->minimumHeight(), std::max(0, kleinste.height())));
            }
        const QSize layoutMin = layoutMindest();
        if (passt(layoutMin)) {
            setMinimumSize(std::max(layoutMin.width(), std::min(minimumWidth(), platz.width())),
                           std::max(layoutMin.height(), std::min(minimumHeight(), platz.height())));
            resize(size().boundedTo(platz).expandedTo(minimumSize()));
            return;
        }
    }
    // The content does not fit: it goes into a scroll area; the window's button rows at its foot
    // and its button column at its right edge stand outside, whole and in view.
    auto *inhalt = new QWidget(this);
    inhalt->setObjectName(QStringLiteral("inhalt"));
    QLayout *aussenLayout = nullptr;
    QList<QLayoutItem *> fuss;
    QList<QLayoutItem *> seite;
    QSet<QWidget *> aussen;
    if (QLayout *l = layout()) {
        knopfbloeckeNehmen(l, fuss, seite);
        for (QLayoutItem *block : std::as_const(fuss) + std::as_const(seite))
            widgetsSammeln(block, aussen);
    }
    const QSize inhaltsgroesse = size().expandedTo(mindest);
    const QList<QWidget *> kinder = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (QLayout *l = layout()) {
        const QMargins raender = l->contentsMargins();
        const int abstand = l->spacing();
        inhalt->setLayout(l);
        if (!fuss.isEmpty() || !seite.isEmpty()) {
            l->setContentsMargins(0, 0, 0, 0);
            auto *neu = new QVBoxLayout;
            neu->setContentsMargins(raender);
            if (abstand >= 0)
                neu->setSpacing(abstand);
            aussenLayout = neu;
        }
    } else {
        inhalt->setMinimumSize(inhaltsgroesse);
    }
    for (QWidget *w : kinder) {
        if (w == inhalt || w->isWindow() || w->parentWidget() != this || aussen.contains(w))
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
    if (!aussenLayout) {
        aussenLayout = new QVBoxLayout;
        aussenLayout->setContentsMargins(0, 0, 0, 0);
    }
    auto *rahmen = static_cast<QVBoxLayout *>(aussenLayout);
    if (seite.isEmpty()) {
        rahmen->addWidget(bereich, 1);
    } else {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(bereich, 1);
        for (QLayoutItem *block : std::as_const(seite))
            einreihen(zeile, block);
        rahmen->addLayout(zeile, 1);
    }
    for (QLayoutItem *block : std::as_const(fuss))
        einreihen(rahmen, block);
    setLayout(rahmen);
    bereichEinpassen(bereich, platz);
}

void Grundfenster::spaltenPlatzGeben()
{
    const QRect frei = freierBereich(this);
    if (!layout() || frei.isEmpty() || findChild<QScrollArea *>(QStringLiteral("bildlauf"), Qt::FindDirectChildrenOnly))
        return;
    const QSize platz = frei.size().shrunkBy(fensterrahmen(this));
    QList<QTableView *> tabellen;
    for (QTableView *t : findChildren<QTableView *>())
        if (t->window() == this && t->isVisibleTo(this) && !t->horizontalHeader()->isHidden() && t->model())
            tabellen << t;
    if (tabellen.isEmpty())
        return;
    // The window is shown: each resize lays its controls out at once. A layout that gives the
    // tables a share of the window's growth (a table beside a column, each with a stretch) is
    // grown by what they lack over the share the last round gave them; a growth that gives the
    // tables no width (a table kept at a greatest width) is taken back.
    // Before the window grows, the parts beside its tables are held at the width they have at
    // the window's natural size (formenHalten): the tables take the width the window gains, a
    // form's fields and buttons keep theirs. A window that does not grow has them back as they
    // were.
    const int natuerlich = width();
    QList<std::function<void()>> zurueck;
    bool gehalten = false;
    double anteil = 1.0;
    for (int runde = 0; runde < 8 && width() < platz.width(); ++runde) {
        int fehlt = 0;
        int tabellenbreite = 0;
        for (const QTableView *t : std::as_const(tabellen)) {
            fehlt = std::max(fehlt, spaltenbedarf(t) - t->viewport()->width());
            tabellenbreite += t->viewport()->width();
        }
        if (fehlt <= 0)
            break;
        if (!std::exchange(gehalten, true))
            formenHalten(layout(), zurueck);
        const int vorher = width();
        const int breite = std::min(width() + int(std::ceil(fehlt / anteil)), platz.width());
        // A width the code fixed gives way as it does to a screen too narrow for it.
        if (maximumWidth() < breite) {
            if (minimumWidth() == maximumWidth())
                setMinimumWidth(breite);
            setMaximumWidth(breite);
        }
        resize(breite, height());
        int danach = 0;
        for (const QTableView *t : std::as_const(tabellen))
            danach += t->viewport()->width();
        if (danach <= tabellenbreite) {
            resize(vorher, height());
            break;
        }
        anteil = std::clamp(double(danach - tabellenbreite) / std::max(1, width() - vorher), 0.05, 1.0);
    }
    if (width() <= natuerlich && !zurueck.isEmpty()) {
        for (auto it = zurueck.crbegin(); it != zurueck.crend(); ++it)
            (*it)();
        layout()->activate();
    }
    // Where a table has room beside its columns, each section narrower than its caption takes
    // what its caption lacks, in the order the sections show.
    for (QTableView *t : std::as_const(tabellen)) {
        QHeaderView *kopf = t->horizontalHeader();
        int raum = t->viewport()->width();
        for (int i = 0; i < kopf->count(); ++i)
            if (!kopf->isSectionHidden(i))
                raum -= gestreckt(kopf, i) ? kopf->sectionSizeHint(i) : kopf->sectionSize(i);
        for (int v = 0; v < kopf->count() && raum > 0; ++v) {
            const int i = kopf->logicalIndex(v);
            if (kopf->isSectionHidden(i) || gestreckt(kopf, i))
                continue;
            const int fehlt = std::min(kopf->sectionSizeHint(i) - kopf->sectionSize(i), raum);
            if (fehlt > 0) {
                kopf->resizeSection(i, kopf->sectionSize(i) + fehlt);
                raum -= fehlt;
            }
        }
    }
}

void Grundfenster::bereichEinpassen(QScrollArea *bereich, QSize platz)
{
    // The window is as large as its layout wants with the content at its designed size where the
    // room allows, else the room's size; the content gives up room down to its least size, then
    // scrolls, with the scroll bar of each direction it does not fit.
    QWidget *inhalt = bereich->widget();
    const QSize inhaltMin = inhalt->minimumSize().expandedTo(inhalt->minimumSizeHint());
    const QSize inhaltWunsch = inhalt->sizeHint().expandedTo(inhaltMin);
    const auto fensterMit = [this, bereich](QSize inhaltsgroesse) {
        bereich->setMinimumSize(inhaltsgroesse);
        layout()->invalidate();
        const QSize s = layout()->totalMinimumSize();
        bereich->setMinimumSize(0, 0);
        return s;
    };
    const QSize knapp = fensterMit(inhaltMin);
    QSize gewuenscht = fensterMit(inhaltWunsch);
    const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (knapp.width() > platz.width())
        gewuenscht.rheight() += leiste;
    if (knapp.height() > platz.height())
        gewuenscht.rwidth() += leiste;
    // What stands outside the scroll area (the buttons) stays whole when the user makes the
    // window smaller.
    layout()->invalidate();
    const QSize aussen = layout()->totalMinimumSize();
    setMinimumSize(QSize(std::min(gewuenscht.width(), platz.width()) / 2, std::min(gewuenscht.height(), platz.height()) / 2)
                       .expandedTo(aussen)
                       .boundedTo(platz));
    resize(gewuenscht.boundedTo(platz));
}

void Grundfenster::umbrechenWoNoetig(QLabel *label)
{
    label->setWordWrap(false);
    m_umbrechbar.append(label);
}

void Grundfenster::zeilenUmbrechen()
{
    for (QLabel *label : std::as_const(m_umbrechbar)) {
        if (!label || label->wordWrap())
            continue;
        label->setWordWrap(true);
        // The label's new size reaches the window's layout at once, not only once the frames
        // around it have laid themselves out again from the event loop.
        for (QWidget *w = label; w && w != this; w = w->parentWidget()) {
            if (w->layout())
                neuMessen(w->layout());
            w->updateGeometry();
        }
    }
}

int Grundfenster::zeilenFehlen() const
{
    int fehlt = 0;
    for (const QLabel *label : findChildren<QLabel *>())
        if (label->wordWrap() && label->isVisible() && label->window() == this)
            fehlt = std::max(fehlt, label->heightForWidth(label->width()) - label->height());
    return fehlt;
}

void Grundfenster::zeilenHalten()
{
    // The content of a window in its scroll area scrolls instead.
    if (!isVisible() || !layout() || findChild<QScrollArea *>(QStringLiteral("bildlauf"), Qt::FindDirectChildrenOnly))
        return;
    const QRect frei = freierBereich(this);
    const QMargins rahmen = fensterrahmen(this);
    const int hoechstens = frei.isEmpty() ? QWIDGETSIZE_MAX : frei.height() - rahmen.top() - rahmen.bottom();
    // The window's layout shares the room it grows by among its rows; it grows while that gives
    // the labels height. Room that gives them none (a label its layout keeps lower than its
    // lines) is given back.
    int fehlt = zeilenFehlen();
    // A try that gave nothing is not made again while the window's size and what its labels lack
    // stay the same: each resize makes some layouts ask to be laid out again (a tab widget), and
    // the window would grow and shrink again after every pass.
    if (m_vergeblich && m_vergeblich->first == size() && m_vergeblich->second == fehlt)
        return;
    m_vergeblich.reset();
    int hoehe = height();
    while (fehlt > 0 && height() < hoechstens) {
        resize(width(), std::min(height() + fehlt, hoechstens));
        const int danach = zeilenFehlen();
        if (danach >= fehlt) {
            resize(width(), hoehe);
            m_vergeblich = std::pair(size(), zeilenFehlen());
            break;
        }
        fehlt = danach;
        hoehe = height();
    }
}

void Grundfenster::zumNaechstenSteuerelement(bool vor)
{
    focusNextPrevChild(vor);
    QWidget *fokus = QApplication::focusWidget();
    if (!fokus || fokus->window() != this)
        return;
    for (QWidget *p = fokus->parentWidget(); p && p != this; p = p->parentWidget())
        if (auto *bereich = qobject_cast<QScrollArea *>(p))
            bereich->ensureWidgetVisible(fokus);
}

bool Grundfenster::event(QEvent *event)
{
    const bool ergebnis = QDialog::event(event);
    // The layout changed (a label's new text, another page shown): once the layouts inside it
    // have taken their new sizes too, the labels that wrap are checked for their lines' height.
    if (event->type() == QEvent::LayoutRequest && isVisible() && !m_zeilenPruefen) {
        m_zeilenPruefen = true;
        QMetaObject::invokeMethod(this, [this] {
            m_zeilenPruefen = false;
            zeilenHalten();
        }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::Resize) {
        // The window system answers each size the program gives a shown window, in order and,
        // on a loaded machine, late: an answer may come after the program gave the window another
        // size (the growth for its columns, for its wrapped labels), and Qt takes it as the
        // window's size. So is a size below the window's least size (a size it had before it was
        // fitted): no window system lets the user size a window below it. Such a size is not
        // taken: the window asks for the size it had again, so nothing (the growth for wrapped
        // labels) works from the old one and the window system's last answer is that size. A
        // window system that reports the same size again (one that sizes windows itself) has its
        // way.
        const QSize gemeldet = static_cast<QResizeEvent *>(event)->size();
        if (!event->spontaneous()) {
            if (isVisible()) {
                m_verlangt.append(gemeldet);
                if (m_verlangt.size() > 8)
                    m_verlangt.removeFirst();
            }
            m_gegeben = gemeldet;
        } else {
            const qsizetype frueher = m_verlangt.lastIndexOf(gemeldet);
            const bool ueberholt = frueher >= 0 && frueher < m_verlangt.size() - 1;
            const bool unterMindest = gemeldet.width() < minimumWidth() || gemeldet.height() < minimumHeight();
            if ((ueberholt || unterMindest) && isVisible() && m_gegeben && gemeldet != m_zurueckgewiesen) {
                m_zurueckgewiesen = gemeldet;
                if (ueberholt)
                    m_verlangt.remove(0, frueher + 1);
                resize(*m_gegeben);
            } else {
                m_zurueckgewiesen.reset();
                m_verlangt.clear();
                m_gegeben = gemeldet;
            }
        }
    }
    if (event->type() == QEvent::WindowActivate && m_eingepassterRahmen) {
        const QMargins gezaehlt = *std::exchange(m_eingepassterRahmen, std::nullopt);
        if (fensterrahmen(this) != gezaehlt) {
            bildschirmEinpassen();
            spaltenPlatzGeben();
            zeilenHalten();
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
    // The controls stand in their places now: the tables get the width of their columns, and a
    // label that wraps gets the height of its lines, before the window is placed.
    spaltenPlatzGeben();
    zeilenHalten();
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
