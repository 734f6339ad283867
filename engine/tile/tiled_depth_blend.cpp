/*
 * Blends images held in tiles onto one another across pixel depths. Each entry point hands
 * blendTiledRows the operation, the row slot, both rectangles and a small lambda that blends one
 * run of n pixels with the row kernel for its pair of depths. The whole-image forms pass the
 * source's full width and height from its corner. Parameters travel by reference from the caller
 * through the lambda into the kernel, and the result of blendTiledRows is returned unchanged.
 */
#include "engine/tile/tiled_depth_blend.h"

#include "engine/rows/bit_rows.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/rows/row_convert8.h"
#include "engine/rows/row_convert64.h"
#include "engine/tile/tiled_row_blend.h"

namespace tolv {

bool blendTileRect32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    // One image would read and write through the same row buffer.
    if (&src == &dst)
        return false;
    // The null argument is the touched rectangle: this blend records none. The lambda holds blend
    // by reference, so the kernel sees the caller's own object for each run.
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          [&blend](const uint32_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n) {
                              blendRow32(blend, in, from, out, to, n);
                          });
}

bool blendTileImage32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                      CImageTile<CImage32>& src)
{
    // Goes through the rectangle form, so the refusal of an image blended onto itself holds here
    // too.
    return blendTileRect32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

// No check for the same image is needed: source and destination are different types, so one object
// cannot be both.
bool blendImage1To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          [&blend](const uint8_t* in, int32_t from, uint32_t* out, int32_t to, int32_t n) {
                              // Both from and to count pixels, not bytes. A 1-bit source packs
                              // several pixels into a byte, so the start cannot be folded into the
                              // pointer and has to reach the kernel as an index.
                              blendRow1To32(blend, in, from, out, to, n);
                          });
}

bool blendImage1To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage1>& src)
{
    return blendImage1To32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

// An 8-bit source shares its uint8_t row type with the 1-bit one, so the compiler would accept
// either kernel here; the choice of blendRowByMode is what makes the bytes read as whole pixels.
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

// With an 8-bit destination the settings come from a TBlendParam instead of a TLayerBlend, though
// op and rowSlot are used in the same way.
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
    // The destination row is uint8_t as in the 8-bit case, but to is a pixel index within packed
    // bits, which blendRow32To1 has to resolve.
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, 0, 0, src.width(), src.height(), nullptr,
                          [&param](const uint32_t* in, int32_t from, uint8_t* out, int32_t to, int32_t n) {
                              blendRow32To1(param, in, from, out, to, n);
                          });
}

// Takes blend by non-const reference, unlike the other blends here, because the blend writes its
// touchedRect.
bool blendRect64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, CImageTile<CImage64>& src,
                     int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    // The address of touchedRect goes where the others pass null, so the caller can read the
    // affected area from blend afterwards.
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
