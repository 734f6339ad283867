#pragma once

#include <algorithm>
#include <cstdint>

namespace tolv {

// Applies a 256-entry tone table to one 0xAARRGGBB pixel through its YCbCr form, so that a
// tone curve changes brightness and colour difference alike. Nothing happens where the low
// byte of the mask value is 0 (outside the selection).
inline void applyLutPixel(uint32_t& pixel, uint32_t maskValue, const uint8_t* table)
{
    if ((maskValue & 0xFFu) == 0)
        return;
    const int32_t b = int32_t(pixel & 0xFFu);
    const int32_t g = int32_t((pixel >> 8) & 0xFFu);
    const int32_t r = int32_t((pixel >> 16) & 0xFFu);
    const uint32_t a = pixel >> 24;

    const int32_t cb = std::min((32768 * b - 11058 * r - 21710 * g) >> 16, 127);
    const int32_t cr = std::min((32768 * r - 5329 * b - 27439 * g) >> 16, 127);
    const int32_t y = table[(7471 * b + 19595 * r + 38470 * g) >> 16];
    const int32_t u = table[cb + 128];
    const int32_t v = table[cr + 128];

    const auto toByte = [](int32_t value) { return uint32_t(std::clamp(value, 0, 255)); };
    const uint32_t outR = toByte((91881 * v + 65536 * y - 11760768) >> 16);
    const uint32_t outG = toByte((65536 * y - 46802 * v - 22554 * u + 8877568) >> 16);
    const uint32_t outB = toByte((65536 * y + 116130 * u - 14864640) >> 16);
    pixel = (uint32_t(table[a]) << 24) | (outR << 16) | (outG << 8) | outB;
}

} // namespace tolv
