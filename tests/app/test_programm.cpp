// The program's names and symbol offscreen: every window shows the symbol drawn for the program at
// each size of the icon theme, and the names match the desktop entry that is installed.
#include "app/programm.h"

#include "milkrecording/widgets/ka_mlpeinlesen.h"
#include "testcontext.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

namespace {

// The lines "Key=Value" of the desktop entry's template.
QHash<QString, QString> eintrag()
{
    QHash<QString, QString> werte;
    QFile f(QStringLiteral(KERFA_DESKTOP_VORLAGE));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("%s cannot be read", KERFA_DESKTOP_VORLAGE);
    for (const QString &zeile : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const qsizetype gleich = zeile.indexOf(u'=');
        if (gleich > 0)
            werte.insert(zeile.left(gleich), zeile.mid(gleich + 1));
    }
    return werte;
}

} // namespace

class Programm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kerfa::programmEinrichten(); }

    void symbolInJederGroesse()
    {
        const QIcon symbol = QApplication::windowIcon();
        QVERIFY(!symbol.isNull());
        const QList<QSize> vorhanden = symbol.availableSizes();
        for (const int g : {KERFA_SYMBOLGROESSEN}) {
            QVERIFY2(vorhanden.contains(QSize(g, g)), qPrintable(QString::number(g)));
            const QImage bild = symbol.pixmap(QSize(g, g)).toImage();
            QCOMPARE(bild.size(), QSize(g, g));
            // Drawn, not empty: the tile is opaque in the middle and the corners stay clear.
            QCOMPARE(qAlpha(bild.pixel(g / 2, g / 2)), 255);
            QCOMPARE(qAlpha(bild.pixel(0, 0)), 0);
        }
    }

    void jedesFensterZeigtDasSymbol()
    {
        kerfa::test::TestContext tc;
        const qint64 symbol = QApplication::windowIcon().cacheKey();
        QMainWindow haupt;
        QDialog dialog(&haupt);
        kerfa::milkrecording::KA_MLPeinlesen einlesen(tc.ctx, &haupt);
        for (QWidget *w : {static_cast<QWidget *>(&haupt), static_cast<QWidget *>(&dialog),
                           static_cast<QWidget *>(&einlesen)}) {
            w->show();
            QCOMPARE(w->windowIcon().cacheKey(), symbol);
            QCOMPARE(w->windowHandle()->icon().cacheKey(), symbol);
        }
    }

    // The desktop matches a window to the entry by its class (Qt's application name on X11) or by
    // the entry's file name (Wayland); the entry's symbol is the installed kerfa.png / kerfa.svg.
    void namenPassenZumDesktopEintrag()
    {
        const QHash<QString, QString> e = eintrag();
        QCOMPARE(e.value(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kerfa"));
        QCOMPARE(e.value(QStringLiteral("Icon")), QStringLiteral("kerfa"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Kerfa90"));
    }
};

QTEST_MAIN(Programm)
#include "test_programm.moc"
