#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/thread_count.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_list.h"

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;
using Tile1 = tolv::CImageTile<tolv::CImage1>;

// Per depth: a pattern that FastLZ packs well but no tile of it is uniform, a second pattern,
// two fill values other than 0 and the bytes of one tile.
template <class Tile>
struct TListCase;
template <>
struct TListCase<Tile32> {
    static uint32_t pattern(int32_t x, int32_t y) { return 0x80000000u | uint32_t((x / 8) * 977 + (y / 8) * 31); }
    static uint32_t other(int32_t x, int32_t y) { return uint32_t(x * 2654435761u ^ y); }
    static constexpr uint32_t fillA = 0xFF102030;
    static constexpr uint32_t fillB = 0x40506070;
    static constexpr int32_t tileBytes = 65536;
};
template <>
struct TListCase<Tile8> {
    static uint8_t pattern(int32_t x, int32_t y) { return uint8_t(1 + ((x / 8) * 5 + (y / 8) * 3) % 250); }
    static uint8_t other(int32_t x, int32_t y) { return uint8_t(x * 7 + y * 3); }
    static constexpr uint8_t fillA = 0xC8;
    static constexpr uint8_t fillB = 0x11;
    static constexpr int32_t tileBytes = 16384;
};
template <>
struct TListCase<Tile1> {
    static uint8_t pattern(int32_t x, int32_t y) { return uint8_t(((x / 8) + (y / 8)) & 1); }
    static uint8_t other(int32_t x, int32_t y) { return uint8_t(((x * 3) ^ y) & 1); }
    static constexpr uint8_t fillA = 0xFF;
    static constexpr uint8_t fillB = 0x01;
    static constexpr int32_t tileBytes = 2048;
};

template <class Tile, class Pattern>
void tileListPaintSlot(Tile& image, int32_t col, int32_t row, Pattern pattern)
{
    for (int32_t y = row * 128; y < std::min(image.height(), row * 128 + 128); ++y)
        for (int32_t x = col * 128; x < std::min(image.width(), col * 128 + 128); ++x)
            image.setPixel(x, y, pattern(x, y));
}

// Everything that tells two images apart: per slot whether it holds a tile, and the tile's
// bytes or else the slot's fill (the fill under a tile is never read).
template <class Tile>
std::vector<uint8_t> tileListState(const Tile& image)
{
    std::vector<uint8_t> state;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            typename Tile::Pixel fill = 0;
            const auto* tile = image.tileAndFill(col, row, fill);
            state.push_back(tile ? 1 : 0);
            const auto* f = reinterpret_cast<const uint8_t*>(&fill);
            if (tile)
                state.insert(state.end(), tile->pixels, tile->pixels + TListCase<Tile>::tileBytes);
            else
                state.insert(state.end(), f, f + sizeof(fill));
        }
    return state;
}

// A 3 x 2 grid with one slot of every kind the writer tells apart: (0, 0) pixels, (1, 0) an
// allocated uniform tile, (2, 0) an unallocated fill, (0, 1) untouched, (1, 1) an allocated tile
// of zeros, (2, 1) pixels.
template <class Tile>
void tileListSource(Tile& image)
{
    using C = TListCase<Tile>;
    ASSERT_TRUE(image.resize(300, 200));
    tileListPaintSlot(image, 0, 0, C::pattern);
    image.tileForWrite(1, 0);
    tileListPaintSlot(image, 1, 0, [](int32_t, int32_t) { return typename Tile::Pixel(1); });
    image.setTileFill(2, 0, C::fillA);
    image.tileForWrite(1, 1);
    tileListPaintSlot(image, 2, 1, C::other);
}

// A target of the same size holding other things in every slot.
template <class Tile>
void tileListJunk(Tile& image, int32_t w = 300, int32_t h = 200)
{
    using C = TListCase<Tile>;
    ASSERT_TRUE(image.resize(w, h));
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            if ((col + row) % 2 == 0)
                tileListPaintSlot(image, col, row, C::other);
            else
                image.setTileFill(col, row, C::fillB);
        }
}

