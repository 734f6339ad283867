#include "engine/tileops/stroke_transfer.h"

#include "engine/geometry/clip.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/rows/row_blend64.h"
#include "engine/rows/row_blend8.h"
#include "engine/rows/row_convert64.h"
#include "engine/rows/row_cover16.h"
#include "engine/rows/row_expand16.h"
#include "engine/tileops/tiled_row_blend.h"

namespace tolv {

namespace {

// A plain source onto a tiled destination, every row (a plain row always has content): the
// destination span is read and written through its buffer of the slot.
template <class SourceImage, class DestinationTile, class Kernel>
bool transferPlainRows(int32_t slot, CImageTile<DestinationTile>& dst, int32_t dx, int32_t dy, const SourceImage& src,
                       int32_t sx, int32_t sy, int32_t w, int32_t h, Kernel kernel)
{
    TBlitRect b{sx, sy, w, h, dx, dy};
    if (!clipBlit(src.width, src.height, dst.width(), dst.height(), b))
        return false;
    auto* buffer = blendSlotBuffer(dst, slot);
    if (!buffer)
        return true;
    for (int32_t r = 0; r < b.h; ++r) {
        const auto* in = src.rowRead(b.sy + r);
        if (!in)
            continue;
        const int32_t y = b.dy + r;
        auto* out = dst.readRow(buffer, b.dx, y, b.w);
        if (!out)
            continue;
        kernel(in, b.sx, out, b.dx, b.w);
        dst.writeRow(out, b.dx, y, b.w);
    }
    return true;
}

} // namespace

bool blendRect8To16(const TBlendParam16& param, CImageTile<CImage16>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, -1, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<expandRow8To16>(param));
}

bool blendRect16To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage16>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(blend.op, -1, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRow16To32>(blend));
}

bool blendRect16To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage16>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, -1, dst, dx, dy, src, sx, sy, w, h, nullptr, recordRowKernel<blendRow16To8>(param));
}

bool blendRect32To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, -1, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRow32To64>(param));
}

bool blendImageRect32To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                          const CImage32& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return transferPlainRows(-1, dst, dx, dy, src, sx, sy, w, h, recordRowKernel<blendRow32To64>(param));
}

bool blendImage32To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                      const CImage32& src)
{
    return blendImageRect32To64(param, dst, dx, dy, src, 0, 0, src.width, src.height);
}

bool blendRect8To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, -1, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRowByMode64>(param));
}

bool blendImageRect8To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                         const CImage8& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return transferPlainRows(-1, dst, dx, dy, src, sx, sy, w, h, recordRowKernel<blendRowByMode64>(param));
}

bool blendImage8To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy, const CImage8& src)
{
    return blendImageRect8To64(param, dst, dx, dy, src, 0, 0, src.width, src.height);
}

bool blendTiles8(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src,
                 int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRow8To1>(param));
}

bool blendImageRect8To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, const CImage8& src,
                        int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return transferPlainRows(param.rowSlot, dst, dx, dy, src, sx, sy, w, h, recordRowKernel<blendRow8To1>(param));
}

bool blendImage8To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, const CImage8& src)
{
    return blendImageRect8To1(param, dst, dx, dy, src, 0, 0, src.width, src.height);
}

bool blendRect1To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src,
                   int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    // One image would read and write through the same row buffer.
    if (&src == &dst)
        return false;
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRow1>(param));
}

bool blendImageRect8ToTiles(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                            const CImage8& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return transferPlainRows(blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, recordRowKernel<blendRowByMode>(blend));
}

bool blendImage8ToTiles(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, const CImage8& src)
{
    return blendImageRect8ToTiles(blend, dst, dx, dy, src, 0, 0, src.width, src.height);
}

bool blendTilesToImage8(TBlendParam& param, CImage8& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, 0, 0, src.width(), src.height(),
                          &param.touchedRect, recordRowKernel<blendRow8>(param));
}

} // namespace tolv
