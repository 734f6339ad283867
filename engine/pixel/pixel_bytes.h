#pragma once

#include <cstdint>

namespace tolv {

// The four bytes B, G, R, A of a 32-bit pixel word, as the per-pixel kernels take them.
inline uint8_t* pixelBytes(uint32_t* p)
{
    return reinterpret_cast<uint8_t*>(p);
}
inline const uint8_t* pixelBytes(const uint32_t* p)
{
    return reinterpret_cast<const uint8_t*>(p);
}

} // namespace tolv
