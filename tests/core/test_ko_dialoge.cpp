// The windows KO_Einstellungen and KO_Datenfeldfolge on the offscreen platform.
#include "core/settings.h"
#include "core/widgets/ko_datenfeldfolge.h"
#include "core/widgets/ko_einstellungen.h"
#include "support/fensterhilfen.h"
#include "testcontext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using kerfa::KO_Datenfeldfolge;
using kerfa::KO_Einstellungen;
using kerfa::Settings;
using kerfa::test::TestContext;
using kerfa::test::kind;

// Qt Test case for the settings and field-order windows. Qt calls init before and cleanup after
// every private slot, so each test builds its own TestContext.
class KoDialoge : public QObject
{
    Q_OBJECT

private:
    // Held by unique_ptr so init can replace it and cleanup destroy it for each test.
    std::unique_ptr<TestContext> tc;

    // Loads a separate Settings from EINSTELL.K90 in the test directory, so round-trip checks read
    // what reached the file rather than the in-memory tc->settings.
    Settings vonDatei()
    {
        Settings s;
        s.einstellungenladen(QDir(tc->dir.path()).filePath(QStringLiteral("EINSTELL.K90")));
        return s;
    }
    // Focus changes and key clicks reach the widgets only once the window is shown and active.
    void zeigen(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    void init()
    {
        tc = std::make_unique<TestContext>();
        // Points HitMeldeordner at the test's temporary directory.
        tc->ctx.HitMeldeordner = tc->dir.path();
    }
    void cleanup() { tc.reset(); }

    // Control arrays are named "prefix(index)". The loops check every index up to each count and
    // that each line edit has an accessible name.
    void everyControlHasItsName()
    {
        KO_Einstellungen dlg(tc->ctx);
        QCOMPARE(dlg.objectName(), QStringLiteral("KO_Einstellungen"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Einstellungen"));
        auto *sstab = kind<QTabWidget>(dlg, QStringLiteral("sstab"));
        QVERIFY(sstab);
        QCOMPARE(sstab->count(), 8);
        QCOMPARE(sstab->tabText(0), QStringLiteral("&Betriebsdaten + HIT"));
        QCOMPARE(sstab->tabText(7), QStringLiteral("Standard-Vorgaben"));
        const std::pair<const char *, int> felder[] = {{"t", 6}, {"tzahl", 9}, {"tzahlmlp", 9}, {"tzahlfutter", 7},
                                                       {"tzahlvorgabe", 6}, {"tsonst", 1}};
        for (const auto &[name, n] : felder)
            for (int i = 0; i < n; ++i) {
                auto *f = kind<QLineEdit>(dlg, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
                QVERIFY(f);
                QVERIFY(!f->accessibleName().isEmpty());
            }
        const std::pair<const char *, int> knoepfe[] = {{"optihit", 3}, {"optix", 3}, {"opti", 3}};
        for (const auto &[name, n] : knoepfe)
            for (int i = 0; i < n; ++i)
                QVERIFY(kind<QRadioButton>(dlg, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i)));
        for (int i = 0; i < 11; ++i)
            QVERIFY(kind<QCheckBox>(dlg, QStringLiteral("konsonst(%1)").arg(i)));
        QVERIFY(kind<QCheckBox>(dlg, QStringLiteral("kon(0)")));
        QVERIFY(kind<QCheckBox>(dlg, QStringLiteral("kon(1)")));
        for (int i = 0; i < 3; ++i)
            QVERIFY(kind<QComboBox>(dlg, QStringLiteral("komvor(%1)").arg(i)));
        for (int i = 0; i < 4; ++i)
            QVERIFY(kind<QPushButton>(dlg, QStringLiteral("standard(%1)").arg(i)));
        for (const char *name : {"cominfo", "betrnummerzuordnen", "com_lgruppe", "ok", "hilfe", "calender"})
            QVERIFY(kind<QPushButton>(dlg, QLatin1String(name)));
        QVERIFY(kind<QLineEdit>(dlg, QStringLiteral("tdat")));
        QVERIFY(kind<QComboBox>(dlg, QStringLiteral("kom")));
        QVERIFY(kind<QCalendarWidget>(dlg, QStringLiteral("calend")));
        QCOMPARE(kind<QLineEdit>(dlg, QStringLiteral("tzahlmlp(3)"))->maxLength(), 7);
        QCOMPARE(kind<QLineEdit>(dlg, QStringLiteral("tzahl(8)"))->maxLength(), 2);
        QCOMPARE(kind<QLineEdit>(dlg, QStringLiteral("tdat"))->maxLength(), 10);
    }

    // Preselects tab 3, edits one control of each kind, then switches tab. The switch alone stores
    // fields into tc->settings, as the checks before OK show. The inner block destroys the dialog
    // before the file is read.
    void slotBindingRoundTrip()
    {
        tc->settings.setEinstellungenRegister(3);
        {
            KO_Einstellungen dlg(tc->ctx);
            auto *sstab = kind<QTabWidget>(dlg, QStringLiteral("sstab"));
            QCOMPARE(sstab->currentIndex(), 3);
            kind<QLineEdit>(dlg, QStringLiteral("t(1)"))->setText(QStringLiteral("Hof Müller"));
            kind<QLineEdit>(dlg, QStringLiteral("tzahl(0)"))->setText(QStringLiteral("44"));
            kind<QLineEdit>(dlg, QStringLiteral("tzahlmlp(4)"))->setText(QStringLiteral("4.20"));
            kind<QLineEdit>(dlg, QStringLiteral("tzahlfutter(6)"))->setText(QStringLiteral("3500"));
            kind<QLineEdit>(dlg, QStringLiteral("tzahlvorgabe(5)"))->setText(QStringLiteral("42.00"));
            kind<QLineEdit>(dlg, QStringLiteral("tsonst(0)"))->setText(QStringLiteral("Kopfzeile"));
            kind<QCheckBox>(dlg, QStringLiteral("kon(1)"))->setChecked(false);
            kind<QCheckBox>(dlg, QStringLiteral("konsonst(10)"))->setChecked(true);
            kind<QRadioButton>(dlg, QStringLiteral("optihit(1)"))->setChecked(true);
            kind<QRadioButton>(dlg, QStringLiteral("opti(2)"))->setChecked(true);
            kind<QComboBox>(dlg, QStringLiteral("kom"))->setCurrentIndex(5); // "_;_"
            kind<QComboBox>(dlg, QStringLiteral("komvor(1)"))->setCurrentIndex(4);
            sstab->setCurrentIndex(6);
            // Changing the tab already stored the fields.
            QCOMPARE(tc->settings.tageKalbungRindern(), 44);
            QCOMPARE(tc->settings.einstellungenRegister(), 6);
            kind<QPushButton>(dlg, QStringLiteral("ok"))->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        const Settings s = vonDatei();
        QCOMPARE(s.betriebsanschrift(0), QStringLiteral("Hof Müller"));
        QCOMPARE(s.tageKalbungRindern(), 44);
        QCOMPARE(s.eiweissBasis(), 3.5);
        QCOMPARE(s.fettBasis(), 4.2);
        QCOMPARE(s.minRohfaser(), 3500.0);
        QCOMPARE(s.gewichtKalb(), 42.0);
        QCOMPARE(s.kopfzeilentext(), QStringLiteral("Kopfzeile"));
        QCOMPARE(s.geburtsdatumPruefen(), 0);
        QCOMPARE(s.filterHinweisAus(), 1);
        QCOMPARE(s.hitMeldemodus(), 1);
        QCOMPARE(s.listenausgabe(), 2);
        QCOMPARE(s.spaltentrenner(), QStringLiteral(" ; "));
        QCOMPARE(s.vorgabeGeburtsverlauf(), QStringLiteral("3 = tierärztliche Geburtshilfe"));
        QCOMPARE(s.einstellungenRegister(), 6);

        // Opened again, the window shows what the file holds.
        tc->settings = s;
        KO_Einstellungen wieder(tc->ctx);
        QCOMPARE(kind<QLineEdit>(wieder, QStringLiteral("t(1)"))->text(), QStringLiteral("Hof Müller"));
        QCOMPARE(kind<QLineEdit>(wieder, QStringLiteral("tzahlmlp(4)"))->text(), QStringLiteral("4.20"));
        QCOMPARE(kind<QComboBox>(wieder, QStringLiteral("kom"))->currentText(), QStringLiteral(" ; "));
        QVERIFY(kind<QRadioButton>(wieder, QStringLiteral("opti(2)"))->isChecked());
        QCOMPARE(kind<QTabWidget>(wieder, QStringLiteral("sstab"))->currentIndex(), 6);
    }

    // Types 45 into tzahl(6) on tab 1. Moving focus away runs the field's rule, which sets 20
    // without any message (ui.shown stays empty).
    void leavingAFieldRunsItsRule()
    {
        KO_Einstellungen dlg(tc->ctx);
        kind<QTabWidget>(dlg, QStringLiteral("sstab"))->setCurrentIndex(1);
        zeigen(dlg);
        auto *toleranz = kind<QLineEdit>(dlg, QStringLiteral("tzahl(6)"));
        auto *erstes = kind<QLineEdit>(dlg, QStringLiteral("tzahl(0)"));
        toleranz->setFocus();
        // Ctrl+A selects the existing text so the typed digits replace it.
        QTest::keyClick(toleranz, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(toleranz, QStringLiteral("45"));
        QCOMPARE(toleranz->text(), QStringLiteral("45"));
        erstes->setFocus();
        QCOMPARE(toleranz->text(), QStringLiteral("20"));
        QVERIFY(tc->ui.shown.isEmpty());
    }

    // tzahlmlp(0) rejects letters and the minus sign, so "3a0-5" becomes "305". tzahlmlp(3) turns
    // a typed comma into a point.
    void keyFiltersOfTheNumberFields()
    {
        KO_Einstellungen dlg(tc->ctx);
        kind<QTabWidget>(dlg, QStringLiteral("sstab"))->setCurrentIndex(2);
        zeigen(dlg);
        auto *tage = kind<QLineEdit>(dlg, QStringLiteral("tzahlmlp(0)"));
        tage->clear();
        tage->setFocus();
        QTest::keyClicks(tage, QStringLiteral("3a0-5"));
        QCOMPARE(tage->text(), QStringLiteral("305"));
        auto *preis = kind<QLineEdit>(dlg, QStringLiteral("tzahlmlp(3)"));
        preis->setFocus();
        preis->clear();
        QTest::keyClicks(preis, QStringLiteral("0,45"));
        QCOMPARE(preis->text(), QStringLiteral("0.45"));
        // Enter moves on like Tab.
        QTest::keyClick(preis, Qt::Key_Return);
        QVERIFY(!preis->hasFocus());
        QCOMPARE(preis->text(), QStringLiteral("0.45"));
    }

    // The answers are used in order. The first click gets No and leaves 5000; the second gets Yes
    // and resets the feed fields, e.g. tzahlfutter(6) to 3000 and tzahlfutter(4) to 25.0.
    void standardButtonAsksFirst()
    {
        KO_Einstellungen dlg(tc->ctx);
        auto *feld = kind<QLineEdit>(dlg, QStringLiteral("tzahlfutter(6)"));
        QCOMPARE(feld->text(), QStringLiteral("5000"));
        tc->ui.answers = {kerfa::Ui::Answer::No, kerfa::Ui::Answer::Yes};
        kind<QPushButton>(dlg, QStringLiteral("standard(2)"))->click();
        QCOMPARE(feld->text(), QStringLiteral("5000"));
        kind<QPushButton>(dlg, QStringLiteral("standard(2)"))->click();
        QCOMPARE(feld->text(), QStringLiteral("3000"));
        QCOMPARE(kind<QLineEdit>(dlg, QStringLiteral("tzahlfutter(4)"))->text(), QStringLiteral("25.0"));
    }

    // Setting hilfeAnzeigen before showing enables the help button; com_lgruppe stays disabled.
    // Escape does not close the dialog, only OK does, and OK writes EINSTELL.K90.
    void noCancelAndHooksEnableButtons()
    {
        KO_Einstellungen dlg(tc->ctx);
        int hilfe = 0;
        dlg.logik().hilfeAnzeigen = [&] { ++hilfe; };
        zeigen(dlg);
        QVERIFY(kind<QPushButton>(dlg, QStringLiteral("hilfe"))->isEnabled());
        QVERIFY(!kind<QPushButton>(dlg, QStringLiteral("com_lgruppe"))->isEnabled());
        kind<QPushButton>(dlg, QStringLiteral("hilfe"))->click();
        QCOMPARE(hilfe, 1);
        QCOMPARE(tc->ctx.Hilfeschluessel, QStringLiteral("KO_Einstellungen"));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        kind<QPushButton>(dlg, QStringLiteral("ok"))->click();
        QVERIFY(!dlg.isVisible());
        QVERIFY(QFile::exists(QDir(tc->dir.path()).filePath(QStringLiteral("EINSTELL.K90"))));
    }

    // The calendar opens on 2009-06-15, and a clicked day is written to tdat as dd.MM.yyyy, which
    // hides the calendar again. OK copies the text into ctx.Arbeitsdatum.
    void calendarPutsTheDayIntoTheField()
    {
        KO_Einstellungen dlg(tc->ctx);
        zeigen(dlg);
        auto *calend = kind<QCalendarWidget>(dlg, QStringLiteral("calend"));
        QVERIFY(!calend->isVisible());
        kind<QTabWidget>(dlg, QStringLiteral("sstab"))->setCurrentIndex(4);
        kind<QPushButton>(dlg, QStringLiteral("calender"))->click();
        QVERIFY(calend->isVisible());
        QCOMPARE(calend->selectedDate(), QDate(2009, 6, 15));
        emit calend->clicked(QDate(2010, 1, 2));
        QCOMPARE(kind<QLineEdit>(dlg, QStringLiteral("tdat"))->text(), QStringLiteral("02.01.2010"));
        QVERIFY(!calend->isVisible());
        kind<QPushButton>(dlg, QStringLiteral("ok"))->click();
        QCOMPARE(tc->ctx.Arbeitsdatum, QStringLiteral("02.01.2010"));
    }

    // Each page's captions beside their fields, every page shown by a click on its tab: each
    // caption of a form as wide as the form's caption column (a short one wraps no narrower than
    // the column) and as high as its lines at that width; so as the window opens and at the least
    // size the user can drag it to.
    void captionsShowWholeOnEveryPage()
    {
        KO_Einstellungen dlg(tc->ctx);
        zeigen(dlg);
        auto *sstab = kind<QTabWidget>(dlg, QStringLiteral("sstab"));
        // For each form on the current page, the column is the widest label item. Every visible
        // QLabel must have exactly that width and at least the height heightForWidth asks for;
        // each miss becomes one text line.
        const auto luecken = [sstab](const QString &groesse) {
            QStringList out;
            for (QFormLayout *form : sstab->currentWidget()->findChildren<QFormLayout *>()) {
                int spalte = 0;
                for (int zeile = 0; zeile < form->rowCount(); ++zeile)
                    if (QLayoutItem *item = form->itemAt(zeile, QFormLayout::LabelRole))
                        spalte = std::max(spalte, item->geometry().width());
                for (int zeile = 0; zeile < form->rowCount(); ++zeile) {
                    QLayoutItem *item = form->itemAt(zeile, QFormLayout::LabelRole);
                    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
                    if (!label || !label->isVisible())
                        continue;
                    const QString wo = QStringLiteral("%1, page \"%2\": \"%3\"")
                                           .arg(groesse, sstab->tabText(sstab->currentIndex()), label->text());
                    if (label->width() != spalte)
                        out << QStringLiteral("%1 is %2 pixels wide, its column %3").arg(wo).arg(label->width()).arg(spalte);
                    if (label->height() < label->heightForWidth(label->width()))
                        out << QStringLiteral("%1 is %2 pixels high, its lines need %3")
                                   .arg(wo).arg(label->height()).arg(label->heightForWidth(label->width()));
                }
            }
            return out;
        };
        QStringList fehler;
        // The second pass resizes to the minimum size once; every page is then checked again at
        // that size.
        for (const QString &groesse : {QStringLiteral("as opened"), QStringLiteral("least size")}) {
            if (groesse == u"least size")
                dlg.resize(dlg.minimumSize());
            for (int seite = 0; seite < sstab->count(); ++seite) {
                // Clicks the tab's centre instead of calling setCurrentIndex, so the page change
                // goes through the tab bar as a user's would.
                QTest::mouseClick(sstab->tabBar(), Qt::LeftButton, {}, sstab->tabBar()->tabRect(seite).center());
                QCOMPARE(sstab->currentIndex(), seite);
                // Gives the layout up to 500 ms to settle. Only if gaps remain are they computed
                // once more and kept.
                if (!QTest::qWaitFor([&] { return luecken(groesse).isEmpty(); }, 500))
                    fehler << luecken(groesse);
            }
        }
        for (const QString &f : std::as_const(fehler))
            qWarning("%s", qPrintable(f));
        // Every gap is printed as a warning first, so a single run lists all pages and both sizes.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    // Without a selected row, aufwaerts(0) shows the hint. Row 3 moved up lands at row 2.
    // "beenden" rewrites the select list in the new order and sets ListeNeuLesen to 1.
    void fieldOrderWindowMovesAndStores()
    {
        tc->grid.setContent({QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("Betriebsnummer"),
                             QStringLiteral("N_Traechtigkeit")},
                            {});
        tc->settings.setRasterabfrage(
            QStringLiteral("select Lebensnr, Tiername, Betriebsnummer, N_Traechtigkeit from Tierdaten"));
        KO_Datenfeldfolge dlg(tc->ctx);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Datenfelder-Reihenfolge im Hauptmodul festlegen"));
        auto *li = kind<QListWidget>(dlg, QStringLiteral("li"));
        QCOMPARE(li->count(), 4);
        QVERIFY(kind<QWidget>(dlg, QStringLiteral("Frame1(0)")));
        QVERIFY(kind<QPushButton>(dlg, QStringLiteral("cmdabbrechen")));
        kind<QPushButton>(dlg, QStringLiteral("aufwaerts(0)"))->click();
        QCOMPARE(tc->ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst das zu verschiebende Datenfeld!"));
        li->setCurrentRow(3);
        kind<QPushButton>(dlg, QStringLiteral("aufwaerts(0)"))->click();
        QCOMPARE(li->currentRow(), 2);
        QCOMPARE(li->item(2)->text(), QStringLiteral("N_Traechtigkeit"));
        kind<QPushButton>(dlg, QStringLiteral("beenden"))->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(tc->settings.rasterabfrage(),
                 QStringLiteral("select Lebensnr, Tiername, N_Traechtigkeit, Betriebsnummer from Tierdaten"));
        QCOMPARE(tc->ctx.ListeNeuLesen, 1);
    }

    // Cancel asks first: No keeps the window open, Yes closes it. The move made before is
    // discarded, so the query and ListeNeuLesen stay unchanged.
    void fieldOrderCancelKeepsTheQuery()
    {
        tc->grid.setContent({QStringLiteral("Lebensnr"), QStringLiteral("Betriebsnummer"),
                             QStringLiteral("N_Traechtigkeit")},
                            {});
        const QString vorher = tc->settings.rasterabfrage();
        KO_Datenfeldfolge dlg(tc->ctx);
        zeigen(dlg);
        auto *li = kind<QListWidget>(dlg, QStringLiteral("li"));
        li->setCurrentRow(0);
        kind<QPushButton>(dlg, QStringLiteral("aufwaerts(1)"))->click();
        tc->ui.answers = {kerfa::Ui::Answer::No};
        kind<QPushButton>(dlg, QStringLiteral("cmdabbrechen"))->click();
        QVERIFY(dlg.isVisible());
        tc->ui.answers = {kerfa::Ui::Answer::Yes};
        kind<QPushButton>(dlg, QStringLiteral("cmdabbrechen"))->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(tc->settings.rasterabfrage(), vorher);
        QCOMPARE(tc->ctx.ListeNeuLesen, 0);
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The .moc include is required because the
// Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(KoDialoge)
#include "test_ko_dialoge.moc"
