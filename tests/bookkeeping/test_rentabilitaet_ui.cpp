// KB_Rentabelitätsbericht offscreen: its controls, the options through their slots, the leave
// rules of the year and number boxes, the completion of a run's choices, the period reasons in
// their order, "Aktuelles Tier" and the hand-over of a list.
#include "bookkeeping/widgets/kb_rentabilitaetsbericht.h"

#include "testcontext.h"

#include "output/ergebnisliste.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/fensterhilfen.h"

#include <memory>

using namespace kerfa;
using namespace kerfa::bookkeeping;

namespace {

using test::kind;

// Builds the object name "kontier(i)" from the index, so kontier(9) looks up the box named
// "kontier(9)", and asks kind for it as a checkbox.
QCheckBox *kontier(QWidget *w, int i)
{
    return kind<QCheckBox>(w, QStringLiteral("kontier(%1)").arg(i));
}

// Opens a report window on a test context and counts how often it hands over a result list. The
// window lives as long as the Offen, so a block around it ends with the window being destroyed.
struct Offen
{
    // Owns the window, so it is destroyed when the Offen goes out of scope; the tests read the
    // stored settings only after that.
    std::unique_ptr<KB_Rentabelitaetsbericht> w;
    // Number of ergebnisOeffnen calls. A run that lists something raises it by one, and a run that
    // finds nothing leaves it at 0.
    int ergebnisse = 0;

    explicit Offen(test::TestContext &t)
    {
        // Fixes the working year at 2009, which the completions and reasons below depend on: empty
        // years become 2009, "7" becomes 2007, and the upper bound is "das aktuelle Jahr 2009".
        t.ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
        w = std::make_unique<KB_Rentabelitaetsbericht>(t.ctx);
        // Counts each hand-over instead of opening a result window, so a test can check that
        // exactly one list was produced.
        w->ergebnisOeffnen = [this](AppContext &, QWidget *) { ++ergebnisse; };
        // A no-op, so pressing or focusing "hilfe" opens nothing.
        w->hilfeOeffnen = [](AppContext &, QWidget *) {};
        // Shown and active so that focus changes and key clicks reach the boxes; the leave rules
        // run only when focus really moves. The wait's result is ignored.
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
    }
};

// Adds a row to Tierdaten where only Lebensnr and TierName vary. The birth date and sex are the
// same for every animal.
void tier(test::TestContext &t, const char *lebensnr, const char *name)
{
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QString::fromLatin1(lebensnr)},
                                                {QStringLiteral("TierName"), QString::fromLatin1(name)},
                                                {QStringLiteral("Geburtsdatum"), QDate(2008, 1, 1)},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
}

