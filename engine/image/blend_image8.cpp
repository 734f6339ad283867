/*
 * Blends one 8-bit image, or a part of it, into another by clipping the rectangle first and then
 * passing each remaining row to blendRow8.
 */
#include "engine/image/blend_image8.h"

#include "engine/geometry/clip.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/rows/row_blend8.h"

namespace tolv {

bool blendImage8(const TBlendParam& param, CImage8& dst, int32_t x, int32_t y, const CImage8& src)
{
    return blendImage8(param, dst, x, y, src, 0, 0, src.width, src.height);
}

bool blendImage8(const TBlendParam& param, CImage8& dst, int32_t x, int32_t y, const CImage8& src, int32_t sx,
                 int32_t sy, int32_t w, int32_t h)
{
    TBlitRect b;
    b.sx = sx;
    b.sy = sy;
    b.w = w;
    b.h = h;
    b.dx = x;
    b.dy = y;
    // Clipping rewrites b, so the loop must use its fields and not the arguments: a 10 pixel wide
    // source placed at x = -3 leaves sx 3, dx 0 and w 7.
    if (!clipBlit(src.width, src.height, dst.width, dst.height, b))
        return false;
    for (int32_t row = 0; row < b.h; ++row) {
        const uint8_t* in = pixelPtr(src, b.sx, b.sy + row);
        uint8_t* out = dst.pixelPtr(b.dx, b.dy + row);
        if (in && out)
            blendRow8(param, in, 0, out, 0, b.w);
    }
    return true;
}

} // namespace tolv
