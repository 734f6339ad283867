#include "engine/filter/bilateral_grid.h"
#include "engine/filter/filter_applier.h"
#include "tests/engine/base/global_pool_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// Two pixels 0 and 100, cells of 1 pixel: a 5 x 6 x nz grid. After the 1 4 6 4 1 blur (cut at the
// grid's border) cell (2, 2, 2) holds 216 of the first pixel and 96 of the second, so 9600 / 312 = 30,
// and cell (2, 3, 3) the other way round, 21600 / 312 = 69. With cells of 1 level the two values lie
// far apart on the value axis and keep their edge.
TEST(BilateralGridTest, PassByHand)
{
    struct TCase {
        int32_t rangeSigma;
        std::vector<int32_t> expected;
    };
    const TCase cases[] = {{100, {30, 69}}, {1, {0, 100}}};
    for (const TCase& c : cases) {
        tolv::CImage8 plane(2, 1);
        plane.setPixel(0, 0, 0);
        plane.setPixel(1, 0, 100);
        ASSERT_TRUE(tolv::bilateralPass8(plane, tolv::TBilateralParam(1, c.rangeSigma, 1, 2)));
        EXPECT_EQ((std::vector<int32_t>{plane.getPixel(0, 0), plane.getPixel(1, 0)}), c.expected) << c.rangeSigma;
    }
    tolv::CImage8 plane(2, 1);
    EXPECT_FALSE(tolv::bilateralPass8(plane, tolv::TBilateralParam(0, 24, 1, 2)));
    EXPECT_FALSE(tolv::bilateralPass8(plane, tolv::TBilateralParam(16, -1, 1, 2)));
}

TEST(BilateralFilterTest, EightBitLayerByHand)
{
    // 10 and 100: the first from cell (2, 2, 2) = 11760 / 312 = 37; the second between cells (2, 3, 2)
    // = 15840 / 288 = 55 and (2, 3, 3) = 18960 / 276 = 68 at weights 10 and 90: 6670 / 100 = 66.
    Tile8 layer;
    ASSERT_TRUE(layer.resize(2, 1));
    layer.setPixel(0, 0, 10);
    layer.setPixel(1, 0, 100);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(applier.bilateral8(layer, tolv::TBilateralParam(1, 100, 1, 2)));
    EXPECT_EQ(layer.getPixel8(0, 0), 37);
    EXPECT_EQ(layer.getPixel8(1, 0), 66);

    // No passes or no cell size: false and nothing changes.
    for (const tolv::TBilateralParam& bad : {tolv::TBilateralParam(1, 100, 0, 2), tolv::TBilateralParam(0, 100, 1, 2),
                                             tolv::TBilateralParam(1, 100, -5, 2)}) {
        EXPECT_FALSE(applier.bilateral8(layer, bad));
        EXPECT_EQ(layer.getPixel8(0, 0), 37);
    }
}