// Builds lists by hand.
struct TListWriter {
    tolv::TTileList list;
    TListWriter& i32(int32_t v)
    {
        list.stream.writeInt32(v);
        return *this;
    }
    TListWriter& bytes(std::initializer_list<uint8_t> b)
    {
        for (uint8_t v : b)
            list.stream.writeBytes(&v, 1);
        return *this;
    }
    TListWriter& zeros(int32_t n)
    {
        std::vector<uint8_t> z(size_t(n), 0);
        list.stream.writeBytes(z.data(), n);
        return *this;
    }
    tolv::TTileList& done()
    {
        list.length = list.stream.position();
        list.filled = true;
        return list;
    }
};

// A copy of list cut to its first n bytes.
void tileListCut(const tolv::TTileList& list, int32_t n, tolv::TTileList& out)
{
    out.stream.clear();
    out.stream.writeBytes(list.stream.data(), n);
    out.length = n;
    out.filled = true;
}

template <class Tile>
class TileListDepths : public ::testing::Test {
};
using TileListTypes = ::testing::Types<Tile32, Tile8, Tile1>;
TYPED_TEST_SUITE(TileListDepths, TileListTypes);

TYPED_TEST(TileListDepths, WholeImageRoundTripsRawAndCompressed)
{
    using C = TListCase<TypeParam>;
    using Pixel = typename TypeParam::Pixel;
    TypeParam source;
    tileListSource(source);
    for (int32_t mode : {tolv::tileRecordRaw, tolv::tileRecordFastLZ}) {
        tolv::TTileList list;
        ASSERT_TRUE(tolv::writeTileList(list, source, nullptr, mode));
        EXPECT_TRUE(list.filled);
        TypeParam target;
        tileListJunk(target);
        ASSERT_TRUE(target.restoreTiles(list)) << mode;
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 300; ++x) {
                Pixel a = 0, b = 0;
                if constexpr (TypeParam::isDepth32) {
                    a = source.getPixel32(x, y);
                    b = target.getPixel32(x, y);
                } else if constexpr (TypeParam::isDepth8) {
                    a = source.getPixel8(x, y);
                    b = target.getPixel8(x, y);
                } else {
                    a = source.getPixel1(x, y);
                    b = target.getPixel1(x, y);
                }
                ASSERT_EQ(a, b) << mode << " at " << x << "," << y;
            }
        // Uniform tiles come back as fills; everything else as it was.
        Pixel fill = 0;
        EXPECT_NE(target.tileAndFill(0, 0, fill), nullptr);
        EXPECT_EQ(target.tileAndFill(1, 0, fill), nullptr);
        EXPECT_EQ(fill, Pixel(1));
        EXPECT_EQ(target.tileAndFill(2, 0, fill), nullptr);
        EXPECT_EQ(fill, C::fillA);
        EXPECT_EQ(target.tileAndFill(0, 1, fill), nullptr);
        EXPECT_EQ(fill, Pixel(0));
        EXPECT_EQ(target.tileAndFill(1, 1, fill), nullptr);
        EXPECT_EQ(fill, Pixel(0));
        EXPECT_NE(target.tileAndFill(2, 1, fill), nullptr);
        EXPECT_EQ(tileListState(target), [&] {
            TypeParam expected;
            expected.copyFrom(source);
            expected.collapseUniformTiles();
            return tileListState(expected);
        }());
    }
}

TYPED_TEST(TileListDepths, RectangleListTouchesOnlyItsSlots)
{
    TypeParam source, target, untouched;
    tileListSource(source);
    tileListJunk(target);
    tileListJunk(untouched);
    tolv::TTileList list;
    const tolv::TRect rect(100, 120, 60, 20); // slots (0..1, 0..1)
    ASSERT_TRUE(tolv::writeTileList(list, source, &rect, tolv::tileRecordFastLZ));
    int32_t count = 0;
    std::memcpy(&count, list.stream.data(), 4);
    EXPECT_EQ(count, 4);
    ASSERT_TRUE(target.restoreTiles(list));
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t col = 0; col < 3; ++col) {
            TypeParam expected;
            expected.copyFrom(col < 2 ? source : untouched);
            expected.collapseUniformTiles();
            // Compare the slot alone through an image holding nothing else.
            TypeParam a, b;
            a.resize(300, 200);
            b.resize(300, 200);
            a.copyTile(col, row, target);
            b.copyTile(col, row, expected);
            EXPECT_EQ(tileListState(a), tileListState(b)) << col << "," << row;
        }
}

