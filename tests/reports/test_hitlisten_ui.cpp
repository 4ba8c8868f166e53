// KB_Hitlisten offscreen: the 35 list buttons in their five frames and no animal choice, the
// options through their slots, the count box (digits only, "1000" at activation, the check on
// leaving it and before a run), the hand-over of a list and the message of an empty one.
#include "berichtsherde.h"

#include "reports/widgets/kb_hitlisten.h"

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

// Opens a KB_Hitlisten on the fixture herd and replaces both open callbacks with counters, so a
// run or a help request can be checked without a real window. The widget is shown and activated
// because the count box is filled on activation.
struct Offen
{
    // The widget is owned here, so it is destroyed when the Offen goes out of scope. The callbacks
    // capture this, which is only valid while this Offen lives.
    std::unique_ptr<KB_Hitlisten> w;
    int ergebnisse = 0;
    int hilfen = 0;

    explicit Offen(test::Berichtsherde &h)
    {
        w = std::make_unique<KB_Hitlisten>(h.ctx);
        w->ergebnisOeffnen = [this](AppContext &, QWidget *) { ++ergebnisse; };
        w->hilfeOeffnen = [this](AppContext &, QWidget *) { ++hilfen; };
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
    }
};

} // namespace

// Each slot builds its own Berichtsherde, so settings and result files do not carry over between
// slots.
class HitlistenFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void knoepfeInFuenfRahmen();
    void optionenUeberIhreSlots();
    void anzahlBeimAktivieren();
    void anzahlNurZiffernUndPruefung();
    void pruefungVorDemLauf();
    void listeUndLeereListe();
    void hilfe();
};

