#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/image_tile_stretch.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using Tile1 = tolv::CImageTile<CImage1>;
using Tile8 = tolv::CImageTile<CImage8>;
using Tile32 = tolv::CImageTile<CImage32>;

std::vector<uint8_t> stretchRow8(const Tile8& image, int32_t y)
{
    std::vector<uint8_t> out;
    for (int32_t x = 0; x < image.width(); ++x)
        out.push_back(image.getPixel8(x, y));
    return out;
}

std::vector<uint32_t> stretchPixels32(const Tile32& image)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            out.push_back(image.getPixel32(x, y));
    return out;
}

void stretchSource8(Tile8& source, std::initializer_list<uint8_t> values)
{
    source.resize(int32_t(values.size()), 1);
    int32_t x = 0;
    for (uint8_t v : values)
        source.setPixel(x++, 0, v);
}

// Steps trunc(3 / 2 x 65536) = 98304: pixel 0 covers column 0 fully and column 1 by the
// fraction byte 128; pixel 1 covers column 1 by 127, column 2 fully and column 3 (outside,
// reached at its left edge) by 0. Row 1 lies outside with weight 0.
//   pixel 0: c = 0 + 90 x 128 / 255 = 45, w = 255 + 128        -> 255 x 45 / 383  = 29
//   pixel 1: c = 90 x 127 / 255 + 180 = 224, w = 127 + 255 + 0 -> 255 x 224 / 382 = 149
TEST(TiledStretch, AreaAverageOfByteFootprints)
{
    Tile8 source;
    stretchSource8(source, {0, 90, 180});
    Tile8 target;
    ASSERT_TRUE(target.resize(2, 1));
    EXPECT_TRUE(stretchRectFrom(target, source, 0, 0, 2, 1, 1, nullptr));
    EXPECT_EQ(stretchRow8(target, 0), (std::vector<uint8_t>{29, 149}));
    EXPECT_EQ(source.sampleArea(98304, 65536, 1, 0), 149);

    CImage8 plain(2, 1);
    EXPECT_TRUE(plain.stretchRectFrom(source, 0, 0, 2, 1, 1, nullptr));
    EXPECT_EQ(plain.getPixel(0, 0), 29);
    EXPECT_EQ(plain.getPixel(1, 0), 149);
}

// Two opaque pixels of 255 and 0 into one: each weighs 255, the third column 0.
// A 1-bit source counts a set bit as 255: bits 1, 0 give 255 x 255 / 510 = 127.
TEST(TiledStretch, AreaAverageOfBits)
{
    Tile1 source;
    ASSERT_TRUE(source.resize(4, 1));
    source.setPixel(0, 0, 1);
    source.setPixel(3, 0, 1);
    EXPECT_EQ(source.sampleArea(131072, 65536, 0, 0), 127);
    CImage8 plain(2, 1);
    EXPECT_TRUE(plain.stretchRectFrom(source, 0, 0, 2, 1, 1, nullptr));
    EXPECT_EQ(plain.getPixel(0, 0), 127);
    EXPECT_EQ(plain.getPixel(1, 0), 127);
    // Nearest gives only 0 and 255.
    EXPECT_TRUE(plain.stretchRectFrom(source, 0, 0, 2, 1, 0, nullptr));
    EXPECT_EQ(plain.getPixel(0, 0), 255);
    EXPECT_EQ(plain.getPixel(1, 0), 0);
}

