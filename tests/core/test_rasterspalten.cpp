// Ear-tag and date columns of the program's tables: which columns they are, and the default width
// they open with next to widths the user saved.
#include "core/spaltenbreiten.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/rasterspalten.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kerfa;

// QtTest runs each private slot as a test; spaltenart_data supplies the rows that spaltenart
// fetches by column name.
class RasterspaltenTest : public QObject
{
    Q_OBJECT

private slots:
    void spaltenart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("art");
        // The enum values are stored as int so they can serve as QTest column data.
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
        // An empty name falls into Sonstige.
        QTest::newRow("leer") << QString() << s;
    }

    void spaltenart()
    {
        QFETCH(QString, name);
        QFETCH(int, art);
        // The namespace is written out because the slot of the same name would otherwise hide the
        // free function.
        QCOMPARE(int(kerfa::spaltenart(name)), art);
    }

    void breitenOhneGespeicherte()
    {
        QStandardItemModel modell(1, 5);
        modell.setHorizontalHeaderLabels({QStringLiteral("Lebensnr"), QStringLiteral("Name"), QStringLiteral("Datum"),
                                          QStringLiteral("LNr_Bulle"), QStringLiteral("Bemerkung")});
        QTableView tabelle;
        tabelle.setModel(&modell);
        // Defaults are measured before any width is set; Sonstige has no default width and gives
        // 0.
        const int ohrmarke = spaltenbreiteFuer(&tabelle, Spaltenart::Ohrmarke);
        const int datum = spaltenbreiteFuer(&tabelle, Spaltenart::Datum);
        QCOMPARE(spaltenbreiteFuer(&tabelle, Spaltenart::Sonstige), 0);
        // Every column starts at 50, below the ear-tag default, so column 0 is widened; columns 1
        // and 4 are neither ear-tag nor date columns and stay at 50.
        for (int c = 0; c < 5; ++c)
            tabelle.setColumnWidth(c, 50);
        tabelle.setColumnWidth(3, 40);
        tabelle.setColumnWidth(2, datum + 30);
        // Column 3 keeps the width the user saved; a wider default stays as it is.
        ohrmarkenUndDatenZeigen(&tabelle, {3});
        QCOMPARE(tabelle.columnWidth(0), ohrmarke);
        QCOMPARE(tabelle.columnWidth(1), 50);
        QCOMPARE(tabelle.columnWidth(2), datum + 30);
        QCOMPARE(tabelle.columnWidth(3), 40);
        QCOMPARE(tabelle.columnWidth(4), 50);
        // Narrowed below the date default, column 2 is widened to it on the next call, so only
        // widths under the default are raised.
        tabelle.setColumnWidth(2, 50);
        ohrmarkenUndDatenZeigen(&tabelle, {3});
        QCOMPARE(tabelle.columnWidth(2), datum);
    }

    // The default width comes from the font: the longest ear tag and date fit with the cell's
    // margins and grid line, and the width follows a larger font. It is no fixed figure: far
    // below the width every other column of the herd grid opens with.
    void breiteAusDerSchrift()
    {
        QStandardItemModel modell(2, 2);
        modell.setHorizontalHeaderLabels({QStringLiteral("Lebensnr"), QStringLiteral("Datum")});
        modell.setData(modell.index(0, 0), QStringLiteral("DE 01 234 56789"));
        modell.setData(modell.index(1, 0), QStringLiteral("DE0700001234567"));
        modell.setData(modell.index(0, 1), QStringLiteral("28.08.2009"));
        QTableView tabelle;
        tabelle.setModel(&modell);
        // Starting at 20 forces both columns to be widened to their defaults.
        for (int c = 0; c < 2; ++c)
            tabelle.setColumnWidth(c, 20);
        ohrmarkenUndDatenZeigen(&tabelle);
        const QFontMetrics fm(tabelle.font());
        for (int r = 0; r < 2; ++r) {
            const QModelIndex i = modell.index(r, 0);
            QStyleOptionViewItem option;
            option.initFrom(&tabelle);
            // The delegate's size hint plus one pixel for the grid line must fit each ear-tag
            // cell.
            QVERIFY(tabelle.itemDelegate()->sizeHint(option, i).width() + 1 <= tabelle.columnWidth(0));
        }
        QVERIFY(fm.horizontalAdvance(QStringLiteral("DE0700001234567")) < tabelle.columnWidth(0));
        QVERIFY(tabelle.columnWidth(0) < fm.horizontalAdvance(QStringLiteral("DE0700001234567")) + 30);
        QVERIFY(fm.horizontalAdvance(QStringLiteral("28.08.2009")) < tabelle.columnWidth(1));
        // The upper bound uses "00.00.0000", the date pattern itself, rather than the sample date.
        QVERIFY(tabelle.columnWidth(1) < fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 30);
        QVERIFY(tabelle.columnWidth(0) < standardbreite(&tabelle, Spaltenbreiten::StandardTwips));

        QFont gross = tabelle.font();
        // Doubling the pixel size must raise the date default by more than 30 pixels.
        gross.setPixelSize(QFontInfo(tabelle.font()).pixelSize() * 2);
        QTableView grosse;
        grosse.setFont(gross);
        grosse.setModel(&modell);
        QVERIFY(spaltenbreiteFuer(&grosse, Spaltenart::Datum) > spaltenbreiteFuer(&tabelle, Spaltenart::Datum) + 30);
    }

    // After tabelleNimmtZuwachs the window's minimum is its current size; growing it by 100 by 40
    // gives the whole gain to the table, moves the widget beside the table right by 100, leaves
    // the widgets above in place, and resizing back restores every geometry.
    void tabelleNimmtDenZuwachs()
    {
        QWidget fenster;
        fenster.resize(400, 300);
        // Children are owned by fenster and deleted with it.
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

// QTEST_MAIN provides main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(RasterspaltenTest)
#include "test_rasterspalten.moc"
