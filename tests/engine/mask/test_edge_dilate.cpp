/*
 * Pins down how dilateEdge widens the bright values of a tiled 8-bit mask by a spread of 0 to 10
 * pixels, in place. The work runs in two passes, along rows into a work image and then along
 * columns back into the mask, and a pixel keeps the largest value that reaches it. Small cases use
 * numbers worked by hand, while one broad case compares whole masks with a plain array version of
 * the same two passes. Other cases watch the return value and the number of allocated tiles, since
 * refused, failed or empty calls must not change the mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/random.h"
#include "engine/mask/edge_dilate.h"

namespace {

using DilateMask = tolv::CImageTile<tolv::CImage8>;

// The fall-off weights for a spread of n, at distance 0 .. n.
const std::vector<std::vector<int>> dilateRampTable = {
    {255},
    {255, 128},
    {255, 255, 127},
    {255, 255, 170, 85},
    {255, 255, 255, 170, 85},
    {255, 255, 255, 189, 126, 63},
    {255, 255, 255, 255, 189, 126, 63},
    {255, 255, 255, 255, 204, 153, 102, 51},
    {255, 255, 255, 255, 255, 204, 153, 102, 51},
    {255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
    {255, 255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
};

// The widening written out pixel by pixel on a plain array: rows of the rectangle along rows
// into a work array, then the work array's rectangle columns along columns back.
std::vector<uint8_t> dilateReference(std::vector<uint8_t> mask, int32_t w, int32_t h, int n, bool falloff,
                                     const tolv::TRect* rect)
{
    // A null rectangle stands for the whole mask. The loops below clamp it, so it may also hang
    // over the edges.
    const tolv::TRect r = rect ? *rect : tolv::TRect(0, 0, w, h);
    // A weight of 255 hands the value on unchanged; others use truncating integer division, so 85
    // x 200 / 255 gives 66. The table is read even without fall-off, so n must stay within 0..10
    // either way.
    auto weighted = [&](int k, int v) {
        const int ramp = dilateRampTable[size_t(n)][size_t(std::abs(k))];
        return falloff && ramp != 255 ? ramp * v / 255 : v;
    };
    // A separate array keeps the row pass reading unwidened values. Written in place, a pixel just
    // raised would be spread again and the value would run on past n.
    std::vector<uint8_t> work(mask.size(), 0);
    for (int32_t y = std::max(r.y, 0); y < std::min(r.y + r.h, h); ++y)
        for (int32_t x = 0; x < w; ++x)
            if (const int v = mask[size_t(y * w + x)])
                for (int k = -n; k <= n; ++k)
                    if (x + k >= 0 && x + k < w) {
                        // Taking the maximum makes the result independent of the order in which
                        // pixels are visited.
                        uint8_t& t = work[size_t(y * w + x + k)];
                        t = uint8_t(std::max<int>(t, weighted(k, v)));
                    }
    // Rows are not limited to the rectangle here: work is still 0 in the rows the first pass
    // skipped, so they add nothing. The writes below can land up to n rows outside the rectangle.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = std::max(r.x, 0); x < std::min(r.x + r.w, w); ++x)
            if (const int v = work[size_t(y * w + x)])
                for (int k = -n; k <= n; ++k)
                    if (y + k >= 0 && y + k < h) {
                        // The mask still holds its original values here, so the maximum means no
                        // pixel ever gets darker.
                        uint8_t& m = mask[size_t((y + k) * w + x)];
                        m = uint8_t(std::max<int>(m, weighted(k, v)));
                    }
    return mask;
}

// Flattens the mask row by row, the same y * w + x layout dilateReference returns, so the two
// vectors compare directly.
std::vector<uint8_t> dilateRead(const DilateMask& mask)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x)
            out.push_back(mask.getPixel8(x, y));
    return out;
}

TEST(EdgeDilate, SinglePixelWithFalloffOfOne)
{
    DilateMask mask;
    ASSERT_TRUE(mask.resize(32, 32));
    mask.setPixel(10, 10, 255);
    ASSERT_TRUE(tolv::dilateEdge(mask, 1, true, nullptr));
    // 255 at the centre, 128 beside it, 128 x 128 / 255 = 64 on the corners.
    const uint8_t block[3][3] = {{64, 128, 64}, {128, 255, 128}, {64, 128, 64}};
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            // Also guards the lookup below: block is indexed only for x and y in 9..11, which
            // become 0..2.
            const bool near = std::abs(x - 10) <= 1 && std::abs(y - 10) <= 1;
            ASSERT_EQ(mask.getPixel8(x, y), near ? block[y - 9][x - 9] : 0) << x << "," << y;
        }
}

TEST(EdgeDilate, WeightsMultiplyAlongRowsThenColumns)
{
    // n = 3 with fall-off from a value of 200: along a row 200, 200, 133, 66 at distance
    // 0..3 (ramp 255, 255, 170, 85); each of those spreads down its column the same way.
    DilateMask mask;
    ASSERT_TRUE(mask.resize(40, 40));
    mask.setPixel(20, 20, 200);
    ASSERT_TRUE(tolv::dilateEdge(mask, 3, true, nullptr));
    // Indexed by distance, [|dy|][|dx|]. Each pass truncates by itself: at (2, 2) the row gives
    // 170 x 200 / 255 = 133, then the column 170 x 133 / 255 = 88.
    const uint8_t quarter[4][4] = {
        {200, 200, 133, 66},
        {200, 200, 133, 66},
        {133, 133, 88, 44},
        {66, 66, 44, 22},
    };
    // Runs to 4, one past the spread, so the ring just outside is checked to be 0.
    for (int32_t dy = -4; dy <= 4; ++dy)
        for (int32_t dx = -4; dx <= 4; ++dx) {
            const bool near = std::abs(dx) <= 3 && std::abs(dy) <= 3;
            EXPECT_EQ(mask.getPixel8(20 + dx, 20 + dy), near ? quarter[std::abs(dy)][std::abs(dx)] : 0)
                << dx << "," << dy;
        }
}

TEST(EdgeDilate, WithoutFalloffASquareOfTheValue)
{
    DilateMask mask;
    ASSERT_TRUE(mask.resize(40, 40));
    mask.setPixel(20, 20, 90);
    mask.setPixel(23, 20, 200); // a larger value nearby wins where both reach
    ASSERT_TRUE(tolv::dilateEdge(mask, 2, false, nullptr));
    // The 90 covers columns 18..22 and the 200 covers 21..25, both on rows 18..22. Columns 21 and
    // 22 are the overlap, and 17 and 26 lie just outside.
    EXPECT_EQ(mask.getPixel8(18, 18), 90);
    EXPECT_EQ(mask.getPixel8(20, 22), 90);
    EXPECT_EQ(mask.getPixel8(21, 20), 200);
    EXPECT_EQ(mask.getPixel8(22, 22), 200);
    EXPECT_EQ(mask.getPixel8(25, 22), 200);
    EXPECT_EQ(mask.getPixel8(26, 20), 0);
    EXPECT_EQ(mask.getPixel8(17, 20), 0);
}

TEST(EdgeDilate, RefusesSpreadsAboveTen)
{
    DilateMask mask;
    ASSERT_TRUE(mask.resize(40, 40));
    mask.setPixel(20, 20, 255);
    EXPECT_FALSE(tolv::dilateEdge(mask, 11, true, nullptr));
    // The refusal has to come before any write: the neighbour is still 0 and no tile was added.
    EXPECT_EQ(mask.getPixel8(21, 20), 0);
    EXPECT_EQ(mask.allocatedTileCount(), 1);
    EXPECT_TRUE(tolv::dilateEdge(mask, 10, true, nullptr));
    // Distance 10 takes the last weight for a spread of 10, which is 42.
    EXPECT_EQ(mask.getPixel8(30, 20), 42);
}

TEST(EdgeDilate, NoWorkImageLeavesTheMask)
{
    DilateMask mask;
    ASSERT_TRUE(mask.resize(256, 256));
    mask.setPixel(20, 20, 255);
    // Switched on only after setPixel, so the mask's own tile already exists and the failure falls
    // on dilateEdge. The result is kept in a variable so that this shared state is put back before
    // anything is checked.
    tolv::failPixelAllocationsAfter(0);
    const bool widened = tolv::dilateEdge(mask, 3, true, nullptr);
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_FALSE(widened);
    EXPECT_EQ(mask.getPixel8(21, 20), 0);
}

TEST(EdgeDilate, StopsAtTheImageEdges)
{
    // 200 x 200: the last tiles reach past the image, where nothing may be written.
    DilateMask mask;
    ASSERT_TRUE(mask.resize(200, 200));
    mask.setPixel(0, 0, 255);
    mask.setPixel(199, 199, 255);
    ASSERT_TRUE(tolv::dilateEdge(mask, 2, false, nullptr));
    std::vector<uint8_t> expected(200 * 200, 0);
    for (int32_t y = 0; y <= 2; ++y)
        for (int32_t x = 0; x <= 2; ++x) {
            expected[size_t(y * 200 + x)] = 255;
            // The same corner block mirrored: x = 2, y = 1 marks (197, 198).
            expected[size_t((199 - y) * 200 + 199 - x)] = 255;
        }
    EXPECT_EQ(dilateRead(mask), expected);
    // This tile starts at image pixel 128, so its column 71 is image column 199 and everything
    // from 72 on lies past the image. The pixels are read straight from the tile's memory to see
    // that part.
    const tolv::CImage8* corner = mask.tileAt(1, 1);
    ASSERT_NE(corner, nullptr);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            if (x >= 72 || y >= 72) {
                ASSERT_EQ(corner->pixels[y * corner->stride + x], 0) << x << "," << y;
            }
}

TEST(EdgeDilate, SpreadsAcrossTileBorders)
{
    DilateMask mask;
    ASSERT_TRUE(mask.resize(384, 384));
    // The last pixel of tile (0, 0), so a spread of 3 reaches column and row 130 and enters all
    // four tiles around that corner. The other five slots of the 3 x 3 grid must stay without
    // tiles.
    mask.setPixel(127, 127, 255);
    ASSERT_TRUE(tolv::dilateEdge(mask, 3, true, nullptr));
    EXPECT_EQ(mask.getPixel8(128, 128), 255);
    EXPECT_EQ(mask.getPixel8(129, 127), 170);
    EXPECT_EQ(mask.getPixel8(130, 127), 85);
    EXPECT_EQ(mask.getPixel8(127, 130), 85);
    EXPECT_EQ(mask.getPixel8(130, 130), 28); // 85 x 85 / 255
    EXPECT_EQ(mask.getPixel8(124, 124), 28);
    EXPECT_EQ(mask.allocatedTileCount(), 4);
}

TEST(EdgeDilate, MatchesThePixelByPixelWidening)
{
    // Scattered values around the tile borders of a 300 x 260 mask (grid 3 x 3, partial last
    // tiles), for every spread, with and without fall-off and a rectangle straddling borders.
    const int32_t w = 300;
    const int32_t h = 260;
    std::vector<uint8_t> start(size_t(w * h), 0);
    tolv::seedRandom(1234);
    for (int i = 0; i < 400; ++i) {
        // The offsets place the 40-pixel ranges at columns 108..147 and 236..275, around the
        // borders at 128 and 256. Rows fall in 108..147 or 220..259, the latter ending on the last
        // row.
        const int32_t x = int32_t(tolv::randomValue() % 40) + (i % 2 ? 108 : 236);
        const int32_t y = int32_t(tolv::randomValue() % 40) + (i % 3 ? 108 : 220);
        if (x < w && y < h)
            start[size_t(y * w + x)] = uint8_t(tolv::randomValue() % 256);
    }
    const tolv::TRect rect(115, 100, 150, 60);
    for (int n = 1; n <= 10; ++n)
        for (bool falloff : {false, true})
            for (const tolv::TRect* r : {static_cast<const tolv::TRect*>(nullptr), &rect}) {
                // dilateEdge changes the mask in place, so each combination needs a fresh one. The
                // reference takes its array by value, which leaves start untouched for the next
                // round.
                DilateMask mask;
                ASSERT_TRUE(mask.resize(w, h));
                for (int32_t y = 0; y < h; ++y)
                    for (int32_t x = 0; x < w; ++x)
                        mask.setPixel(x, y, start[size_t(y * w + x)]);
                ASSERT_TRUE(tolv::dilateEdge(mask, n, falloff, r));
                ASSERT_EQ(dilateRead(mask), dilateReference(start, w, h, n, falloff, r))
                    << "n " << n << " falloff " << falloff << " rect " << (r != nullptr);
            }
}

TEST(EdgeDilate, RectangleRowsSpreadAlongRowsColumnsAlongColumns)
{
    DilateMask mask;
    ASSERT_TRUE(mask.resize(32, 32));
    mask.setPixel(10, 10, 255);
    // Only row 10 feeds the row pass, which puts 255 at columns 8..12 of the work image. Only
    // column 10 of that is spread back, giving rows 8..12.
    const tolv::TRect rect(10, 10, 1, 1);
    ASSERT_TRUE(tolv::dilateEdge(mask, 2, false, &rect));
    // The row spread lands in the work image only; just column 10 comes back.
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(mask.getPixel8(x, y), x == 10 && y >= 8 && y <= 12 ? 255 : 0) << x << "," << y;
}

TEST(EdgeDilate, FillOnlySlotsStaySparse)
{
    // A neighbour slot filled with 200: a weaker spread into it must not give it a tile.
    DilateMask mask;
    ASSERT_TRUE(mask.resize(256, 128));
    mask.setTileFill(1, 0, 200);
    mask.setPixel(126, 5, 100);
    ASSERT_TRUE(tolv::dilateEdge(mask, 4, false, nullptr));
    EXPECT_EQ(mask.tileAt(1, 0), nullptr);
    EXPECT_EQ(mask.getPixel8(130, 5), 200);
    // Expects 100 although the fill of 200 begins at column 128, only 4 away: a slot holding just
    // a fill receives spread but is not a source of it.
    EXPECT_EQ(mask.getPixel8(124, 9), 100);
    // A stronger one does, keeping the fill around what it raised.
    mask.setPixel(127, 60, 250);
    ASSERT_TRUE(tolv::dilateEdge(mask, 2, false, nullptr));
    ASSERT_NE(mask.tileAt(1, 0), nullptr);
    EXPECT_EQ(mask.getPixel8(129, 60), 250);
    // Column 130 is 3 away from the 250, beyond the spread of 2, so it shows the fill carried over
    // into the new tile.
    EXPECT_EQ(mask.getPixel8(130, 60), 200);
}

TEST(EdgeDilate, EmptyMasks)
{
    DilateMask mask;
    EXPECT_TRUE(tolv::dilateEdge(mask, 3, true, nullptr)); // 0 x 0
    ASSERT_TRUE(mask.resize(512, 512));
    EXPECT_TRUE(tolv::dilateEdge(mask, 3, true, nullptr)); // no tiles
    EXPECT_FALSE(mask.hasTiles());
    mask.setPixel(5, 5, 255);
    EXPECT_TRUE(tolv::dilateEdge(mask, 0, true, nullptr)); // no spread
    // A rectangle without area selects nothing, unlike a null pointer, which selects the whole
    // mask. Both this call and the one with spread 0 count as success.
    const tolv::TRect none;
    EXPECT_TRUE(tolv::dilateEdge(mask, 3, true, &none));
    EXPECT_EQ(mask.getPixel8(6, 5), 0);
    EXPECT_EQ(mask.allocatedTileCount(), 1);
}

} // namespace
