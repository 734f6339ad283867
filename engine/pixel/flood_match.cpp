/*
 * Decides whether a pixel is too far from the seed colour for a fill to enter it. colorDiffers32
 * runs the cheap tests first and composites both colours over white only when the alphas are close
 * enough.
 */
#include "engine/pixel/flood_match.h"

#include "engine/pixel/blend_pixel.h"

namespace tolv {

namespace {

uint32_t floodOverWhite(uint32_t p)
{
    if (p == 0)
        return 0xFFFFFFFFu;
    if ((p >> 24) == 0xFF)
        return p;
    uint32_t white = 0xFFFFFFFFu;
    blendPixelNormal(reinterpret_cast<uint8_t*>(&white), reinterpret_cast<const uint8_t*>(&p), 255);
    return white;
}

int32_t floodByteDistance(uint32_t a, uint32_t b, int32_t shift)
{
    const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
    return d < 0 ? -d : d;
}

} // namespace

bool colorDiffers32(uint32_t p, uint32_t seed, int32_t tolerance)
{
    if (p == seed)
        return false;
    if (tolerance <= 1)
        return true;
    if (floodByteDistance(p, seed, 24) > tolerance)
        return true;
    const uint32_t a = floodOverWhite(p);
    const uint32_t b = floodOverWhite(seed);
    const int32_t sum = floodByteDistance(a, b, 0) + floodByteDistance(a, b, 8) + floodByteDistance(a, b, 16);
    // One channel may use the whole allowance: at tolerance 10 a difference of 30 in red alone
    // still matches.
    return sum > 3 * tolerance;
}

} // namespace tolv
