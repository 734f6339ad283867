#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/tile/tile_slots_expect.h"

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;
using Tile1 = tolv::CImageTile<tolv::CImage1>;
using Tile16 = tolv::CImageTile<tolv::CImage16>;
using Tile64 = tolv::CImageTile<tolv::CImage64>;

// Per depth: a pixel value other than 0 and a fill value as stored for a whole slot.
template <class Tile>
struct TileCase;
template <>
struct TileCase<Tile32> {
    static constexpr uint32_t ink = 0x80FF2010;
    static constexpr uint32_t fill = 0xFFFFFFFF;
    static uint32_t get(const Tile32& t, int32_t x, int32_t y) { return t.getPixel32(x, y); }
};
template <>
struct TileCase<Tile8> {
    static constexpr uint8_t ink = 200;
    static constexpr uint8_t fill = 255;
    static uint8_t get(const Tile8& t, int32_t x, int32_t y) { return t.getPixel8(x, y); }
};
template <>
struct TileCase<Tile1> {
    static constexpr uint8_t ink = 1;
    static constexpr uint8_t fill = 0xFF;
    static uint8_t get(const Tile1& t, int32_t x, int32_t y) { return t.getPixel1(x, y); }
};

// The stroke buffers' depths have no pixel getter of their own: a pixel reads from its tile or,
// without one, as the slot's fill.
template <class Tile>
typename Tile::Pixel wideTilePixel(const Tile& t, int32_t x, int32_t y)
{
    typename Tile::Pixel fill = 0;
    const typename Tile::Pixel* p = t.pixelAndFill(x, y, fill);
    return p ? *p : fill;
}
template <>
struct TileCase<Tile16> {
    static constexpr uint16_t ink = 0xBEEF;
    static constexpr uint16_t fill = 0xFFFF;
    static uint16_t get(const Tile16& t, int32_t x, int32_t y) { return wideTilePixel(t, x, y); }
};
template <>
struct TileCase<Tile64> {
    // High channel bits set, so that a value cut to fewer bits shows.
    static constexpr uint64_t ink = 0xFFFF123456789ABCull;
    static constexpr uint64_t fill = 0xFFFFFFFFFFFFFFFFull;
    static uint64_t get(const Tile64& t, int32_t x, int32_t y) { return wideTilePixel(t, x, y); }
};

template <class Tile>
constexpr int32_t tileRowBytes = int32_t(128 * Tile::bytesPerPixel());

// A full-width row buffer of the image, poisoned so that untouched spans show.
template <class Tile>
struct TTileRow {
    explicit TTileRow(const Tile& image) : bytes(size_t(image.scratchRowBytes()) + sizeof(uint32_t), 0x5A) {}
    typename Tile::Store* data() { return reinterpret_cast<typename Tile::Store*>(bytes.data()); }
    // Whether tile span col holds every pixel (or, 1-bit, every byte of fill) equal to value.
    bool spanIs(int32_t col, typename Tile::Pixel value) const
    {
        std::vector<uint8_t> expected(size_t(tileRowBytes<Tile>));
        Tile::PixelTraits::fillRow(reinterpret_cast<typename Tile::Store*>(expected.data()), tileRowBytes<Tile>, value);
        return std::memcmp(bytes.data() + size_t(col) * tileRowBytes<Tile>, expected.data(), expected.size()) == 0;
    }
    bool spanUntouched(int32_t col) const
    {
        for (int32_t i = 0; i < tileRowBytes<Tile>; ++i)
            if (bytes[size_t(col) * tileRowBytes<Tile> + size_t(i)] != 0x5A)
                return false;
        return true;
    }
    void setSpan(int32_t col, typename Tile::Pixel value)
    {
        Tile::PixelTraits::fillRow(
            reinterpret_cast<typename Tile::Store*>(bytes.data() + size_t(col) * tileRowBytes<Tile>),
            tileRowBytes<Tile>, value);
    }
    std::vector<uint8_t> bytes;
};

template <class Tile>
class ImageTileDepths : public ::testing::Test {
};
using TileDepthTypes = ::testing::Types<Tile32, Tile8, Tile1, Tile16, Tile64>;
TYPED_TEST_SUITE(ImageTileDepths, TileDepthTypes);

TYPED_TEST(ImageTileDepths, GridAndBuffersFollowTheSize)
{
    struct TSizeCase {
        int32_t w, h, tilesX, tilesY;
    };
    const TSizeCase cases[] = {{1, 1, 1, 1}, {129, 128, 2, 1}, {128, 129, 1, 2},
                               {0, 0, 0, 0}, {300, 5, 3, 1},   {20000, 20000, 157, 157}};
    for (const TSizeCase& c : cases) {
        TypeParam image;
        ASSERT_TRUE(image.resize(c.w, c.h)) << c.w << " x " << c.h;
        EXPECT_EQ(image.width(), c.w);
        EXPECT_EQ(image.height(), c.h);
        EXPECT_EQ(image.tilesX(), c.tilesX);
        EXPECT_EQ(image.tilesY(), c.tilesY);
        EXPECT_EQ(image.tileCount(), c.tilesX * c.tilesY);
        EXPECT_EQ(image.scratchRowBytes(), std::max(c.tilesX, c.tilesY) * tileRowBytes<TypeParam>);
        EXPECT_EQ(image.scratchRowCount(), 12);
        EXPECT_FALSE(image.hasTiles());
        EXPECT_TRUE(image.getTileBounds().isNull());
    }
}

