#pragma once

#include <cstdint>

namespace tolv {

// Largest pixel buffer an image asks for. Anything bigger comes from a corrupt size or an
// overflowing product and is refused before it reaches the C heap.
inline constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 34;

// Pixel buffers come from the C heap; those of 8 MiB and more ask for huge pages, so that a
// whole-layer working image faults in 2 MiB at a time. A failed or refused allocation returns
// null and raises the sticky out-of-memory flag.
void* allocPixels(uint64_t bytes);
// Releases a buffer of allocPixels (null does nothing); bytes is the size it was asked with. A
// buffer of one 32-bit tile (pooledPixelBlockBytes) waits in a bounded pool for the next such
// request, so that tiled images made and dropped again (an export's output, a merge's scratch)
// write into memory the process already holds instead of faulting in fresh pages for every
// tile. A buffer of one 8-bit tile (pooledMaskBlockBytes) waits in a pool of its own: masks made
// and dropped on every click (a fill's boundary and output, a selection's scratch) are released
// a whole canvas of tiles at once. Any other buffer goes back to the heap with free(), which may
// also release a pool block.
void freePixels(void* pixels, uint64_t bytes);
inline constexpr uint64_t pooledPixelBlockBytes = 128 * 128 * 4;
inline constexpr uint64_t pooledMaskBlockBytes = 128 * 128;
// Each pool's bound: 1024 blocks, 64 MiB of 32-bit tiles and 16 MiB of 8-bit ones.
inline constexpr int32_t pixelPoolCapacity = 1024;
int32_t pooledPixelBlockCount();
int32_t pooledMaskBlockCount();
// Every pooled block of both pools back to the heap.
void drainPixelPool();

bool isOutOfMemory();
void clearOutOfMemory();

// Failure injection for tests of out-of-memory paths: after `successes` more allocations
// succeed, every further one fails as if the heap were exhausted. A negative count (the
// start-up state) turns it off.
void failPixelAllocationsAfter(int64_t successes);

} // namespace tolv
