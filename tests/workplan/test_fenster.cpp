/*
 * Qt Test GUI tests for the three work-plan windows and their registration. KA_Terminplaner
 * handles farm appointments, KO_Arbeitsplan edits the rules and KB_Arbeitsplantabellarisch
 * computes plans. Each slot builds its own test::TestContext, seeds the Termine,
 * Arbeitsplanoptionen or Tierdaten tables through the helpers below, then opens a window on that
 * context. The window is driven through buttons found by object name, rows clicked with
 * zeileKlicken, and key presses. Results are read back from the database, the settings, the ui
 * record of messages, beeps and queued answers, and the gridli.txt result file in the program
 * path.
 */
#include "workplan/widgets/fensterregistrieren.h"
#include "workplan/widgets/ka_terminplaner.h"
#include "workplan/widgets/kb_arbeitsplantabellarisch.h"
#include "workplan/widgets/ko_arbeitsplan.h"

#include "testcontext.h"

#include "core/settings.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/windowregistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "support/fensterhilfen.h"

using namespace kerfa;
using namespace kerfa::workplan;

namespace {

using test::dateiText;
using test::kind;
using test::klick;
using test::naechstesModalSchliessen;

// Heading of the save refusals, with the reasons following one per line.
const QString kKopf = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n");
// Shown when an overwrite (mode 1) is asked for while no row has been clicked into the editor.
const QString kMarkieren = QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!");

// Inserts one appointment with its kind, date and repeat word, and returns the new row's ID.
qint64 termin(db::Database &db, const QString &art, const QDate &datum, const QString &wort)
{
    return db.insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), art},
                                                 {QStringLiteral("Datum"), datum},
                                                 {QStringLiteral("Wiederholung"), wort}});
}

// Inserts a rule directly, bypassing the editor's checks. The Aktiv columns stay empty and the
// Erledigt ones take the optional texts, so a test can store names that no list offers.
qint64 regel(db::Database &db, const QString &name, int von, int bis, const QString &bezug,
             const QString &erlK = {}, const QString &erlG = {})
{
    return db.insert(QStringLiteral("Arbeitsplanoptionen"), {{QStringLiteral("Arbeitsart"), name},
                                                             {QStringLiteral("TageVon"), von},
                                                             {QStringLiteral("TageBis"), bis},
                                                             {QStringLiteral("Bezugstermin"), bezug},
                                                             {QStringLiteral("Aktiv_klein"), QString()},
                                                             {QStringLiteral("Aktiv_gross"), QString()},
                                                             {QStringLiteral("Erledigt_klein"), erlK},
                                                             {QStringLiteral("Erledigt_gross"), erlG}});
}

// Row count of a table, whose name the callers pass as a literal.
int anzahl(db::Database &db, const QString &tabelle)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + tabelle).toInt();
}

// Selects the first row whose first column shows the text and emits clicked, as a mouse click
// would. Setting the current index alone acts as a keyboard move, which the tests show does not
// load the editor. Fails the test if no row matches.
void zeileKlicken(Datensatzraster *r, const QString &text)
{
    for (int row = 0; row < r->model()->rowCount(); ++row) {
        if (r->model()->index(row, 0).data().toString() == text) {
            const QModelIndex idx = r->model()->index(row, 0);
            r->setCurrentIndex(idx);
            emit r->clicked(idx);
            return;
        }
    }
    QFAIL("row not shown");
}

} // namespace

class WorkplanFensterTest : public QObject
{
    Q_OBJECT

private slots:
    // Keeps the standard locations in Qt's test-mode folders while the windows run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // --- farm appointments ---

