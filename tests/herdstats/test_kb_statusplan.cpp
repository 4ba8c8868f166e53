// KB_Statusplan offscreen: the five grids with their models, sorting by declared column type,
// listing the current tab as it stands after a sort and a deleted row, and closing when empty.
#include "testcontext.h"

#include "herdstats/widgets/fensterregistrieren.h"
#include "herdstats/widgets/kb_statusplan.h"

#include "core/spaltenbreiten.h"
#include "core/widgets/rasterspalten.h"
#include "core/widgets/windowregistry.h"
#include "output/ergebnisliste.h"
#include "output/ergebnislistemodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace kerfa::output;

using namespace kerfa;
using namespace kerfa::herdstats;

namespace {

void herdeAnlegen(db::Database &db)
{
    db.exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, TierName, Geschlecht, AnzLakt) values"
                           " (1, 'DE 1', 'Anna', 'W', 2), (2, 'DE 2', 'Berta', 'W', 1), (3, 'DE 3', 'Carla', 'W', 3)"));
    // Anna inseminated on 10.12.2008, Berta on 01.03.2009 (sorting by date differs from text).
    db.exec(QStringLiteral("insert into Besamung (Kennung, Datum) values (1, '2008-12-10'), (2, '2009-03-01')"));
    db.exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum) values (3, '2009-01-01')"));
}

// The width store's key of the first column of the status plan's tabs (its ear tag).
QString w0Schluessel()
{
    return QStringLiteral("nummer");
}

} // namespace

class StatusplanFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void aufbau()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        KB_Statusplan w(c.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("Statusplan (Kühe)"));
        QCOMPARE(w.reiter()->count(), kAnzahlReiter);
        QCOMPARE(w.reiter()->tabText(4), QStringLiteral("Gekalbt / nicht besamt"));
        QVERIFY(w.findChild<QTableView *>(QStringLiteral("linichtträcht")));
        QCOMPARE(w.raster(0)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(w.raster(0)->isSortingEnabled());
        QCOMPARE(w.modell(0)->rowCount(), 2);
        QCOMPARE(w.modell(1)->rowCount(), 2);
        QCOMPARE(w.modell(2)->rowCount(), 0);
        QCOMPARE(w.modell(4)->rowCount(), 1);
        QCOMPARE(w.modell(0)->spaltentypen().at(4), int(Datum));
        QCOMPARE(w.modell(0)->spaltentypen().at(9), int(Zahl));
        for (int r = 0; r < kAnzahlReiter; ++r) {
            QAbstractItemModelTester tester(w.modell(r), QAbstractItemModelTester::FailureReportingMode::QtTest);
            w.modell(r)->sort(4, Qt::DescendingOrder);
            w.modell(r)->sort(0, Qt::AscendingOrder);
        }
    }

    // Ctrl+Tab from a cell of "Besamt" takes the focus out of the table to the next control of
    // the window, Ctrl+Shift+Tab to the one before it (the tabs), although the window's own filter
    // on its tables (the Delete key) ends in QDialog::eventFilter; Delete still deletes the
    // marked rows.
    void strgTabVerlaesstBesamt()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        KB_Statusplan w(c.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView *besamt = w.raster(0);
        QCOMPARE(besamt->objectName(), QStringLiteral("libesamt"));
        const auto fokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        besamt->setFocus();
        besamt->setCurrentIndex(besamt->model()->index(1, 0));
        QCOMPARE(fokus(), QStringLiteral("libesamt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(fokus(), QStringLiteral("ok"));
        besamt->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!fokus().isEmpty() && fokus() != u"libesamt");
        besamt->setFocus();
        besamt->selectionModel()->select(besamt->model()->index(0, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(besamt, Qt::Key_Delete);
        QCOMPARE(w.modell(0)->rowCount(), 1);
    }

    void unlesbareDatenZeigenDenGrundUndLassenDasFensterLeer()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        c.db().exec(QStringLiteral("drop table Besamung"));
        KB_Statusplan w(c.ctx);
        QCOMPARE(c.ui.shown.size(), 1);
        QCOMPARE(c.ui.shown.at(0).icon, Ui::Icon::Critical);
        QVERIFY2(c.ui.lastText().startsWith(QStringLiteral("Die Statuspläne konnten nicht gelesen werden.\n\n")),
                 qPrintable(c.ui.lastText()));
        // The reason is the layer's German text, never the statement.
        QVERIFY(!c.ui.lastText().contains(QStringLiteral("SELECT"), Qt::CaseInsensitive));
        for (int r = 0; r < kAnzahlReiter; ++r)
            QCOMPARE(w.modell(r)->rowCount(), 0);
    }

    void listenNachSortierungUndLoeschung()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        KB_Statusplan w(c.ctx);
        int geoeffnet = 0;
        w.ergebnisOeffnen = [&](AppContext &, QWidget *) { ++geoeffnet; };
        w.show();
        // Sort "Besamt" by date descending: 01.03.2009 before 10.12.2008 (as text it would not be).
        w.raster(0)->sortByColumn(4, Qt::DescendingOrder);
        QCOMPARE(w.modell(0)->liste().zeilen().at(0).at(0), QStringLiteral("DE 2"));
        // Delete the first row in the display only.
        w.raster(0)->setFocus();
        w.raster(0)->selectRow(0);
        QTest::keyClick(w.raster(0), Qt::Key_Delete);
        QCOMPARE(w.modell(0)->rowCount(), 1);
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(geoeffnet, 1);
        const ErgebnislisteGeladen g = ergebnislisteLaden(ergebnisdateiPfad(c.ctx.Programmpfad));
        QVERIFY(g.gelesen);
        QCOMPARE(g.liste.anzahlZeilen(), 1);
        QCOMPARE(g.liste.zeilen().at(0).at(0), QStringLiteral("DE 1"));
        QCOMPARE(c.db().scalar(QStringLiteral("select count(*) from Besamung")).toInt(), 2);

        // An empty current tab lists nothing.
        w.reiter()->setCurrentIndex(2);
        c.ui.clear();
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(c.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
        QCOMPARE(geoeffnet, 1);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void schliesstWennLeer()
    {
        test::TestContext c;
        c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht) values (1, 'DE 1', 'W')"));
        KB_Statusplan w(c.ctx);
        w.show();
        QCOMPARE(c.ui.lastText(), kStatusplanLeer);
        QTRY_VERIFY(!w.isVisible());
    }

    void schliesstNachLoeschenAllerZeilen()
    {
        test::TestContext c;
        c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht) values (1, 'DE 1', 'W')"));
        c.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum) values (1, '2009-01-01')"));
        KB_Statusplan w(c.ctx);
        w.hilfeOeffnen = [](AppContext &, QWidget *) {};
        w.show();
        QVERIFY(w.isVisible());
        w.modell(4)->removeRows(0, 1);
        c.ui.clear();
        w.findChild<QPushButton *>(QStringLiteral("hilfe"))->click();
        QCOMPARE(c.ctx.Hilfeschluessel, QStringLiteral("KB_Statusplan"));
        QCOMPARE(c.ui.lastText(), kStatusplanLeer);
        QTRY_VERIFY(!w.isVisible());
    }

    // It opens 520 pixels high and at least 900 wide, wider as far as its first tab's columns need
    // and the screen has room; each tab shows its ear-tag and date columns as wide as the font
    // needs for the longest ear tag and date, and so most of its columns; a saved width stays as
    // saved.
    void spaltenPassenInsFenster()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        {
            Spaltenbreiten gespeichert(QStringLiteral("kb_statusplan1"));
            gespeichert.setzePixel(w0Schluessel(), 200);
        }
        KB_Statusplan w(c.ctx);
        w.show();
        QCOMPARE(w.height(), 520);
        QVERIFY(w.width() >= 900);
        {
            const QMargins rahmen = fensterrahmen(&w);
            const int raum = w.screen()->availableGeometry().width() - rahmen.left() - rahmen.right();
            QTableView *erster = w.raster(0);
            int spalten = 0;
            for (int s = 0; s < erster->model()->columnCount(); ++s)
                spalten += erster->columnWidth(s);
            QVERIFY2(w.width() == raum || spalten <= erster->viewport()->width(),
                     qPrintable(QStringLiteral("%1 wide, the screen leaves %2, the columns need %3 of %4")
                                    .arg(w.width()).arg(raum).arg(spalten).arg(erster->viewport()->width())));
        }
        for (int r = 0; r < kAnzahlReiter; ++r) {
            w.reiter()->setCurrentIndex(r);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QTableView *v = w.raster(r);
            const int spalten = v->model()->columnCount();
            int ganz = 0;
            for (int s = 0; s < spalten; ++s) {
                const QString kopf = v->model()->headerData(s, Qt::Horizontal).toString();
                const int breite = spaltenbreiteFuer(v, spaltenart(kopf));
                if (r == 1 && s == 0)
                    QCOMPARE(v->columnWidth(s), 200);
                else if (breite > 0)
                    QVERIFY2(v->columnWidth(s) == std::max({breite, 80, v->horizontalHeader()->sectionSizeHint(s)}),
                             qPrintable(kopf));
                if (v->columnViewportPosition(s) + v->columnWidth(s) <= v->viewport()->width())
                    ++ganz;
            }
            // The first tab showed 6 of its 12 columns whole with a fixed width for ear tags and dates.
            QVERIFY2(ganz >= (r == 0 ? 8 : std::min(7, spalten)), qPrintable(QStringLiteral("%1: %2 of %3").arg(r).arg(ganz).arg(spalten)));
        }
    }

    void eingetragen()
    {
        WindowRegistry r;
        fensterRegistrieren(r);
        QVERIFY(r.has(QStringLiteral("KB_Statusplan")));
    }
};

QTEST_MAIN(StatusplanFensterTest)
#include "test_kb_statusplan.moc"
