#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace {

template <class Image>
void allocExpectFallback(Image& image, int32_t w, int32_t h)
{
    tolv::clearOutOfMemory();
    EXPECT_FALSE(image.resize(w, h)) << w << " x " << h;
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
    EXPECT_NE(image.pixels, nullptr);
    EXPECT_TRUE(tolv::isOutOfMemory());
    tolv::clearOutOfMemory();
    EXPECT_FALSE(tolv::isOutOfMemory());
    // The fallback pixel is real storage: reads and writes stay in bounds.
    image.setPixel(0, 0, 1);
    EXPECT_EQ(image.getPixel(0, 0), 1u);
    EXPECT_EQ(image.getPixel(1, 0), 0u);
}

TEST(ImageAlloc, DefaultImagesAreOnePixelOnInlineStorage)
{
    tolv::CImage1 i1;
    tolv::CImage8 i8;
    tolv::CImage32 i32;
    EXPECT_EQ(i1.width, 1);
    EXPECT_EQ(i8.height, 1);
    EXPECT_EQ(i32.stride, 4);
    i32.setPixel(0, 0, 0x12345678);
    EXPECT_EQ(i32.getPixel(0, 0), 0x12345678u);
    EXPECT_EQ(i32.getPixel(-1, 0), 0u);
    i8.setPixel(0, 0, 7);
    EXPECT_EQ(i8.getPixel(0, 0), 7);
    EXPECT_EQ(i8.getPixel(0, -1), 0);
}

TEST(ImageAlloc, RefusedOrOverflowingSizesFallBackToOnePixel)
{
    tolv::CImage1 i1(3, 3);
    tolv::CImage8 i8(3, 3);
    tolv::CImage32 i32(3, 3);
    allocExpectFallback(i32, 1 << 20, 1 << 20);     // 4 TiB
    allocExpectFallback(i32, INT32_MAX, INT32_MAX); // the product of the sizes overflows 64 bits
    allocExpectFallback(i32, INT32_MAX, 1);         // one row larger than a stride can hold
    allocExpectFallback(i8, INT32_MAX, INT32_MAX);
    allocExpectFallback(i1, INT32_MAX, INT32_MAX);
}

TEST(ImageAlloc, SizeConstructorEndsSilentlyInFallback)
{
    tolv::CImage8 image(1 << 30, 1 << 30);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
    tolv::clearOutOfMemory();
}

TEST(ImageAlloc, AllocatorRefusesEmptyAndAbsurdRequests)
{
    tolv::clearOutOfMemory();
    void* p = tolv::allocPixels(16);
    EXPECT_NE(p, nullptr);
    free(p);
    EXPECT_FALSE(tolv::isOutOfMemory());
    EXPECT_EQ(tolv::allocPixels(tolv::kMaxPixelBytes + 1), nullptr);
    EXPECT_TRUE(tolv::isOutOfMemory());
    tolv::clearOutOfMemory();
    EXPECT_EQ(tolv::allocPixels(0), nullptr);
    tolv::clearOutOfMemory();
}

TEST(ImageAlloc, NonPositiveSizesClampToOne)
{
    tolv::CImage8 image(4, 4);
    EXPECT_TRUE(image.resize(0, -5));
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
}

TEST(ImageAlloc, ResizeToSameSizeKeepsPixels)
{
    tolv::CImage32 image(3, 2);
    image.fill(0xff102030);
    uint8_t* before = image.pixels;
    EXPECT_TRUE(image.resize(3, 2));
    EXPECT_EQ(image.pixels, before);
    EXPECT_TRUE(image.isUniformValue(0xff102030));
}

TEST(ImageAlloc, ResizeAfterReleaseAllocatesAgain)
{
    tolv::CImage8 image(4, 4);
    image.release();
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.getPixel(0, 0), 0); // no storage: reads give 0 instead of crashing
    image.setPixel(0, 0, 1);
    EXPECT_TRUE(image.resize(4, 4));
    ASSERT_NE(image.pixels, nullptr);
    image.fill(3);
    EXPECT_EQ(image.getPixel(3, 3), 3);
}

struct AllocGeometryCase {
    int32_t w, h;
    double bpp;
    int32_t stride;
    uint8_t pow2;
    int32_t mask;
};

TEST(ImageAlloc, GeometryFollowsSize)
{
    const AllocGeometryCase cases[] = {
        {9, 3, 0.125, 2, 0, 0}, // 1-bit rows round up to whole bytes
        {16, 16, 0.125, 2, 1, 15}, {16, 16, 1, 16, 1, 15},
        {12, 12, 4, 48, 0, 11}, // square but not a power of two: mask still set
        {8, 4, 4, 32, 0, 0},       {1, 1, 8, 8, 1, 0},
    };
    for (const auto& c : cases) {
        tolv::CImageBase g;
        g.setGeometry(c.w, c.h, c.bpp);
        EXPECT_EQ(g.stride, c.stride) << c.w << "x" << c.h;
        EXPECT_EQ(g.powerOfTwo, c.pow2) << c.w << "x" << c.h;
        EXPECT_EQ(g.wrapMask, c.mask) << c.w << "x" << c.h;
    }
}