TYPED_TEST(TileListDepths, UnfilledListsAndOtherModes)
{
    TypeParam source, target;
    tileListSource(source);
    tileListJunk(target);
    const std::vector<uint8_t> before = tileListState(target);
    tolv::TTileList list;
    EXPECT_TRUE(target.restoreTiles(list)) << "nothing to restore";
    EXPECT_FALSE(tolv::writeTileList(list, source, nullptr, 2));
    EXPECT_FALSE(list.filled);
    EXPECT_TRUE(target.restoreTiles(list));
    EXPECT_EQ(tileListState(target), before);
    const tolv::TRect empty(10, 10, 0, 5);
    ASSERT_TRUE(tolv::writeTileList(list, source, &empty, tolv::tileRecordRaw));
    EXPECT_EQ(list.length, 4);
    EXPECT_TRUE(target.restoreTiles(list));
    EXPECT_EQ(tileListState(target), before);
}

// Every proper prefix of a list is refused and leaves the image exactly as it was.
TYPED_TEST(TileListDepths, EveryTruncationFailsWithNothingApplied)
{
    using C = TListCase<TypeParam>;
    TypeParam source;
    ASSERT_TRUE(source.resize(384, 128));
    tileListPaintSlot(source, 0, 0, C::pattern);
    source.setTileFill(1, 0, C::fillA);
    source.tileForWrite(2, 0);
    tileListPaintSlot(source, 2, 0, [](int32_t, int32_t) { return typename TypeParam::Pixel(1); });
    TypeParam target;
    tileListJunk(target, 384, 128);
    const std::vector<uint8_t> before = tileListState(target);
    for (int32_t mode : {tolv::tileRecordFastLZ, tolv::tileRecordRaw}) {
        tolv::TTileList list, cut;
        ASSERT_TRUE(tolv::writeTileList(list, source, nullptr, mode));
        // Raw 32-bit tiles are long: their pixel bytes are cut at a stride, every header byte still.
        const int32_t stride = mode == tolv::tileRecordRaw && TypeParam::isDepth32 ? 61 : 1;
        for (int32_t n = 0; n < list.length; n += (n > 40 && n < list.length - 40) ? stride : 1) {
            tileListCut(list, n, cut);
            ASSERT_FALSE(target.restoreTiles(cut)) << mode << ": " << n << " of " << list.length;
            ASSERT_EQ(tileListState(target), before) << mode << ": " << n;
        }
        tileListCut(list, list.length, cut);
        EXPECT_TRUE(target.restoreTiles(cut));
        EXPECT_NE(tileListState(target), before);
        tileListJunk(target, 384, 128);
    }
}

