/*
 * Tests whether memory repeats one value, stopping at the first difference; an empty range counts
 * as uniform.
 */
#include "engine/rows/uniform_run.h"

#include <cstring>

namespace tolv {

bool uniformBytes(const uint8_t* p, size_t n, uint8_t v)
{
    // The multiplication repeats the byte in all four positions: 0x7f becomes 0x7f7f7f7f.
    if (n % 4 == 0)
        return uniformWords(reinterpret_cast<const uint32_t*>(p), n, v * 0x01010101u);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != v)
            return false;
    return true;
}

bool uniformWords(const uint32_t* p, size_t bytes, uint32_t v)
{
    const size_t n = bytes / 4;
    for (size_t i = 0; i < n; ++i)
        if (p[i] != v)
            return false;
    return true;
}

} // namespace tolv
