// Every registered window on a small screen whose platform reports no frame for a window, as a
// window system does before it has framed the window; built once for each screen the program is
// made for: 1024 x 768, 1366 x 768 and 1280 x 800 (tests/support/bildschirm1024.json,
// bildschirm1366.json, bildschirm1280.json). Each window opens, with a frame of the style's
// title-bar height over it and the style's border around it, inside the screen, with each of its
// push buttons whole in view (not in a part of a scroll area scrolled away).
#include "fensteroeffnen.h"

#include "app/allefenster.h"
#include "core/widgets/bedienhilfen.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QtTest>

#include <algorithm>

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
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), fenster, t.ctx, [](QWidget *w, const QString &name) {
            QStringList out;
            // The platform gives the window no frame of its own: the frame counted is the one a
            // window manager draws.
            if (w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
                out << QStringLiteral("%1: the platform reports a frame").arg(name);
            return out << bildschirmLuecken(w, name, stilrahmen(w));
        });
        for (const QString &meldung : geoeffnet.luecken)
            qWarning("%s", qPrintable(meldung));
        QCOMPARE(geoeffnet.fenster, QStringList{gezeigtesFenster(fenster)});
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
