#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tolv {

// Row fills over a byte length. The wide fills write length / size whole values; a zero value
// clears the whole length, odd tail bytes included, while another value leaves the tail alone.

template <typename Pixel>
void fillPixelsOf(void* dst, size_t lengthBytes, Pixel value)
{
    if (value == 0) {
        std::memset(dst, 0, lengthBytes);
        return;
    }
    auto* out = static_cast<unsigned char*>(dst);
    for (size_t i = 0, n = lengthBytes / sizeof(Pixel); i < n; ++i)
        std::memcpy(out + i * sizeof(Pixel), &value, sizeof(Pixel));
}

// Every byte 0xff when bit 0 of the value is set, else 0.
inline void fillPixels1(void* dst, size_t lengthBytes, uint8_t value)
{
    std::memset(dst, (value & 1) ? 0xff : 0x00, lengthBytes);
}

inline void fillPixels8(void* dst, size_t lengthBytes, uint8_t value)
{
    std::memset(dst, value, lengthBytes);
}

inline void fillPixels16(void* dst, size_t lengthBytes, uint16_t value)
{
    fillPixelsOf(dst, lengthBytes, value);
}

inline void fillPixels32(void* dst, size_t lengthBytes, uint32_t value)
{
    fillPixelsOf(dst, lengthBytes, value);
}

inline void fillPixels64(void* dst, size_t lengthBytes, uint64_t value)
{
    fillPixelsOf(dst, lengthBytes, value);
}

} // namespace tolv