// Reads the result file under the program path as Latin-1. If the file cannot be opened it returns
// an empty string, so a later contains() check fails instead of aborting.
QString ergebnis(test::TestContext &t)
{
    QFile f(output::ergebnisdateiPfad(t.ctx.Programmpfad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

// Types into a box and leaves it for another control, as a user would.
void tippenUndVerlassen(QWidget *w, const QString &box, const QString &text)
{
    auto *e = kind<QLineEdit>(w, box);
    e->setFocus();
    e->selectAll();
    // Select-all then Delete empties the box first, so the typed text replaces what stood there;
    // with an empty text the box is left empty.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    // Moving focus to "hilfe" is what makes the box's leave rules run.
    kind<QPushButton>(w, QStringLiteral("hilfe"))->setFocus();
}

} // namespace

// Each slot builds its own TestContext, so settings, database rows and grid contents never carry
// over from one slot to the next.
class RentabilitaetFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void steuerelemente();
    void optionenUeberIhreSlots();
    void jahrUndZahlkaesten();
    void vervollstaendigungUndGruende();
    void aktuellesTier();
    void listeUndBetriebszeilen();
};

void RentabilitaetFensterTest::steuerelemente()
{
    test::TestContext t;
    Offen o(t);
    QWidget *w = o.w.get();
    // The object name is spelled with "ä", unlike the class name.
    QCOMPARE(w->objectName(), QStringLiteral("KB_Rentabelitätsbericht"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Rentabilitätsberechnung"));
    QCOMPARE(kind<QRadioButton>(w, "optibuch(1)")->text(), QStringLiteral("Wirtschaftsjahr von"));
    QCOMPARE(kontier(w, 9)->text(), QStringLiteral("Milcheinnahmen (aus Durchschn.-MLP-Daten)"));
    QCOMPARE(kontier(w, 16)->text(), QStringLiteral("Summe der Kosten / Einnahmen addieren"));
    QCOMPARE(kontier(w, 24)->text(), QStringLiteral("Einnahmen aus Milchverkäufen"));
    QCOMPARE(kind<QRadioButton>(w, "optimilchkorrektur(1)")->text(), QStringLiteral("Mit Milchkorrekturbeträgen"));
    // Year boxes take four characters. The share boxes take three, enough for 100, and the flat
    // amount box takes nine.
    QCOMPARE(kind<QLineEdit>(w, "t(0)")->maxLength(), 4);
    QCOMPARE(kind<QLineEdit>(w, "tzahl(1)")->maxLength(), 3);
    QCOMPARE(kind<QLineEdit>(w, "tzahl(3)")->maxLength(), 9);
    QCOMPARE(kind<QPushButton>(w, "nächster(0)")->text(), QStringLiteral("&Vorheriger"));
    // Each Alle/Keine button needs an accessible name, since its visible text alone does not tell
    // which frame it belongs to.
    for (const char *name : {"allebetrkost(0)", "allebetrkost(1)", "alletier(0)", "alletier(1)"})
        QVERIFY(!kind<QPushButton>(w, QString::fromLatin1(name))->accessibleName().isEmpty());
    // "Alle"/"Keine" of each frame.
    kind<QPushButton>(w, "alletier(0)")->click();
    // alletier(0) ticks exactly boxes 0 to 19; box 20 lies outside that frame.
    for (int i = 0; i <= 19; ++i)
        QVERIFY(kontier(w, i)->isChecked());
    QVERIFY(!kontier(w, 20)->isChecked());
    kind<QPushButton>(w, "allebetrkost(0)")->click();
    QVERIFY(kontier(w, 24)->isChecked());
    // alletier(1) clears the animal frame only. Box 20, ticked by the cost frame's button above,
    // stays ticked.
    kind<QPushButton>(w, "alletier(1)")->click();
    QVERIFY(!kontier(w, 17)->isChecked());
    QVERIFY(kontier(w, 20)->isChecked());
    // Choosing the milk pricing ticks the milk income.
    kind<QRadioButton>(w, "optimilchkorrektur(1)")->click();
    QVERIFY(kontier(w, 9)->isChecked());
}

// Settings stored before opening are shown by the window, and changes made by calling
// setChecked/setText are written back when the window closes.
void RentabilitaetFensterTest::optionenUeberIhreSlots()
{
    test::TestContext t;
    t.settings.setTierauswahlBericht(4);
    t.settings.setRentabilitaetMilchkorrektur(1);
    t.settings.setRentabilitaetBuchungen(1);
    t.settings.setWert(179, 1);  // kontier(0)
    t.settings.setWert(186, 0);  // kontier(7)
    t.settings.setWert(195, 1);  // kontier(16)
    t.settings.setWert(198, 1);  // kontier(22)
    t.settings.setWert(155, 1);  // kontier(18)
    t.settings.setRentabilitaetJahrVon(QStringLiteral("2007"));
    // Text slot 55 is the flat amount of tzahl(3), as the check below shows.
    t.settings.setText(55, QStringLiteral("12.50"));
    {
        Offen o(t);
        QWidget *w = o.w.get();
        QVERIFY(kind<QRadioButton>(w, "optitieraus(4)")->isChecked());
        QVERIFY(kind<QRadioButton>(w, "optibuch(1)")->isChecked());
        QVERIFY(kind<QRadioButton>(w, "optimilchkorrektur(1)")->isChecked());
        // The stored box stands although the milk option would tick it.
        QVERIFY(!kontier(w, 9)->isChecked());
        QVERIFY(kontier(w, 0)->isChecked() && kontier(w, 16)->isChecked() && kontier(w, 22)->isChecked());
        QVERIFY(kontier(w, 18)->isChecked() && !kontier(w, 17)->isChecked());
        QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QStringLiteral("2007"));
        QCOMPARE(kind<QLineEdit>(w, "tzahl(3)")->text(), QStringLiteral("12.50"));
        // Changed by setter, not by click, so the storing has to come from the slots and not from
        // mouse handling.
        kind<QRadioButton>(w, "optibuch(0)")->setChecked(true);
        kontier(w, 7)->setChecked(true);
        kontier(w, 22)->setChecked(false);
        kind<QLineEdit>(w, "t(1)")->setText(QStringLiteral("2008"));
        kind<QLineEdit>(w, "tzahl(0)")->setText(QStringLiteral("70"));
        // Escape closes as "&Schließen" does, which stores the choices.
        QTest::keyClick(w, Qt::Key_Escape);
    }
    // Slot 88 follows optibuch: 1 was stored before, and 0 is stored after choosing optibuch(0).
    QCOMPARE(t.settings.wert(88), 0);
    QCOMPARE(t.settings.wert(186), 1);
    QCOMPARE(t.settings.wert(198), 0);
    // The animal choice 4 is written back to slot 152 unchanged.
    QCOMPARE(t.settings.wert(152), 4);
    // t(1)'s "2008" lands in text slot 59, and tzahl(0)'s "70" lands in slot 52.
    QCOMPARE(t.settings.text(59), QStringLiteral("2008"));
    QCOMPARE(t.settings.text(52), QStringLiteral("70"));
}

void RentabilitaetFensterTest::jahrUndZahlkaesten()
{
    test::TestContext t;
    Offen o(t);
    QWidget *w = o.w.get();
    // Any key in a year box chooses the period, also a letter the box drops.
    auto *jahr = kind<QLineEdit>(w, "t(1)");
    jahr->setFocus();
    // The letter is rejected by the box, yet the key still switches the period to optibuch(1).
    QTest::keyClick(jahr, Qt::Key_X);
    QCOMPARE(jahr->text(), QString());
    QVERIFY(kind<QRadioButton>(w, "optibuch(1)")->isChecked());
    kind<QRadioButton>(w, "optibuch(0)")->setChecked(true);
    // Any key in a number box ticks its column, a dropped one too.
    auto *sommer = kind<QLineEdit>(w, "tzahl(0)");
    sommer->setFocus();
    // Same rule for tzahl(0): the box stays empty, but column 6 is ticked.
    QTest::keyClick(sommer, Qt::Key_Q);
    QCOMPARE(sommer->text(), QString());
    QVERIFY(kontier(w, 6)->isChecked());
    kontier(w, 6)->setChecked(false);
    // Typing into a year box chooses the period; one digit is completed from the working year.
    tippenUndVerlassen(w, "t(0)", QStringLiteral("x7"));
    QVERIFY(kind<QRadioButton>(w, "optibuch(1)")->isChecked());
    QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QStringLiteral("2007"));
    // The feed shares: clamped to 100, the other box the rest.
    tippenUndVerlassen(w, "tzahl(0)", QStringLiteral("130"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl(0)")->text(), QStringLiteral("100"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl(1)")->text(), QStringLiteral("0"));
    QVERIFY(kontier(w, 6)->isChecked());
    // Setting the second share to 30 gives the first 100 − 30 = 70.
    tippenUndVerlassen(w, "tzahl(1)", QStringLiteral("30"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl(0)")->text(), QStringLiteral("70"));
    // An empty first share counts as 0, so the second becomes 100.
    tippenUndVerlassen(w, "tzahl(0)", QString());
    QCOMPARE(kind<QLineEdit>(w, "tzahl(1)")->text(), QStringLiteral("100"));
    // The flat amounts: a comma typed as a point, two decimals once left; typing ticks the column.
    auto *pauschale = kind<QLineEdit>(w, "tzahl(2)");
    pauschale->setFocus();
    // The comma is turned into a point while typing, before the box is left.
    QTest::keyClicks(pauschale, QStringLiteral("12,5"));
    QCOMPARE(pauschale->text(), QStringLiteral("12.5"));
    QVERIFY(kontier(w, 8)->isChecked());
    kind<QPushButton>(w, "hilfe")->setFocus();
    // Leaving pads the amount to two decimals: 12.5 becomes 12.50.
    QCOMPARE(pauschale->text(), QStringLiteral("12.50"));
    // "a" is dropped and 7 becomes 7.00. Typing into tzahl(3) ticks column 12, just as tzahl(2)
    // ticked column 8.
    tippenUndVerlassen(w, "tzahl(3)", QStringLiteral("a7"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl(3)")->text(), QStringLiteral("7.00"));
    QVERIFY(kontier(w, 12)->isChecked());
}

void RentabilitaetFensterTest::vervollstaendigungUndGruende()
{
    test::TestContext t;
    Offen o(t);
    QWidget *w = o.w.get();
    // No column ticked and empty boxes: everything is completed and stays visible.
    kind<QPushButton>(w, "ok")->click();
    for (int i = 0; i <= 19; ++i)
        QVERIFY2(i == 16 || kontier(w, i)->isChecked(), qPrintable(QString::number(i)));
    QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QStringLiteral("2009"));
    QCOMPARE(kind<QLineEdit>(w, "t(1)")->text(), QStringLiteral("2009"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl(0)")->text(), QStringLiteral("50"));
    QCOMPARE(kind<QLineEdit>(w, "tzahl(1)")->text(), QStringLiteral("50"));
    QCOMPARE(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
    QCOMPARE(o.ergebnisse, 0);

    struct Fall
    {
        const char *von, *bis;
        QStringList gruende;
    };
    const QString gross = QStringLiteral("...das 'Wirtschaftsjahr von' größer ist als das 'Wirtschaftsjahr bis'!");
    const QString spaet = QStringLiteral("...das 'Wirtschaftsjahr bis' nicht höher sein darf als das aktuelle Jahr 2009");
    const QString kein = QStringLiteral("...der Jahreszeitraum zwischen 1901 und 2099 liegen muß.");
    // Each case lists its reasons in the order the window writes them: order of years, then the
    // current-year limit, then the 1901–2099 range. An unreadable "bis" yields "gross" and "kein"
    // but not "spaet"; "1900" fails only the range.
    const Fall faelle[] = {{"2009", "2008", {gross}},
                           {"2008", "2010", {spaet}},
                           {"2011", "2010", {gross, spaet}},
                           {"*", "2009", {kein}},
                           {"2009", "*", {gross, kein}},
                           {"1900", "2009", {kein}}};
    for (const Fall &f : faelle) {
        kind<QRadioButton>(w, "optibuch(1)")->setChecked(true);
        kind<QLineEdit>(w, "t(0)")->setText(QString::fromLatin1(f.von));
        kind<QLineEdit>(w, "t(1)")->setText(QString::fromLatin1(f.bis));
        // Cleared so that lastText comes from this click alone.
        t.ui.clear();
        kind<QPushButton>(w, "ok")->click();
        // The message is the header line, a blank line, then each reason on its own line.
        QString erwartet = QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n");
        for (const QString &g : f.gruende)
            erwartet += g + QLatin1Char('\n');
        QCOMPARE(t.ui.lastText(), erwartet);
    }
    // With "Alle Buchungen" the years are not checked.
    kind<QRadioButton>(w, "optibuch(0)")->setChecked(true);
    t.ui.clear();
    kind<QPushButton>(w, "ok")->click();
    QCOMPARE(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
}

void RentabilitaetFensterTest::aktuellesTier()
{
    test::TestContext t;
    // Choice 5 is "Aktuelles Tier", which needs a current grid row.
    t.settings.setTierauswahlBericht(5);
    {
        // No current row: the option is disabled and the stored choice gives way to option 0.
        Offen o(t);
        QWidget *w = o.w.get();
        QVERIFY(!kind<QRadioButton>(w, "optitieraus(5)")->isEnabled());
        QVERIFY(kind<QRadioButton>(w, "optitieraus(0)")->isChecked());
    }
    tier(t, "DE 01", "Anna");
    tier(t, "DE 02", "Berta");
    t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("TierName"), QStringLiteral("StallPlatz")},
                      {{1, QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("3")},
                       {2, QStringLiteral("DE 02"), QStringLiteral("Berta"), QStringLiteral("4")}});
    // Row 2 is Berta at stall place 4. The option's text joins Lebensnr, name and stall place with
    // ", ".
    t.grid.setCurrentRow(2);   // rows count from 1
    Offen o(t);
    QWidget *w = o.w.get();
    auto *aktuell = kind<QRadioButton>(w, "optitieraus(5)");
    QVERIFY(aktuell->isEnabled());
    aktuell->click();
    QCOMPARE(aktuell->text(), QStringLiteral("DE 02, Berta, 4"));
    // Wrapping from the last animal to the first.
    kind<QPushButton>(w, "nächster(1)")->click();
    QCOMPARE(aktuell->text(), QStringLiteral("DE 01, Anna, 3"));
    kind<QPushButton>(w, "ok")->click();
    QCOMPARE(o.ergebnisse, 1);
    const QString liste = ergebnis(t);
    // Only the animal shown in the option is listed: DE 01 without DE 02.
    QVERIFY2(liste.contains(QStringLiteral("DE 01")) && !liste.contains(QStringLiteral("DE 02")), qPrintable(liste));
}

void RentabilitaetFensterTest::listeUndBetriebszeilen()
{
    test::TestContext t;
    {
        // No animal but a ledger row: the farm rows are listed.
        Offen o(t);
        QWidget *w = o.w.get();
        // With no animal in Tierdaten, ticking ledger box 23 alone still produces a list.
        kontier(w, 23)->setChecked(true);
        kind<QPushButton>(w, "ok")->click();
        QCOMPARE(o.ergebnisse, 1);
        const QString liste = ergebnis(t);
        // The farm rows and both totals appear, but no per-animal "Summe" row.
        QVERIFY2(liste.contains(QStringLiteral("Zwischensumme Tiere")) && liste.contains(QStringLiteral("Gesamtsumme"))
                     && liste.contains(QStringLiteral("Betriebsausgaben")) && !liste.contains(QStringLiteral("\nSumme\t")),
                 qPrintable(liste));
    }
    tier(t, "DE 01", "Anna");
    Offen o(t);
    QWidget *w = o.w.get();
    // Box 13 with box 16 ("Summe … addieren") gives a cost total and a Summe row. With box 23
    // cleared, no income total "E-Summe" appears.
    kontier(w, 13)->setChecked(true);
    kontier(w, 16)->setChecked(true);
    kontier(w, 23)->setChecked(false);
    kind<QPushButton>(w, "ok")->click();
    QCOMPARE(o.ergebnisse, 1);
    const QString liste = ergebnis(t);
    QVERIFY2(liste.contains(QStringLiteral("K-Summe")) && liste.contains(QStringLiteral("Anna"))
                 && liste.contains(QStringLiteral("\nSumme\t")) && !liste.contains(QStringLiteral("E-Summe")),
             qPrintable(liste));
    // Only "K-Summe" ticked: no cost kind is computed, so the animal shows 0.
    QVERIFY2(liste.contains(QStringLiteral("0,00")), qPrintable(liste));
}

// Builds the Qt application, runs each private slot in declaration order and reports the failures.
QTEST_MAIN(RentabilitaetFensterTest)
#include "test_rentabilitaet_ui.moc"
