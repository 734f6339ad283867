/*
 * Drives a grid of square cells through sizing, marking, listing and clearing, and a small stroke
 * position record through its resets. The grid tests size a grid with init, mark it by cell or by
 * rectangle and compare the marks as pixel rectangles, so both the choice of cells and their order
 * are checked. Marks and the record of which marks were already handed out are separate state:
 * taking new marks leaves them listed, while clear drops both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/geometry/cell_grid.h"
#include "engine/geometry/stroke_position.h"

namespace {

using tolv::CCellGrid;
using tolv::TRect;

std::vector<TRect> cellGridMarked(const CCellGrid& grid)
{
    std::vector<TRect> list;
    grid.listMarked(list);
    return list;
}

TEST(CellGrid, SizesItselfInWholeCells)
{
    CCellGrid grid;
    EXPECT_EQ(grid.columns, 1);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.cellSize(), 128);
    // A partly covered cell counts as a whole one: 300 / 128 = 2.3 gives 3 columns and 130 / 128
    // gives 2 rows.
    grid.init(300, 130, 128);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 2);
    grid.markCell(2, 1, 1);
    grid.init(256, 256, 0); // a cell size of 0 changes nothing, the mark included
    EXPECT_EQ(grid.columns, 3);
    // Cell (2, 1) starts at (2 x 128, 1 x 128) and is listed at full size, though the area itself
    // ends at 300 x 130.
    EXPECT_EQ(cellGridMarked(grid), std::vector<TRect>{TRect(256, 128, 128, 128)});
    grid.init(256, 256, 64); // a new size starts empty
    EXPECT_EQ(grid.columns, 4);
    EXPECT_TRUE(grid.isEmpty());
}

TEST(CellGrid, MarksEveryCellARectangleTouches)
{
    struct Case {
        TRect r;
        std::vector<TRect> cells;
    };
    // Every grid here has 3 columns and 2 rows. The first rectangle covers pixels 127 and 128 on
    // both axes, one in each of four cells. The second ends at x = -101, which a division
    // truncating towards zero would wrongly put in column 0.
    const Case cases[] = {
        {TRect(127, 127, 2, 2),
         {TRect(0, 0, 128, 128), TRect(128, 0, 128, 128), TRect(0, 128, 128, 128), TRect(128, 128, 128, 128)}},
        {TRect(-200, 0, 100, 10), {}},
        {TRect(), {}},
        {TRect(-10, 250, 20, 100), {TRect(0, 128, 128, 128)}}, // the part left of 0 falls off the grid
        {TRect(300, 0, 500, 1), {TRect(256, 0, 128, 128)}},    // cells beyond the grid are skipped
        {TRect(128, 0, 128, 128), {TRect(128, 0, 128, 128)}},  // exact cell, no spill into the next
    };
    for (const Case& c : cases) {
        CCellGrid grid;
        grid.init(300, 200, 128);
        grid.markRect(c.r);
        EXPECT_EQ(cellGridMarked(grid), c.cells) << c.r.x << "," << c.r.y << "," << c.r.w << "," << c.r.h;
    }
}

TEST(CellGrid, BoundsAndListsFollowTheMarks)
{
    CCellGrid grid;
    grid.init(512, 512, 128);
    // Starts with a non-null value to show that an empty grid overwrites it.
    TRect bounds(1, 2, 3, 4);
    grid.markedBounds(bounds);
    EXPECT_TRUE(bounds.isNull());
    EXPECT_TRUE(grid.isEmpty());

    grid.markCell(2, 0, 1);
    grid.markCell(0, 1, 1);
    grid.markCell(-1, 0, 1);
    grid.markCell(0, 4, 1);
    grid.markedBounds(bounds);
    // The bounds enclose columns 0 to 2 and rows 0 to 1, unmarked cells included; the two marks
    // outside the 4 x 4 grid add nothing.
    EXPECT_EQ(bounds, TRect(0, 0, 384, 256));
    EXPECT_FALSE(grid.isEmpty());
    // Row by row, left to right: (2, 0) comes before (0, 1).
    EXPECT_EQ(cellGridMarked(grid), (std::vector<TRect>{TRect(256, 0, 128, 128), TRect(0, 128, 128, 128)}));

    grid.markCell(2, 0, 0);
    EXPECT_EQ(cellGridMarked(grid), std::vector<TRect>{TRect(0, 128, 128, 128)});
}

TEST(CellGrid, HandsOutEachCellOnceUntilCleared)
{
    CCellGrid grid;
    grid.init(512, 512, 128);
    std::vector<TRect> taken{TRect(9, 9, 9, 9)};
    grid.markRect(10, 10, 5, 5);
    grid.takeNewlyMarked(taken);
    EXPECT_EQ(taken, std::vector<TRect>{TRect(0, 0, 128, 128)});
    grid.takeNewlyMarked(taken);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(cellGridMarked(grid).size(), 1u);

    grid.markRect(100, 10, 100, 5); // one old cell, one new
    grid.takeNewlyMarked(taken);
    EXPECT_EQ(taken, std::vector<TRect>{TRect(128, 0, 128, 128)});

    // Without the clear, cell (0, 0) would count as already taken and the next take would return
    // nothing.
    grid.clear();
    EXPECT_TRUE(grid.isEmpty());
    grid.markRect(10, 10, 5, 5);
    grid.takeNewlyMarked(taken);
    EXPECT_EQ(taken, std::vector<TRect>{TRect(0, 0, 128, 128)});
}

TEST(CellGrid, FallsBackToOneInlineCellWhenMemoryIsShort)
{
    CCellGrid grid;
    // With 0 the very next allocation fails; -1 must follow to lift the limit, or the init at the
    // end of this test would fail too.
    tolv::failPixelAllocationsAfter(0);
    grid.init(1000, 1000, 64);
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_EQ(grid.columns, 1);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.cellSize(), 128);
    EXPECT_EQ(grid.width, 128);
    grid.markRect(100, 100, 500, 500);
    EXPECT_EQ(cellGridMarked(grid), std::vector<TRect>{TRect(0, 0, 128, 128)});
    grid.releaseCells(); // the inline cell is not freed
    EXPECT_EQ(grid.cells, nullptr);
    EXPECT_TRUE(grid.isEmpty());
    grid.init(300, 130, 128);
    EXPECT_EQ(grid.columns, 3);
}

TEST(CellGrid, RefusesSizesThatDoNotMakeAGrid)
{
    CCellGrid grid;
    grid.init(-300, 100, 128);
    EXPECT_EQ(grid.columns, 1);
    EXPECT_EQ(grid.width, 128);
    // The cell count is about 2^62; in 32 bits it would wrap to 1 and look like a tiny, valid
    // grid.
    grid.init(INT32_MAX, INT32_MAX, 1); // far too many cells: refused, not wrapped
    EXPECT_EQ(grid.columns, 1);
    tolv::clearOutOfMemory();
}

TEST(StrokePosition, ResetForgetsPositionsAndInitRaisesTheFlag)
{
    tolv::TStrokePosition p;
    EXPECT_EQ(p.lastX, -99999);
    EXPECT_EQ(p.prevY, -99999);
    EXPECT_EQ(p.flag, 0);
    // Dirty values first, so that the zeros below must come from init and not from construction.
    p.lead64[1] = 5;
    p.leadBytes[15] = 7;
    p.lastX = 3;
    p.prevY = 4;
    p.init();
    EXPECT_EQ(p.flag, 1);
    EXPECT_EQ(p.lead64[1], 0);
    EXPECT_EQ(p.leadBytes[15], 0);
    EXPECT_EQ(p.lastX, -99999);
    EXPECT_EQ(p.prevY, -99999);
    p.reset();
    EXPECT_EQ(p.flag, 1);
}

} // namespace
