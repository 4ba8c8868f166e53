// The herd-group windows offscreen with scripted dialogs: the group editor's checks, default
// groups, case variants, up/down limits, exact values, the empty-table question and the delete;
// the two herd reports' loading, runs and stored options.
#include "support/fensterhilfen.h"
#include "testcontext.h"

#include "herdstats/bestandstandard.h"
#include "herdstats/widgets/fensterregistrieren.h"
#include "herdstats/widgets/kb_bestandspeziell.h"
#include "herdstats/widgets/kb_bestandstandard.h"
#include "herdstats/widgets/ko_bestandsoptionen.h"

#include "core/kxsubs.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/windowregistry.h"
#include "output/ergebnisliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kerfa;
using namespace kerfa::herdstats;

namespace {

using test::kind;
using test::klick;

// Sets the text through setText, which emits no editingFinished and gives no focus change, so any
// formatting the window applies on leaving a box does not run for values written this way.
void setze(QWidget *f, const QString &name, const QString &text)
{
    kind<QLineEdit>(f, name)->setText(text);
}

// Counts the stored groups straight from the database, so a test can tell whether a save or delete
// reached the table and not just the grid.
int anzahl(test::TestContext &c)
{
    return c.db().scalar(QStringLiteral("select count(*) from Bestandsoptionen")).toInt();
}

// Fills the five form fields in order: group name, age from, age to, value (default "0"), and
// minimum lactations, which is set to "0" on every call.
void gruppeEingeben(QWidget *f, const QString &name, const QString &von, const QString &bis, const QString &wert = QStringLiteral("0"))
{
    setze(f, QStringLiteral("t(0)"), name);
    setze(f, QStringLiteral("t(1)"), von);
    setze(f, QStringLiteral("t(2)"), bis);
    setze(f, QStringLiteral("t(3)"), wert);
    setze(f, QStringLiteral("t(4)"), QStringLiteral("0"));
}

// Setting the current index alone emits no clicked signal, so the signal is emitted by hand as
// well; the window's reaction to a click is what copies the row into the form fields.
void zeileAnklicken(Datensatzraster *raster, int zeile)
{
    raster->setCurrentIndex(raster->model()->index(zeile, 0));
    emit raster->clicked(raster->model()->index(zeile, 0));
}

// The step buttons of an up/down control: 0 up, 1 down.
QToolButton *pfeil(QWidget *f, const QString &name, int welcher)
{
    // Only direct tool-button children of the named control are picked up, in child order, and the
    // index is taken as it stands, so the caller must pass 0 or 1.
    const auto knoepfe = kind<QWidget>(f, name)->findChildren<QToolButton *>();
    return knoepfe.at(welcher);
}

} // namespace

