// The window KA_Adisexport on the offscreen platform.
#include "hitadis/widgets/ka_adisexport.h"

#include "testcontext.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using kerfa::hitadis::KA_Adisexport;
using kerfa::test::TestContext;

namespace {

QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

template <typename T>
T *kind(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qFatal("control %s missing", qPrintable(name));
    return c;
}

} // namespace

class KaAdisexport : public QObject
{
    Q_OBJECT

private slots:
    void controlsStartStatesAndStoredSettings()
    {
        TestContext tc;
        // Settings slots 18 and 19 hold the farm number and the start date shown in t(0) and t(1).
        tc.settings.setText(18, QStringLiteral("276091234567"));
        tc.settings.setText(19, QStringLiteral("31.02.2009")); // not a date: the box stays empty
        KA_Adisexport w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Bestand im ADIS-Format exportieren"));
        QCOMPARE(kind<QLineEdit>(w, QStringLiteral("t(0)"))->text(), QStringLiteral("276091234567"));
        QCOMPARE(kind<QLineEdit>(w, QStringLiteral("t(0)"))->maxLength(), 14);
        QCOMPARE(kind<QLineEdit>(w, QStringLiteral("t(1)"))->text(), QString());
        // The maximum length of 10 fits a date written as dd.mm.yyyy.
        QCOMPARE(kind<QLineEdit>(w, QStringLiteral("t(1)"))->maxLength(), 10);
        // Only kontier(0) starts unticked; boxes 1 to 4 start ticked.
        QVERIFY(!kind<QCheckBox>(w, QStringLiteral("kontier(0)"))->isChecked());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(kind<QCheckBox>(w, QStringLiteral("kontier(%1)").arg(i))->isChecked());
        QCOMPARE(kind<QPushButton>(w, QStringLiteral("ok"))->text(), QStringLiteral("&Export starten"));
        QVERIFY(kind<QPushButton>(w, QStringLiteral("calender(0)")));
        // Every named line edit, check box and push button must carry an accessible name.
        for (QWidget *c : w.findChildren<QWidget *>())
            if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")) &&
                (qobject_cast<QLineEdit *>(c) || qobject_cast<QCheckBox *>(c) || qobject_cast<QPushButton *>(c)))
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        // The first hint names the data folder the file lies in.
        bool ordnerGenannt = false;
        // Some label must contain the program folder in native separator form.
        for (QLabel *l : w.findChildren<QLabel *>())
            ordnerGenannt = ordnerGenannt || l->text().contains(QDir::toNativeSeparators(tc.ctx.Programmpfad));
        QVERIFY(ordnerGenannt);

        // Typed digits only in the farm number; the date is completed when the box is left.
        QLineEdit *betrieb = kind<QLineEdit>(w, QStringLiteral("t(0)"));
        betrieb->clear();
        betrieb->setFocus();
        // The letter is dropped as it is typed, leaving only the digits 276.
        QTest::keyClicks(betrieb, QStringLiteral("27a6"));
        QCOMPARE(betrieb->text(), QStringLiteral("276"));
        QLineEdit *datum = kind<QLineEdit>(w, QStringLiteral("t(1)"));
        datum->setFocus();
        // "1.3" is completed only when the box loses focus. Day and month are padded to two digits
        // and a year is added.
        QTest::keyClicks(datum, QStringLiteral("1.3"));
        betrieb->setFocus();
        QCOMPARE(datum->text(), QStringLiteral("01.03.2009"));

        // Closing stores both boxes into slots 18 and 19 without showing any dialog.
        kind<QPushButton>(w, QStringLiteral("beenden"))->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(tc.settings.text(18), QStringLiteral("276"));
        QCOMPARE(tc.settings.text(19), QStringLiteral("01.03.2009"));
        QVERIFY(tc.ui.shown.isEmpty());
    }

    void exportWritesTheFileAndTicksTheFourBoxesWhenNoneIs()
    {
        TestContext tc;
        tc.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 234 56789"},
                                                    {"TierName", "Berta"},
                                                    {"Geschlecht", "W"},
                                                    {"Geburtsdatum", QDate(2005, 3, 1)}});
        KA_Adisexport w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        kind<QLineEdit>(w, QStringLiteral("t(0)"))->setText(QStringLiteral("276091234567"));
        kind<QLineEdit>(w, QStringLiteral("t(1)"))->setText(QStringLiteral("01.01.2009"));
        // With all five boxes unticked, the export ticks boxes 1 to 4 again and leaves box 0 off.
        for (int i = 0; i <= 4; ++i)
            kind<QCheckBox>(w, QStringLiteral("kontier(%1)").arg(i))->setChecked(false);
        kind<QPushButton>(w, QStringLiteral("ok"))->click();
        QVERIFY(!kind<QCheckBox>(w, QStringLiteral("kontier(0)"))->isChecked());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(kind<QCheckBox>(w, QStringLiteral("kontier(%1)").arg(i))->isChecked());
        // Exactly one dialog appears, naming the folder and the file name KERFAADS.ADS.
        QCOMPARE(tc.ui.shown.size(), 1);
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Die Daten wurden im ADIS-Format exportiert. Die Datei ist im Ordner ") +
                                       QDir::toNativeSeparators(tc.ctx.Programmpfad) +
                                       QStringLiteral(" abgelegt und hat den Dateinamen KERFAADS.ADS"));
        const QByteArray datei = lies(tc.ctx.path(QStringLiteral("KERFAADS.ADS")));
        // The file begins with two fixed records, and the second one carries the farm number typed
        // into t(0).
        QVERIFY(datei.startsWith("DN88000100800004140\r\nVN880001  276091234567\r\n"));
        // The animal's name is written in capitals right after its Lebensnr.
        QVERIFY(datei.contains("VN880005DE 01 234 56789BERTA"));
        // The window stays open after a successful export.
        QVERIFY(isVisibleAfterExport(w));
    }

    void refusalsKeepAnExistingFile()
    {
        TestContext tc;
        const QString pfad = tc.ctx.path(QStringLiteral("KERFAADS.ADS"));
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("alt\r\n");
        }
        KA_Adisexport w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A farm number of only spaces counts as missing, and 32.01 is not a date. Both reasons
        // come in one message, ending with a newline after each.
        kind<QLineEdit>(w, QStringLiteral("t(0)"))->setText(QStringLiteral("   "));
        kind<QLineEdit>(w, QStringLiteral("t(1)"))->setText(QStringLiteral("32.01.2009"));
        kind<QPushButton>(w, QStringLiteral("ok"))->click();
        QCOMPARE(tc.ui.shown.size(), 1);
        QCOMPARE(tc.ui.lastText(),
                 QStringLiteral("Die Daten können nicht exportiert werden, weil...\n\n...die Betriebsnummer fehlt.\n"
                                "...das Datum nicht korrekt ist, ab dem die Daten gelistet werden sollen.\n"));
        // A refused export leaves the existing file exactly as it was.
        QCOMPARE(lies(pfad), QByteArray("alt\r\n"));
    }

private:
    // Reports whether the window is still shown. It is used after an export to check that the
    // window stayed open.
    static bool isVisibleAfterExport(const QWidget &w) { return w.isVisible(); }
};

QTEST_MAIN(KaAdisexport)
#include "test_ka_adisexport.moc"