TYPED_TEST(ImageTileDepths, SlotOfAPixelWithItsFill)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 200));
    image.setTileFill(2, 1, TileCase<TypeParam>::fill);
    ASSERT_NE(image.tileForWrite(1, 0), nullptr);
    struct TSlotCase {
        int32_t x, y;
        bool tile;
        bool filled;
    };
    // Negative coordinates compare as large unsigned values: outside.
    const TSlotCase cases[] = {{130, 5, true, false},  {299, 199, false, true}, {0, 0, false, false},
                               {300, 0, false, false}, {0, 200, false, false},  {-1, 0, false, false},
                               {0, -1, false, false}};
    for (const TSlotCase& c : cases) {
        typename TypeParam::Pixel fill = 1;
        const auto* tile = image.tileAndFillAt(c.x, c.y, fill);
        EXPECT_EQ(tile != nullptr, c.tile) << c.x << ", " << c.y;
        EXPECT_EQ(fill, c.filled ? TileCase<TypeParam>::fill : 0u) << c.x << ", " << c.y;
    }
    EXPECT_EQ(TypeParam::tileSize(), 128);
}

TYPED_TEST(ImageTileDepths, UntouchedAndFillOnlySlotsReadWithoutTiles)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 130));
    TTileRow<TypeParam> row(image);
    ASSERT_EQ(image.readRow(row.data(), 0, 0, 300), row.data());
    for (int32_t col = 0; col < 3; ++col)
        EXPECT_TRUE(row.spanIs(col, 0)) << col;

    image.setTileFill(0, 0, TileCase<TypeParam>::fill);
    image.readRow(row.data(), 0, 127, 300);
    EXPECT_TRUE(row.spanIs(0, TileCase<TypeParam>::fill));
    EXPECT_TRUE(row.spanIs(1, 0));
    EXPECT_FALSE(image.hasTiles());
    EXPECT_EQ(image.allocatedTileCount(), 0);
    EXPECT_TRUE(image.tileHasContent(0, 0));
    EXPECT_FALSE(image.tileHasContent(1, 0));
    EXPECT_NE(TileCase<TypeParam>::get(image, 5, 5), 0u);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 5, 128), 0u);
}

TYPED_TEST(ImageTileDepths, ZeroSpansAllocateOnlyWhereTheSlotIsNotEmpty)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 130));
    image.setTileFill(1, 0, TileCase<TypeParam>::fill);
    TTileRow<TypeParam> row(image);
    row.setSpan(0, 0);
    row.setSpan(1, 0);
    row.setSpan(2, 0);

    EXPECT_FALSE(image.writeRow(row.data(), 0, 3, 100)); // column 0 only: untouched, all zero
    EXPECT_FALSE(image.hasTiles());
    EXPECT_TRUE(image.writeRow(row.data(), 0, 3, 300)); // column 1 has a white fill
    EXPECT_EQ(image.allocatedTileCount(), 1);
    ASSERT_NE(image.tileAt(1, 0), nullptr);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 130, 3), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(image, 130, 2), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(image, 130, 4), 0u);
}

TYPED_TEST(ImageTileDepths, RowsMoveInWholeTileSpans)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 10));
    image.setTileFill(1, 0, TileCase<TypeParam>::fill);

    TTileRow<TypeParam> row(image);
    image.readRow(row.data(), 0, 0, 127);
    EXPECT_TRUE(row.spanIs(0, 0));
    EXPECT_TRUE(row.spanUntouched(1));
    // The column holding pixel x + w counts: 128 pixels from 0 read two spans.
    image.readRow(row.data(), 0, 0, 128);
    EXPECT_TRUE(row.spanIs(1, TileCase<TypeParam>::fill));
    EXPECT_TRUE(row.spanUntouched(2));

    // Read, change one pixel, write back: the rest of the touched spans is kept.
    image.readRow(row.data(), 200, 4, 10);
    TypeParam::PixelTraits::write(row.data(), 205, 0);
    EXPECT_TRUE(image.writeRow(row.data(), 200, 4, 10));
    EXPECT_EQ(TileCase<TypeParam>::get(image, 205, 4), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(image, 204, 4), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(image, 205, 5), 0u);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 260, 4), 0u);
    EXPECT_EQ(image.allocatedTileCount(), 1);

    // The own row buffer serves the forms without a buffer.
    ASSERT_EQ(image.readRow(0, 4, 300), image.rowBuffer());
    EXPECT_EQ(TypeParam::PixelTraits::read(image.rowBuffer(), 205), 0u);
    EXPECT_NE(TypeParam::PixelTraits::read(image.rowBuffer(), 204), 0u);
}

TYPED_TEST(ImageTileDepths, RowCallsOutsideTheImageDoNothing)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 10));
    TTileRow<TypeParam> row(image);
    EXPECT_EQ(image.readRow(nullptr, 0, 0, 10), nullptr);
    EXPECT_EQ(image.readRow(row.data(), 0, -1, 10), nullptr);
    EXPECT_EQ(image.readRow(row.data(), 0, 10, 10), nullptr);
    EXPECT_EQ(image.readRow(row.data(), -20, 0, 20), nullptr); // nothing left after clipping
    EXPECT_EQ(image.readRow(row.data(), -20, 0, 21), row.data());
    EXPECT_TRUE(row.spanIs(0, 0));
    EXPECT_TRUE(row.spanUntouched(1));

    row.setSpan(0, TileCase<TypeParam>::ink);
    EXPECT_FALSE(image.writeRow(nullptr, 0, 0, 10));
    EXPECT_FALSE(image.writeRow(row.data(), 0, -1, 10));
    EXPECT_FALSE(image.writeRow(row.data(), 0, 10, 10));
    EXPECT_FALSE(image.hasTiles());

    TypeParam empty;
    EXPECT_EQ(empty.readRow(row.data(), 0, 0, 10), nullptr);
    EXPECT_FALSE(empty.writeRow(row.data(), 0, 0, 10));
    EXPECT_FALSE(empty.rowHasAnyContent(0));
    empty.setPixel(0, 0, TileCase<TypeParam>::ink);
    EXPECT_TRUE(empty.getContentBounds().isNull());
}