TEST(ImageAlloc, CopyIntoFailedImageCopiesWhatFits)
{
    tolv::CImage8 source(3, 3);
    source.fill(9);
    tolv::CImage8 target(1 << 30, 1 << 30);
    tolv::clearOutOfMemory();
    EXPECT_TRUE(target.copy(0, 0, source));
    EXPECT_EQ(target.width, 1);
    EXPECT_EQ(target.getPixel(0, 0), 9);
}

} // namespace

// A released 32-bit tile's buffer serves the next tile; other sizes go back to the heap or to
// their own pool; the pool holds at most its capacity; an injected failure still fails with
// blocks waiting.
TEST(ImageAlloc, TileBuffersAreReusedThroughABoundedPool)
{
    tolv::drainPixelPool();
    ASSERT_EQ(tolv::pooledPixelBlockCount(), 0);
    const uint8_t* first = nullptr;
    {
        tolv::CImage32 tile(128, 128);
        first = tile.pixels;
        tile.fill(0x11223344u);
    }
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 1);
    {
        tolv::CImage32 tile(128, 128);
        EXPECT_EQ(tile.pixels, first);
        EXPECT_EQ(tolv::pooledPixelBlockCount(), 0);
        // The reused block is ordinary storage of the new image.
        tile.fill(0x55667788u);
        EXPECT_EQ(tile.getPixel(127, 127), 0x55667788u);
        tolv::CImage32 other(64, 64);
        tolv::CImage8 eightBit(128, 128);
    }
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 1);

    tolv::failPixelAllocationsAfter(0);
    tolv::CImage32 refused;
    EXPECT_FALSE(refused.resize(128, 128));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 1);

    {
        std::vector<std::unique_ptr<tolv::CImage32>> tiles;
        for (int32_t i = 0; i < tolv::pixelPoolCapacity + 5; ++i)
            tiles.push_back(std::make_unique<tolv::CImage32>(128, 128));
    }
    EXPECT_EQ(tolv::pooledPixelBlockCount(), tolv::pixelPoolCapacity);
    tolv::drainPixelPool();
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 0);
}

// An 8-bit tile's buffer waits in a pool of its own: it serves the next 8-bit tile, never a 32-bit
// one, the pool holds at most its capacity, and draining empties both pools.
TEST(ImageAlloc, MaskTileBuffersAreReusedThroughTheirOwnBoundedPool)
{
    tolv::drainPixelPool();
    const uint8_t* first = nullptr;
    {
        tolv::CImage8 tile(128, 128);
        first = tile.pixels;
        tile.fill(7);
    }
    EXPECT_EQ(tolv::pooledMaskBlockCount(), 1);
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 0);
    {
        tolv::CImage32 wide(128, 128);
        EXPECT_NE(wide.pixels, first);
        EXPECT_EQ(tolv::pooledMaskBlockCount(), 1);
        tolv::CImage8 tile(128, 128);
        EXPECT_EQ(tile.pixels, first);
        EXPECT_EQ(tolv::pooledMaskBlockCount(), 0);
        tile.fill(200);
        EXPECT_EQ(tile.getPixel(127, 127), 200);
    }
    EXPECT_EQ(tolv::pooledMaskBlockCount(), 1);
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 1);
    {
        std::vector<std::unique_ptr<tolv::CImage8>> tiles;
        for (int32_t i = 0; i < tolv::pixelPoolCapacity + 5; ++i)
            tiles.push_back(std::make_unique<tolv::CImage8>(128, 128));
    }
    EXPECT_EQ(tolv::pooledMaskBlockCount(), tolv::pixelPoolCapacity);
    tolv::drainPixelPool();
    EXPECT_EQ(tolv::pooledMaskBlockCount(), 0);
    EXPECT_EQ(tolv::pooledPixelBlockCount(), 0);
}

