#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image16.h"
#include "engine/image/image64.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_bytes.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/paste_tiled32.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace {

using BlitTile32 = tolv::CImageTile<tolv::CImage32>;
using BlitTile64 = tolv::CImageTile<tolv::CImage64>;

// A plain image every pixel of which holds value.
tolv::CImage32 blitFilledImage(int32_t w, int32_t h, uint32_t value)
{
    tolv::CImage32 image(w, h);
    image.fillRect(0, 0, w, h, value);
    return image;
}

// Bytes a 300 x 300 tiled image reports with two tiles written and a third slot given a fill.
template <class TileImage>
uint64_t blitTwoTilesAndAFill()
{
    tolv::CImageTile<TileImage> t;
    if (!t.resize(300, 300))
        return 0;
    t.setPixel(0, 0, 1);
    t.setPixel(299, 299, 1);
    t.setTileFill(1, 1, 1);
    return t.memorySize();
}

} // namespace

TEST(PasteTiled32, CopiesPixelsFillsAndEmptySlotsOverTheCoveredArea)
{
    BlitTile32 src;
    ASSERT_TRUE(src.resize(300, 200));
    src.setPixel(0, 0, 0xFF0000FFu);
    src.setTileFill(2, 1, 0x80FFFFFFu); // covers x 256..299, y 128..199

    tolv::CImage32 dst = blitFilledImage(400, 300, 0x11223344u);
    EXPECT_TRUE(tolv::pasteTiled32(dst, 50, 60, src));
    EXPECT_EQ(dst.getPixel(50, 60), 0xFF0000FFu);
    // Copy replaces: slots and pixels without content write zeros.
    EXPECT_EQ(dst.getPixel(51, 60), 0u);
    EXPECT_EQ(dst.getPixel(50 + 255, 60 + 127), 0u);
    // The fill value goes in as it is, up to the source's own edge.
    EXPECT_EQ(dst.getPixel(50 + 256, 60 + 128), 0x80FFFFFFu);
    EXPECT_EQ(dst.getPixel(50 + 299, 60 + 199), 0x80FFFFFFu);
    // Outside the pasted area nothing changes.
    EXPECT_EQ(dst.getPixel(49, 60), 0x11223344u);
    EXPECT_EQ(dst.getPixel(50, 59), 0x11223344u);
    EXPECT_EQ(dst.getPixel(50 + 300, 60 + 199), 0x11223344u);
    EXPECT_EQ(dst.getPixel(50 + 299, 60 + 200), 0x11223344u);
}

TEST(PasteTiled32, EmptySourceClearsAndClipsAtEveryEdge)
{
    BlitTile32 empty;
    ASSERT_TRUE(empty.resize(300, 200));
    tolv::CImage32 dst = blitFilledImage(64, 48, 0xFFFFFFFFu);
    // Pasted at a negative position it still covers the whole small image.
    EXPECT_TRUE(tolv::pasteTiled32(dst, -100, -100, empty));
    EXPECT_TRUE(dst.isUniformValue(0));
    EXPECT_EQ(empty.allocatedTileCount(), 0);

    EXPECT_FALSE(tolv::pasteTiled32(dst, 64, 0, empty));
    EXPECT_FALSE(tolv::pasteTiled32(dst, -300, 0, empty));
    EXPECT_FALSE(tolv::pasteTiled32(dst, 0, -200, empty));
}

