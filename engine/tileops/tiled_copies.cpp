#include "engine/tileops/tiled_copies.h"

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/row_blend8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tileops/tiled_row_blend.h"

namespace tolv {

namespace {

// Ink bytes as black of that alpha.
void copiesInkRowTo32(const uint8_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        out[to + i] = uint32_t(in[from + i]) << 24;
}

TLayerBlend copiesWholeImageBlend()
{
    TLayerBlend blend;
    blend.op = PASTE_COPY;
    blend.opacity = defaultOpacity32;
    return blend;
}

} // namespace

bool TBlendParam::blendRect1ToImage1(CImage1& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src, int32_t sx,
                                     int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(op, rowSlot, dst, dx, dy, src, sx, sy, w, h, &touchedRect, recordRowKernel<blendRow1>(*this));
}

bool TBlendParam::blendRect8ToImage8(CImage8& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src, int32_t sx,
                                     int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(op, rowSlot, dst, dx, dy, src, sx, sy, w, h, &touchedRect, recordRowKernel<blendRow8>(*this));
}

bool copyTiled1ToImage1(CImage1& dst, int32_t x, int32_t y, CImageTile<CImage1>& src)
{
    TBlendParam param;
    param.opacity = defaultOpacity1;
    return param.blendRect1ToImage1(dst, x, y, src, 0, 0, src.width(), src.height());
}

bool copyTiled8ToImage8(CImage8& dst, int32_t x, int32_t y, CImageTile<CImage8>& src)
{
    TBlendParam param;
    param.opacity = defaultOpacity8;
    return param.blendRect8ToImage8(dst, x, y, src, 0, 0, src.width(), src.height());
}

bool copyTiled1ToImage32(CImage32& dst, int32_t x, int32_t y, CImageTile<CImage1>& src)
{
    TLayerBlend blend = copiesWholeImageBlend();
    return blend.blendRect1(dst, x, y, src, 0, 0, src.width(), src.height());
}

bool copyTiled1ToTiled32(CImageTile<CImage32>& dst, int32_t x, int32_t y, CImageTile<CImage1>& src)
{
    return blendImage1To32(copiesWholeImageBlend(), dst, x, y, src);
}

bool copyTiled8ToImage32(CImage32& dst, int32_t x, int32_t y, CImageTile<CImage8>& src)
{
    return blendTiledRows(PASTE_COPY, -1, dst, x, y, src, 0, 0, src.width(), src.height(), nullptr, copiesInkRowTo32);
}

bool copyTiled8ToTiled32(CImageTile<CImage32>& dst, int32_t x, int32_t y, CImageTile<CImage8>& src)
{
    return blendTiledRows(PASTE_COPY, -1, dst, x, y, src, 0, 0, src.width(), src.height(), nullptr, copiesInkRowTo32);
}

} // namespace tolv