TEST(BilateralFilterTest, UniformRegionsByMode)
{
    struct TCase {
        int32_t mode;
        uint32_t expected;
    };
    // Mode 0 goes through Y 76, Cr 127, Cb -44 and back: red 254.
    const TCase cases[] = {{0, 0xFFFE0000u}, {1, 0xFFFF0000u}, {2, 0xFFFF0000u}, {3, 0xFFFF0000u}, {7, 0xFFFF0000u}};
    for (const TCase& c : cases) {
        Tile32 layer;
        ASSERT_TRUE(layer.resize(60, 40));
        layer.fillRect(10, 10, 30, 20, 0xFFFF0000u);
        tolv::CFilterApplier applier;
        applier.setup(layer, 0, 0, nullptr, nullptr);
        ASSERT_TRUE(applier.bilateral32(layer, tolv::TBilateralParam(4, 24, 2, c.mode)));
        EXPECT_EQ(layer.getPixel32(20, 20), c.expected) << c.mode;
    }
    Tile8 ink;
    ASSERT_TRUE(ink.resize(60, 40));
    ink.fillRect(0, 0, 60, 40, 90);
    tolv::CFilterApplier applier;
    applier.setup(ink, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(applier.bilateral8(ink, tolv::TBilateralParam()));
    EXPECT_EQ(ink.getPixel8(30, 20), 90);
}

TEST(BilateralFilterTest, ModesSelectionAndTidyUp)
{
    auto pattern = [](Tile32& layer) {
        ASSERT_TRUE(layer.resize(200, 150));
        for (int32_t y = 0; y < 150; ++y)
            for (int32_t x = 0; x < 200; ++x)
                layer.setPixel(x, y, (x / 7 + y / 5) % 3 == 0 ? 0xFF3080C0u : ((x + y) % 4 ? 0x80FFFFFFu : 0));
    };
    // Mode 7 filters as mode 3.
    Tile32 average;
    pattern(average);
    Tile32 other;
    pattern(other);
    tolv::CFilterApplier applier;
    applier.setup(average, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(applier.bilateral32(average, tolv::TBilateralParam(6, 20, 1, 3)));
    ASSERT_TRUE(applier.bilateral32(other, tolv::TBilateralParam(6, 20, 1, 7)));
    int32_t diffs = 0;
    for (int32_t y = 0; y < 150; ++y)
        for (int32_t x = 0; x < 200; ++x)
            diffs += average.getPixel32(x, y) != other.getPixel32(x, y);
    EXPECT_EQ(diffs, 0);

    // A selection byte of 1 replaces like 255; 0 keeps the pixel. Same bytes on any pool.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(200, 150));
    GlobalPoolGuard guard;
    for (const int32_t mode : {0, 1, 2}) {
        Tile32 full;
        pattern(full);
        // The selected half as a work rectangle: the same target and region as through the selection.
        tolv::CFilterApplier plain;
        plain.setup(full, 0, 0, nullptr, nullptr);
        plain.rect.set(0, 0, 100, 150);
        ASSERT_TRUE(plain.bilateral32(full, tolv::TBilateralParam(5, 30, 1, mode)));
        for (const int threads : {1, 8}) {
            guard.pool()->setMaxThreadCount(threads);
            Tile32 half;
            pattern(half);
            Tile32 before;
            pattern(before);
            selection.clear();
            selection.fillRect(0, 0, 200, 150, 1);
            selection.fillRect(100, 0, 100, 150, 0);
            tolv::CFilterApplier selected;
            selected.setup(half, 0, 0, &selection, nullptr);
            ASSERT_TRUE(selected.bilateral32(half, tolv::TBilateralParam(5, 30, 1, mode)));
            int32_t wrong = 0;
            for (int32_t y = 0; y < 150; ++y)
                for (int32_t x = 0; x < 200; ++x)
                    wrong += half.getPixel32(x, y) != full.getPixel32(x, y)
                        || (x >= 100 && half.getPixel32(x, y) != before.getPixel32(x, y));
            EXPECT_EQ(wrong, 0) << mode << " " << threads;
        }
    }

    // Nothing to filter: true, and uniform tiles fold into fills.
    Tile32 empty;
    ASSERT_TRUE(empty.resize(256, 128));
    ASSERT_NE(empty.tileForWrite(1, 0), nullptr);
    tolv::CFilterApplier none;
    none.setup(empty, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(none.bilateral32(empty, tolv::TBilateralParam()));
    EXPECT_EQ(empty.allocatedTileCount(), 0);
}

} // namespace

namespace {

// A script's bilateral grid is held to a cell bound and to the memory left: the cell side grows to the
// smallest that fits, settings that fit stay as they are, and nothing fits a few bytes. Figures by
// hand: a grid of ((h - 1) / side + 5) x ((w - 1) / side + 5) x (255 / step + 5) cells, two arrays of
// 40-byte colour cells or 16-byte plane cells.
TEST(BilateralGridTest, TheGridIsHeldToItsBounds)
{
    constexpr int64_t cells = int64_t(1) << 21;
    constexpr int64_t memory = int64_t(256) << 20;
    EXPECT_EQ(tolv::bilateralGridBytes(200, 200, tolv::TBilateralParam(1, 1, 16, 2), true), 865612800);
    const struct {
        int32_t side;
        bool colour;
        tolv::TBilateralParam asked;
        int64_t maxBytes;
        bool fits;
        int32_t spatial;
        int32_t range;
    } cases[] = {
        // 204 x 204 x 260 cells asked; side 2 gives 104 x 104 x 260, side 3 gives 71 x 71 x 260.
        {200, true, {1, 1, 16, 2}, memory, true, 3, 1},
        {200, false, {1, 1, 16, 0}, memory, true, 3, 1},
        // The dialog's defaults on 1000 x 1000: 67 x 67 x 15 cells, as asked.
        {1000, true, {16, 24, 1, 2}, memory, true, 16, 24},
        // Side 200 and the step doubled to 256: 5 x 5 x 5 cells, 10000 bytes.
        {200, true, {1, 1, 1, 2}, 10000, true, 200, 256},
        {200, true, {1, 1, 1, 2}, 9999, false, 1, 1},
    };
    for (const auto& c : cases) {
        tolv::TBilateralParam param = c.asked;
        EXPECT_EQ(tolv::bilateralParamWithin(c.side, c.side, param, c.colour, cells, c.maxBytes), c.fits);
        EXPECT_EQ(param.spatialSigma, c.spatial);
        EXPECT_EQ(param.rangeSigma, c.range);
        EXPECT_EQ(param.iterations, c.asked.iterations);
        if (c.fits) {
            EXPECT_LE(tolv::bilateralGridBytes(c.side, c.side, param, c.colour), c.maxBytes);
        }
    }
}

} // namespace
