/*
 * Blends one 64-bit colour into one pixel; both methods look it up with pixelPtr and do nothing
 * when that returns null.
 */
#include "engine/image/image64.h"

#include "engine/pixel/blend_pixel64.h"

namespace tolv {

void CImage64::blendPixelNormal(int32_t x, int32_t y, uint64_t colour, uint16_t opacity)
{
    if (uint64_t* p = pixelPtr(x, y))
        blendPixelNormal64(*p, colour, opacity);
}

void CImage64::blendPixelNormalAlpha(int32_t x, int32_t y, uint64_t colour, uint16_t opacity)
{
    if (uint64_t* p = pixelPtr(x, y))
        blendPixelNormalAlpha64(*p, colour, opacity);
}

} // namespace tolv
