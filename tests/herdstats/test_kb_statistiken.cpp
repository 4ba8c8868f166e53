// KB_Statistiken offscreen: the kept options and their replacements, the range boxes, "Alle" and
// "Keine" on the tab shown, and runs that are refused, completed and handed on.
#include "testcontext.h"

#include "herdstats/widgets/fensterregistrieren.h"
#include "herdstats/widgets/kb_statistiken.h"

#include "core/widgets/windowregistry.h"
#include "output/ergebnisliste.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kerfa;
using namespace kerfa::herdstats;

namespace {

// Counts the selected rows by adding each item's isSelected() as 0 or 1, so an empty list gives 0.
// A count alone cannot say which entries are chosen, so the tests pair it with checks on single
// rows.
int gewaehlt(const QListWidget *l)
{
    int n = 0;
    for (int i = 0; i < l->count(); ++i)
        n += l->item(i)->isSelected();
    return n;
}

} // namespace

// Each private slot runs as its own test with a fresh TestContext, so settings, database rows and
// recorded messages from one slot are not seen by another.
class StatistikenFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void aufbauUndErsatzBeimLaden()
    {
        test::TestContext c;
        // The stored ranges start out unusable: years from 0 to 1800, calvings from 3 to 0. The
        // expectations below say the window keeps the calving start 3 and replaces the other three
        // with 2002, 2006 and 10.
        c.settings.setStatistikJahrVon(0);
        c.settings.setStatistikJahrBis(1800);
        c.settings.setStatistikKalbungVon(3);
        c.settings.setStatistikKalbungBis(0);
        // Slots 16 and 17 hold the chosen entries of the two tabs as names between semicolons.
        // "Gibt es nicht" names no entry and is expected to be dropped without any message.
        c.settings.setText(16, QStringLiteral(";Anzahl Besamungen;Kosten Rindern;Gibt es nicht;"));
        c.settings.setText(17, QStringLiteral(";Letzte Besamung;"));
        KB_Statistiken w(c.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("Statistiken"));
        QCOMPARE(w.reiter()->objectName(), QStringLiteral("sstab"));
        QCOMPARE(w.reiter()->tabText(0), QStringLiteral("Kühe mit mind. einer Kalbung"));
        QCOMPARE(w.reiter()->tabText(1), QStringLiteral("Bullen (aus Kesselverwaltung)"));
        QCOMPARE(w.reiter()->currentIndex(), 0);
        QCOMPARE(w.liste(0)->objectName(), QStringLiteral("li1"));
        // The cow tab lists 26 entries and the bull tab 7. The companion lists li1x and li2x hold
        // one column key per entry at the same row, e.g. row 9 of li1x is "Kalbungen/J".
        QCOMPARE(w.liste(0)->count(), 26);
        QCOMPARE(w.liste(1)->count(), 7);
        auto *li1x = w.findChild<QListWidget *>(QStringLiteral("li1x"));
        QVERIFY(li1x);
        QCOMPARE(li1x->item(9)->text(), QStringLiteral("Kalbungen/J"));
        QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("li2x"))->item(6)->text(), QStringLiteral("N_Erf_Besamung%"));
        // The five run buttons are found by the object names "ok(0)" to "ok(4)"; knopf(2) carries
        // the per-calving label.
        for (int i = 0; i < 5; ++i)
            QVERIFY(w.findChild<QPushButton *>(QStringLiteral("ok(%1)").arg(i)));
        QCOMPARE(w.knopf(2)->text(), QStringLiteral("Je Kalbung"));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("label3"))->text().startsWith(QStringLiteral("Hinweis: Bei der Auswertung nach Jahr")));

        // The replacements are written into the store at loading.
        QCOMPARE(c.settings.wert(208), 2002);
        QCOMPARE(c.settings.wert(209), 2006);
        QCOMPARE(c.settings.wert(210), 3);
        QCOMPARE(c.settings.wert(211), 10);
        QCOMPARE(w.bereich(0)->text(), QStringLiteral("2002"));
        QCOMPARE(w.bereich(3)->text(), QStringLiteral("10"));
        // Year boxes take four characters and calving boxes two, in line with the checks that
        // refuse a calving above 20.
        QCOMPARE(w.bereich(0)->maxLength(), 4);
        QCOMPARE(w.bereich(2)->maxLength(), 2);
        // Each entry is chosen only where its own slot names it; unknown names are ignored.
        QCOMPARE(gewaehlt(w.liste(0)), 2);
        QVERIFY(w.liste(0)->item(1)->isSelected());
        QVERIFY(w.liste(0)->item(20)->isSelected());
        QCOMPARE(gewaehlt(w.liste(1)), 1);
        QVERIFY(w.liste(1)->item(3)->isSelected());
        QVERIFY(!w.liste(1)->item(0)->isSelected());
    }

    void optionenHinUndZurueck()
    {
        test::TestContext c;
        {
            // This window lives only inside the block, so closing it through "beenden" has stored
            // the options before the store is read and before a second window loads them back.
            KB_Statistiken w(c.ctx);
            w.bereich(0)->setText(QStringLiteral("2001"));
            w.bereich(1)->setText(QStringLiteral("2003"));
            w.bereich(2)->setText(QStringLiteral("2"));
            // "*" has no leading digit, so it is saved as 0 in value 211, and loading then turns
            // that 0 into 10.
            w.bereich(3)->setText(QStringLiteral("*"));
            w.liste(0)->item(3)->setSelected(true);
            w.liste(1)->item(0)->setSelected(true);
            w.liste(1)->item(6)->setSelected(true);
            w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        }
        QCOMPARE(c.settings.wert(208), 2001);
        QCOMPARE(c.settings.wert(211), 0);
        // Tab 0 row 3 is saved as ";Anzahl Kalbungen;", and tab 1 rows 0 and 6 are saved as two
        // names in row order, each closed by a semicolon.
        QCOMPARE(c.settings.text(16), QStringLiteral(";Anzahl Kalbungen;"));
        QCOMPARE(c.settings.text(17), QStringLiteral(";Anzahl Besamungen;Nicht erfolgr. Besamung %;"));
        KB_Statistiken w(c.ctx);
        QCOMPARE(w.bereich(1)->text(), QStringLiteral("2003"));
        QCOMPARE(w.bereich(3)->text(), QStringLiteral("10"));   // 0 was replaced at loading
        QCOMPARE(gewaehlt(w.liste(0)), 1);
        QVERIFY(w.liste(0)->item(3)->isSelected());
        QCOMPARE(gewaehlt(w.liste(1)), 2);
    }

    void bereichsfelder()
    {
        test::TestContext c;
        KB_Statistiken w(c.ctx);
        // The window has to be shown and exposed, because key clicks and focus changes only reach
        // a visible widget.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit *von = w.bereich(0);
        von->setFocus();
        von->selectAll();
        QTest::keyClicks(von, QStringLiteral("a9x"));   // letters are swallowed
        QCOMPARE(von->text(), QStringLiteral("9"));
        QTest::keyClick(von, Qt::Key_Return);            // Enter moves on as Tab does
        QVERIFY(w.bereich(1)->hasFocus());
        QCOMPARE(von->text(), QStringLiteral("2009"));   // completed from the working date on leaving
        // The calving boxes stay as typed.
        w.bereich(2)->setFocus();
        w.bereich(2)->selectAll();
        // Typing "5" into the calving box and then moving the focus must leave "5", not a
        // completed value as in the year box.
        QTest::keyClicks(w.bereich(2), QStringLiteral("5"));
        w.bereich(3)->setFocus();
        QCOMPARE(w.bereich(2)->text(), QStringLiteral("5"));
    }

    void alleUndKeineAufDemGezeigtenReiter()
    {
        test::TestContext c;
        KB_Statistiken w(c.ctx);
        // One entry is chosen on tab 0 before switching, which shows that the buttons touch only
        // the list of the tab shown. "alletier(0)" chooses all 7 on tab 1; "alletier(1)" then
        // clears tab 0 while tab 1 keeps its 7.
        w.liste(0)->item(0)->setSelected(true);
        w.reiter()->setCurrentIndex(1);
        w.findChild<QPushButton *>(QStringLiteral("alletier(0)"))->click();
        QCOMPARE(gewaehlt(w.liste(1)), 7);
        QCOMPARE(gewaehlt(w.liste(0)), 1);
        w.reiter()->setCurrentIndex(0);
        w.findChild<QPushButton *>(QStringLiteral("alletier(1)"))->click();
        QCOMPARE(gewaehlt(w.liste(0)), 0);
        QCOMPARE(gewaehlt(w.liste(1)), 7);
    }

    void laufAbgelehntErgaenztUndUebergeben()
    {
        test::TestContext c;
        // One tank bull is enough for a "Je Bulle" list with one data row above the mean row.
        // ergebnisOeffnen is replaced by a counter so no viewer opens, and gridli is the result
        // file that a successful run writes.
        c.db().exec(QStringLiteral("insert into Kesseldaten (Lebensnummer, Name) values ('DE 1', 'Adam')"));
        KB_Statistiken w(c.ctx);
        int geoeffnet = 0;
        w.ergebnisOeffnen = [&](AppContext &, QWidget *) { ++geoeffnet; };
        const QString gridli = output::ergebnisdateiPfad(c.ctx.Programmpfad);

        // "Bis Kalbung" 25 refuses even "Je Kuh"; nothing is written.
        w.bereich(3)->setText(QStringLiteral("25"));
        w.knopf(0)->click();
        // A refused run writes no file and opens nothing. It also leaves the empty cow choice as
        // it was, unlike a successful run, which completes an empty choice.
        QCOMPARE(c.ui.lastText(), QStringLiteral("Die Statisktik kann nicht erstellt werden, weil...\n\n...die Kalbung bis... nicht über 20 sein darf.\n"));
        QCOMPARE(geoeffnet, 0);
        QVERIFY(!QFile::exists(gridli));
        QCOMPARE(gewaehlt(w.liste(0)), 0);

        // "Je Bulle" with nothing chosen on tab 1: all seven entries, tab 0 untouched.
        w.bereich(3)->setText(QStringLiteral("10"));
        w.liste(0)->item(2)->setSelected(true);
        c.ui.clear();
        // knopf(3) runs "Je Bulle". With tab 1 empty, the run chooses all seven bull entries,
        // while the one cow entry on tab 0 stays as chosen.
        w.knopf(3)->click();
        QCOMPARE(geoeffnet, 1);
        QCOMPARE(gewaehlt(w.liste(1)), 7);
        QCOMPARE(gewaehlt(w.liste(0)), 1);
        const output::ErgebnislisteGeladen geladen = output::ergebnislisteLaden(gridli);
        QVERIFY(geladen.gelesen);
        // There are three fixed columns (tag, name, breed) plus the seven bull entries, and the
        // loaded file ends with the "SCHNITT" mean row.
        QCOMPARE(geladen.liste.anzahlSpalten(), 3 + 7);
        QCOMPARE(geladen.liste.zeilen().at(0).at(0), QStringLiteral("DE 1"));
        QCOMPARE(geladen.liste.zeilen().last().at(0), QStringLiteral("SCHNITT"));
        QVERIFY(c.ui.texts().isEmpty());

        // "Je Jahr" of the bulls shows its hint at every run.
        w.knopf(4)->click();
        QCOMPARE(geoeffnet, 2);
        QVERIFY(c.ui.texts().value(0).startsWith(QStringLiteral("Hinweis:\n\nBei der Auswertung Bullen/Jahr")));
        QCOMPARE(c.ui.shown.value(0).icon, Ui::Icon::Information);
        QCOMPARE(c.ui.texts().size(), 1);   // once a run
        w.knopf(4)->click();
        QCOMPARE(c.ui.texts().size(), 2);
        QCOMPARE(geoeffnet, 3);
        // A run the checks refuse shows only their message.
        c.ui.clear();
        // 1899 to 1905 spans only six years, so the single finding is the period message. No hint
        // comes with it, and the open counter stays at 3.
        w.bereich(0)->setText(QStringLiteral("1899"));
        w.bereich(1)->setText(QStringLiteral("1905"));
        w.knopf(4)->click();
        QCOMPARE(c.ui.texts(), QStringList{QStringLiteral("Die Statisktik kann nicht erstellt werden, weil...\n\n") + kJahrZeitraum + "\n"});
        QCOMPARE(geoeffnet, 3);
    }

    void hilfeUndRegistrierung()
    {
        test::TestContext c;
        KB_Statistiken w(c.ctx);
        QString geoeffnet;
        // The replaced help opener reads Hilfeschluessel from the context, so the help button must
        // set it to the window's name before calling the opener.
        w.hilfeOeffnen = [&](AppContext &ctx, QWidget *) { geoeffnet = ctx.Hilfeschluessel; };
        w.findChild<QPushButton *>(QStringLiteral("hilfe"))->click();
        QCOMPARE(geoeffnet, QStringLiteral("KB_Statistiken"));
        WindowRegistry r;
        fensterRegistrieren(r);
        QStringList namen = r.windows();
        // The test does not rely on the order of the names windows() gives, so they are sorted
        // before being compared with the six registered windows.
        namen.sort();
        QCOMPARE(namen, (QStringList{QStringLiteral("KB_Bestandspeziell"), QStringLiteral("KB_Bestandstandard"),
                                     QStringLiteral("KB_Gruppierungen"), QStringLiteral("KB_Statistiken"),
                                     QStringLiteral("KB_Statusplan"), QStringLiteral("KO_Bestandsoptionen")}));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StatistikenFensterTest)
#include "test_kb_statistiken.moc"
