// The herd index window with its graphs and the per-cow chart, offscreen: pixel colours at the
// computed places, row colours, the double click through the herd grid, stepping, printing.
#include "milkrecording/widgets/fensterregistrieren.h"
#include "milkrecording/widgets/kb_mlp_index.h"
#include "milkrecording/widgets/kb_mlpgrafik.h"
#include "milkrecording/widgets/twipsflaeche.h"

#include "testcontext.h"

#include "core/widgets/windowregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kerfa;
using namespace kerfa::milkrecording;
using kerfa::test::TestContext;

namespace {

// Working date from which the expected persistency and lactation days in this file are counted.
const QDate kArbeitsdatum(2009, 6, 15);

// Inserts a cow named Berta in stall 7 and returns her ID. The default calving 50 days before the
// working date puts her on lactation day 50, so the urea judgement uses the band 201.646 to
// 231.646.
qint64 tier(TestContext &tc, const QString &lnr, const QString &geschlecht = QStringLiteral("W"),
            const QVariant &kalbung = kArbeitsdatum.addDays(-50))
{
    return tc.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                         {QStringLiteral("TierName"), QStringLiteral("Berta")},
                                                         {QStringLiteral("StallPlatz"), QStringLiteral("7")},
                                                         {QStringLiteral("Geschlecht"), geschlecht},
                                                         {QStringLiteral("L_Kalbung"), kalbung}});
}

// Stores one test, including a lactose value. The defaults match the day-50 cow's recent test.
void pruefung(TestContext &tc, qint64 id, const QDate &datum, double menge, double fett = 4.0, double eiweiss = 3.5,
          int zell = 100, int harn = 210)
{
    tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), datum},
                                                 {QStringLiteral("Menge"), menge},
                                                 {QStringLiteral("Fett"), fett},
                                                 {QStringLiteral("Eiweiss"), eiweiss},
                                                 {QStringLiteral("Lactose"), 4.8},
                                                 {QStringLiteral("Zellzahl"), zell},
                                                 {QStringLiteral("Harnstoff"), harn},
                                                 {QStringLiteral("Kennung"), id}});
}

// The day-50 cow: 30 kg, 3,5 % protein, 4,00 % fat, cell count 100, urea 210; persistency from
// an earlier average of `frueher` kg.
qint64 tag50Kuh(TestContext &tc, const QString &lnr, double frueher, int harn = 210)
{
    // The test 150 days back falls in the earlier persistency window and the one 10 days back in
    // the recent window. Persistency is therefore 30 / frueher × 100: 40 gives 75,00 and 30 gives
    // 100,00.
    const qint64 id = tier(tc, lnr);
    pruefung(tc, id, kArbeitsdatum.addDays(-150), frueher);
    pruefung(tc, id, kArbeitsdatum.addDays(-10), 30.0, 4.0, 3.5, 100, harn);
    return id;
}

// Grabs the widget as rendered and reads the pixel at the twips place, converted by the surface.
QColor pixel(Twipsflaeche *f, QPoint twips)
{
    return f->grab().toImage().pixelColor(f->inPixel(twips));
}

// The centre of the marker whose top-left corner lies at the given place.
QPoint mitte(QPoint ecke)
{
    return ecke + QPoint(52, 52);
}

// Fills the fake herd grid with every animal in ID order, so the grid's rows follow insertion
// order.
void herdGridAusDb(TestContext &tc)
{
    QList<QVariantList> rows;
    const db::Recordset rs = tc.db().query(QStringLiteral("SELECT ID, Lebensnr, Geschlecht FROM Tierdaten ORDER BY ID"));
    for (int i = 0; i < rs.recordCount(); ++i)
        rows << QVariantList{rs.valueAt(i, 0), rs.valueAt(i, 1), rs.valueAt(i, 2)};
    tc.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("Geschlecht")}, rows);
}

} // namespace