TYPED_TEST(ImageTileDepths, RowContentLooksAtSlotsOnly)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(400, 300));
    image.setTileFill(2, 0, TileCase<TypeParam>::fill);
    image.tileForWrite(0, 1); // allocated but all 0 still counts
    EXPECT_TRUE(image.rowHasAnyContent(0));
    EXPECT_TRUE(image.rowHasContent(256, 5, 10));
    EXPECT_FALSE(image.rowHasContent(0, 5, 100));
    EXPECT_TRUE(image.rowHasContent(0, 5, 256)); // reaches the column holding pixel 256
    EXPECT_TRUE(image.rowHasContent(0, 200, 10));
    EXPECT_FALSE(image.rowHasContent(130, 200, 10));
    EXPECT_FALSE(image.rowHasAnyContent(290));
    EXPECT_FALSE(image.rowHasContent(0, -1, 400));
    EXPECT_FALSE(image.rowHasContent(0, 300, 400));
}

TYPED_TEST(ImageTileDepths, SetPixelAllocatesOnlyForAValueOtherThanTheFill)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    image.setPixel(10, 10, 0);
    image.setTileFill(1, 1, TileCase<TypeParam>::fill);
    image.setPixel(150, 150, TileCase<TypeParam>::fill);
    EXPECT_FALSE(image.hasTiles());

    image.setPixel(300, 0, TileCase<TypeParam>::ink);
    image.setPixel(-1, 0, TileCase<TypeParam>::ink);
    EXPECT_FALSE(image.hasTiles());

    image.setPixel(10, 20, TileCase<TypeParam>::ink);
    EXPECT_EQ(image.allocatedTileCount(), 1);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 10, 20), TileCase<TypeParam>::ink);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 11, 20), 0u);
    EXPECT_EQ(TileCase<TypeParam>::get(image, -1, 20), 0u);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 10, 300), 0u);
}

TYPED_TEST(ImageTileDepths, ContentBoundsAreTightAndSkipZeroTiles)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    image.tileForWrite(1, 1);
    EXPECT_EQ(image.getTileBounds(), tolv::TRect(128, 128, 128, 128));
    EXPECT_TRUE(image.getContentBounds().isNull());

    image.setPixel(300 - 0, 5, TileCase<TypeParam>::ink); // outside: ignored
    image.setPixel(299, 5, TileCase<TypeParam>::ink);
    EXPECT_EQ(image.getContentBounds(), tolv::TRect(299, 5, 1, 1));
    image.setPixel(299, 5, 0);
    image.setPixel(200, 250, TileCase<TypeParam>::ink);
    image.setPixel(130, 140, TileCase<TypeParam>::ink);
    EXPECT_EQ(image.getContentBounds(), tolv::TRect(130, 140, 71, 111));

    // A fill-only slot counts whole, clipped to the image.
    image.clear();
    image.setTileFill(2, 0, TileCase<TypeParam>::fill);
    EXPECT_EQ(image.getTileBounds(), tolv::TRect(256, 0, 128, 128));
    EXPECT_EQ(image.getContentBounds(), tolv::TRect(256, 0, 44, 128));
}

TYPED_TEST(ImageTileDepths, CopyIsDeepAndKeepsFillOnlySlots)
{
    TypeParam source;
    ASSERT_TRUE(source.resize(300, 200));
    source.setTileFill(2, 1, TileCase<TypeParam>::fill);
    source.setPixel(7, 9, TileCase<TypeParam>::ink);

    TypeParam copy;
    ASSERT_TRUE(copy.resize(10, 10));
    copy.setPixel(1, 1, TileCase<TypeParam>::ink);
    ASSERT_TRUE(copy.copyFrom(source));
    EXPECT_EQ(copy.width(), 300);
    EXPECT_EQ(copy.height(), 200);
    EXPECT_EQ(copy.allocatedTileCount(), 1);
    EXPECT_EQ(copy.tileAt(2, 1), nullptr);
    EXPECT_EQ(TileCase<TypeParam>::get(copy, 7, 9), TileCase<TypeParam>::ink);
    EXPECT_EQ(TileCase<TypeParam>::get(copy, 1, 1), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(copy, 290, 150), 0u);

    source.setPixel(7, 9, 0);
    EXPECT_EQ(TileCase<TypeParam>::get(copy, 7, 9), TileCase<TypeParam>::ink);
    EXPECT_TRUE(copy.copyFrom(copy));
    EXPECT_EQ(TileCase<TypeParam>::get(copy, 7, 9), TileCase<TypeParam>::ink);
}

TYPED_TEST(ImageTileDepths, UniformTilesCollapseIntoFills)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    TTileRow<TypeParam> row(image);
    row.setSpan(0, TileCase<TypeParam>::ink);
    row.setSpan(1, TileCase<TypeParam>::ink);
    for (int32_t y = 0; y < 128; ++y)
        image.writeRow(row.data(), 0, y, 200);
    image.setPixel(5, 200, TileCase<TypeParam>::ink); // tile (0, 1): mixed
    image.tileForWrite(2, 2);                         // all 0
    ASSERT_EQ(image.allocatedTileCount(), 4);

    image.collapseUniformTiles();
    EXPECT_EQ(image.allocatedTileCount(), 1);
    EXPECT_NE(image.tileAt(0, 1), nullptr);
    typename TypeParam::Pixel fill = 0;
    EXPECT_EQ(image.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, TileCase<TypeParam>::ink); // 1-bit: the bit, so 1
    EXPECT_EQ(TileCase<TypeParam>::get(image, 140, 127), TileCase<TypeParam>::ink);
    image.readRow(row.data(), 0, 50, 300);
    EXPECT_TRUE(row.spanIs(0, TileCase<TypeParam>::ink));
    EXPECT_TRUE(row.spanIs(1, TileCase<TypeParam>::ink));
    EXPECT_TRUE(row.spanIs(2, 0));

    // A collapsed slot gives back a tile of its value.
    auto* tile = image.tileForWrite(1, 0);
    ASSERT_NE(tile, nullptr);
    typename TypeParam::Pixel value = 0;
    EXPECT_TRUE(tile->isUniform(value));
    EXPECT_EQ(value, TileCase<TypeParam>::ink);
}

