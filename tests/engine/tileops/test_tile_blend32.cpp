#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace {

using BlendTile32 = tolv::CImageTile<tolv::CImage32>;

tolv::TLayerBlend tileBlendRecord(tolv::PasteOp op, uint8_t opacity)
{
    tolv::TLayerBlend blend;
    blend.op = op;
    blend.opacity = opacity;
    return blend;
}

// A 4 x 3 source whose pixel (x, y) is 0xff000000 | (y << 8) | x + 1.
void tileBlendSource(BlendTile32& src)
{
    ASSERT_TRUE(src.resize(4, 3));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            src.setPixel(x, y, 0xff000000u | uint32_t(y << 8) | uint32_t(x + 1));
}

TEST(TileBlend32, WholeSourceClippedToTheDestination)
{
    BlendTile32 src;
    tileBlendSource(src);
    BlendTile32 dst;
    ASSERT_TRUE(dst.resize(200, 200));
    const tolv::TLayerBlend copy = tileBlendRecord(tolv::PASTE_COPY, 255);

    // Half off the top-left corner: source (2, 1) lands on (0, 0).
    EXPECT_TRUE(tolv::blendTileImage32(copy, dst, -2, -1, src));
    EXPECT_EQ(dst.getPixel32(0, 0), 0xff000103u);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xff000204u);
    EXPECT_EQ(dst.getPixel32(2, 0), 0u);
    EXPECT_EQ(dst.getPixel32(0, 2), 0u);

    // Across the tile seam at x = 128, off the bottom edge.
    EXPECT_TRUE(tolv::blendTileImage32(copy, dst, 126, 198, src));
    EXPECT_EQ(dst.getPixel32(126, 198), 0xff000001u);
    EXPECT_EQ(dst.getPixel32(129, 199), 0xff000104u);
    EXPECT_EQ(dst.allocatedTileCount(), 3);

    // The rectangle form: source (1, 1, 2, 2) at (50, 60).
    EXPECT_TRUE(tolv::blendTileRect32(copy, dst, 50, 60, src, 1, 1, 2, 2));
    EXPECT_EQ(dst.getPixel32(50, 60), 0xff000102u);
    EXPECT_EQ(dst.getPixel32(51, 61), 0xff000203u);
    EXPECT_EQ(dst.getPixel32(52, 60), 0u);
    EXPECT_EQ(dst.getPixel32(50, 62), 0u);
}

TEST(TileBlend32, NothingLeftAfterClippingOrOntoItself)
{
    BlendTile32 src;
    tileBlendSource(src);
    BlendTile32 dst;
    ASSERT_TRUE(dst.resize(16, 16));
    const tolv::TLayerBlend copy = tileBlendRecord(tolv::PASTE_COPY, 255);
    EXPECT_FALSE(tolv::blendTileImage32(copy, dst, 16, 0, src));
    EXPECT_FALSE(tolv::blendTileImage32(copy, dst, -4, 0, src));
    EXPECT_FALSE(tolv::blendTileImage32(copy, dst, 0, -3, src));
    EXPECT_FALSE(tolv::blendTileImage32(copy, dst, INT32_MAX, INT32_MIN, src));
    EXPECT_EQ(dst.allocatedTileCount(), 0);
    EXPECT_FALSE(tolv::blendTileImage32(copy, src, 1, 0, src));
    EXPECT_EQ(src.getPixel32(1, 0), 0xff000002u);
}

TEST(TileBlend32, OpacityAndEmptySourceRows)
{
    BlendTile32 src;
    ASSERT_TRUE(src.resize(300, 2));
    src.setPixel(0, 1, 0xff00ff00u);
    src.setPixel(1, 1, 0x00123456u);
    BlendTile32 dst;
    ASSERT_TRUE(dst.resize(300, 300));

    // Normal with alpha onto transparent pixels: the source with its alpha times the opacity,
    // 255 x 128 / 255 = 128; a transparent source pixel leaves the destination. The empty row
    // and the empty right part of the source create no tiles.
    EXPECT_TRUE(tolv::blendTileImage32(tileBlendRecord(tolv::PASTE_NORMAL_ALPHA, 128), dst, 5, 140, src));
    EXPECT_EQ(dst.getPixel32(5, 141), 0x8000ff00u);
    EXPECT_EQ(dst.getPixel32(6, 141), 0u);
    EXPECT_EQ(dst.getPixel32(5, 140), 0u);
    EXPECT_EQ(dst.allocatedTileCount(), 1);
    EXPECT_NE(dst.tileAt(0, 1), nullptr);
}

} // namespace
