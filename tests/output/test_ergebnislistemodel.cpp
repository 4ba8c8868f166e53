// The result list's table model without a window: the model tester watches every change while
// the grid's actions (sort by a caption click, edit a cell, delete rows) run on it.
#include "output/ergebnislistemodel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace kerfa::output;

namespace {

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
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setListe(dreiZeilen());
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.spaltentypen(), (QList<int>{Datum, Zahl, Text}));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Betrag"));
    EXPECT_EQ(m.headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignHCenter | Qt::AlignVCenter);

    m.sort(0);
    EXPECT_EQ(spalte(m, 0), (QStringList{QStringLiteral("20.12.2008"), QStringLiteral("15.01.2009"), QStringLiteral("01.02.2009")}));
    m.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(spalte(m, 1), (QStringList{QStringLiteral("100,00"), QStringLiteral("12,5"), QStringLiteral("3,00")}));

    // A cell stays one line of text.
    EXPECT_TRUE(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.setData(m.index(0, 2), QStringLiteral("Neu\tname\nzwei")));
    EXPECT_EQ(m.liste().zeilen().at(0).at(2), QStringLiteral("Neu name zwei"));
    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("x"), Qt::DisplayRole));

    EXPECT_TRUE(m.removeRows(0, 2));
    EXPECT_FALSE(m.removeRows(1, 1));
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.liste().zeilen().at(0).at(2), QStringLiteral("Alma"));
}

TEST(ErgebnislisteModel, NimmtDieSpaltentypenDesBerichts)
{
    ErgebnislisteModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Ergebnisliste l = dreiZeilen();
    l.zeilen().removeLast();
    // Two rows derive no types; the report's types still sort the dates as dates.
    m.setListe(l);
    EXPECT_EQ(m.spaltentypen(), (QList<int>{Text, Text, Text}));
    m.setListe(l, {Datum});
    EXPECT_EQ(m.spaltentypen(), (QList<int>{Datum, Text, Text}));
    m.sort(0);
    EXPECT_EQ(spalte(m, 0), (QStringList{QStringLiteral("15.01.2009"), QStringLiteral("01.02.2009")}));
    m.setListe(Ergebnisliste());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}
