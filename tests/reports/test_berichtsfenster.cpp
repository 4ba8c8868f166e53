// The per-animal report windows offscreen: options through their slots (shared slots seen by
// the next window), "Aktuelles Tier" with an empty grid and stepping with wrap-around, the
// period boxes and the calendar, the messages in their words and the hand-over of the list.
#include "berichtsherde.h"

#include "reports/widgets/fensterregistrieren.h"
#include "reports/widgets/kb_anzahlbuchungen.h"
#include "reports/widgets/kb_bewegungsbericht.h"
#include "reports/widgets/kb_gesundheitsbericht.h"
#include "reports/widgets/kb_tierinformationsbericht.h"

#include "core/widgets/datumsfeld.h"
#include "core/widgets/windowregistry.h"
#include "output/ergebnisliste.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/fensterhilfen.h"

#include <memory>

using namespace kerfa;
using namespace kerfa::reports;

namespace {

using test::kind;
using test::klick;

// Typed shorthands for the radio buttons (option) and check boxes (kreuz) the tests look up by
// object name.
QRadioButton *option(QWidget *f, const QString &name) { return kind<QRadioButton>(f, name); }
QCheckBox *kreuz(QWidget *f, const QString &name) { return kind<QCheckBox>(f, name); }

// The herd grid of the main window with three animals of the fixture herd.
void rasterFuellen(MemoryHerdGrid &g)
{
    // The tests count grid rows from 1: setCurrentRow(1) selects Anna and setCurrentRow(3) selects
    // Max, so the three animals fill rows 1 to 3 in this order. The ID column comes first.
    g.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("TierName"), QStringLiteral("StallPlatz")},
                 {{1, QStringLiteral("DE 01 000 00001"), QStringLiteral("Anna"), QStringLiteral("A1")},
                  {2, QStringLiteral("DE 01 000 00002"), QStringLiteral("Berta"), QStringLiteral("A2")},
                  {4, QStringLiteral("DE 01 000 00004"), QStringLiteral("Max"), QStringLiteral("B2")}});
}

// A window shown offscreen with the result list and the help replaced by counters.
template <typename W> struct Offen
{
    // Owns the window, so each window lives until its Offen goes out of scope, after which its
    // settings have been written.
    std::unique_ptr<W> w;
    // Number of result-list hand-overs; a run that stops with a finding, finds nothing or cannot
    // save leaves it unchanged.
    int ergebnisse = 0;
    int hilfen = 0;
    // Help key as read by the help callback at the moment it ran.
    QString hilfeSchluessel;

    // Builds the window from the herd's context and replaces both callbacks before showing it. The
    // lambdas capture this, so an Offen must stay where it was built: a moved Offen would leave
    // them pointing at the old object. The herd h must outlive every Offen made from it.
    explicit Offen(test::Berichtsherde &h)
    {
        w = std::make_unique<W>(h.ctx);
        w->ergebnisOeffnen = [this](AppContext &, QWidget *) { ++ergebnisse; };
        w->hilfeOeffnen = [this](AppContext &c, QWidget *) {
            ++hilfen;
            hilfeSchluessel = c.Hilfeschluessel;
        };
        // Showing and activating the window and then waiting until it is active lets key clicks
        // such as Escape reach it; the wait's result is ignored, so a window that never becomes
        // active is only caught by the later checks.
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
    }
    // Escape: the same as "&Schließen".
    void schliessen() { QTest::keyClick(w.get(), Qt::Key_Escape); }
};

// Returns the file's bytes, or an empty array when it cannot be opened, so a before-and-after
// comparison also holds when no result file exists yet.
QByteArray dateiLesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QTEST_MAIN runs each private slot as one test function. Each function builds its own
// Berichtsherde, so its settings, grid and database start fresh.
class BerichtsfensterTest : public QObject
{
    Q_OBJECT

private slots:
    void fensterkonventionen();
    void optionenUeberGeteilteSlots();
    void gespeicherterIndexAusserhalbWaehltErstenKnopf();
    void aktuellesTierOhneHerdenraster();
    void aktuellesTierSchrittMitUmlauf();
    void zeitraumUndKalender();
    void meldungenInIhrenWorten();
    void listenUebergibtDieGespeicherteDatei();
    void hilfeSetztDenSchluessel();
    void tierinfoKopplungen();
    void bewegungTabellenwahlUndFeldauswahl();
    void gesundheitFilterAusAuswahl();
    void anzahlAlleKeine();
    void fehlerLassenDasFensterBenutzbar();
    void aktivierungNachDerErgebnisliste();
    void fensterWerdenUnterIhremNamenEingetragen();
};

