#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/tile/image_tile.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TBlendParam;
using tolv::TLayerBlend;
using tolv::TRect;

constexpr tolv::PasteOp blitsOpCopy = tolv::PasteOp(0);
constexpr tolv::PasteOp blitsOpClearDark = tolv::PasteOp(4);
constexpr tolv::PasteOp blitsOpNormal = tolv::PasteOp(6);

// A 300 x 200 tiled source: opaque black in row 3 from column 0 to 149, nothing elsewhere.
struct TBlitsSource {
    TBlitsSource()
    {
        tiles.resize(300, 200);
        tiles.fillRect(0, 3, 150, 1, 0xff000000u);
    }
    CImageTile<CImage32> tiles;
};

} // namespace

TEST(BlitsFrom32, TiledRowsGrowTheRecordRectangleTwoColumnsPastTheSpan)
{
    TBlitsSource source;
    CImage8 dst;
    ASSERT_TRUE(dst.resize(40, 20));
    dst.fill(0);
    TBlendParam param;
    param.op = blitsOpNormal;
    ASSERT_TRUE(param.blendTiled32To8(dst, 5, 3, source.tiles, 100, 3, 10, 1));
    EXPECT_EQ(param.touchedRect, TRect(5, 3, 12, 1));
    for (int32_t x = 0; x < 40; ++x)
        EXPECT_EQ(dst.getPixel(x, 3), x >= 5 && x < 15 ? 255 : 0) << x;
}

TEST(BlitsFrom32, EmptyTiledRowsAreSkippedOnlyWhenTheOpKeepsTheDestination)
{
    TBlitsSource source;
    const struct {
        tolv::PasteOp op;
        uint8_t expected;
        bool grown;
    } cases[] = {{blitsOpNormal, 77, false}, {blitsOpCopy, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.op));
        CImage8 dst;
        ASSERT_TRUE(dst.resize(20, 4));
        dst.fill(77);
        TBlendParam param;
        param.op = c.op;
        // Source row 150 lies in tiles never written, at the default fill.
        ASSERT_TRUE(param.blendTiled32To8(dst, 0, 1, source.tiles, 0, 150, 20, 1));
        EXPECT_EQ(dst.getPixel(4, 1), c.expected);
        EXPECT_EQ(dst.getPixel(4, 0), 77);
        EXPECT_EQ(!param.touchedRect.isNull(), c.grown);
    }
}

TEST(BlitsFrom32, NothingLeftAfterClippingOrNoRowBuffer)
{
    TBlitsSource source;
    CImage1 dst;
    ASSERT_TRUE(dst.resize(16, 8));
    dst.fill(0);
    TBlendParam param;
    param.op = blitsOpNormal;
    EXPECT_FALSE(param.blendTiled32To1(dst, 0, 0, source.tiles, 300, 0, 10, 10));
    EXPECT_FALSE(param.blendTiled32To1(dst, 0, 0, source.tiles, -20, 0, 10, 10));
    EXPECT_TRUE(param.touchedRect.isNull());

    // Slot 12 names no row buffer: nothing is written, yet the blit did not clip away.
    TBlendParam slot12(12);
    slot12.op = blitsOpNormal;
    EXPECT_TRUE(slot12.blendTiled32To1(dst, 0, 0, source.tiles, 0, 3, 16, 1));
    EXPECT_TRUE(dst.isEmpty());
    EXPECT_TRUE(slot12.touchedRect.isNull());

    TBlendParam slot0(0);
    slot0.op = blitsOpNormal;
    ASSERT_TRUE(source.tiles.allocScratchRows(12));
    EXPECT_TRUE(slot0.blendTiled32To1(dst, 0, 0, source.tiles, 0, 3, 16, 1));
    EXPECT_EQ(dst.getPixel(15, 0), 1);
}

TEST(BlitsFrom32, PlainSourcesToOneEightAndThirtyTwoBits)
{
    // Row 0: opaque black, opaque white, half-transparent black (alpha 127), black at alpha 128.
    CImage32 src;
    ASSERT_TRUE(src.resize(4, 2));
    src.fill(0);
    src.setPixel(0, 0, 0xff000000u);
    src.setPixel(1, 0, 0xffffffffu);
    src.setPixel(2, 0, 0x7f000000u);
    src.setPixel(3, 0, 0x80000000u);

    CImage1 bits;
    ASSERT_TRUE(bits.resize(8, 2));
    bits.fill(0);
    bits.setPixel(4, 1, 1); // white over it clears it
    TBlendParam normal;
    normal.op = blitsOpNormal;
    ASSERT_TRUE(normal.blendImage32To1(bits, 3, 1, src));
    const uint8_t expectedBits[8] = {0, 0, 0, 1, 0, 0, 1, 0};
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(bits.getPixel(x, 1), expectedBits[x]) << x;
    EXPECT_TRUE(normal.touchedRect.isNull());

    // Op 4 clears the dark pixels' bits; the rectangle form takes source columns 0..1.
    bits.fill(1);
    TBlendParam clear;
    clear.op = blitsOpClearDark;
    ASSERT_TRUE(clear.blendImageRect32To1(bits, 0, 0, src, 0, 0, 2, 1));
    EXPECT_EQ(bits.getPixel(0, 0), 0);
    EXPECT_EQ(bits.getPixel(1, 0), 1);
    EXPECT_EQ(bits.getPixel(2, 0), 1);

    // Op 0 writes the ink times alpha / 255: 255, 0, 255 x 127 / 255, 255 x 128 / 255.
    CImage8 ink;
    ASSERT_TRUE(ink.resize(4, 1));
    ink.fill(9);
    TBlendParam copy;
    ASSERT_TRUE(copy.blendImage32To8(ink, 0, 0, src));
    const uint8_t expectedInk[4] = {255, 0, 127, 128};
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(ink.getPixel(x, 0), expectedInk[x]) << x;
    EXPECT_FALSE(copy.blendImageRect32To8(ink, 0, 0, src, 0, 2, 4, 1));

    CImage32 dst;
    ASSERT_TRUE(dst.resize(3, 3));
    dst.fill(0xff00ff00u);
    TLayerBlend blend;
    ASSERT_TRUE(blend.blendImageRect32(dst, 1, 2, src, 1, 0, 3, 1));
    EXPECT_EQ(dst.getPixel(0, 2), 0xff00ff00u);
    EXPECT_EQ(dst.getPixel(1, 2), 0xffffffffu);
    EXPECT_EQ(dst.getPixel(2, 2), 0x7f000000u);
    EXPECT_EQ(dst.getPixel(1, 1), 0xff00ff00u);
    EXPECT_FALSE(blend.blendImage32(dst, 3, 0, src));
}
