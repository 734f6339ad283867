#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/parallel_runner.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using AllocTile32 = tolv::CImageTile<tolv::CImage32>;
using AllocTile8 = tolv::CImageTile<tolv::CImage8>;
using AllocTile1 = tolv::CImageTile<tolv::CImage1>;

// Per depth: a fill other than 0 and the value read back from a pixel of that fill.
template <class Tile>
struct TAllocCase;
template <>
struct TAllocCase<AllocTile32> {
    static constexpr uint32_t fill = 0xFF204060;
    static uint32_t get(const AllocTile32& t, int32_t x, int32_t y) { return t.getPixel32(x, y); }
    static constexpr uint32_t read = fill;
};
template <>
struct TAllocCase<AllocTile8> {
    static constexpr uint8_t fill = 90;
    static uint8_t get(const AllocTile8& t, int32_t x, int32_t y) { return t.getPixel8(x, y); }
    static constexpr uint8_t read = fill;
};
template <>
struct TAllocCase<AllocTile1> {
    static constexpr uint8_t fill = 0xFF;
    static uint8_t get(const AllocTile1& t, int32_t x, int32_t y) { return t.getPixel1(x, y); }
    static constexpr uint8_t read = 1;
};

// Which present of the grid hold a tile, row by row.
template <class Tile>
std::vector<int> allocatedSlots(const Tile& image)
{
    std::vector<int> present;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col)
            present.push_back(image.tileAt(col, row) ? 1 : 0);
    return present;
}

template <class Tile>
class TileAllocateDepths : public ::testing::Test {
};
using TileAllocateTypes = ::testing::Types<AllocTile32, AllocTile8, AllocTile1>;
TYPED_TEST_SUITE(TileAllocateDepths, TileAllocateTypes);

