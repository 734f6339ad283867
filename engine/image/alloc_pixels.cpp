#include "engine/image/alloc_pixels.h"

#include <cstdlib>

namespace tolv {

namespace {
// A plain byte: parallel workers may raise it at once, and every writer stores the same value.
uint8_t allocOutOfMemoryFlag = 0;
} // namespace

void* allocPixels(uint64_t bytes)
{
    void* p = nullptr;
    if (bytes != 0 && bytes <= kMaxPixelBytes)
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

} // namespace tolv
