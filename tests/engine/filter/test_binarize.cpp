#include "engine/filter/auto_threshold.h"
#include "engine/filter/filter_applier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

Tile8* binarizeRow8(Tile8& layer, const std::vector<uint8_t>& values)
{
    EXPECT_TRUE(layer.resize(int32_t(values.size()), 1));
    for (size_t i = 0; i < values.size(); ++i)
        layer.setPixel(int32_t(i), 0, values[i]);
    return &layer;
}

TEST(BinarizeTest, AutomaticThreshold)
{
    struct TCase {
        std::vector<uint8_t> values;
        int32_t threshold;
    };
    // 10, 10, 200, 250: the split after 10 has w0 w1 (mean0 - mean1)^2 = 4 x 215^2, the largest.
    const TCase cases[] = {
        {{0, 255, 0, 255}, 1},
        {{77, 77, 77}, 128},
        {{10, 10, 200, 250}, 11},
        {{0, 0, 0, 1}, 1},
    };
    for (const TCase& c : cases) {
        Tile8 layer;
        binarizeRow8(layer, c.values);
        EXPECT_EQ(tolv::autoThreshold8(layer), c.threshold) << int(c.values[2]);
    }
    // Absent tiles count by their fill: a 256 x 128 layer of 60 with one tile of 240.
    Tile8 filled;
    ASSERT_TRUE(filled.resize(256, 128));
    filled.setTileFill(0, 0, 60);
    filled.setTileFill(1, 0, 240);
    EXPECT_EQ(tolv::autoThreshold8(filled), 61);

    // Keys 0 and 255 only: threshold 1; white and transparent clear, black stays ink.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(4, 1));
    const uint32_t pixels[4] = {0xFF000000u, 0xFFFFFFFFu, 0x00123456u, 0xFF000000u};
    for (int32_t x = 0; x < 4; ++x)
        layer.setPixel(x, 0, pixels[x]);
    EXPECT_EQ(tolv::autoThreshold32(layer), 1);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    applier.binarizeAuto32(layer);
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0u);
}

TEST(BinarizeTest, FixedThresholds)
{
    // Threshold 255: only opaque pixels of luma 0; 0x010101 has luma 1, black at alpha 128 density 128.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(256, 128));
    const uint32_t pixels[4] = {0xFF000000u, 0xFF010101u, 0x80000000u, 0xFFFFFFFFu};
    for (int32_t x = 0; x < 4; ++x)
        layer.setPixel(x, 0, pixels[x]);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    applier.binarize32(layer, 255);
    EXPECT_EQ(layer.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(layer.getPixel32(1, 0), 0u);
    EXPECT_EQ(layer.getPixel32(2, 0), 0u);
    // Threshold 0: every pixel of the touched tile is ink, transparent ones too; the empty tile stays absent.
    layer.setPixel(3, 0, 0xFFFFFFFFu);
    applier.binarize32(layer, 0);
    EXPECT_EQ(layer.getPixel32(100, 100), 0xFF000000u);
    EXPECT_EQ(layer.tileAt(1, 0), nullptr);

    // 8 bits at 44 (a script's 300 keeps its low byte).
    Tile8 ink;
    binarizeRow8(ink, {0, 43, 44, 255});
    tolv::CFilterApplier applier8;
    applier8.setup(ink, 0, 0, nullptr, nullptr);
    applier8.binarize8(ink, uint8_t(300));
    EXPECT_EQ(ink.getPixel8(1, 0), 0);
    EXPECT_EQ(ink.getPixel8(2, 0), 255);
}

TEST(BinarizeTest, SelectionShapes)
{
    // Aligned: a selection slot without a tile leaves its layer tile, whatever its fill.
    Tile8 layer;
    ASSERT_TRUE(layer.resize(256, 128));
    layer.fillRect(0, 0, 256, 128, 100);
    Tile8 selection;
    ASSERT_TRUE(selection.resize(256, 128));
    selection.setTileFill(0, 0, 255);
    selection.setPixel(130, 3, 1);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, &selection, nullptr);
    applier.binarize8(layer, 50);
    EXPECT_EQ(layer.getPixel8(5, 5), 100);
    EXPECT_EQ(layer.getPixel8(130, 3), 255);
    EXPECT_EQ(layer.getPixel8(131, 3), 100);
    // ... while the halftone takes such a tile whole: level 100 is neither all ink nor none.
    applier.binarizeHalftone8(layer, 1, 60.0, 600);
    int32_t ink = 0;
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x) {
            ASSERT_TRUE(layer.getPixel8(x, y) == 0 || layer.getPixel8(x, y) == 255) << x << "," << y;
            ink += layer.getPixel8(x, y) == 255;
        }
    EXPECT_GT(ink, 0);
    EXPECT_LT(ink, 128 * 128);

    // Displaced: the rows of the target, pixels whose shifted byte is not 0.
    Tile8 shifted;
    ASSERT_TRUE(shifted.resize(300, 200));
    shifted.fillRect(0, 0, 300, 200, 100);
    Tile8 mask;
    ASSERT_TRUE(mask.resize(400, 300));
    mask.setPixel(10 + 7, 20 + 9, 3);
    mask.setPixel(290 + 7, 150 + 9, 200);
    tolv::CFilterApplier moved;
    moved.setup(shifted, 7, 9, &mask, nullptr);
    moved.binarize8(shifted, 101);
    int32_t cleared = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            cleared += shifted.getPixel8(x, y) == 0;
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(shifted.getPixel8(10, 20), 0);
}

TEST(BinarizeTest, HalftoneMakesTransparentPixelsWhite)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(256, 128));
    layer.setPixel(3, 3, 0xFF000000u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    for (const int32_t mode : {1, 2, 3}) {
        applier.binarizeHalftone32(layer, mode, 85.0, 350);
        EXPECT_EQ(layer.getPixel32(3, 3), 0xFF000000u) << mode;
        EXPECT_EQ(layer.getPixel32(4, 3), 0xFFFFFFFFu) << mode;
        EXPECT_EQ(layer.getPixel32(200, 100), 0xFFFFFFFFu) << mode;
    }
}

} // namespace
