/*
 * Widget tests for the feeding windows: the feed type catalogue, the ration calculation, the
 * forage area table, the reference tables, and the opening of these windows from the movements
 * window. Each test builds a fresh TestContext, prepares rows through the feedingtest.h helpers,
 * drives the window through named buttons, keystrokes and focus changes, and then checks the
 * messages recorded by t.ui, the database rows, the settings and the list files written into the
 * test directory. Modal result windows are intercepted with naechstesModalSchliessen before the
 * click that opens them, so the test can record their class names without blocking.
 */
#include "feeding/widgets/fensterregistrieren.h"
#include "feeding/widgets/futterfenster.h"
#include "feeding/widgets/kb_flaechenberechnung.h"
#include "feeding/widgets/kb_futterrationen.h"
#include "feeding/widgets/ko_futteroptionen.h"

#include "feeding/flaechenberechnung.h"
#include "feeding/futtertabellen.h"

#include "feedingtest.h"
#include "testcontext.h"

#include "booking/widgets/kd_bewegungsdaten.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/windowregistry.h"
#include "output/widgets/textausgabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "support/fensterhilfen.h"

using namespace kerfa::booking;
using namespace kerfa::output;

using namespace kerfa;
using namespace kerfa::feeding;

namespace {

using test::dateiText;
using test::kind;
using test::klick;
using test::naechstesModalSchliessen;

// Two feed types for the catalogue tests: Heu with a quantity of 10 and a cost of 20 as summer
// feed, and Ölkuchen marked "N". Later checks, such as the Menge of 10 after reorganising, depend
// on these numbers.
void katalog(db::Database &db)
{
    test::futterartAnlegen(db, QStringLiteral("Heu"), 20.0, 10.0, 860.0, 250.0, 90.0, 5.2);
    test::futterartAnlegen(db, QStringLiteral("Ölkuchen"), 35.0, 2.0, 900.0, 100.0, 350.0, 7.5, QStringLiteral("N"));
}

int anzahl(db::Database &db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM FutterOptionen")).toInt();
}

// Shared first part of every refusal message of the feed type window; the reasons follow it, one
// per line.
const QString kKopf = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n");

} // namespace

class FeedingFensterTest : public QObject
{
    Q_OBJECT

private:
    // Selects the first grid row whose column 0 text equals name and emits clicked as a mouse
    // click would. The window reacts to clicked, not to the current index, so only this way marks
    // the row to overwrite or delete.
    static void zeileKlicken(KO_Futteroptionen &f, const QString &name)
    {
        Datensatzraster *r = f.raster();
        for (int row = 0; row < r->model()->rowCount(); ++row) {
            if (r->model()->index(row, 0).data().toString() == name) {
                const QModelIndex idx = r->model()->index(row, 0);
                r->setCurrentIndex(idx);
                emit r->clicked(idx);
                return;
            }
        }
        QFAIL("row not shown");
    }

    // Fills the seven edit fields in the column order of futterartAnlegen: name, cost, quantity,
    // then the four nutrient values. Missing entries in werte clear their field, because value(i)
    // returns an empty string.
    static void fuellen(KO_Futteroptionen &f, const QStringList &werte, int sommer = 0)
    {
        for (int i = 0; i < 7; ++i)
            f.feld(i)->setText(werte.value(i));
        // Index 0 is summer feed ("J"), index 1 winter feed; the valid-insert case below stores
        // "N" for index 1.
        f.sommerfutter()->setCurrentIndex(sommer);
    }

private slots:
    // Test mode points QStandardPaths at test locations, so windows that save files through it
    // leave the user's own ones alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // --- feed types ---

