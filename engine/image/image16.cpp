/*
 * Blends one 16-bit value into a pixel, doing nothing where pixelPtr gives null.
 */
#include "engine/image/image16.h"

#include "engine/pixel/blend_pixel64.h"

namespace tolv {

void CImage16::blendPixel(int32_t x, int32_t y, uint16_t value, uint16_t opacity)
{
    if (uint16_t* p = pixelPtr(x, y))
        blendValue16(*p, value, opacity);
}

} // namespace tolv
