// The herd grid's table model without a window: the model tester watches it while the grid
// loads, sorts and loses rows; cells, alignment and captions come from the grid.
#include "kerfafixture.h"

#include "mainwindow/herdgridmodel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::mainwindow;
using namespace kerfa::test;

namespace {

// Builds the fields of one female animal for f.tier. The three animals differ in ear tag, name and
// lactation count, so sorting by lactations puts them in a clearly different order.
db::Fields tier(const QString &lnr, const QString &name, int laktationen)
{
    return {{QStringLiteral("Lebensnr"), lnr},
            {QStringLiteral("TierName"), name},
            {QStringLiteral("Geschlecht"), QStringLiteral("W")},
            {QStringLiteral("AnzLakt"), laktationen}};
}

// Finds a column by its header caption, ignoring case, so the test does not depend on column
// order. Returns -1 when no caption matches, which the ASSERT_GE checks below then catch.
int spalteVon(const HerdGridModel &m, const QString &feld)
{
    for (int s = 0; s < m.columnCount(); ++s)
        if (m.headerData(s, Qt::Horizontal).toString().compare(feld, Qt::CaseInsensitive) == 0)
            return s;
    return -1;
}

} // namespace

TEST(HerdGridModel, FolgtDemRasterUnterDemModelltester)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
    f.start();
    KerfaHerdGrid &grid = f.logic->grid();
    HerdGridModel m(grid);
    // Forwarding the grid's reset to the model lets the load done by activate reach the model
    // before the tester inspects it.
    grid.onReset = [&m] { m.reset(); };
    // Fatal mode aborts the test at the first breach of the item-model contract found while the
    // grid loads, sorts or drops rows.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);

    f.tier(tier(QStringLiteral("DE 02"), QStringLiteral("Berta"), 3));
    f.tier(tier(QStringLiteral("DE 01"), QStringLiteral("Anna"), 12));
    f.tier(tier(QStringLiteral("DE 03"), QStringLiteral("Clara"), 1));
    f.logic->activate();
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), grid.columnCount());
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toInt(), 1);

    const int name = spalteVon(m, QStringLiteral("TierName"));
    const int lakt = spalteVon(m, QStringLiteral("AnzLakt"));
    ASSERT_GE(name, 0);
    ASSERT_GE(lakt, 0);
    for (int z = 0; z < m.rowCount(); ++z) {
        // Grid rows count from 1, so model row z shows grid row z + 1. Model row 0 is grid row 1.
        EXPECT_EQ(m.data(m.index(z, name)), grid.cell(z + 1, name));
        EXPECT_EQ(m.data(m.index(z, name), Qt::ToolTipRole), grid.cell(z + 1, name));
    }
    // Numbers stand right, texts take the view's own alignment.
    EXPECT_EQ(m.data(m.index(0, lakt), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(m.data(m.index(0, name), Qt::TextAlignmentRole).isValid());

    // Direction 2 sorts descending. Anna (12 lactations) comes first, Berta (3) second and Clara
    // (1) last. The test resets the model itself after the sort.
    grid.sort(lakt, 2);
    m.reset();
    EXPECT_EQ(m.data(m.index(0, name)).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(m.data(m.index(2, name)).toString(), QStringLiteral("Clara"));

    // removeRows takes 1-based grid rows. After the sort, {1} drops Anna and leaves Berta and
    // Clara.
    grid.removeRows({1});
    m.reset();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.data(m.index(0, name)).toString(), QStringLiteral("Berta"));
    // Two rows remain, so row 2 lies beyond the model and its data is an invalid QVariant.
    EXPECT_FALSE(m.data(m.index(2, name)).isValid());
}
