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
};

QTEST_MAIN(BildschirmTest)
#include "test_bildschirm1024.moc"
