#include "engine/base/alloc_pixels.h"

#include <atomic>
#include <cstdlib>

namespace tolv {

namespace {
// A plain byte: parallel workers may raise it at once, and every writer stores the same value.
uint8_t allocOutOfMemoryFlag = 0;
std::atomic<int64_t> allocSuccessesLeft{-1};

bool allocInjectedFailure()
{
    int64_t left = allocSuccessesLeft.load(std::memory_order_relaxed);
    while (left > 0 && !allocSuccessesLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    return left == 0;
}
} // namespace

void* allocPixels(uint64_t bytes)
{
    void* p = nullptr;
    if (bytes != 0 && bytes <= kMaxPixelBytes && !allocInjectedFailure())
        p = std::malloc(static_cast<size_t>(bytes));
    if (!p)
        allocOutOfMemoryFlag = 1;
    return p;
}

bool isOutOfMemory()
{
    return allocOutOfMemoryFlag != 0;
}

void clearOutOfMemory()
{
    allocOutOfMemoryFlag = 0;
}

void failPixelAllocationsAfter(int64_t successes)
{
    allocSuccessesLeft.store(successes < 0 ? -1 : successes, std::memory_order_relaxed);
}

} // namespace tolv
