#include "engine/base/alloc_pixels.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define REDUD_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define REDUD_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define REDUD_POOL_POISON(p, n) ((void)(p), (void)(n))
#define REDUD_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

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

// The pooled tile blocks. A block waiting here is poisoned for the address sanitizer, so a use
// after release is still reported.
struct TPixelPool {
    std::mutex lock;
    std::vector<void*> blocks;
};

// Never destroyed: images released by other static objects at exit may still come here.
TPixelPool& pixelPool()
{
    static auto* pool = new TPixelPool;
    return *pool;
}

void* pixelPoolTake()
{
    TPixelPool& pool = pixelPool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.blocks.empty())
        return nullptr;
    void* p = pool.blocks.back();
    pool.blocks.pop_back();
    REDUD_POOL_UNPOISON(p, pooledPixelBlockBytes);
    return p;
}

bool pixelPoolGive(void* p)
{
    TPixelPool& pool = pixelPool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.blocks.size() >= size_t(pixelPoolCapacity))
        return false;
    if (pool.blocks.capacity() == 0)
        pool.blocks.reserve(size_t(pixelPoolCapacity));
    REDUD_POOL_POISON(p, pooledPixelBlockBytes);
    pool.blocks.push_back(p);
    return true;
}
} // namespace

void* allocPixels(uint64_t bytes)
{
    void* p = nullptr;
    if (bytes != 0 && bytes <= kMaxPixelBytes && !allocInjectedFailure()) {
        if (bytes == pooledPixelBlockBytes)
            p = pixelPoolTake();
        if (!p)
            p = std::malloc(static_cast<size_t>(bytes));
    }
    if (!p)
        allocOutOfMemoryFlag = 1;
    return p;
}

void freePixels(void* pixels, uint64_t bytes)
{
    if (!pixels)
        return;
    if (bytes == pooledPixelBlockBytes && pixelPoolGive(pixels))
        return;
    std::free(pixels);
}

int32_t pooledPixelBlockCount()
{
    TPixelPool& pool = pixelPool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    return int32_t(pool.blocks.size());
}

void drainPixelPool()
{
    TPixelPool& pool = pixelPool();
    const std::lock_guard<std::mutex> guard(pool.lock);
    for (void* p : pool.blocks) {
        REDUD_POOL_UNPOISON(p, pooledPixelBlockBytes);
        std::free(p);
    }
    pool.blocks.clear();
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
