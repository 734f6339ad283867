#pragma once

#include <cstdint>

namespace tolv {

// Tests on the R, G and B of a 0xAARRGGBB colour; alpha never matters.

inline bool isBlack(uint32_t colour)
{
    return (colour & 0x00ffffffu) == 0;
}

inline bool isWhite(uint32_t colour)
{
    return (colour & 0x00ffffffu) == 0x00ffffffu;
}

inline bool isBlackOrWhite(uint32_t colour)
{
    return isBlack(colour) || isWhite(colour);
}

// True when every pixel has B = G = R; an empty row counts as grey.
inline bool isGreyRow(const uint32_t* pixels, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t b = p & 0xff;
        if (((p >> 8) & 0xff) != b || ((p >> 16) & 0xff) != b)
            return false;
    }
    return true;
}

} // namespace tolv
