// Every registered window on a screen whose platform reports no frame for a window, as a window
// system does before it has framed the window; built once for each screen the program is made
// for: 1024 x 768, 1366 x 768, 1280 x 800 and 1280 x 1024 (tests/support/bildschirm1024.json,
// bildschirm1366.json, bildschirm1280.json, bildschirm1280x1024.json). Each window opens, with a
// frame of the style's title-bar height over it and the style's border around it, inside the
// screen, with each of its push buttons whole in view (not in a part of a scroll area scrolled
// away) and each of its labels as high as its text's lines, on each page of its tab widgets and
// stacked widgets shown in turn, and each table's columns whole with their captions, or the window
// as wide as the screen allows. A window narrowed for a screen gives up only the width that screen
// lacks; a window grown for its table gives the table the width, and no single-line box or push
// button of it is wider than at the window's natural width. "Einstellungen", as wide as its widest
// page, has no single-line box or push button wider than 600 pixels and no caption that wraps on
// any of its pages.
#include "fensteroeffnen.h"

#include "app/allefenster.h"
#include "core/widgets/bedienhilfen.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace kerfa;
using namespace kerfa::a11y;

namespace {

const QSize kBildschirm(KERFA_BILDSCHIRM_BREITE, KERFA_BILDSCHIRM_HOEHE);

// The frame a window manager draws: the style's title bar over the window, its border around it.
QMargins stilrahmen(const QWidget *w)
{
    const int rand = std::max(1, w->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w));
    const int titel = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    return QMargins(rand, titel + rand, rand, rand);
}

// Each shown label of the window is as high as its text's lines: a label whose words wrap (or
// whose text is rich text) as high as its text takes at its width, any other the font's line
// height for each line of its text. One line per label cut.
QStringList zeilenLuecken(QWidget *w, const QString &name)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->window() != w || l->text().isEmpty())
            continue;
        const bool reich = l->textFormat() == Qt::RichText
                           || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        int hoehe = 0;
        int noetig = 0;
        if (l->wordWrap() || reich) {
            hoehe = l->height();
            noetig = l->heightForWidth(l->width());
        } else {
            const QFontMetrics fm(l->font());
            const int zeilen = int(l->text().count(u'\n')) + 1;
            hoehe = l->contentsRect().height();
            noetig = zeilen * fm.height() + (zeilen - 1) * fm.leading();
        }
        if (hoehe < noetig)
            out << QStringLiteral("%1: label %2 \"%3\" is %4 pixels high at %5 pixels wide, its lines need %6")
                       .arg(name, l->objectName(), l->text()).arg(hoehe).arg(l->width()).arg(noetig);
    }
    return out;
}

// The page stacks standing directly in `bereich`, not on a page of another stack in it: the tab
// widgets and the stacked widgets that are no tab widget's own.
QList<QWidget *> stapelIn(QWidget *bereich)
{
    QList<QWidget *> out;
    for (QWidget *s : bereich->findChildren<QWidget *>()) {
        const bool reiter = qobject_cast<QTabWidget *>(s);
        const bool eigenerStapel = qobject_cast<QStackedWidget *>(s) && !qobject_cast<QTabWidget *>(s->parentWidget());
        if (!reiter && !eigenerStapel)
            continue;
        bool innen = false;
        for (QWidget *p = s->parentWidget(); p && p != bereich; p = p->parentWidget())
            innen = innen || qobject_cast<QTabWidget *>(p) || qobject_cast<QStackedWidget *>(p);
        if (!innen)
            out << s;
    }
    return out;
}

