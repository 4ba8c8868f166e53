// The base window of the dialogs on the offscreen platform: the close path of "&Schließen",
// Escape and the title bar, the help button, centring and activation, the busy cursor; a window
// larger than the screen: its content gives up room, its buttons stay whole in view; labels that
// wrap only where the screen asks it and are as high as their lines; Tab out of tables and text
// boxes, whatever the window's own event filter does; a window grown for its table keeps its
// form's fields and buttons at their width; the window made by the window system at the size it opens with, and a late report of a
// size below its least size not taken.
#include "core/widgets/grundfenster.h"
#include "support/fensterhilfen.h"
#include "testcontext.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>
#include <optional>

using kerfa::AppContext;
using kerfa::Grundfenster;
using kerfa::test::TestContext;
using kerfa::test::klick;

namespace {

// A window that counts what the base window runs.
class Probefenster : public Grundfenster
{
public:
    explicit Probefenster(AppContext &ctx, QWidget *parent = nullptr) : Grundfenster(ctx, parent)
    {
        setObjectName(QStringLiteral("KV_Probe"));
        resize(200, 100);
        const auto k = hilfeUndSchliessen();
        setLayout(knopfzeile(k));
    }

    int gespeichert = 0;
    int aktiviert = 0;
    int ersteAnzeigen = 0;
    int nachHilfen = 0;
    bool darfSchliessen = true;
    int gebaut = 0;

    using Grundfenster::setAktivierungNachAnzeige;
    using Grundfenster::setSanduhrBeiHilfe;
    using Grundfenster::setSanduhrBeimZeigenAus;
    using Grundfenster::setSchliessergebnis;
    using Grundfenster::setZentrieren;
    // The show event as the window system delivers it (QCoreApplication::sendEvent would mark it
    // as the program's own).
    void fenstersystemZeigt()
    {
        QShowEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        showEvent(&e);
    }

protected:
    void optionenSpeichern() override { ++gespeichert; }
    bool abschliessen() override { return darfSchliessen; }
    void beimOeffnen() override { ++aktiviert; }
    void erstesZeigen() override { ++ersteAnzeigen; }
    void nachHilfe() override { ++nachHilfen; }
};

// Built by modalZeigen: notes the busy cursor while it is built and closes itself once shown.
class Gebautesfenster : public Grundfenster
{
public:
    Gebautesfenster(AppContext &ctx, int *tiefeBeimBauen) : Grundfenster(ctx)
    {
        *tiefeBeimBauen = static_cast<kerfa::ScriptedUi *>(ctx.ui)->busyDepth;
    }

protected:
    void beimOeffnen() override { QMetaObject::invokeMethod(this, [this] { fensterSchliessen(); }, Qt::QueuedConnection); }
};

// Forty controls; its hide event hands the hide notices of the window and its controls and a
// name change to the accessibility handler in force, as Qt does while a client is active.
class Verbergefenster : public Grundfenster
{
public:
    explicit Verbergefenster(AppContext &ctx) : Grundfenster(ctx)
    {
        auto *zeile = new QVBoxLayout(this);
        for (int i = 0; i < 40; ++i)
            zeile->addWidget(felder.emplace_back(new QLineEdit(this)));
    }

    QList<QLineEdit *> felder;
    int gemeldet = 0;

protected:
    void hideEvent(QHideEvent *e) override
    {
        const auto handler = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(handler);
        const auto melden = [&](QObject *o, QAccessible::Event art) {
            QAccessibleEvent ereignis(o, art);
            handler(&ereignis);
            ++gemeldet;
        };
        melden(this, QAccessible::ObjectHide);
        for (QLineEdit *f : std::as_const(felder))
            melden(f, QAccessible::ObjectHide);
        melden(felder.first(), QAccessible::NameChanged);
        Grundfenster::hideEvent(e);
    }
};

// A window of the given shape on the 1280 x 800 test screen: content too large for it (a field of
// the given least size) with buttons at the foot (rows of a vertical layout or of a grid) or in a
// column at the right of its last row.
class Grossfenster : public Grundfenster
{
public:
    Grossfenster(AppContext &ctx, const QString &form, QSize feldgroesse) : Grundfenster(ctx)
    {
        setObjectName(QStringLiteral("KV_Gross"));
        auto *feld = new QLineEdit(this);
        feld->setObjectName(QStringLiteral("feld"));
        feld->setMinimumSize(feldgroesse);
        auto *zweites = new QLineEdit(this);
        zweites->setObjectName(QStringLiteral("zweites"));
        auto *liste = new QTableWidget(3, 2, this);
        liste->setObjectName(QStringLiteral("liste"));
        const auto k = hilfeUndSchliessen();
        auto *neu = new QPushButton(QStringLiteral("&Neu"), this);
        neu->setObjectName(QStringLiteral("neu"));
        if (form == u"fuss" || form == u"fest") {
            auto *l = new QVBoxLayout(this);
            l->addWidget(liste);
            l->addWidget(feld);
            l->addWidget(zweites);
            l->addLayout(knopfzeile(k, {neu}));
            if (form == u"fest")
                setFixedSize(1500, 300);
        } else if (form == u"gitter") {
            auto *g = new QGridLayout(this);
            g->addWidget(liste, 0, 0);
            g->addWidget(feld, 0, 1);
            g->addWidget(zweites, 1, 0, 1, 2);
            g->addLayout(knopfzeile(k, {neu}), 2, 0, 1, 2);
        } else {
            auto *l = new QVBoxLayout(this);
            l->addWidget(liste);
            auto *unten = new QHBoxLayout;
            unten->addWidget(feld);
            unten->addWidget(zweites);
            auto *spalte = new QVBoxLayout;
            spalte->addWidget(neu);
            spalte->addWidget(k.hilfe);
            spalte->addWidget(k.schliessen);
            spalte->addStretch();
            unten->addLayout(spalte);
            l->addLayout(unten);
        }
    }
};

// A control whose size hint is wider than two thirds of the test screen (the most the toolkit
// opens a window at) and which can shrink to the given width.
class Breitfeld : public QWidget
{
public:
    Breitfeld(int mindestbreite, QWidget *parent) : QWidget(parent), m_mindestbreite(mindestbreite)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {1100, 20}; }
    QSize minimumSizeHint() const override { return {m_mindestbreite, 20}; }

private:
    int m_mindestbreite;
};

