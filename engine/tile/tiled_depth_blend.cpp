#include "engine/tile/tiled_depth_blend.h"

#include "engine/rows/bit_rows.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/rows/row_convert8.h"
#include "engine/rows/row_convert64.h"
#include "engine/tile/tiled_row_blend.h"
#include "engine/geometry/clip.h"
#include "engine/pixel/paste_op_source.h"

namespace tolv {

bool blendTileRect32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    // One image would read and write through the same row buffer.
    if (&src == &dst)
        return false;
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          [&blend](const uint32_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n) {
                              blendRow32(blend, in, from, out, to, n);
                          });
}

bool blendTileImage32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                      CImageTile<CImage32>& src)
{
    return blendTileRect32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

bool blendImage1To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          [&blend](const uint8_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n) {
                              blendRow1To32(blend, in, from, out, to, n);
                          });
}

bool blendImage1To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage1>& src)
{
    return blendImage1To32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

bool blendRect8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          [&blend](const uint8_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n) {
                              blendRowByMode(blend, in, from, out, to, n);
                          });
}

bool blendImage8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage8>& src)
{
    return blendRect8To32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

void restoreBlendRect8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, CImageTile<CImage32>& before,
                           int32_t x, int32_t y, CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w,
                           int32_t h)
{
    TBlitRect restore{x, y, w, h, x, y};
    TBlitRect paint{sx, sy, w, h, x, y};
    const bool restoreClipped = clipBlit(before.width(), before.height(), dst.width(), dst.height(), restore);
    const bool paintClipped = clipBlit(src.width(), src.height(), dst.width(), dst.height(), paint);
    // Reading a row back after writing it gives the written pixels, except where writeRow leaves
    // a span of zeros to a slot whose fill is a default other than zero.
    const bool fused = restoreClipped && paintClipped && &before != &dst && blend.rowSlot == -1 &&
                       restore.dx == paint.dx && restore.dy == paint.dy && restore.w == paint.w &&
                       restore.h == paint.h && dst.defaultFill() == 0;
    if (!fused) {
        dst.copyRect(x, y, before, x, y, w, h);
        blendRect8To32(blend, dst, x, y, src, sx, sy, w, h);
        return;
    }
    const TLayerBlend copy;
    const bool copySkipsEmpty = opSkipsEmptySource(copy.op);
    const bool paintSkipsEmpty = opSkipsEmptySource(blend.op);
    for (int32_t r = 0; r < paint.h; ++r) {
        const int32_t row = paint.dy + r;
        uint32_t* out = nullptr;
        if (!(copySkipsEmpty && !before.rowHasContent(restore.sx, restore.sy + r, restore.w))) {
            const uint32_t* in = before.readRow(restore.sx, restore.sy + r, restore.w);
            out = dst.readRow(paint.dx, row, paint.w);
            if (in && out)
                blendRow32(copy, in, restore.sx, out, paint.dx, paint.w);
            else
                out = nullptr;
        }
        const int32_t s = paint.sy + r;
        const bool paints = !(paintSkipsEmpty && !src.rowHasContent(paint.sx, s, paint.w));
        const uint8_t* in = paints ? src.readRow(paint.sx, s, paint.w) : nullptr;
        if (in && !out)
            out = dst.readRow(paint.dx, row, paint.w);
        if (in && out)
            blendRowByMode(blend, in, paint.sx, out, paint.dx, paint.w);
        if (out)
            dst.writeRow(paint.dx, row, paint.w);
    }
}

bool blendImage1To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          [&param](const uint8_t* in, int32_t from, uint8_t* out, int32_t to, int32_t n) {
                              blendRow1To8(param, in, from, out, to, n);
                          });
}

bool blendImage1To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage1>& src)
{
    return blendImage1To8(param, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

bool blendTileImage32To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage32>& src)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, 0, 0, src.width(), src.height(), nullptr,
                          [&param](const uint32_t* in, int32_t from, uint8_t* out, int32_t to, int32_t n) {
                              blendRow32To8(param, in, from, out, to, n);
                          });
}

bool blendTileImage32To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage32>& src)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, 0, 0, src.width(), src.height(), nullptr,
                          [&param](const uint32_t* in, int32_t from, uint8_t* out, int32_t to, int32_t n) {
                              blendRow32To1(param, in, from, out, to, n);
                          });
}

bool blendRect64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, CImageTile<CImage64>& src,
                     int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, &blend.touchedRect,
                          [&blend](const uint64_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n) {
                              blendRow64To32(blend, in, from, out, to, n);
                          });
}

bool blendImage64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                      CImageTile<CImage64>& src)
{
    return blendRect64To32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

} // namespace tolv