TYPED_TEST(ImageTileDepths, CollapseInRectTakesBothEndsOfTheTileRange)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(512, 256));
    for (int32_t col = 0; col < 4; ++col)
        image.tileForWrite(col, 0);
    // (130, 0, 10, 10) aligns out to (128, 0, 128, 128): tile columns 1..2 and rows 0..1.
    image.collapseUniformTilesIn(tolv::TRect(130, 0, 10, 10));
    EXPECT_NE(image.tileAt(0, 0), nullptr);
    EXPECT_EQ(image.tileAt(1, 0), nullptr);
    EXPECT_EQ(image.tileAt(2, 0), nullptr);
    EXPECT_NE(image.tileAt(3, 0), nullptr);
    image.collapseUniformTilesIn(tolv::TRect(-500, -500, 5000, 5000));
    EXPECT_FALSE(image.hasTiles());
}

// A tile is kept wherever its one differing pixel lies, at the rectangle's middle or far from it,
// and a uniform tile beside them is collapsed.
TYPED_TEST(ImageTileDepths, CollapseInRectKeepsEveryTileWithADifferingPixel)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(384, 128));
    for (int32_t col = 0; col < 3; ++col)
        image.tileForWrite(col, 0);
    image.setPixel(127, 127, TileCase<TypeParam>::ink);
    image.setPixel(128 + 64, 64, TileCase<TypeParam>::ink);
    image.collapseUniformTilesIn(tolv::TRect(0, 0, 384, 128));
    EXPECT_NE(image.tileAt(0, 0), nullptr);
    EXPECT_NE(image.tileAt(1, 0), nullptr);
    EXPECT_EQ(image.tileAt(2, 0), nullptr);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 127, 127), TileCase<TypeParam>::ink);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 192, 64), TileCase<TypeParam>::ink);
}

TYPED_TEST(ImageTileDepths, ScratchRowsFollowTheirOwnLifecycle)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    EXPECT_EQ(image.rowBufferForSlot(-1), image.rowBuffer());
    for (int32_t slot = 0; slot < 12; ++slot) {
        EXPECT_NE(image.scratchRow(slot), nullptr);
        EXPECT_EQ(image.rowBufferForSlot(slot), image.scratchRow(slot));
        EXPECT_NE(image.scratchRow(slot), image.rowBuffer());
    }
    EXPECT_EQ(image.rowBufferForSlot(12), nullptr);
    EXPECT_EQ(image.scratchRow(-1), nullptr);

    typename TypeParam::Store* own = image.rowBuffer();
    image.setPixel(1, 1, TileCase<TypeParam>::ink);
    ASSERT_TRUE(image.resize(300, 300)); // same size: emptied, buffers kept
    EXPECT_FALSE(image.hasTiles());
    EXPECT_EQ(image.rowBuffer(), own);

    image.freeRowBuffers();
    EXPECT_EQ(image.scratchRowCount(), 0);
    EXPECT_EQ(image.scratchRow(0), nullptr);
    ASSERT_TRUE(image.resize(300, 300));
    EXPECT_EQ(image.scratchRow(0), nullptr);
    ASSERT_TRUE(image.allocScratchRows(3));
    EXPECT_NE(image.scratchRow(2), nullptr);
    EXPECT_EQ(image.scratchRow(3), nullptr);
    image.freeRowBuffers();
    ASSERT_TRUE(image.resize(301, 300));
    EXPECT_EQ(image.scratchRowCount(), 12);
}

// A row whose slots all share one fill has no slot table: filling the whole image or giving
// one slot the fill its row already reads as costs nothing, and a row gets its table, with the
// row's fill in every slot, only when one slot of it must differ.
TYPED_TEST(ImageTileDepths, RowsWithoutTablesReadAsTheirRowFill)
{
    const auto white = TileCase<TypeParam>::fill;
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    const uint64_t bare = image.memoryUsage();
    image.fillAllTiles(white);
    image.setTileFill(2, 2, white);
    EXPECT_EQ(image.memoryUsage(), bare);
    EXPECT_TRUE(image.rowHasAnyContent(299));
    EXPECT_EQ(image.getTileBounds(), tolv::TRect(0, 0, 384, 384));

    image.setTileFill(1, 0, 0);
    EXPECT_GT(image.memoryUsage(), bare);
    TTileRow<TypeParam> row(image);
    ASSERT_NE(image.readRow(row.data(), 0, 7, 300), nullptr);
    EXPECT_TRUE(row.spanIs(0, white));
    EXPECT_TRUE(row.spanIs(1, 0));
    EXPECT_TRUE(row.spanIs(2, white));
    EXPECT_FALSE(image.rowHasContent(128, 7, 10));
    EXPECT_TRUE(image.rowHasContent(128, 7, 128));
    EXPECT_FALSE(image.hasTiles());

    // A zero span is a write on a white slot, and skipped on the black one.
    row.setSpan(0, 0);
    row.setSpan(1, 0);
    EXPECT_TRUE(image.writeRow(row.data(), 0, 7, 200));
    EXPECT_EQ(image.allocatedTileCount(), 1);
    EXPECT_NE(image.tileAt(0, 0), nullptr);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 5, 7), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(image, 5, 8), 0u);

    TypeParam copy;
    ASSERT_TRUE(copy.copyFrom(image));
    EXPECT_EQ(copy.memoryUsage(), image.memoryUsage()); // one slot table, one tile, no others
    EXPECT_EQ(copy.allocatedTileCount(), 1);
    EXPECT_EQ(TileCase<TypeParam>::get(copy, 150, 7), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(copy, 290, 290), 0u);
    EXPECT_EQ(copy.getTileBounds(), tolv::TRect(0, 0, 384, 384));

    image.clear();
    EXPECT_EQ(image.memoryUsage(), bare);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 290, 290), 0u);
}

