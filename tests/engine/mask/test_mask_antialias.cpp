/*
 * Checks the grey ramps that edge smoothing adds beside the set pixels of a mask, against exact
 * values worked out beforehand. Some cases call antialiasEdges, which changes the mask in place.
 * The others call the row pass or the column pass alone, which reads one image and writes its
 * ramps into another, so the source shape itself reads 0 in the result.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/mask/mask_antialias.h"
#include "engine/tile/image_tile.h"

using tolv::CImage8;
using tolv::CImageTile;
using tolv::TRect;

namespace {

using AAMask = CImageTile<CImage8>;

void aaExpectRow(const AAMask& image, int32_t x, int32_t y, std::initializer_list<int> values)
{
    for (int v : values) {
        EXPECT_EQ(image.getPixel8(x, y), v) << x << ", " << y;
        ++x;
    }
}

void aaExpectColumn(const AAMask& image, int32_t x, int32_t y, std::initializer_list<int> values)
{
    for (int v : values) {
        EXPECT_EQ(image.getPixel8(x, y), v) << x << ", " << y;
        ++y;
    }
}

} // namespace

TEST(MaskAntialias, SquareGainsPeaksOnItsFourSides)
{
    AAMask mask;
    mask.resize(40, 40);
    mask.fillRect(10, 10, 4, 4, 255);
    ASSERT_TRUE(antialiasEdges(mask, mask.getTileBounds()));
    aaExpectRow(mask, 9, 9, {0, 84, 170, 171, 85, 0});
    aaExpectRow(mask, 9, 14, {0, 84, 170, 171, 85, 0});
    aaExpectColumn(mask, 9, 10, {84, 170, 171, 85});
    aaExpectColumn(mask, 14, 10, {84, 170, 171, 85});
    for (int32_t y = 10; y < 14; ++y)
        aaExpectRow(mask, 10, y, {255, 255, 255, 255});
    // The ramps reach one pixel out on each side, so the square at 10..13 becomes 9..14, which is
    // 6 wide.
    EXPECT_EQ(mask.getContentBounds(), TRect(9, 9, 6, 6));

    AAMask empty;
    empty.resize(300, 300);
    ASSERT_TRUE(antialiasEdges(empty, TRect(0, 0, 300, 300)));
    EXPECT_FALSE(empty.hasContent());
}

TEST(MaskAntialias, RowPassRampsFollowTheSteps)
{
    // Upper edge one row higher every 4 columns to the right: rising ramps above each step.
    AAMask rising;
    rising.resize(40, 40);
    for (int32_t x = 0; x < 40; ++x)
        rising.fillRect(x, 10 + (39 - x) / 4, 1, 30, 255);
    AAMask ramps;
    ramps.resize(40, 40);
    tolv::traceRampsAlongRows(TRect(0, 0, 40, 40), rising, ramps);
    // The top edge of column x is 10 + (39 - x) / 4: row 12 for x = 28..31 and row 11 from x = 32.
    // Row 11 is thus unset over 28..31 and gets the ramp; the closing 0 is a set pixel of the
    // source, for which the pass writes nothing.
    aaExpectRow(ramps, 28, 11, {42, 85, 127, 170, 0});
    aaExpectRow(ramps, 24, 12, {42, 85, 127, 170, 0});

    // Mirrored: the edge rises to the left, and the runs get falling ramps.
    AAMask falling;
    falling.resize(40, 40);
    for (int32_t x = 0; x < 40; ++x)
        falling.fillRect(x, 10 + x / 4, 1, 30, 255);
    AAMask fallRamps;
    fallRamps.resize(40, 40);
    tolv::traceRampsAlongRows(TRect(0, 0, 40, 40), falling, fallRamps);
    // Columns 8..11 start at row 12 and column 7 at row 11. The values are 255 minus the rising
    // ones (255 - 42 = 213), not the rising ones in reverse.
    aaExpectRow(fallRamps, 7, 11, {0, 213, 170, 128, 85, 0});

    // A lone 3 x 1 segment: peaks above and below.
    AAMask segment;
    segment.resize(30, 30);
    segment.fillRect(10, 10, 3, 1, 255);
    AAMask segRamps;
    segRamps.resize(30, 30);
    tolv::traceRampsAlongRows(TRect(0, 0, 30, 30), segment, segRamps);
    aaExpectRow(segRamps, 9, 9, {0, 102, 153, 51, 0});
    aaExpectRow(segRamps, 9, 11, {0, 102, 153, 51, 0});
}

TEST(MaskAntialias, ColumnPassTreatsLeftAndRightAlike)
{
    AAMask right;
    right.resize(30, 30);
    right.fillRect(10, 10, 1, 4, 255);
    AAMask rightRamps;
    rightRamps.resize(30, 30);
    tolv::traceRampsAlongColumns(TRect(0, 0, 30, 30), right, rightRamps);
    aaExpectColumn(rightRamps, 9, 9, {0, 84, 170, 171, 85, 0});
    aaExpectColumn(rightRamps, 11, 9, {0, 84, 170, 171, 85, 0});

    // Grey pixels are neither set nor unset: they stay and start no ramp.
    AAMask grey;
    grey.resize(30, 30);
    grey.fillRect(10, 10, 4, 4, 200);
    ASSERT_TRUE(antialiasEdges(grey, TRect(0, 0, 30, 30)));
    EXPECT_EQ(grey.getContentBounds(), TRect(10, 10, 4, 4));
    EXPECT_EQ(grey.getPixel8(11, 11), 200);
}
