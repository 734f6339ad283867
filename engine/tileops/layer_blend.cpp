/*
 * Blends 1-, 8- and 32-bit tiled sources, unscaled, into a plain 32-bit image. The three rectangle
 * functions differ in the row kernel they hand to blendTiledRowsDirect; op, rowSlot and
 * touchedRect come from the blend record, so its settings must be in place before a call. The
 * whole-image functions pass the source's full size at origin 0, 0 to the rectangle function of
 * their depth.
 */
#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_rect8_to_image32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_row_blend.h"

namespace tolv {

// Gives the row loop the address of touchedRect, so the record itself is changed by the call and
// one record should not serve two threads at once.
bool TLayerBlend::blendRect1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src, int32_t sx, int32_t sy,
                             int32_t w, int32_t h)
{
    return blendTiledRowsDirect(op, rowSlot, dst, dx, dy, src, sx, sy, w, h, &touchedRect, opKeepsUnderClearSource(op),
                                recordRowKernel<blendRow1To32>(*this));
}

bool TLayerBlend::blendImage1(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src)
{
    return blendRect1(dst, dx, dy, src, 0, 0, src.width(), src.height());
}

// A free function over the record, so it reads op, rowSlot and touchedRect through blend where the
// member versions use their own fields.
bool blendRect8ToImage32(TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src,
                         int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRowsDirect(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, &blend.touchedRect,
                                opKeepsUnderClearSource(blend.op), recordRowKernel<blendRowByMode>(blend));
}

bool TLayerBlend::blendImage8(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src)
{
    return blendRect8ToImage32(*this, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

bool TLayerBlend::blendTiled32(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src, int32_t sx, int32_t sy,
                               int32_t w, int32_t h)
{
    return blendTiledRowsDirect(op, rowSlot, dst, dx, dy, src, sx, sy, w, h, &touchedRect, opKeepsUnderClearSource(op),
                                recordRowKernel<blendRow32>(*this));
}

bool TLayerBlend::blendImage(CImage32& dst, int32_t dx, int32_t dy, CImageTile<CImage32>& src)
{
    return blendTiled32(dst, dx, dy, src, 0, 0, src.width(), src.height());
}

} // namespace tolv
