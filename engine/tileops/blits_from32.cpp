/*
 * Blends 32-bit images onto plain 1-bit, 8-bit and 32-bit ones. Tiled sources go through
 * blendTiledRows, plain sources for the two shallow depths through a clipped row loop, and 32-bit
 * destinations through their own blit. The whole-image forms call the rectangle forms with the
 * source's full size.
 */
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/row_convert8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_row_blend.h"

namespace tolv {

namespace {

// Every row of the clipped rectangle of a plain 32-bit source through the row kernel onto a
// plain destination; no row is skipped.
template <class Destination, class Kernel>
bool blitsFrom32Plain(Destination& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy, int32_t w,
                      int32_t h, Kernel kernel)
{
    TBlitRect b{sx, sy, w, h, dx, dy};
    // clipBlit adjusts b in place, so the loop must use the fields of b and not the arguments.
    // When it returns false no row is touched and the caller gets false.
    if (!clipBlit(src.width, src.height, dst.width, dst.height, b))
        return false;
    for (int32_t r = 0; r < b.h; ++r)
        kernel(src.rowRead(b.sy + r), b.sx, dst.rowWrite(b.dy + r), b.dx, b.w);
    return true;
}

} // namespace

// Not const, unlike the plain forms below, because the blend records its extent in touchedRect.
bool TBlendParam::blendTiled32To1(CImage1& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx,
                                  int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(op, rowSlot, dst, dx, dy, src, sx, sy, w, h, &touchedRect,
                          recordRowKernel<blendRow32To1>(*this));
}

bool TBlendParam::blendTiled32To8(CImage8& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx,
                                  int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(op, rowSlot, dst, dx, dy, src, sx, sy, w, h, &touchedRect,
                          recordRowKernel<blendRow32To8>(*this));
}

bool TBlendParam::blendImageRect32To1(CImage1& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                                      int32_t w, int32_t h) const
{
    // Here op and rowSlot are not passed on separately; the kernel gets the whole record through
    // recordRowKernel.
    return blitsFrom32Plain(dst, dx, dy, src, sx, sy, w, h, recordRowKernel<blendRow32To1>(*this));
}

bool TBlendParam::blendImage32To1(CImage1& dst, int32_t dx, int32_t dy, const CImage32& src) const
{
    return blendImageRect32To1(dst, dx, dy, src, 0, 0, src.width, src.height);
}

// Differs from the 1-bit form only in the kernel, which has to match the destination's depth.
bool TBlendParam::blendImageRect32To8(CImage8& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                                      int32_t w, int32_t h) const
{
    return blitsFrom32Plain(dst, dx, dy, src, sx, sy, w, h, recordRowKernel<blendRow32To8>(*this));
}

bool TBlendParam::blendImage32To8(CImage8& dst, int32_t dx, int32_t dy, const CImage32& src) const
{
    return blendImageRect32To8(dst, dx, dy, src, 0, 0, src.width, src.height);
}

bool TLayerBlend::blendImageRect32(CImage32& dst, int32_t dx, int32_t dy, const CImage32& src, int32_t sx, int32_t sy,
                                   int32_t w, int32_t h) const
{
    // Clipping and the choice of row kernel are left to the destination image, which receives this
    // record with the unclipped rectangle.
    return dst.blit(*this, dx, dy, src, sx, sy, w, h);
}

bool TLayerBlend::blendImage32(CImage32& dst, int32_t dx, int32_t dy, const CImage32& src) const
{
    return blendImageRect32(dst, dx, dy, src, 0, 0, src.width, src.height);
}

} // namespace tolv