// Row buffers come on first use: the own one zeroed; one that cannot be allocated is null
// and asked for again next time.
TYPED_TEST(ImageTileDepths, RowBuffersComeOnFirstUse)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    tolv::failPixelAllocationsAfter(0);
    EXPECT_EQ(image.rowBuffer(), nullptr);
    EXPECT_EQ(image.scratchRow(3), nullptr);
    EXPECT_EQ(image.readRow(0, 0, 300), nullptr);
    EXPECT_FALSE(image.writeRow(0, 0, 300));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();

    typename TypeParam::Store* own = image.rowBuffer();
    ASSERT_NE(own, nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(own);
    EXPECT_TRUE(std::all_of(bytes, bytes + image.scratchRowBytes(), [](uint8_t b) { return b == 0; }));
    EXPECT_NE(image.scratchRow(3), nullptr);
    EXPECT_EQ(image.rowBuffer(), own);
}

// A resize that runs out of memory part way must not leave the new size without its tables:
// the image keeps its old size, content and buffers, and stays usable.
TYPED_TEST(ImageTileDepths, FailedResizeKeepsTheOldImage)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 200));
    image.setTileFill(2, 1, TileCase<TypeParam>::fill);
    image.setPixel(3, 4, TileCase<TypeParam>::ink);

    // Grids too large to address fail the same way.
    EXPECT_FALSE(image.resize(INT32_MAX, INT32_MAX));
    EXPECT_FALSE(image.resize(-1, 5));
    EXPECT_EQ(image.width(), 300);

    // Each of the resize's allocations fails in turn until it has them all; after every
    // failure the old image is whole and still reads, writes and hands out its rows.
    int64_t succeeding = 0;
    for (;; ++succeeding) {
        ASSERT_LT(succeeding, 16);
        tolv::failPixelAllocationsAfter(succeeding);
        const bool resized = image.resize(1000, 900);
        tolv::failPixelAllocationsAfter(-1);
        if (resized)
            break;
        EXPECT_EQ(image.width(), 300);
        EXPECT_EQ(image.height(), 200);
        EXPECT_EQ(image.tilesX(), 3);
        EXPECT_EQ(image.scratchRowCount(), 12);
        EXPECT_EQ(TileCase<TypeParam>::get(image, 3, 4), TileCase<TypeParam>::ink);
        EXPECT_NE(TileCase<TypeParam>::get(image, 299, 199), 0u);

        TTileRow<TypeParam> row(image);
        ASSERT_NE(image.readRow(row.data(), 0, 199, 300), nullptr);
        EXPECT_TRUE(row.spanIs(2, TileCase<TypeParam>::fill));
        EXPECT_TRUE(image.writeRow(row.data(), 0, 199, 300));
        ASSERT_NE(image.scratchRow(11), nullptr);
        std::memset(image.scratchRow(11), 0, size_t(image.scratchRowBytes()));
    }
    EXPECT_GT(succeeding, 0);
    EXPECT_TRUE(tolv::isOutOfMemory());
    tolv::clearOutOfMemory();

    EXPECT_EQ(image.width(), 1000);
    EXPECT_EQ(image.tilesX(), 8);
    EXPECT_FALSE(image.hasTiles());
    image.setPixel(999, 899, TileCase<TypeParam>::ink);
    EXPECT_EQ(TileCase<TypeParam>::get(image, 999, 899), TileCase<TypeParam>::ink);
    tolv::clearOutOfMemory();
}

TYPED_TEST(ImageTileDepths, TilesThatCannotBeAllocatedLeaveTheirSlotsAlone)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 200));
    TTileRow<TypeParam> row(image);
    row.setSpan(0, TileCase<TypeParam>::ink);

    tolv::failPixelAllocationsAfter(0);
    EXPECT_EQ(image.tileForWrite(0, 0), nullptr);
    image.setPixel(1, 1, TileCase<TypeParam>::ink);
    EXPECT_FALSE(image.writeRow(row.data(), 0, 0, 10));
    tolv::failPixelAllocationsAfter(-1);
    EXPECT_FALSE(image.hasTiles());
    EXPECT_EQ(TileCase<TypeParam>::get(image, 1, 1), 0u);

    image.setPixel(1, 1, TileCase<TypeParam>::ink);
    image.setTileFill(1, 1, TileCase<TypeParam>::fill);
    TypeParam copy;
    ASSERT_TRUE(copy.resize(300, 200));
    // The copy's grid is kept (same size) and its two row tables succeed; its one tile fails.
    tolv::failPixelAllocationsAfter(2);
    EXPECT_TRUE(copy.copyFrom(image));
    tolv::failPixelAllocationsAfter(-1);
    EXPECT_FALSE(copy.hasTiles());
    EXPECT_EQ(TileCase<TypeParam>::get(copy, 1, 1), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(copy, 200, 150), 0u);

    // Without the row table of the white slot the copy fails whole and is left empty, rather
    // than reading black where the source is white.
    copy.setPixel(2, 2, TileCase<TypeParam>::ink);
    tolv::failPixelAllocationsAfter(1);
    EXPECT_FALSE(copy.copyFrom(image));
    tolv::failPixelAllocationsAfter(-1);
    EXPECT_FALSE(copy.hasTiles());
    EXPECT_TRUE(copy.getTileBounds().isNull());
    EXPECT_EQ(copy.width(), 300);

    // A fill that needs a row table which cannot be allocated is not taken: the slot reads as
    // before, the rest of the image is untouched.
    TypeParam fills;
    ASSERT_TRUE(fills.resize(300, 200));
    fills.setTileFill(0, 0, TileCase<TypeParam>::fill);
    tolv::failPixelAllocationsAfter(0);
    fills.setTileFill(2, 1, TileCase<TypeParam>::fill);
    fills.setTileFill(1, 0, TileCase<TypeParam>::fill); // its row has a table: no allocation
    tolv::failPixelAllocationsAfter(-1);
    EXPECT_EQ(TileCase<TypeParam>::get(fills, 290, 150), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(fills, 130, 5), 0u);
    EXPECT_NE(TileCase<TypeParam>::get(fills, 5, 5), 0u);
    EXPECT_EQ(fills.getTileBounds(), tolv::TRect(0, 0, 256, 128));
    tolv::clearOutOfMemory();
}

