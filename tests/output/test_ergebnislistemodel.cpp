// The result list's table model without a window: the model tester watches every change while
// the grid's actions (sort by a caption click, edit a cell, delete rows) run on it.
#include "output/ergebnislistemodel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace kerfa::output;

namespace {

// Builds three rows whose dates and amounts are out of order as text, so each sort below shows
// whether the column is compared by its type; the amount column is right-aligned and the name
// column centred.
Ergebnisliste dreiZeilen()
{
    Ergebnisliste l;
    l.spalteHinzufuegen(QStringLiteral("d"), QStringLiteral("Datum"));
    l.spalteHinzufuegen(QStringLiteral("b"), QStringLiteral("Betrag"), Rechts);
    l.spalteHinzufuegen(QStringLiteral("n"), QStringLiteral("Name"), Zentriert);
    l.zeileHinzufuegen(QStringLiteral("01.02.2009\t12,5\tKuh 12"));
    l.zeileHinzufuegen(QStringLiteral("15.01.2009\t3,00\tAlma"));
    l.zeileHinzufuegen(QStringLiteral("20.12.2008\t100,00\tBerta"));
    return l;
}

// Collects the display text of column s from top to bottom, so a sort result can be compared as
// one list.
QStringList spalte(const ErgebnislisteModel &m, int s)
{
    QStringList aus;
    for (int z = 0; z < m.rowCount(); ++z)
        aus << m.data(m.index(z, s)).toString();
    return aus;
}

} // namespace

TEST(ErgebnislisteModel, SortiertBearbeitetUndLoeschtUnterDemModelltester)
{
    ErgebnislisteModel m;
    // With Fatal reporting the tester aborts the test at the first signal or index that breaks the
    // model rules, during every later step.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setListe(dreiZeilen());
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    // Derived from the three rows: every cell of the first column is a date, of the second a
    // German number, and "Kuh 12" makes the third text.
    EXPECT_EQ(m.spaltentypen(), (QList<int>{Datum, Zahl, Text}));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Betrag"));
    // The vertical caption is the row number counted from 1, so row index 2 shows 3.
    EXPECT_EQ(m.headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignHCenter | Qt::AlignVCenter);

    // As dates the order is 20.12.2008, 15.01.2009, 01.02.2009; as text "01.02.2009" would have
    // come first.
    m.sort(0);
    EXPECT_EQ(spalte(m, 0), (QStringList{QStringLiteral("20.12.2008"), QStringLiteral("15.01.2009"), QStringLiteral("01.02.2009")}));
    // As numbers, descending gives 100,00, 12,5, 3,00; descending text order would have put "3,00"
    // first and "100,00" last.
    m.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(spalte(m, 1), (QStringList{QStringLiteral("100,00"), QStringLiteral("12,5"), QStringLiteral("3,00")}));

    // A cell stays one line of text.
    EXPECT_TRUE(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
    // Row 0 is now Berta's row; the tab and the line break each become a space in the stored cell.
    EXPECT_TRUE(m.setData(m.index(0, 2), QStringLiteral("Neu\tname\nzwei")));
    EXPECT_EQ(m.liste().zeilen().at(0).at(2), QStringLiteral("Neu name zwei"));
    // Only the edit role writes; a write in the display role is refused.
    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("x"), Qt::DisplayRole));

    // After the descending sort the rows are Berta, Kuh 12, Alma, so deleting two rows from row 0
    // leaves Alma's row.
    EXPECT_TRUE(m.removeRows(0, 2));
    // Row 1 no longer exists in the one-row model, so the call fails and the row count stays 1.
    EXPECT_FALSE(m.removeRows(1, 1));
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.liste().zeilen().at(0).at(2), QStringLiteral("Alma"));
}

