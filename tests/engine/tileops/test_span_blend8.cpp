/*
 * Checks that blendSpan8 fills one row between two inclusive ends, accepts them in either order,
 * clips them to the image and answers false when nothing is left. Further checks cover the mix at
 * partial opacity and a write that needs no tile.
 */
#include <gtest/gtest.h>

#include "engine/tileops/span_blend8.h"

namespace {

TEST(SpanBlend8, BlendsTheClippedSpanAtTheOpacity)
{
    struct Case {
        const char* what;
        int32_t x0;
        int32_t x1;
        int32_t y;
        bool result;
        int32_t first; // first and last pixel changed, -1 for none
        int32_t last;
    };
    const Case cases[] = {
        {"inside", 10, 20, 5, true, 10, 20},
        {"ends swapped", 20, 10, 5, true, 10, 20},
        {"left of the image", -5, 3, 5, true, 0, 3},
        {"right of the image", 300, 400, 5, false, -1, -1},
        {"larger end negative", -9, -1, 5, false, -1, -1},
        {"beyond the right edge", 250, 400, 5, true, 250, 259},
        {"row above", 10, 20, -1, false, -1, -1},
        {"row below", 10, 20, 140, false, -1, -1},
    };
    for (const Case& c : cases) {
        tolv::CImageTile<tolv::CImage8> image;
        ASSERT_TRUE(image.resize(260, 140));
        EXPECT_EQ(tolv::blendSpan8(image, c.x0, c.x1, c.y, 200, 255), c.result) << c.what;
        for (int32_t x = 0; x < 260; ++x) {
            const bool inside = c.first >= 0 && x >= c.first && x <= c.last;
            // All of row 5 is compared, so a span one pixel too long fails. For rows -1 and 140
            // this shows that row 5 was not written in their place.
            ASSERT_EQ(image.getPixel8(x, 5), inside ? 200 : 0) << c.what << " x " << x;
        }
    }
    // Opacity 128 over 100: (100 x 127 + 200 x 128) / 255 = 150.2.
    tolv::CImageTile<tolv::CImage8> image;
    ASSERT_TRUE(image.resize(20, 20));
    image.fillAllTiles(100);
    EXPECT_TRUE(tolv::blendSpan8(image, 2, 4, 3, 200, 128));
    // The tolerance of 1 leaves the rounding of 150.2 open.
    EXPECT_NEAR(image.getPixel8(3, 3), 150, 1);
    EXPECT_EQ(image.getPixel8(5, 3), 100);
    // Zero over an empty image writes no tile.
    tolv::CImageTile<tolv::CImage8> empty;
    ASSERT_TRUE(empty.resize(20, 20));
    tolv::blendSpan8(empty, 0, 19, 3, 0, 255);
    EXPECT_EQ(empty.allocatedTileCount(), 0);
}

} // namespace
