#include <gtest/gtest.h>

#include "engine/geometry/tile_marks.h"

namespace {

TEST(TileMarks, MarkTakeAndBounds)
{
    tolv::TTileMarks marks;
    EXPECT_EQ(marks.columns(), 1);
    marks.resize(300, 200, 128);
    EXPECT_EQ(marks.columns(), 3);
    EXPECT_EQ(marks.rows(), 2);
    EXPECT_TRUE(marks.bounds().isNull());

    // (120, 10, 10, 10) touches cells (0, 0) and (1, 0).
    marks.mark(120, 10, 10, 10);
    const std::vector<tolv::TRect> first = marks.takeNew();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], tolv::TRect(0, 0, 128, 128));
    EXPECT_EQ(first[1], tolv::TRect(128, 0, 128, 128));
    // Marked again over x 250..299, y 150..199 (clipped): cells (1, 1) and (2, 1) are new;
    // marking a taken cell again hands nothing out.
    marks.mark(250, 150, 500, 500);
    marks.mark(0, 0, 5, 5);
    const std::vector<tolv::TRect> second = marks.takeNew();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], tolv::TRect(128, 128, 128, 128));
    EXPECT_EQ(second[1], tolv::TRect(256, 128, 128, 128));
    EXPECT_TRUE(marks.takeNew().empty());
    EXPECT_EQ(marks.markedCells().size(), 4u);
    EXPECT_EQ(marks.bounds(), tolv::TRect(0, 0, 384, 256));

    // Outside, empty and negative rectangles mark nothing; clear drops both flags.
    marks.clear();
    marks.mark(-50, -50, 10, 10);
    marks.mark(10, 10, 0, 5);
    marks.mark(400, 0, 10, 10);
    EXPECT_TRUE(marks.markedCells().empty());
    marks.mark(0, 0, 1, 1);
    EXPECT_EQ(marks.takeNew().size(), 1u);
    // A cell size of 0 keeps the grid.
    marks.resize(10, 10, 0);
    EXPECT_EQ(marks.columns(), 3);
}

} // namespace