    void futterartSpeichernUndGruende()
    {
        test::TestContext t;
        katalog(t.db());
        // With the confirmation tone on, a successful insert beeps once; the refused attempts must
        // not beep.
        t.settings.setQuittungston(1);
        KO_Futteroptionen f(t.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Futteroptionen (Futterwerte und Kosten)"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);

        // All three reasons in their order, without an icon; nothing stored.
        fuellen(f, {QStringLiteral("heu"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("1"),
                    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")});
        // "heu" collides with "Heu" regardless of case, quantity 0 fails the ration rule, and the
        // zero nutrient values fail the last rule, so all three reasons appear in this order.
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...die Futterart heu bereits existiert.\n"
                                                         "...die übliche Futterration größer als 0 sein muß.\n"
                                                         "...die Werte für Rohfaser, Trockensubstanz, Rohprotein und MegaJoule dürfen nicht 0 sein.\n"));
        QCOMPARE(t.ui.shown.last().icon, Ui::Icon::None);
        QCOMPARE(f.feld(0)->text(), QStringLiteral("heu")); // the fields keep what was typed
        // Every number is valid here, so the only reason left is the case-insensitive duplicate of
        // Ölkuchen.
        fuellen(f, {QStringLiteral("ölkuchen"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...die Futterart ölkuchen bereits existiert.\n"));
        fuellen(f, {QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("1"), QStringLiteral("1")});
        // An empty name produces only the name reason.
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...die Futterart eingegeben werden muß.\n"));
        // None of the three refusals inserted a row.
        QCOMPARE(anzahl(t.db()), 2);
        QCOMPARE(t.ui.beeps, 0);

        // A valid new type: trimmed name, apostrophe as backtick, price 0 allowed, winter feed.
        fuellen(f, {QStringLiteral("  Mais'silage "), QStringLiteral("0"), QStringLiteral("12.5"), QStringLiteral("350"),
                    QStringLiteral("200"), QStringLiteral("50"), QStringLiteral("6.4")},
                1);
        // Clears the recorded messages so that isEmpty proves the valid insert showed none.
        t.ui.clear();
        klick(&f, QStringLiteral("einfügen(0)"));
        QVERIFY(t.ui.shown.isEmpty());
        QCOMPARE(t.ui.beeps, 1);
        QCOMPARE(f.raster()->model()->rowCount(), 3);
        // The stored name is trimmed and its apostrophe replaced by a backtick, so the query looks
        // for "Mais`silage".
        const db::Recordset rs = t.db().query(
            QStringLiteral("SELECT Menge, Sommerfutter, Kosten FROM FutterOptionen WHERE Futterart = ?"), {QStringLiteral("Mais`silage")});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.valueAt(0, 0).toDouble(), 12.5);
        // Sommerfutter index 1 was stored as "N".
        QCOMPARE(rs.valueAt(0, 1).toString(), QStringLiteral("N"));
        QCOMPARE(rs.valueAt(0, 2).toDouble(), 0.0);
    }

    void ueberschreibenNimmtDieGeklickteZeile()
    {
        test::TestContext t;
        katalog(t.db());
        KO_Futteroptionen f(t.ctx);
        // No row clicked: the marking message, nothing stored.
        fuellen(f, {QStringLiteral("Stroh"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
        // Overwriting needs a clicked row first; without one the window shows an information
        // message and stores nothing.
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        QCOMPARE(t.ui.shown.last().icon, Ui::Icon::Information);

        zeileKlicken(f, QStringLiteral("Heu"));
        QCOMPARE(f.feld(0)->text(), QStringLiteral("Heu"));
        // Clicking a row copies its values into the fields, with numbers formatted with a comma
        // and two decimals, so Heu's quantity of 10 reads "10,00".
        QCOMPARE(f.feld(2)->text(), QStringLiteral("10,00"));
        const qint64 heuId = f.raster()->aktuelleId();
        // A keyboard move to another row does not change which row is overwritten.
        f.raster()->setCurrentIndex(f.raster()->model()->index(1, 0));
        f.feld(0)->setText(QStringLiteral("Heu 1. Schnitt"));
        klick(&f, QStringLiteral("einfügen(1)"));
        // The renamed row keeps its ID, so the update changed Heu instead of adding a row; the
        // count stays 2.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Futterart FROM FutterOptionen WHERE ID = ?"), {heuId}).toString(),
                 QStringLiteral("Heu 1. Schnitt"));
        QCOMPARE(anzahl(t.db()), 2);
        QCOMPARE(f.raster()->aktuelleId(), heuId); // reselected by its ID
        // Its own name passes; another type's name is refused.
        klick(&f, QStringLiteral("einfügen(1)"));
        // The duplicate check excludes the row being overwritten, so its own name passes (the
        // click before this line), while another type's name in any case is refused.
        f.feld(0)->setText(QStringLiteral("ÖLKUCHEN"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...die Futterart ÖLKUCHEN bereits existiert.\n"));
    }

    void loeschenFragtUndEntfTasteLoescht()
    {
        test::TestContext t;
        katalog(t.db());
        // With the delete confirmation on, each delete asks first and the queued answer decides.
        t.settings.setLoeschenNachfrage(1);
        KO_Futteroptionen f(t.ctx);
        klick(&f, QStringLiteral("entfernen"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste "
                                                 "kann der ausgewählte Datensatz ebenfalls gelöscht werden!"));
        zeileKlicken(f, QStringLiteral("Heu"));
        // Answer No leaves both rows in place.
        t.ui.answers.push_back(Ui::Answer::No);
        klick(&f, QStringLiteral("entfernen"));
        QCOMPARE(anzahl(t.db()), 2);
        t.ui.answers.push_back(Ui::Answer::Yes);
        // The Delete key on the grid takes the same path as the button: it asks, and with Yes
        // removes the clicked Heu row from both the table and the grid.
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(anzahl(t.db()), 1);
        QCOMPARE(f.raster()->model()->rowCount(), 1);
    }

    void listeOhneHakenListetAlleSpalten()
    {
        test::TestContext t;
        KO_Futteroptionen leer(t.ctx);
        // With an empty catalogue the list is refused before any list window opens.
        klick(&leer, QStringLiteral("listen"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst Futterarten ein!"));

        katalog(t.db());
        KO_Futteroptionen f(t.ctx);
        QStringList modal;
        // Registered before the click because the list window is modal; modal collects its class
        // name.
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("listen"));
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Zwischenliste")});
        // No column was ticked, so listing ticks all eight and lists every column.
        for (int i = 0; i < 8; ++i)
            QVERIFY(f.listenspalte(i)->isChecked());
        // The list data goes to gridli.txt in the test directory, with numbers written with a
        // comma, so Heu's dry matter of 860 appears as "860,00".
        const QString gridli = dateiText(QDir(t.dir.path()).filePath(QStringLiteral("gridli.txt")));
        QVERIFY(gridli.contains(QStringLiteral("Heu")));
        QVERIFY(gridli.contains(QStringLiteral("860,00")));

        // The boxes and the option are kept on closing, the settings page is the feed page.
        f.mitMenge()->setChecked(true);
        // Column 3 is unticked and the quantity option ticked so that the reopened window below
        // shows whether both were saved.
        f.listenspalte(3)->setChecked(false);
        int einstellungen = 0;
        // The settings window is opened through this replaceable hook; the counter stands in so
        // that no real dialog blocks the test.
        f.einstellungsfenster = [&einstellungen](AppContext &, QWidget *) { ++einstellungen; };
        klick(&f, QStringLiteral("einstellfutter"));
        QCOMPARE(einstellungen, 1);
        // The settings button stores 3 in setting 92 before opening the page.
        QCOMPARE(t.settings.wert(92), 3);
        // Closing writes the option and the boxes to settings; the values checked below are the
        // ones the window wrote for this state.
        klick(&f, QStringLiteral("beenden"));
        QCOMPARE(t.settings.wert(116), 1);
        QCOMPARE(t.settings.wert(117), 1);
        QCOMPARE(t.settings.wert(120), 0);
        QCOMPARE(t.settings.wert(124), 1);
        // A second window over the same settings starts with the saved option and box states.
        KO_Futteroptionen wieder(t.ctx);
        QVERIFY(wieder.mitMenge()->isChecked());
        QVERIFY(!wieder.listenspalte(3)->isChecked());
    }

    void reorganisationMitFrage()
    {
        test::TestContext t;
        katalog(t.db());
        // The booked row names "hEU" and carries the summer flag "X"; reorganising still matches
        // it to Heu, which the updated quantity and cost below prove.
        const qint64 zeile = test::futterzeileAnlegen(t.db(), 1, QStringLiteral("hEU"), 5.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                                                      QStringLiteral("X"));
        KO_Futteroptionen f(t.ctx);
        // Answer No to the question leaves the booked row as it was.
        t.ui.answers.push_back(Ui::Answer::No);
        klick(&f, QStringLiteral("futterreorganisieren"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Sollen die Futterkosten von allen Tieren auf die aktuellen Futteroptionen "
                                                 "(obige Liste) abgeglichen werden?"));
        // The question defaults to No, so confirming without choosing changes nothing.
        QCOMPARE(t.ui.shown.last().defaultAnswer, Ui::Answer::No);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT MegaJoule FROM Futterdaten WHERE ID = ?"), {zeile}).toDouble(), 1.0);

        // With the quantity option ticked the question mentions quantities, and the run also
        // overwrites Menge with the catalogue value of 10.
        f.mitMenge()->setChecked(true);
        t.ui.clear();
        t.ui.answers.push_back(Ui::Answer::Yes);
        klick(&f, QStringLiteral("futterreorganisieren"));
        QCOMPARE(t.ui.texts(), (QStringList{QStringLiteral("Sollen die Futterkosten und die Futtermengen von allen Tieren auf "
                                                           "die aktuellen Futteroptionen (obige Liste) abgeglichen werden?"),
                                            QStringLiteral("Die Futterreorganisation wurde erfolgreich ausgeführt!")}));
        // The row's quantity changed from 5 to Heu's 10, and its cost changed from 1 to 2.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Menge FROM Futterdaten WHERE ID = ?"), {zeile}).toDouble(), 10.0);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Kosten FROM Futterdaten WHERE ID = ?"), {zeile}).toDouble(), 2.0);
        // The progress bar is hidden again once the run is over.
        QVERIFY(!f.fortschritt()->isVisible());

        // A failing run is reported and changes nothing.
        t.db().execScript(QStringLiteral("CREATE TRIGGER stoerung BEFORE UPDATE ON Futterdaten "
                                         "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;"));
        // The trigger aborts every update of Futterdaten, so this run fails at its first write.
        f.mitMenge()->setChecked(false);
        t.ui.clear();
        t.ui.answers.push_back(Ui::Answer::Yes);
        klick(&f, QStringLiteral("futterreorganisieren"));
        // Two messages: the question, then the critical abort report.
        QCOMPARE(t.ui.shown.size(), 2);
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Die Futterreorganisation wurde abgebrochen")));
        QCOMPARE(t.ui.shown.last().icon, Ui::Icon::Critical);
    }

    void wertfelderFilternUndSchreibenBeimVerlassen()
    {
        test::TestContext t;
        KO_Futteroptionen f(t.ctx);
        // The window must be shown and active so that focus changes fire the leave handling of the
        // fields.
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.feld(2)->setFocus();
        // Value fields accept only what a number needs: the comma becomes a point and "x" and "-"
        // are dropped, giving "12.5".
        QTest::keyClicks(f.feld(2), QStringLiteral("12,5x-"));
        QCOMPARE(f.feld(2)->text(), QStringLiteral("12.5"));
        // Leaving the field rewrites it with a comma and two decimals.
        f.feld(3)->setFocus();
        QCOMPARE(f.feld(2)->text(), QStringLiteral("12,50"));
        f.feld(4)->setFocus();
        QCOMPARE(f.feld(3)->text(), QStringLiteral("0,00")); // an empty value field left
        f.feld(0)->setFocus();
        // The name field stops accepting input at 20 characters.
        QTest::keyClicks(f.feld(0), QStringLiteral("Eine sehr lange Futterart mit Namen"));
        QCOMPARE(f.feld(0)->text().size(), 20);
    }

    void zahlfelderDerRationBeimVerlassen()
    {
        test::TestContext t;
        KB_Futterrationen f(t.ctx);
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Kind 0 is the starting kind in a fresh context.
        QVERIFY(f.art(0)->isChecked());
        // Leaving the empty kind-6 litre field writes 0.0, which chooses kind 6.
        f.zahlfeld(1)->setFocus();
        // Leaving the empty litre field of kind 6 writes "0.0", and that text change selects kind
        // 6, as typing there would.
        f.zahlfeld(2)->setFocus();
        QCOMPARE(f.zahlfeld(1)->text(), QStringLiteral("0.0"));
        QVERIFY(f.art(6)->isChecked());
        // The fat field takes at most four characters and turns the comma into a point, so "12,50"
        // ends as "12.5".
        QTest::keyClicks(f.zahlfeld(2), QStringLiteral("12,50"));
        QCOMPARE(f.zahlfeld(2)->text(), QStringLiteral("12.5")); // at most four characters
        f.zahlfeld(0)->setFocus();
        QCOMPARE(f.zahlfeld(2)->text(), QStringLiteral("12.5"));
        QVERIFY(f.art(6)->isChecked()); // the fat field chooses no kind
        // Typing in the litre field of kind 4 selects kind 4 at once, before the field is left.
        QTest::keyClicks(f.zahlfeld(0), QStringLiteral("25"));
        QVERIFY(f.art(4)->isChecked());
        // Leaving the kind 4 litre field formats "25" as "25.0". The protein field stays empty
        // while it only has focus.
        f.zahlfeld(3)->setFocus();
        QCOMPARE(f.zahlfeld(0)->text(), QStringLiteral("25.0"));
        QCOMPARE(f.zahlfeld(3)->text(), QString());
        // The protein field is formatted to "0.00" only once it is left.
        f.zahlfeld(0)->setFocus();
        QCOMPARE(f.zahlfeld(3)->text(), QStringLiteral("0.00"));
    }

    // --- feed rations ---

    void futterrationenEinstellungenUndZusammenspiel()
    {
        test::TestContext t;
        katalog(t.db());
        // Settings prepared before construction; the window reads them all when it is built.
        t.settings.setFutterrationenTierauswahl(3);   // male animals
        t.settings.setFutterrationenBerechnungsart(1);
        t.settings.setFutterrationenFutterart(1);
        t.settings.setSortierungTier(2);
        t.settings.setTierkennungSpalten(1, 1);
        // Text 43 selects Ölkuchen in the second feed list; the first list has no saved text and
        // so no selection.
        t.settings.setText(43, QStringLiteral("Ölkuchen"));
        t.settings.setText(46, QStringLiteral("4.20"));
        {
            KB_Futterrationen f(t.ctx);
            QCOMPARE(f.windowTitle(), QStringLiteral("Futterrationen berechnen"));
            QVERIFY(f.tierauswahl(3)->isChecked());
            QVERIFY(f.art(1)->isChecked());
            QVERIFY(f.saison(1)->isChecked());
            QVERIFY(f.sortierung(2)->isChecked());
            QVERIFY(f.tierspalte(1)->isChecked() && !f.tierspalte(0)->isChecked());
            QCOMPARE(f.futterliste(0)->currentIndex(), -1);
            QCOMPARE(f.futterliste(1)->currentText(), QStringLiteral("Ölkuchen"));
            QCOMPARE(f.zahlfeld(2)->text(), QStringLiteral("4.20"));
            // No current row in the herd grid: "Aktuelles Tier" is disabled, the step buttons hidden.
            QVERIFY(!f.tierauswahl(5)->isEnabled());
            QVERIFY(f.schritt(0)->isHidden());

            // A kind from 3 on switches the male animals to all animals in stock.
            f.art(3)->click();
            // Kinds from 3 on replace the male-animals choice with choice 0.
            QVERIFY(f.tierauswahl(0)->isChecked());
            // Typing in the kind-6 litre field chooses kind 6; the fat field chooses none.
            f.tierauswahl(3)->click();
            // Typing in the fat field leaves kind 3 as it was.
            f.zahlfeld(2)->setText(QStringLiteral("3.9"));
            QVERIFY(f.art(3)->isChecked());
            f.zahlfeld(1)->setText(QStringLiteral("22.5"));
            QVERIFY(f.art(6)->isChecked());
            QVERIFY(f.tierauswahl(0)->isChecked());
            // Typing litres into the kind 4 field switches to kind 4.
            f.zahlfeld(0)->setText(QStringLiteral("25"));
            QVERIFY(f.art(4)->isChecked());
            klick(&f, QStringLiteral("beenden"));
        }
        // The stored values mirror the window at closing: kind 4, animal choice 0 and the three
        // number field texts exactly as typed, with the two feed list texts.
        QCOMPARE(t.settings.wert(62), 4);
        QCOMPARE(t.settings.wert(61), 0);
        QCOMPARE(t.settings.text(44), QStringLiteral("25"));
        QCOMPARE(t.settings.text(45), QStringLiteral("22.5"));
        QCOMPARE(t.settings.text(46), QStringLiteral("3.9"));
        QCOMPARE(t.settings.text(43), QStringLiteral("Ölkuchen"));
        QCOMPARE(t.settings.text(42), QString());
        QCOMPARE(t.settings.wert(57), 1);
        QCOMPARE(t.settings.wert(159), 2);
    }

    void aktuellesTierUndSchritte()
    {
        test::TestContext t;
        // The herd grid has an ID column and the three columns used for the current animal label.
        t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("StallPlatz")},
                          {{1, QStringLiteral("DE 01"), QStringLiteral("Alma"), QStringLiteral("3")},
                           {2, QStringLiteral("DE 02"), QStringLiteral("Berta"), QStringLiteral("4")}});
        // Row 2 is Berta; the label joins Lebensnr, name and stall place with commas.
        t.grid.setCurrentRow(2);
        t.settings.setFutterrationenTierauswahl(5);
        KB_Futterrationen f(t.ctx);
        QVERIFY(f.tierauswahl(5)->isEnabled());
        QVERIFY(f.tierauswahl(5)->isChecked());
        QCOMPARE(f.tierauswahl(5)->text(), QStringLiteral("DE 02, Berta, 4"));
        QVERIFY(!f.schritt(1)->isHidden());
        // "&Nächstes" on the last row wraps to the first animal.
        klick(&f, QStringLiteral("nächster(1)"));
        QCOMPARE(t.grid.currentRow(), 1);
        QCOMPARE(f.tierauswahl(5)->text(), QStringLiteral("DE 01, Alma, 3"));
        // Any other animal choice puts back the plain label and hides the step buttons.
        f.tierauswahl(0)->click();
        QCOMPARE(f.tierauswahl(5)->text(), QStringLiteral("Aktuelles Tier"));
        QVERIFY(f.schritt(1)->isHidden());
    }

    void futterrationenListen()
    {
        test::TestContext t;
        katalog(t.db());
        // Kind 4 without litres: the input reason.
        t.settings.setFutterrationenBerechnungsart(4);
        {
            KB_Futterrationen f(t.ctx);
            // Kind 4 needs the litre amount and names only that reason.
            klick(&f, QStringLiteral("ok"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n"
                                                     "...bei der gewählten Futterberechnungsart die Milchmenge fehlt!\n"));
            // With litres but no animal in the selection: the no-animal message.
            f.zahlfeld(0)->setText(QStringLiteral("25.0"));
            // The input check passes, but the herd is empty, so the selection yields no animal.
            klick(&f, QStringLiteral("ok"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!"));
            // The run ticked all animal columns and wrote the defaults into the fat and protein fields.
            for (int i = 0; i < 3; ++i)
                QVERIFY(f.tierspalte(i)->isChecked());
            // Empty fat and protein fields get the default values before the selection is checked.
            QCOMPARE(f.zahlfeld(2)->text(), QStringLiteral("4.00"));
            QCOMPARE(f.zahlfeld(3)->text(), QStringLiteral("3.50"));

            // Kind 5 with a type without protein: the feed-type message.
            test::futterartAnlegen(t.db(), QStringLiteral("Wasser"), 0.0, 1.0, 1.0, 1.0, 0.0, 0.0);
            // The first feed list is refilled by hand so that Wasser, whose protein and MegaJoule
            // are 0, can be chosen for kind 5.
            f.futterliste(0)->clear();
            f.futterliste(0)->addItems({QStringLiteral("Heu"), QStringLiteral("Wasser")});
            f.futterliste(0)->setCurrentIndex(1);
            f.art(5)->click();
            klick(&f, QStringLiteral("ok"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Die benötigte Futtermenge des ausgewählten Futters kann nicht berechnet "
                                                     "werden, weil die Eingabe der Rohproteine (RP) und MegaJoule (MJ) "
                                                     "enthalten sein müssen!"));
        }

        // Kind 4 with an animal: the result list with the fifteen rows.
        test::tierAnlegen(t.db(), {QStringLiteral("DE 01"), QStringLiteral("Alma"), QStringLiteral("3")});
        // A fresh window after adding Alma; the result goes to gridli.txt and a KA_Zwischenliste,
        // and no message appears.
        KB_Futterrationen f(t.ctx);
        f.zahlfeld(0)->setText(QStringLiteral("25.0"));
        QStringList modal;
        naechstesModalSchliessen(&modal, &f);
        t.ui.clear();
        klick(&f, QStringLiteral("ok"));
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Zwischenliste")});
        QVERIFY(t.ui.shown.isEmpty());
        const QString gridli = dateiText(QDir(t.dir.path()).filePath(QStringLiteral("gridli.txt")));
        // The heading carries the litre text exactly as it is in the field.
        QVERIFY(gridli.contains(QStringLiteral("Futterwerte, um 25.0 Liter Milch zu erzeugen:")));
        QVERIFY(gridli.contains(QStringLiteral("= Gesamt-MegaJoule-Bedarf:")));

        // Kind 0 for an animal with only winter rows in a summer list: nothing to list.
        f.art(0)->click();
        // Kind 0 lists booked feed rows; Alma has none that fit the list, so only the no-data
        // message appears.
        t.ui.clear();
        klick(&f, QStringLiteral("ok"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
    }

    // --- forage area ---

    void flaecheDateiRundreiseUndVerweigerung()
    {
        test::TestContext t;
        // The class table file sits in the context path under its fixed name.
        const QString pfad = t.ctx.path(Flaecheneinstellungen::dateiname());
        Flaecheneinstellungen e;
        // Each class is written in the order von, bis, hectares, description and sex index; index
        // 2 is shown as "Egal" and -1 as no choice.
        e.klassen[0] = {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("0.25"), QStringLiteral("Kälber"), 2};
        e.klassen[5] = {QStringLiteral("24"), QStringLiteral("999"), QStringLiteral("0.80"),
                        QStringLiteral("Kühe mit einer viel zu langen Bezeichnung"), 0};
        e.einzelnAuflisten = true;
        QVERIFY(flaecheneinstellungenSchreiben(pfad, e));
        {
            KB_Flaechenberechnung f(t.ctx);
            // The date field starts with the context's working date.
            QCOMPARE(f.datum()->text(), QStringLiteral("15.06.2009"));
            QCOMPARE(f.bezeichnung(0)->text(), QStringLiteral("Kälber"));
            QCOMPARE(f.geschlecht(0)->currentText(), QStringLiteral("Egal"));
            QCOMPARE(f.geschlecht(1)->currentIndex(), -1);
            // Descriptions are cut to 20 characters on loading, and the cut text is what is saved
            // again.
            QCOMPARE(f.bezeichnung(5)->text(), QStringLiteral("Kühe mit einer viel "));
            QVERIFY(f.einzeln()->isChecked());
            f.hektar(1)->setText(QStringLiteral("1.5"));
            // Closing saves the table, including the hectare typed into class 1.
            klick(&f, QStringLiteral("beenden"));
        }
        const FlaecheneinstellungenGelesen g = flaecheneinstellungenLesen(pfad);
        QCOMPARE(g.werte.klassen[0], e.klassen[0]);
        QCOMPARE(g.werte.klassen[1].hektar, QStringLiteral("1.5"));
        QCOMPARE(g.werte.klassen[5].bezeichnung, QStringLiteral("Kühe mit einer viel "));

        // No complete class: the refusal, and a wrong date becomes the working date.
        QFile::remove(pfad);
        // With the file removed the window starts with an empty table, so no class is complete.
        KB_Flaechenberechnung f(t.ctx);
        f.datum()->setText(QStringLiteral("31.02.2009"));
        klick(&f, QStringLiteral("ok"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Die Grünflächenberechnung kann nicht ausgeführt werden, weil...\n\n"
                                                 "...keine Bestandsart ausgewählt wurde (Alter von...bis, Geschlecht und "
                                                 "Grünfläche)!\n"));
        // The invalid date 31.02.2009 is replaced by the working date as part of the refusal.
        QCOMPARE(f.datum()->text(), QStringLiteral("15.06.2009"));
    }

    void flaecheListetInDasTextfenster()
    {
        test::TestContext t;
        // Born January 2005, Alma falls in the single 0 to 999 month class with sex index 2.
        test::tierAnlegen(t.db(), {QStringLiteral("DE 01"), QStringLiteral("Alma"), QStringLiteral("3"), QStringLiteral("W"), 1,
                                   QDate(2005, 1, 10)});
        KB_Flaechenberechnung f(t.ctx);
        f.von(0)->setText(QStringLiteral("0"));
        f.bis(0)->setText(QStringLiteral("999"));
        f.geschlecht(0)->setCurrentIndex(2);
        f.hektar(0)->setText(QStringLiteral("0.5"));
        f.bezeichnung(0)->setText(QStringLiteral("Rinder"));
        QStringList modal;
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("ok"));
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Textausgabe")});
        // The area list is written to Listendatei and then shown in a KA_Textausgabe window.
        const QString liste = dateiText(t.ctx.Listendatei);
        QVERIFY(liste.contains(QStringLiteral("Rinder")));
        QVERIFY(liste.contains(QStringLiteral("Gesamt")));

        // A class file that cannot be written: the message, and what was there stays.
        QDir(t.dir.path()).mkdir(Flaecheneinstellungen::dateiname());
        // A directory with the class file's name makes saving fail; schliessen then returns false
        // and shows the message.
        t.ui.clear();
        QVERIFY(!f.schliessen());
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Die Tabelle der Grünflächenberechnung konnte nicht gespeichert werden.")));
        // The failed save leaves the existing directory in place.
        QVERIFY(QFileInfo(t.ctx.path(Flaecheneinstellungen::dateiname())).isDir());
    }

    // --- reference tables and the wiring ---

    void futtertabellenImSelbenFenster()
    {
        test::TestContext t;
        // Table 0 opens a text window; the loop counts the visible KA_Textausgabe windows.
        futtertabelleZeigen(t.ctx, 0, nullptr);
        QList<KA_Textausgabe *> fenster;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<KA_Textausgabe *>(w); a && a->isVisible())
                fenster << a;
        QCOMPARE(fenster.size(), 1);
        QVERIFY(fenster[0]->textfeld()->toPlainText().contains(futtertabelle(0).value(0)));
        // Opening table 8 reuses the same window: still one visible, and its text now holds table
        // 8 instead of table 0.
        futtertabelleZeigen(t.ctx, 8, nullptr);
        int sichtbar = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<KA_Textausgabe *>(w); a && a->isVisible())
                ++sichtbar;
        QCOMPARE(sichtbar, 1);
        QVERIFY(fenster[0]->textfeld()->toPlainText().contains(futtertabelle(8).value(0)));
        QVERIFY(!fenster[0]->textfeld()->toPlainText().contains(futtertabelle(0).value(0)));
        fenster[0]->close();
    }

    void futtertabelleOhneSchreibbareListe()
    {
        test::TestContext t;
        // A directory named LISTE.TXT makes the list file unwritable.
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("LISTE.TXT")));
        const auto sichtbare = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<KA_Textausgabe *>(w) && w->isVisible())
                    ++n;
            return n;
        };
        // Visible text windows are counted before the call, so windows left by earlier tests do
        // not matter.
        const int vorher = sichtbare();
        // The table cannot be written, so one critical message appears and no new text window.
        futtertabelleZeigen(t.ctx, 2, nullptr);
        QCOMPARE(t.ui.shown.size(), 1);
        QCOMPARE(t.ui.shown.last().icon, Ui::Icon::Critical);
        QVERIFY(!t.ui.lastText().isEmpty());
        QCOMPARE(sichtbare(), vorher);

        // The forage list reports the same and shows no text window.
        KB_Flaechenberechnung f(t.ctx);
        // A complete class, so the area run gets as far as writing the list and fails there.
        f.von(0)->setText(QStringLiteral("0"));
        f.bis(0)->setText(QStringLiteral("999"));
        f.geschlecht(0)->setCurrentIndex(2);
        f.hektar(0)->setText(QStringLiteral("0.5"));
        t.ui.clear();
        QStringList modal;
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("ok"));
        // Lets any queued window open before checking that none did.
        QCoreApplication::processEvents();
        QVERIFY(modal.isEmpty());
        QCOMPARE(t.ui.shown.size(), 1);
        QCOMPARE(t.ui.shown.last().icon, Ui::Icon::Critical);
    }

    void ereignisfensterOeffnetDieFutterfenster()
    {
        test::TestContext t;
        // The registry gets all feeding windows under fixed names; the loop checks the five that
        // the movements window and the tables rely on.
        WindowRegistry openers;
        fensterRegistrieren(openers);
        for (const char *name : {"KO_Futteroptionen", "KB_Futterrationen", "KB_Flaechenberechnung", "futtertabelle0",
                                 "futtertabelle8"})
            QVERIFY2(openers.has(QString::fromLatin1(name)), name);
        FensterOeffner fenster;
        for (const QString &name : openers.windows())
            fenster.insert(name, [&t, openers, name](QWidget *p) { openers.open(name, t.ctx, p); });
        // Input mode "8" is the one under which both feed buttons of the movements window are
        // enabled.
        t.ctx.Eingabemodus = QStringLiteral("8");
        KD_Bewegungsdaten w(t.ctx, fenster);
        QStringList modal;
        naechstesModalSchliessen(&modal, &w);
        QVERIFY(kind<QPushButton>(&w, QStringLiteral("o_optionen"))->isEnabled());
        klick(&w, QStringLiteral("o_optionen"));
        // naechstesModalSchliessen is called again before the second click so that the second
        // modal window is recorded and closed too.
        naechstesModalSchliessen(&modal, &w);
        QVERIFY(kind<QPushButton>(&w, QStringLiteral("l_listen"))->isEnabled());
        klick(&w, QStringLiteral("l_listen"));
        // o_optionen opened the feed type window and l_listen the ration window, in that order.
        QCOMPARE(modal, (QStringList{QStringLiteral("KO_Futteroptionen"), QStringLiteral("KB_Futterrationen")}));
    }
};

QTEST_MAIN(FeedingFensterTest)
#include "test_fenster.moc"
