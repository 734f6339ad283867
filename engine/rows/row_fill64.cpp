/*
 * Applies one 64-bit colour to a run of pixels, choosing the operation once per row and then
 * working in place.
 */
#include "engine/rows/row_fill64.h"

#include "engine/pixel/blend_pixel64.h"

namespace tolv {

void fillRow64(const TRowFill64& fill, uint64_t* dst, int32_t index, int32_t count)
{
    if (!dst || count <= 0)
        return;
    dst += index;
    const uint64_t c = fill.value;
    switch (fill.op) {
    // The opacity is not read here, so the colour is stored with its own alpha unchanged.
    case 0:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = c;
        break;
    case 1:
        for (int32_t i = 0; i < count; ++i)
            blendPixelNormal64(dst[i], c, fill.opacity);
        break;
    case 2:
        for (int32_t i = 0; i < count; ++i)
            blendPixelNormalAlpha64(dst[i], c, fill.opacity);
        break;
    default:
        break;
    }
}

} // namespace tolv
