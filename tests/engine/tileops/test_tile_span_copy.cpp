#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tile_span_copy.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;

uint32_t spanSourcePixel(int32_t x, int32_t y)
{
    return 0x01000000u * uint32_t((x * 7 + y) & 255) + uint32_t(x * 131 + y * 977);
}

uint32_t spanTargetPixel(int32_t x, int32_t y)
{
    return 0x80000000u | uint32_t(x * 3 + y * 5000);
}

template <class TileImage>
typename CImageTile<TileImage>::Pixel spanValue(uint32_t v)
{
    return typename CImageTile<TileImage>::Pixel(CImageTile<TileImage>::isDepth32 ? v : v >> 24);
}

template <class TileImage>
typename CImageTile<TileImage>::Pixel spanGet(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    if constexpr (CImageTile<TileImage>::isDepth32)
        return image.getPixel32(x, y);
    else
        return image.getPixel8(x, y);
}

// A 300 x 260 source of 3 x 3 tiles: pixels everywhere but in slot (1, 0), a fill-only slot
// of one non-zero value, slot (2, 1), a tile of one value, and slot (0, 2), never written
// (fill 0).
template <class TileImage>
void spanMakeSource(CImageTile<TileImage>& source)
{
    ASSERT_TRUE(source.resize(300, 260));
    for (int32_t y = 0; y < 260; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            const int32_t col = x / 128;
            const int32_t row = y / 128;
            if ((col == 1 && row == 0) || (col == 0 && row == 2))
                continue;
            source.setPixel(x, y, spanValue<TileImage>(col == 2 && row == 1 ? 0x7f000042u : spanSourcePixel(x, y)));
        }
    source.setTileFill(1, 0, spanValue<TileImage>(0xc0102030u));
}

// A 400 x 300 target holding pixels in its first two tile rows, fills below.
template <class TileImage>
void spanMakeTarget(CImageTile<TileImage>& target)
{
    ASSERT_TRUE(target.resize(400, 300));
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 400; ++x)
            target.setPixel(x, y, spanValue<TileImage>(spanTargetPixel(x, y)));
    target.setTileFill(1, 2, spanValue<TileImage>(0xc0102030u));
}

struct SpanCase {
    const char* name;
    int32_t dx, dy, sx, sy, w, h;
};

template <class TileImage>
void spanCheck(const SpanCase& c)
{
    SCOPED_TRACE(c.name);
    CImageTile<TileImage> source;
    CImageTile<TileImage> target;
    CImageTile<TileImage> before;
    spanMakeSource(source);
    spanMakeTarget(target);
    spanMakeTarget(before);
    ASSERT_TRUE(tolv::copyTileSpans(target, c.dx, c.dy, source, c.sx, c.sy, c.w, c.h));
    // Target pixel (x, y) takes source pixel (x - dx + sx, y - dy + sy) when both lie in their
    // rectangle and image; every other pixel keeps its value.
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 400; ++x) {
            const int32_t fx = x - c.dx + c.sx;
            const int32_t fy = y - c.dy + c.sy;
            const bool copied = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h && fx >= 0 && fx < 300
                && fy >= 0 && fy < 260;
            const auto want = copied ? spanGet(source, fx, fy) : spanGet(before, x, y);
            if (spanGet(target, x, y) != want) {
                ADD_FAILURE() << "pixel " << x << ", " << y;
                return;
            }
        }
}

const SpanCase spanCases[] = {
    {"whole tiles in place", 128, 0, 128, 0, 256, 256},
    {"ragged offsets", 70, 9, 5, 3, 200, 180},
    {"negative target corner", -30, -20, 10, 10, 150, 150},
    {"past the target's far edges", 350, 250, 100, 100, 300, 300},
    {"negative source corner", 0, 0, -20, -5, 100, 100},
    {"one pixel", 399, 299, 299, 259, 1, 1},
    {"whole slots at an offset", 128, 128, 5, 3, 280, 160},
};

TEST(TileSpanCopy, EveryPixelOfTheClippedRectangleTakesItsSourcePixel)
{
    for (const SpanCase& c : spanCases) {
        spanCheck<CImage32>(c);
        spanCheck<CImage8>(c);
    }
}

// A slot covered whole whose source is one fill becomes that fill without a tile; a part of a
// slot whose source is the slot's own fill allocates nothing.
TEST(TileSpanCopy, FillSourcesStayFills)
{
    CImageTile<CImage32> source;
    spanMakeSource(source);
    CImageTile<CImage32> target;
    spanMakeTarget(target);
    ASSERT_TRUE(tolv::copyTileSpans(target, 0, 0, source, 128, 0, 128, 128));
    uint32_t fill = 0;
    EXPECT_EQ(target.tileAndFill(0, 0, fill), nullptr);
    EXPECT_EQ(fill, 0xc0102030u);
    // Source slot (0, 2) is fill 0, like the untouched slot (2, 2) of an empty target.
    CImageTile<CImage32> empty;
    ASSERT_TRUE(empty.resize(400, 300));
    ASSERT_TRUE(tolv::copyTileSpans(empty, 260, 260, source, 3, 256, 40, 4));
    EXPECT_FALSE(empty.hasTiles());
}

