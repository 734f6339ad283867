/*
 * Checks that copyTilesAt moves whole tiles by an offset rounded to the tile grid, replaces what
 * the target held, and drops whatever falls outside the target.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/tile/image_tile.h"

namespace {

using Tiles1 = tolv::CImageTile<tolv::CImage1>;

TEST(CopyTilesAt, OffsetCountsInWholeTilesTruncatedTowardZero)
{
    struct Case {
        int32_t x, y;
        // Where source pixel (5, 6) lands.
        int32_t toX, toY;
    };
    // 200 / 128 = 1 tile; -100 / 128 truncates to 0, not -1; 300 / 128 = 2 tiles down.
    const Case cases[] = {{200, 0, 133, 6}, {-100, 0, 5, 6}, {0, 300, 5, 262}, {-200, 0, -123, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        Tiles1 source;
        ASSERT_TRUE(source.resize(256, 256));
        source.setPixel(5, 6, 1);
        // Source tile (1, 1) is set by its fill alone.
        source.setTileFill(1, 1, 1);
        Tiles1 target;
        ASSERT_TRUE(target.resize(512, 512));
        target.setPixel(400, 400, 1);
        target.copyTilesAt(c.x, c.y, source);
        // Whatever the target held before is gone.
        EXPECT_EQ(target.getPixel1(400, 400), 0);
        // At -200 the pixel would land at x = -123, outside the target, so there is nothing to
        // read.
        if (c.toX >= 0) {
            EXPECT_EQ(target.getPixel1(c.toX, c.toY), 1);
            EXPECT_EQ(target.getPixel1(c.toX + 1, c.toY), 0);
        }
        // Integer division truncates just as the copy does: -200 / 128 is -1, which puts the fill
        // of column 1 in column 0, still inside the target.
        const int32_t fillX = (c.x / 128 + 1) * 128;
        const int32_t fillY = (c.y / 128 + 1) * 128;
        if (fillX >= 0) {
            EXPECT_EQ(target.getPixel1(fillX + 64, fillY + 64), 1);
        }
        // The fill needs no allocated tile, so the count covers just the tile holding the copied
        // pixel.
        EXPECT_EQ(target.allocatedTileCount(), c.toX >= 0 ? 1 : 0);
    }
}

TEST(CopyTilesAt, SmallerTargetDropsTilesAndFillsOutsideItsGrid)
{
    Tiles1 source;
    ASSERT_TRUE(source.resize(384, 128));
    source.setPixel(300, 10, 1);
    source.setTileFill(1, 0, 1);
    Tiles1 target;
    // 200 x 100 has two slots in one row. The source pixel at x = 300 is in column 2 and is
    // dropped, while the fill of column 1 shows from x = 128.
    ASSERT_TRUE(target.resize(200, 100));
    target.copyTilesAt(0, 0, source);
    EXPECT_EQ(target.allocatedTileCount(), 0);
    EXPECT_EQ(target.getPixel1(150, 50), 1);
    EXPECT_EQ(target.getPixel1(10, 10), 0);
}

} // namespace