// The stream's bytes, worked out from the record layout.
TEST(TileList, WrittenBytes)
{
    Tile32 image32;
    ASSERT_TRUE(image32.resize(130, 1));
    image32.setTileFill(0, 0, 0x11223344);
    image32.tileForWrite(1, 0)->fill(0xAABBCCDD); // every pixel of the tile, past the width included
    tolv::TTileList list;
    ASSERT_TRUE(tolv::writeTileList(list, image32, nullptr, tolv::tileRecordRaw));
    const std::vector<uint8_t> expected32 = {
        2, 0, 0, 0,                                                    // count
        0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0x44, 0x33, 0x22, 0x11,  // fill of (0, 0)
        1, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0xDD, 0xCC, 0xBB, 0xAA}; // uniform tile (1, 0)
    ASSERT_EQ(list.length, int32_t(expected32.size()));
    EXPECT_EQ(std::vector<uint8_t>(list.stream.data(), list.stream.data() + list.length), expected32);

    Tile8 image8;
    ASSERT_TRUE(image8.resize(256, 1));
    image8.setTileFill(1, 0, 0x7E);
    const tolv::TRect rect(-1, 0, 200, 1); // columns -1 .. 1: one outside the grid
    ASSERT_TRUE(tolv::writeTileList(list, image8, &rect, tolv::tileRecordFastLZ));
    const std::vector<uint8_t> expected8 = {
        3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0,   0, 0, 0, 128,  0, 0, 0,  // outside: empty
        0, 0, 0, 0, 0,    0,    0,    0,    128, 0, 0, 0,                 // untouched: empty
        1, 0, 0, 0, 0,    0,    0,    0,    255, 0, 0, 0, 0x7E, 0, 0, 0}; // fill, padded to 4
    EXPECT_EQ(std::vector<uint8_t>(list.stream.data(), list.stream.data() + list.length), expected8);

    Tile1 image1;
    ASSERT_TRUE(image1.resize(8, 8));
    image1.setPixel(0, 0, 1);
    ASSERT_TRUE(tolv::writeTileList(list, image1, nullptr, tolv::tileRecordRaw));
    ASSERT_EQ(list.length, 4 + 12 + 4 + 2048);
    const uint8_t* p = list.stream.data();
    const std::vector<uint8_t> head = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 1};
    EXPECT_EQ(std::vector<uint8_t>(p, p + head.size()), head); // kind 0, 2048 bytes, first byte bit 0
    EXPECT_TRUE(std::all_of(p + head.size(), p + list.length, [](uint8_t b) { return b == 0; }));
}

// Hand-made lists over a 2 x 1 grid of 8-bit tiles: slot 0 untouched, slot 1 filled with 0x11.
class TileListMalformed : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(image.resize(256, 128));
        image.setTileFill(1, 0, 0x11);
        before = tileListState(image);
    }
    void expectRefused(tolv::TTileList& list, const char* what)
    {
        EXPECT_FALSE(image.restoreTiles(list)) << what;
        EXPECT_EQ(tileListState(image), before) << what;
    }
    Tile8 image;
    std::vector<uint8_t> before;
};

TEST_F(TileListMalformed, ImpossibleNumbersAreRefusedBeforeAnythingApplies)
{
    // Each list starts with a valid record that would set slot 0's fill, so a refusal that
    // came too late would show.
    const auto start = [](TListWriter& w, int32_t count) { w.i32(count).i32(0).i32(0).i32(255).bytes({9, 0, 0, 0}); };
    {
        TListWriter w;
        start(w, INT32_MAX);
        expectRefused(w.done(), "count beyond the records held");
    }
    {
        TListWriter w;
        start(w, -1);
        expectRefused(w.done(), "negative count");
    }
    for (int32_t kind : {2, 127, 254, 256, -1}) {
        TListWriter w;
        start(w, 2);
        w.i32(1).i32(0).i32(kind).zeros(16);
        expectRefused(w.done(), "unknown kind");
    }
    for (int32_t length : {16385, INT32_MAX, -1, INT32_MIN}) {
        TListWriter w;
        start(w, 2);
        w.i32(1).i32(0).i32(tolv::tileRecordRaw).i32(length).zeros(16388);
        expectRefused(w.done(), "raw length outside the tile");
    }
    for (int32_t length : {32769, -4}) {
        TListWriter w;
        start(w, 2);
        w.i32(1).i32(0).i32(tolv::tileRecordFastLZ).i32(length).zeros(32772);
        expectRefused(w.done(), "compressed length beyond the buffer");
    }
    {
        TListWriter w;
        start(w, 2);
        w.i32(1).i32(0).i32(tolv::tileRecordRaw).i32(100).zeros(50);
        expectRefused(w.done(), "data shorter than its length");
    }
    for (int32_t col : {2, -1, INT32_MIN}) {
        TListWriter w;
        start(w, 2);
        w.i32(col).i32(0).i32(255).bytes({1, 0, 0, 0});
        expectRefused(w.done(), "slot outside the grid");
    }
    {
        TListWriter w;
        start(w, 1);
        tolv::TTileList& list = w.done();
        list.length = list.stream.capacity() + 1;
        expectRefused(list, "length beyond the stream");
        list.length = -3;
        expectRefused(list, "negative length");
    }
}