// Shows every page of every tab widget and stacked widget of `bereich` in turn (not pages inside
// a page: `fn` walks on into the page it gets) and hands each page with its name to `fn`; a tab
// widget's page is shown as a click on its tab shows it where `perKlick`. Each stack shows the
// page it showed before at the end.
void jedeSeite(QWidget *bereich, const QString &name, bool perKlick,
               const std::function<void(QWidget *inhalt, const QString &seite)> &fn)
{
    for (QWidget *s : stapelIn(bereich)) {
        if (!s->isVisible())
            continue;
        auto *reiter = qobject_cast<QTabWidget *>(s);
        auto *stapel = qobject_cast<QStackedWidget *>(s);
        const int vorher = reiter ? reiter->currentIndex() : stapel->currentIndex();
        const int seiten = reiter ? reiter->count() : stapel->count();
        for (int i = 0; i < seiten; ++i) {
            if (reiter && (!reiter->isTabEnabled(i) || !reiter->isTabVisible(i)))
                continue;
            if (reiter) {
                if (perKlick)
                    QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
                if (reiter->currentIndex() != i)
                    reiter->setCurrentIndex(i);
                fn(reiter->widget(i), QStringLiteral("%1, page \"%2\"").arg(name, reiter->tabText(i).remove(u'&')));
            } else {
                stapel->setCurrentIndex(i);
                fn(stapel->widget(i), QStringLiteral("%1, %2 page %3").arg(name, stapel->objectName()).arg(i));
            }
        }
        if (reiter)
            reiter->setCurrentIndex(vorher);
        else
            stapel->setCurrentIndex(vorher);
    }
}

// The labels and push buttons of every page of every tab widget and stacked widget of `bereich`
// (pages inside a page included), each page shown in turn (a tab widget's as a click on its tab
// shows it), the labels measured once the window has laid itself out again; each stack shows the
// page it showed before at the end.
QStringList seitenLuecken(QWidget *w, QWidget *bereich, const QString &name)
{
    QStringList out;
    jedeSeite(bereich, name, false, [&](QWidget *inhalt, const QString &seite) {
        if (!QTest::qWaitFor([&] { return zeilenLuecken(w, seite).isEmpty(); }, 500))
            out << zeilenLuecken(w, seite);
        out << bildschirmLuecken(w, seite, stilrahmen(w));
        out << seitenLuecken(w, inhalt, seite);
    });
    return out;
}

// Each label's text on one line (false) or wrapped again (true), measured again by every layout
// around it.
void umbrechen(const QList<QLabel *> &labels, bool an)
{
    for (QLabel *l : labels) {
        l->setWordWrap(an);
        for (QWidget *p = l; p && !p->isWindow(); p = p->parentWidget())
            p->updateGeometry();
    }
    if (!labels.isEmpty())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The width a window's layout gives it with the text of each of its labels on one line, as the
// toolkit sizes a window on a screen with room for it (QWidget::adjustSize: the layout's size
// hint, at most two thirds of the screen's width, at least the layout's least width).
int natuerlicheBreite(QWidget *w)
{
    QList<QLabel *> umbrochen;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->wordWrap())
            umbrochen << l;
    umbrechen(umbrochen, false);
    const int hinweis = w->layout()->totalSizeHint().width();
    const int mindest = w->layout()->totalMinimumSize().width();
    umbrechen(umbrochen, true);
    return std::max(mindest, std::min(hinweis, w->screen()->geometry().width() * 2 / 3));
}

// A single-line box a user types or picks in: a text box (not the text line of a drop-down, a
// spin box or a table's cell editor), a drop-down, a spin or date box.
bool einzeilig(const QWidget *c)
{
    if (qobject_cast<const QComboBox *>(c) || qobject_cast<const QAbstractSpinBox *>(c))
        return true;
    if (!qobject_cast<const QLineEdit *>(c))
        return false;
    for (const QWidget *p = c->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p))
            return false;
    return true;
}

// The widths of the window's shown single-line boxes and push buttons, on each page of its tab
// widgets and stacked widgets shown in turn (each stack shows the page it showed before at the
// end).
void feldbreitenMessen(QWidget *w, QWidget *bereich, QHash<QWidget *, int> &breiten)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *c : bereich->findChildren<QWidget *>())
        if (c->isVisible() && c->window() == w && (einzeilig(c) || qobject_cast<QPushButton *>(c)))
            breiten[c] = std::max(breiten.value(c), c->width());
    jedeSeite(bereich, QString(), false,
              [&](QWidget *inhalt, const QString &) { feldbreitenMessen(w, inhalt, breiten); });
}

