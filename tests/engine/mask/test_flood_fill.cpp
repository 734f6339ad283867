#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/mask/flood_fill.h"
#include "engine/tile/image_tile.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TRect;

namespace {

// An all-0 mask of the reference's size.
struct FloodMask : CImageTile<CImage8> {
    FloodMask(int32_t w, int32_t h) { resize(w, h); }
};

// Every pixel of the mask against the expected set (255) or clear (0).
template <class Expect>
void expectFloodMask(const CImageTile<CImage8>& mask, Expect expect)
{
    int32_t wrong = 0;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x)
            if (mask.getPixel8(x, y) != (expect(x, y) ? 255 : 0) && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << int(mask.getPixel8(x, y));
    EXPECT_EQ(wrong, 0);
}

// The 4-connected region around the seed of the w x h pixels for which open(x, y) holds, found
// pixel by pixel: the reference the fill is checked against.
template <class Open>
std::vector<uint8_t> fourConnectedRegion(int32_t w, int32_t h, std::pair<int32_t, int32_t> seed, Open open)
{
    std::vector<uint8_t> seen(size_t(w) * h, 0);
    std::vector<std::pair<int32_t, int32_t>> stack{seed};
    seen[size_t(seed.second) * w + seed.first] = 1;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        for (const auto& [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
            const int32_t nx = x + dx;
            const int32_t ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx] || !open(nx, ny))
                continue;
            seen[size_t(ny) * w + nx] = 1;
            stack.push_back({nx, ny});
        }
    }
    return seen;
}

} // namespace

TEST(FloodFill, EightBitRegionInsideAFrameAcrossTiles)
{
    // A frame of value 200 from (100, 100) to (200, 200) on a 300 x 300 image of 0, crossing the
    // boundary between tiles 0 and 1 on both axes.
    CImageTile<CImage8> image;
    image.resize(300, 300);
    image.fillRect(100, 100, 101, 1, 200);
    image.fillRect(100, 200, 101, 1, 200);
    image.fillRect(100, 100, 1, 101, 200);
    image.fillRect(200, 100, 1, 101, 200);
    image.fillRect(150, 150, 3, 3, 8); // within tolerance 10 of the seed's 0

    FloodMask inside(300, 300);
    ASSERT_TRUE(floodFill(image, inside, 130, 170, 255, 10, nullptr));
    expectFloodMask(inside, [](int32_t x, int32_t y) { return x > 100 && x < 200 && y > 100 && y < 200; });

    FloodMask outside(300, 300);
    ASSERT_TRUE(floodFill(image, outside, 299, 0, 255, 10, nullptr));
    expectFloodMask(outside, [](int32_t x, int32_t y) { return x < 100 || x > 200 || y < 100 || y > 200; });

    FloodMask frame(300, 300);
    ASSERT_TRUE(floodFill(image, frame, 100, 150, 255, 0, nullptr));
    expectFloodMask(frame, [](int32_t x, int32_t y) {
        const bool onX = (x == 100 || x == 200) && y >= 100 && y <= 200;
        const bool onY = (y == 100 || y == 200) && x >= 100 && x <= 200;
        return onX || onY;
    });
}

TEST(FloodFill, ComparesWithTheSeedAndKeepsDiagonalsApart)
{
    // Row 0 rises by 5 a column: tolerance 10 around the seed's 0 reaches columns 0..2 only,
    // although each step is within tolerance of its neighbour.
    CImageTile<CImage8> ramp;
    ramp.resize(20, 1);
    for (int32_t x = 0; x < 20; ++x)
        ramp.setPixel(x, 0, uint8_t(5 * x));
    FloodMask rampMask(20, 1);
    ASSERT_TRUE(floodFill(ramp, rampMask, 0, 0, 255, 10, nullptr));
    expectFloodMask(rampMask, [](int32_t x, int32_t) { return x <= 2; });

    // Two squares of 50 meeting only at a corner.
    CImageTile<CImage8> squares;
    squares.resize(40, 40);
    squares.fillRect(10, 10, 10, 10, 50);
    squares.fillRect(20, 20, 10, 10, 50);
    FloodMask squareMask(40, 40);
    ASSERT_TRUE(floodFill(squares, squareMask, 15, 15, 255, 1, nullptr));
    expectFloodMask(squareMask, [](int32_t x, int32_t y) { return x >= 10 && x < 20 && y >= 10 && y < 20; });
}

