// Every registered window on a 1024 x 768 screen (tests/support/bildschirm1024.json) whose
// platform reports no frame for a window, as a window system does before it has framed the
// window: each window opens, with a frame of the style's title-bar height over it and the style's
// border around it, inside the screen, and so does each of its buttons.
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

const QSize kBildschirm(1024, 768);

// The frame a window manager draws: the style's title bar over the window, its border around it.
QMargins stilrahmen(const QWidget *w)
{
    const int rand = std::max(1, w->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w));
    const int titel = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    return QMargins(rand, titel + rand, rand, rand);
}

} // namespace

class Bildschirm1024Test : public QObject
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

QTEST_MAIN(Bildschirm1024Test)
#include "test_bildschirm1024.moc"
