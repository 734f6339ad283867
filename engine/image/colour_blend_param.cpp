/*
 * Paints one colour through 8-bit coverage by cutting a pair of source and destination rectangles
 * down to their overlap and blending it row by row. The short overload passes the whole coverage
 * on to the long one, which applies the clip, then the bounds of both images, and hands each row
 * to blendRowByMode.
 */
#include "engine/image/colour_blend_param.h"

#include <algorithm>

#include "engine/geometry/clip.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/rows/blend_row_by_mode.h"

namespace tolv {

bool TColorBlendParam::paintCoverage(CImage32& dst, int32_t x, int32_t y, const CImage8& cover) const
{
    return paintCoverage(dst, x, y, cover, 0, 0, cover.width, cover.height);
}

bool TColorBlendParam::paintCoverage(CImage32& dst, int32_t x, int32_t y, const CImage8& cover, int32_t sx, int32_t sy,
                                     int32_t w, int32_t h) const
{
    TBlitRect b;
    b.sx = sx;
    b.sy = sy;
    b.w = w;
    b.h = h;
    b.dx = x;
    b.dy = y;
    if (!clip.isNull()) {
        // Cut the destination side to the clip first; the source moves along with it.
        const int32_t left = std::max(b.dx, clip.x);
        const int32_t top = std::max(b.dy, clip.y);
        // The ends are summed in 64 bits, as position plus size may pass the int32 range.
        const int32_t right = std::min<int64_t>(int64_t(b.dx) + b.w, int64_t(clip.x) + clip.w);
        const int32_t bottom = std::min<int64_t>(int64_t(b.dy) + b.h, int64_t(clip.y) + clip.h);
        if (right <= left || bottom <= top)
            return false;
        // Uses b.dx before it is replaced below: with b.dx 5 and clip.x 8, the source starts 3
        // samples further in.
        b.sx += left - b.dx;
        b.sy += top - b.dy;
        b.dx = left;
        b.dy = top;
        b.w = right - left;
        b.h = bottom - top;
    }
    if (!clipBlit(cover.width, cover.height, dst.width, dst.height, b))
        return false;
    TLayerBlend blend;
    blend.op = op;
    blend.opacity = opacity;
    blend.color = color;
    for (int32_t row = 0; row < b.h; ++row) {
        const uint8_t* src = pixelPtr(cover, b.sx, b.sy + row);
        uint32_t* out = dst.pixelPtr(b.dx, b.dy + row);
        if (src && out)
            blendRowByMode(blend, src, 0, out, 0, b.w);
    }
    return true;
}

} // namespace tolv
