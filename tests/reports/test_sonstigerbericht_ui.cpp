// KB_Sonstigerbericht offscreen: the fourteen figure buttons instead of "&Listen", the box x
// with its digit filter, options through their slots, the completed animal columns after a run,
// the herd-wide boxes as messages and the hand-over of a list.
#include "berichtsherde.h"

#include "reports/widgets/kb_sonstigerbericht.h"

#include "output/ergebnisliste.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/fensterhilfen.h"

#include <memory>

using namespace kerfa;
using namespace kerfa::reports;

namespace {

using test::kind;

struct Offen
{
    std::unique_ptr<KB_Sonstigerbericht> w;
    int ergebnisse = 0;

    explicit Offen(test::Berichtsherde &h)
    {
        w = std::make_unique<KB_Sonstigerbericht>(h.ctx);
        w->ergebnisOeffnen = [this](AppContext &, QWidget *) { ++ergebnisse; };
        w->hilfeOeffnen = [](AppContext &, QWidget *) {};
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
    }
};

} // namespace

class SonstigerberichtFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void knoepfeUndKonventionen();
    void optionenUeberIhreSlots();
    void xNurZiffern();
    void listeMitErgaenztenSpalten();
    void herdenkennzahlenAlsMeldung();
};

void SonstigerberichtFensterTest::knoepfeUndKonventionen()
{
    test::Berichtsherde h;
    Offen o(h);
    QWidget *w = o.w.get();
    QCOMPARE(w->objectName(), QStringLiteral("KB_Sonstigerbericht"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Sonstige Berichte"));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(kind<QPushButton>(w, "nächster(0)")->text(), QStringLiteral("&Vorheriger"));
    QCOMPARE(kind<QPushButton>(w, "nächster(1)")->text(), QStringLiteral("&Nächster"));
    // Fourteen report buttons replace the one "&Listen".
    QVERIFY(kind<QPushButton>(w, "ok")->isHidden());
    QCOMPARE(kind<QPushButton>(w, "ok(0)")->text(), QStringLiteral("Zwischenkalbezeiten"));
    QCOMPARE(kind<QPushButton>(w, "ok(10)")->text(), QStringLiteral("Besamungsindex  (Anz.Besam. / Anz.Kalb)"));
    QCOMPARE(kind<QPushButton>(w, "ok(13)")->text(), QStringLiteral("Nutzungsdauer Kühe"));
    for (int i = 0; i < kAnzahlKennzahlen; ++i)
        QVERIFY(kind<QPushButton>(w, QStringLiteral("ok(%1)").arg(i))->isVisible());
    QCOMPARE(kind<QRadioButton>(w, "optisort(3)")->text(), QStringLiteral("Berechnetem Wert (absteigend)"));
    QCOMPARE(kind<QCheckBox>(w, "kontier(2)")->text(), QStringLiteral("Stall/Platz"));
    QVERIFY(kind<QLineEdit>(w, "t(0)")->text().isEmpty());
    QVERIFY(!kind<QLineEdit>(w, "t(0)")->accessibleName().isEmpty());
}

void SonstigerberichtFensterTest::optionenUeberIhreSlots()
{
    test::Berichtsherde h;
    h.settings.setTierauswahlBericht(1);
    h.settings.setSonstigerberichtSortierung(9);   // above 3: the value sort
    h.settings.setWert(154, 0);
    h.settings.setWert(155, 1);
    h.settings.setWert(156, 0);
    {
        Offen o(h);
        QWidget *w = o.w.get();
        QVERIFY(kind<QRadioButton>(w, "optitieraus(1)")->isChecked());
        QVERIFY(kind<QRadioButton>(w, "optisort(3)")->isChecked());
        QVERIFY(kind<QCheckBox>(w, "kontier(1)")->isChecked());
        QVERIFY(!kind<QCheckBox>(w, "kontier(0)")->isChecked());
        kind<QLineEdit>(w, "t(0)")->setText(QStringLiteral("4"));
        kind<QRadioButton>(w, "optisort(2)")->setChecked(true);
        kind<QRadioButton>(w, "optitieraus(4)")->setChecked(true);
        kind<QCheckBox>(w, "kontier(0)")->setChecked(true);
        QTest::keyClick(w, Qt::Key_Escape);
    }
    QCOMPARE(h.settings.wert(91), 2);
    QCOMPARE(h.settings.wert(152), 4);
    QCOMPARE(h.settings.wert(154), 1);
    QCOMPARE(h.settings.wert(155), 1);
    QCOMPARE(h.settings.wert(156), 0);
    // x is not kept.
    Offen o(h);
    QVERIFY(kind<QLineEdit>(o.w.get(), "t(0)")->text().isEmpty());
}

void SonstigerberichtFensterTest::xNurZiffern()
{
    test::Berichtsherde h;
    Offen o(h);
    QLineEdit *x = kind<QLineEdit>(o.w.get(), "t(0)");
    x->setFocus();
    QTest::keyClicks(x, QStringLiteral("a1b2c3"));
    QCOMPARE(x->text(), QStringLiteral("12"));
}

void SonstigerberichtFensterTest::listeMitErgaenztenSpalten()
{
    test::Berichtsherde h;
    h.settings.setSonstigerberichtSortierung(1);   // by name, with no animal column checked
    Offen o(h);
    QWidget *w = o.w.get();
    kind<QPushButton>(w, "ok(2)")->click();
    QCOMPARE(o.ergebnisse, 1);
    // Empty x becomes 1; no column checked checks all three.
    QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(kind<QCheckBox>(w, QStringLiteral("kontier(%1)").arg(i))->isChecked());
    QFile f(output::ergebnisdateiPfad(h.ctx.Programmpfad));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("Laktationen")), qPrintable(text));
    QVERIFY2(text.indexOf(QStringLiteral("Anna")) < text.indexOf(QStringLiteral("Berta")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Max")), qPrintable(text));
}

void SonstigerberichtFensterTest::herdenkennzahlenAlsMeldung()
{
    test::Berichtsherde h;
    Offen o(h);
    QWidget *w = o.w.get();
    h.ui.clear();
    kind<QPushButton>(w, "ok(12)")->click();
    QVERIFY2(h.ui.lastText().startsWith(QStringLiteral("Anzahl tragender Tiere in Prozent: ")), qPrintable(h.ui.lastText()));
    kind<QPushButton>(w, "ok(11)")->click();
    QVERIFY(h.ui.lastText().contains(QStringLiteral("90")));
    QCOMPARE(o.ergebnisse, 0);
    // The window stays open with its options.
    QVERIFY(w->isVisible());
}

QTEST_MAIN(SonstigerberichtFensterTest)
#include "test_sonstigerbericht_ui.moc"