TEST(ErgebnislisteModel, NimmtDieSpaltentypenDesBerichts)
{
    ErgebnislisteModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Ergebnisliste l = dreiZeilen();
    // Drops the 20.12.2008 row, leaving two rows.
    l.zeilen().removeLast();
    // Two rows derive no types; the report's types still sort the dates as dates.
    m.setListe(l);
    EXPECT_EQ(m.spaltentypen(), (QList<int>{Text, Text, Text}));
    // The report's type list covers only the first column; the columns it leaves out stay Text.
    m.setListe(l, {Datum});
    EXPECT_EQ(m.spaltentypen(), (QList<int>{Datum, Text, Text}));
    m.sort(0);
    // The date type sorts 15.01.2009 before 01.02.2009, the reverse of their text order.
    EXPECT_EQ(spalte(m, 0), (QStringList{QStringLiteral("15.01.2009"), QStringLiteral("01.02.2009")}));
    // An empty list clears the model to no rows and no columns.
    m.setListe(Ergebnisliste());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}

namespace {

// A list with what sorting has to tell apart: dates and non-dates, German numbers, texts that
// differ only in case or umlauts, repeated values (a stable sort keeps their order), cells
// with escaped characters and empty cells.
Ergebnisliste gemischteListe()
{
    Ergebnisliste l;
    l.spalteHinzufuegen(QStringLiteral("d"), QStringLiteral("Datum"));
    l.spalteHinzufuegen(QStringLiteral("b"), QStringLiteral("Betrag"), Rechts);
    l.spalteHinzufuegen(QStringLiteral("n"), QStringLiteral("Name"), Zentriert);
    l.spalteHinzufuegen(QStringLiteral("k"), QStringLiteral("Kennung"));
    const QStringList namen{QStringLiteral("Alma"), QStringLiteral("alma"), QStringLiteral("Älma"), QStringLiteral("Berta"),
                            QStringLiteral("Kuh 12"), QStringLiteral("Kuh 2"), QString(), QStringLiteral("a\tb\\c\nd")};
    // 300 rows, so every pattern below repeats many times and the sorts work on a larger list.
    for (int i = 0; i < 300; ++i) {
        // Every 17th row gets a non-date; the others build day i%28+1, month i%12+1 and year 20
        // followed by i%9 in two digits, e.g. i=1 gives "02.02.2001".
        const QString datum = i % 17 == 0 ? QStringLiteral("kein Datum")
                                          : QStringLiteral("%1.%2.20%3")
                                                .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                                .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                                .arg(i % 9, 2, 10, QLatin1Char('0'));
        // Every 13th row gets "-"; the others put (i%37)*3 before the comma and i%10 after it,
        // e.g. i=5 gives "15,5".
        const QString betrag = i % 13 == 0 ? QStringLiteral("-") : QStringLiteral("%1,%2").arg(i % 37 * 3).arg(i % 10);
        // Names repeat every 8 rows and the last column holds the loop index, so rows with equal
        // values elsewhere can still be told apart.
        l.zeileHinzufuegen(QStringList{datum, betrag, namen.at(i % namen.size()), QString::number(i)});
    }
    return l;
}

// Collects every display string row by row over all columns, so two models can be compared cell
// for cell.
QList<QStringList> alleZellen(const ErgebnislisteModel &m)
{
    QList<QStringList> out;
    for (int z = 0; z < m.rowCount(); ++z) {
        QStringList zeile;
        for (int s = 0; s < m.columnCount(); ++s)
            zeile << m.data(m.index(z, s)).toString();
        out << zeile;
    }
    return out;
}

} // namespace