TEST(FloodFill, SeedsOutsideAndLimitRectangles)
{
    CImageTile<CImage8> image;
    image.resize(200, 50);
    FloodMask mask(200, 50);
    EXPECT_FALSE(floodFill(image, mask, -1, 0, 255, 10, nullptr));
    EXPECT_FALSE(floodFill(image, mask, 200, 0, 255, 10, nullptr));
    EXPECT_FALSE(floodFill(image, mask, 0, 50, 255, 10, nullptr));
    EXPECT_FALSE(mask.hasContent());

    const TRect rowsBelow(0, 10, 200, 10);
    EXPECT_TRUE(floodFill(image, mask, 5, 5, 255, 10, &rowsBelow));
    EXPECT_FALSE(mask.hasContent());

    const TRect box(20, 5, 150, 30);
    EXPECT_TRUE(floodFill(image, mask, 30, 10, 77, 10, &box));
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 200; ++x)
            ASSERT_EQ(mask.getPixel8(x, y), box.contains(x, y) ? 77 : 0) << x << ", " << y;
}

TEST(FloodFill, ThirtyTwoBitTransparencyAndTolerance)
{
    // Left half transparent with colour bytes in every other row, right half opaque black; then
    // a column of black at alpha 252 and black at 253 beyond it.
    CImageTile<CImage32> image;
    image.resize(40, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            image.setPixel(x, y, y % 2 ? 0x00ff8040u : 0u);
    image.fillRect(20, 0, 20, 20, 0xff000000u);

    FloodMask clear(40, 20);
    ASSERT_TRUE(floodFill(image, clear, 0, 0, 255, 1, nullptr));
    expectFloodMask(clear, [](int32_t x, int32_t) { return x < 20; });

    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 30; x < 40; ++x)
            image.setPixel(x, y, x == 30 ? 0xfc000000u : x == 39 ? 0xff000000u : 0xfd000000u);
    FloodMask black(40, 20);
    ASSERT_TRUE(floodFill(image, black, 39, 5, 255, 2, nullptr));
    expectFloodMask(black, [](int32_t x, int32_t) { return x > 30; });
    FloodMask opaque(40, 20);
    ASSERT_TRUE(floodFill(image, opaque, 20, 5, 255, 2, nullptr));
    expectFloodMask(opaque, [](int32_t x, int32_t) { return x >= 20 && x < 30; });
}

TEST(FloodFill, OneBitIgnoresTheTolerance)
{
    CImageTile<CImage1> image;
    image.resize(150, 140);
    for (int32_t y = 0; y < 140; ++y)
        image.setPixel(70, y, 1);
    for (int32_t tolerance : {0, 1, 254}) {
        FloodMask mask(150, 140);
        ASSERT_TRUE(floodFill(image, mask, 149, 139, 255, tolerance, nullptr));
        expectFloodMask(mask, [](int32_t x, int32_t) { return x > 70; });
    }
}

