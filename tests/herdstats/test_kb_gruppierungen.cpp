// KB_Gruppierungen offscreen: frames, buttons and lists as the window opens; a button fills the
// grid and the label; the grid model under QAbstractItemModelTester while results replace each
// other and are sorted; "&Listen" hands on the grid as it stands; a refused query keeps the
// shown result; the stock's age follows the context's clock.
#include "testcontext.h"

#include "herdstats/widgets/kb_gruppierungen.h"
#include "herdstats/widgets/fensterregistrieren.h"
#include "herdstats/widgets/kb_statusplan.h"

#include "core/widgets/windowregistry.h"
#include "output/ergebnisliste.h"
#include "output/ergebnislistemodel.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kerfa;
using namespace kerfa::herdstats;
using L = QStringList;

namespace {

// Four animals, of which Dora (4) left on 2009-01-01, so the stock is three; the Gruppe spellings
// 'Melkende' and 'MELKENDE' fold into one group; Anna has two treatments costing 12.5 + 7.5 = 20,
// and Carla one with no cost.
void herdeAnlegen(db::Database &db)
{
    db.exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, TierName, StallPlatz, Gruppe, AnzLakt, Geburtsdatum, Abgangsdatum) values"
                           " (1, 'DE 1', 'Anna', 'A1', 'Melkende', 9, '2008-12-31', null),"
                           " (2, 'DE 2', 'Berta', 'A1', 'MELKENDE', 10, '2006-05-01', null),"
                           " (3, 'DE 3', 'Carla', 'B2', 'Trocken', 2, '2007-01-01', null),"
                           " (4, 'DE 4', 'Dora', 'B2', 'Trocken', 1, '2007-01-01', '2009-01-01')"));
    db.exec(QStringLiteral("insert into Gesundheitsdaten (Kennung, Datum, Arzt, Kosten) values"
                           " (1, '2009-01-01', 'J', 12.5), (1, '2009-01-02', 'N', 7.5), (3, '2009-01-03', 'J', null)"));
}

// Collects the column captions in column order, so a test can compare the header of a result with
// one list.
QStringList beschriftungen(const output::Ergebnisliste &l)
{
    QStringList b;
    for (const output::ErgebnisSpalte &s : l.spalten())
        b << s.beschriftung;
    return b;
}

} // namespace