// Pixels count with l = alpha x w / 255. Opaque blue and a transparent pixel: l = 255 and 0 of
// w = 510, so alpha 255 x 255 / 510 = 127 and blue 255. Half-alpha red (l = 128) and opaque blue
// (l = 255): alpha 255 x 383 / 510 = 191, red 255 x 128 / 383 = 85, blue 255 x 255 / 383 = 169.
TEST(TiledStretch, AreaAverageWeighsColourByAlpha)
{
    struct TCase {
        uint32_t left, right, expected;
    };
    const TCase cases[] = {
        {0xFF0000FFu, 0x00000000u, 0x7F0000FFu},
        {0x80FF0000u, 0xFF0000FFu, 0xBF5500A9u},
        {0x00FFFFFFu, 0x00123456u, 0x00000000u},
    };
    for (const TCase& c : cases) {
        Tile32 source;
        ASSERT_TRUE(source.resize(2, 1));
        source.setPixel(0, 0, c.left);
        source.setPixel(1, 0, c.right);
        EXPECT_EQ(source.sampleArea(131072, 65536, 0, 0), c.expected) << std::hex << c.left;

        Tile32 target;
        ASSERT_TRUE(target.resize(1, 1));
        EXPECT_TRUE(stretchRectFrom(target, source, 0, 0, 1, 1, 1, nullptr));
        EXPECT_EQ(target.getPixel32(0, 0), c.expected);

        CImage32 plainSource(2, 1);
        plainSource.setPixel(0, 0, c.left);
        plainSource.setPixel(1, 0, c.right);
        CImage32 plain(1, 1);
        EXPECT_TRUE(plain.stretchRectFrom(plainSource, 0, 0, 1, 1, 1, nullptr));
        EXPECT_EQ(plain.getPixel(0, 0), c.expected);
        EXPECT_TRUE(plain.stretchRectFrom(source, 0, 0, 1, 1, 1, nullptr));
        EXPECT_EQ(plain.getPixel(0, 0), c.expected);
    }
}

// The rule pixel by pixel: column and row weights from the 16.16 footprint, w = wx wy / 255,
// l = alpha w / 255, pixels outside the image read 0 but weigh w.
uint32_t stretchReferenceArea(const Tile32& image, int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY)
{
    const auto weight = [](int64_t i, int64_t first, int64_t last, uint32_t f0, uint32_t f1) {
        uint32_t w = 255;
        if (i == first)
            w = 255 - f0;
        if (i == last)
            w = w + f1 - 255;
        return w;
    };
    const int64_t c0 = sx0 >> 16;
    const int64_t c1 = (sx0 + stepX) >> 16;
    const int64_t r0 = sy0 >> 16;
    const int64_t r1 = (sy0 + stepY) >> 16;
    uint64_t sum[3] = {};
    uint64_t sumL = 0;
    uint64_t sumW = 0;
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t c = c0; c <= c1; ++c) {
            const uint32_t w = weight(c, c0, c1, uint32_t(sx0 >> 8) & 255, uint32_t((sx0 + stepX) >> 8) & 255)
                * weight(r, r0, r1, uint32_t(sy0 >> 8) & 255, uint32_t((sy0 + stepY) >> 8) & 255) / 255;
            const bool inside = c >= 0 && r >= 0 && c < image.width() && r < image.height();
            const uint32_t p = inside ? image.getPixel32(int32_t(c), int32_t(r)) : 0;
            const uint32_t l = (p >> 24) * w / 255;
            sumW += w;
            sumL += l;
            for (int k = 0; k < 3; ++k)
                sum[k] += uint64_t((p >> (8 * k)) & 255) * l;
        }
    if (sumL == 0)
        return 0;
    return uint32_t(255 * sumL / sumW) << 24 | uint32_t(sum[2] / sumL) << 16 | uint32_t(sum[1] / sumL) << 8
        | uint32_t(sum[0] / sumL);
}

// Footprints wide and tall enough to cross tiles, slots holding only a fill and the far edges
// of the image sum as the rule does pixel by pixel, from the tiled image and from a plain copy.
TEST(TiledStretch, LargeFootprintsFollowTheRuleAcrossTilesAndFills)
{
    Tile32 source;
    ASSERT_TRUE(source.resize(300, 290));
    source.fillAllTiles(0x80402010u);
    CImage32 plain(300, 290);
    plain.fill(0x80402010u);
    for (int32_t y = 0; y < 290; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            if ((x >= 128 && x < 256 && y < 128) || (x < 128 && y >= 256))
                continue; // left to the slots' fill
            const uint32_t v = uint32_t(x * 2654435761u ^ y * 40503u);
            const uint32_t a = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : v >> 24;
            source.setPixel(x, y, (v & 0x00ffffffu) | a << 24);
            plain.setPixel(x, y, (v & 0x00ffffffu) | a << 24);
        }
    // The last one spans the image's width, so whole tiles lie among a footprint's inner columns.
    const int64_t steps[][2] = {{65536 * 37 + 12345, 65536 * 41 + 777},
                                {65536 * 130 + 5, 65536 * 3 + 40000},
                                {65536 * 2 + 30000, 65536 * 150},
                                {65536, 65536},
                                {65536 * 310, 65536 * 20 + 999}};
    for (const auto& step : steps)
        for (int32_t y = 0; int64_t(y) * step[1] < int64_t(300) << 16; y += 3)
            for (int32_t x = 0; int64_t(x) * step[0] < int64_t(310) << 16; x += 2) {
                const uint32_t expected = stretchReferenceArea(source, x * step[0], y * step[1], step[0], step[1]);
                ASSERT_EQ(source.sampleArea(int32_t(step[0]), int32_t(step[1]), x, y), expected)
                    << step[0] << " " << x << "," << y;
                ASSERT_EQ(plain.sampleArea(int32_t(step[0]), int32_t(step[1]), x, y), expected)
                    << step[0] << " " << x << "," << y;
            }
}