TEST(FloodFill, MatchesAFourConnectedSearchOnScatteredBlobs)
{
    // Blobs of random values on a 300 x 260 image; the kernel's region against a plain
    // pixel-by-pixel search with the same match rule.
    const int32_t w = 300;
    const int32_t h = 260;
    CImageTile<CImage8> image;
    image.resize(w, h);
    std::srand(7);
    for (int32_t i = 0; i < 900; ++i)
        image.fillRect(std::rand() % w, std::rand() % h, 1 + std::rand() % 12, 1 + std::rand() % 12,
                       uint8_t(std::rand() % 40));
    for (const auto& seed : {std::pair<int32_t, int32_t>(0, 0), {150, 130}, {299, 259}}) {
        FloodMask mask(w, h);
        ASSERT_TRUE(floodFill(image, mask, seed.first, seed.second, 255, 12, nullptr));
        const int32_t s = image.getPixel8(seed.first, seed.second);
        const std::vector<uint8_t> seen = fourConnectedRegion(
            w, h, seed, [&](int32_t x, int32_t y) { return std::abs(image.getPixel8(x, y) - s) <= 12; });
        expectFloodMask(mask, [&](int32_t x, int32_t y) { return seen[size_t(y) * w + x] != 0; });
    }
}

TEST(FloodFill, LimitAcrossTilesAgainstAFourConnectedSearch)
{
    // Random bars on a 400 x 300 image (four tiles wide): the region inside limit boxes whose sides
    // fall inside tiles, on the edges of the fill's 64-pixel words and of its tiles, for each depth,
    // against a pixel search kept to the same box.
    const int32_t w = 400;
    const int32_t h = 300;
    std::srand(11);
    std::vector<uint8_t> values(size_t(w) * h, 0);
    for (int32_t i = 0; i < 700; ++i) {
        const int32_t x0 = std::rand() % w;
        const int32_t y0 = std::rand() % h;
        const bool across = std::rand() % 2 == 0;
        const int32_t length = 5 + std::rand() % 60;
        for (int32_t k = 0; k < length; ++k) {
            const int32_t x = across ? x0 + k : x0;
            const int32_t y = across ? y0 : y0 + k;
            if (x < w && y < h)
                values[size_t(y) * w + x] = 1;
        }
    }
    CImageTile<CImage8> image8;
    CImageTile<CImage32> image32;
    CImageTile<CImage1> image1;
    image8.resize(w, h);
    image32.resize(w, h);
    image1.resize(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (values[size_t(y) * w + x]) {
                image8.setPixel(x, y, 90);
                image32.setPixel(x, y, 0xff203040u);
                image1.setPixel(x, y, 1);
            }
    const TRect boxes[] = {TRect(37, 61, 300, 200), TRect(63, 0, 66, 300), TRect(64, 5, 64, 290),
                           TRect(127, 1, 2, 298),   TRect(65, 40, 191, 9), TRect(0, 0, w, h)};
    for (const TRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box " << box.x << "," << box.y << " " << box.w << "x" << box.h);
        // The first free pixel of the box from its middle row on as the seed.
        std::pair<int32_t, int32_t> seed(-1, -1);
        for (int32_t k = 0; seed.first < 0 && k < box.w * (box.h - box.h / 2); ++k) {
            const int32_t x = box.x + k % box.w;
            const int32_t y = box.y + box.h / 2 + k / box.w;
            if (!values[size_t(y) * w + x])
                seed = {x, y};
        }
        ASSERT_GE(seed.first, 0);
        const std::vector<uint8_t> seen = fourConnectedRegion(
            w, h, seed, [&](int32_t x, int32_t y) { return box.contains(x, y) && !values[size_t(y) * w + x]; });
        const auto expect = [&](int32_t x, int32_t y) { return seen[size_t(y) * w + x] != 0; };
        FloodMask mask8(w, h);
        ASSERT_TRUE(floodFill(image8, mask8, seed.first, seed.second, 255, 20, &box));
        expectFloodMask(mask8, expect);
        FloodMask mask32(w, h);
        ASSERT_TRUE(floodFill(image32, mask32, seed.first, seed.second, 255, 20, &box));
        expectFloodMask(mask32, expect);
        FloodMask mask1(w, h);
        ASSERT_TRUE(floodFill(image1, mask1, seed.first, seed.second, 255, 0, &box));
        expectFloodMask(mask1, expect);
    }
}
