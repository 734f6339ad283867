#include "engine/base/alloc_pixels.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
// Raised by whichever thread's allocation fails, pool workers of two runs at once among them;
// relaxed, since it orders nothing: the caller reads it after its run has joined its workers.
std::atomic<bool> allocOutOfMemoryFlag{false};
std::atomic<int64_t> allocSuccessesLeft{-1};

bool allocInjectedFailure()
{
    int64_t left = allocSuccessesLeft.load(std::memory_order_relaxed);
    while (left > 0 && !allocSuccessesLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {}
    return left == 0;
}

// The pooled tile blocks of one size. A block waiting here is poisoned for the address
// sanitizer, so a use after release is still reported.
struct TPixelPool {
    std::mutex lock;
    std::vector<void*> blocks;
};

// The pool of blocks of the given size (one of the two pooled sizes). Never destroyed: images
// released by other static objects at exit may still come here.
TPixelPool& pixelPool(uint64_t bytes)
{
    static auto* pools = new TPixelPool[2];
    return pools[bytes == pooledPixelBlockBytes ? 0 : 1];
}

bool pixelPooledSize(uint64_t bytes)
{
    return bytes == pooledPixelBlockBytes || bytes == pooledMaskBlockBytes;
}

void* pixelPoolTake(uint64_t bytes)
{
    TPixelPool& pool = pixelPool(bytes);
    const std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.blocks.empty())
        return nullptr;
    void* p = pool.blocks.back();
    pool.blocks.pop_back();
    REDUD_POOL_UNPOISON(p, bytes);
    return p;
}

bool pixelPoolGive(void* p, uint64_t bytes)
{
    TPixelPool& pool = pixelPool(bytes);
    const std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.blocks.size() >= size_t(pixelPoolCapacity))
        return false;
    if (pool.blocks.capacity() == 0)
        pool.blocks.reserve(size_t(pixelPoolCapacity));
    REDUD_POOL_POISON(p, bytes);
    pool.blocks.push_back(p);
    return true;
}

int32_t pixelPoolCount(uint64_t bytes)
{
    TPixelPool& pool = pixelPool(bytes);
    const std::lock_guard<std::mutex> guard(pool.lock);
    return int32_t(pool.blocks.size());
}

// Buffers from this size on ask the kernel for huge pages: a whole-layer working image of a blur or
// a transform is written through once, and faulting it in 4 KiB at a time costs more than the
// pixel work on a virtual machine. Smaller buffers keep the plain pages.
constexpr uint64_t hugePageAdviceBytes = uint64_t(8) << 20;
constexpr uintptr_t hugePageBytes = uintptr_t(2) << 20;

void adviseHugePages(void* p, uint64_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < hugePageAdviceBytes)
        return;
    // Only the whole huge pages inside the buffer: the advice must not reach memory of other blocks.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + uintptr_t(bytes)) & ~(hugePageBytes - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void pixelPoolDrain(uint64_t bytes)
{
    TPixelPool& pool = pixelPool(bytes);
    const std::lock_guard<std::mutex> guard(pool.lock);
    for (void* p : pool.blocks) {
        REDUD_POOL_UNPOISON(p, bytes);
        std::free(p);
    }
    pool.blocks.clear();
}
} // namespace

void* allocPixels(uint64_t bytes)
{
    void* p = nullptr;
    if (bytes != 0 && bytes <= kMaxPixelBytes && !allocInjectedFailure()) {
        if (pixelPooledSize(bytes))
            p = pixelPoolTake(bytes);
        if (!p) {
            p = std::malloc(static_cast<size_t>(bytes));
            if (p)
                adviseHugePages(p, bytes);
        }
    }
    if (!p)
        allocOutOfMemoryFlag.store(true, std::memory_order_relaxed);
    return p;
}

void freePixels(void* pixels, uint64_t bytes)
{
    if (!pixels)
        return;
    if (pixelPooledSize(bytes) && pixelPoolGive(pixels, bytes))
        return;
    std::free(pixels);
}

int32_t pooledPixelBlockCount()
{
    return pixelPoolCount(pooledPixelBlockBytes);
}

int32_t pooledMaskBlockCount()
{
    return pixelPoolCount(pooledMaskBlockBytes);
}

void drainPixelPool()
{
    pixelPoolDrain(pooledPixelBlockBytes);
    pixelPoolDrain(pooledMaskBlockBytes);
}

bool isOutOfMemory()
{
    return allocOutOfMemoryFlag.load(std::memory_order_relaxed);
}

void clearOutOfMemory()
{
    allocOutOfMemoryFlag.store(false, std::memory_order_relaxed);
}

void failPixelAllocationsAfter(int64_t successes)
{
    allocSuccessesLeft.store(successes < 0 ? -1 : successes, std::memory_order_relaxed);
}

} // namespace tolv