std::vector<uint32_t> plainPixels(const CImage32& image)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            out.push_back(image.getPixel(x, y));
    return out;
}

// A plain destination from a tiled source: every pixel of the rectangle as the rule gives it
// pixel by pixel (steps trunc(source / destination x 65536)), the rest untouched; shrinking by
// about 1.43 (three taps a row), by 5, by 25 and 26 (footprints summed over the source's blocks,
// as a thumbnail is), by 20 across and 1.45 down (a wide footprint only one way), at the same
// size and enlarging by 1.5, with rectangles cut by the destination. The parallel form gives the same bytes with the
// switch off and on 1, 2 and 8 threads.
TEST(TiledStretch, PlainDestinationRowsFollowTheRuleSeriallyAndInParallel)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    Tile32 source;
    ASSERT_TRUE(source.resize(300, 290));
    source.fillAllTiles(0x80402010u);
    for (int32_t y = 0; y < 290; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            if ((x >= 128 && x < 256 && y < 128) || (x < 128 && y >= 256))
                continue; // left to the slots' fill
            const uint32_t v = uint32_t(x * 2654435761u ^ y * 40503u);
            const uint32_t a = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 255 : v >> 24;
            source.setPixel(x, y, (v & 0x00ffffffu) | a << 24);
        }
    struct TCase {
        int32_t w, h, x, y, rw, rh;
    };
    const TCase cases[] = {{210, 203, 0, 0, 210, 203}, {60, 58, 0, 0, 60, 58},       {12, 11, 0, 0, 12, 11},
                           {12, 11, 5, 3, 4, 20},      {15, 200, 0, 0, 15, 200},     {300, 290, 0, 0, 300, 290},
                           {450, 435, 0, 0, 450, 435}, {210, 203, 17, 40, 100, 300}, {210, 203, -5, -9, 50, 60}};
    const uint32_t untouched = 0x12345678u;
    for (const TCase& c : cases) {
        CImage32 serial(c.w, c.h);
        serial.fill(untouched);
        EXPECT_TRUE(serial.stretchRectFrom(source, c.x, c.y, c.rw, c.rh, 1, nullptr));
        const int64_t stepX = int64_t(300.0 / c.w * 65536);
        const int64_t stepY = int64_t(290.0 / c.h * 65536);
        for (int32_t y = 0; y < c.h; ++y)
            for (int32_t x = 0; x < c.w; ++x) {
                const bool inside = x >= c.x && x < c.x + c.rw && y >= c.y && y < c.y + c.rh;
                const uint32_t expected =
                    inside ? stretchReferenceArea(source, x * stepX, y * stepY, stepX, stepY) : untouched;
                ASSERT_EQ(serial.getPixel(x, y), expected) << c.w << " " << x << "," << y;
            }
        const auto parallelMatches = [&](const char* how) {
            CImage32 parallel(c.w, c.h);
            parallel.fill(untouched);
            EXPECT_TRUE(stretchRectFromParallel(parallel, source, c.x, c.y, c.rw, c.rh, 1, nullptr));
            EXPECT_EQ(plainPixels(parallel), plainPixels(serial)) << c.w << " " << how;
        };
        tolv::setMultiThreadEnabled(false);
        parallelMatches("switch off");
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            parallelMatches(threads == 1 ? "1 thread" : threads == 2 ? "2 threads" : "8 threads");
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

// Slots without a tile next to each other along a tile row, of one fill or of several (runs the
// reader joins, broken by a new value or by a tile), sum as the rule does pixel by pixel.
TEST(TiledStretch, RunsOfFillSlotsFollowTheRule)
{
    Tile32 source;
    ASSERT_TRUE(source.resize(900, 300));
    // Tile row 0: A A B B (tile) A 0; row 1 all A; row 2: (tile) 0 0 C C A 0.
    const uint32_t a = 0x80402010u;
    const uint32_t b = 0xFF102030u;
    const uint32_t c = 0x40FFFFFFu;
    const uint32_t fills[3][7] = {{a, a, b, b, 0, a, 0}, {a, a, a, a, a, a, a}, {0, 0, 0, c, c, a, 0}};
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t col = 0; col < 7; ++col)
            source.setTileFill(col, row, fills[row][col]);
    for (const auto& [tx, ty] : {std::pair{4, 0}, {0, 2}})
        for (int32_t y = ty * 128; y < std::min(300, ty * 128 + 128); ++y)
            for (int32_t x = tx * 128; x < tx * 128 + 128; ++x)
                source.setPixel(x, y, uint32_t(x * 2654435761u ^ y * 40503u) | 0x01000000u);
    const int64_t steps[][2] = {{65536 * 300 + 777, 65536 * 70 + 5},
                                {65536 * 900, 65536 * 300},
                                {65536 * 129 + 40000, 65536 * 131},
                                {65536 * 450 + 1, 65536 * 100 + 3}};
    for (const auto& step : steps)
        for (int32_t y = 0; int64_t(y) * step[1] < int64_t(300) << 16; ++y)
            for (int32_t x = 0; int64_t(x) * step[0] < int64_t(900) << 16; ++x)
                ASSERT_EQ(source.sampleArea(int32_t(step[0]), int32_t(step[1]), x, y),
                          stretchReferenceArea(source, x * step[0], y * step[1], step[0], step[1]))
                    << step[0] << " " << x << "," << y;
}

