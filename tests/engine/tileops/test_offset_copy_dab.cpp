/*
 * Draws single dabs that copy a layer's own pixels from a shifted position, on 8-bit and 1-bit
 * layers, and checks pixels inside and outside the dab. The layers hold patterns that vary by
 * column alone, so a value read back tells which source column it came from. The source position
 * wraps around the layer's width, and a selection read at its own offset limits what is written.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/tileops/offset_copy_dab.h"

namespace {

using tolv::CImage1;
using tolv::CImage8;
using tolv::CImageTile;

// Only opacity and falloff vary between the tests; the other fields stay fixed so that a
// difference in result comes from those two or from the call's arguments.
tolv::TDabParam8 offsetCopyRecord(uint8_t opacity, uint8_t falloff)
{
    tolv::TDabParam8 record;
    record.opacity = opacity;
    record.antialias = 1;
    record.subSamples = 4;
    record.unionMode = 1;
    record.falloff = falloff;
    return record;
}

// Values x * 3 along every row of a 64 x 40 layer.
void offsetCopyRamp(CImageTile<CImage8>& layer)
{
    ASSERT_TRUE(layer.resize(64, 40));
    for (int32_t y = 0; y < 40; ++y) {
        // The largest value is 63 * 3 = 189, so nothing wraps and each value belongs to one
        // column.
        for (int32_t x = 0; x < 64; ++x)
            layer.setPixel(x, y, uint8_t(x * 3));
    }
}

TEST(OffsetCopyDab, CopiesFromTheOffsetWithTheWeightTwice)
{
    struct Case {
        const char* what;
        int32_t ox;
        int32_t oy;
        uint8_t opacity;
        int32_t expected; // at (20, 20)
    };
    const Case cases[] = {
        {"offset 5: source x 25", 5, 0, 255, 75},
        {"no offset", 0, 0, 255, 60},
        {"the width wraps onto itself", 64, 0, 255, 60},
        {"minus the width", -64, 0, 255, 60},
        {"wrapping left: 20 - 30 + 64", -30, 0, 255, 54 * 3},
    };
    // The centre takes its value from column (20 + ox) modulo 64: an offset of 64 gives 84 - 64 =
    // 20, its own column. Column 40 lies well beyond the radius of 4 and must keep 40 * 3 = 120.
    for (const Case& c : cases) {
        CImageTile<CImage8> layer;
        offsetCopyRamp(layer);
        EXPECT_TRUE(
            tolv::drawOffsetCopyDab(layer, nullptr, 0, 0, 20.0, 20.0, 4.0, offsetCopyRecord(c.opacity, 0), c.ox, c.oy))
            << c.what;
        EXPECT_EQ(layer.getPixel8(20, 20), c.expected) << c.what;
        EXPECT_EQ(layer.getPixel8(40, 20), 120) << c.what;
    }

    // Opacity 128 without falloff writes at 128 x 128 / 255 = 64: 255 over 0 gives 64.
    CImageTile<CImage8> half;
    ASSERT_TRUE(half.resize(64, 40));
    // Only column 25 is set, and offset 5 makes it the source of column 20, which starts at 0.
    for (int32_t y = 0; y < 40; ++y)
        half.setPixel(25, y, 255);
    EXPECT_TRUE(tolv::drawOffsetCopyDab(half, nullptr, 0, 0, 20.0, 20.0, 4.0, offsetCopyRecord(128, 0), 5, 0));
    EXPECT_NEAR(half.getPixel8(20, 20), 64, 1);

    // With falloff, radii below 0.5 write nothing; bad radii and centres are refused.
    CImageTile<CImage8> kept;
    offsetCopyRamp(kept);
    // The call still succeeds, but the pixel keeps 60 where a copy from column 25 would have
    // brought 75.
    EXPECT_TRUE(tolv::drawOffsetCopyDab(kept, nullptr, 0, 0, 20.5, 20.5, 0.49, offsetCopyRecord(255, 1), 5, 0));
    EXPECT_EQ(kept.getPixel8(20, 20), 60);
    EXPECT_FALSE(tolv::drawOffsetCopyDab(kept, nullptr, 0, 0, 20.0, 20.0, 0.0, offsetCopyRecord(255, 0), 5, 0));
    EXPECT_FALSE(tolv::drawOffsetCopyDab(kept, nullptr, 0, 0, 20.0, 20.0, 1000.5, offsetCopyRecord(255, 0), 5, 0));
    EXPECT_FALSE(tolv::drawOffsetCopyDab(kept, nullptr, 0, 0, 2e6, 20.0, 4.0, offsetCopyRecord(255, 0), 5, 0));
    // A centre at column 100 with radius 4 begins at column 96, past the last column 63, so the
    // dab misses the layer and the call returns false.
    EXPECT_FALSE(tolv::drawOffsetCopyDab(kept, nullptr, 0, 0, 100.0, 20.0, 4.0, offsetCopyRecord(255, 0), 5, 0));
}

TEST(OffsetCopyDab, OneBitThroughASelection)
{
    // Bits set in column 25 only; the selection covers x < 20 (read at x + 2).
    CImageTile<CImage1> layer;
    ASSERT_TRUE(layer.resize(64, 40));
    for (int32_t y = 0; y < 40; ++y)
        layer.setPixel(25, y, 1);
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(64, 40));
    // Layer column 19 reads mask column 21, the last one set; layer column 20 reads column 22,
    // which is clear.
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 22; ++x)
            mask.setPixel(x, y, 255);
    }
    // Offset 7 brings column 25 to 18 (selected) and column 32 (clear) to 25.
    EXPECT_TRUE(tolv::drawOffsetCopyDab(layer, &mask, 2, 0, 20.0, 20.0, 4.0, offsetCopyRecord(255, 0), 7, 0));
    EXPECT_EQ(layer.getPixel1(18, 20), 1);
    EXPECT_EQ(layer.getPixel1(20, 20), 0);
    // Column 25 lies outside the selection: it keeps its bit even though its source is clear.
    EXPECT_EQ(layer.getPixel1(25, 20), 1);
    // Row 2 is 18 rows above the centre, so the dab does not reach it although its source bit in
    // column 25 is set.
    EXPECT_EQ(layer.getPixel1(18, 2), 0);

    // Offset 0 changes nothing.
    CImageTile<CImage1> same;
    // Each pixel is its own source here, so the one set bit and its clear neighbour, both inside
    // the dab, must stay as they are.
    ASSERT_TRUE(same.resize(64, 40));
    same.setPixel(20, 20, 1);
    EXPECT_TRUE(tolv::drawOffsetCopyDab(same, nullptr, 0, 0, 20.0, 20.0, 4.0, offsetCopyRecord(255, 0), 0, 0));
    EXPECT_EQ(same.getPixel1(20, 20), 1);
    EXPECT_EQ(same.getPixel1(19, 20), 0);
}

} // namespace