TEST_F(TileListMalformed, EmptyRecordsOutsideTheGridAreIgnored)
{
    TListWriter w;
    w.i32(2).i32(5).i32(-7).i32(tolv::tileRecordEmpty).i32(1).i32(0).i32(tolv::tileRecordEmpty);
    EXPECT_TRUE(image.restoreTiles(w.done()));
    uint8_t fill = 0xAA;
    EXPECT_EQ(image.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 0) << "an empty record resets the slot to the default fill";
}

// Compressed data that does not decode ends the restore at its record: the records before it
// stay applied, its own slot and the ones after it are left alone.
TEST_F(TileListMalformed, CorruptCompressedDataStopsAtItsRecord)
{
    const std::vector<std::vector<uint8_t>> blocks = {
        {0x60, 'A', 'B', 'C'},   // level bits 3: no such level
        {0x00, 'A', 0x20, 0x05}, // a match reaching before the start of the output
        {0x05, 'A', 'B'},        // a literal run cut short
    };
    for (const std::vector<uint8_t>& block : blocks) {
        SetUp();
        TListWriter w;
        w.i32(3).i32(0).i32(0).i32(255).bytes({9, 0, 0, 0});
        w.i32(1).i32(0).i32(tolv::tileRecordFastLZ).i32(int32_t(block.size()));
        for (uint8_t b : block)
            w.bytes({b});
        w.zeros(int32_t((4 - block.size() % 4) % 4));
        w.i32(0).i32(0).i32(255).bytes({5, 0, 0, 0});
        EXPECT_FALSE(image.restoreTiles(w.done()));
        uint8_t fill = 0;
        EXPECT_EQ(image.tileAndFill(0, 0, fill), nullptr);
        EXPECT_EQ(fill, 9) << "the record before stays applied";
        EXPECT_EQ(image.tileAndFill(1, 0, fill), nullptr);
        EXPECT_EQ(fill, 0x11) << "the corrupt record's slot is left as it was";
        EXPECT_EQ(image.getPixel8(0, 0), 9) << "the record after it is not applied";
    }
}

TEST_F(TileListMalformed, ATileThatCannotBeAllocatedStopsTheRestore)
{
    std::vector<uint8_t> pixels(16384, 0x33);
    TListWriter w;
    w.i32(3).i32(0).i32(0).i32(255).bytes({9, 0, 0, 0});
    w.i32(1).i32(0).i32(tolv::tileRecordRaw).i32(16384);
    w.list.stream.writeBytes(pixels.data(), 16384);
    w.i32(0).i32(0).i32(255).bytes({5, 0, 0, 0});
    tolv::failPixelAllocationsAfter(1); // the decode buffer, then no tile
    EXPECT_FALSE(image.restoreTiles(w.done()));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    uint8_t fill = 0;
    EXPECT_EQ(image.tileAndFill(0, 0, fill), nullptr);
    EXPECT_EQ(fill, 9);
    EXPECT_EQ(image.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 0x11) << "the slot keeps its fill";
    EXPECT_TRUE(image.restoreTiles(w.list));
    EXPECT_EQ(image.getPixel8(200, 100), 0x33);
    EXPECT_EQ(image.getPixel8(0, 0), 5);
}