// Each slot builds its own TestContext and window, so the slots share no database, clock or window
// state.
class GruppierungenFensterTest : public QObject
{
    Q_OBJECT

private slots:
    void aufbau()
    {
        test::TestContext c;
        KB_Gruppierungen w(c.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("Gruppierungen"));
        const auto rahmen = w.findChildren<QGroupBox *>();
        QStringList titel;
        for (const QGroupBox *b : rahmen)
            titel << b->title();
        QCOMPARE(titel, (L{"Tierbezogene Gruppierungen (aktueller Bestand)", "Kosten je Kostenart und Tier (aktueller Bestand)",
                           "Pivot Auswertungen (aktueller Bestand)", "Sonstige Auswertungen (aktueller Bestand)"}));
        // The array order must follow the values of KB_Gruppierungen::Familie, because f is cast
        // straight to the enum; the button counts are 10, 7, 2 and 14.
        const std::array<std::pair<const char *, int>, 4> knoepfe = {
            {{"gruppeok", 10}, {"gruppekostenjetier", 7}, {"sonstigeok", 2}, {"auswertungok", 14}}};
        for (int f = 0; f < 4; ++f) {
            for (int i = 0; i < knoepfe[size_t(f)].second; ++i) {
                QPushButton *b = w.knopf(KB_Gruppierungen::Familie(f), i);
                QVERIFY(b);
                QCOMPARE(b->objectName(), QStringLiteral("%1(%2)").arg(QLatin1String(knoepfe[size_t(f)].first)).arg(i));
            }
            // The index one past the last button must give a null pointer, which checks that each
            // family has exactly that many buttons.
            QVERIFY(!w.knopf(KB_Gruppierungen::Familie(f), knoepfe[size_t(f)].second));
        }
        QCOMPARE(w.knopf(KB_Gruppierungen::Kopfzahl, 9)->text(), QStringLiteral("Abgangsursache"));
        QCOMPARE(w.knopf(KB_Gruppierungen::Kosten, 2)->text(), QStringLiteral("Trächtigkeitsuntersuchung"));
        QCOMPARE(w.knopf(KB_Gruppierungen::Bestandsalter, 1)->text(), QStringLiteral("Bestandsalter nach Monaten"));
        QCOMPARE(w.knopf(KB_Gruppierungen::Auswertung, 11)->text(), QStringLiteral("Behandl/Arzt JN"));
        // All three field boxes must be found under the names kom(0) to kom(2), be non-editable
        // and start on their first entry.
        for (int k = 0; k < 3; ++k) {
            QComboBox *kom = w.findChild<QComboBox *>(QStringLiteral("kom(%1)").arg(k));
            QCOMPARE(kom, w.kom(k));
            QVERIFY(!kom->isEditable());
            QCOMPARE(kom->currentIndex(), 0);
        }
        // kom(0) holds the seven grouping fields, and kom(2) has Leistungsgruppe at index 6;
        // kom(1) holds the five pivot fields and starts on StallPlatz.
        QCOMPARE(w.kom(0)->count(), 7);
        QCOMPARE(w.kom(2)->itemText(6), QStringLiteral("Leistungsgruppe"));
        QCOMPARE(w.kom(1)->currentText(), QStringLiteral("StallPlatz"));
        QCOMPARE(w.kom(1)->count(), 5);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Ergebnis"));
        QCOMPARE(w.findChild<QTableView *>(QStringLiteral("datali")), w.raster());
        // Before any button is clicked, the model has no rows.
        QCOMPARE(w.modell()->rowCount(), 0);
        QVERIFY(w.raster()->isSortingEnabled());
        QCOMPARE(w.raster()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("hilfe"))->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("ok"))->text(), QStringLiteral("&Listen"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("beenden"))->text(), QStringLiteral("&Schließen"));
    }

    void knoepfeFuellenRasterUndLabel()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        KB_Gruppierungen w(c.ctx);
        // The tester is attached before the first result, so every reset and sort of the model
        // later in this slot is checked by QtTest.
        QAbstractItemModelTester tester(w.modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.show();

        w.knopf(KB_Gruppierungen::Kopfzahl, 1)->click();
        QCOMPARE(w.ergebnisLabel()->text(), QStringLiteral("Ergebnis (Gruppe)"));
        QCOMPARE(beschriftungen(w.modell()->liste()), (L{"Gruppe", "Anzahl"}));
        // "MELKENDE" is shown because it sorts before "Melkende" by code point ('E' before 'e');
        // Trocken counts 1 because the departed Dora is left out.
        QCOMPARE(w.modell()->liste().zeilen(), (QList<L>{{"MELKENDE", "2"}, {"Trocken", "1"}}));
        // The busy indicator must be back at depth zero once the button has finished.
        QCOMPARE(c.ui.busyDepth, 0);

        // AnzLakt: a header click sorts 9 before 10, as numbers.
        w.knopf(KB_Gruppierungen::Kopfzahl, 6)->click();
        // The stock's lactation counts are 9, 10 and 2; as text "9" would sort above "10", so 10
        // coming first in descending order proves a numeric sort.
        w.raster()->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(w.modell()->liste().zeilen().at(0), (L{"10", "1"}));
        w.raster()->sortByColumn(0, Qt::AscendingOrder);
        // In ascending order the rows are 2, 9, 10, so 9 is in row 1.
        QCOMPARE(w.modell()->liste().zeilen().at(1), (L{"9", "1"}));
        // The count column is right-aligned through TextAlignmentRole.
        QCOMPARE(w.modell()->data(w.modell()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                 Qt::AlignRight);

        // Treatments per Gruppe: the row total under Buchungen, columns J and N.
        w.kom(2)->setCurrentIndex(w.kom(2)->findText(QStringLiteral("Gruppe")));
        // Only Anna's two treatments carry the "Melkende" spelling, because Berta has none;
        // Carla's single treatment makes the Trocken row.
        w.knopf(KB_Gruppierungen::Auswertung, 11)->click();
        QCOMPARE(w.ergebnisLabel()->text(), QStringLiteral("Ergebnis (Behandl/Arzt JN)"));
        QCOMPARE(beschriftungen(w.modell()->liste()), (L{"Gruppe", "Buchungen", "J", "N"}));
        QCOMPARE(w.modell()->liste().zeilen(), (QList<L>{{"Melkende", "2", "1", "1"}, {"Trocken", "1", "1", ""}}));

        // Costs by the first entry of kom(0), Lebensnr.
        w.knopf(KB_Gruppierungen::Kosten, 5)->click();
        QCOMPARE(beschriftungen(w.modell()->liste()), (L{"Lebensnr", "Buchungen", "Kosten_Behandlung", "Durchschnitt"}));
        // DE 1 has two bookings totalling 20 with a mean of 10; DE 3's single booking has no cost,
        // so its sum and mean are empty.
        QCOMPARE(w.modell()->liste().zeilen(), (QList<L>{{"DE 1", "2", "20", "10"}, {"DE 3", "1", "", ""}}));

        // An edit changes the display only.
        QVERIFY(w.modell()->setData(w.modell()->index(0, 2), QStringLiteral("999")));
        QCOMPARE(c.db().scalar(QStringLiteral("select sum(Kosten) from Gesundheitsdaten")).toDouble(), 20.0);

        // A button without rows shows the columns only.
        w.knopf(KB_Gruppierungen::Kopfzahl, 5)->click();
        // Kopfzahl 5 (Abnehmer) counts only departed animals, so Dora gives one row; once she is
        // deleted, the same button gives no rows but keeps both columns.
        QCOMPARE(w.modell()->rowCount(), 1);
        c.db().exec(QStringLiteral("delete from Tierdaten where ID = 4"));
        w.knopf(KB_Gruppierungen::Kopfzahl, 5)->click();
        QCOMPARE(w.modell()->rowCount(), 0);
        QCOMPARE(w.modell()->columnCount(), 2);
    }

    void bestandsalterNachDerUhr()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        // The clock is set to 2009-01-01 and the working date to 2011, so the ages must follow the
        // clock: Anna 1, Carla 2 and Berta 3 (2009 - 2006), each in its StallPlatz column.
        c.clock.set(QDate(2009, 1, 1).startOfDay());
        c.ctx.Arbeitsdatum = QStringLiteral("15.06.2011");
        KB_Gruppierungen w(c.ctx);
        w.knopf(KB_Gruppierungen::Bestandsalter, 0)->click();
        QCOMPARE(w.ergebnisLabel()->text(), QStringLiteral("Ergebnis (Bestandsalter nach Jahren)"));
        QCOMPARE(beschriftungen(w.modell()->liste()), (L{"Alter_Jahre", "A1", "B2"}));
        // Born 31.12.2008: one year old on 1 January.
        QCOMPARE(w.modell()->liste().zeilen(), (QList<L>{{"1", "1", ""}, {"2", "", "1"}, {"3", "1", ""}}));
    }

    void listenGibtDasRasterWeiter()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        KB_Gruppierungen w(c.ctx);
        int geoeffnet = 0;
        // ergebnisOeffnen is replaced so that no viewer opens, and only the calls are counted.
        w.ergebnisOeffnen = [&](AppContext &, QWidget *) { ++geoeffnet; };
        const QString datei = output::ergebnisdateiPfad(c.ctx.Programmpfad);

        // Nothing shown yet: the message, no file.
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(c.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
        QCOMPARE(geoeffnet, 0);
        QVERIFY(!QFile::exists(datei));

        w.knopf(KB_Gruppierungen::Kopfzahl, 0)->click();
        w.raster()->sortByColumn(0, Qt::DescendingOrder);
        // StallPlatz counts are A1 2 and B2 1; after the descending sort B2 comes first, and the
        // edit puts 7 in its count, so the file must mirror the grid as displayed, not the query.
        w.modell()->setData(w.modell()->index(0, 1), QStringLiteral("7"));
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(geoeffnet, 1);
        const output::ErgebnislisteGeladen g = output::ergebnislisteLaden(datei);
        QVERIFY(g.gelesen);
        QCOMPARE(beschriftungen(g.liste), (L{"StallPlatz", "Anzahl"}));
        // Column keys and alignments survive the round trip through the result file.
        QCOMPARE(g.liste.spalten().at(1).schluessel, QStringLiteral("Anzahl"));
        QCOMPARE(g.liste.spalten().at(0).ausrichtung, int(output::Links));
        QCOMPARE(g.liste.spalten().at(1).ausrichtung, int(output::Rechts));
        QCOMPARE(g.liste.zeilen(), (QList<L>{{"B2", "7"}, {"A1", "2"}}));
        // The window keeps its result.
        QCOMPARE(w.modell()->rowCount(), 2);
    }

    void abgelehnteAbfrageBehaeltDasErgebnis()
    {
        test::TestContext c;
        herdeAnlegen(c.db());
        KB_Gruppierungen w(c.ctx);
        w.knopf(KB_Gruppierungen::Kopfzahl, 1)->click();
        // Dropping Besamung makes the first Auswertung button fail, because it reads
        // inseminations; the log is cleared so that only the new message is counted.
        c.db().exec(QStringLiteral("drop table Besamung"));
        c.ui.clear();
        w.knopf(KB_Gruppierungen::Auswertung, 0)->click();
        // Exactly one critical message is shown, while the label and the two rows of the previous
        // Gruppe result stay as they were.
        QCOMPARE(c.ui.shown.size(), 1);
        QCOMPARE(c.ui.shown.at(0).icon, Ui::Icon::Critical);
        QVERIFY(c.ui.lastText().startsWith(QStringLiteral("Die Daten der Auswertung konnten nicht gelesen werden.\n\n")));
        QCOMPARE(w.ergebnisLabel()->text(), QStringLiteral("Ergebnis (Gruppe)"));
        QCOMPARE(w.modell()->rowCount(), 2);
        // The busy indicator is released on failure too.
        QCOMPARE(c.ui.busyDepth, 0);
    }

    void hilfeUndSchliessen()
    {
        test::TestContext c;
        KB_Gruppierungen w(c.ctx);
        int hilfe = 0;
        // hilfeOeffnen is replaced with a counter; the click must also set the help key to the
        // window's name.
        w.hilfeOeffnen = [&](AppContext &, QWidget *) { ++hilfe; };
        w.show();
        w.findChild<QPushButton *>(QStringLiteral("hilfe"))->click();
        QCOMPARE(hilfe, 1);
        QCOMPARE(c.ctx.Hilfeschluessel, QStringLiteral("KB_Gruppierungen"));
        w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        // The close button hides the window.
        QVERIFY(!w.isVisible());
        // Reopened: the first entries and an empty result again.
        KB_Gruppierungen neu(c.ctx);
        QCOMPARE(neu.ergebnisLabel()->text(), QStringLiteral("Ergebnis"));
        QCOMPARE(neu.kom(0)->currentIndex(), 0);
        // A fresh window's model has no columns at all, unlike a button without rows, which still
        // shows its columns.
        QCOMPARE(neu.modell()->columnCount(), 0);
    }

    void eingetragen()
    {
        // fensterRegistrieren must register this window under the name "KB_Gruppierungen".
        WindowRegistry r;
        fensterRegistrieren(r);
        QVERIFY(r.has(QStringLiteral("KB_Gruppierungen")));
    }
};

// QTEST_MAIN supplies the application and main; the moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(GruppierungenFensterTest)
#include "test_kb_gruppierungen.moc"