// Rows of tiles nothing was ever written to (no slot of their own, the whole row one fill) between
// rows that hold tiles, over an empty image and over one filled throughout, with footprints many
// slots wide and tall and past the image's edges (whose transparent pixels still weigh): the rule
// pixel by pixel.
TEST(TiledStretch, RowsWithoutSlotsFollowTheRule)
{
    for (const uint32_t background : {0u, 0x80402010u}) {
        Tile32 source;
        ASSERT_TRUE(source.resize(1000, 700));
        if (background != 0)
            source.fillAllTiles(background);
        for (const auto& [tx, ty] : {std::pair{2, 0}, {6, 0}, {3, 4}, {7, 5}})
            for (int32_t y = ty * 128 + 20; y < std::min(700, ty * 128 + 100); ++y)
                for (int32_t x = tx * 128 + 10; x < tx * 128 + 128; ++x)
                    source.setPixel(x, y, uint32_t(x * 2654435761u ^ y * 40503u) | 0x01000000u);
        const int64_t steps[][2] = {
            {65536 * 229 + 32768, 65536 * 227 + 11}, {65536 * 500 + 3, 65536 * 350 + 9}, {65536 * 37, 65536 * 600}};
        for (const auto& step : steps)
            for (int32_t y = 0; int64_t(y) * step[1] < int64_t(720) << 16; ++y)
                for (int32_t x = 0; int64_t(x) * step[0] < int64_t(1020) << 16; ++x)
                    ASSERT_EQ(source.sampleArea(int32_t(step[0]), int32_t(step[1]), x, y),
                              stretchReferenceArea(source, x * step[0], y * step[1], step[0], step[1]))
                        << std::hex << background << std::dec << " " << step[0] << " " << x << "," << y;
    }
}

// A uniform source averages to itself exactly, whatever the ratio.
TEST(TiledStretch, UniformSourceAveragesExactly)
{
    Tile32 source;
    ASSERT_TRUE(source.resize(300, 200));
    source.fillAllTiles(0xFF336699u);
    for (const int32_t size : {150, 111, 257}) {
        Tile32 target;
        ASSERT_TRUE(target.resize(size, size * 2 / 3));
        EXPECT_TRUE(stretchRectFrom(target, source, 0, 0, target.width(), target.height(), 1, nullptr));
        for (int32_t y = 0; y < target.height() - 1; y += 7)
            for (int32_t x = 0; x < target.width() - 1; x += 5)
                ASSERT_EQ(target.getPixel32(x, y), 0xFF336699u) << size << " " << x << "," << y;
    }
}

