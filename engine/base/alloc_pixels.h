#pragma once

#include <cstdint>

namespace tolv {

// Largest pixel buffer an image asks for. Anything bigger comes from a corrupt size or an
// overflowing product and is refused before it reaches the C heap.
inline constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 34;

// Pixel buffers come from the C heap and are released with free(). A failed or refused
// allocation returns null and raises the sticky out-of-memory flag.
void* allocPixels(uint64_t bytes);

bool isOutOfMemory();
void clearOutOfMemory();

// Failure injection for tests of out-of-memory paths: after `successes` more allocations
// succeed, every further one fails as if the heap were exhausted. A negative count (the
// start-up state) turns it off.
void failPixelAllocationsAfter(int64_t successes);

} // namespace tolv