// The grid shown from the result file gives the same rows as the grid holding the list, after
// every step the window offers: sorts by each column both ways, edits, deletes and sorts again.
TEST(ErgebnislisteModel, AusDerDateiGleichWieGehalten)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("gridli.txt"));
    const Ergebnisliste liste = gemischteListe();
    // The file is written first, so the second model can read the same rows back from disk.
    ASSERT_TRUE(ergebnislisteSpeichern(liste, pfad));

    ErgebnislisteModel gehalten;
    ErgebnislisteModel datei;
    QAbstractItemModelTester t1(&gehalten, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t2(&datei, QAbstractItemModelTester::FailureReportingMode::Fatal);
    gehalten.setListe(liste);
    // The returned struct says whether reading succeeded and carries a message, which is expected
    // to be empty here.
    const Ergebnisdatei::Geoeffnet g = datei.dateiOeffnen(pfad);
    ASSERT_TRUE(g.gelesen);
    EXPECT_TRUE(g.meldung.isEmpty()) << qPrintable(g.meldung);
    EXPECT_EQ(datei.spaltentypen(), gehalten.spaltentypen());
    // The last column holds only the plain integers of the loop index, so it is typed as a number
    // like the amounts.
    EXPECT_EQ(datei.spaltentypen(), (QList<int>{Datum, Zahl, Text, Zahl}));
    ASSERT_EQ(alleZellen(datei), alleZellen(gehalten));
    EXPECT_EQ(datei.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Betrag"));
    EXPECT_EQ(datei.data(datei.index(0, 2), Qt::TextAlignmentRole), gehalten.data(gehalten.index(0, 2), Qt::TextAlignmentRole));

    // Runs one step on both models in turn, then compares the displayed cells and the held lists,
    // labelling any failure with was.
    const auto beide = [&](const std::function<void(ErgebnislisteModel &)> &schritt, const char *was) {
        schritt(gehalten);
        schritt(datei);
        EXPECT_EQ(alleZellen(datei), alleZellen(gehalten)) << was;
        EXPECT_EQ(datei.liste(), gehalten.liste()) << was;
    };
    for (int s = 0; s < 4; ++s) {
        beide([s](ErgebnislisteModel &m) { m.sort(s); }, "aufsteigend");
        beide([s](ErgebnislisteModel &m) { m.sort(s, Qt::DescendingOrder); }, "absteigend");
    }
    beide([](ErgebnislisteModel &m) { m.setData(m.index(5, 2), QStringLiteral("Zora\tneu")); }, "bearbeitet");
    beide([](ErgebnislisteModel &m) { m.setData(m.index(7, 0), QStringLiteral("01.01.1990")); }, "Datum bearbeitet");
    // Deletes 25 rows starting at row 10: 300 rows become 275, and the next step leaves 274.
    beide([](ErgebnislisteModel &m) { m.removeRows(10, 25); }, "gelöscht");
    beide([](ErgebnislisteModel &m) { m.removeRows(m.rowCount() - 1, 1); }, "letzte gelöscht");
    for (int s : {2, 0, 1})
        beide([s](ErgebnislisteModel &m) { m.sort(s, Qt::DescendingOrder); }, "wieder sortiert");
    EXPECT_EQ(datei.rowCount(), 274);
    EXPECT_TRUE(spalte(datei, 0).contains(QStringLiteral("01.01.1990")));
    EXPECT_TRUE(spalte(datei, 2).contains(QStringLiteral("Zora neu")));
}

// A faulty or missing file gives the messages and rows of ergebnislisteLaden.
TEST(ErgebnislisteModel, FehlerhafteDateiWieBeimLaden)
{
    QTemporaryDir dir;
    // Case 0 declares three rows but holds rows of two, one and three fields; case 1 stops after
    // the columns; case 2 declares two columns but lists one; case 3 has a foreign first line;
    // case 4 ends its last row with a lone carriage return; case 5 is empty.
    const QList<QByteArray> inhalte{
        "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 2\r\na\tA\t0\r\nb\tB\t1\r\nZEILEN 3\r\n1\t2\r\n3\r\n4\t5\t6\r\n",
        "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 2\r\na\tA\t0\r\nb\tB\t1\r\n",
        "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 2\r\na\tA\t0\r\nZEILEN 1\r\n",
        "fremd\r\n",
        "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 1\r\na\tA\r\nZEILEN 2\r\nx\\ty\r\nletzte ohne Ende\r",
        "",
    };
    for (qsizetype i = 0; i <= inhalte.size(); ++i) {
        const QString pfad = dir.filePath(QStringLiteral("f%1.txt").arg(i));
        if (i < inhalte.size()) {   // the last case: no file
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhalte.at(i));
        }
        // The loader is the reference: for each case the model must report the same success flag
        // and message and hold the same list.
        const ErgebnislisteGeladen geladen = ergebnislisteLaden(pfad);
        ErgebnislisteModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const Ergebnisdatei::Geoeffnet g = m.dateiOeffnen(pfad);
        EXPECT_EQ(g.gelesen, geladen.gelesen) << i;
        EXPECT_EQ(g.meldung, geladen.meldung) << i;
        EXPECT_EQ(m.liste(), geladen.liste) << i;
    }
}