    void terminplanerLadenUndPruefen()
    {
        test::TestContext t;
        // Tierarzt is inserted before Besamer, yet the kind list comes out sorted. With the beep
        // setting on, each successful save should add one beep.
        termin(t.db(), QStringLiteral("Tierarzt"), QDate(2009, 7, 1), QStringLiteral("Monatlich"));
        termin(t.db(), QStringLiteral("Besamer"), QDate(2009, 7, 1), QStringLiteral("Wöchentlich"));
        t.settings.setQuittungston(1);
        KA_Terminplaner f(t.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Termine (für tierunabhängige Termine)"));
        QCOMPARE(f.raster()->objectName(), QStringLiteral("li"));
        QCOMPARE(f.terminarten(), (QStringList{QStringLiteral("Besamer"), QStringLiteral("Tierarzt")}));
        QCOMPARE(f.wiederholung()->count(), 7);
        QCOMPARE(f.wiederholung()->currentText(), QStringLiteral("Einmalig"));
        QVERIFY(f.terminart()->currentText().isEmpty());
        QVERIFY(f.datum()->text().isEmpty());
        // After a reload the last row is current.
        QCOMPARE(f.raster()->currentIndex().row(), 1);

        // Two reasons, the date's first; the kind box shows the kind cut to 30 characters.
        f.terminart()->setEditText(QStringLiteral("   "));
        // An invalid date together with a blank kind gives both reasons, the date reason first.
        f.datum()->setText(QStringLiteral("31.02.2009"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...das Datum nicht korrekt ist.\n...die Terminart muss eingegeben werden.\n"));
        // The shortened name, with its apostrophe turned into a backtick, is written back to the
        // box even though the save fails on the still invalid date. The count therefore stays 2
        // and no beep sounds.
        f.terminart()->setEditText(QStringLiteral("Klauenpflege durch Herrn O'Neill und Partner"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(f.terminart()->currentText(), QStringLiteral("Klauenpflege durch Herrn O`Nei"));
        QCOMPARE(anzahl(t.db(), QStringLiteral("Termine")), 2);
        QCOMPARE(t.ui.beeps, 0);

        // Stored: the pick list grows, the beep sounds.
        f.datum()->setText(QStringLiteral("01.08.2009"));
        f.wiederholung()->setCurrentIndex(1);
        // With a valid date the save goes through. The new kind joins the pick list, the grid
        // reloads to three rows and one beep counts.
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(anzahl(t.db(), QStringLiteral("Termine")), 3);
        QCOMPARE(t.ui.beeps, 1);
        QVERIFY(f.terminarten().contains(QStringLiteral("Klauenpflege durch Herrn O`Nei")));
        QCOMPARE(f.raster()->model()->rowCount(), 3);
        // The same kind on the same date in other letter case, whatever the repeat word.
        f.terminart()->setEditText(QStringLiteral("TIERARZT"));
        f.datum()->setText(QStringLiteral("01.07.2009"));
        // Tierarzt on 01.07.2009 is already stored, so this insert is refused.
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...dieser Termin bereits (ggf. mit anderer Wiederholung) existiert.\n"));

        // A kind typed into the box stays as typed, even when it begins like a listed one.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.terminart()->setFocus();
        f.terminart()->setEditText(QString());
        // Typing goes through the line edit of a shown window, and the box must not complete
        // "tier" to Tierarzt.
        QTest::keyClicks(f.terminart()->lineEdit(), QStringLiteral("tier"));
        QCOMPARE(f.terminart()->currentText(), QStringLiteral("tier"));
    }

    void terminplanerUeberschreibtDieGeklickteZeile()
    {
        test::TestContext t;
        const qint64 a = termin(t.db(), QStringLiteral("Abholung"), QDate(2009, 7, 1), QStringLiteral("Einmalig"));
        const qint64 b = termin(t.db(), QStringLiteral("Besamer"), QDate(2009, 7, 1), QStringLiteral("Wöchentlich"));
        // Zaun is stored with a repeat word that is not among the seven list entries.
        t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), QStringLiteral("Zaun")},
                                                  {QStringLiteral("Datum"), QDate(2009, 7, 2)},
                                                  {QStringLiteral("Wiederholung"), QStringLiteral("alle 3 Tage")}});
        KA_Terminplaner f(t.ctx);
        // The last row is current after the load, yet nothing was taken into the editor.
        f.terminart()->setEditText(QStringLiteral("Neu"));
        f.datum()->setText(QStringLiteral("05.07.2009"));
        // Overwriting right after the load is refused with the marking message, because no row has
        // been clicked yet. No row is added.
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), kMarkieren);
        QCOMPARE(anzahl(t.db(), QStringLiteral("Termine")), 3);