// A fill record on a row that has no slot table yet needs one; when it cannot be allocated the
// restore stops there like a tile that cannot be.
TEST(TileList, AFillWhoseRowTableCannotBeAllocatedStopsTheRestore)
{
    Tile8 image;
    ASSERT_TRUE(image.resize(256, 256));
    TListWriter w;
    w.i32(3).i32(0).i32(0).i32(255).bytes({9, 0, 0, 0});
    w.i32(0).i32(1).i32(255).bytes({7, 0, 0, 0});
    w.i32(1).i32(0).i32(255).bytes({5, 0, 0, 0});
    tolv::failPixelAllocationsAfter(2); // the decode buffer and row 0's table
    EXPECT_FALSE(image.restoreTiles(w.done()));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_EQ(image.getPixel8(0, 0), 9);
    EXPECT_EQ(image.getPixel8(0, 200), 0);
    EXPECT_EQ(image.getPixel8(200, 0), 0) << "the record after it is not applied";

    EXPECT_TRUE(image.restoreTiles(w.list));
    EXPECT_EQ(image.getPixel8(0, 200), 7);
    EXPECT_EQ(image.getPixel8(200, 0), 5);
    EXPECT_FALSE(image.hasTiles());
}

} // namespace

// The list packs its tiles in parallel: with the switch on or off the bytes are the same, over
// more tiles than one packing round takes and with uniform tiles and fills among them.
TEST(TileList, ParallelPackingWritesTheSerialBytes)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(128 * 13, 128 * 9));
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            if ((col * 7 + row) % 5 == 0) {
                image.setTileFill(col, row, 0x01020304u * uint32_t(col + 1));
                continue;
            }
            tolv::CImage32* tile = image.tileForWrite(col, row);
            ASSERT_NE(tile, nullptr);
            if ((col + row) % 4 == 0) {
                tile->fill(0xff00ff00u);
                continue;
            }
            for (int32_t y = 0; y < 128; ++y)
                for (int32_t x = 0; x < 128; ++x)
                    tile->setPixelUnchecked(x, y, uint32_t(x * 31 + y * 17 + col * 1000 + row * 77) & 0x3fff0fffu);
        }
    for (const int32_t mode : {tolv::tileRecordRaw, tolv::tileRecordFastLZ}) {
        tolv::setMultiThreadEnabled(false);
        tolv::TTileList serial;
        ASSERT_TRUE(tolv::writeTileList(serial, image, nullptr, mode));
        tolv::setMultiThreadEnabled(true);
        tolv::TTileList parallel;
        ASSERT_TRUE(tolv::writeTileList(parallel, image, nullptr, mode));
        ASSERT_EQ(parallel.length, serial.length) << mode;
        EXPECT_EQ(std::memcmp(parallel.stream.data(), serial.stream.data(), size_t(serial.length)), 0) << mode;
        Tile32 restored;
        ASSERT_TRUE(restored.resize(image.width(), image.height()));
        ASSERT_TRUE(restored.restoreTiles(parallel));
        for (int32_t y = 0; y < image.height(); y += 37)
            for (int32_t x = 0; x < image.width(); x += 13)
                ASSERT_EQ(restored.getPixel32(x, y), image.getPixel32(x, y)) << x << "," << y;
    }
}

// A whole layer is recorded into storage sized once from its tiles, never moved while it is written,
// and trimmed to the blocks it filled: a stream grown record by record is moved once per step and
// costs the square of the layer.
TEST(TileList, AWholeLayerIsWrittenIntoStorageAllocatedOnceAndTrimmed)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(128 * 12, 128 * 8));
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            tolv::CImage32* tile = image.tileForWrite(col, row);
            ASSERT_NE(tile, nullptr);
            for (int32_t y = 0; y < 128; ++y)
                for (int32_t x = 0; x < 128; ++x)
                    tile->setPixelUnchecked(x, y, TListCase<Tile32>::other(x + col * 128, y + row * 128));
        }
    for (const int32_t mode : {tolv::tileRecordRaw, tolv::tileRecordFastLZ}) {
        tolv::TTileList list;
        ASSERT_TRUE(tolv::writeTileList(list, image, nullptr, mode));
        EXPECT_EQ(list.stream.growths(), 1) << mode;
        EXPECT_GE(list.stream.capacity(), list.length) << mode;
        EXPECT_LT(list.stream.capacity(), list.length + 1024) << mode;
        // Written again into the same list, it starts from nothing and is sized once again.
        ASSERT_TRUE(tolv::writeTileList(list, image, nullptr, mode));
        EXPECT_EQ(list.stream.growths(), 1) << mode;
    }
}
