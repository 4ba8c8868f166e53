// Ear-tag and date columns of the program's tables: which columns they are, and the default width
// they open with next to widths the user saved.
#include "core/spaltenbreiten.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/rasterspalten.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kerfa;

class RasterspaltenTest : public QObject
{
    Q_OBJECT

private slots:
    void spaltenart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("art");
        const auto o = int(Spaltenart::Ohrmarke), d = int(Spaltenart::Datum), s = int(Spaltenart::Sonstige);
        QTest::newRow("Lebensnr") << QStringLiteral("Lebensnr") << o;
        QTest::newRow("LNr_Bulle") << QStringLiteral("LNr_Bulle") << o;
        QTest::newRow("LNrKalb") << QStringLiteral("LNrKalb") << o;
        QTest::newRow("Mutter-LNr") << QStringLiteral("Mutter-LNr") << o;
        QTest::newRow("Lebensnummer") << QStringLiteral("Lebensnummer") << o;
        QTest::newRow("Datum") << QStringLiteral("Datum") << d;
        QTest::newRow("Kalbedatum") << QStringLiteral("Kalbedatum") << d;
        QTest::newRow("Kalbung_Termin") << QStringLiteral("Kalbung_Termin") << d;
        QTest::newRow("Name_Bulle") << QStringLiteral("Name_Bulle") << s;
        QTest::newRow("Laktation") << QStringLiteral("Laktation") << s;
        QTest::newRow("leer") << QString() << s;
    }

    void spaltenart()
    {
        QFETCH(QString, name);
        QFETCH(int, art);
        QCOMPARE(int(kerfa::spaltenart(name)), art);
    }

    void breitenOhneGespeicherte()
    {
        QStandardItemModel modell(1, 5);
        modell.setHorizontalHeaderLabels({QStringLiteral("Lebensnr"), QStringLiteral("Name"), QStringLiteral("Datum"),
                                          QStringLiteral("LNr_Bulle"), QStringLiteral("Bemerkung")});
        QTableView tabelle;
        tabelle.setModel(&modell);
        const int standard = standardbreite(&tabelle, Spaltenbreiten::StandardTwips);
        for (int c = 0; c < 5; ++c)
            tabelle.setColumnWidth(c, 50);
        tabelle.setColumnWidth(3, 40);
        tabelle.setColumnWidth(2, standard + 30);
        // Column 3 keeps the width the user saved; a wider default stays as it is.
        ohrmarkenUndDatenZeigen(&tabelle, {3});
        QCOMPARE(tabelle.columnWidth(0), standard);
        QCOMPARE(tabelle.columnWidth(1), 50);
        QCOMPARE(tabelle.columnWidth(2), standard + 30);
        QCOMPARE(tabelle.columnWidth(3), 40);
        QCOMPARE(tabelle.columnWidth(4), 50);
        // A 15-character ear tag fits that width.
        QVERIFY(tabelle.fontMetrics().horizontalAdvance(QStringLiteral("DE0700001234567")) + 8 <= standard);
    }

    void tabelleNimmtDenZuwachs()
    {
        QWidget fenster;
        fenster.resize(400, 300);
        auto *tabelle = new QTableView(&fenster);
        tabelle->setGeometry(10, 100, 300, 150);
        auto *rechts = new QWidget(&fenster);
        rechts->setGeometry(320, 100, 60, 30);
        auto *oben = new QWidget(&fenster);
        oben->setGeometry(10, 10, 300, 60);
        auto *obenRechts = new QWidget(&fenster);   // a row of controls above the table
        obenRechts->setGeometry(320, 10, 60, 30);
        tabelleNimmtZuwachs(&fenster, tabelle);
        fenster.show();
        QCOMPARE(fenster.minimumSize(), QSize(400, 300));
        fenster.resize(500, 340);
        QCOMPARE(tabelle->geometry(), QRect(10, 100, 400, 190));
        QCOMPARE(rechts->geometry(), QRect(420, 100, 60, 30));
        QCOMPARE(oben->geometry(), QRect(10, 10, 300, 60));
        QCOMPARE(obenRechts->geometry(), QRect(320, 10, 60, 30));
        fenster.resize(400, 300);
        QCOMPARE(tabelle->geometry(), QRect(10, 100, 300, 150));
        QCOMPARE(rechts->geometry(), QRect(320, 100, 60, 30));
    }
};

QTEST_MAIN(RasterspaltenTest)
#include "test_rasterspalten.moc"