const QString kHinweis = QStringLiteral("Vom aktuellen Bullen wurden heute früh im Stall einige Einheiten eingekauft");

// A label beside a wide control ("daneben", the label wraps only where the screen asks it) or a
// long label that always wraps above it ("darueber", or so on a tab widget's page: "im Reiter"),
// and the button row.
class Umbruchfenster : public Grundfenster
{
public:
    Umbruchfenster(AppContext &ctx, const QString &form, int feldbreite) : Grundfenster(ctx)
    {
        setObjectName(QStringLiteral("KV_Umbruch"));
        text = new QLabel(this);
        text->setObjectName(QStringLiteral("text"));
        auto *feld = new Breitfeld(feldbreite, this);
        const auto k = hilfeUndSchliessen();
        auto *l = new QVBoxLayout(this);
        if (form == u"daneben") {
            text->setText(kHinweis);
            umbrechenWoNoetig(text);
            auto *zeile = new QHBoxLayout;
            zeile->addWidget(text);
            zeile->addWidget(feld, 1);
            l->addLayout(zeile);
        } else if (form == u"darueber") {
            text->setText(QStringList(12, kHinweis).join(u' '));
            text->setWordWrap(true);
            l->addWidget(text);
            l->addWidget(feld);
        } else {
            // The long label on the page of a tab widget, which measures itself again after
            // every resize.
            auto *reiter = new QTabWidget(this);
            auto *seite = new QWidget;
            auto *sl = new QVBoxLayout(seite);
            text->setParent(seite);
            text->setText(QStringList(12, kHinweis).join(u' '));
            text->setWordWrap(true);
            sl->addWidget(text);
            sl->addWidget(feld);
            reiter->addTab(seite, QStringLiteral("Seite"));
            l->addWidget(reiter);
        }
        l->addLayout(knopfzeile(k));
    }
    QLabel *text = nullptr;
};

// A stock window: a table beside a column of buttons with a long hint that always wraps, as a
// window whose least width is far below the width it opens with and whose hint is the higher the
// narrower the window.
class Vorratsfenster : public Grundfenster
{
public:
    explicit Vorratsfenster(AppContext &ctx, QWidget *parent = nullptr) : Grundfenster(ctx, parent)
    {
        setObjectName(QStringLiteral("KV_Vorrat"));
        auto *tabelle = new QTableWidget(12, 2, this);
        tabelle->setObjectName(QStringLiteral("vorrat"));
        hinweis = new QLabel(QStringList(4, kHinweis).join(u' '), this);
        hinweis->setObjectName(QStringLiteral("hinweis"));
        hinweis->setWordWrap(true);
        const auto k = hilfeUndSchliessen();
        auto *rechts = new QVBoxLayout;
        rechts->addWidget(new QPushButton(QStringLiteral("&Neu"), this));
        rechts->addWidget(hinweis);
        rechts->addStretch();
        rechts->addWidget(k.hilfe);
        rechts->addWidget(k.schliessen);
        auto *l = new QHBoxLayout(this);
        l->addWidget(tabelle, 3);
        l->addLayout(rechts, 2);
    }
    QLabel *hinweis = nullptr;
};

// A window with a filter of its own on its table and its note, as the windows of the program
// put one there (the Delete key on a grid, the keys a box takes): it ends in
// QDialog::eventFilter ("dialog"), or it takes every Tab key for itself ("schluckt"). It counts
// the Delete keys it sees on the table.
class Eigenfilterfenster : public Grundfenster
{
public:
    Eigenfilterfenster(AppContext &ctx, const QString &art) : Grundfenster(ctx), m_art(art)
    {
        setObjectName(QStringLiteral("KV_Eigenfilter"));
        auto *vorher = new QLineEdit(this);
        vorher->setObjectName(QStringLiteral("vorher"));
        tabelle = new QTableWidget(3, 2, this);
        tabelle->setObjectName(QStringLiteral("tabelle"));
        notiz = new QPlainTextEdit(this);
        notiz->setObjectName(QStringLiteral("notiz"));
        auto *danach = new QLineEdit(this);
        danach->setObjectName(QStringLiteral("danach"));
        const auto k = hilfeUndSchliessen();
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{vorher, tabelle, notiz, danach})
            l->addWidget(w);
        l->addLayout(knopfzeile(k));
        tabelle->installEventFilter(this);
        notiz->installEventFilter(this);
    }

    QTableWidget *tabelle = nullptr;
    QPlainTextEdit *notiz = nullptr;
    int entfernen = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(event)->key();
            if (watched == tabelle && taste == Qt::Key_Delete) {
                ++entfernen;
                return true;
            }
            if (m_art == u"schluckt" && (taste == Qt::Key_Tab || taste == Qt::Key_Backtab))
                return true;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QString m_art;
};