// Qt Test class: each private slot runs as its own test, with a fresh TestContext and window.
class MlpIndexFenster : public QObject
{
    Q_OBJECT

private slots:
    // Checks the window's fixed parts: title, no close button, the four graph buttons, the
    // unticked filter box, the legend labels and the table set-up.
    void aufbauUndTabelle()
    {
        TestContext tc;
        tag50Kuh(tc, QStringLiteral("DE 2"), 30.0);
        tag50Kuh(tc, QStringLiteral("DE 1"), 40.0);
        KB_MLP_Index w(tc.ctx);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("MLP-Index"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        const QStringList knoepfe{"Grafik Persistenz", "Grafik Milchfettgehalt", "Grafik Fett-Eiweiß-Quotient",
                                  "Milch-Harnstoff-Gehalt"};
        for (int n = 0; n < 4; ++n)
            QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("grafiklist(%1)").arg(n))->text(), knoepfe.at(n));
        QVERIFY(!w.findChild<QCheckBox *>(QStringLiteral("kontier"))->isChecked());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("labelbild"))->text(), QString());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("kuhpoint(201)"))->text(), QStringLiteral("Kritisch"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("kuhpoint(202)"))->text(), QStringLiteral("Geht noch"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("kuhpoint(203)"))->text(), QStringLiteral("Alles OK"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("ok"))->text(), QStringLiteral("&Listen"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("beenden"))->text(), QStringLiteral("&Schließen"));

        QTableView *t = w.tabelle();
        QCOMPARE(t->objectName(), QStringLiteral("gridli"));
        QVERIFY(t->isVisible());
        QCOMPARE(t->toolTip(), QStringLiteral("Mit Doppelklick wird die MLP-Grafik angezeigt"));
        QCOMPARE(t->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(t->showGrid());
        QCOMPARE(t->model()->columnCount(), 11);
        QCOMPARE(t->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Eiweiß"));
        // Rows are sorted by ear tag. DE 1 (earlier average 40, so 75,00) comes before DE 2
        // (100,00), though it was inserted second.
        QCOMPARE(t->model()->rowCount(), 2);
        QCOMPARE(t->model()->index(0, 0).data().toString(), QStringLiteral("DE 1"));
        QCOMPARE(t->model()->index(0, 7).data().toString(), QStringLiteral("75,00"));
        QCOMPARE(t->model()->index(1, 7).data().toString(), QStringLiteral("100,00"));
        // The surface shows the empty fat/protein frame: white inside, no marker.
        QVERIFY(w.flaeche()->marker().isEmpty());
        QCOMPARE(pixel(w.flaeche(), mitte({3750, 2300})), QColor(Qt::white));
    }

    // On a screen taller than the window plus 1000 twips, the window grows to the screen's
    // height less 1000 twips and the table alone takes the extra height; the graph surface and
    // the buttons stay where they are.
    void tabelleNimmtDieMehrhoehe()
    {
        TestContext tc;
        tag50Kuh(tc, QStringLiteral("DE 1"), 30.0);
        KB_MLP_Index w(tc.ctx);
        w.show();
        const QScreen *s = w.screen();
        QVERIFY(s);
        // Twips per pixel. The layout figures are in twips, checked with a tolerance of a few
        // twips for rounding.
        const double twips = 1440.0 / w.logicalDpiY();
        const int schirm = int(s->availableGeometry().height() * twips);
        // For example, on a screen 12000 twips high the window becomes 11000 twips; on one 8000
        // twips high it keeps its designed 7515.
        const int fenster = 7515 + 1000 < schirm ? schirm - 1000 : 7515;
        QVERIFY(qAbs(w.height() * twips - fenster) <= 2 * twips);
        QTableView *t = w.tabelle();
        QVERIFY(qAbs(t->y() * twips - 5760) <= 2 * twips);
        // The table ends 75 twips above the window's lower edge, as it does at the window's
        // designed height of 7515 twips.
        QVERIFY(qAbs((t->y() + t->height()) * twips - (fenster - 75)) <= 3 * twips);
        QVERIFY(qAbs(w.flaeche()->height() * twips - 5580) <= 2 * twips);
        QVERIFY(qAbs(w.findChild<QPushButton *>(QStringLiteral("ok"))->y() * twips - 5355) <= 2 * twips);
    }

    void markerUndZeilenfarben()
    {
        TestContext tc;
        tag50Kuh(tc, QStringLiteral("DE 1"), 40.0, 190);   // persistency 75,00: red; urea orange
        tag50Kuh(tc, QStringLiteral("DE 2"), 30.0, 210);   // 100,00: green; urea green
        KB_MLP_Index w(tc.ctx);
        w.show();
        w.findChild<QPushButton *>(QStringLiteral("grafiklist(0)"))->click();
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("labelbild"))->text().left(24), QStringLiteral("Persistenz = Milchvergle"));
        QCOMPARE(w.flaeche()->marker().size(), 2);
        // Both cows sit on the same point; the second one is drawn on top.
        QCOMPARE(pixel(w.flaeche(), mitte({3750, 2300})), QColor(0, 255, 0));
        QCOMPARE(w.flaeche()->tooltipBei(w.flaeche()->inPixel(mitte({3750, 2300}))),
                 QStringLiteral("DE 2 / Berta / 7 = 100,00"));
        QCOMPARE(int(w.zeilenfarbe(0)), int(Urteil::Rot));
        QCOMPARE(int(w.zeilenfarbe(1)), int(Urteil::Gruen));
        // The row colour is the cells' background; red is 255,0,0.
        QCOMPARE(w.tabelle()->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        // Beside the marker the frame stays white.
        QCOMPARE(pixel(w.flaeche(), {3750 + 300, 2300 + 52}), QColor(Qt::white));

        // The urea graph: urea 210 at (3890, 2300), urea 190 at (3610, 2300).
        w.findChild<QPushButton *>(QStringLiteral("grafiklist(3)"))->click();
        // Urea 210 lies inside the day-50 band and shows green at 3890. Urea 190 lies below it and
        // shows orange at 3610. Nothing is drawn at the fat/protein point 3750 any more.
        QCOMPARE(pixel(w.flaeche(), mitte({3890, 2300})), QColor(0, 255, 0));
        QCOMPARE(pixel(w.flaeche(), mitte({3610, 2300})), QColor(255, 128, 0));
        QCOMPARE(pixel(w.flaeche(), mitte({3750, 2300})), QColor(Qt::white));
        QCOMPARE(int(w.zeilenfarbe(0)), int(Urteil::Orange));

        // Filter: only the orange cow stays in the urea graph.
        w.findChild<QCheckBox *>(QStringLiteral("kontier"))->click();
        // Ticking the filter redraws the last graph drawn, here urea (3), instead of switching
        // graphs.
        QCOMPARE(w.letzteGrafik(), 3);
        QCOMPARE(w.flaeche()->marker().size(), 1);
        QCOMPARE(pixel(w.flaeche(), mitte({3610, 2300})), QColor(255, 128, 0));
        QCOMPARE(pixel(w.flaeche(), mitte({3890, 2300})), QColor(Qt::white));
        QCOMPARE(int(w.zeilenfarbe(1)), int(Urteil::Keins));
        QVERIFY(!w.tabelle()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

        // Re-sorting keeps each row's colour; the next drawing walks the new order.
        w.tabelle()->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(w.tabelle()->model()->index(0, 0).data().toString(), QStringLiteral("DE 2"));
        QCOMPARE(int(w.zeilenfarbe(1)), int(Urteil::Orange));
        QCOMPARE(int(w.zeilenfarbe(0)), int(Urteil::Keins));
    }

    void filterVorJederGrafikUndAchsenfarbe()
    {
        TestContext tc;
        tag50Kuh(tc, QStringLiteral("DE 1"), 40.0);
        tag50Kuh(tc, QStringLiteral("DE 2"), 30.0);
        KB_MLP_Index w(tc.ctx);
        w.show();
        // Ticking the filter before any graph is drawn draws the persistency graph (0) filtered.
        // Only DE 1 at 75,00 is red, so one red marker stays.
        w.findChild<QCheckBox *>(QStringLiteral("kontier"))->click();
        QCOMPARE(w.letzteGrafik(), 0);
        QCOMPARE(w.flaeche()->marker().size(), 1);
        QCOMPARE(pixel(w.flaeche(), mitte({3750, 2300})), QColor(255, 0, 0));
        // The protein axis is a solid black line at x = 1000.
        const QImage bild = w.flaeche()->bild();
        const QPoint p = w.flaeche()->inPixel({1000, 3000});
        bool schwarz = false;
        // One pixel either side is allowed, as rounding twips to pixels can shift the line.
        for (int dx = -1; dx <= 1; ++dx)
            schwarz = schwarz || bild.pixelColor(p.x() + dx, p.y()) == QColor(Qt::black);
        QVERIFY(schwarz);
    }

    void grosseHerdeOhneGrenze()
    {
        TestContext tc;
        {
            // The 250 cows are inserted in one transaction.
            db::Transaction tr(tc.db());
            for (int i = 0; i < 250; ++i)
                tag50Kuh(tc, QStringLiteral("DE %1").arg(i, 4, 10, QLatin1Char('0')), 30.0);
            tr.commit();
        }
        KB_MLP_Index w(tc.ctx);
        w.show();
        // Fat graph: all 250 default cows are judged green and drawn with no cap on markers, and
        // no message is shown.
        w.grafikZeichnen(1);
        QCOMPARE(w.flaeche()->marker().size(), 250);
        QCOMPARE(int(w.zeilenfarbe(249)), int(Urteil::Gruen));
        QVERIFY(tc.ui.texts().isEmpty());
    }

    void doppelklickUeberDieId()
    {
        TestContext tc;
        tag50Kuh(tc, QStringLiteral("DE 1"), 40.0);
        const qint64 zwilling = tag50Kuh(tc, QStringLiteral("DE 1"), 30.0);   // the same ear tag twice
        const qint64 versteckt = tag50Kuh(tc, QStringLiteral("DE 3"), 30.0);
        herdGridAusDb(tc);
        // The herd grid's display filter hides the third cow.
        QList<QVariantList> rows = tc.grid.rows();
        rows.removeLast();
        tc.grid.setContent(tc.grid.fields(), rows);
        // Grid rows count from 1: row 1 is the first DE 1.
        tc.grid.setCurrentRow(1);

        KB_MLP_Index w(tc.ctx);
        w.show();
        int geoeffnet = 0;
        QVariant gezeigt;
        // Stands in for opening the cow chart. It records which animal the herd grid points to at
        // the moment it is called.
        w.grafikOeffnen = [&] {
            ++geoeffnet;
            gezeigt = tc.grid.current(QStringLiteral("ID"));
        };
        w.grafikZeichnen(0);
        QCOMPARE(w.index().tierIds.at(1), zwilling);
        // Index row 1 is the twin. The grid is moved by animal ID, so the second DE 1 becomes
        // current, not the first one with the same ear tag.
        w.zeileOeffnen(1);
        QCOMPARE(geoeffnet, 1);
        QCOMPARE(gezeigt.toLongLong(), zwilling);
        // After the chart the surface shows the empty frame again.
        QVERIFY(w.flaeche()->marker().isEmpty());

        QCOMPARE(w.index().tierIds.at(2), versteckt);
        tc.grid.setCurrentRow(1);
        // The hidden cow is not in the grid, so nothing opens and the grid keeps row 1.
        w.zeileOeffnen(2);
        QCOMPARE(geoeffnet, 1);
        QCOMPARE(tc.grid.currentRow(), 1);

        // Through the view's own double click.
        const QRect r = w.tabelle()->visualRect(w.tabelle()->model()->index(1, 0));
        QTest::mouseClick(w.tabelle()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w.tabelle()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(geoeffnet, 2);
    }

    void listenLeerUndVoll()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 9"));   // no test: no row
        {
            KB_MLP_Index w(tc.ctx);
            w.show();
            w.grafikZeichnen(2);
            QVERIFY(w.flaeche()->marker().isEmpty());
            w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
            QCOMPARE(tc.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
            QVERIFY(!QFile::exists(tc.ctx.path(QStringLiteral("gridli.txt"))));
        }
        tag50Kuh(tc, QStringLiteral("DE 1"), 40.0);
        KB_MLP_Index w(tc.ctx);
        w.show();
        w.grafikZeichnen(0);
        // Listing opens a modal window. The zero-delay timer closes it once the modal loop runs,
        // so click() returns.
        QTimer::singleShot(0, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        });
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QFile f(tc.ctx.path(QStringLiteral("gridli.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("75,00"));
        // After listing, the surface is back to the empty frame.
        QVERIFY(w.flaeche()->marker().isEmpty());
    }

    void kuhgrafikZeichnetUndSchreitet()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 1"));
        tier(tc, QStringLiteral("DE 2"), QStringLiteral("M"));
        const qint64 c = tier(tc, QStringLiteral("DE 3"));
        // Cow a has two 30-kg tests around a 0-kg test, all other values 0. The male DE 2 sits in
        // grid row 2.
        pruefung(tc, a, QDate(2009, 1, 1), 30.0, 0, 0, 0, 0);
        pruefung(tc, a, QDate(2009, 2, 1), 0.0, 0, 0, 0, 0);
        pruefung(tc, a, QDate(2009, 3, 1), 30.0, 0, 0, 0, 0);
        pruefung(tc, c, QDate(2009, 3, 1), 20.0);
        herdGridAusDb(tc);
        tc.grid.setCurrentRow(1);

        KB_MLPGrafik w(tc.ctx);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Grafische Auswertung der MLP-Messungen"));
        auto *kon = w.findChild<QCheckBox *>(QStringLiteral("kon"));
        // With the box ticked, the 0-kg test is left out of the chart, leaving 2 of the 3 tests.
        QVERIFY(kon->isChecked());
        QCOMPARE(w.daten().lebensnr, QStringLiteral("DE 1"));
        QCOMPARE(w.daten().tests.size(), 2);
        // 30 kg at both charted tests: a green line at y = 3200 between x = 1000 and 1500.
        const QImage bild = w.flaeche()->bild();
        const QPoint p = w.flaeche()->inPixel({1250, 3200});
        bool gruen = false;
        for (int dy = -1; dy <= 1; ++dy)
            gruen = gruen || bild.pixelColor(p.x(), p.y() + dy) == QColor(0, 128, 0);
        QVERIFY(gruen);

        kon->click();
        QCOMPARE(w.daten().tests.size(), 3);

        // Next from row 1 skips the male in row 2 and lands on row 3. The unticked box stays
        // unticked for the new cow.
        w.findChild<QPushButton *>(QStringLiteral("nächster(1)"))->click();
        QCOMPARE(tc.grid.currentRow(), 3);
        QCOMPARE(w.daten().lebensnr, QStringLiteral("DE 3"));
        QVERIFY(!kon->isChecked());
        // Stepping past the last cow wraps to row 1, and stepping back from row 1 wraps to row 3.
        w.findChild<QPushButton *>(QStringLiteral("nächster(1)"))->click();
        QCOMPARE(tc.grid.currentRow(), 1);
        w.findChild<QPushButton *>(QStringLiteral("nächster(0)"))->click();
        QCOMPARE(tc.grid.currentRow(), 3);

        int hilfe = 0;
        // A callback stands in for help and moves the grid. The chart then shows the cow at the
        // grid's current row, DE 1.
        w.hilfeAnzeigen = [&] { ++hilfe; tc.grid.setCurrentRow(1); };
        w.findChild<QPushButton *>(QStringLiteral("hilfe"))->click();
        QCOMPARE(hilfe, 1);
        QCOMPARE(w.daten().lebensnr, QStringLiteral("DE 1"));
    }

    void kuhgrafikDrucktAufEineSeite()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 1"));
        pruefung(tc, a, QDate(2009, 1, 1), 30.0);
        pruefung(tc, a, QDate(2009, 3, 1), 28.0);
        herdGridAusDb(tc);
        tc.grid.setCurrentRow(1);
        KB_MLPGrafik w(tc.ctx);
        w.show();

        // With no printer chosen, a message is shown and nothing is printed.
        w.druckerWaehlen = [] { return std::unique_ptr<QPrinter>(); };
        w.findChild<QPushButton *>(QStringLiteral("comdrucken"))->click();
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Es ist kein Drucker eingerichtet. Die Grafik kann nicht gedruckt werden."));

        const QString pdf = tc.ctx.path(QStringLiteral("grafik.pdf"));
        w.druckerWaehlen = [&] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        };
        tc.ui.clear();
        w.findChild<QPushButton *>(QStringLiteral("comdrucken"))->click();
        QVERIFY(tc.ui.texts().isEmpty());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QVERIFY(b.startsWith("%PDF"));
        // Page objects are counted with a newline or space after /Type /Page, so /Type /Pages is
        // not counted. Exactly one page means the chart fits on one sheet.
        QVERIFY(b.contains("/Type /Page\n") || b.contains("/Type /Page "));
        QCOMPARE(b.count("/Type /Page\n") + b.count("/Type /Page "), qsizetype(1));
    }

    void ueberDieFensterliste()
    {
        TestContext tc;
        tag50Kuh(tc, QStringLiteral("DE 1"), 40.0);
        tag50Kuh(tc, QStringLiteral("DE 2"), 30.0);
        herdGridAusDb(tc);
        tc.grid.setCurrentRow(1);
        WindowRegistry fenster;
        fensterRegistrieren(fenster);
        QVERIFY(fenster.has(QStringLiteral("KB_MLP_Index")));
        QVERIFY(fenster.has(QStringLiteral("KB_MLPGrafik")));

        // The index opens; a double click on the second row opens the chart of that cow over it.
        QString gezeigt;
        // fenster.open shows the index modally and returns only once it closes, so the steps run
        // from timers. The outer timer runs inside the index's loop and opens row 1's chart, whose
        // own modal loop runs the inner timer that reads the chart and closes it.
        QTimer::singleShot(0, [&] {
            auto *index = qobject_cast<KB_MLP_Index *>(QApplication::activeModalWidget());
            QVERIFY(index);
            QTimer::singleShot(0, [&] {
                if (auto *grafik = qobject_cast<KB_MLPGrafik *>(QApplication::activeModalWidget())) {
                    gezeigt = grafik->daten().lebensnr;
                    grafik->close();
                }
            });
            index->zeileOeffnen(1);
            index->close();
        });
        QVERIFY(fenster.open(QStringLiteral("KB_MLP_Index"), tc.ctx, nullptr));
        QCOMPARE(gezeigt, QStringLiteral("DE 2"));
        // Opening index row 1 (DE 2) moved the herd grid to DE 2's row, row 2.
        QCOMPARE(tc.grid.currentRow(), 2);
    }

    void kuhgrafikOhneTestsUndOhneTier()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 1"));
        herdGridAusDb(tc);
        tc.grid.setCurrentRow(1);
        KB_MLPGrafik w(tc.ctx);
        w.show();
        // A cow with no tests gives an empty chart.
        QVERIFY(w.daten().tests.isEmpty());
        // Row 0 holds no animal, as grid rows count from 1. Redrawing gives an empty chart and no
        // message.
        tc.grid.setCurrentRow(0);
        w.zeichnen();
        QVERIFY(w.daten().tests.isEmpty());
        QVERIFY(tc.ui.texts().isEmpty());
    }
};

// Runs the slots under a QApplication. The moc include supplies the Q_OBJECT code for a class
// defined in this .cpp.
QTEST_MAIN(MlpIndexFenster)
#include "test_mlpindex_fenster.moc"
