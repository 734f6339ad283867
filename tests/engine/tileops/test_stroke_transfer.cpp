/*
 * Checks the transfers between stroke coverage, colour buffers and layers of different pixel
 * depths, from tiled or plain sources. Each call takes a record with the op, a destination with an
 * offset, and a source; the rectangle forms also take a source origin and size, and clipping one
 * side moves the other by the same amount. The op decides what a source pixel means and whether
 * zero coverage still writes, which is why several tests also read a pixel far from the ones they
 * set. True does not promise that pixels changed, so results are read back or tiles counted.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/tileops/stroke_transfer.h"

namespace {

using tolv::CImage1;
using tolv::CImage16;
using tolv::CImage32;
using tolv::CImage64;
using tolv::CImage8;
using tolv::CImageTile;

// The stored value of a tiled pixel: its tile's pixel, or the slot's fill.
template <class TileImage>
typename CImageTile<TileImage>::Pixel transferAt(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    typename CImageTile<TileImage>::Pixel fill{};
    const auto* p = image.pixelAndFill(x, y, fill);
    return p ? *p : fill;
}

// Widening multiplies by 256: 255 becomes 0xff00 and 1 becomes 0x0100. Full 8-bit coverage
// therefore ends at 65280, not 65535, and code that tests for full 16-bit coverage must allow for
// that.
TEST(StrokeTransfer, WidenToSixteenBitsAndClipBothOrigins)
{
    CImageTile<CImage8> src;
    CImageTile<CImage16> dst;
    ASSERT_TRUE(src.resize(300, 140));
    ASSERT_TRUE(dst.resize(300, 140));
    src.setPixel(5, 5, 255);
    src.setPixel(6, 5, 1);
    tolv::TBlendParam16 copy;
    copy.op = tolv::PASTE_COPY;
    ASSERT_TRUE(tolv::blendRect8To16(copy, dst, 0, 0, src, 0, 0, 300, 140));
    EXPECT_EQ(transferAt(dst, 5, 5), 0xff00);
    EXPECT_EQ(transferAt(dst, 6, 5), 0x0100);

    // Another op leaves the destination as it was.
    CImageTile<CImage16> kept;
    ASSERT_TRUE(kept.resize(300, 140));
    kept.fillAllTiles(0x1234);
    tolv::TBlendParam16 other;
    other.op = tolv::PASTE_NORMAL_ALPHA;
    // True here goes with rectangles that overlap, not with an op that wrote something.
    ASSERT_TRUE(tolv::blendRect8To16(other, kept, 0, 0, src, 0, 0, 300, 140));
    EXPECT_EQ(transferAt(kept, 5, 5), 0x1234);

    // dx = -3 moves sx from 10 to 13: destination 0 and 1 take source 13 and 14.
    CImageTile<CImage16> clipped;
    ASSERT_TRUE(clipped.resize(300, 140));
    // 99 sits in the last source column cut off by the clip. If the source origin moved by one too
    // few, it would turn up at destination 0 as 0x6300.
    src.setPixel(12, 0, 99);
    src.setPixel(13, 0, 10);
    src.setPixel(14, 0, 20);
    ASSERT_TRUE(tolv::blendRect8To16(copy, clipped, -3, 0, src, 10, 0, 5, 1));
    EXPECT_EQ(transferAt(clipped, 0, 0), 0x0a00);
    EXPECT_EQ(transferAt(clipped, 1, 0), 0x1400);
    // Of the width of 5, three pixels fall left of the image and two remain, so column 2 is
    // already past the copied span.
    EXPECT_EQ(transferAt(clipped, 2, 0), 0);
    // Wholly outside either image: false and nothing written.
    EXPECT_FALSE(tolv::blendRect8To16(copy, clipped, 300, 0, src, 0, 0, 5, 1));
    // The source span covers columns -10 to -6, so clipping its left side uses up more than the
    // whole width.
    EXPECT_FALSE(tolv::blendRect8To16(copy, clipped, 0, 0, src, -10, 0, 5, 1));
}

TEST(StrokeTransfer, SixteenBitCoverageOntoLayers)
{
    CImageTile<CImage16> cover;
    ASSERT_TRUE(cover.resize(200, 200));
    // The 8-bit side sees the high byte: 0xff00 counts as full coverage 255 and 0x8000 as 128. The
    // low byte is 0 in both, so these cases say nothing about how it is treated.
    cover.setPixel(10, 10, 0xff00);
    cover.setPixel(11, 10, 0x8000);

    struct Case {
        tolv::PasteOp op;
        uint32_t before;
        uint32_t at10;
    };
    // Op 40 paints the colour at coverage 255 over transparency; op 30 takes all alpha away
    // at full coverage; op 0 stores the colour with the coverage's high byte as alpha.
    const Case cases[] = {
        {tolv::PASTE_NORMAL_ALPHA, 0x00000000u, 0xff0000ffu},
        {tolv::PASTE_ERASE_ALPHA, 0xffffffffu, 0x00ffffffu},
        {tolv::PASTE_COPY, 0x00000000u, 0xff0000ffu},
    };
    for (const Case& c : cases) {
        CImageTile<CImage32> layer;
        ASSERT_TRUE(layer.resize(200, 200));
        layer.fillAllTiles(c.before);
        tolv::TLayerBlend blend;
        blend.op = c.op;
        blend.color = 0xff0000ffu;
        ASSERT_TRUE(tolv::blendRect16To32(blend, layer, 0, 0, cover, 0, 0, 200, 200)) << int(c.op);
        // Alpha is compared for all three ops. The full pixel is left out for the erase op,
        // because its colour channels carry no meaning once alpha is 0.
        EXPECT_EQ(transferAt(layer, 10, 10) >> 24, c.at10 >> 24) << int(c.op);
        if (c.op != tolv::PASTE_ERASE_ALPHA) {
            EXPECT_EQ(transferAt(layer, 10, 10), c.at10) << int(c.op);
        }
        // Coverage is 0 at (50, 50). Op 0 still writes there, storing the colour with alpha 0,
        // that is 0x000000ff; the other two leave the old pixel. Skipping empty rows is therefore
        // wrong for op 0.
        EXPECT_EQ(transferAt(layer, 50, 50), c.op == tolv::PASTE_COPY ? 0x000000ffu : c.before) << int(c.op);
    }

    // An empty coverage under op 6 skips every row: no tile is made.
    CImageTile<CImage16> empty;
    ASSERT_TRUE(empty.resize(200, 200));
    CImageTile<CImage32> untouched;
    ASSERT_TRUE(untouched.resize(200, 200));
    tolv::TLayerBlend normal;
    normal.op = tolv::PASTE_NORMAL;
    normal.color = 0xff000000u;
    ASSERT_TRUE(tolv::blendRect16To32(normal, untouched, 0, 0, empty, 0, 0, 200, 200));
    EXPECT_EQ(untouched.allocatedTileCount(), 0);

    // 8-bit layers: 25 blends the value in, 4 subtracts, 0 keeps the high byte.
    struct Case8 {
        tolv::PasteOp op;
        uint8_t before;
        uint8_t at10;
        uint8_t at11;
    };
    const Case8 cases8[] = {
        {tolv::PASTE_FILL_COVER, 0, 200, 100}, // 200 x 128 / 255 = 100.4
        {tolv::PASTE_ERASE, 200, 0, 72},       // 200 - 255 held at 0; 200 - 128
        {tolv::PASTE_COPY, 7, 255, 128},
    };
    for (const Case8& c : cases8) {
        CImageTile<CImage8> layer;
        ASSERT_TRUE(layer.resize(200, 200));
        layer.fillAllTiles(c.before);
        tolv::TBlendParam param;
        param.op = c.op;
        // Just the fill op takes its result from this value. The other two expectations come from
        // the coverage: 200 - 128 = 72 for the erase, and 255 and 128 for the copy.
        param.fillValue = 200;
        ASSERT_TRUE(tolv::blendRect16To8(param, layer, 0, 0, cover, 0, 0, 200, 200));
        EXPECT_EQ(transferAt(layer, 10, 10), c.at10) << int(c.op);
        // Half coverage gives fractions such as 100.4, so one step of rounding either way passes;
        // full coverage above must be exact.
        EXPECT_NEAR(transferAt(layer, 11, 10), c.at11, 1) << int(c.op);
    }
}

TEST(StrokeTransfer, SixtyFourBitColourBuffer)
{
    // Op 0 widens every byte: 0x80402010 becomes 0x8000 4000 2000 1000.
    CImageTile<CImage32> layer;
    ASSERT_TRUE(layer.resize(140, 140));
    layer.setPixel(3, 4, 0x80402010u);
    CImageTile<CImage64> colour;
    ASSERT_TRUE(colour.resize(140, 140));
    tolv::TLayerBlend64 widen;
    widen.op = tolv::PASTE_COPY;
    ASSERT_TRUE(tolv::blendRect32To64(widen, colour, 0, 0, layer, 0, 0, 140, 140));
    EXPECT_EQ(transferAt(colour, 3, 4), 0x8000400020001000ull);

    // The plain form gives the same.
    CImage32 plain(4, 4);
    plain.fill(0);
    plain.setPixel(1, 2, 0x80402010u);
    CImageTile<CImage64> fromPlain;
    ASSERT_TRUE(fromPlain.resize(140, 140));
    // Offset (2, 2) puts plain pixel (1, 2) at (3, 4), the place used in the tiled case, so both
    // forms can be held to the same value.
    ASSERT_TRUE(tolv::blendImage32To64(widen, fromPlain, 2, 2, plain));
    EXPECT_EQ(transferAt(fromPlain, 3, 4), 0x8000400020001000ull);

    // Op 39 limits the alpha to coverage x 256.
    CImageTile<CImage8> cover;
    ASSERT_TRUE(cover.resize(140, 140));
    cover.setPixel(3, 4, 128);
    tolv::TLayerBlend64 limit;
    limit.op = tolv::PASTE_CLAMP_ALPHA;
    // The ceiling is 128 x 256 = 0x8000, equal to the alpha already stored, so the limit must
    // leave it alone. A version that multiplied alpha by coverage would halve it and fail.
    ASSERT_TRUE(tolv::blendRect8To64(limit, colour, 0, 0, cover, 0, 0, 140, 140));
    EXPECT_EQ(transferAt(colour, 3, 4) >> 48, 0x8000u);
    CImage8 plainCover(140, 140);
    plainCover.fill(0);
    plainCover.setPixel(3, 4, 64);
    // This runs on the result of the step before: 64 x 256 = 0x4000 is now below the stored
    // 0x8000, so the alpha drops to it. The order of the two limits matters, since a limit never
    // raises alpha.
    ASSERT_TRUE(tolv::blendImage8To64(limit, colour, 0, 0, plainCover));
    EXPECT_EQ(transferAt(colour, 3, 4) >> 48, 0x4000u);
}

TEST(StrokeTransfer, OneBitTargetsAndRowSlots)
{
    CImageTile<CImage8> cover;
    ASSERT_TRUE(cover.resize(200, 140));
    struct Case {
        tolv::PasteOp op;
        uint8_t before;
        uint8_t at128;
        uint8_t at127;
    };
    const Case cases[] = {
        {tolv::PASTE_OR, 0, 1, 0},
        {tolv::PASTE_ERASE, 1, 0, 1},
        {tolv::PASTE_ERASE_OUTSIDE, 1, 1, 0},
    };
    // 128 and 127 sit on either side of the threshold: a one-bit target treats 128 and above as
    // covered and anything lower as not covered.
    cover.setPixel(3, 3, 128);
    cover.setPixel(4, 3, 127);
    for (const Case& c : cases) {
        CImageTile<CImage1> bits;
        ASSERT_TRUE(bits.resize(200, 140));
        bits.fillAllTiles(c.before);
        tolv::TBlendParam param;
        param.op = c.op;
        ASSERT_TRUE(tolv::blendTiles8(param, bits, 0, 0, cover, 0, 0, 200, 140));
        EXPECT_EQ(bits.getPixel1(3, 3), c.at128) << int(c.op);
        EXPECT_EQ(bits.getPixel1(4, 3), c.at127) << int(c.op);

        // The plain source gives the same and never skips a row.
        CImage8 plain(200, 140);
        plain.fill(0);
        plain.setPixel(3, 3, 128);
        plain.setPixel(4, 3, 127);
        CImageTile<CImage1> fromPlain;
        ASSERT_TRUE(fromPlain.resize(200, 140));
        fromPlain.fillAllTiles(c.before);
        ASSERT_TRUE(tolv::blendImage8To1(param, fromPlain, 0, 0, plain));
        EXPECT_EQ(fromPlain.getPixel1(3, 3), c.at128) << int(c.op);
        EXPECT_EQ(fromPlain.getPixel1(4, 3), c.at127) << int(c.op);
        // Coverage is 0 at (100, 100). The erase-outside op must clear such pixels, so its rows
        // cannot be skipped for being empty; the other two keep the old bit.
        EXPECT_EQ(fromPlain.getPixel1(100, 100), c.op == tolv::PASTE_ERASE_OUTSIDE ? 0 : c.before) << int(c.op);
    }

    // Op 2 from an unallocated source at the default fill writes nothing.
    CImageTile<CImage8> empty;
    ASSERT_TRUE(empty.resize(200, 140));
    CImageTile<CImage1> bits;
    ASSERT_TRUE(bits.resize(200, 140));
    tolv::TBlendParam set;
    set.op = tolv::PASTE_OR;
    ASSERT_TRUE(tolv::blendTiles8(set, bits, 0, 0, empty, 0, 0, 200, 140));
    // Zero coverage cannot set a bit under this op, so a source without tiles gives no reason to
    // allocate in the destination.
    EXPECT_EQ(bits.allocatedTileCount(), 0);

    // Row slots outside -1 and 0..11 leave everything as it was, and still answer true.
    CImageTile<CImage1> source;
    ASSERT_TRUE(source.resize(200, 140));
    source.setPixel(7, 7, 1);
    // 12 and -2 are the nearest values beyond each end of the accepted slots. The true return
    // means a caller cannot detect a bad slot from the result.
    for (const int32_t slot : {12, -2}) {
        CImageTile<CImage1> dst;
        ASSERT_TRUE(dst.resize(200, 140));
        tolv::TBlendParam copy;
        copy.op = tolv::PASTE_COPY;
        copy.rowSlot = slot;
        EXPECT_TRUE(tolv::blendRect1To1(copy, dst, 0, 0, source, 0, 0, 200, 140)) << slot;
        EXPECT_EQ(dst.getPixel1(7, 7), 0) << slot;
    }
    CImageTile<CImage1> copied;
    ASSERT_TRUE(copied.resize(200, 140));
    tolv::TBlendParam copy;
    copy.op = tolv::PASTE_COPY;
    // Here rowSlot keeps its default, and the same copy does reach (7, 7), so the loop above
    // failed to write because of the slot alone.
    ASSERT_TRUE(tolv::blendRect1To1(copy, copied, 0, 0, source, 0, 0, 200, 140));
    EXPECT_EQ(copied.getPixel1(7, 7), 1);
    // An image given as both source and destination is refused, even with matching offsets.
    EXPECT_FALSE(tolv::blendRect1To1(copy, copied, 0, 0, copied, 0, 0, 200, 140));
}

TEST(StrokeTransfer, PlainCoverageOntoTiledLayersAndTilesOntoPlain)
{
    CImage8 cover(3, 2);
    cover.fill(0);
    cover.setPixel(1, 1, 255);
    CImageTile<CImage32> layer;
    ASSERT_TRUE(layer.resize(140, 140));
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    blend.color = 0xffff0000u;
    ASSERT_TRUE(tolv::blendImage8ToTiles(blend, layer, 130, 5, cover));
    // Offset (130, 5) takes coverage pixel (1, 1) to (131, 6). Its left neighbour has coverage 0
    // and stays transparent.
    EXPECT_EQ(transferAt(layer, 131, 6), 0xffff0000u);
    EXPECT_EQ(transferAt(layer, 130, 6), 0u);

    CImageTile<CImage8> tiles;
    ASSERT_TRUE(tiles.resize(4, 3));
    tiles.setPixel(2, 1, 77);
    CImage8 plain(10, 10);
    plain.fill(5);
    tolv::TBlendParam param;
    param.op = tolv::PASTE_COPY;
    ASSERT_TRUE(tolv::blendTilesToImage8(param, plain, 1, 2, tiles));
    // Tile pixel (2, 1) moves by (1, 2) to (3, 3). The copy also writes zeros, so (1, 2) goes from
    // 5 to 0, while (0, 0) lies outside the rectangle and keeps 5.
    EXPECT_EQ(plain.getPixel(3, 3), 77);
    EXPECT_EQ(plain.getPixel(1, 2), 0);
    EXPECT_EQ(plain.getPixel(0, 0), 5);
    // Rows 2..4, each from dx = 1 to dx + w + 1 = 6.
    EXPECT_EQ(param.touchedRect, tolv::TRect(1, 2, 6, 3));
}

} // namespace