TEST(ImageTile, UntouchedPageCostsOnlyItsTablesAndWritesAllocateTheirTiles)
{
    Tile32 page;
    ASSERT_TRUE(page.resize(20000, 20000));
    // 157 tile rows of a table pointer and a row fill, and 12 scratch row pointers: no slot
    // tables, no row buffers, no pixels.
    const uint64_t untouched = 157ull * (sizeof(void*) + 4) + 12ull * sizeof(void*);
    EXPECT_EQ(page.memoryUsage(), untouched);
    EXPECT_LT(page.memoryUsage(), 16u * 1024u);

    // Reading rows and filling the whole page with one value allocate nothing per slot.
    page.fillAllTiles(0xFFFFFFFF);
    EXPECT_EQ(page.getPixel32(19999, 19999), 0xFFFFFFFFu);
    EXPECT_TRUE(page.rowHasAnyContent(7));
    page.clear();
    EXPECT_EQ(page.memoryUsage(), untouched);
    const uint64_t rowBytes = 157ull * 512ull;
    uint32_t* row = page.readRow(0, 12345, 20000);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(page.memoryUsage(), untouched + rowBytes);
    ASSERT_NE(page.scratchRow(4), nullptr);
    EXPECT_EQ(page.memoryUsage(), untouched + 2 * rowBytes);

    // One row written across the page touches one tile per column of its tile row, and takes
    // one slot table of 157 tile pointers and fills.
    for (int32_t x = 0; x < 20000; ++x)
        row[x] = 0;
    EXPECT_FALSE(page.writeRow(0, 12345, 20000));
    EXPECT_EQ(page.memoryUsage(), untouched + 2 * rowBytes);
    for (int32_t x = 0; x < 20000; ++x)
        row[x] = 0xFF000000u | uint32_t(x);
    EXPECT_TRUE(page.writeRow(0, 12345, 20000));
    EXPECT_EQ(page.allocatedTileCount(), 157);
    EXPECT_EQ(page.memoryUsage(),
              untouched + 2 * rowBytes + 157ull * (sizeof(void*) + 4)
                  + 157ull * (128ull * 128ull * 4ull + sizeof(tolv::CImage32)));
    EXPECT_EQ(page.getPixel32(19999, 12345), 0xFF000000u | 19999u);
    EXPECT_EQ(page.getPixel32(19999, 12344), 0u);
    EXPECT_EQ(page.getContentBounds(), tolv::TRect(0, 12345, 20000, 1));

    // A whole tile row of one colour folds back into fills.
    for (int32_t x = 0; x < 20000; ++x)
        row[x] = 0xFF336699u;
    for (int32_t y = 12288; y < 12416; ++y)
        page.writeRow(0, y, 20000);
    page.collapseUniformTiles();
    EXPECT_EQ(page.allocatedTileCount(), 1); // the last column reaches past the page: still 0 there
    EXPECT_EQ(page.getPixel32(500, 12300), 0xFF336699u);
    EXPECT_EQ(page.getPixel32(19999, 12300), 0xFF336699u);
}

TEST(ImageTile, SetFromImageCopiesPixelsAndSkipsEmptySpans)
{
    tolv::CImage32 picture(300, 260);
    picture.fill(0);
    picture.setPixel(5, 3, 0x11223344);
    picture.setPixel(260, 129, 0xFF00FF00);
    Tile32 image;
    ASSERT_TRUE(image.setFromImage(picture));
    EXPECT_EQ(image.width(), 300);
    EXPECT_EQ(image.height(), 260);
    EXPECT_EQ(image.allocatedTileCount(), 2);
    EXPECT_NE(image.tileAt(0, 0), nullptr);
    EXPECT_NE(image.tileAt(2, 1), nullptr);
    EXPECT_EQ(image.getPixel32(5, 3), 0x11223344u);
    EXPECT_EQ(image.getPixel32(260, 129), 0xFF00FF00u);
    EXPECT_EQ(image.getContentBounds(), tolv::TRect(5, 3, 256, 127));
}