        // A repeat word no list holds shows as "Einmalig".
        f.wiederholung()->setCurrentIndex(3);
        // The repeat box was set to index 3 first, so showing Einmalig proves that the click reset
        // it. The date shows as dd.MM.yyyy.
        zeileKlicken(f.raster(), QStringLiteral("Zaun"));
        QCOMPARE(f.wiederholung()->currentText(), QStringLiteral("Einmalig"));
        QCOMPARE(f.datum()->text(), QStringLiteral("02.07.2009"));

        zeileKlicken(f.raster(), QStringLiteral("Abholung"));
        QCOMPARE(f.terminart()->currentText(), QStringLiteral("Abholung"));
        // A keyboard move and a reload (the last row current again) do not change the target.
        f.raster()->setCurrentIndex(f.raster()->model()->index(1, 0));
        // aktivieren reloads the grid, yet the target stays a, the ID last clicked.
        f.aktivieren();
        QCOMPARE(f.raster()->aktuelleId(), a);
        // Row 2 is made current before the overwrite. Only row a changes, b keeps Besamer, and a
        // is current again after the reload.
        f.raster()->setCurrentIndex(f.raster()->model()->index(2, 0));
        f.terminart()->setEditText(QStringLiteral("Milchabholung"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Terminart FROM Termine WHERE ID = ?"), {a}).toString(),
                 QStringLiteral("Milchabholung"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Terminart FROM Termine WHERE ID = ?"), {b}).toString(),
                 QStringLiteral("Besamer"));
        QCOMPARE(f.raster()->aktuelleId(), a);
        // Its own kind and date pass.
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(anzahl(t.db(), QStringLiteral("Termine")), 3);
    }

    void terminplanerLoeschenUndAbgelaufene()
    {
        test::TestContext t;
        // The working date 15.03.2009 is the cut-off for deleting expired appointments.
        t.ctx.Arbeitsdatum = QStringLiteral("15.03.2009");
        termin(t.db(), QStringLiteral("Vorher"), QDate(2009, 3, 14), QStringLiteral("Einmalig"));
        termin(t.db(), QStringLiteral("AmTag"), QDate(2009, 3, 15), QStringLiteral("Einmalig"));
        termin(t.db(), QStringLiteral("Jahr"), QDate(2000, 1, 1), QStringLiteral("Jährlich"));
        t.settings.setLoeschenNachfrage(1);
        KA_Terminplaner f(t.ctx);
        // Delete with no row clicked only shows the hint.
        klick(&f, QStringLiteral("entfernen"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst den zu löschenden Termin aus. Mit der ENTF-Taste "
                                                 "kann der ausgewählte Datensatz ebenfalls gelöscht werden!"));
        // The Delete key runs the window's own delete with its question.
        zeileKlicken(f.raster(), QStringLiteral("Jahr"));
        t.ui.answers = {Ui::Answer::No};
        // The Delete key asks the same question as the window's delete. The queued No keeps all
        // three rows.
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(t.ui.lastText(), QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"));
        QCOMPARE(anzahl(t.db(), QStringLiteral("Termine")), 3);

        t.ui.answers = {Ui::Answer::Yes};
        // Yes removes only Vorher. AmTag falls on the cut-off day itself and Jahr repeats yearly,
        // so three rows become two in the database and in the grid.
        klick(&f, QStringLiteral("abgelaufterminlösch"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Sollen wirklich alle Termine ohne Wiederholung (Einmalig) vor dem "
                                                 "15.03.2009 gelöscht werden?"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);
        QCOMPARE(anzahl(t.db(), QStringLiteral("Termine")), 2);

        // The work-plan window, then the grid is read again.
        int geoeffnet = 0;
        // The hook replaces opening the work-plan window. It inserts a row into the context's
        // database, or into the test's when the context has none. After the hook returns the grid
        // is read again and shows three rows.
        f.arbeitsplanfenster = [&](AppContext &c, QWidget *) {
            ++geoeffnet;
            termin(c.db ? *c.db : t.db(), QStringLiteral("Neu"), QDate(2009, 4, 1), QStringLiteral("Einmalig"));
        };
        klick(&f, QStringLiteral("termineberechnen"));
        QCOMPARE(geoeffnet, 1);
        QCOMPARE(f.raster()->model()->rowCount(), 3);
    }

    // --- rules editor ---

    void regelnLeereTabelleFragtJedesMal()
    {
        test::TestContext t;
        // The reference lists hold eight dates each. The first defaults to Letztes Besamungsdatum,
        // and the second starts with no selection.
        KO_Arbeitsplan f(t.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Arbeitsplan-Optionen"));
        QCOMPARE(f.liste(0)->currentText(), QStringLiteral("Letztes Besamungsdatum"));
        QCOMPARE(f.liste(0)->count(), 8);
        QCOMPARE(f.liste(1)->count(), 8);
        QVERIFY(f.liste(1)->currentText().isEmpty());
        QCOMPARE(f.liste(4)->itemText(7), QStringLiteral("Letztes Kalbedatum"));
        const QString frage = QStringLiteral("Es sind noch keine Arbeitspläne vorhanden. Sollen nun einige "
                                             "Standard-Arbeitspläne eingetragen werden?");
        t.ui.answers = {Ui::Answer::No};
        // While the table is empty, each activation asks about the standard plans. A No leaves the
        // table empty, and the question comes again on the next activation.
        f.aktivieren();
        QCOMPARE(t.ui.lastText(), frage);
        t.ui.clear();
        t.ui.answers = {Ui::Answer::No};
        f.aktivieren();
        QCOMPARE(t.ui.lastText(), frage);
        QCOMPARE(anzahl(t.db(), QStringLiteral("Arbeitsplanoptionen")), 0);
        // Yes, and Yes to the plans' own question: the eight plans.
        t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
        f.aktivieren();
        QCOMPARE(anzahl(t.db(), QStringLiteral("Arbeitsplanoptionen")), 8);
        QCOMPARE(f.raster()->model()->rowCount(), 8);
        t.ui.clear();
        // With rows present, activation asks nothing.
        f.aktivieren();
        QVERIFY(t.ui.shown.isEmpty());
        // Entered twice: nothing added.
        t.ui.answers = {Ui::Answer::Yes};
        // Pressing the standard-plans button again finds all eight plans present and adds none.
        klick(&f, QStringLiteral("standardarbeitsplaene"));
        QCOMPARE(anzahl(t.db(), QStringLiteral("Arbeitsplanoptionen")), 8);
    }

    void regelnPruefenUndUeberschreiben()
    {
        test::TestContext t;
        // Klauen's Erledigt_klein holds a name that none of the lists offers.
        const qint64 a = regel(t.db(), QStringLiteral("Kälberimpfung"), 10, 12, QStringLiteral("Geburtsdatum"));
        const qint64 b = regel(t.db(), QStringLiteral("Klauen"), 100, 120, QStringLiteral("Letztes Kalbedatum"),
                               QStringLiteral("Erfundenes Datum"));
        t.settings.setQuittungston(1);
        KO_Arbeitsplan f(t.ctx);
        QCOMPARE(f.raster()->model()->rowCount(), 2);
        // A duplicate name in other case plus 31 above 30 give both reasons, the name reason
        // first. Mode 1 with nothing clicked then gives the marking message, and no row is added.
        f.feld(0)->setText(QStringLiteral("KÄLBERIMPFUNG"));
        f.feld(1)->setText(QStringLiteral("31"));
        f.feld(2)->setText(QStringLiteral("30"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), kKopf + QStringLiteral("...die Arbeitsart KÄLBERIMPFUNG bereits existiert.\n"
                                                         "...die Tage von müssen kleiner sein als die Tage bis.\n"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), kMarkieren);
        QCOMPARE(anzahl(t.db(), QStringLiteral("Arbeitsplanoptionen")), 2);

        // A stored name no list holds leaves that list where it was.
        f.liste(3)->setCurrentIndex(2);
        zeileKlicken(f.raster(), QStringLiteral("Klauen"));
        QCOMPARE(f.feld(1)->text(), QStringLiteral("100"));
        QCOMPARE(f.liste(0)->currentText(), QStringLiteral("Letztes Kalbedatum"));
        QCOMPARE(f.liste(3)->currentIndex(), 2);

        zeileKlicken(f.raster(), QStringLiteral("Kälberimpfung"));
        // Kälberimpfung was clicked and then the cursor moved, yet the overwrite still goes to a.
        // After the save, a sorts as Zuletzt behind Klauen but stays current by its ID, and one
        // beep counts.
        f.raster()->setCurrentIndex(f.raster()->model()->index(1, 0)); // keyboard move
        f.feld(0)->setText(QStringLiteral("Zuletzt"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Arbeitsart FROM Arbeitsplanoptionen WHERE ID = ?"), {a}).toString(),
                 QStringLiteral("Zuletzt"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Arbeitsart FROM Arbeitsplanoptionen WHERE ID = ?"), {b}).toString(),
                 QStringLiteral("Klauen"));
        QCOMPARE(f.raster()->aktuelleId(), a); // re-sorted, reselected by ID
        QCOMPARE(t.ui.beeps, 1);

        // Delete key: the question first.
        t.settings.setLoeschenNachfrage(1);
        t.ui.answers = {Ui::Answer::No};
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(anzahl(t.db(), QStringLiteral("Arbeitsplanoptionen")), 2);
        t.ui.answers = {Ui::Answer::Yes};
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(anzahl(t.db(), QStringLiteral("Arbeitsplanoptionen")), 1);
        QCOMPARE(f.raster()->model()->rowCount(), 1);
    }

    void regelnSpinnerTastenUndListe()
    {
        test::TestContext t;
        regel(t.db(), QStringLiteral("Eine"), 10, 12, QStringLiteral("Geburtsdatum"));
        KO_Arbeitsplan f(t.ctx);
        // The day fields take digits only, so "9a8,7" becomes "987".
        QTest::keyClicks(f.feld(1), QStringLiteral("9a8,7"));
        QCOMPARE(f.feld(1)->text(), QStringLiteral("987"));
        f.feld(1)->setText(QStringLiteral("998"));
        // Stepping up from 998 twice stops at 999. Stepping down from an empty field gives 0, not
        // a negative value.
        f.tageVerstellen(0, 1);
        f.tageVerstellen(0, 1);
        QCOMPARE(f.feld(1)->text(), QStringLiteral("999"));
        f.feld(2)->setText(QString());
        f.tageVerstellen(1, -1);
        QCOMPARE(f.feld(2)->text(), QStringLiteral("0"));
        // The up button with index 1 steps the same field as tageVerstellen(1, ...), here from 0
        // to 1.
        kind<QToolButton>(&f, QStringLiteral("UpDown(1)hoch"))->click();
        QCOMPARE(f.feld(2)->text(), QStringLiteral("1"));

        // No box ticked: all eight are listed and stay ticked; closing stores them.
        QStringList modal;
        // The list opens as a modal KA_Zwischenliste, which the helper records and closes. The
        // list data goes to gridli.txt under the program path, and that file contains the column
        // name Erledigt_gross.
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("listen"));
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Zwischenliste")});
        for (int i = 0; i < 8; ++i)
            QVERIFY(f.listenspalte(i)->isChecked());
        const QString gridli = dateiText(QDir(t.ctx.Programmpfad).filePath(QStringLiteral("gridli.txt")));
        QVERIFY(gridli.contains(QStringLiteral("Erledigt_gross")));
        f.listenspalte(2)->setChecked(false);
        // Closing with beenden stores each column tick as 1 or 0, so after unticking column 2 only
        // that column reads 0.
        klick(&f, QStringLiteral("beenden"));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(t.settings.arbeitsplanregelSpalte(i), i == 2 ? 0 : 1);
    }

    // --- work-plan window ---

    void arbeitsplanErsterAufruf()
    {
        test::TestContext t;
        {
            // With no rules, opening shows the hint. The start is 15.06.2009, and the end is 20
            // days later, 05.07.2009, from the default length.
            KB_Arbeitsplantabellarisch f(t.ctx);
            QCOMPARE(f.windowTitle(), QStringLiteral("Arbeitspläne erstellen/berechnen"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Hinweis:\n\nLegen Sie in den Optionen die Arbeitspläne fest (sonst "
                                                     "können keine Arbeitspläne erstellt werden)!"));
            QCOMPARE(f.startfeld()->text(), QStringLiteral("15.06.2009"));
            QCOMPARE(f.endeText()->text(), QStringLiteral("bis 05.07.2009"));
            QCOMPARE(f.marke(0)->text(), QStringLiteral("X"));
            QCOMPARE(f.marke(1)->text(), QStringLiteral("."));
            QVERIFY(f.sortierung(0)->isChecked());
            // Running with no rules is refused, but the corrections made before that check have
            // already ticked all four columns.
            klick(&f, QStringLiteral("ok(0)"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Es sind keine Arbeitsplanoptionen vorhanden. Bitte tragen Sie unter "
                                                     "Optionen / Arbeitsplanoptionen die erforderlichen Arbeitspläne ein."));
            // The step before still ticked the columns.
            for (int k = 0; k < 4; ++k)
                QVERIFY(f.spalte(k)->isChecked());
        }
        // Damaged slots: the window opens with bounded values.
        t.settings.setArbeitsplanZeitraum(32000);
        t.settings.setArbeitsplanSortierung(9);
        t.settings.setText(25, QStringLiteral("XYZ"));
        KB_Arbeitsplantabellarisch f(t.ctx);
        QCOMPARE(f.zeitraumlaenge(), 363);
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 13.06.2010"));
        QVERIFY(f.sortierung(0)->isChecked());
        QCOMPARE(f.marke(0)->text(), QStringLiteral("X"));
    }

    void arbeitsplanZeitraumUndLaeufe()
    {
        test::TestContext t;
        // Two rules and one female animal with an insemination date. Opening a window with rules
        // shows no hint.
        regel(t.db(), QStringLiteral("Besamung"), 40, 44, QStringLiteral("Letztes Kalbedatum"));
        regel(t.db(), QStringLiteral("Erstbesamung"), 1, 10, QStringLiteral("Letztes Besamungsdatum"));
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 01 234 56789")},
                                                    {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                    {QStringLiteral("L_Besamung"), QDate(2009, 6, 10)}});
        KB_Arbeitsplantabellarisch f(t.ctx);
        QVERIFY(t.ui.shown.isEmpty());
        QCOMPARE(f.regelliste()->count(), 2);

        // Week buttons: the end follows the start; with no valid start only the length changes.
        klick(&f, QStringLiteral("woche(3)"));
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 12.07.2009"));
        f.startfeld()->setText(QStringLiteral("xx"));
        klick(&f, QStringLiteral("woche(4)"));
        QCOMPARE(f.zeitraumlaenge(), 55);
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 12.07.2009"));
        f.startfeld()->setText(QStringLiteral("15.06.2009"));
        klick(&f, QStringLiteral("woche(4)"));
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 09.08.2009"));

        // 8 weeks as day table: refused; as list: runs.
        klick(&f, QStringLiteral("ok(1)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Die Arbeitspläne können nicht berechnet werden, weil...\n\n...der "
                                                 "Tabellarische Arbeitsplan für max. 4 Wochen erstellt werden kann (nicht 8 Wochen).\n"));
        // Tables are read once: an animal added now is not listed.
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 09 999 99999")},
                                                    {QStringLiteral("L_Besamung"), QDate(2009, 6, 10)}});
        // Both marks are now X, sort key 1 is chosen and no rule is selected. The run therefore
        // first shows the mark notice, resets the free mark to ".", ticks columns 1 and 3 and
        // selects both rules, and only then opens the list.
        f.marke(1)->setText(QStringLiteral("X"));
        f.sortierung(1)->setChecked(true);
        t.ui.clear();
        QStringList modal;
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("ok(0)"));
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Zwischenliste")});
        QCOMPARE(t.ui.lastText(), QStringLiteral("Sie dürfen keinesfalls für die vorhandenen und freien Termine das gleiche "
                                                 "Zeichen verwenden. Kerfa ersetzt deshalb Ihre Angaben durch Standard-Werte."));
        QCOMPARE(f.marke(1)->text(), QStringLiteral("."));
        QVERIFY(f.spalte(1)->isChecked() && f.spalte(3)->isChecked());
        QCOMPARE(f.regelliste()->selectedItems().size(), 2);
        // The result file holds the first animal and the rule, but not the animal inserted after
        // the window opened.
        const QString gridli = dateiText(QDir(t.ctx.Programmpfad).filePath(QStringLiteral("gridli.txt")));
        QVERIFY(gridli.contains(QStringLiteral("DE 01 234 56789")));
        QVERIFY(gridli.contains(QStringLiteral("Erstbesamung")));
        QVERIFY(!gridli.contains(QStringLiteral("DE 09 999 99999")));

        // Only "Erstbesamung" chosen on closing: only it is chosen at the next load.
        f.regelliste()->clearSelection();
        f.regelliste()->item(1)->setSelected(true);
        f.sperre(2)->setChecked(true);
        klick(&f, QStringLiteral("beenden"));
        QCOMPARE(t.settings.arbeitsplanArbeiten(), QStringLiteral(";Erstbesamung;"));
        QCOMPARE(t.settings.arbeitsplanSortierung(), 1);
        QCOMPARE(t.settings.arbeitsplanZeitraum(), 55);
        QCOMPARE(t.settings.text(26), QStringLiteral("."));
        // A second window restores the choice, the sort key, the locks and the columns. The start
        // is 15.06.2009 again because it is not stored, while the end uses the stored 55 days.
        KB_Arbeitsplantabellarisch g(t.ctx);
        QCOMPARE(g.regelliste()->selectedItems().size(), 1);
        QCOMPARE(g.regelliste()->selectedItems().at(0)->text(), QStringLiteral("Erstbesamung"));
        QVERIFY(g.sortierung(1)->isChecked());
        QVERIFY(g.sperre(2)->isChecked() && !g.sperre(3)->isChecked());
        QVERIFY(g.spalte(0)->isChecked() && g.spalte(1)->isChecked());
        QCOMPARE(g.startfeld()->text(), QStringLiteral("15.06.2009"));
        QCOMPARE(g.endeText()->text(), QStringLiteral("bis 09.08.2009"));

        // The rules editor, then the reminder.
        int geoeffnet = 0;
        // The hook stands in for opening the rules editor. After it returns, the window shows a
        // reminder about changed options.
        g.regelfenster = [&](AppContext &, QWidget *) { ++geoeffnet; };
        klick(&g, QStringLiteral("comarbplanoptionen"));
        QCOMPARE(geoeffnet, 1);
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Falls Sie Änderungen in den Arbeitsplanoptionen vorgenommen")));
    }

    void arbeitsplanOhneZeileOhneDatei()
    {
        // A rule but no animal in stock: the message, no result file, no result window.
        test::TestContext t;
        regel(t.db(), QStringLiteral("Besamung"), 40, 44, QStringLiteral("Letztes Kalbedatum"));
        // The animal's leaving date of 01.01.2009 lies before the 15.06.2009 start.
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 01 234 56789")},
                                                    {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                    {QStringLiteral("Abgangsdatum"), QDate(2009, 1, 1)},
                                                    {QStringLiteral("L_Kalbung"), QDate(2009, 5, 10)}});
        const QString datei = QDir(t.ctx.Programmpfad).filePath(QStringLiteral("gridli.txt"));
        // The result file is removed first, so its absence afterwards shows that the run wrote
        // none.
        QFile::remove(datei);
        KB_Arbeitsplantabellarisch f(t.ctx);
        f.regelliste()->item(0)->setSelected(true);
        t.ui.clear();
        QStringList modal;
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("ok(0)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
        QVERIFY(!QFile::exists(datei));
        // Pending events are processed so that a queued result window would open here, yet the
        // modal list stays empty.
        QApplication::processEvents();
        QVERIFY(modal.isEmpty());
    }

    void arbeitsplanLaufSpeichertNichtEscapeSchon()
    {
        test::TestContext t;
        regel(t.db(), QStringLiteral("Erstbesamung"), 1, 10, QStringLiteral("Letztes Besamungsdatum"));
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 01 234 56789")},
                                                    {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                    {QStringLiteral("L_Besamung"), QDate(2009, 6, 10)}});
        KB_Arbeitsplantabellarisch f(t.ctx);
        f.regelliste()->item(0)->setSelected(true);
        f.sortierung(1)->setChecked(true);
        // woche(1) sets 13 days, which the stored settings below confirm.
        klick(&f, QStringLiteral("woche(1)"));
        QStringList modal;
        naechstesModalSchliessen(&modal, &f);
        klick(&f, QStringLiteral("ok(0)"));
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Zwischenliste")});
        // A run stores nothing.
        QCOMPARE(t.settings.arbeitsplanSortierung(), 0);
        QVERIFY(t.settings.arbeitsplanArbeiten() != QStringLiteral(";Erstbesamung;"));
        // Escape closes as "&Schließen" does, which stores.
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(t.settings.arbeitsplanSortierung(), 1);
        QCOMPARE(t.settings.arbeitsplanZeitraum(), 13);
        QCOMPARE(t.settings.arbeitsplanArbeiten(), QStringLiteral(";Erstbesamung;"));
    }

    void arbeitsplanDatumsfeldUndKalender()
    {
        test::TestContext t;
        regel(t.db(), QStringLiteral("Besamung"), 40, 44, QStringLiteral("Letztes Kalbedatum"));
        KB_Arbeitsplantabellarisch f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Typed leniently and left: completed from the working date, the end follows.
        f.startfeld()->setFocus();
        f.startfeld()->clear();
        // Leaving the field completes "1,7" to 01.07.2009, and the end becomes 20 days later,
        // 21.07.2009.
        QTest::keyClicks(f.startfeld(), QStringLiteral("1,7"));
        f.marke(0)->setFocus();
        QCOMPARE(f.startfeld()->text(), QStringLiteral("01.07.2009"));
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 21.07.2009"));
        // No date results: the box is emptied, the end stays.
        f.startfeld()->setFocus();
        f.startfeld()->clear();
        QTest::keyClicks(f.startfeld(), QStringLiteral("99.99"));
        f.marke(0)->setFocus();
        QVERIFY(f.startfeld()->text().isEmpty());
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 21.07.2009"));
        // A day picked in the calendar goes into the box; leaving it sets the end.
        klick(&f, QStringLiteral("calender(0)"));
        // The calendar opens on 15.06.2009, not on 01.07.2009, the last start the box held.
        QCalendarWidget *kalender = f.findChild<QCalendarWidget *>(QStringLiteral("calend"));
        QVERIFY(kalender);
        QCOMPARE(kalender->selectedDate(), QDate(2009, 6, 15));
        // A click fills the box and hides the calendar. The end changes only when the box loses
        // focus: 03.08.2009 plus 20 days gives 23.08.2009.
        emit kalender->clicked(QDate(2009, 8, 3));
        QCOMPARE(f.startfeld()->text(), QStringLiteral("03.08.2009"));
        QVERIFY(!kalender->isVisible());
        f.marke(1)->setFocus();
        QCOMPARE(f.endeText()->text(), QStringLiteral("bis 23.08.2009"));
        f.close();
    }

    void registrierung()
    {
        // fensterRegistrieren must register each of the three windows under its class name.
        WindowRegistry r;
        fensterRegistrieren(r);
        QVERIFY(r.has(QStringLiteral("KO_Arbeitsplan")));
        QVERIFY(r.has(QStringLiteral("KB_Arbeitsplantabellarisch")));
        QVERIFY(r.has(QStringLiteral("KA_Terminplaner")));
    }
};

QTEST_MAIN(WorkplanFensterTest)
#include "test_fenster.moc"