// The size each window has as the program shows it for the first time, fitted into its screen
// and before it grows for its tables: the window's natural size on that screen (a size its code
// gives it included).
class Zeigegroessen : public QObject
{
public:
    Zeigegroessen() { QCoreApplication::instance()->installEventFilter(this); }
    ~Zeigegroessen() override { QCoreApplication::instance()->removeEventFilter(this); }

    std::optional<QSize> groesse(QWidget *w) const
    {
        return m_groessen.contains(w) ? std::optional<QSize>(m_groessen.value(w)) : std::nullopt;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && !e->spontaneous() && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && !m_groessen.contains(w))
                m_groessen.insert(w, w->size());
        }
        return false;
    }

private:
    QHash<QWidget *, QSize> m_groessen;
};

// A window with a layout that opened wider than its natural width for a table (a shown table and
// a width above the one it had as it was shown): no single-line box or push button of it, on any
// page, is wider than when the window has that width. One line per box or button.
QStringList formLuecken(QWidget *w, const QString &name, int natuerlich)
{
    QStringList out;
    if (!w->layout())
        return out;
    bool tabelle = false;
    for (const QTableView *t : w->findChildren<QTableView *>())
        tabelle = tabelle || (t->isVisible() && t->window() == w && !t->horizontalHeader()->isHidden() && t->model());
    const QSize geoeffnet = w->size();
    if (!tabelle || geoeffnet.width() <= natuerlich)
        return out;
    QHash<QWidget *, int> breit;
    feldbreitenMessen(w, w, breit);
    w->resize(natuerlich, geoeffnet.height());
    QHash<QWidget *, int> schmal;
    feldbreitenMessen(w, w, schmal);
    w->resize(geoeffnet);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A11Y_LIST=1 lists each box's width as the window opened and at its natural width.
    if (qEnvironmentVariableIsSet("A11Y_LIST"))
        for (auto it = breit.cbegin(); it != breit.cend(); ++it)
            qInfo("%s: %s %d pixels wide at %d, %d at %d", qPrintable(name), qPrintable(it.key()->objectName()),
                  it.value(), geoeffnet.width(), schmal.value(it.key(), -1), natuerlich);
    for (auto it = breit.cbegin(); it != breit.cend(); ++it)
        if (schmal.contains(it.key()) && it.value() > schmal.value(it.key()))
            out << QStringLiteral("%1: %2 is %3 pixels wide in the window opened %4 pixels wide for its table, %5 at its natural width %6")
                       .arg(name, it.key()->objectName()).arg(it.value()).arg(geoeffnet.width())
                       .arg(schmal.value(it.key())).arg(natuerlich);
    return out;
}

// A caption (a label naming a box, its buddy) whose words wrap: it takes more lines at its width
// than on a line of any length.
bool beschriftungUmbrochen(const QLabel *l)
{
    return l->buddy() && l->wordWrap() && l->heightForWidth(l->width()) > l->heightForWidth(QWIDGETSIZE_MAX);
}