namespace {

// Fills tile i with a value of its own, so that two tiles given one buffer show it.
template <class Image>
void allocMark(Image& tile, uint32_t i)
{
    tile.fill(typename Image::Pixel(i * 2654435761u >> 8));
    tile.setPixel(0, 0, typename Image::Pixel(i));
}

template <class Image>
bool allocHoldsMark(const Image& tile, uint32_t i)
{
    const auto value = typename Image::Pixel(i * 2654435761u >> 8);
    return tile.getPixel(0, 0) == typename Image::Pixel(i) && tile.getPixel(127, 127) == value
        && tile.getPixel(64, 3) == value;
}

// Many more tiles than the pool holds: every one gets a buffer of its own, buffers released in
// the middle of chunks are handed out again without touching the live ones, and once all are
// released the chunks go back but for the spare ones.
template <class Image>
void allocChurnChunks()
{
    tolv::drainPixelPool();
    const int32_t chunksBefore = tolv::heldPixelChunkCount();
    const int32_t count = 3 * tolv::pixelPoolCapacity;
    std::vector<std::unique_ptr<Image>> tiles;
    for (int32_t i = 0; i < count; ++i) {
        tiles.push_back(std::make_unique<Image>(128, 128));
        allocMark(*tiles.back(), uint32_t(i));
    }
    std::set<const uint8_t*> buffers;
    for (const auto& tile : tiles)
        buffers.insert(tile->pixels);
    EXPECT_EQ(buffers.size(), size_t(count));
    const int32_t chunksHeld = tolv::heldPixelChunkCount();
    EXPECT_GT(chunksHeld, chunksBefore);
    // Every third released and the pool emptied, so that the chunks get them back in their middle,
    // then as many made again from those chunks.
    for (int32_t i = 0; i < count; i += 3)
        tiles[size_t(i)].reset();
    tolv::drainPixelPool();
    for (int32_t i = 0; i < count; i += 3) {
        tiles[size_t(i)] = std::make_unique<Image>(128, 128);
        allocMark(*tiles[size_t(i)], uint32_t(i));
    }
    EXPECT_EQ(tolv::heldPixelChunkCount(), chunksHeld);
    for (int32_t i = 0; i < count; ++i)
        ASSERT_TRUE(allocHoldsMark(*tiles[size_t(i)], uint32_t(i))) << i;
    tiles.clear();
    tolv::drainPixelPool();
    EXPECT_LE(tolv::heldPixelChunkCount(), chunksBefore + tolv::spareChunkCount);
}

} // namespace

TEST(ImageAlloc, TileBuffersPastThePoolComeFromChunksThatGoBackOnceEmpty)
{
    allocChurnChunks<tolv::CImage32>();
    allocChurnChunks<tolv::CImage8>();
}

// Tiles made and dropped on many threads at once (the workers of a stretch, a fill, a merge)
// never share a buffer.
TEST(ImageAlloc, TileBuffersMadeOnManyThreadsAreTheirOwn)
{
    constexpr int32_t threadCount = 8;
    constexpr int32_t rounds = 400;
    std::vector<int32_t> faults(threadCount, 0);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, &faults] {
            std::vector<std::unique_ptr<tolv::CImage32>> held;
            for (int32_t r = 0; r < rounds; ++r) {
                const auto mark = uint32_t(t * rounds + r);
                held.push_back(std::make_unique<tolv::CImage32>(128, 128));
                allocMark(*held.back(), mark);
                // Half of them let go again at once, the rest kept to the end.
                if (r % 2 == 1) {
                    faults[size_t(t)] += allocHoldsMark(*held.back(), mark) ? 0 : 1;
                    held.pop_back();
                }
            }
            for (size_t i = 0; i < held.size(); ++i)
                faults[size_t(t)] += allocHoldsMark(*held[i], uint32_t(t * rounds) + uint32_t(2 * i)) ? 0 : 1;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int32_t t = 0; t < threadCount; ++t)
        EXPECT_EQ(faults[size_t(t)], 0) << "thread " << t;
    tolv::drainPixelPool();
}

namespace {

// Blocks of a size of their own: 390000 bytes (a 300 x 325 picture) round up to 390016, five to a 2 MiB
// chunk. The blocks of one chunk lie apart within it, a released block serves the next take, a sixth block
// opens a second chunk, and the chunks go once every block is back (all spare) with the arena.
TEST(ImageAlloc, HugePageBlocksOfAnySizeShareTheirChunks)
{
    constexpr uint64_t chunk = uint64_t(2) << 20;
    tolv::CHugePageBlocks blocks(390000);
    EXPECT_EQ(blocks.blockBytes(), 390016u);
    std::vector<uint8_t*> taken;
    for (int i = 0; i < 5; ++i) {
        taken.push_back(static_cast<uint8_t*>(blocks.take()));
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(taken.back()) % 64, 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(taken.back()) / chunk, reinterpret_cast<uintptr_t>(taken[0]) / chunk);
        std::memset(taken.back(), i, 390000);
    }
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(taken[i] - taken[i - 1], 390016);
    EXPECT_EQ(blocks.chunkCount(), 1);
    EXPECT_TRUE(blocks.give(taken[2]));
    EXPECT_EQ(blocks.take(), taken[2]);
    void* sixth = blocks.take();
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(blocks.chunkCount(), 2);
    int stray = 0;
    EXPECT_FALSE(blocks.give(&stray));
    EXPECT_TRUE(blocks.give(sixth));
    for (uint8_t* block : taken)
        EXPECT_TRUE(blocks.give(block));
    EXPECT_EQ(blocks.chunkCount(), 2);

    // Sizes that take nothing.
    EXPECT_EQ(tolv::CHugePageBlocks(0).take(), nullptr);
    EXPECT_EQ(tolv::CHugePageBlocks(chunk + 1).take(), nullptr);
}

} // namespace
