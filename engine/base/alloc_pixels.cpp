#include "engine/base/alloc_pixels.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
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

// Blocks of the pooled sizes are cut from chunks of one huge page, aligned to it and advised for huge
// pages: a tile is written through whole when it is made, and a whole page of new tiles (Image Size,
// a merge) faults in 2 MiB at a time where 64 KiB tiles from the C heap fault in 4 KiB at a time,
// which on a virtual machine costs several times the pixel work. A chunk goes back to the kernel
// once all its blocks are free, beyond a few spare ones kept for the next tiles; the lowest chunk
// with a free block serves first, so that live tiles gather in few chunks.
constexpr uintptr_t hugePageBytes = uintptr_t(2) << 20;
constexpr uintptr_t chunkBytes = hugePageBytes;
constexpr int32_t maxBlocksPerChunk = int32_t(chunkBytes / pooledMaskBlockBytes);

void* mapChunk()
{
#if defined(__linux__)
    // Twice the size, so that an aligned chunk lies inside; the ends around it are given back.
    void* mapped = mmap(nullptr, 2 * chunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t chunk = (begin + chunkBytes - 1) & ~(chunkBytes - 1);
    if (chunk > begin)
        munmap(mapped, chunk - begin);
    if (begin + chunkBytes > chunk)
        munmap(reinterpret_cast<void*>(chunk + chunkBytes), begin + chunkBytes - chunk);
#if defined(MADV_HUGEPAGE)
    madvise(reinterpret_cast<void*>(chunk), chunkBytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(chunk);
#else
    return std::aligned_alloc(chunkBytes, chunkBytes);
#endif
}

void unmapChunk(void* chunk)
{
    // The shadow of a block waiting in the arena is poisoned; memory mapped here later by anyone
    // else must not inherit it.
    REDUD_POOL_UNPOISON(chunk, chunkBytes);
#if defined(__linux__)
    munmap(chunk, chunkBytes);
#else
    std::free(chunk);
#endif
}

} // namespace

// The chunks of one block size. Each knows which of its blocks are handed out.
class CHugePageBlocks::TArena {
public:
    explicit TArena(uint64_t blockBytes) : blockBytes_(blockBytes) {}
    TArena(const TArena&) = delete;
    TArena& operator=(const TArena&) = delete;
    // The arenas of the pooled sizes live as long as the process; another arena's owner has had every
    // block back by now.
    ~TArena()
    {
        for (const auto& chunk : chunks_)
            unmapChunk(reinterpret_cast<void*>(chunk.first));
    }

    void* take()
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (withFree_.empty() && !addChunk())
            return nullptr;
        const uintptr_t base = *withFree_.begin();
        TChunk& chunk = chunks_[base];
        int32_t index = 0;
        while (chunk.used.test(size_t(index)))
            ++index;
        chunk.used.set(size_t(index));
        if (++chunk.count == blocksPerChunk())
            withFree_.erase(base);
        if (chunk.count == 1)
            --emptyChunks_;
        void* block = reinterpret_cast<void*>(base + uintptr_t(index) * blockBytes_);
        REDUD_POOL_UNPOISON(block, blockBytes_);
        return block;
    }

    // False for a block this arena did not hand out.
    bool give(void* block)
    {
        const auto address = reinterpret_cast<uintptr_t>(block);
        const uintptr_t base = address & ~(chunkBytes - 1);
        const std::lock_guard<std::mutex> guard(lock_);
        const auto found = chunks_.find(base);
        if (found == chunks_.end())
            return false;
        TChunk& chunk = found->second;
        chunk.used.reset(size_t((address - base) / blockBytes_));
        REDUD_POOL_POISON(block, blockBytes_);
        if (chunk.count-- == blocksPerChunk())
            withFree_.insert(base);
        if (chunk.count == 0 && ++emptyChunks_ > spareChunkCount) {
            withFree_.erase(base);
            chunks_.erase(found);
            --emptyChunks_;
            unmapChunk(reinterpret_cast<void*>(base));
        }
        return true;
    }

    int32_t chunkCount() const
    {
        const std::lock_guard<std::mutex> guard(lock_);
        return int32_t(chunks_.size());
    }

private:
    struct TChunk {
        std::bitset<size_t(maxBlocksPerChunk)> used;
        int32_t count = 0;
    };

    int32_t blocksPerChunk() const
    {
        return int32_t(std::min<uint64_t>(chunkBytes / blockBytes_, uint64_t(maxBlocksPerChunk)));
    }

    bool addChunk()
    {
        void* chunk = mapChunk();
        if (!chunk)
            return false;
        REDUD_POOL_POISON(chunk, chunkBytes);
        const auto base = reinterpret_cast<uintptr_t>(chunk);
        chunks_[base] = TChunk();
        withFree_.insert(base);
        ++emptyChunks_;
        return true;
    }

    const uint64_t blockBytes_;
    mutable std::mutex lock_;
    std::map<uintptr_t, TChunk> chunks_;
    // The chunks with at least one free block, lowest first.
    std::set<uintptr_t> withFree_;
    int32_t emptyChunks_ = 0;
};

