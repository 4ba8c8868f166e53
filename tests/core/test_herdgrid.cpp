/*
 * Checks that a MemoryHerdGrid built from column names and rows starts on row 1, reads the current
 * row's fields by column name regardless of case, and moves its current row only when a find by
 * criterion succeeds.
 */
#include "core/herdgrid.h"

#include <gtest/gtest.h>

using kerfa::MemoryHerdGrid;

TEST(MemoryHerdGrid, FindsByCriterionAndMovesCurrentRow)
{
    MemoryHerdGrid g({QStringLiteral("ID"), QStringLiteral("TierName"), QStringLiteral("Geschlecht"), QStringLiteral("AnzLakt")},
                     {{1, QStringLiteral("Anna"), QStringLiteral("W"), 2},
                      {2, QStringLiteral("Bodo"), QStringLiteral("M"), 0},
                      {3, QStringLiteral("Cilly"), QStringLiteral("W"), 0},
                      {4, QStringLiteral("Dora"), QStringLiteral("W"), 1}});
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.current(QStringLiteral("tiername")).toString(), QStringLiteral("Anna"));
    // Anna in row 1 also has AnzLakt 2 but is skipped, so findNext starts after the current row
    // and lands on Dora in row 4; the second search finds nothing and leaves the row at 4.
    EXPECT_TRUE(g.findNext(QStringLiteral("AnzLakt <> 0")));
    EXPECT_EQ(g.currentRow(), 4);
    EXPECT_FALSE(g.findNext(QStringLiteral("AnzLakt <> 0")));
    EXPECT_EQ(g.currentRow(), 4);
    EXPECT_TRUE(g.findPrevious(QStringLiteral("Geschlecht = 'W' and AnzLakt = 0")));
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_TRUE(g.findFirst(QStringLiteral("Geschlecht = 'M'")));
    EXPECT_EQ(g.currentRow(), 2);
    // A criterion naming a column the grid lacks finds nothing.
    EXPECT_FALSE(g.findFirst(QStringLiteral("Unbekannt = 1")));
}