// Each slot builds its own TestContext, so database rows, settings and the queued dialog answers
// never carry over from one test to the next.
class BestandFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void editorPrueftSpeichertUndWaehltNachIdAus()
    {
        test::TestContext c;
        KO_Bestandsoptionen f(c.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Tierbestands-Optionen"));
        QCOMPARE(f.raster()->objectName(), QStringLiteral("libestand"));
        QCOMPARE(f.raster()->editTriggers(), QAbstractItemView::NoEditTriggers);

        // An empty name and both ages at 0 fail two checks at once; both reasons come in one
        // message and no row is written.
        gruppeEingeben(&f, QString(), QStringLiteral("0"), QStringLiteral("0"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(c.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                                 "...die Tiergruppe eingegeben werden muß.\n"
                                                 "...Alter_von oder Alter_bis größer als 0 sein muß.\n"));
        QCOMPARE(anzahl(c), 0);

        // The beep count is reset so it counts only the next two saves; each successful save beeps
        // once, so two saves give 2.
        c.ui.beeps = 0;
        gruppeEingeben(&f, QStringLiteral("Zora"), QStringLiteral("0"), QStringLiteral("2"));
        klick(&f, QStringLiteral("einfügen(0)"));
        gruppeEingeben(&f, QStringLiteral("Anna"), QStringLiteral("1"), QStringLiteral("3"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(c.ui.beeps, 2);
        QCOMPARE(f.raster()->model()->rowCount(), 2);
        // The new group is the current row, wherever the order put it.
        QCOMPARE(f.raster()->currentIndex().row(), 0);
        // Zora's ID is kept so the selection can be checked by record rather than by row after the
        // rename.
        const qint64 zora = c.db().scalar(QStringLiteral("select ID from Bestandsoptionen where Tiergruppe = 'Zora'")).toLongLong();

        // A case variant of another group is refused; the row's own name in another case passes.
        zeileAnklicken(f.raster(), 1);
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(), QStringLiteral("Zora"));
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("ANNA"));
        // Clearing the shown messages makes lastText reflect only this save attempt.
        c.ui.clear();
        // The second insert button writes over the clicked row; the group count staying at 2 shows
        // no row is added.
        klick(&f, QStringLiteral("einfügen(1)"));
        QVERIFY(c.ui.lastText().contains(QStringLiteral("...die Tiergruppe ANNA bereits existiert.")));
        // Renamed so that it sorts first: the same group stays selected, not the same row number.
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("Aaron"));
        c.ui.clear();
        klick(&f, QStringLiteral("einfügen(1)"));
        // No message at all means the update passed the checks.
        QVERIFY(c.ui.shown.isEmpty());
        // "Aaron" sorts before "Anna", so Zora's record moves from row 1 to row 0 and stays the
        // current record.
        QCOMPARE(f.raster()->aktuelleId(), zora);
        QCOMPARE(f.raster()->currentIndex().row(), 0);
        QCOMPARE(anzahl(c), 2);
    }

    void editorWertAufAbUndKombis()
    {
        test::TestContext c;
        // The answer is queued before construction because the empty-table question is asked once
        // the window is shown; "No" leaves the table empty.
        c.ui.answers.push_back(Ui::Answer::No);
        KO_Bestandsoptionen f(c.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // A short wait lets the question, which comes after activation, run before its text is
        // checked.
        QTest::qWait(1);
        QCOMPARE(c.ui.lastText(), kBestandLeerFrage);

        // Wert: 12,5 reads 12,50 on leaving the box and is stored as 12.5.
        auto *wert = kind<QLineEdit>(&f, QStringLiteral("t(3)"));
        wert->setFocus();
        wert->setText(QStringLiteral("12,5"));
        kind<QLineEdit>(&f, QStringLiteral("t(4)"))->setFocus();
        QCOMPARE(wert->text(), QStringLiteral("12,50"));
        // Letters are filtered in the age boxes; "*" passes.
        auto *von = kind<QLineEdit>(&f, QStringLiteral("t(1)"));
        von->clear();
        von->setFocus();
        QTest::keyClicks(von, QStringLiteral("1a*"));
        QCOMPARE(von->text(), QStringLiteral("1*"));

        // Up/down: 0..999 for the ages, 0..99 for the minimum lactations.
        setze(&f, QStringLiteral("t(2)"), QStringLiteral("998"));
        pfeil(&f, QStringLiteral("UpDown(1)"), 0)->click();
        pfeil(&f, QStringLiteral("UpDown(1)"), 0)->click();
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(2)"))->text(), QStringLiteral("999"));
        // At 0 a step down leaves the value at 0, the lower limit.
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("0"));
        pfeil(&f, QStringLiteral("UpDown(0)"), 1)->click();
        QCOMPARE(von->text(), QStringLiteral("0"));
        // From 98, three steps up stop at 99, the limit for minimum lactations.
        setze(&f, QStringLiteral("t(4)"), QStringLiteral("98"));
        for (int i = 0; i < 3; ++i)
            pfeil(&f, QStringLiteral("UpDown(2)"), 0)->click();
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(4)"))->text(), QStringLiteral("99"));

        setze(&f, QStringLiteral("t(0)"), QStringLiteral("Kühe"));
        kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setCurrentText(QStringLiteral("Monate"));
        kind<QComboBox>(&f, QStringLiteral("kom(1)"))->setCurrentText(QStringLiteral("Männlich"));
        kind<QComboBox>(&f, QStringLiteral("kom(2)"))->setCurrentText(QStringLiteral("Ja"));
        // The saved row shows how the form maps to columns: age from 0 and age to 999 from the
        // steps above, "Männlich" stored as "M", "Ja" as "J", and 12,50 as the number 12.5.
        klick(&f, QStringLiteral("einfügen(0)"));
        const db::Recordset rs = c.db().query(
            QStringLiteral("select Altervon, Alterbis, Zeit, Geschlecht, Wert, Mindestlakt, Mitbesamung from Bestandsoptionen"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.valueAt(0, 0).toInt(), 0);
        QCOMPARE(rs.valueAt(0, 1).toInt(), 999);
        QCOMPARE(rs.valueAt(0, 2).toString(), QStringLiteral("Monate"));
        QCOMPARE(rs.valueAt(0, 3).toString(), QStringLiteral("M"));
        QCOMPARE(rs.valueAt(0, 4).toDouble(), 12.5);
        QCOMPARE(rs.valueAt(0, 5).toInt(), 99);
        QCOMPARE(rs.valueAt(0, 6).toString(), QStringLiteral("J"));

        // A row taken back into the fields.
        setze(&f, QStringLiteral("t(3)"), QString());
        kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setCurrentIndex(0);
        zeileAnklicken(f.raster(), 0);
        QCOMPARE(wert->text(), QStringLiteral("12,50"));
        QCOMPARE(kind<QComboBox>(&f, QStringLiteral("kom(0)"))->currentText(), QStringLiteral("Monate"));
        QCOMPARE(kind<QComboBox>(&f, QStringLiteral("kom(1)"))->currentText(), QStringLiteral("Männlich"));
        QCOMPARE(kind<QComboBox>(&f, QStringLiteral("kom(2)"))->currentText(), QStringLiteral("Ja"));
        f.beenden();
    }

    void leereTabelleFragtBeiJederAktivierung()
    {
        test::TestContext c;
        c.ui.answers = {Ui::Answer::No};
        KO_Bestandsoptionen f(c.ctx);
        // The help opener is stubbed out so the button opens nothing; while the table is empty,
        // pressing it still leads to the same question.
        f.hilfeOeffnen = [](AppContext &, QWidget *) {};
        f.show();
        QTest::qWait(1);
        QCOMPARE(c.ui.texts(), QStringList{kBestandLeerFrage});
        c.ui.clear();
        c.ui.answers = {Ui::Answer::No};
        klick(&f, QStringLiteral("hilfe"));
        QCOMPARE(c.ui.texts(), QStringList{kBestandLeerFrage});
        QCOMPARE(anzahl(c), 0);
        // Yes, and yes to the default groups' own question: four groups, and no more questions.
        c.ui.clear();
        // Two answers: the first accepts the empty-table question, the second the default groups'
        // own question, which together store four groups.
        c.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
        klick(&f, QStringLiteral("hilfe"));
        QCOMPARE(anzahl(c), 4);
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        c.ui.clear();
        // With four groups stored, the empty-table question is no longer asked.
        klick(&f, QStringLiteral("hilfe"));
        QVERIFY(c.ui.shown.isEmpty());
        // The default groups run again add nothing.
        c.ui.answers = {Ui::Answer::Yes};
        // Running the default groups again with "Yes" keeps the count at four, so no group is
        // added twice.
        klick(&f, QStringLiteral("standardbestaende"));
        QCOMPARE(anzahl(c), 4);
        f.beenden();
    }

    // After "Ja" to the default groups (four rows in "Tiergruppen"), Ctrl+Tab from a cell of the
    // grid takes the focus to the form's first field and Ctrl+Shift+Tab before the grid, although
    // the window's own filter on the grid (the Delete key) ends in QDialog::eventFilter; the
    // Delete key still takes the highlighted row first.
    void strgTabVerlaesstDieTiergruppen()
    {
        test::TestContext c;
        c.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
        KO_Bestandsoptionen f(c.ctx);
        f.hilfeOeffnen = [](AppContext &, QWidget *) {};
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The default groups are added after activation, so the row count is polled until it
        // reaches 4.
        QTRY_COMPARE(f.raster()->model()->rowCount(), 4);
        // Gives an empty name when no widget has focus, so the Backtab check can tell "nowhere"
        // apart from "left the grid".
        const auto fokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        f.raster()->setFocus();
        // Row 2 is made current here so the Delete key later has a highlighted row to act on.
        f.raster()->setCurrentIndex(f.raster()->model()->index(2, 0));
        QCOMPARE(fokus(), QStringLiteral("libestand"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(fokus(), QStringLiteral("t(0)"));
        f.raster()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        // Only "away from the grid" is checked, not which widget receives the focus.
        QVERIFY(!fokus().isEmpty() && fokus() != u"libestand");
        c.ui.clear();
        // "No" to the delete question keeps the row; the test needs only the single message and
        // the copied name.
        c.ui.answers = {Ui::Answer::No};
        f.raster()->setFocus();
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(c.ui.shown.size(), 1);
        // Before asking, Delete copies the highlighted row's name into the first field.
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(),
                 f.raster()->model()->index(2, 0).data().toString());
        f.beenden();
    }

    void loeschenMitUndOhneNachfrage()
    {
        // Runs once with the delete question switched on (1) and once switched off (0), each pass
        // with a fresh context.
        for (const int nachfrage : {1, 0}) {
            test::TestContext c;
            c.settings.setLoeschenNachfrage(nachfrage);
            c.db().exec(QStringLiteral("insert into Bestandsoptionen (Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, "
                                       "Mindestlakt, Mitbesamung) values ('A', 0, 1, 'Jahre', 'E', 0, 0, 'N'), "
                                       "('B', 0, 1, 'Jahre', 'E', 0, 0, 'N'), ('C', 0, 1, 'Jahre', 'E', 0, 0, 'N')"));
            KO_Bestandsoptionen f(c.ctx);
            // With no row chosen, the delete button gives only a hint and removes nothing.
            klick(&f, QStringLiteral("entfernen"));
            QCOMPARE(c.ui.lastText(), QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste "
                                                     "kann der ausgewählte Datensatz ebenfalls gelöscht werden!"));
            c.ui.clear();
            c.ui.beeps = 0;
            zeileAnklicken(f.raster(), 1);
            // The "No" answer is queued only in the pass that asks.
            if (nachfrage == 1)
                c.ui.answers = {Ui::Answer::No};
            QTest::keyClick(f.raster(), Qt::Key_Delete);
            if (nachfrage == 1) {
                // The Delete key asks as the button does; No keeps the row.
                QCOMPARE(c.ui.lastText(), QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"));
                QCOMPARE(anzahl(c), 3);
                c.ui.answers = {Ui::Answer::Yes};
                QTest::keyClick(f.raster(), Qt::Key_Delete);
            } else {
                QVERIFY(c.ui.shown.isEmpty());
            }
            // In both passes one row is gone and one beep marks the actual deletion; the refused
            // first try in the asking pass made no sound.
            QCOMPARE(anzahl(c), 2);
            QCOMPARE(c.ui.beeps, 1);
            // Row 1 of A, B, C is B, so B is the group that was removed.
            QCOMPARE(c.db().scalar(QStringLiteral("select count(*) from Bestandsoptionen where Tiergruppe = 'B'")).toInt(), 0);
            QCOMPARE(f.raster()->model()->rowCount(), 2);
            // A row reached by the arrow keys after a click on another: Delete removes the
            // highlighted one.
            zeileAnklicken(f.raster(), 0);
            QTest::keyClick(f.raster(), Qt::Key_Down);
            QCOMPARE(f.raster()->currentIndex().row(), 1);
            // The "Yes" answer matters only in the pass that asks.
            c.ui.answers = {Ui::Answer::Yes};
            QTest::keyClick(f.raster(), Qt::Key_Delete);
            QCOMPARE(c.db().scalar(QStringLiteral("select Tiergruppe from Bestandsoptionen")).toString(), QStringLiteral("A"));
        }
    }

    void listenUndOptionen()
    {
        test::TestContext c;
        // Columns 0 and 5 stored as 1 come back as ticked boxes; the untouched column 1 stays
        // unticked.
        c.settings.setBestandsoptionenSpalte(0, 1);
        c.settings.setBestandsoptionenSpalte(5, 1);
        c.db().exec(QStringLiteral("insert into Bestandsoptionen (Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, "
                                   "Mindestlakt, Mitbesamung) values ('Kälber', 0, 6, 'Monate', 'E', 1234.5, 0, 'N')"));
        KO_Bestandsoptionen f(c.ctx);
        QVERIFY(kind<QCheckBox>(&f, QStringLiteral("konlist(0)"))->isChecked());
        QVERIFY(!kind<QCheckBox>(&f, QStringLiteral("konlist(1)"))->isChecked());
        output::Ergebnisliste gezeigt;
        f.ergebnisOeffnen = [&](AppContext &, const output::Ergebnisliste &l, QWidget *) { gezeigt = l; };
        klick(&f, QStringLiteral("listen"));
        QCOMPARE(gezeigt.anzahlSpalten(), 2);
        // The two ticked columns give two report columns, the group and its value, with 1234.5
        // written as 1.234,50 €.
        QCOMPARE(gezeigt.zeilen().at(0), (QStringList{QStringLiteral("Kälber"), QStringLiteral("1.234,50 €")}));
        // With every column unticked, the report shows all 8 columns.
        for (int i = 0; i < 8; ++i)
            kind<QCheckBox>(&f, QStringLiteral("konlist(%1)").arg(i))->setChecked(false);
        klick(&f, QStringLiteral("listen"));
        QCOMPARE(gezeigt.anzahlSpalten(), 8);
        klick(&f, QStringLiteral("beenden"));
        // Closing stores each column as 1, so "none ticked" is saved as "all ticked".
        for (int i = 0; i < 8; ++i)
            QCOMPARE(c.settings.bestandsoptionenSpalte(i), 1);
    }

    void standardberichtLadenLaufUndSchliessen()
    {
        test::TestContext c;
        c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geburtsdatum, Geschlecht) values "
                                   "(1, 'DE 1', '2008-06-15', 'W'), (2, 'DE 2', '2001-01-01', 'M')"));
        c.db().exec(QStringLiteral("insert into Bestandsoptionen (Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, "
                                   "Mindestlakt, Mitbesamung) values ('Jung', 0, 2, 'Jahre', 'E', 150.5, 0, 'N'), "
                                   "('Alt', 5, 20, 'Jahre', 'E', 0, 0, 'N')"));
        // Stored groups, fields and sort order are written as settings before construction, so the
        // window loads them on opening.
        c.settings.setBestandGruppen(QStringLiteral(";Jung;"));
        c.settings.setBestandFelder(QStringLiteral(";Lebensnr;"));
        c.settings.setBestandSortierung(2);
        KB_Bestandstandard f(c.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Bestandsdaten listen"));
        QVERIFY(c.ui.shown.isEmpty());
        // The group list is sorted by name, so "Alt" comes first and the stored ";Jung;" selects
        // only row 1.
        QCOMPARE(f.gruppenliste()->count(), 2);
        QCOMPARE(f.gruppenliste()->item(0)->text(), QStringLiteral("Alt"));
        QVERIFY(f.gruppenliste()->item(1)->isSelected());
        QVERIFY(!f.gruppenliste()->item(0)->isSelected());
        QCOMPARE(f.bezugsdatum()->text(), QStringLiteral("15.06.2009"));
        QVERIFY(kind<QRadioButton>(&f, QStringLiteral("optisort(2)"))->isChecked());

        int gezeigt = 0;
        f.ergebnisOeffnen = [&](AppContext &, QWidget *) { ++gezeigt; };
        // The date is cleared before the run; the run still happens and the field shows 15.06.2009
        // again afterwards.
        f.bezugsdatum()->setText(QString());
        klick(&f, QStringLiteral("ok"));
        QCOMPARE(gezeigt, 1);
        // The report is read back from the result file under the program path, not from the list
        // handed to the opener.
        const output::ErgebnislisteGeladen l = output::ergebnislisteLaden(output::ergebnisdateiPfad(c.ctx.Programmpfad));
        QVERIFY(l.gelesen);
        // Only DE 1, born 2008, falls in "Jung" (0 to 2 years); the total line is that single
        // animal's 150.5, written with a decimal point.
        QCOMPARE(l.liste.zeilen().at(2).at(0), QStringLiteral("DE 1"));
        QCOMPARE(l.liste.zeilen().at(4).at(0), QStringLiteral("Gesamtwert: 150.50"));
        QCOMPARE(f.bezugsdatum()->text(), QStringLiteral("15.06.2009"));

        // The editor from the report: afterwards the hint, and the list stays as it was.
        int editor = 0;
        // The editor stub deletes "Alt" to stand for a change made in the editor while the report
        // is open.
        f.editorOeffnen = [&](AppContext &ctx, QWidget *) {
            ++editor;
            ctx.db->exec(QStringLiteral("delete from Bestandsoptionen where Tiergruppe = 'Alt'"));
        };
        c.ui.clear();
        klick(&f, QStringLiteral("bestandsoptionen"));
        QCOMPARE(editor, 1);
        QCOMPARE(c.ui.texts(), QStringList{kBestandOptionenGeaendert});
        // After the hint the group list is not reloaded, so it still holds both names.
        QCOMPARE(f.gruppenliste()->count(), 2);
        // The deleted group is skipped without a word.
        for (int i = 0; i < 2; ++i)
            f.gruppenliste()->item(i)->setSelected(true);
        c.ui.clear();
        klick(&f, QStringLiteral("ok"));
        QVERIFY(c.ui.shown.isEmpty());
        QCOMPARE(gezeigt, 2);

        // The two ticked boxes show up as two stored options set to 1, while the unticked one
        // stays 0.
        kind<QCheckBox>(&f, QStringLiteral("konlist(0)"))->setChecked(true);
        kind<QCheckBox>(&f, QStringLiteral("konlist(2)"))->setChecked(true);
        klick(&f, QStringLiteral("beenden"));
        // The deleted "Alt" is still stored because the list kept it and it was selected.
        QCOMPARE(c.settings.bestandGruppen(), QStringLiteral(";Alt;Jung;"));
        QCOMPARE(c.settings.bestandFelder(), QStringLiteral(";Lebensnr;"));
        QCOMPARE(c.settings.bestandNurAmBezugsdatum(), 1);
        QCOMPARE(c.settings.nurSelektierteTiere(), 0);
        QCOMPARE(c.settings.alterInListe(), 1);
        QCOMPARE(c.settings.bestandSortierung(), 2);
    }

    void standardberichtOhneGruppen()
    {
        test::TestContext c;
        KB_Bestandstandard f(c.ctx);
        // With no groups stored, the hint comes at construction with a "Hinweis!" heading, and a
        // second message follows when the window is shown.
        QCOMPARE(c.ui.texts(), QStringList{QStringLiteral("Hinweis!\n\n") + kBestandKeineGruppenLaden});
        c.ui.clear();
        f.show();
        QTest::qWait(1);
        QCOMPARE(c.ui.texts(), QStringList{kBestandKeineGruppenAktivieren});
        // The editor used from here: its hint, then the activation message again.
        f.editorOeffnen = [](AppContext &, QWidget *) {};
        c.ui.clear();
        klick(&f, QStringLiteral("bestandsoptionen"));
        // After the editor closes, its hint comes first and then the activation message again,
        // since the table is still empty.
        QCOMPARE(c.ui.texts(), (QStringList{kBestandOptionenGeaendert, kBestandKeineGruppenAktivieren}));
        c.ui.clear();
        klick(&f, QStringLiteral("ok"));
        // A run without groups stops with its own message.
        QCOMPARE(c.ui.texts(), QStringList{kBestandKeineGruppenLauf});
        f.schliessen();
    }

    void speziellerBerichtHinweisUndOptionen()
    {
        test::TestContext c;
        c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geburtsdatum, Geschlecht, Abgangsdatum) values "
                                   "(1, 'DE 1', '2008-06-15', 'W', NULL), (2, 'DE 2', '2001-01-01', 'M', '2009-01-01')"));
        // The stored "only without leaving date" setting comes back as option 2 ticked.
        c.settings.setBestandspeziellNurOhneAbgang(1);
        KB_Bestandspeziell f(c.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Bestände (fest definierte) listen"));
        QCOMPARE(f.gruppenfeld(11)->text(), QStringLiteral("Alle Tiere mit einem eingetragenen Abgangsdatum"));
        QVERIFY(f.option(2)->isChecked());
        int gezeigt = 0;
        f.ergebnisOeffnen = [&](AppContext &, QWidget *) { ++gezeigt; };
        klick(&f, QStringLiteral("ok"));
        QCOMPARE(gezeigt, 1);
        // A run with nothing chosen shows the leaving-date hint under a "Hinweis:" heading.
        QCOMPARE(c.ui.texts(), QStringList{QStringLiteral("Hinweis: \n\n") + kBestandAbgangHinweis});
        // Nothing chosen: all groups and all fields, kept so.
        for (int i = 0; i < kFesteGruppen; ++i)
            QVERIFY(f.gruppenfeld(i)->isChecked());
        QCOMPARE(f.felderliste()->selectedItems().size(), f.felderliste()->count());

        // The two buttons clear the group ticks and field selection, so only group 2 and field 0,
        // ticked next, are chosen.
        klick(&f, QStringLiteral("alle(1)"));
        klick(&f, QStringLiteral("alletiere(1)"));
        f.gruppenfeld(2)->setChecked(true);
        f.felderliste()->item(0)->setSelected(true);
        f.option(2)->setChecked(false);
        c.ui.clear();
        klick(&f, QStringLiteral("ok"));
        QVERIFY(c.ui.shown.isEmpty());
        const output::ErgebnislisteGeladen l = output::ergebnislisteLaden(output::ergebnisdateiPfad(c.ctx.Programmpfad));
        // The chosen group's heading comes first, followed by "Kein Bestand" for it.
        QCOMPARE(l.liste.zeilen().at(0).at(0), QStringLiteral("Alle männlichen Tiere"));
        QCOMPARE(l.liste.zeilen().at(1).at(0), QStringLiteral("Kein Bestand"));
        klick(&f, QStringLiteral("beenden"));
        QCOMPARE(c.settings.bestandspeziellTiergruppe(2), 1);
        QCOMPARE(c.settings.bestandspeziellTiergruppe(0), 0);
        QCOMPARE(c.settings.bestandspeziellNurOhneAbgang(), 0);
        // The field choice is stored in the same setting the standard report loads, here as
        // ";Lebensnr;".
        QCOMPARE(c.settings.bestandFelder(), QStringLiteral(";Lebensnr;"));
    }

    void fensterSindRegistriert()
    {
        WindowRegistry r;
        fensterRegistrieren(r);
        test::TestContext c;
        // Each of the three names is checked to be registered, then opened through the registry.
        for (const char *name : {"KB_Bestandstandard", "KB_Bestandspeziell", "KO_Bestandsoptionen"}) {
            QVERIFY2(r.has(QString::fromLatin1(name)), name);
            // The opener shows its window modally and returns when it is closed.
            QString gezeigt;
            // A zero-delay timer fires inside the modal window's event loop, records its name and
            // rejects it, so open can return.
            QTimer::singleShot(0, [&gezeigt] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    gezeigt = w->objectName();
                    static_cast<QDialog *>(w)->reject();
                }
            });
            QVERIFY(r.open(QString::fromLatin1(name), c.ctx, nullptr));
            QCOMPARE(gezeigt, QString::fromLatin1(name));
        }
    }
};

// The moc include below is needed because the test class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(BestandFensterTest)
#include "test_bestand_ui.moc"