namespace {

// Blocks keep the alignment a row kernel's vector loads like.
constexpr uint64_t hugePageBlockAlignment = 64;

} // namespace

CHugePageBlocks::CHugePageBlocks(uint64_t blockBytes)
    : blockBytes_((blockBytes + hugePageBlockAlignment - 1) & ~(hugePageBlockAlignment - 1))
{
    if (blockBytes > 0 && blockBytes_ <= chunkBytes)
        arena_ = std::make_unique<TArena>(blockBytes_);
}

CHugePageBlocks::~CHugePageBlocks() = default;

void* CHugePageBlocks::take()
{
    return arena_ ? arena_->take() : nullptr;
}

bool CHugePageBlocks::give(void* block)
{
    return arena_ && block && arena_->give(block);
}

int32_t CHugePageBlocks::chunkCount() const
{
    return arena_ ? arena_->chunkCount() : 0;
}

namespace {

// The arena of blocks of the given size (one of the two pooled sizes); never destroyed, as the pools.
CHugePageBlocks& blockArena(uint64_t bytes)
{
    static auto* tileArena = new CHugePageBlocks(pooledPixelBlockBytes);
    static auto* maskArena = new CHugePageBlocks(pooledMaskBlockBytes);
    return bytes == pooledPixelBlockBytes ? *tileArena : *maskArena;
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

} // namespace

#if defined(__linux__)
namespace {

// Advises the kernel on the whole pages of `page` bytes inside the range only: the bytes around it may
// belong to other rows or blocks, which the advice must not reach.
void adviseWholePages(void* p, uint64_t bytes, uintptr_t page, int advice)
{
    if (page == 0 || p == nullptr)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + uintptr_t(bytes)) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

} // namespace
#endif

void adviseHugePages(void* p, uint64_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= hugePageAdviceBytes)
        adviseWholePages(p, bytes, hugePageBytes, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

void releasePixelPages(void* p, uint64_t bytes)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    adviseWholePages(p, bytes, uintptr_t(::sysconf(_SC_PAGESIZE)), MADV_DONTNEED);
#else
    (void)p;
    (void)bytes;
#endif
}

namespace {

void pixelPoolDrain(uint64_t bytes)
{
    TPixelPool& pool = pixelPool(bytes);
    const std::lock_guard<std::mutex> guard(pool.lock);
    for (void* p : pool.blocks) {
        if (!blockArena(bytes).give(p)) {
            REDUD_POOL_UNPOISON(p, bytes);
            std::free(p);
        }
    }
    pool.blocks.clear();
}
} // namespace

void* allocPixels(uint64_t bytes)
{
    void* p = nullptr;
    if (bytes != 0 && bytes <= kMaxPixelBytes && !allocInjectedFailure()) {
        p = std::malloc(static_cast<size_t>(bytes));
        if (p)
            adviseHugePages(p, bytes);
    }
    if (!p)
        allocOutOfMemoryFlag.store(true, std::memory_order_relaxed);
    return p;
}

void* allocImagePixels(uint64_t bytes)
{
    if (!pixelPooledSize(bytes))
        return allocPixels(bytes);
    void* p = nullptr;
    if (!allocInjectedFailure()) {
        p = pixelPoolTake(bytes);
        if (!p)
            p = blockArena(bytes).take();
        // Without a chunk to cut from, the heap still serves.
        if (!p)
            p = std::malloc(static_cast<size_t>(bytes));
    }
    if (!p)
        allocOutOfMemoryFlag.store(true, std::memory_order_relaxed);
    return p;
}

void freeImagePixels(void* pixels, uint64_t bytes)
{
    if (!pixels)
        return;
    if (pixelPooledSize(bytes) && (pixelPoolGive(pixels, bytes) || blockArena(bytes).give(pixels)))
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

int32_t heldPixelChunkCount()
{
    return blockArena(pooledPixelBlockBytes).chunkCount() + blockArena(pooledMaskBlockBytes).chunkCount();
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