TEST(ImageTile, SinglePixelAccessOfEightAndThirtyTwoBits)
{
    Tile8 mask;
    ASSERT_TRUE(mask.resize(129, 10));
    mask.setTileFill(1, 0, 40);
    uint8_t fill = 0;
    EXPECT_EQ(mask.pixelAndFill(128, 3, fill), nullptr);
    EXPECT_EQ(fill, 40);
    EXPECT_EQ(mask.pixelAndFill(129, 3, fill), nullptr);
    EXPECT_EQ(fill, 0);

    mask.blendPixel(3, 3, 0, 255); // the fill value: nothing allocated
    EXPECT_FALSE(mask.hasTiles());
    mask.blendPixel(3, 3, 200, 128); // (127 x 0 + 200 x 128) / 255 = 100
    EXPECT_EQ(mask.getPixel8(3, 3), 100);
    mask.blendPixel(128, 0, 100, 255);
    EXPECT_EQ(mask.getPixel8(128, 0), 100);
    EXPECT_EQ(mask.getPixel8(128, 1), 40); // the new tile starts as its fill

    // The grid reaches past the width: its last column's padding is addressable for writing.
    uint8_t* p = mask.pixelForWrite(200, 9);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, 40);
    EXPECT_EQ(mask.pixelForWrite(256, 0), nullptr);
    EXPECT_EQ(mask.pixelForWrite(-1, 0), nullptr);
    EXPECT_EQ(mask.pixelAndFill(128, 1, fill), mask.pixelForWrite(128, 1));

    Tile32 colour;
    ASSERT_TRUE(colour.resize(10, 10));
    colour.blendPixel(1, 1, 0x80FF0000, 255);
    EXPECT_EQ(colour.getPixel32(1, 1), 0x80FF0000u);
    uint32_t colourFill = 1;
    ASSERT_NE(colour.pixelAndFill(1, 1, colourFill), nullptr);
    EXPECT_EQ(colourFill, 0u);
}

TEST(ImageTile, OneBitFillsReadByTheirLowestBit)
{
    Tile1 bits;
    ASSERT_TRUE(bits.resize(256, 128));
    bits.setTileFill(0, 0, 1);
    EXPECT_EQ(bits.getPixel1(77, 77), 1);
    uint8_t row[32] = {};
    ASSERT_NE(bits.readRow(row, 0, 0, 256), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(row[i], 0xFF) << i;
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(row[i], 0x00) << i;
    tolv::CImage1* tile = bits.tileForWrite(0, 0);
    ASSERT_NE(tile, nullptr);
    uint8_t value = 0;
    EXPECT_TRUE(tile->isUniform(value));
    EXPECT_EQ(value, 1);
    // Set bits count toward content bounds; a clear-bit fill byte of 0 does not.
    EXPECT_EQ(bits.getContentBounds(), tolv::TRect(0, 0, 128, 128));
}

TEST(ImageTile, TileCopiesBetweenImages)
{
    Tile8 source;
    ASSERT_TRUE(source.resize(512, 512));
    source.setPixel(130, 5, 9);   // tile (1, 0)
    source.setTileFill(2, 0, 77); // fill only
    source.setPixel(400, 400, 3); // tile (3, 3)

    Tile8 target;
    ASSERT_TRUE(target.resize(512, 512));
    target.setTileFill(1, 0, 50);
    target.copyTilesIn(source, nullptr);
    const tolv::TRect none;
    target.copyTilesIn(source, &none);
    EXPECT_FALSE(target.hasTiles());

    // (129, 0, 200, 10) aligns out to tile columns 1..2 of row 0.
    const tolv::TRect rect(129, 0, 200, 10);
    target.copyTilesIn(source, &rect);
    EXPECT_EQ(target.getPixel8(130, 5), 9);
    EXPECT_EQ(target.getPixel8(131, 5), 0);
    uint8_t fill = 0;
    EXPECT_NE(target.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 50); // a copied tile keeps this slot's fill
    EXPECT_EQ(target.tileAndFill(2, 0, fill), nullptr);
    EXPECT_EQ(fill, 77);
    EXPECT_EQ(target.getPixel8(400, 400), 0);

    Tile8 smaller;
    ASSERT_TRUE(smaller.resize(256, 256));
    smaller.copyTilesIn(source, &rect); // sizes differ: nothing
    EXPECT_FALSE(smaller.hasTiles());
    smaller.copyTile(1, 0, source);
    EXPECT_EQ(smaller.getPixel8(130, 5), 9);
    smaller.setPixel(3, 3, 1);
    smaller.copyTile(0, 0, source); // no tile there: only the fill is taken, the tile stays
    EXPECT_EQ(smaller.getPixel8(3, 3), 1);
    smaller.copyTile(5, 5, source); // outside this grid: nothing

    EXPECT_EQ(source.countTilesAround(2, 1, 1), 1);
    EXPECT_EQ(source.countTilesAround(2, 2, 1), 1);
    EXPECT_EQ(source.countTilesAround(2, 2, 2), 2);
    EXPECT_EQ(source.countTilesAround(0, 0, 0), 0);
    EXPECT_TRUE(source.tileHasContent(2, 0));
    EXPECT_FALSE(source.tileHasContent(4, 0));
    source.freeTile(1, 0);
    EXPECT_FALSE(source.tileHasContent(1, 0));
    source.freeTile(-1, 0);
}

TEST(ImageTile, FillAllTilesAndFreeAll)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(200, 200));
    image.setPixel(1, 1, 5);
    image.fillAllTiles(0xFF0000FF);
    EXPECT_FALSE(image.hasTiles());
    EXPECT_EQ(image.getPixel32(199, 199), 0xFF0000FFu);
    EXPECT_EQ(image.getTileBounds(), tolv::TRect(0, 0, 256, 256));
    image.clear();
    EXPECT_EQ(image.getPixel32(199, 199), 0u);
    EXPECT_EQ(image.defaultFill(), 0u);

    image.setPixel(1, 1, 5);
    image.freeAll();
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.tileCount(), 0);
    EXPECT_EQ(image.rowBuffer(), nullptr);
    EXPECT_EQ(image.readRow(0, 0, 1), nullptr);
    EXPECT_EQ(image.getPixel32(1, 1), 0u);
}

