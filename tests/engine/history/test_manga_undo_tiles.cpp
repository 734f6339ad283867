#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/history/manga_undo_tiles.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaUndoTiles;
using tolv::TRect;

int32_t undoTilesInt(const CMangaUndoTiles& block, int32_t at)
{
    int32_t v = 0;
    std::memcpy(&v, block.list.stream.data() + at, 4);
    return v;
}

// Per depth: a non-uniform pattern, the value of an allocated uniform tile, a slot fill, the
// bytes a uniform value takes and the FastLZ level a tile of this size is packed with.
template <class TileImage>
struct TUndoTilesCase;
template <>
struct TUndoTilesCase<CImage32> {
    static uint32_t pattern(int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x * 3 + y * 5); }
    static constexpr uint32_t uniform = 0x80402010u;
    static constexpr uint32_t fill = 0xFF00FF00u;
    static constexpr int32_t level = 2;
};
template <>
struct TUndoTilesCase<CImage8> {
    static uint8_t pattern(int32_t x, int32_t y) { return uint8_t(x + 2 * y); }
    static constexpr uint8_t uniform = 0x7F;
    static constexpr uint8_t fill = 0xC0;
    static constexpr int32_t level = 1;
};
template <>
struct TUndoTilesCase<CImage1> {
    static uint8_t pattern(int32_t x, int32_t y) { return uint8_t((x ^ y) & 1); }
    static constexpr uint8_t uniform = 1;
    static constexpr uint8_t fill = 0xFF;
    static constexpr int32_t level = 1;
};

// 300 x 200, a 3 x 2 grid: (0, 0) pattern, (1, 0) an allocated uniform tile, (2, 0) a fill,
// (0, 1) untouched, (1, 1) and (2, 1) pattern.
template <class TileImage>
void undoTilesFixture(CImageTile<TileImage>& image)
{
    using Case = TUndoTilesCase<TileImage>;
    ASSERT_TRUE(image.resize(300, 200));
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            if ((y < 128 && x < 128) || (y >= 128 && x >= 128))
                image.setPixel(x, y, Case::pattern(x, y));
    image.tileForWrite(1, 0);
    image.fillRect(128, 0, 128, 128, Case::uniform);
    image.setTileFill(2, 0, Case::fill);
}

template <class TileImage>
void undoTilesRoundTrip()
{
    using Case = TUndoTilesCase<TileImage>;
    CImageTile<TileImage> image;
    undoTilesFixture(image);
    ASSERT_NE(image.tileAt(1, 0), nullptr);

    CMangaUndoTiles block(1);
    ASSERT_TRUE(block.copyTiles(image, nullptr));
    ASSERT_TRUE(block.isFilled());
    // Header and the first record: six slots; slot (0, 0) compressed, the level in the top
    // three bits of the first byte (0 for level 1, 1 for level 2).
    EXPECT_EQ(undoTilesInt(block, 0), 6);
    EXPECT_EQ(undoTilesInt(block, 4), 0);
    EXPECT_EQ(undoTilesInt(block, 8), 0);
    EXPECT_EQ(undoTilesInt(block, 12), 1);
    const int32_t packed = undoTilesInt(block, 16);
    EXPECT_EQ(block.list.stream.data()[20] >> 5, Case::level - 1);
    // The allocated uniform tile is one value.
    const int32_t next = 20 + ((packed + 3) & ~3);
    EXPECT_EQ(undoTilesInt(block, next), 1);
    EXPECT_EQ(undoTilesInt(block, next + 4), 0);
    EXPECT_EQ(undoTilesInt(block, next + 8), 255);
    if constexpr (CImageTile<TileImage>::isDepth32)
        EXPECT_EQ(uint32_t(undoTilesInt(block, next + 12)), Case::uniform);
    else
        EXPECT_EQ(undoTilesInt(block, next + 12), Case::uniform);

    CImageTile<TileImage> target;
    ASSERT_TRUE(target.resize(300, 200));
    target.fillRect(0, 0, 300, 200, Case::pattern(7, 3) ^ 1);
    ASSERT_TRUE(block.restoreTiles(target));
    for (int32_t y = 0; y < 200; y += 7)
        for (int32_t x = 0; x < 300; x += 3) {
            if constexpr (CImageTile<TileImage>::isDepth1)
                ASSERT_EQ(target.getPixel1(x, y), image.getPixel1(x, y)) << x << "," << y;
            else if constexpr (CImageTile<TileImage>::isDepth8)
                ASSERT_EQ(target.getPixel8(x, y), image.getPixel8(x, y)) << x << "," << y;
            else
                ASSERT_EQ(target.getPixel32(x, y), image.getPixel32(x, y)) << x << "," << y;
        }
    // Uniform and empty slots come back as fills, not tiles.
    typename CImageTile<TileImage>::Pixel fill = 0;
    EXPECT_EQ(target.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, Case::uniform);
    EXPECT_EQ(target.tileAndFill(2, 0, fill), nullptr);
    EXPECT_EQ(fill, Case::fill);
    EXPECT_EQ(target.tileAndFill(0, 1, fill), nullptr);
    EXPECT_EQ(fill, 0);
}

