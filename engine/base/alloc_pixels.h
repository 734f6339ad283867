#pragma once

#include <cstdint>
#include <memory>

namespace tolv {

// Largest pixel buffer an image asks for. Anything bigger comes from a corrupt size or an
// overflowing product and is refused before it reaches the C heap.
inline constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 34;

// Pixel buffers come from the C heap and go back to it with free(); those of 8 MiB and more ask for
// huge pages, so that a whole-layer working image faults in 2 MiB at a time. A failed or refused
// allocation returns null and raises the sticky out-of-memory flag.
void* allocPixels(uint64_t bytes);
// Asks for huge pages over the whole 2 MiB pages inside a buffer of 8 MiB and more from the C heap
// (smaller ones keep the plain pages); a buffer grown by realloc is advised again as it grows.
void adviseHugePages(void* p, uint64_t bytes);
// Hands the whole pages inside the range of a buffer back to the system, which keeps its addresses:
// they read as zeros if touched again. For a large picture whose rows have gone elsewhere (into a
// layer's tiles) before the buffer itself is freed, so that the two never both hold the picture.
void releasePixelPages(void* p, uint64_t bytes);
// The buffer of an image's pixels, released only through freeImagePixels with the size it was
// asked with. A buffer of one 32-bit tile (pooledPixelBlockBytes) waits in a bounded pool for the
// next such request, so that tiled images made and dropped again (an export's output, a merge's
// scratch) write into memory the process already holds. A buffer of one 8-bit tile
// (pooledMaskBlockBytes) waits in a pool of its own: masks made and dropped on every click (a
// fill's boundary and output, a selection's scratch) are released a whole canvas of tiles at
// once. Past the pools, buffers of these two sizes are cut from 2 MiB chunks advised for huge
// pages, so that a page of new tiles (Image Size, a merge) faults in 2 MiB at a time instead of
// 4 KiB; a chunk whose buffers are all released goes back to the kernel, beyond a few kept for
// the next tiles. Any other size is allocPixels' and goes back to the heap.
void* allocImagePixels(uint64_t bytes);
void freeImagePixels(void* pixels, uint64_t bytes);
inline constexpr uint64_t pooledPixelBlockBytes = 128 * 128 * 4;
inline constexpr uint64_t pooledMaskBlockBytes = 128 * 128;
// Each pool's bound: 1024 blocks, 64 MiB of 32-bit tiles and 16 MiB of 8-bit ones.
inline constexpr int32_t pixelPoolCapacity = 1024;
int32_t pooledPixelBlockCount();
int32_t pooledMaskBlockCount();
// Every pooled block of both pools released as a block past the pool is.
void drainPixelPool();
// The 2 MiB chunks the tile and mask buffers are cut from, in use or kept spare, and how many
// empty ones each size keeps.
int32_t heldPixelChunkCount();
inline constexpr int32_t spareChunkCount = 4;

// Blocks of one size of up to 2 MiB, cut from chunks of one huge page as the tile buffers are: memory
// that is written through whole when it is taken faults in 2 MiB at a time and keeps few TLB entries. A
// block released goes back to its chunk, whose other blocks stay in memory for the next takes; a chunk
// with all its blocks released goes back to the kernel beyond spareChunkCount kept. Every block must be
// given back before the arena goes. Sizes are rounded up to 64 bytes; a size of 0 or above 2 MiB takes
// nothing.
class CHugePageBlocks {
public:
    explicit CHugePageBlocks(uint64_t blockBytes);
    ~CHugePageBlocks();
    CHugePageBlocks(const CHugePageBlocks&) = delete;
    CHugePageBlocks& operator=(const CHugePageBlocks&) = delete;

    // A block of blockBytes, or null when no chunk can be mapped or the size takes nothing.
    void* take();
    // False for a block this arena did not hand out.
    bool give(void* block);
    uint64_t blockBytes() const { return blockBytes_; }
    int32_t chunkCount() const;

private:
    class TArena;
    uint64_t blockBytes_;
    std::unique_ptr<TArena> arena_;
};

bool isOutOfMemory();
void clearOutOfMemory();

// Failure injection for tests of out-of-memory paths: after `successes` more allocations
// succeed, every further one fails as if the heap were exhausted. A negative count (the
// start-up state) turns it off.
void failPixelAllocationsAfter(int64_t successes);

} // namespace tolv