// A clear of an image that holds only its fill skips the pass over its rows: whatever wrote into it
// since (a pixel, a slot's fill, a copy of another image's fills, a row table made by a job) must
// still be undone by the next clear or fill of the same value.
TEST(ImageTile, FillingAgainUndoesEveryWriteSinceTheLastFill)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(300, 700));
    const auto expectAll = [&image](uint32_t value, const char* step) {
        EXPECT_FALSE(image.hasTiles()) << step;
        for (const auto& [x, y] : {std::pair{0, 0}, {150, 300}, {299, 699}, {140, 5}})
            EXPECT_EQ(image.getPixel32(x, y), value) << step << " " << x << "," << y;
    };
    image.clear();
    expectAll(0, "fresh");
    image.setPixel(150, 300, 9);
    image.clear();
    expectAll(0, "pixel");
    image.setTileFill(1, 0, 3);
    image.clear();
    expectAll(0, "slot fill");
    image.fillAllTiles(7);
    image.setTileFill(1, 0, 3);
    image.fillAllTiles(7);
    expectAll(7, "slot fill under a fill");
    image.setPixel(140, 5, 1);
    image.fillAllTiles(7);
    expectAll(7, "pixel under a fill");

    Tile32 other;
    ASSERT_TRUE(other.resize(300, 700));
    other.setTileFill(2, 4, 0xFF00FF00u);
    ASSERT_TRUE(image.copyFrom(other));
    EXPECT_EQ(image.getPixel32(299, 520), 0xFF00FF00u);
    image.clear();
    expectAll(0, "copy");
    ASSERT_TRUE(image.allocateTiles(0, 0, 300, 700));
    image.clear();
    expectAll(0, "allocated");
}

// Clearing a row wider than the release walk looks ahead, with empty slots and tiles shared with
// another image among its own: exactly its own tiles' buffers go back to the pool, and the other
// image keeps every pixel of the shared ones until it lets them go too.
TEST(ImageTile, ClearReleasesOwnTilesAndLeavesSharedOnesToTheirOtherHolder)
{
    constexpr int32_t cols = 20;
    tolv::drainPixelPool();
    Tile8 image;
    ASSERT_TRUE(image.resize(cols * 128, 256));
    // Row 0: a tile in every slot but each fifth; row 1: tiles in the even slots.
    for (int32_t col = 0; col < cols; ++col) {
        if (col % 5 != 4)
            image.setPixel(col * 128 + 3, 7, uint8_t(col + 1));
        if (col % 2 == 0)
            image.setPixel(col * 128 + 5, 200, uint8_t(100 + col));
    }
    // The other image holds tiles 3 and 11 of row 0 and 6 of row 1.
    Tile8 other;
    ASSERT_TRUE(other.resize(cols * 128, 256));
    for (const auto& [col, row] : {std::pair{3, 0}, std::pair{11, 0}, std::pair{6, 1}})
        other.copyTile(col, row, image);
    const int32_t held = image.allocatedTileCount();
    ASSERT_EQ(held, 16 + 10);
    ASSERT_EQ(tolv::pooledMaskBlockCount(), 0);

    image.clear();
    EXPECT_FALSE(image.hasTiles());
    EXPECT_EQ(tolv::pooledMaskBlockCount(), held - 3);
    EXPECT_EQ(other.getPixel8(3 * 128 + 3, 7), 4);
    EXPECT_EQ(other.getPixel8(11 * 128 + 3, 7), 12);
    EXPECT_EQ(other.getPixel8(6 * 128 + 5, 200), 106);
    other.clear();
    EXPECT_EQ(tolv::pooledMaskBlockCount(), held);
    tolv::drainPixelPool();
}

// Rows written down a rectangle leave the image as row-by-row writes do, though tiles the
// rectangle covers to their bottom are filled only above the row that makes them: made from
// blocks whose old bytes are not 0, every pixel of them, past the image's edge too, still comes
// out the same. Rectangles from a tile's first row, from inside a tile and to the image's
// bottom, a first row of zeros and slots with a fill other than 0 are covered.
TEST(ImageTileRows, RowsWrittenDownAreTheRowsWrittenOneByOne)
{
    struct TCase {
        int32_t x, y, w, h;
        uint32_t slotFill;
    };
    for (const TCase c : {TCase{10, 0, 250, 300, 0}, TCase{0, 5, 300, 290, 0}, TCase{130, 133, 40, 167, 0xFF00FF00u},
                          TCase{0, 0, 300, 256, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " " << c.w << " x " << c.h);
        {
            // Blocks that held other pixels wait in the pool for the next tiles.
            Tile32 dirty;
            ASSERT_TRUE(dirty.resize(1024, 1024));
            dirty.fillRect(0, 0, 1024, 1024, 0xABABABABu);
            ASSERT_TRUE(dirty.allocateTiles(0, 0, 1024, 1024));
        }
        Tile32 down;
        Tile32 each;
        for (Tile32* image : {&down, &each}) {
            ASSERT_TRUE(image->resize(300, 300));
            image->setTileFill(1, 1, c.slotFill);
            image->setTileFill(1, 2, c.slotFill);
        }
        for (int32_t y = c.y; y < c.y + c.h; ++y) {
            for (Tile32* image : {&down, &each}) {
                uint32_t* row = image->rowBuffer();
                std::memset(row, 0, size_t(image->tilesX()) * 128 * 4);
                // The first row of the second tile row is 0 in its first tile, which so comes on a
                // later row.
                for (int32_t x = c.x; x < c.x + c.w; ++x)
                    if (y != 128 || x >= 128)
                        row[x] = 0xC0000000u | uint32_t(x * 31 + y);
            }
            down.writeRowDown(c.x, y, c.w, c.y + c.h);
            each.writeRow(c.x, y, c.w);
        }
        expectSameTileSlots(down, each);
    }
}

} // namespace