// A window with a table of the given number of columns ("Spalte 1", …) and a form: the table
// above the form ("darueber"), beside its column ("daneben"), on the first page of a tab widget
// whose second page holds a form only ("reiter"), or kept at 150 pixels, narrower than the window
// gives it, so that a growth gives it nothing ("fest"). The form: a text box and a drop-down with their captions, a row of three
// buttons without a stretch, and the row of "Hilfe" and "Schließen" with one.
class Tabellenformfenster : public Grundfenster
{
public:
    Tabellenformfenster(AppContext &ctx, const QString &form, int spalten) : Grundfenster(ctx)
    {
        setObjectName(QStringLiteral("KV_Tabellenform"));
        auto *tabelle = new QTableWidget(2, spalten, this);
        tabelle->setObjectName(QStringLiteral("tabelle"));
        QStringList koepfe;
        for (int i = 1; i <= spalten; ++i)
            koepfe << QStringLiteral("Spalte %1").arg(i);
        tabelle->setHorizontalHeaderLabels(koepfe);
        if (form == u"fest")
            tabelle->setMaximumWidth(150);
        auto *rahmen = new QGroupBox(QStringLiteral("Daten"));
        auto *gitter = new QGridLayout(rahmen);
        auto *feld = new QLineEdit(rahmen);
        feld->setObjectName(QStringLiteral("feld"));
        auto *auswahl = new QComboBox(rahmen);
        auswahl->setObjectName(QStringLiteral("auswahl"));
        auswahl->addItems({QStringLiteral("Besamung"), QStringLiteral("Trockenstellen")});
        gitter->addWidget(new QLabel(QStringLiteral("Arbeitsart:"), rahmen), 0, 0);
        gitter->addWidget(feld, 0, 1);
        gitter->addWidget(new QLabel(QStringLiteral("Bezugstermin:"), rahmen), 1, 0);
        gitter->addWidget(auswahl, 1, 1);
        auto *knoepfe = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto *b = new QPushButton(QStringLiteral("Knopf %1").arg(i), rahmen);
            b->setObjectName(QStringLiteral("knopf%1").arg(i));
            knoepfe->addWidget(b);
        }
        gitter->addLayout(knoepfe, 2, 0, 1, 2);
        const auto k = hilfeUndSchliessen();
        auto *l = new QVBoxLayout(this);
        if (form == u"daneben") {
            auto *zeile = new QHBoxLayout;
            zeile->addWidget(tabelle, 1);
            zeile->addWidget(rahmen);
            l->addLayout(zeile, 1);
        } else if (form == u"reiter") {
            auto *reiter = new QTabWidget(this);
            reiter->setObjectName(QStringLiteral("reiter"));
            auto *erste = new QWidget;
            auto *el = new QVBoxLayout(erste);
            el->addWidget(tabelle, 1);
            el->addWidget(rahmen);
            reiter->addTab(erste, QStringLiteral("Eingabe"));
            auto *zweite = new QWidget;
            auto *zl = new QGridLayout(zweite);
            auto *jahr = new QLineEdit(zweite);
            jahr->setObjectName(QStringLiteral("jahr"));
            zl->addWidget(new QLabel(QStringLiteral("Jahr:"), zweite), 0, 0);
            zl->addWidget(jahr, 0, 1);
            auto *listen = new QPushButton(QStringLiteral("&Listen"), zweite);
            listen->setObjectName(QStringLiteral("listen"));
            zl->addWidget(listen, 1, 0, 1, 2);
            reiter->addTab(zweite, QStringLiteral("Auswertung"));
            l->addWidget(reiter, 1);
        } else {
            l->addWidget(tabelle, 1);
            l->addWidget(rahmen);
        }
        l->addLayout(knopfzeile(k));
    }
};

// The widths of the window's text boxes, drop-downs and push buttons by name, on each page of its
// tab widget shown in turn.
QMap<QString, int> formbreiten(QWidget *w)
{
    QMap<QString, int> breiten;
    const auto messen = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget *c : w->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QPushButton *>(c))
                && !c->objectName().isEmpty() && c->isVisible())
                breiten[c->objectName()] = c->width();
    };
    messen();
    if (auto *reiter = w->findChild<QTabWidget *>()) {
        for (int i = 0; i < reiter->count(); ++i) {
            reiter->setCurrentIndex(i);
            messen();
        }
        reiter->setCurrentIndex(0);
    }
    return breiten;
}

// Counts the events of one type an object gets.
class Ereigniszaehler : public QObject
{
public:
    Ereigniszaehler(QObject *ziel, QEvent::Type art, int &anzahl) : m_art(art), m_anzahl(anzahl)
    {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_art)
            ++m_anzahl;
        return false;
    }

private:
    QEvent::Type m_art;
    int &m_anzahl;
};

// Runs a step for each event of one type an object gets.
class Ereignisbeobachter : public QObject
{
public:
    Ereignisbeobachter(QObject *ziel, QEvent::Type art, std::function<void(QEvent *)> schritt)
        : m_art(art), m_schritt(std::move(schritt))
    {
        ziel->installEventFilter(this);
    }
    Ereignisbeobachter(QObject *ziel, QEvent::Type art, const std::function<void()> &schritt)
        : Ereignisbeobachter(ziel, art, std::function<void(QEvent *)>([schritt](QEvent *) { schritt(); }))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_art)
            m_schritt(event);
        return false;
    }

private:
    QEvent::Type m_art;
    std::function<void(QEvent *)> m_schritt;
};

// A label shorter than its text's lines at its width: what of it is cut, else empty.
QString zeilenLuecke(const QLabel *l)
{
    const int noetig = l->wordWrap() ? l->heightForWidth(l->width()) : QFontMetrics(l->font()).height();
    if (l->height() >= noetig)
        return {};
    return QStringLiteral("%1 pixels high at %2 wide, its lines need %3").arg(l->height()).arg(l->width()).arg(noetig);
}