TEST(MangaUndoTiles, EveryDepthRoundTripsPackedTilesUniformTilesAndFills)
{
    undoTilesRoundTrip<CImage32>();
    undoTilesRoundTrip<CImage8>();
    undoTilesRoundTrip<CImage1>();
}

TEST(MangaUndoTiles, NullRectangleHoldsOnlyAnEmptyCountAndRestoresNothing)
{
    CImageTile<CImage8> image;
    undoTilesFixture(image);
    CMangaUndoTiles block(1);
    const TRect none;
    ASSERT_TRUE(block.copyTiles8(image, &none));
    EXPECT_EQ(block.list.stream.position(), 4);
    EXPECT_EQ(undoTilesInt(block, 0), 0);
    EXPECT_EQ(block.memorySize(), 1024u);
    ASSERT_TRUE(block.restoreTiles8(image));
    EXPECT_EQ(image.getPixel8(5, 9), TUndoTilesCase<CImage8>::pattern(5, 9));
    EXPECT_EQ(image.getPixel8(130, 3), TUndoTilesCase<CImage8>::uniform);
}

TEST(MangaUndoTiles, CountsTheStreamCapacityInKilobyteSteps)
{
    // 16 x 8 empty slots: 4 + 128 x 12 = 1540 bytes written, held in 2 KiB.
    CImageTile<CImage32> image;
    ASSERT_TRUE(image.resize(2048, 1024));
    CMangaUndoTiles block(1);
    ASSERT_TRUE(block.copyTiles32(image, nullptr));
    EXPECT_EQ(block.list.stream.position(), 1540);
    EXPECT_EQ(block.memorySize(), 2048u);
}

TEST(MangaUndoTiles, FailedCopyLeavesNothingToRestore)
{
    CImageTile<CImage8> image;
    undoTilesFixture(image);
    CMangaUndoTiles block(1);
    ASSERT_TRUE(block.copyTiles8(image, nullptr));
    // More slots than a stream can count: the copy fails and drops what the block held.
    const TRect huge(0, 0, INT32_MAX, INT32_MAX);
    EXPECT_FALSE(block.copyTiles8(image, &huge));
    EXPECT_FALSE(block.isFilled());
    EXPECT_EQ(block.memorySize(), 0u);
    CImageTile<CImage8> target;
    ASSERT_TRUE(target.resize(300, 200));
    target.fillRect(0, 0, 300, 200, 9);
    EXPECT_TRUE(block.restoreTiles8(target));
    EXPECT_EQ(target.getPixel8(5, 9), 9);
    EXPECT_EQ(target.getPixel8(299, 199), 9);
}

} // namespace
