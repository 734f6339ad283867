/*
 * Draws lines and single pixels onto small tiled images and compares the exact set of inked pixels
 * with an expected set. The line tests build that set from inclusive row runs, so a missing pixel
 * and a stray one both fail. Other checks count allocated tiles, since a draw that changes nothing
 * must not create any. The last test covers the border of an untiled image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace {

using LineTile32 = tolv::CImageTile<tolv::CImage32>;
// Fully opaque and drawn at opacity 255, so a touched pixel equals this value exactly and can be
// found by plain comparison.
constexpr uint32_t lineInk = 0xff102030;

// The pixels of the image that hold the ink.
std::set<std::pair<int32_t, int32_t>> lineInked(const LineTile32& image)
{
    std::set<std::pair<int32_t, int32_t>> out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (image.getPixel32(x, y) == lineInk)
                out.insert({x, y});
    return out;
}

// Both ends are inclusive: (0, 9, 5) gives ten pixels. With x0 above x1 the set is empty.
std::set<std::pair<int32_t, int32_t>> lineRow(int32_t x0, int32_t x1, int32_t y)
{
    std::set<std::pair<int32_t, int32_t>> out;
    for (int32_t x = x0; x <= x1; ++x)
        out.insert({x, y});
    return out;
}

} // namespace

TEST(TiledLine, LinesClipToTheImage)
{
    LineTile32 image;
    ASSERT_TRUE(image.resize(10, 10));
    EXPECT_TRUE(drawLine(image, -10, 5, 20, 5, lineInk, 255));
    EXPECT_EQ(lineInked(image), lineRow(0, 9, 5));

    LineTile32 point;
    ASSERT_TRUE(point.resize(10, 10));
    // A line of zero length still draws one pixel, at the nearest whole position: (2.4, 2.6) lands
    // on (2, 3).
    EXPECT_TRUE(drawLine(point, 2.4, 2.6, 2.4, 2.6, lineInk, 255));
    EXPECT_EQ(lineInked(point), lineRow(2, 2, 3));

    LineTile32 outside;
    ASSERT_TRUE(outside.resize(10, 10));
    EXPECT_FALSE(drawLine(outside, -10, -3, -1, -8, lineInk, 255));
    EXPECT_FALSE(drawThickLine(outside, -10, -3, -1, -8, lineInk, 255));
    EXPECT_EQ(outside.allocatedTileCount(), 0);
}

TEST(TiledLine, ThickLinesAreTwoPixelsWide)
{
    struct Case {
        double x0, y0, x1, y1;
        bool result;
        std::set<std::pair<int32_t, int32_t>> pixels;
    };
    std::set<std::pair<int32_t, int32_t>> flat = lineRow(1, 5, 1);
    flat.merge(lineRow(1, 5, 2));
    // A vertical line is doubled to the right, into column 4, where a horizontal one is doubled
    // downwards.
    const std::set<std::pair<int32_t, int32_t>> steep = {{3, 2}, {4, 2}, {3, 3}, {4, 3}, {3, 4}, {4, 4}};
    const Case cases[] = {
        {1, 1, 5, 1, true, flat},
        {3, 2, 3, 4, true, steep},
        // The lower copy at y 10.4 lies below the image: false, the first line stays.
        {0, 9.4, 2, 9.4, false, lineRow(0, 2, 9)},
    };
    for (const Case& c : cases) {
        LineTile32 image;
        ASSERT_TRUE(image.resize(10, 10));
        EXPECT_EQ(drawThickLine(image, c.x0, c.y0, c.x1, c.y1, lineInk, 255), c.result) << c.x0 << "," << c.y0;
        EXPECT_EQ(lineInked(image), c.pixels) << c.x0 << "," << c.y0;
    }
}

TEST(TiledLine, PixelsCreateTilesOnlyWhereTheyChangeSomething)
{
    LineTile32 image;
    ASSERT_TRUE(image.resize(1024, 1024));
    image.blendPixel(5, 5, 0, 255);
    EXPECT_EQ(image.allocatedTileCount(), 0);
    // A line across two tiles creates those two, each filled with its slot's fill first.
    image.setTileFill(1, 0, 0xff00ff00);
    // Tiles are 128 pixels wide, so x 0..200 touches slots 0 and 1.
    EXPECT_TRUE(drawLine(image, 0, 5, 200, 5, lineInk, 255));
    EXPECT_EQ(image.allocatedTileCount(), 2);
    EXPECT_EQ(image.getPixel32(150, 6), 0xff00ff00u);
    EXPECT_EQ(image.getPixel32(150, 5), lineInk);
    // The fill's own colour into an absent tile changes nothing and creates nothing.
    image.setTileFill(3, 3, lineInk);
    // Pixel 400 falls in slot 3, which spans 384..511.
    image.blendPixel(400, 400, lineInk, 255);
    EXPECT_EQ(image.allocatedTileCount(), 2);
}

TEST(TiledLine, BorderOfAPlainImage)
{
    tolv::CImage32 image(4, 3);
    image.fill(0);
    // In a 4 x 3 image only (1, 1) and (2, 1) lie inside the border and keep the 0 filled above.
    EXPECT_TRUE(image.drawBorder(lineInk, 255));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(image.getPixel(x, y), (x == 1 || x == 2) && y == 1 ? 0u : lineInk) << x << "," << y;
}