TEST(BlendRect64To32, NarrowsStrokeColourOntoOnlyTheTilesItPaints)
{
    BlitTile64 stroke;
    ASSERT_TRUE(stroke.resize(300, 200));
    // A, R, G, B channels of 16 bits: the high byte of each is kept.
    stroke.setPixel(130, 5, 0xFFFF'1234'5678'9ABCull);

    BlitTile32 dst;
    ASSERT_TRUE(dst.resize(300, 200));
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    EXPECT_TRUE(tolv::blendImage64To32(blend, dst, 0, 0, stroke));
    EXPECT_EQ(dst.getPixel32(130, 5), 0xFF12569Au);
    EXPECT_EQ(dst.getPixel32(131, 5), 0u);
    EXPECT_EQ(dst.allocatedTileCount(), 1);
    EXPECT_NE(dst.tileAt(1, 0), nullptr);
    // Only the source's tile row 0 has content: rows 0..127, x from 0 to width + 1.
    EXPECT_EQ(blend.touchedRect, tolv::TRect(0, 0, 302, 128));

    // A sub-rectangle lands at the destination position.
    tolv::TLayerBlend copy;
    EXPECT_TRUE(tolv::blendRect64To32(copy, dst, 10, 150, stroke, 130, 5, 1, 1));
    EXPECT_EQ(dst.getPixel32(10, 150), 0xFF12569Au);
    EXPECT_EQ(copy.touchedRect, tolv::TRect(10, 150, 3, 1));

    EXPECT_FALSE(tolv::blendRect64To32(copy, dst, 300, 0, stroke, 0, 0, 10, 10));
    EXPECT_FALSE(tolv::blendRect64To32(copy, dst, 0, 0, stroke, 0, 200, 10, 10));
}

TEST(BlendRect64To32, CopyOfAnEmptySourceOverwritesAndEraseSkipsIt)
{
    BlitTile64 empty;
    ASSERT_TRUE(empty.resize(200, 200));
    BlitTile32 dst;
    ASSERT_TRUE(dst.resize(200, 200));
    dst.setPixel(20, 20, 0xFF00FF00u);

    // Erasing by an empty source's alpha changes nothing and touches no row.
    tolv::TLayerBlend erase;
    erase.op = tolv::PASTE_ERASE_ALPHA;
    EXPECT_TRUE(tolv::blendImage64To32(erase, dst, 0, 0, empty));
    EXPECT_EQ(dst.getPixel32(20, 20), 0xFF00FF00u);
    EXPECT_TRUE(erase.touchedRect.isNull());

    // Copy never skips rows: the empty source clears what it covers.
    tolv::TLayerBlend copy;
    EXPECT_TRUE(tolv::blendRect64To32(copy, dst, 0, 0, empty, 0, 0, 50, 50));
    EXPECT_EQ(dst.getPixel32(20, 20), 0u);
}

TEST(BlendRect64To32, JobSlotsUseTheirScratchRowsAndUnknownSlotsWriteNothing)
{
    BlitTile64 stroke;
    ASSERT_TRUE(stroke.resize(256, 256));
    stroke.setPixel(3, 200, 0xFFFF'FF00'0000'0000ull); // opaque red
    BlitTile32 dst;
    ASSERT_TRUE(dst.resize(256, 256));

    tolv::TLayerBlend job(11);
    EXPECT_TRUE(tolv::blendImage64To32(job, dst, 0, 0, stroke));
    EXPECT_EQ(dst.getPixel32(3, 200), 0xFFFF0000u);

    dst.clear();
    tolv::TLayerBlend beyond(12);
    EXPECT_TRUE(tolv::blendImage64To32(beyond, dst, 0, 0, stroke));
    EXPECT_EQ(dst.allocatedTileCount(), 0);
}

TEST(TiledMemorySize, CountsAllocatedTilesByDepthAndNotFills)
{
    EXPECT_EQ(blitTwoTilesAndAFill<tolv::CImage1>(), 2u * 2048);
    EXPECT_EQ(blitTwoTilesAndAFill<tolv::CImage8>(), 2u * 16384);
    EXPECT_EQ(blitTwoTilesAndAFill<tolv::CImage16>(), 2u * 32768);
    EXPECT_EQ(blitTwoTilesAndAFill<tolv::CImage32>(), 2u * 65536);
    EXPECT_EQ(blitTwoTilesAndAFill<tolv::CImage64>(), 2u * 131072);

    EXPECT_EQ(tolv::tileBytes16(), 32768);
    EXPECT_EQ(tolv::tileBytes64(), 131072);
    tolv::CImageTile<tolv::CImage64> unsized;
    EXPECT_EQ(unsized.memorySize(), 0u);
}

TEST(ImageBytes, TruncatesTheProductOfTheSides)
{
    EXPECT_EQ(tolv::imageBytes1(tolv::CImage1(3, 3)), 1);  // 9 / 8
    EXPECT_EQ(tolv::imageBytes1(tolv::CImage1(10, 3)), 3); // 3.75
    EXPECT_EQ(tolv::imageBytes1(tolv::CImage1(16, 2)), 4);
    EXPECT_EQ(tolv::imageBytes8(tolv::CImage8(7, 5)), 35);
    EXPECT_EQ(tolv::imageBytes32(tolv::CImage32(7, 5)), 140);
    EXPECT_EQ(tolv::imageBytes1(tolv::CImage1(1, 1)), 0); // an eighth truncated
}

TEST(TileBounds, FillOnlySlotReachesPastTheImageEdge)
{
    tolv::CImageTile<tolv::CImage8> mask;
    ASSERT_TRUE(mask.resize(300, 200));
    EXPECT_TRUE(mask.getTileBounds().isNull());
    mask.setTileFill(2, 1, 255);
    EXPECT_EQ(mask.getTileBounds(), tolv::TRect(256, 128, 128, 128));
    // An allocated tile of zeros counts as well; a slot filled back with 0 does not.
    mask.tileForWrite(0, 0);
    EXPECT_EQ(mask.getTileBounds(), tolv::TRect(0, 0, 384, 256));
    mask.setTileFill(2, 1, 0);
    EXPECT_EQ(mask.getTileBounds(), tolv::TRect(0, 0, 128, 128));
}