// Source [0, 200] onto 5 pixels: ratio 0.4, steps 26214, no half-pixel offset, so destination
// pixels 0..2 sample source 0 and 3..4 source 1. Onto 3 pixels the ratio is 0.667.
TEST(TiledStretch, ModesAndTheNearestRule)
{
    struct TCase {
        int32_t width, mode;
        std::vector<uint8_t> expected;
    };
    const TCase cases[] = {
        {5, 1, {0, 0, 0, 200, 200}}, // twice the source or more: nearest whatever the mode
        {5, 2, {0, 0, 0, 200, 200}},
        {3, 0, {0, 0, 200}}, // 43690 per pixel: 0, 0, 1
        {3, 2, {7, 7, 7}},   // unknown mode: nothing drawn
    };
    Tile8 source;
    stretchSource8(source, {0, 200});
    for (const TCase& c : cases) {
        Tile8 target;
        ASSERT_TRUE(target.resize(c.width, 1));
        target.fillAllTiles(7);
        EXPECT_TRUE(stretchRectFrom(target, source, 0, 0, c.width, 1, c.mode, nullptr));
        EXPECT_EQ(stretchRow8(target, 0), c.expected) << c.width << " mode " << c.mode;
    }
}

TEST(TiledStretch, RectanglesAreClippedAndSourceRectanglesScaled)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(20, 20));
    CImage8 target(40, 40);
    target.fill(7);
    // Source (10, 10, 5, 5) at twice the size: destination (20, 20, 11, 11).
    EXPECT_TRUE(target.stretchSourceRect(source, 10, 10, 5, 5, 1, nullptr));
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const bool inside = x >= 20 && x <= 30 && y >= 20 && y <= 30;
            ASSERT_EQ(target.getPixel(x, y), inside ? 0 : 7) << x << "," << y;
        }

    // Wholly outside: nothing drawn, still true. Partly outside: only the part inside.
    Tile8 tiled;
    ASSERT_TRUE(tiled.resize(4, 1));
    tiled.fillAllTiles(7);
    Tile8 row;
    stretchSource8(row, {1, 2, 3, 4});
    EXPECT_TRUE(stretchRectFrom(tiled, row, 4, 0, 3, 1, 0, nullptr));
    EXPECT_TRUE(stretchRectFrom(tiled, row, 0, 5, 3, 1, 0, nullptr));
    EXPECT_EQ(stretchRow8(tiled, 0), (std::vector<uint8_t>{7, 7, 7, 7}));
    EXPECT_TRUE(stretchRectFrom(tiled, row, -2, 0, 4, 1, 0, nullptr));
    EXPECT_EQ(stretchRow8(tiled, 0), (std::vector<uint8_t>{1, 2, 7, 7}));
    EXPECT_TRUE(stretchRectFrom(tiled, row, 3, 0, 9, 1, 0, nullptr));
    EXPECT_EQ(stretchRow8(tiled, 0), (std::vector<uint8_t>{1, 2, 7, 4}));
}

TEST(TiledStretch, OneBitImagesAreAlwaysNearest)
{
    Tile1 source;
    ASSERT_TRUE(source.resize(4, 1));
    source.setPixel(1, 0, 1);
    source.setPixel(2, 0, 1);
    Tile1 target;
    ASSERT_TRUE(target.resize(3, 1));
    // Steps 87381: pixels sample 0, 1, 2; a mode is ignored by the source-rectangle form.
    EXPECT_TRUE(stretchSourceRect(target, source, 0, 0, 4, 1, 7, nullptr));
    EXPECT_EQ(target.getPixel1(0, 0), 0);
    EXPECT_EQ(target.getPixel1(1, 0), 1);
    EXPECT_EQ(target.getPixel1(2, 0), 1);
}

