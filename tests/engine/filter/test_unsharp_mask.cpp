#include "engine/base/thread_count.h"
#include "engine/filter/filter_applier.h"
#include "tests/engine/base/global_pool_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// 100 everywhere with 150 at x = 5. At sigma 1 (weights 64, 38, 8, 0; windows of 156) the blur gives
// 18800 / 156 = 120 at x = 5, 17500 / 156 = 112 at x = 4 and 16000 / 156 = 102 at x = 3; x = 2 stays 100.
void unsharpSpike8(Tile8& layer)
{
    ASSERT_TRUE(layer.resize(10, 1));
    layer.fillRect(0, 0, 10, 1, 100);
    layer.setPixel(5, 0, 150);
}

std::vector<int32_t> unsharpRow8(const Tile8& layer)
{
    std::vector<int32_t> out;
    for (int32_t x = 0; x < 6; ++x)
        out.push_back(layer.getPixel8(x, 0));
    return out;
}

TEST(UnsharpMaskTest, PushesAwayFromTheBlurByAmount)
{
    struct TCase {
        int32_t amount;
        std::vector<int32_t> expected;
    };
    const TCase cases[] = {
        // 150 + 30, 100 - 12, 100 - 2.
        {100, {100, 100, 100, 98, 88, 180}},
        // 30 x 50 / 100 = 15, -12 x 50 / 100 = -6, -2 x 50 / 100 = -1.
        {50, {100, 100, 100, 99, 94, 165}},
        // Truncation toward zero: -12 / 100 and 30 / 100 are 0.
        {1, {100, 100, 100, 100, 100, 150}},
        // Held to the byte range.
        {300, {100, 100, 100, 94, 64, 240}},
        {900, {100, 100, 100, 82, 0, 255}},
    };
    for (const TCase& c : cases) {
        Tile8 layer;
        unsharpSpike8(layer);
        tolv::CFilterApplier applier;
        applier.setup(layer, 0, 0, nullptr, nullptr);
        applier.unsharpMask8(layer, 1.0, c.amount);
        EXPECT_EQ(unsharpRow8(layer), c.expected) << c.amount;
    }

    // 32 bits: the same per colour channel of opaque pixels; alpha is kept everywhere.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(10, 1));
    layer.fillRect(0, 0, 10, 1, 0xFF646464u);
    layer.setPixel(5, 0, 0xFF969664u);
    layer.setPixel(9, 0, 0x80646464u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    applier.unsharpMask32(layer, 1.0, 100);
    EXPECT_EQ(layer.getPixel32(5, 0), 0xFFB4B464u);
    EXPECT_EQ(layer.getPixel32(4, 0), 0xFF585864u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0xFF646464u);
    EXPECT_EQ(layer.getPixel32(9, 0) >> 24, 0x80u);
}

TEST(UnsharpMaskTest, SelectionLimitsAndWeights)
{
    // Selected at 128 at x = 5 only: the copy there is p(120 x 128 + 150 x 127) = 134, so 150 + 16;
    // every other pixel keeps its value exactly.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(20, 5));
    selection.setPixel(5 + 3, 2, 128);
    Tile8 layer;
    unsharpSpike8(layer);
    tolv::CFilterApplier applier;
    applier.setup(layer, 3, 2, &selection, nullptr);
    applier.unsharpMask8(layer, 1.0, 100);
    EXPECT_EQ(layer.getPixel8(5, 0), 166);
    for (int32_t x = 0; x < 10; ++x) {
        if (x != 5) {
            EXPECT_EQ(layer.getPixel8(x, 0), 100) << x;
        }
    }
}

TEST(UnsharpMaskTest, AbsentTilesByDepth)
{
    // 32 bits: an absent tile of fill 0 stays absent, one of another fill is created and sharpened.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(384, 128));
    layer.setTileFill(1, 0, 0xFF808080u);
    layer.fillRect(250, 10, 6, 6, 0xFF000000u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    applier.unsharpMask32(layer, 2.0, 100);
    EXPECT_EQ(layer.tileAt(0, 0), nullptr);
    ASSERT_NE(layer.tileAt(1, 0), nullptr);
    EXPECT_GT(layer.getPixel32(248, 12) & 0xFF, 0x80u);

    // 8 bits: an absent tile stays as it is even where the blurred copy differs.
    Tile8 ink;
    ASSERT_TRUE(ink.resize(256, 128));
    ink.fillRect(120, 0, 8, 128, 200);
    tolv::CFilterApplier applier8;
    applier8.setup(ink, 0, 0, nullptr, nullptr);
    applier8.unsharpMask8(ink, 3.0, 100);
    EXPECT_EQ(ink.tileAt(1, 0), nullptr);
    EXPECT_EQ(ink.getPixel8(129, 50), 0);
    EXPECT_EQ(ink.getPixel8(119, 50), 0);
}

TEST(UnsharpMaskTest, SameBytesSerialAndParallel)
{
    auto render = [](Tile32& layer) {
        ASSERT_TRUE(layer.resize(400, 300));
        uint32_t seed = 11;
        for (int32_t y = 0; y < 300; y += 2)
            for (int32_t x = 0; x < 400; x += 3) {
                seed = seed * 214013u + 2531011u;
                layer.setPixel(x, y, seed | 0x20000000u);
            }
        tolv::CFilterApplier applier;
        applier.setup(layer, 0, 0, nullptr, nullptr);
        applier.unsharpMask32(layer, 12.0, 150);
    };
    GlobalPoolGuard guard;
    tolv::setMultiThreadEnabled(false);
    Tile32 serial;
    render(serial);
    tolv::setMultiThreadEnabled(true);
    for (const int threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        Tile32 layer;
        render(layer);
        int32_t diffs = 0;
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 400; ++x)
                diffs += layer.getPixel32(x, y) != serial.getPixel32(x, y);
        EXPECT_EQ(diffs, 0) << threads;
    }
}

} // namespace