// Checks the shared look of the four per-animal windows right after construction, without showing
// them: name, title, modality, missing close button, fixed size, button captions, the first animal
// choice and the hidden progress bar.
void BerichtsfensterTest::fensterkonventionen()
{
    test::Berichtsherde h;
    struct Fall
    {
        QString name, titel, rahmen, vorher, nachher;
        // Builds a fresh window through the common base type, so every check runs on the
        // Berichtsrahmen interface.
        std::function<std::unique_ptr<output::Berichtsrahmen>()> neu;
    };
    const QList<Fall> faelle = {
        {"KB_Tierinformationsbericht", "Tierinformationen listen", "Tierauswahl", "&Vorheriger", "&Nächster",
         [&] { return std::make_unique<KB_Tierinformationsbericht>(h.ctx); }},
        {"KB_Gesundheitsbericht", "Gesundheitsdaten (Behandlungen) listen", "Tier-Auswahl", "&Vorheriges", "&Nächstes",
         [&] { return std::make_unique<KB_Gesundheitsbericht>(h.ctx); }},
        {"KB_Bewegungsbericht", "Bewegungsdaten listen", "Tier-Auswahl", "&Vorheriges", "&Nächstes",
         [&] { return std::make_unique<KB_Bewegungsbericht>(h.ctx); }},
        {"KB_Anzahlbuchungen", "Buchungsübersicht (Anzahl Buchungen) listen", "Tier-Auswahl", "&Vorheriges", "&Nächstes",
         [&] { return std::make_unique<KB_Anzahlbuchungen>(h.ctx); }},
    };
    for (const Fall &f : faelle) {
        std::unique_ptr<output::Berichtsrahmen> w = f.neu();
        QCOMPARE(w->objectName(), f.name);
        QCOMPARE(w->windowTitle(), f.titel);
        QVERIFY(w->isModal());
        // The title bar has no close button, and a minimum size equal to the maximum size means
        // the window cannot be resized.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(kind<QGroupBox>(w.get(), "rahmenTierauswahl")->title(), f.rahmen);
        // In every window nächster(0) steps back and nächster(1) steps forward; only the ending of
        // the captions differs.
        QCOMPARE(kind<QPushButton>(w.get(), "nächster(0)")->text(), f.vorher);
        QCOMPARE(kind<QPushButton>(w.get(), "nächster(1)")->text(), f.nachher);
        QCOMPARE(kind<QPushButton>(w.get(), "ok")->text(), QStringLiteral("&Listen"));
        QCOMPARE(kind<QPushButton>(w.get(), "beenden")->text(), QStringLiteral("&Schließen"));
        QCOMPARE(kind<QPushButton>(w.get(), "hilfe")->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(option(w.get(), "optitieraus(0)")->text(), QStringLiteral("Alle Tiere im Bestand (ohne Abgangsdatum)"));
        QVERIFY(kind<QProgressBar>(w.get(), "meter")->isHidden());
        // Only the animal information report has choice 6; three windows have a period.
        QCOMPARE(w->findChild<QRadioButton *>("optitieraus(6)") != nullptr, f.name == "KB_Tierinformationsbericht");
        QCOMPARE(w->findChild<QLineEdit *>("t(0)") != nullptr, f.name != "KB_Anzahlbuchungen");
    }
}

void BerichtsfensterTest::optionenUeberGeteilteSlots()
{
    test::Berichtsherde h;
    Settings &s = h.settings;
    // The values are stored before any window is built, because each window reads its options when
    // it is built. The checks below pin the mapping: the animal choice goes to slot 152, boxes
    // kontier(0) to kontier(2) to slots 154 to 156, and the health report's booking choice to slot
    // 48. Its "Datum bis" goes to text slot 28 and its field list to text slot 15.
    s.setTierauswahlBericht(1);
    s.setWert(154, 1);
    s.setWert(155, 0);
    s.setWert(156, 0);
    s.setSortierungTier(2);
    s.setDatumVon(QStringLiteral("01.01.2009"));
    s.setDatumBis(QStringLiteral("31.12.2009"));
    s.setGesundheitsberichtBuchungen(1);
    s.setWert(45, 1);
    // Fields are stored as names between semicolons: two names here, matching the two selected
    // list entries checked below.
    s.setGesundheitsberichtFelder(QStringLiteral(";Datum;Diagnose;"));
    {
        Offen<KB_Gesundheitsbericht> g(h);
        QWidget *w = g.w.get();
        QVERIFY(option(w, "optitieraus(1)")->isChecked());
        QVERIFY(option(w, "optibuch(1)")->isChecked());
        QCOMPARE(kind<QLineEdit>(w, "t(0)")->text(), QStringLiteral("01.01.2009"));
        QVERIFY(kreuz(w, "kontier(0)")->isChecked());
        QVERIFY(!kreuz(w, "kontier(2)")->isChecked());
        QVERIFY(kreuz(w, "konsonst(0)")->isChecked());
        const QListWidget *liste = kind<QListWidget>(w, "liste");
        QCOMPARE(liste->selectedItems().size(), 2);
        // Changes go back into the slots on closing, through Escape as through "&Schließen".
        option(w, "optitieraus(3)")->setChecked(true);
        kreuz(w, "kontier(2)")->setChecked(true);
        kind<QLineEdit>(w, "t(1)")->setText(QStringLiteral("30.06.2009"));
        option(w, "optibuch(0)")->setChecked(true);
        g.schliessen();
        QVERIFY(!w->isVisible());
    }
    // Read after the block, when the window has been destroyed, so these values come from what it
    // wrote on closing.
    QCOMPARE(s.wert(152), 3);
    QCOMPARE(s.wert(156), 1);
    QCOMPARE(s.wert(48), 0);
    QCOMPARE(s.text(28), QStringLiteral("30.06.2009"));
    QCOMPARE(s.text(15), QStringLiteral(";Datum;Diagnose;"));

    // The next window sees the shared slots 152, 154..156, 159 and the period.
    {
        Offen<KB_Bewegungsbericht> b(h);
        QWidget *w = b.w.get();
        // Choice 3, box kontier(2) and the end date come from what the health window wrote;
        // sorting 2 comes from setSortierungTier, which the health window left alone.
        QVERIFY(option(w, "optitieraus(3)")->isChecked());
        QVERIFY(kreuz(w, "kontier(0)")->isChecked());
        QVERIFY(!kreuz(w, "kontier(1)")->isChecked());
        QVERIFY(kreuz(w, "kontier(2)")->isChecked());
        QVERIFY(option(w, "optisort(2)")->isChecked());
        QCOMPARE(kind<QLineEdit>(w, "t(1)")->text(), QStringLiteral("30.06.2009"));
        option(w, "optisort(1)")->setChecked(true);
        kreuz(w, "kontier(2)")->setChecked(false);
        klick(w, "beenden");
        QVERIFY(!w->isVisible());
    }
    // Sorting goes to slot 159, and unticking kontier(2) wrote 0 back to slot 156.
    QCOMPARE(s.wert(159), 1);
    QCOMPARE(s.wert(156), 0);
    {
        // Slot 156 is the event-report box of the animal information report.
        s.setWert(156, 1);
        Offen<KB_Tierinformationsbericht> t(h);
        QVERIFY(kreuz(t.w.get(), "konereignis")->isChecked());
        QVERIFY(!kreuz(t.w.get(), "konlist(7)")->isEnabled());
        // Clicking the ticked event-report box unticks it, enables konlist(7), and on closing
        // writes 0 to slot 156.
        kreuz(t.w.get(), "konereignis")->click();
        QVERIFY(kreuz(t.w.get(), "konlist(7)")->isEnabled());
        t.schliessen();
    }
    QCOMPARE(s.wert(156), 0);
    {
        Offen<KB_Anzahlbuchungen> a(h);
        // Sorting 1, set by the movement window, is shared with the count window as well.
        QVERIFY(option(a.w.get(), "optisort(1)")->isChecked());
        kreuz(a.w.get(), "kontier(4)")->setChecked(true);
        option(a.w.get(), "optitieraus(2)")->setChecked(true);
        a.schliessen();
    }
    // Box kontier(4) of the count window goes to slot 173, its animal choice to slot 61.
    QCOMPARE(s.wert(173), 1);
    QCOMPARE(s.wert(61), 2);
    QCOMPARE(s.wert(152), 3);   // its own slot, not the shared one
}

void BerichtsfensterTest::gespeicherterIndexAusserhalbWaehltErstenKnopf()
{
    test::Berichtsherde h;
    // Stored indices with no matching button (9, 7, 42, -3 and 12) must select the first button of
    // each group instead of leaving the group empty.
    h.settings.setTierauswahlBericht(9);
    h.settings.setBewegungsberichtBuchungen(7);
    h.settings.setBewegungsberichtDaten(42);
    h.settings.setSortierungTier(-3);
    h.settings.setTierinformationTierauswahl(12);
    {
        Offen<KB_Bewegungsbericht> b(h);
        QVERIFY(option(b.w.get(), "optitieraus(0)")->isChecked());
        QVERIFY(option(b.w.get(), "optibuch(0)")->isChecked());
        QVERIFY(option(b.w.get(), "optibeweg(0)")->isChecked());
        QVERIFY(option(b.w.get(), "optisort(0)")->isChecked());
        b.schliessen();
    }
    // Closing writes the first button's index, 0, back over the out-of-range values.
    QCOMPARE(h.settings.wert(152), 0);
    QCOMPARE(h.settings.wert(157), 0);
    Offen<KB_Tierinformationsbericht> t(h);
    QVERIFY(option(t.w.get(), "optitieraus(0)")->isChecked());
}

void BerichtsfensterTest::aktuellesTierOhneHerdenraster()
{
    test::Berichtsherde h;   // the herd grid is empty
    // Choice 5 is stored for both windows, yet with no grid rows it cannot be used: the button is
    // disabled, keeps its plain caption, the step buttons are hidden and choice 0 is checked.
    h.settings.setTierauswahlBericht(5);
    h.settings.setFutterrationenTierauswahl(5);
    {
        Offen<KB_Gesundheitsbericht> g(h);
        QWidget *w = g.w.get();
        QVERIFY(!option(w, "optitieraus(5)")->isEnabled());
        QVERIFY(option(w, "optitieraus(0)")->isChecked());
        QCOMPARE(option(w, "optitieraus(5)")->text(), QStringLiteral("Aktuelles Tier"));
        QVERIFY(kind<QPushButton>(w, "nächster(0)")->isHidden());
        g.schliessen();
    }
    // Closing stores 0 in place of the stored 5, in the shared slot 152 and in the count window's
    // slot 61.
    QCOMPARE(h.settings.wert(152), 0);
    {
        Offen<KB_Anzahlbuchungen> a(h);
        QVERIFY(option(a.w.get(), "optitieraus(0)")->isChecked());
        a.schliessen();
    }
    QCOMPARE(h.settings.wert(61), 0);
}

void BerichtsfensterTest::aktuellesTierSchrittMitUmlauf()
{
    test::Berichtsherde h;
    rasterFuellen(h.grid);
    h.grid.setCurrentRow(1);
    // Choice 5 is stored for the animal information window, so it opens with the current grid row
    // in its caption: Lebensnr, TierName and StallPlatz joined by ", ".
    h.settings.setTierinformationTierauswahl(5);
    Offen<KB_Tierinformationsbericht> t(h);
    QWidget *w = t.w.get();
    QRadioButton *aktuell = option(w, "optitieraus(5)");
    QVERIFY(aktuell->isEnabled());
    QVERIFY(aktuell->isChecked());
    QCOMPARE(aktuell->text(), QStringLiteral("DE 01 000 00001, Anna, A1"));
    QVERIFY(!kind<QPushButton>(w, "nächster(0)")->isHidden());
    klick(w, "nächster(0)");   // back from the first row: the last
    QCOMPARE(h.grid.currentRow(), 3);
    QCOMPARE(aktuell->text(), QStringLiteral("DE 01 000 00004, Max, B2"));
    klick(w, "nächster(1)");   // on from the last row: the first
    QCOMPARE(h.grid.currentRow(), 1);
    QCOMPARE(aktuell->text(), QStringLiteral("DE 01 000 00001, Anna, A1"));
    // A plain step forward from row 1 goes to row 2, Berta.
    klick(w, "nächster(1)");
    QCOMPARE(aktuell->text(), QStringLiteral("DE 01 000 00002, Berta, A2"));
    // Another choice restores the caption and hides the step buttons.
    option(w, "optitieraus(2)")->setChecked(true);
    QCOMPARE(aktuell->text(), QStringLiteral("Aktuelles Tier"));
    QVERIFY(kind<QPushButton>(w, "nächster(1)")->isHidden());
    // The report takes the current row's animal: Berta's two inseminations.
    aktuell->setChecked(true);
    // Only konlist(1) stays ticked, so the run lists just that data for the current animal.
    for (int i = 0; i < 9; ++i)
        kreuz(w, QStringLiteral("konlist(%1)").arg(i))->setChecked(i == 1);
    klick(w, "ok");
    // One hand-over; the saved result file is read back from the program path, and some row must
    // mention Berta.
    QCOMPARE(t.ergebnisse, 1);
    const output::ErgebnislisteGeladen liste = output::ergebnislisteLaden(output::ergebnisdateiPfad(h.ctx.Programmpfad));
    QVERIFY(liste.gelesen);
    bool berta = false;
    for (const QStringList &z : liste.liste.zeilen())
        berta = berta || z.join(QString()).contains(QStringLiteral("Berta"));
    QVERIFY(berta);
}

void BerichtsfensterTest::zeitraumUndKalender()
{
    test::Berichtsherde h;
    // The working date is set before the window is built, so the calendar starts on it and short
    // dates are completed from it.
    h.ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    Offen<KB_Bewegungsbericht> b(h);
    QWidget *w = b.w.get();
    auto *von = kind<QLineEdit>(w, "t(0)");
    auto *bis = kind<QLineEdit>(w, "t(1)");
    auto *kal = kind<QCalendarWidget>(w, "calend");
    QVERIFY(kal->isHidden());
    QCOMPARE(kal->selectedDate(), QDate(2009, 6, 15));
    // Ten characters fit a full date such as 01.03.2009.
    QCOMPARE(von->maxLength(), 10);

    // Typing: "," becomes ".", letters are swallowed, and "Datum von" is chosen.
    QVERIFY(option(w, "optibuch(0)")->isChecked());
    // The box is cleared and focused first, so the typed keys start from an empty text and the Tab
    // below leaves this box.
    von->clear();
    von->setFocus();
    // keyClicks sends real key events, so the box's key handling runs on each character.
    QTest::keyClicks(von, QStringLiteral("1x,3"));
    QCOMPARE(von->text(), QStringLiteral("1.3"));
    QVERIFY(option(w, "optibuch(1)")->isChecked());
    // Leaving the box completes the date from the working date.
    QTest::keyClick(von, Qt::Key_Tab);
    // "1.3" becomes day 1 of month 3, with the year 2009 taken from the working date 15.06.2009.
    QCOMPARE(von->text(), QStringLiteral("01.03.2009"));

    // The second button shows the calendar; a picked day fills its box and the calendar hides.
    klick(w, "calender(1)");
    QVERIFY(kal->isVisible());
    kal->setSelectedDate(QDate(2009, 7, 4));
    // setSelectedDate does not emit clicked, so the test emits it to act like a click on 4 July.
    emit kal->clicked(QDate(2009, 7, 4));
    QCOMPARE(bis->text(), QStringLiteral("04.07.2009"));
    QVERIFY(kal->isHidden());
    QCOMPARE(von->text(), QStringLiteral("01.03.2009"));
    // A click on either button while it is shown hides it without changing a box.
    klick(w, "calender(1)");
    QVERIFY(kal->isVisible());
    // calender(0) only hides the calendar that calender(1) opened; it does not reopen it for the
    // first box.
    klick(w, "calender(0)");
    QVERIFY(kal->isHidden());
    QCOMPARE(von->text(), QStringLiteral("01.03.2009"));
    QCOMPARE(bis->text(), QStringLiteral("04.07.2009"));
    // Focus in a period box hides it as well.
    klick(w, "calender(0)");
    QVERIFY(kal->isVisible());
    von->setFocus();
    QVERIFY(kal->isHidden());
}

void BerichtsfensterTest::meldungenInIhrenWorten()
{
    test::Berichtsherde h;
    Offen<KB_Gesundheitsbericht> g(h);
    QWidget *w = g.w.get();
    // Choice optibuch(1) turns on the period check; a start of 31.12.2009 after an end of
    // 01.01.2009 gives the first finding.
    option(w, "optibuch(1)")->setChecked(true);
    kind<QLineEdit>(w, "t(0)")->setText(QStringLiteral("31.12.2009"));
    kind<QLineEdit>(w, "t(1)")->setText(QStringLiteral("01.01.2009"));
    klick(w, "ok");
    QCOMPARE(h.ui.lastText(), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n"
                                             "...das 'Datum von' größer ist als das 'Datum bis'!\n"));
    // An empty "Datum bis" gives a different finding: the period is not fully entered.
    kind<QLineEdit>(w, "t(1)")->clear();
    klick(w, "ok");
    QCOMPARE(h.ui.lastText(), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n"
                                             "...der Zeitbereich 'Datum von' bzw. 'Datum bis' korrekt eingegeben werden muß.\n"));
    // Neither finding hands over a list or writes the result file.
    QCOMPARE(g.ergebnisse, 0);
    QVERIFY(!QFile::exists(output::ergebnisdateiPfad(h.ctx.Programmpfad)));

    // The forced ear-tag column of the event list report.
    Offen<KB_Bewegungsbericht> b(h);
    QWidget *bw = b.w.get();
    kreuz(bw, "kontier(0)")->setChecked(false);
    kreuz(bw, "kontier(1)")->setChecked(true);
    option(bw, "optibuch(2)")->setChecked(true);
    // The messages are cleared before the click, so first() is the first message of this run.
    h.ui.clear();
    klick(bw, "ok");
    QVERIFY(!h.ui.texts().isEmpty());
    QCOMPARE(h.ui.texts().first(),
             QStringLiteral("Wenn nur die letzte Buchung gelistet wird oder ein Trennstrich zwischen jedem Tier eingefügt "
                            "werden soll, dann wird die Lebensnummer immer mit aufgelistet!"));
    // After the message the window has ticked kontier(0) again and reset sorting to optisort(0).
    QVERIFY(kreuz(bw, "kontier(0)")->isChecked());
    QVERIFY(option(bw, "optisort(0)")->isChecked());

    // An animal set without animals.
    Offen<KB_Anzahlbuchungen> a(h);
    option(a.w.get(), "optitieraus(3)")->setChecked(true);
    // The update runs after the choice and before the run, so the run sees no animal for choice 3.
    h.db().execScript(QStringLiteral("UPDATE Tierdaten SET Geschlecht = 'W'"));
    klick(a.w.get(), "ok");
    QCOMPARE(h.ui.lastText(), QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!"));

    // The form conflict of the animal information report.
    Offen<KB_Tierinformationsbericht> t(h);
    kreuz(t.w.get(), "kontabelle")->setChecked(true);
    kreuz(t.w.get(), "konlist(0)")->setChecked(true);
    h.ui.clear();
    klick(t.w.get(), "ok");
    // value(0) gives an empty string instead of failing when no message was shown.
    QCOMPARE(h.ui.texts().value(0),
             QStringLiteral("Die tierbezogenen Daten können nicht tabellarisch gelistet werden, weil Sie auch Bewegungsdaten "
                            "markiert haben! Die Bewegungsdaten werden deshalb wieder deaktiviert.\n\n"
                            "Falls Sie die Bewegungsdaten listen möchten, dann deaktivieren Sie bitte das Feld "
                            "'Die tierbezogenen Daten tabellarisch listen'."));
    // The conflict is settled by unticking konlist(0), the tabular form stays, and the run still
    // hands over a list.
    QVERIFY(!kreuz(t.w.get(), "konlist(0)")->isChecked());
    QVERIFY(kreuz(t.w.get(), "kontabelle")->isChecked());
    QCOMPARE(t.ergebnisse, 1);
}