// Stretching empty or fill-only areas allocates nothing where the value is the slot's fill.
TEST(TiledStretch, EmptyAreasAllocateNothing)
{
    GlobalPoolGuard poolGuard;
    Tile32 source;
    ASSERT_TRUE(source.resize(1024, 1024));
    source.setPixel(10, 10, 0xFF00FF00u);
    Tile32 serial;
    Tile32 parallel;
    ASSERT_TRUE(serial.resize(512, 512));
    ASSERT_TRUE(parallel.resize(512, 512));
    EXPECT_TRUE(stretchRectFrom(serial, source, 0, 0, 512, 512, 1, nullptr));
    EXPECT_TRUE(stretchRectFromParallel(parallel, source, 0, 0, 512, 512, 1, nullptr));
    EXPECT_EQ(serial.allocatedTileCount(), 1);
    EXPECT_EQ(parallel.allocatedTileCount(), 1);
    EXPECT_NE(parallel.tileAt(0, 0), nullptr);
    EXPECT_EQ(stretchPixels32(parallel), stretchPixels32(serial));
}

template <class Tiled>
std::vector<uint32_t> stretchAll(const Tiled& image)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x) {
            if constexpr (Tiled::isDepth32)
                out.push_back(image.getPixel32(x, y));
            else
                out.push_back(image.getPixel8(x, y));
        }
    return out;
}

template <class Tiled>
void stretchParallelMatchesSerial(uint32_t mask)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    Tiled source;
    ASSERT_TRUE(source.resize(700, 530));
    source.setTileFill(4, 2, typename Tiled::Pixel(0x80808080u & mask));
    for (int32_t y = 0; y < 530; y += 2)
        for (int32_t x = (y * 7) % 5; x < 450; x += 3)
            source.setPixel(x, y, typename Tiled::Pixel((x * 2654435761u + y * 40503u) & mask));

    struct TCase {
        int32_t w, h, x, y, rw, rh, mode;
    };
    // The area average down and across, and exactly halved (2 x 2 squares); the nearest pixel where
    // the destination is twice the source on an axis (both, one, a clipped part) and where mode 0
    // asks for it. Tiles the rectangle only partly covers keep their fill or their pixels outside it.
    const TCase cases[] = {
        {400, 300, 0, 0, 400, 300, 1},   {263, 517, 30, 100, 200, 300, 1},    {350, 265, 0, 0, 350, 265, 1},
        {350, 265, 60, 70, 200, 150, 1}, {1000, 301, 0, 0, 1000, 301, 1},     {1500, 1100, 0, 0, 1500, 1100, 1},
        {1500, 300, 0, 0, 1500, 300, 1}, {1500, 1100, 130, 257, 700, 600, 1}, {400, 300, 0, 0, 400, 300, 0}};
    for (const TCase& c : cases) {
        Tiled serial;
        ASSERT_TRUE(serial.resize(c.w, c.h));
        serial.setTileFill(0, 0, typename Tiled::Pixel(0x11111111u & mask));
        serial.setPixel(240, 150, typename Tiled::Pixel(0x22334455u & mask));
        Tiled reference;
        ASSERT_TRUE(reference.copyFrom(serial));
        EXPECT_TRUE(stretchRectFrom(reference, source, c.x, c.y, c.rw, c.rh, c.mode, nullptr));
        tolv::setMultiThreadEnabled(false);
        EXPECT_TRUE(stretchRectFromParallel(serial, source, c.x, c.y, c.rw, c.rh, c.mode, nullptr));
        EXPECT_EQ(stretchAll(serial), stretchAll(reference)) << c.w;
        EXPECT_EQ(serial.allocatedTileCount(), reference.allocatedTileCount());
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            Tiled parallel;
            ASSERT_TRUE(parallel.resize(c.w, c.h));
            parallel.setTileFill(0, 0, typename Tiled::Pixel(0x11111111u & mask));
            parallel.setPixel(240, 150, typename Tiled::Pixel(0x22334455u & mask));
            EXPECT_TRUE(stretchRectFromParallel(parallel, source, c.x, c.y, c.rw, c.rh, c.mode, nullptr));
            EXPECT_EQ(stretchAll(parallel), stretchAll(reference)) << c.w << ", " << threads << " threads";
            EXPECT_EQ(parallel.allocatedTileCount(), reference.allocatedTileCount());
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

TEST(TiledStretch, ParallelGivesTheSerialBytes)
{
    stretchParallelMatchesSerial<Tile32>(0xFFFFFFFFu);
    stretchParallelMatchesSerial<Tile8>(0xFFu);
}

} // namespace