// The shown single-line boxes and push buttons of a window wider than `hoechstens`, and its shown
// captions that wrap, on each page of its tab widgets and stacked widgets shown in turn (a tab
// widget's as a click on its tab shows it); each stack shows the page it showed before at the
// end. One line per box, button or caption; A11Y_LIST=1 lists each one's width too.
QStringList breitenLuecken(QWidget *w, QWidget *bereich, const QString &name, int hoechstens)
{
    QStringList out;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *c : bereich->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->window() != w)
            continue;
        // Each control once: with the page of a stack that holds it, below.
        bool aufSeite = false;
        for (QWidget *p = c->parentWidget(); p && p != bereich; p = p->parentWidget())
            aufSeite = aufSeite || qobject_cast<QStackedWidget *>(p);
        if (aufSeite)
            continue;
        if (einzeilig(c) || qobject_cast<QPushButton *>(c)) {
            if (qEnvironmentVariableIsSet("A11Y_LIST"))
                qInfo("%s: %s %d pixels wide, its size hint %d", qPrintable(name), qPrintable(c->objectName()), c->width(),
                      c->sizeHint().width());
            if (c->width() > hoechstens)
                out << QStringLiteral("%1: %2 is %3 pixels wide, its size hint %4")
                           .arg(name, c->objectName()).arg(c->width()).arg(c->sizeHint().width());
        } else if (const auto *l = qobject_cast<QLabel *>(c); l && beschriftungUmbrochen(l)) {
            out << QStringLiteral("%1: the caption \"%2\" wraps at %3 pixels").arg(name, l->text()).arg(l->width());
        }
    }
    jedeSeite(bereich, name, true, [&](QWidget *inhalt, const QString &seite) {
        // As the user sees the page once the window has laid itself out again.
        QTest::qWait(20);
        out << breitenLuecken(w, inhalt, seite, hoechstens);
    });
    return out;
}

// A11Y_BREITE=1 lists, for each window as it opened, its width, the width its layout asks with each
// label on one line and the width its tables' columns ask, and the single-line boxes and push
// buttons, on each of its pages, at least 150 pixels and half again wider than their size hint.
void breitenBericht(QWidget *w, const QString &name)
{
    if (!qEnvironmentVariableIsSet("A11Y_BREITE") || !w->layout())
        return;
    const int breite = w->width();
    QList<QLabel *> umbrochen;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->wordWrap())
            umbrochen << l;
    umbrechen(umbrochen, false);
    const int hinweis = w->layout()->totalSizeHint().width();
    umbrechen(umbrochen, true);
    w->resize(breite, w->height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    int spalten = 0;
    for (QTableView *t : w->findChildren<QTableView *>())
        if (t->isVisible() && t->window() == w && !t->horizontalHeader()->isHidden() && t->model())
            spalten = std::max(spalten, breite + spaltenbedarf(t) - t->viewport()->width());
    QHash<QWidget *, int> breiten;
    feldbreitenMessen(w, w, breiten);
    QStringList breit;
    for (auto it = breiten.cbegin(); it != breiten.cend(); ++it) {
        const int hint = it.key()->sizeHint().width();
        if (it.value() - hint >= 150 && it.value() * 2 > hint * 3)
            breit << QStringLiteral("%1 %2/%3").arg(it.key()->objectName()).arg(it.value()).arg(hint);
    }
    breit.sort();
    qInfo("BREITE %s opened %d, layout asks %d, columns %d; wide: %s", qPrintable(name), breite, hinweis, spalten,
          qPrintable(breit.join(u", ")));
}

// The room the screen leaves the window beside its frame.
int raumbreite(const QWidget *w)
{
    const QMargins rahmen = stilrahmen(w);
    return w->screen()->availableGeometry().width() - rahmen.left() - rahmen.right();
}