void BerichtsfensterTest::listenUebergibtDieGespeicherteDatei()
{
    test::Berichtsherde h;
    const QString pfad = output::ergebnisdateiPfad(h.ctx.Programmpfad);
    Offen<KB_Anzahlbuchungen> a(h);
    QWidget *w = a.w.get();
    // alle(0) ticks all ten count columns, so the saved list has ten columns.
    klick(w, "alle(0)");
    klick(w, "ok");
    QCOMPARE(a.ergebnisse, 1);
    // The progress bar is hidden again and the busy depth is back at zero, so each busy step of
    // the run was undone.
    QVERIFY(kind<QProgressBar>(w, "meter")->isHidden());
    QCOMPARE(h.ui.busyDepth, 0);
    const output::ErgebnislisteGeladen liste = output::ergebnislisteLaden(pfad);
    QVERIFY(liste.gelesen);
    QCOMPARE(liste.liste.anzahlSpalten(), 10);
    // Titles and alignment survive the round trip through the saved file: column 3 reads "Rindern"
    // and is centered.
    QCOMPARE(liste.liste.spalten().at(3).beschriftung, QStringLiteral("Rindern"));
    QCOMPARE(liste.liste.spalten().at(3).ausrichtung, int(output::Zentriert));

    // No row: the message, and the earlier file stays as it was.
    const QByteArray vorher = dateiLesen(pfad);
    // With no animal selected, choice 1 finds none, so the run stops before writing.
    h.db().execScript(QStringLiteral("UPDATE Tierdaten SET Selektiert = NULL"));
    option(w, "optitieraus(1)")->setChecked(true);
    klick(w, "ok");
    QCOMPARE(h.ui.lastText(), QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!"));
    QCOMPARE(a.ergebnisse, 1);
    QCOMPARE(dateiLesen(pfad), vorher);

    // A table without a row for the treatments of an animal without any.
    Offen<KB_Gesundheitsbericht> g(h);
    rasterFuellen(h.grid);
    // Keeps the grid's columns and leaves Dora, ID 5, as its only row.
    h.grid.setContent(h.grid.fields(), {{5, QStringLiteral("DE 01 000 00005"), QStringLiteral("Dora"), QStringLiteral("C1")}});
    h.grid.setCurrentRow(1);
    // The health window was built before the grid was filled, so aktivieren makes it read the grid
    // again and enable choice 5.
    g.w->aktivieren();
    option(g.w.get(), "optitieraus(5)")->setChecked(true);
    klick(g.w.get(), "ok");
    // Either of two wordings is accepted for the empty result; in both cases nothing is handed
    // over and the file from the count run is unchanged.
    QVERIFY(h.ui.lastText() == QStringLiteral("Keine zu listenden Daten gefunden")
            || h.ui.lastText() == QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
    QCOMPARE(g.ergebnisse, 0);
    QCOMPARE(dateiLesen(pfad), vorher);
}

void BerichtsfensterTest::hilfeSetztDenSchluessel()
{
    test::Berichtsherde h;
    Offen<KB_Bewegungsbericht> b(h);
    // The window sets the context's help key to its own object name before calling hilfeOeffnen,
    // since the callback already sees it.
    klick(b.w.get(), "hilfe");
    QCOMPARE(b.hilfen, 1);
    QCOMPARE(b.hilfeSchluessel, QStringLiteral("KB_Bewegungsbericht"));
    QCOMPARE(h.ctx.Hilfeschluessel, QStringLiteral("KB_Bewegungsbericht"));
}

void BerichtsfensterTest::tierinfoKopplungen()
{
    test::Berichtsherde h;
    Offen<KB_Tierinformationsbericht> t(h);
    QWidget *w = t.w.get();
    // "Alle": every enabled box, tabular form off; "Keine": none, tabular form on.
    kreuz(w, "konereignis")->click();
    QVERIFY(!kreuz(w, "konlist(7)")->isEnabled());
    klick(w, "allelist(0)");
    for (int i = 0; i < 9; ++i)
        QCOMPARE(kreuz(w, QStringLiteral("konlist(%1)").arg(i))->isChecked(), i != 7);
    QVERIFY(!kreuz(w, "kontabelle")->isChecked());
    klick(w, "allelist(1)");
    for (int i = 0; i < 9; ++i)
        QVERIFY(!kreuz(w, QStringLiteral("konlist(%1)").arg(i))->isChecked());
    QVERIFY(kreuz(w, "kontabelle")->isChecked());
    // The event report clears the tabular form.
    kreuz(w, "konereignis")->click();
    // Two clicks leave the event-report box as it was after the first click, and turning it back
    // on clears the tabular form that "Keine" turned on.
    kreuz(w, "konereignis")->click();
    QVERIFY(!kreuz(w, "kontabelle")->isChecked());

    // Picking a departure reason chooses option 6; the reason with its apostrophes finds Carla.
    auto *kom = kind<QComboBox>(w, "kom");
    const int carla = kom->findText(QStringLiteral("Verkauf 'Zucht'"));
    QVERIFY(carla >= 0);
    kom->setCurrentIndex(carla);
    // setCurrentIndex alone does not emit activated, so the test emits it to act as a user's pick.
    emit kom->activated(carla);
    QVERIFY(option(w, "optitieraus(6)")->isChecked());
    kreuz(w, "kontabelle")->setChecked(true);
    klick(w, "alletier(1)");
    klick(w, "ok");
    QCOMPARE(t.ergebnisse, 1);
    // After the run every entry of the field list is selected, whatever alletier(1) left.
    QCOMPARE(kind<QListWidget>(w, "liste")->selectedItems().size(), kind<QListWidget>(w, "liste")->count());
    const output::ErgebnislisteGeladen liste = output::ergebnislisteLaden(output::ergebnisdateiPfad(h.ctx.Programmpfad));
    // Only Carla has this departure reason, so the list holds one row.
    QCOMPARE(liste.liste.anzahlZeilen(), 1);
    QVERIFY(liste.liste.zeilen().at(0).contains(QStringLiteral("Carla")));

    // Without a reason: the finding.
    kom->setEditText(QStringLiteral("  "));
    klick(w, "ok");
    QCOMPARE(h.ui.lastText(), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n"
                                             "...keine Abgangsursache ausgewählt ist.\n"));
    t.schliessen();
    // Choice 6 and the full field list are still saved on closing, although the last run stopped
    // with a finding; the field list is every tierdatenFelder name between semicolons.
    QCOMPARE(h.settings.wert(141), 6);
    QCOMPARE(h.settings.text(11), QStringLiteral(";") + QStringList(tierdatenFelder(h.db())).join(';') + QStringLiteral(";"));
}

void BerichtsfensterTest::bewegungTabellenwahlUndFeldauswahl()
{
    test::Berichtsherde h;
    Offen<KB_Bewegungsbericht> b(h);
    QWidget *w = b.w.get();
    auto *liste = kind<QListWidget>(w, "liste");
    // click() emits clicked as a user's click would, and the choice is in slot 157 before the
    // window closes.
    option(w, "optibeweg(7)")->click();
    QCOMPARE(h.settings.wert(157), 7);   // stored at once
    // Each table has its own field list: table 7 offers two fields, the first Notizdatum, while
    // table 1 starts with Datum.
    QCOMPARE(liste->count(), 2);
    QCOMPARE(liste->item(0)->text(), QStringLiteral("Notizdatum"));
    option(w, "optibeweg(1)")->click();
    QCOMPARE(h.settings.wert(157), 1);
    QCOMPARE(liste->item(0)->text(), QStringLiteral("Datum"));
    liste->item(0)->setSelected(true);
    // A run with findings keeps no field choice; a run that passed its checks keeps it.
    option(w, "optibuch(1)")->setChecked(true);
    // The start 02.01.2009 lies after the end 01.01.2009, so this run stops with a finding and
    // text slot 30 stays empty.
    kind<QLineEdit>(w, "t(0)")->setText(QStringLiteral("02.01.2009"));
    kind<QLineEdit>(w, "t(1)")->setText(QStringLiteral("01.01.2009"));
    klick(w, "ok");
    QCOMPARE(h.settings.text(30), QString());
    // Choice optibuch(0) drops the period check, so the second run passes and stores ";Datum;".
    option(w, "optibuch(0)")->setChecked(true);
    klick(w, "ok");
    QCOMPARE(h.settings.text(30), QStringLiteral(";Datum;"));
    QCOMPARE(b.ergebnisse, 1);
    // Another table has its own choice; going back restores this one.
    option(w, "optibeweg(0)")->click();
    // Table 0 starts with no selection, and switching back to table 1 brings back its one selected
    // field.
    QVERIFY(liste->selectedItems().isEmpty());
    option(w, "optibeweg(1)")->click();
    QCOMPARE(liste->selectedItems().size(), 1);
}

void BerichtsfensterTest::gesundheitFilterAusAuswahl()
{
    test::Berichtsherde h;
    Offen<KB_Gesundheitsbericht> g(h);
    QWidget *w = g.w.get();
    auto *diagnose = kind<QComboBox>(w, "kom(0)");
    // The diagnosis filter kom(0) takes free text; kom(3) is a fixed list whose second entry is
    // "Lebensnr".
    QVERIFY(diagnose->isEditable());
    QVERIFY(!kind<QComboBox>(w, "kom(3)")->isEditable());
    QCOMPARE(kind<QComboBox>(w, "kom(3)")->itemText(1), QStringLiteral("Lebensnr"));
    const int i = diagnose->findText(QStringLiteral("Mastitis"));
    QVERIFY(i >= 0);
    diagnose->setCurrentIndex(i);
    // Picking Mastitis ticks its filter box konsonst(0).
    emit diagnose->activated(i);
    QVERIFY(kreuz(w, "konsonst(0)")->isChecked());
    // A ticked filter without a text is unticked by the run.
    kreuz(w, "konsonst(1)")->setChecked(true);
    klick(w, "ok");
    QVERIFY(!kreuz(w, "konsonst(1)")->isChecked());
    QCOMPARE(g.ergebnisse, 1);
    const output::ErgebnislisteGeladen liste = output::ergebnislisteLaden(output::ergebnisdateiPfad(h.ctx.Programmpfad));
    // If the list has a Diagnose column, every row must hold Mastitis in any letter case; without
    // that column only the row count is checked.
    const int spalte = liste.liste.spaltenIndex(QStringLiteral("Diagnose")) >= 0
                           ? liste.liste.spaltenIndex(QStringLiteral("Diagnose")) : -1;
    QVERIFY(liste.liste.anzahlZeilen() > 0);
    if (spalte >= 0) {
        for (const QStringList &z : liste.liste.zeilen())
            QCOMPARE(z.at(spalte).toLower(), QStringLiteral("mastitis"));
    }
}

void BerichtsfensterTest::anzahlAlleKeine()
{
    test::Berichtsherde h;
    Offen<KB_Anzahlbuchungen> a(h);
    klick(a.w.get(), "alle(0)");
    // alle(0) ticks all ten boxes and alle(1) unticks them all.
    for (int i = 0; i < 10; ++i)
        QVERIFY(kreuz(a.w.get(), QStringLiteral("kontier(%1)").arg(i))->isChecked());
    klick(a.w.get(), "alle(1)");
    for (int i = 0; i < 10; ++i)
        QVERIFY(!kreuz(a.w.get(), QStringLiteral("kontier(%1)").arg(i))->isChecked());
    // A run completes the boxes and the window shows them.
    klick(a.w.get(), "ok");
    for (int i = 0; i < 10; ++i)
        QVERIFY(kreuz(a.w.get(), QStringLiteral("kontier(%1)").arg(i))->isChecked());
    a.schliessen();
    // Closing stores the ten boxes in slots 169 to 178, one for each kontier index.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(h.settings.wert(169 + i), 1);
}

void BerichtsfensterTest::fehlerLassenDasFensterBenutzbar()
{
    test::Berichtsherde h;
    Offen<KB_Anzahlbuchungen> a(h);
    QWidget *w = a.w.get();
    // A table the count needs is missing: a critical message that names it, no file.
    h.db().execScript(QStringLiteral("DROP TABLE MLPDaten"));
    klick(w, "alle(0)");
    klick(w, "ok");
    // The critical message is the last one shown; no list is handed over, no file is written, and
    // the progress bar and busy depth are reset as after a good run.
    QCOMPARE(h.ui.shown.last().icon, Ui::Icon::Critical);
    QVERIFY(h.ui.lastText().contains(QStringLiteral("MLPDaten")));
    QCOMPARE(a.ergebnisse, 0);
    QVERIFY(!QFile::exists(output::ergebnisdateiPfad(h.ctx.Programmpfad)));
    QVERIFY(kind<QProgressBar>(w, "meter")->isHidden());
    QCOMPARE(h.ui.busyDepth, 0);
    // The window stays usable: without that column the run lists.
    kreuz(w, "kontier(9)")->setChecked(false);
    klick(w, "ok");
    QCOMPARE(a.ergebnisse, 1);

    // A result file that cannot be written: the reason, nothing is shown as listed.
    const QString programmpfad = h.ctx.Programmpfad;
    // Points the program path at a subdirectory "fehlt" that the test never creates, so the result
    // file cannot be saved there.
    h.ctx.Programmpfad = QDir(programmpfad).filePath(QStringLiteral("fehlt"));
    klick(w, "ok");
    QCOMPARE(h.ui.shown.last().icon, Ui::Icon::Critical);
    QVERIFY(h.ui.lastText().startsWith(QStringLiteral("Die Ergebnisliste konnte nicht gespeichert werden.")));
    // The count stays at 1, since the failed save handed nothing over.
    QCOMPARE(a.ergebnisse, 1);
    // The path is restored so that the context points at the real program path again.
    h.ctx.Programmpfad = programmpfad;
}

void BerichtsfensterTest::aktivierungNachDerErgebnisliste()
{
    test::Berichtsherde h;
    rasterFuellen(h.grid);
    // Row 2 is Berta, and choice 5 is stored for the count window, so it opens on her.
    h.grid.setCurrentRow(2);
    h.settings.setFutterrationenTierauswahl(5);
    Offen<KB_Anzahlbuchungen> a(h);
    QWidget *w = a.w.get();
    QCOMPARE(option(w, "optitieraus(5)")->text(), QStringLiteral("DE 01 000 00002, Berta, A2"));
    // While the result list is open the main window's grid changes; back in the window the
    // activation steps run again.
    a.w->ergebnisOeffnen = [&h](AppContext &, QWidget *) { h.grid.setCurrentRow(3); };
    klick(w, "ok");
    QCOMPARE(option(w, "optitieraus(5)")->text(), QStringLiteral("DE 01 000 00004, Max, B2"));
    // Emptying the grid during the hand-over disables choice 5 on return, and choice 0 is checked
    // instead.
    a.w->ergebnisOeffnen = [&h](AppContext &, QWidget *) { h.grid.setContent({}, {}); };
    klick(w, "ok");
    QVERIFY(!option(w, "optitieraus(5)")->isEnabled());
    QVERIFY(option(w, "optitieraus(0)")->isChecked());
    // The same after the help window.
    rasterFuellen(h.grid);
    h.grid.setCurrentRow(1);
    // The help callback from Offen still counts; afterwards the grid is read again, so choice 5 is
    // enabled for the refilled grid.
    klick(w, "hilfe");
    QVERIFY(option(w, "optitieraus(5)")->isEnabled());
    QCOMPARE(h.ctx.Hilfeschluessel, QStringLiteral("KB_Anzahlbuchungen"));
}

void BerichtsfensterTest::fensterWerdenUnterIhremNamenEingetragen()
{
    // The main window enables a menu entry, toolbar key or event-window button exactly when
    // its window is registered.
    WindowRegistry openers;
    // fensterRegistrieren adds an opener under each window's object name; the names are sorted so
    // that registration order does not matter, and the list must hold exactly these six.
    fensterRegistrieren(openers);
    QStringList namen = openers.windows();
    namen.sort();
    QCOMPARE(namen, (QStringList{QStringLiteral("KB_Anzahlbuchungen"), QStringLiteral("KB_Bewegungsbericht"),
                                 QStringLiteral("KB_Gesundheitsbericht"), QStringLiteral("KB_Hitlisten"),
                                 QStringLiteral("KB_Sonstigerbericht"),
                                 QStringLiteral("KB_Tierinformationsbericht")}));
}

QTEST_MAIN(BerichtsfensterTest)
#include "test_berichtsfenster.moc"