// A 600 x 300 image has a 5 x 3 grid. Slot (1, 0) holds a fill, slot (2, 0) a tile with one
// pixel set; the new tiles take their slot's fill and the existing one is left alone.
TYPED_TEST(TileAllocateDepths, MissingTilesUnderTheAlignedRectangleTakeTheirFill)
{
    struct TRectCase {
        tolv::TRect rect;
        std::vector<int> present;
    };
    const TRectCase cases[] = {
        // (130, 5, 200, 130) aligns out to (128, 0, 256, 256): columns 1..2, rows 0..1.
        {tolv::TRect(130, 5, 200, 130), {0, 1, 1, 0, 0, /**/ 0, 1, 1, 0, 0, /**/ 0, 0, 0, 0, 0}},
        // Already on the grid: one slot.
        {tolv::TRect(128, 128, 128, 128), {0, 0, 1, 0, 0, /**/ 0, 1, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
        // One pixel in the last, partial column and row.
        {tolv::TRect(599, 299, 1, 1), {0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 1}},
        // Negative corner: (-1, -1, 2, 2) aligns out to (-128, -128, 256, 256), kept to slot (0, 0).
        {tolv::TRect(-1, -1, 2, 2), {1, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
        // Reaching far past the grid on every side: all of it.
        {tolv::TRect(-500, -500, 10000, 10000), std::vector<int>(15, 1)},
        // Nothing: empty, negative sizes, wholly outside, and ends that would overflow 32 bits.
        {tolv::TRect(0, 0, 0, 5), {0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
        {tolv::TRect(5, 5, -3, 4), {0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
        {tolv::TRect(640, 0, 100, 100), {0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
        {tolv::TRect(INT32_MAX - 10, 0, INT32_MAX, 10), {0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
        {tolv::TRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
         {0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0}},
    };
    const auto fill = TAllocCase<TypeParam>::fill;
    for (const TRectCase& c : cases) {
        TypeParam image;
        ASSERT_TRUE(image.resize(600, 300));
        image.setTileFill(1, 0, fill);
        image.setTileFill(1, 1, fill);
        image.setPixel(260, 10, fill);
        EXPECT_TRUE(image.allocateTiles(c.rect)) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(allocatedSlots(image), c.present) << c.rect.x << "," << c.rect.y << " " << c.rect.w;
        // Nothing reads differently: new tiles hold their slot's fill, the old tile its pixel.
        EXPECT_EQ(TAllocCase<TypeParam>::get(image, 200, 100), TAllocCase<TypeParam>::read);
        EXPECT_EQ(TAllocCase<TypeParam>::get(image, 200, 200), TAllocCase<TypeParam>::read);
        EXPECT_EQ(TAllocCase<TypeParam>::get(image, 260, 10), TAllocCase<TypeParam>::read);
        EXPECT_EQ(TAllocCase<TypeParam>::get(image, 261, 10), 0u);
        EXPECT_EQ(TAllocCase<TypeParam>::get(image, 5, 5), 0u);
    }
}

TYPED_TEST(TileAllocateDepths, TilesThatCannotBeAllocatedStayMissing)
{
    TypeParam image;
    ASSERT_TRUE(image.resize(300, 300));
    image.setTileFill(0, 0, TAllocCase<TypeParam>::fill);
    tolv::failPixelAllocationsAfter(0);
    EXPECT_FALSE(image.allocateTiles(0, 0, 300, 300));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_FALSE(image.hasTiles());
    EXPECT_EQ(TAllocCase<TypeParam>::get(image, 5, 5), TAllocCase<TypeParam>::read);
    EXPECT_TRUE(image.allocateTiles(0, 0, 300, 300));
    EXPECT_EQ(image.allocatedTileCount(), 9);
    EXPECT_EQ(TAllocCase<TypeParam>::get(image, 5, 5), TAllocCase<TypeParam>::read);
}

// Missing mask tiles come filled with the given value whatever their slot's fill, which stays
// for when the tile goes; existing tiles are left alone.
TEST(TileAllocate, MissingEightBitTilesFilledWithAValue)
{
    AllocTile8 mask;
    ASSERT_TRUE(mask.resize(300, 200));
    mask.setPixel(5, 5, 7);
    mask.setTileFill(1, 1, 40);
    EXPECT_TRUE(mask.fillMissingTiles(255));
    EXPECT_EQ(mask.allocatedTileCount(), 6);
    EXPECT_EQ(mask.getPixel8(5, 5), 7);
    EXPECT_EQ(mask.getPixel8(6, 5), 0);
    EXPECT_EQ(mask.getPixel8(200, 5), 255);
    EXPECT_EQ(mask.getPixel8(290, 190), 255);
    uint8_t fill = 0;
    ASSERT_NE(mask.tileAndFill(1, 1, fill), nullptr);
    EXPECT_EQ(fill, 40);
    uint8_t value = 0;
    ASSERT_TRUE(mask.tileAt(2, 1)->isUniform(value));
    EXPECT_EQ(value, 255);

    AllocTile8 empty;
    EXPECT_TRUE(empty.fillMissingTiles(1));
    ASSERT_TRUE(empty.resize(200, 10));
    tolv::failPixelAllocationsAfter(0);
    EXPECT_FALSE(empty.fillMissingTiles(1));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_FALSE(empty.hasTiles());
    EXPECT_EQ(empty.getPixel8(150, 5), 0);
}

// Twelve jobs create tiles in different columns of the same tile rows at once, each through
// the scratch row of its own slot (spans of its own column only): every row table is installed once, whoever comes
// first, and every job's tiles and pixels land.
struct TTileColumnJob {
    AllocTile32* image = nullptr;
    int32_t col = 0;
};

void tileColumnJob(void* record)
{
    auto* job = static_cast<TTileColumnJob*>(record);
    AllocTile32& image = *job->image;
    uint32_t* row = image.scratchRow(job->col);
    if (!row)
        return;
    for (int32_t tileRow = 0; tileRow < image.tilesY(); ++tileRow) {
        const int32_t y = tileRow * 128 + job->col;
        image.readRow(row, job->col * 128, y, 127);
        row[job->col * 128 + tileRow] = 0xFF000000u | uint32_t(job->col << 8 | tileRow);
        image.writeRow(row, job->col * 128, y, 127);
    }
}

TEST(TileAllocate, JobsCreateTilesInOneTileRowAtOnce)
{
    GlobalPoolGuard poolGuard;
    poolGuard.pool()->setMaxThreadCount(12);
    for (int round = 0; round < 20; ++round) {
        AllocTile32 image;
        ASSERT_TRUE(image.resize(12 * 128, 4 * 128));
        const uint64_t bare = image.memoryUsage();
        std::vector<TTileColumnJob> jobs(12);
        std::vector<void*> items;
        for (int32_t j = 0; j < 12; ++j) {
            jobs[size_t(j)] = {&image, j};
            items.push_back(&jobs[size_t(j)]);
        }
        tolv::runParallel(12, tileColumnJob, items);
        ASSERT_EQ(image.allocatedTileCount(), 48) << round;
        const uint64_t span = 12ull * 512ull;
        const uint64_t slotTables = 4ull * 12ull * (sizeof(void*) + 4);
        const uint64_t tiles = 48ull * (128ull * 128ull * 4ull + sizeof(tolv::CImage32));
        EXPECT_EQ(image.memoryUsage(), bare + 12 * span + slotTables + tiles) << round;
        for (int32_t col = 0; col < 12; ++col)
            for (int32_t tileRow = 0; tileRow < 4; ++tileRow) {
                const int32_t x = col * 128 + tileRow;
                const int32_t y = tileRow * 128 + col;
                ASSERT_EQ(image.getPixel32(x, y), 0xFF000000u | uint32_t(col << 8 | tileRow)) << col << "," << tileRow;
                ASSERT_EQ(image.getPixel32(x + 1, y), 0u);
            }
    }
}

} // namespace