// The tables of a window as it opens: one whose columns, each at least as wide as its caption,
// need more width than it shows stands in a window as wide as the screen leaves room for (in a
// window with a layout); in any other, every column shows its caption whole. One line per fault.
QStringList spaltenLuecken(QWidget *w, const QString &name, int raum)
{
    QStringList out;
    for (QTableView *t : w->findChildren<QTableView *>()) {
        if (!t->isVisible() || t->window() != w || t->horizontalHeader()->isHidden() || !t->model())
            continue;
        const QHeaderView *kopf = t->horizontalHeader();
        const int noetig = spaltenbedarf(t);
        if (noetig > t->viewport()->width()) {
            // A window without a layout places its controls at the coordinates its code gives
            // them; it keeps the width its code gives it.
            if (w->width() < raum && w->layout())
                out << QStringLiteral("%1: the table %2 shows %3 of the %4 pixels its columns need; the window is %5 pixels wide, the screen leaves %6")
                           .arg(name, t->objectName()).arg(t->viewport()->width()).arg(noetig).arg(w->width()).arg(raum);
            continue;
        }
        for (int i = 0; i < kopf->count(); ++i)
            if (!kopf->isSectionHidden(i) && kopf->sectionSize(i) < kopf->sectionSizeHint(i))
                out << QStringLiteral("%1: the table %2 shows the caption \"%3\" in %4 of the %5 pixels it needs, with room for it")
                           .arg(name, t->objectName(), t->model()->headerData(i, Qt::Horizontal).toString())
                           .arg(kopf->sectionSize(i)).arg(kopf->sectionSizeHint(i));
    }
    return out;
}

} // namespace

class BildschirmTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        bedienhilfenEinrichten();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kBildschirm);
    }

    void jedesRegistrierteFenster_data()
    {
        jedesFensterAlsZeile(alleFenster());
    }

    void jedesRegistrierteFenster()
    {
        QFETCH(QString, fenster);
        test::TestContext t;
        fensterFixture(t);
        if (QTest::currentTestFailed())
            return;
        t.ctx.Eingabemodus = eingabemodus(fenster);
        const Zeigegroessen gezeigt;
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), fenster, t.ctx, [&gezeigt](QWidget *w, const QString &name) {
            QStringList out;
            // The platform gives the window no frame of its own: the frame counted is the one a
            // window manager draws.
            if (w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
                out << QStringLiteral("%1: the platform reports a frame").arg(name);
            out << spaltenLuecken(w, name, raumbreite(w));
            if (const std::optional<QSize> natuerlich = gezeigt.groesse(w))
                out << formLuecken(w, name, natuerlich->width());
            else
                out << QStringLiteral("%1: shown without a show event").arg(name);
            out << bildschirmLuecken(w, name, stilrahmen(w)) << zeilenLuecken(w, name) << seitenLuecken(w, w, name);
            breitenBericht(w, name);
            return out;
        });
        for (const QString &meldung : geoeffnet.luecken)
            qWarning("%s", qPrintable(meldung));
        QCOMPARE(geoeffnet.fenster, QStringList{gezeigtesFenster(fenster)});
        QVERIFY2(geoeffnet.luecken.isEmpty(), qPrintable(geoeffnet.luecken.join(u'\n')));
    }

    // Three windows wider than a 1024 pixel screen: each opens as wide as its layout asks with each
    // label on one line, or as its table's columns ask with each caption whole where that is more,
    // where the screen has room for it, else as wide as the screen allows; nothing else gives up
    // width. Where "Kesselverwaltung" has its width, its bull table shows
    // every column up to "Kosten" whole without scrolling sideways.
    void breiteNurWoDerBildschirmSieVerlangt_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("KV_Kesselverwaltung") << QStringLiteral("KV_Kesselverwaltung");
        QTest::newRow("KV_Hoftorbilanz") << QStringLiteral("KV_Hoftorbilanz");
        QTest::newRow("KO_Medizin") << QStringLiteral("KO_Medizin");
    }

    void breiteNurWoDerBildschirmSieVerlangt()
    {
        QFETCH(QString, fenster);
        test::TestContext t;
        fensterFixture(t);
        if (QTest::currentTestFailed())
            return;
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), fenster, t.ctx, [](QWidget *w, const QString &name) {
            QStringList out;
            // As the window opened; the width its layout asks for is measured after.
            const int breite = w->width();
            QString kostenLuecke;
            auto *tabelle = w->findChild<QTableView *>(QStringLiteral("likessel"));
            if (tabelle) {
                const QAbstractItemModel *modell = tabelle->model();
                int kosten = -1;
                for (int c = 0; modell && c < modell->columnCount(); ++c)
                    if (modell->headerData(c, Qt::Horizontal).toString() == u"Kosten")
                        kosten = c;
                const int rechts = kosten < 0 ? 0 : tabelle->columnViewportPosition(kosten) + tabelle->columnWidth(kosten);
                if (kosten < 0 || tabelle->isColumnHidden(kosten))
                    kostenLuecke = QStringLiteral("%1: the bull table shows no column \"Kosten\"").arg(name);
                else if (tabelle->horizontalScrollBar()->value() != 0 || rechts > tabelle->viewport()->width())
                    kostenLuecke = QStringLiteral("%1: the column \"Kosten\" ends at %2 pixels (scrolled by %3), the table shows %4")
                                       .arg(name).arg(rechts).arg(tabelle->horizontalScrollBar()->value())
                                       .arg(tabelle->viewport()->width());
            }
            // The labels whose text takes more lines at their width than on a line of any length.
            QStringList umbrochen;
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->isVisible() && l->wordWrap() && l->heightForWidth(l->width()) > l->heightForWidth(100000))
                    umbrochen << QStringLiteral("%1: the label \"%2\" wraps at %3 pixels").arg(name, l->text()).arg(l->width());
            // The width at which each table shows its columns, each at least as wide as its
            // caption, as the window opened.
            int spalten = 0;
            for (QTableView *tab : w->findChildren<QTableView *>())
                if (tab->isVisible() && tab->window() == w && !tab->horizontalHeader()->isHidden())
                    spalten = std::max(spalten, breite + spaltenbedarf(tab) - tab->viewport()->width());
            const int natuerlich = std::max(natuerlicheBreite(w), spalten);
            const int raum = raumbreite(w);
            if (breite != std::min(natuerlich, raum))
                out << QStringLiteral("%1: opens %2 pixels wide; its layout and its table's columns ask for %3, the screen leaves %4")
                           .arg(name).arg(breite).arg(natuerlich).arg(raum);
            // Where the window has the width it asks for, each label stands on one line and every
            // column of the bull table is whole.
            if (natuerlich <= raum)
                out << umbrochen;
            if (natuerlich <= raum && !kostenLuecke.isEmpty())
                out << kostenLuecke;
            return out;
        });
        QCOMPARE(geoeffnet.fenster, QStringList{fenster});
        QVERIFY2(geoeffnet.luecken.isEmpty(), qPrintable(geoeffnet.luecken.join(u'\n')));
    }

    // "Einstellungen" opens at the width its pages need: on every page, each shown by a click on
    // its tab, no single-line box or push button is wider than 600 pixels, and each caption
    // beside its box stands on one line.
    void einstellungenInNatuerlicherBreite()
    {
        test::TestContext t;
        fensterFixture(t);
        if (QTest::currentTestFailed())
            return;
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), QStringLiteral("KO_Einstellungen"), t.ctx,
                                                   [](QWidget *w, const QString &name) {
            if (qEnvironmentVariableIsSet("A11Y_LIST"))
                qInfo("%s: opens %d x %d", qPrintable(name), w->width(), w->height());
            return breitenLuecken(w, w, name, 600);
        });
        for (const QString &meldung : geoeffnet.luecken)
            qWarning("%s", qPrintable(meldung));
        QCOMPARE(geoeffnet.fenster, QStringList{QStringLiteral("KO_Einstellungen")});
        QVERIFY2(geoeffnet.luecken.isEmpty(), qPrintable(geoeffnet.luecken.join(u'\n')));
    }

    // "DüngeVO - Hoftorbilanz": the caption of each kind of removal and supply, chosen in turn,
    // stands whole; one that wraps gets its lines' height.
    void hoftorbilanzBeschriftungJederArt()
    {
        test::TestContext t;
        fensterFixture(t);
        if (QTest::currentTestFailed())
            return;
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), QStringLiteral("KV_Hoftorbilanz"), t.ctx,
                                                   [](QWidget *w, const QString &name) {
            QStringList out;
            for (int art = 0; art < 10; ++art) {
                auto *knopf = w->findChild<QRadioButton *>(QStringLiteral("opti(%1)").arg(art));
                if (!knopf)
                    return out << QStringLiteral("%1: no kind opti(%2)").arg(name).arg(art);
                QTest::mouseClick(knopf, Qt::LeftButton);
                const QString wahl = QStringLiteral("%1 (%2)").arg(name, knopf->text());
                // As the user sees the window once it has laid itself out again.
                if (!QTest::qWaitFor([&] { return zeilenLuecken(w, wahl).isEmpty(); }, 500))
                    out << zeilenLuecken(w, wahl);
            }
            return out << bildschirmLuecken(w, name, stilrahmen(w));
        });
        QCOMPARE(geoeffnet.fenster, QStringList{QStringLiteral("KV_Hoftorbilanz")});
        QVERIFY2(geoeffnet.luecken.isEmpty(), qPrintable(geoeffnet.luecken.join(u'\n')));
    }

    // "Kesselverwaltung" by keyboard as it opens: Ctrl+Tab leaves the bull table, and Tab then
    // reaches each button of the right-hand column, which shows whole where the focus is.
    void kesselverwaltungKnoepfePerTastatur()
    {
        test::TestContext t;
        fensterFixture(t);
        if (QTest::currentTestFailed())
            return;
        const QStringList knoepfe{QStringLiteral("einfügen(0)"), QStringLiteral("einfügen(1)"), QStringLiteral("entfernen"),
                                  QStringLiteral("kesselzuordnen"), QStringLiteral("hilfe"), QStringLiteral("beenden")};
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), QStringLiteral("KV_Kesselverwaltung"), t.ctx,
                                                   [&knoepfe](QWidget *w, const QString &name) {
            QStringList out;
            auto *tabelle = w->findChild<QWidget *>(QStringLiteral("likessel"));
            if (!tabelle)
                return out << QStringLiteral("%1: no bull table").arg(name);
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                return out << QStringLiteral("%1: the window does not become active").arg(name);
            tabelle->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != tabelle)
                return out << QStringLiteral("%1: the bull table takes no focus").arg(name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            if (QApplication::focusWidget() == tabelle)
                out << QStringLiteral("%1: Ctrl+Tab stays in the bull table").arg(name);
            QStringList erreicht;
            for (int i = 0; i < 80 && QApplication::focusWidget() && QApplication::focusWidget() != tabelle; ++i) {
                QWidget *fokus = QApplication::focusWidget();
                if (knoepfe.contains(fokus->objectName()) && fokus->window() == w) {
                    erreicht << fokus->objectName();
                    // What the user sees of the focused button: all of it.
                    const QRect ganz(fokus->mapTo(w, QPoint(0, 0)), fokus->size());
                    QRect sichtbar = ganz & w->rect();
                    for (QWidget *p = fokus->parentWidget(); p && p != w; p = p->parentWidget())
                        sichtbar &= QRect(p->mapTo(w, QPoint(0, 0)), p->size());
                    if (sichtbar != ganz)
                        out << QStringLiteral("%1: %2 has the focus but shows only in part").arg(name, fokus->objectName());
                }
                QTest::keyClick(fokus, Qt::Key_Tab);
            }
            for (const QString &k : knoepfe)
                if (!erreicht.contains(k))
                    out << QStringLiteral("%1: Tab never reaches %2").arg(name, k);
            return out;
        });
        QCOMPARE(geoeffnet.fenster, QStringList{QStringLiteral("KV_Kesselverwaltung")});
        QVERIFY2(geoeffnet.luecken.isEmpty(), qPrintable(geoeffnet.luecken.join(u'\n')));
    }
};

QTEST_MAIN(BildschirmTest)
#include "test_bildschirm1024.moc"