void HitlistenFensterTest::knoepfeInFuenfRahmen()
{
    test::Berichtsherde h;
    Offen o(h);
    QWidget *w = o.w.get();
    QCOMPARE(w->objectName(), QStringLiteral("KB_Hitlisten"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Hitlisten erstellen"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    // The window lists over the whole farm: no animal choice, no "&Listen".
    QVERIFY(!w->findChild<QRadioButton *>(QStringLiteral("optitieraus(0)")));
    QVERIFY(kind<QPushButton>(w, "ok")->isHidden());
    QCOMPARE(kind<QPushButton>(w, "beenden")->text(), QStringLiteral("&Schließen"));

    // Each row gives a group box, its title, the button prefix and an inclusive index range. The
    // "kosten" buttons span two frames: 0 to 7 under "Kosten aus..." and 8 to 9 under "Sonstiges".
    const struct
    {
        const char *rahmen;
        const char *titel;
        const char *praefix;
        int von;
        int bis;
    } rahmen[] = {{"rahmenMlp", "MLP-Werte", "mlp", 0, 8},
                  {"rahmenKosten", "Kosten aus...", "kosten", 0, 7},
                  {"rahmenSonstiges", "Sonstiges", "kosten", 8, 9},
                  {"rahmenEinaus", "Einnahmen/Ausgaben", "einaus", 0, 4},
                  {"rahmenTage", "Zeit-Abstände", "tage", 0, 10}};
    int knoepfe = 0;
    for (const auto &r : rahmen) {
        auto *box = kind<QGroupBox>(w, QString::fromLatin1(r.rahmen));
        QCOMPARE(box->title(), QString::fromUtf8(r.titel));
        for (int i = r.von; i <= r.bis; ++i) {
            auto *b = kind<QPushButton>(w, QStringLiteral("%1(%2)").arg(QString::fromLatin1(r.praefix)).arg(i));
            QCOMPARE(b->parentWidget(), box);
            // isVisible only holds because Offen showed the window.
            QVERIFY(b->isVisible());
            QVERIFY(!b->accessibleName().isEmpty());
            ++knoepfe;
        }
    }
    // 9 + 8 + 2 + 5 + 11 buttons make 35.
    QCOMPARE(knoepfe, 35);
    QCOMPARE(kind<QPushButton>(w, "mlp(3)")->text(), QStringLiteral("Zellzahlen (in TSD)"));
    QCOMPARE(kind<QPushButton>(w, "kosten(6)")->text(), QStringLiteral("Sommerfutter-Rationen"));
    QCOMPARE(kind<QPushButton>(w, "kosten(8)")->text(), QStringLiteral("Geburtenzugangsgewichte"));
    QCOMPARE(kind<QPushButton>(w, "einaus(0)")->text(), QStringLiteral("Einkäufen"));
    QCOMPARE(kind<QPushButton>(w, "tage(10)")->text(), QStringLiteral("Letzte Kalbung - Aktuelles Datum"));
    QCOMPARE(kind<QRadioButton>(w, "optisort(0)")->text(), QStringLiteral("Aufsteigend"));
    QCOMPARE(kind<QRadioButton>(w, "optisort(1)")->text(), QStringLiteral("Absteigend"));
    QCOMPARE(kind<QCheckBox>(w, "konlist")->text(), QStringLiteral("Nur selektierte Tiere berücksichtigen"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl")->accessibleName(), QStringLiteral("Max. zu listende Datensätze:"));
}

void HitlistenFensterTest::optionenUeberIhreSlots()
{
    test::Berichtsherde h;
    h.settings.setHitlistenRichtung(1);
    h.settings.setHitlistenAnzahl(QStringLiteral("250"));
    h.settings.setNurSelektierteTiere(1);
    {
        Offen o(h);
        QWidget *w = o.w.get();
        QVERIFY(kind<QRadioButton>(w, "optisort(1)")->isChecked());
        QCOMPARE(kind<QLineEdit>(w, "tzahl")->text(), QStringLiteral("250"));
        QVERIFY(kind<QCheckBox>(w, "konlist")->isChecked());
        kind<QRadioButton>(w, "optisort(0)")->setChecked(true);
        kind<QLineEdit>(w, "tzahl")->setText(QStringLiteral("7"));
        kind<QCheckBox>(w, "konlist")->setChecked(false);
        // A run does not store the options; closing does.
        kind<QPushButton>(w, "mlp(0)")->click();
        QCOMPARE(h.settings.wert(84), 1);
        // Clicking "beenden" inside the block stores the options. The block end then destroys the
        // widget before the stored values are checked.
        kind<QPushButton>(w, "beenden")->click();
    }
    QCOMPARE(h.settings.wert(84), 0);
    QCOMPARE(h.settings.text(50), QStringLiteral("7"));
    QCOMPARE(h.settings.nurSelektierteTiere(), 0);
    // Escape stores as "&Schließen" does.
    {
        Offen o(h);
        kind<QRadioButton>(o.w.get(), "optisort(1)")->setChecked(true);
        QTest::keyClick(o.w.get(), Qt::Key_Escape);
    }
    QCOMPARE(h.settings.wert(84), 1);
}

void HitlistenFensterTest::anzahlBeimAktivieren()
{
    test::Berichtsherde h;
    // The same herd is reused, but each iteration opens and destroys its own window, so each
    // stored value is read at a fresh activation.
    for (const QString &gespeichert : {QString(), QStringLiteral("0"), QStringLiteral("*")}) {
        h.settings.setHitlistenAnzahl(gespeichert);
        Offen o(h);
        QCOMPARE(kind<QLineEdit>(o.w.get(), "tzahl")->text(), QStringLiteral("1000"));
        QVERIFY(kind<QRadioButton>(o.w.get(), "optisort(0)")->isChecked());
    }
    // After a modal window returns the activation runs again.
    Offen o(h);
    QLineEdit *tzahl = kind<QLineEdit>(o.w.get(), "tzahl");
    // The callback writes "0" while the result window would be open. A reading of "1000"
    // afterwards can only come from the fill at reactivation.
    o.w->ergebnisOeffnen = [tzahl](AppContext &, QWidget *) { tzahl->setText(QStringLiteral("0")); };
    kind<QPushButton>(o.w.get(), "mlp(0)")->click();
    QCOMPARE(tzahl->text(), QStringLiteral("1000"));
}

void HitlistenFensterTest::anzahlNurZiffernUndPruefung()
{
    test::Berichtsherde h;
    Offen o(h);
    QWidget *w = o.w.get();
    QLineEdit *tzahl = kind<QLineEdit>(w, "tzahl");
    tzahl->setFocus();
    // Focusing the box selects its text, so the typed keys replace the "1000" instead of being
    // appended.
    QTRY_VERIFY(tzahl->hasSelectedText());
    QTest::keyClicks(tzahl, QStringLiteral("a1b2,3.4*5678"));
    // Letters, comma and dot are refused, while digits and the star pass. The box ends at "1234*",
    // and the trailing 5678 never get in.
    QCOMPARE(tzahl->text(), QStringLiteral("1234*"));

    h.ui.clear();
    tzahl->setText(QStringLiteral("0"));
    // Leaving the box runs the check: "0" brings the message and the box is reset to "1".
    kind<QCheckBox>(w, "konlist")->setFocus();
    QCOMPARE(h.ui.texts(), QStringList{kMindestensEinDatensatz});
    QCOMPARE(tzahl->text(), QStringLiteral("1"));

    // A count of 1 or more passes without a word.
    h.ui.clear();
    tzahl->setFocus();
    tzahl->setText(QStringLiteral("99999"));
    kind<QCheckBox>(w, "konlist")->setFocus();
    QVERIFY(h.ui.texts().isEmpty());
    QCOMPARE(tzahl->text(), QStringLiteral("99999"));
}

void HitlistenFensterTest::pruefungVorDemLauf()
{
    test::Berichtsherde h;
    Offen o(h);
    QWidget *w = o.w.get();
    QLineEdit *tzahl = kind<QLineEdit>(w, "tzahl");
    tzahl->setFocus();
    tzahl->setText(QString());
    h.ui.clear();
    // A real mouse click, unlike click(), can move focus off the empty box, and the run must still
    // see the check first.
    QTest::mouseClick(kind<QPushButton>(w, "kosten(5)"), Qt::LeftButton);
    // The check comes first, then the list of one row.
    QCOMPARE(h.ui.texts().value(0), kMindestensEinDatensatz);
    QCOMPARE(tzahl->text(), QStringLiteral("1"));
    QCOMPARE(o.ergebnisse, 1);
    QFile f(output::ergebnisdateiPfad(h.ctx.Programmpfad));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("Kosten")), qPrintable(text));
    // The count was reset to 1, so exactly one animal row, and one ear tag, appears in the file.
    QCOMPARE(text.count(QStringLiteral("DE 01 000")), 1);
}

void HitlistenFensterTest::listeUndLeereListe()
{
    test::Berichtsherde h;
    Offen o(h);
    QWidget *w = o.w.get();
    h.ui.clear();
    kind<QPushButton>(w, "mlp(0)")->click();
    QCOMPARE(o.ergebnisse, 1);
    QVERIFY(h.ui.texts().isEmpty());
    QFile f(output::ergebnisdateiPfad(h.ctx.Programmpfad));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("31,40")), qPrintable(text));
    // The file is closed before the next run, whose result must leave it in place.
    f.close();

    // The fixture herd keeps no ledger: a message, no result window, the earlier file stays.
    kind<QPushButton>(w, "einaus(2)")->click();
    QCOMPARE(h.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
    QCOMPARE(o.ergebnisse, 1);
    QVERIFY(QFile::exists(output::ergebnisdateiPfad(h.ctx.Programmpfad)));
    QVERIFY(w->isVisible());
    // The progress widget is hidden again after the empty run.
    QVERIFY(kind<QWidget>(w, "meter")->isHidden());
}

void HitlistenFensterTest::hilfe()
{
    test::Berichtsherde h;
    Offen o(h);
    kind<QPushButton>(o.w.get(), "hilfe")->click();
    QCOMPARE(o.hilfen, 1);
    // The help key is the window's object name, set before hilfeOeffnen is called.
    QCOMPARE(h.ctx.Hilfeschluessel, QStringLiteral("KB_Hitlisten"));
}

QTEST_MAIN(HitlistenFensterTest)
#include "test_hitlisten_ui.moc"