TEST(TileSpanCopy, NothingToCopyOrMismatchedTilesAnswerFalse)
{
    CImageTile<CImage32> source;
    spanMakeSource(source);
    CImageTile<CImage32> target;
    spanMakeTarget(target);
    EXPECT_FALSE(tolv::copyTileSpans(target, 0, 0, source, 0, 0, 0, 10));
    EXPECT_FALSE(tolv::copyTileSpans(target, 400, 0, source, 0, 0, 10, 10));
    EXPECT_FALSE(tolv::copyTileSpans(target, 0, 0, source, 300, 0, 10, 10));
    EXPECT_FALSE(tolv::copyTileSpans(target, 0, 0, source, -2000000000, 0, 2000000000, 10));
    EXPECT_FALSE(tolv::copyTileSpans(source, 0, 0, source, 5, 5, 10, 10));
    CImageTile<CImage32> smallTiles;
    ASSERT_TRUE(smallTiles.resize(64, 64, 5));
    EXPECT_FALSE(tolv::copyTileSpans(smallTiles, 0, 0, source, 0, 0, 10, 10));
    EXPECT_EQ(smallTiles.getPixel32(0, 0), 0u);
}

// Whole slots over the same slot of the source hold the source's tile rather than a copy (a
// part of a slot, or a slot moved elsewhere, is copied); whichever image writes such a slot
// afterwards gives it a copy of its own, so each side then reads exactly what a deep copy would
// and the other side keeps its pixels. Letting the source go leaves the target whole.
template <class TileImage>
void spanShareCheck()
{
    using Image = CImageTile<TileImage>;
    struct Writer {
        const char* name;
        bool onTarget;
        void (*write)(Image&);
    };
    const Writer writers[] = {
        {"target pixel", true, [](Image& i) { i.setPixel(30, 140, spanValue<TileImage>(0x11223344u)); }},
        {"source pixel", false, [](Image& i) { i.setPixel(30, 140, spanValue<TileImage>(0x11223344u)); }},
        {"target rect across slots", true,
         [](Image& i) { i.fillRect(100, 100, 60, 60, spanValue<TileImage>(0x55667788u)); }},
        {"source rect across slots", false,
         [](Image& i) { i.fillRect(100, 100, 60, 60, spanValue<TileImage>(0x55667788u)); }},
        {"source cleared", false, [](Image& i) { i.clear(); }},
        {"target mirrored", true, [](Image& i) { i.flipHorizontal(); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        Image source;
        Image target;
        spanMakeSource(source);
        spanMakeTarget(target);
        ASSERT_TRUE(tolv::copyTileSpans(target, 0, 0, source, 0, 0, 300, 260));
        // Slots (0, 0), (0, 1) and (1, 1) are whole source tiles in place; (2, 1) is cut short
        // by the source's width and (1, 0) is a fill.
        for (const auto& [col, row] : {std::pair{0, 0}, {0, 1}, {1, 1}})
            EXPECT_EQ(target.tileAt(col, row), source.tileAt(col, row)) << col << ", " << row;
        EXPECT_NE(target.tileAt(2, 1), source.tileAt(2, 1));
        // What each side must read after the write: deep copies, the written one written too.
        Image wantTarget;
        Image wantSource;
        ASSERT_TRUE(wantTarget.copyFrom(target));
        ASSERT_TRUE(wantSource.copyFrom(source));
        Image& written = w.onTarget ? target : source;
        w.write(written);
        w.write(w.onTarget ? wantTarget : wantSource);
        // Every writer above writes slot (0, 1).
        EXPECT_NE(target.tileAt(0, 1), source.tileAt(0, 1));
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 400; ++x)
                if (spanGet(target, x, y) != spanGet(wantTarget, x, y)) {
                    ADD_FAILURE() << "target pixel " << x << ", " << y;
                    return;
                }
        for (int32_t y = 0; y < 260; ++y)
            for (int32_t x = 0; x < 300; ++x)
                if (spanGet(source, x, y) != spanGet(wantSource, x, y)) {
                    ADD_FAILURE() << "source pixel " << x << ", " << y;
                    return;
                }
    }
}

TEST(TileSpanCopy, WholeSlotsInPlaceShareTheirTileUntilEitherSideWrites)
{
    spanShareCheck<CImage32>();
    spanShareCheck<CImage8>();
}

// A whole slot written at an offset into a target whose tiles another image shares: the other
// image keeps its pixels.
TEST(TileSpanCopy, WholeSlotsOverSharedTargetTilesLeaveTheOtherImage)
{
    CImageTile<CImage32> source;
    spanMakeSource(source);
    CImageTile<CImage32> target;
    spanMakeTarget(target);
    CImageTile<CImage32> other;
    ASSERT_TRUE(other.shareFrom(target));
    ASSERT_TRUE(tolv::copyTileSpans(target, 128, 0, source, 5, 3, 256, 256));
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 128; x < 384; ++x) {
            ASSERT_EQ(target.getPixel32(x, y), source.getPixel32(x - 123, y + 3)) << x << ", " << y;
            ASSERT_EQ(other.getPixel32(x, y), spanTargetPixel(x, y)) << x << ", " << y;
        }
}

// copyTile hands over the tile itself; a fill-only source slot gives its fill alone.
TEST(TileSpanCopy, CopyTileSharesTheSourceTile)
{
    CImageTile<CImage32> source;
    spanMakeSource(source);
    CImageTile<CImage32> target;
    spanMakeTarget(target);
    const CImage32* own = target.tileAt(0, 0);
    target.copyTile(0, 0, source);
    EXPECT_EQ(target.tileAt(0, 0), source.tileAt(0, 0));
    EXPECT_NE(target.tileAt(0, 0), own);
    target.copyTile(0, 0, source); // again: still the one tile
    EXPECT_EQ(target.tileAt(0, 0), source.tileAt(0, 0));
    target.setPixel(5, 6, 0xdeadbeefu);
    EXPECT_EQ(target.getPixel32(5, 6), 0xdeadbeefu);
    EXPECT_EQ(source.getPixel32(5, 6), spanSourcePixel(5, 6));
    EXPECT_EQ(target.getPixel32(7, 6), spanSourcePixel(7, 6));
    source.freeAll();
    EXPECT_EQ(target.getPixel32(7, 6), spanSourcePixel(7, 6));
}

} // namespace