// The focusable controls of a window in their Tab order.
QStringList taborder(QWidget *w)
{
    QStringList namen;
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && !n->objectName().isEmpty() && n->objectName() != u"bildlauf")
            namen << n->objectName();
    return namen;
}

// The part of a widget the window shows: its rect clipped by every parent up to the window.
QRect sichtbar(QWidget *b)
{
    QWidget *w = b->window();
    QRect r = QRect(b->mapTo(w, QPoint(0, 0)), b->size()) & w->rect();
    for (QWidget *p = b->parentWidget(); p && p != w; p = p->parentWidget())
        r &= QRect(p->mapTo(w, QPoint(0, 0)), p->size());
    return r;
}

} // namespace

class GrundfensterTest : public QObject
{
    Q_OBJECT

private slots:
    void schliessenEscapeUndTitelleisteSpeichernEinmal_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Schließen") << QStringLiteral("knopf");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("Titelleiste") << QStringLiteral("titelleiste");
    }
    void schliessenEscapeUndTitelleisteSpeichernEinmal()
    {
        QFETCH(QString, weg);
        TestContext t;
        Probefenster w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (weg == QLatin1String("knopf"))
            klick(&w, QStringLiteral("beenden"));
        else if (weg == QLatin1String("escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.gespeichert, 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // A second close of the ended window stores nothing again.
        w.reject();
        QCOMPARE(w.gespeichert, 1);
    }

    void abschliessenHaeltDasFensterOffen()
    {
        TestContext t;
        Probefenster w(t.ctx);
        w.darfSchliessen = false;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.close());
        klick(&w, QStringLiteral("beenden"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.gespeichert, 0);
        w.darfSchliessen = true;
        klick(&w, QStringLiteral("beenden"));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.gespeichert, 1);
    }

    void schliessergebnis()
    {
        TestContext t;
        Probefenster w(t.ctx);
        w.setSchliessergebnis(QDialog::Rejected);
        w.setResult(-1);
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // Shown again: the close path runs again and stores again.
        w.show();
        klick(&w, QStringLiteral("beenden"));
        QCOMPARE(w.gespeichert, 2);
    }

    void hilfeSetztDenSchluesselUndOeffnetDieHilfe()
    {
        TestContext t;
        QStringList geoeffnet;
        const Grundfenster::Hilfeoeffner vorher = Grundfenster::hilfefenster();
        Grundfenster::hilfefensterSetzen([&geoeffnet](AppContext &c, QWidget *p) {
            geoeffnet << c.Hilfeschluessel + QLatin1Char('@') + p->objectName();
        });
        // Each window takes the program's help window when it is built.
        Probefenster w(t.ctx);
        Grundfenster::hilfefensterSetzen(vorher);
        t.ctx.Hilfeschluessel = QStringLiteral("#Wichtige Infos#");
        w.show();
        klick(&w, QStringLiteral("hilfe"));
        QCOMPARE(geoeffnet, QStringList{QStringLiteral("KV_Probe@KV_Probe")});
        QCOMPARE(t.ctx.Hilfeschluessel, QStringLiteral("KV_Probe"));
        QCOMPARE(w.nachHilfen, 1);
        // A window's own key and a test's own opener.
        int eigene = 0;
        w.hilfeOeffnen = [&eigene](AppContext &, QWidget *) { ++eigene; };
        w.setHilfeschluessel(QStringLiteral("KB_Anderes"));
        klick(&w, QStringLiteral("hilfe"));
        QCOMPARE(eigene, 1);
        QCOMPARE(geoeffnet.size(), 1);
        QCOMPARE(t.ctx.Hilfeschluessel, QStringLiteral("KB_Anderes"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.gespeichert, 0);
        // Under the hourglass when the window asks for it; the hourglass is off again after.
        int tiefe = -1;
        w.hilfeOeffnen = [&tiefe, &t](AppContext &, QWidget *) { tiefe = t.ui.busyDepth; };
        w.setSanduhrBeiHilfe(true);
        klick(&w, QStringLiteral("hilfe"));
        QCOMPARE(tiefe, 1);
        QCOMPARE(t.ui.busyDepth, 0);
        QCOMPARE(w.nachHilfen, 3);
    }

    void knoepfeUndZeile()
    {
        TestContext t;
        Probefenster w(t.ctx);
        auto *hilfe = kerfa::test::kind<QPushButton>(&w, QStringLiteral("hilfe"));
        auto *schliessen = kerfa::test::kind<QPushButton>(&w, QStringLiteral("beenden"));
        QCOMPARE(hilfe->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(schliessen->text(), QStringLiteral("&Schließen"));
        QVERIFY(!hilfe->autoDefault());
        QVERIFY(!schliessen->autoDefault());
        const auto anders = w.hilfeUndSchliessen({QStringLiteral("ok"), QStringLiteral("Schließen"), QStringLiteral("Hilfe")});
        QCOMPARE(anders.schliessen->objectName(), QStringLiteral("ok"));
        QCOMPARE(anders.schliessen->text(), QStringLiteral("Schließen"));
        QCOMPARE(anders.hilfe->text(), QStringLiteral("Hilfe"));
    }

    void zentriertUndAktiviertBeimOeffnenNichtNachMinimieren()
    {
        TestContext t;
        Probefenster w(t.ctx);
        w.setZentrieren(true);
        w.move(5, 5);
        // A show by the window system (as after a minimise): no centring, no activation.
        w.fenstersystemZeigt();
        QCOMPARE(w.pos(), QPoint(5, 5));
        QCOMPARE(w.aktiviert, 0);
        QCOMPARE(w.ersteAnzeigen, 0);
        // Shown by the program: centred, activated, the first-show steps run.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint mitte = w.screen()->availableGeometry().center() - w.rect().center();
        QCOMPARE(w.pos(), mitte);
        QCOMPARE(w.aktiviert, 1);
        QCOMPARE(w.ersteAnzeigen, 1);
        // Opened again by the program: activated again, the first-show steps not again.
        w.hide();
        w.show();
        QCOMPARE(w.pos(), mitte);
        QCOMPARE(w.aktiviert, 2);
        QCOMPARE(w.ersteAnzeigen, 1);
    }

    void ohneZentrierenBleibtDieLage()
    {
        TestContext t;
        Probefenster w(t.ctx);
        w.move(3, 4);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pos(), QPoint(3, 4));
    }

    void aktivierungNachAnzeige()
    {
        TestContext t;
        Probefenster w(t.ctx);
        w.setAktivierungNachAnzeige(true);
        w.show();
        QCOMPARE(w.aktiviert, 0);
        QTRY_COMPARE(w.aktiviert, 1);
    }

    void sanduhrBeimZeigenAus()
    {
        TestContext t;
        Probefenster w(t.ctx);
        w.setSanduhrBeimZeigenAus(true);
        t.ui.setBusy(true);
        w.show();
        QCOMPARE(t.ui.busyDepth, 0);
    }

    // A window that hides passes on its own hide notice to the accessibility layer, not one for
    // each of its controls (a screen reader would work through all of them); other notices go on.
    // Qt sends notices only while an accessibility client is active, which the offscreen platform
    // never is: the window's hide event hands the notices Qt would send at that moment to the
    // handler in force, and the test's handler, in force before, sees what is passed on.
    void versteckenMeldetNurDasFenster()
    {
        static QList<QPair<QObject *, int>> meldungen;
        meldungen.clear();
        const auto vorher = QAccessible::installUpdateHandler([](QAccessibleEvent *e) {
            meldungen.append({e->object(), int(e->type())});
        });
        TestContext t;
        Verbergefenster w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.reject();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.gemeldet, 40 + 2);
        QCOMPARE(meldungen.size(), 2);
        QCOMPARE(meldungen.at(0), (QPair<QObject *, int>(&w, int(QAccessible::ObjectHide))));
        QCOMPARE(meldungen.at(1), (QPair<QObject *, int>(w.felder.first(), int(QAccessible::NameChanged))));
        // After the hide the handler in force before is back.
        const auto jetzt = QAccessible::installUpdateHandler(vorher);
        meldungen.clear();
        QAccessibleEvent e(&w, QAccessible::ObjectHide);
        jetzt(&e);
        QCOMPARE(meldungen.size(), 1);
    }

    void modalZeigenBautUnterDerSanduhr()
    {
        TestContext t;
        int tiefe = -1;
        const int ergebnis = kerfa::modalZeigen<Gebautesfenster>(t.ctx, &tiefe);
        QCOMPARE(tiefe, 1);
        QCOMPARE(ergebnis, int(QDialog::Accepted));
        QCOMPARE(t.ui.busyDepth, 0);
    }

    void zuGrossBleibenDieKnoepfeGanz_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("feldgroesse");
        QTest::addColumn<bool>("rollt");
        QTest::newRow("zu hoch, Knopfzeile am Fuß") << QStringLiteral("fuss") << QSize(400, 900) << true;
        QTest::newRow("zu hoch, Knopfzeile im Gitter") << QStringLiteral("gitter") << QSize(400, 900) << true;
        QTest::newRow("zu breit, Knopfspalte rechts unten") << QStringLiteral("seite") << QSize(1400, 100) << true;
        QTest::newRow("feste Größe zu breit, Layout passt") << QStringLiteral("fest") << QSize(400, 60) << false;
    }

    void zuGrossBleibenDieKnoepfeGanz()
    {
        QFETCH(QString, form);
        QFETCH(QSize, feldgroesse);
        QFETCH(bool, rollt);
        TestContext t;
        Grossfenster w(t.ctx, form, feldgroesse);
        const QStringList vorher = taborder(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect frei = w.screen()->availableGeometry();
        QVERIFY(frei.contains(QRect(w.frameGeometry().topLeft(), w.size().grownBy(kerfa::fensterrahmen(&w)))));
        auto *bereich = w.findChild<QScrollArea *>(QStringLiteral("bildlauf"));
        QCOMPARE(bereich != nullptr, rollt);
        for (const QString &name : {QStringLiteral("neu"), QStringLiteral("hilfe"), QStringLiteral("beenden")}) {
            auto *b = kerfa::test::kind<QPushButton>(&w, name);
            QVERIFY2(!bereich || !bereich->isAncestorOf(b), qPrintable(name));
            QCOMPARE(sichtbar(b), QRect(b->mapTo(&w, QPoint(0, 0)), b->size()));
        }
        // The content scrolls, the field it is about stays in it.
        if (bereich)
            QVERIFY(bereich->isAncestorOf(kerfa::test::kind<QLineEdit>(&w, QStringLiteral("feld"))));
        QCOMPARE(taborder(&w), vorher);
    }

    // A label that may wrap keeps its line where the screen has room for the window and wraps
    // where it has not; a label that wraps (also one in a window the toolkit opened narrower than
    // it asked for, and after its text grew) is as high as its lines, and the window stays on the
    // screen without a scroll area.
    void zeilenWoNoetigUmbrochenUndGanz_data()
    {
        const int frei = QGuiApplication::primaryScreen()->availableGeometry().width();
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("feldbreite");
        QTest::addColumn<bool>("umbrochen");
        QTest::newRow("Platz für die Zeile") << QStringLiteral("daneben") << 300 << false;
        QTest::newRow("Zeile breiter als der Bildschirm") << QStringLiteral("daneben") << frei - 150 << true;
        QTest::newRow("langer Text, schmaler geöffnet") << QStringLiteral("darueber") << 300 << true;
    }

    void zeilenWoNoetigUmbrochenUndGanz()
    {
        QFETCH(QString, form);
        QFETCH(int, feldbreite);
        QFETCH(bool, umbrochen);
        TestContext t;
        Umbruchfenster w(t.ctx, form, feldbreite);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.text->wordWrap(), umbrochen);
        QVERIFY(!w.findChild<QScrollArea *>(QStringLiteral("bildlauf")));
        const QRect frei = w.screen()->availableGeometry();
        QVERIFY(frei.contains(QRect(w.frameGeometry().topLeft(), w.size().grownBy(kerfa::fensterrahmen(&w)))));
        if (!umbrochen)
            QVERIFY(w.text->width() >= QFontMetrics(w.text->font()).horizontalAdvance(kHinweis));
        QVERIFY2(zeilenLuecke(w.text).isEmpty(), qPrintable(zeilenLuecke(w.text)));
        // A longer text: the window gives it the height of its lines.
        w.text->setText(w.text->text() + QStringLiteral(" und am Abend wieder aussortiert"));
        QTRY_VERIFY2(zeilenLuecke(w.text).isEmpty(), qPrintable(zeilenLuecke(w.text)));
        QVERIFY(frei.contains(QRect(w.frameGeometry().topLeft(), w.size().grownBy(kerfa::fensterrahmen(&w)))));
    }

    // A wrapped label its layout keeps lower than its lines (a fixed greatest height): growing the
    // window gives it nothing, so the window keeps its size and tries no more until something
    // changes, instead of growing and shrinking again after every layout pass.
    void zeilenOhneHoehengewinnLassenDasFensterInRuhe()
    {
        TestContext t;
        Umbruchfenster w(t.ctx, QStringLiteral("im Reiter"), 300);
        w.text->setMaximumHeight(QFontMetrics(w.text->font()).height());
        int groessen = 0;
        Ereigniszaehler zaehler(&w, QEvent::Resize, groessen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(300);
        const QSize stand = w.size();
        const int nachDemZeigen = groessen;
        QTest::qWait(300);
        QCOMPARE(w.size(), stand);
        QCOMPARE(groessen, nachDemZeigen);
        // A new text is a new try; it gives the label nothing either, and the window is quiet again.
        w.text->setText(w.text->text() + QStringLiteral(" und am Abend wieder aussortiert"));
        QTest::qWait(300);
        const int nachDemText = groessen;
        QTest::qWait(300);
        QCOMPARE(groessen, nachDemText);
        QCOMPARE(w.size(), stand);
    }

    // The window system makes the window at the size the window opens with: made before the
    // window was fitted, it was made at the size the window had then, and the window system may
    // report that size late, after the show, as the window's.
    void fensterWirdInSeinerGroesseGemacht()
    {
        TestContext t;
        QWidget haupt;
        Vorratsfenster w(t.ctx, &haupt);
        std::optional<QSize> gemacht;
        std::optional<QSize> gezeigt;
        Ereignisbeobachter beimMachen(&w, QEvent::WinIdChange, [&] {
            if (!gemacht)
                gemacht = w.size();
        });
        // The fitted size, as the window is shown (before the growth for its columns).
        Ereignisbeobachter beimZeigen(&w, QEvent::Show, [&] {
            if (!gezeigt)
                gezeigt = w.size();
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(gemacht && gezeigt);
        QCOMPARE(*gemacht, *gezeigt);
    }

    // The window system reports a size late, after the show, as a loaded window manager does: a
    // size below the window's least size (one the window had before it was fitted) or one the
    // program gave the shown window before its latest. The window keeps the size it opened with,
    // and its wrapped hint does not grow it from the old size.
    void spaetGemeldeteGroesseUnterDemMindestmass_data()
    {
        QTest::addColumn<QString>("gemeldet");
        QTest::newRow("die erste Größe eines Dialogs") << QStringLiteral("anfang");
        QTest::newRow("schmaler als das Mindestmaß") << QStringLiteral("schmaler");
        QTest::newRow("niedriger als das Mindestmaß") << QStringLiteral("niedriger");
        QTest::newRow("eine frühere Größe des gezeigten Fensters") << QStringLiteral("frueher");
    }

    void spaetGemeldeteGroesseUnterDemMindestmass()
    {
        QFETCH(QString, gemeldet);
        TestContext t;
        QWidget haupt;
        Vorratsfenster w(t.ctx, &haupt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2(zeilenLuecke(w.hinweis).isEmpty(), qPrintable(zeilenLuecke(w.hinweis)));
        const QSize groesse = w.size();
        const QSize alt = gemeldet == u"anfang"     ? QSize(100, 30)
                          : gemeldet == u"schmaler" ? QSize(w.minimumWidth() - 1, w.height())
                          : gemeldet == u"frueher"  ? w.size() + QSize(60, 40)
                                                    : QSize(w.width(), w.minimumHeight() - 1);
        // The program gave the shown window another size and then its own again (as its growth
        // does); the window system answers the first late.
        if (gemeldet == u"frueher") {
            w.resize(alt);
            w.resize(groesse);
        }
        QList<QSize> berichte;
        Ereignisbeobachter beobachter(&w, QEvent::Resize, [&](QEvent *e) {
            if (e->spontaneous())
                berichte << static_cast<QResizeEvent *>(e)->size();
        });
        w.windowHandle()->setGeometry(QRect(w.geometry().topLeft(), alt));
        QTRY_VERIFY(berichte.contains(alt));
        // What the report set off from the event loop (the growth for wrapped labels) has run.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QCOMPARE(w.size(), groesse);
        QVERIFY2(zeilenLuecke(w.hinweis).isEmpty(), qPrintable(zeilenLuecke(w.hinweis)));
    }

    // The base window's keyboard rules hold whatever the window's own filter on its table and its
    // note does (it ends in QDialog::eventFilter, it takes every Tab key): Ctrl+Tab and
    // Ctrl+Shift+Tab leave the table, Tab and Shift+Tab the note; the window's own filter still
    // sees the other keys.
    void tastaturregelnVorDemEigenenFilter_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("endet in QDialog::eventFilter") << QStringLiteral("dialog");
        QTest::newRow("nimmt jede Tab-Taste") << QStringLiteral("schluckt");
    }

    void tastaturregelnVorDemEigenenFilter()
    {
        QFETCH(QString, art);
        TestContext t;
        Eigenfilterfenster w(t.ctx, art);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto fokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        w.tabelle->setFocus();
        w.tabelle->setCurrentCell(1, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(fokus(), QStringLiteral("notiz"));
        w.tabelle->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(fokus(), QStringLiteral("vorher"));
        w.notiz->setFocus();
        QTest::keyClicks(w.notiz, QStringLiteral("Klaue"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), QStringLiteral("danach"));
        w.notiz->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(fokus(), QStringLiteral("tabelle"));
        QCOMPARE(w.notiz->toPlainText(), QStringLiteral("Klaue"));
        QTest::keyClick(w.tabelle, Qt::Key_Delete);
        QCOMPARE(w.entfernen, 1);
    }

    // A window that grows for its table's columns gives the table the width it gains: the text
    // box, the drop-down and the buttons of its form keep the width they have where the table
    // needs no more (on each page of a tab widget), "Hilfe" and "Schließen" stay at the window's
    // right edge. Where a growth gives the table nothing, the window keeps its width and its form
    // grows with it as before, when the user makes it wider.
    void formBehaeltIhreBreiteWoDasFensterFuerDieTabelleWaechst_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("darueber") << QStringLiteral("darueber");
        QTest::newRow("daneben") << QStringLiteral("daneben");
        QTest::newRow("reiter") << QStringLiteral("reiter");
        QTest::newRow("fest") << QStringLiteral("fest");
    }

    void formBehaeltIhreBreiteWoDasFensterFuerDieTabelleWaechst()
    {
        QFETCH(QString, form);
        TestContext t;
        Tabellenformfenster schmal(t.ctx, form, 2);
        schmal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&schmal));
        const QMap<QString, int> natuerlich = formbreiten(&schmal);
        const int natuerlicheBreite = schmal.width();
        schmal.close();
        QVERIFY(natuerlich.contains(QStringLiteral("feld")));

        Tabellenformfenster breit(t.ctx, form, 30);
        breit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&breit));
        auto *tabelle = breit.findChild<QTableWidget *>(QStringLiteral("tabelle"));
        if (form == u"fest") {
            QCOMPARE(breit.width(), natuerlicheBreite);
            breit.resize(breit.width() + 200, breit.height());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY2(formbreiten(&breit)[QStringLiteral("feld")] > natuerlich[QStringLiteral("feld")],
                     "the form does not grow with a window made wider by the user");
            return;
        }
        // As wide as the screen leaves room for; the table has all the window gained.
        QVERIFY(breit.width() > breit.screen()->availableGeometry().width() - 50);
        QVERIFY(tabelle->viewport()->width() > breit.width() - natuerlicheBreite);
        QCOMPARE(formbreiten(&breit), natuerlich);
        auto *schliessen = breit.findChild<QPushButton *>(QStringLiteral("beenden"));
        QCOMPARE(schliessen->mapTo(&breit, QPoint(schliessen->width(), 0)).x(),
                 breit.width() - breit.layout()->contentsMargins().right());
    }

    // Ctrl+Tab leaves a table whose Tab goes from cell to cell, Ctrl+Shift+Tab goes back before it.
    void strgTabVerlaesstDieTabelle()
    {
        TestContext t;
        Grossfenster w(t.ctx, QStringLiteral("fuss"), QSize(100, 20));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *liste = kerfa::test::kind<QTableWidget>(&w, QStringLiteral("liste"));
        liste->setFocus();
        liste->setCurrentCell(2, 1);
        QCOMPARE(QApplication::focusWidget(), liste);
        // Tab goes round the cells.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), liste);
        // The controls made after the table and before it: the window's next and previous.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("hilfe"));
        liste->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("zweites"));
    }

    // The keyboard rules on a base window and, put on by tastaturregelnSetzen, on a window that is
    // none (the main window): from a table, Ctrl+Tab goes to the control after it and
    // Ctrl+Shift+Tab to the control before it in each form the key comes in (Key_Backtab with
    // Shift or without it, Key_Tab with Shift); a table whose Tab leaves it leaves by Tab and by
    // Ctrl+Tab; in a tab widget, a list whose Tab leaves it keeps Ctrl+Tab for the tab widget's
    // pages, and a table whose Tab goes from cell to cell leaves by it.
    void tastaturregelnInJedemFenster_data()
    {
        QTest::addColumn<bool>("grundfenster");
        QTest::addColumn<bool>("zellenweise");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("mit");
        QTest::addColumn<QString>("fokus");
        const int strg = int(Qt::ControlModifier);
        const int strgUmschalt = int(Qt::ControlModifier | Qt::ShiftModifier);
        for (const bool grund : {true, false})
            for (const bool zellenweise : {true, false}) {
                const QString art = QStringLiteral("%1, %2")
                                        .arg(grund ? QStringLiteral("Grundfenster") : QStringLiteral("Hauptfenster"),
                                             zellenweise ? QStringLiteral("Tab von Zelle zu Zelle") : QStringLiteral("Tab hinaus"));
                const auto zeile = [&](const char *name) { return qPrintable(QStringLiteral("%1: %2").arg(art, QLatin1String(name))); };
                QTest::newRow(zeile("Strg+Tab")) << grund << zellenweise << int(Qt::Key_Tab) << strg << QStringLiteral("danach");
                QTest::newRow(zeile("Strg+Umschalt+Backtab")) << grund << zellenweise << int(Qt::Key_Backtab) << strgUmschalt
                                                              << QStringLiteral("vorher");
                QTest::newRow(zeile("Strg+Backtab")) << grund << zellenweise << int(Qt::Key_Backtab) << strg << QStringLiteral("vorher");
                QTest::newRow(zeile("Strg+Umschalt+Tab")) << grund << zellenweise << int(Qt::Key_Tab) << strgUmschalt
                                                          << QStringLiteral("vorher");
                QTest::newRow(zeile("Tab")) << grund << zellenweise << int(Qt::Key_Tab) << 0
                                            << (zellenweise ? QStringLiteral("tabelle") : QStringLiteral("danach"));
                QTest::newRow(zeile("Umschalt+Backtab")) << grund << zellenweise << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                                                         << (zellenweise ? QStringLiteral("tabelle") : QStringLiteral("vorher"));
            }
    }

    void tastaturregelnInJedemFenster()
    {
        QFETCH(bool, grundfenster);
        QFETCH(bool, zellenweise);
        QFETCH(int, taste);
        QFETCH(int, mit);
        QFETCH(QString, fokus);
        TestContext t;
        std::unique_ptr<QWidget> w(grundfenster ? static_cast<QWidget *>(new Probefenster(t.ctx)) : new QWidget);
        auto *vorher = new QLineEdit(w.get());
        vorher->setObjectName(QStringLiteral("vorher"));
        auto *tabelle = new QTableWidget(3, 3, w.get());
        tabelle->setObjectName(QStringLiteral("tabelle"));
        tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tabelle->setTabKeyNavigation(zellenweise);
        auto *danach = new QPushButton(QStringLiteral("Danach"), w.get());
        danach->setObjectName(QStringLiteral("danach"));
        auto *reiter = new QTabWidget(w.get());
        auto *reiterliste = new QListWidget;
        reiterliste->setObjectName(QStringLiteral("reiterliste"));
        reiterliste->addItems({QStringLiteral("A"), QStringLiteral("B")});
        auto *reitertabelle = new QTableWidget(2, 2);
        reitertabelle->setObjectName(QStringLiteral("reitertabelle"));
        reiter->addTab(reiterliste, QStringLiteral("Liste"));
        reiter->addTab(reitertabelle, QStringLiteral("Tabelle"));
        auto *schluss = new QLineEdit(w.get());
        schluss->setObjectName(QStringLiteral("schluss"));
        auto *spalte = new QVBoxLayout;
        for (QWidget *teil : std::initializer_list<QWidget *>{vorher, tabelle, danach, reiter, schluss})
            spalte->addWidget(teil);
        if (grundfenster) {
            delete w->layout();
        }
        w->setLayout(spalte);
        w->show();
        if (!grundfenster)
            Grundfenster::tastaturregelnSetzen(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const auto imFokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        tabelle->setFocus();
        tabelle->setCurrentCell(1, 1);
        QCOMPARE(imFokus(), QStringLiteral("tabelle"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste), Qt::KeyboardModifiers(mit));
        QCOMPARE(imFokus(), fokus);

        // In the tab widget: the list turns the page by Ctrl+Tab, the table is left by it.
        reiterliste->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(reiter->currentIndex(), 1);
        reitertabelle->setFocus();
        reitertabelle->setCurrentCell(0, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(imFokus(), QStringLiteral("schluss"));
        QCOMPARE(reiter->currentIndex(), 1);
    }

    // Tab and Shift+Tab leave a multi-line text box, editable or not, plain or rich, made before or
    // after the window's layout: the text stays as typed, without a tab character.
    void tabVerlaesstJedesTextfeld()
    {
        TestContext t;
        Probefenster w(t.ctx);
        auto *vorher = new QLineEdit(&w);
        vorher->setObjectName(QStringLiteral("vorher"));
        auto *notiz = new QPlainTextEdit(&w);
        auto *reich = new QTextEdit(&w);
        auto *anzeige = new QPlainTextEdit(&w);
        anzeige->setReadOnly(true);
        auto *danach = new QLineEdit(&w);
        danach->setObjectName(QStringLiteral("danach"));
        auto *spalte = new QVBoxLayout;
        for (QWidget *feld : std::initializer_list<QWidget *>{vorher, notiz, reich, anzeige, danach})
            spalte->addWidget(feld);
        static_cast<QBoxLayout *>(w.layout())->insertLayout(0, spalte);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QList<QWidget *> folge{notiz, reich, anzeige, danach};
        vorher->setFocus();
        for (QWidget *erwartet : folge) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), erwartet);
            if (erwartet == notiz)
                QTest::keyClicks(notiz, QStringLiteral("Klaue links"));
        }
        QCOMPARE(notiz->toPlainText(), QStringLiteral("Klaue links"));
        QVERIFY(reich->toPlainText().isEmpty());
        for (auto it = folge.rbegin() + 1; it != folge.rend(); ++it) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), *it);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), vorher);
        QCOMPARE(notiz->toPlainText(), QStringLiteral("Klaue links"));
    }
};

QTEST_MAIN(GrundfensterTest)
#include "test_grundfenster.moc"
