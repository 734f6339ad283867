#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/row_convert8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

template <class TileImage>
bool CImageTile<TileImage>::blendRect(const Params& param, int32_t dx, int32_t dy, CImageTile& src, int32_t sx,
                                      int32_t sy, int32_t w, int32_t h)
{
    if (&src == this)
        return false;
    TBlitRect b{sx, sy, w, h, dx, dy};
    if (!clipBlit(src.width_, src.height_, width_, height_, b))
        return false;
    const bool skipEmpty = opSkipsEmptySource(param.op);
    for (int32_t r = 0; r < b.h; ++r) {
        const int32_t s = b.sy + r;
        if (skipEmpty && !src.rowHasContent(b.sx, s, b.w))
            continue;
        const Store* in = src.readRow(b.sx, s, b.w);
        Store* out = readRow(b.dx, b.dy + r, b.w);
        if (!in || !out)
            continue;
        PixelTraits::blendRow(param, in, b.sx, out, b.dx, b.w);
        writeRow(b.dx, b.dy + r, b.w);
    }
    return true;
}

// Rows of any plain image onto this one: row(y) gives the source row, blend composites n
// pixels of it from index sx onto the buffer at index dx.
template <class TileImage>
template <class Image, class Blend>
bool CImageTile<TileImage>::pasteRows(int32_t slot, int32_t dx, int32_t dy, const Image& image, int32_t sx, int32_t sy,
                                      int32_t w, int32_t h, Blend blend)
{
    TBlitRect b{sx, sy, w, h, dx, dy};
    if (!clipBlit(image.width, image.height, width_, height_, b))
        return false;
    Store* buffer = rowBufferForSlot(slot);
    if (!buffer)
        return false;
    for (int32_t r = 0; r < b.h; ++r) {
        Store* out = readRow(buffer, b.dx, b.dy + r, b.w);
        if (!out)
            continue;
        blend(image.rowRead(b.sy + r), b.sx, out, b.dx, b.w);
        writeRow(buffer, b.dx, b.dy + r, b.w);
    }
    return true;
}

template <class TileImage>
bool CImageTile<TileImage>::pasteImage(const Params& param, int32_t dx, int32_t dy, const TileImage& image, int32_t sx,
                                       int32_t sy, int32_t w, int32_t h) requires isLayerDepth
{
    return pasteRows(param.rowSlot, dx, dy, image, sx, sy, w, h,
                     [&param](const Store* in, int32_t from, Store* out, int32_t to, int32_t n) {
                         PixelTraits::blendRow(param, in, from, out, to, n);
                     });
}

template <class TileImage>
bool CImageTile<TileImage>::pasteImage32(const TBlendParam& param, int32_t dx, int32_t dy, const CImage32& image,
                                         int32_t sx, int32_t sy, int32_t w, int32_t h) requires(isDepth8 || isDepth1)
{
    return pasteRows(param.rowSlot, dx, dy, image, sx, sy, w, h,
                     [&param](const uint32_t* in, int32_t from, Store* out, int32_t to, int32_t n) {
                         if constexpr (isDepth8)
                             blendRow32To8(param, in, from, out, to, n);
                         else
                             blendRow32To1(param, in, from, out, to, n);
                     });
}

template <class TileImage>
bool CImageTile<TileImage>::fillRect(const TRowFill& fill, int32_t x, int32_t y, int32_t w,
                                     int32_t h) requires isLayerDepth
{
    TRect r(x, y, w, h);
    if (!clipRect(width_, height_, r))
        return false;
    for (int32_t yy = r.y; yy < r.y + r.h; ++yy) {
        Store* row = readRow(r.x, yy, r.w);
        if (!row)
            continue;
        PixelTraits::fillRowRecord(fill, row, r.x, r.w);
        writeRow(r.x, yy, r.w);
    }
    return true;
}

// Members defined here, instantiated for every depth (the class itself is instantiated where
// its other members live).
#define TOLV_TILE_RECT_MEMBERS(T)                                                                                      \
    template bool CImageTile<T>::blendRect(const Params&, int32_t, int32_t, CImageTile&, int32_t, int32_t, int32_t,    \
                                           int32_t);                                                                   \
    template bool CImageTile<T>::pasteImage(const Params&, int32_t, int32_t, const T&, int32_t, int32_t, int32_t,      \
                                            int32_t);                                                                  \
    template bool CImageTile<T>::fillRect(const TRowFill&, int32_t, int32_t, int32_t, int32_t);
TOLV_TILE_RECT_MEMBERS(CImage32)
TOLV_TILE_RECT_MEMBERS(CImage8)
TOLV_TILE_RECT_MEMBERS(CImage1)
#undef TOLV_TILE_RECT_MEMBERS
template bool CImageTile<CImage16>::blendRect(const Params&, int32_t, int32_t, CImageTile&, int32_t, int32_t, int32_t,
                                              int32_t);
template bool CImageTile<CImage64>::blendRect(const Params&, int32_t, int32_t, CImageTile&, int32_t, int32_t, int32_t,
                                              int32_t);
template bool CImageTile<CImage8>::pasteImage32(const TBlendParam&, int32_t, int32_t, const CImage32&, int32_t, int32_t,
                                                int32_t, int32_t);
template bool CImageTile<CImage1>::pasteImage32(const TBlendParam&, int32_t, int32_t, const CImage32&, int32_t, int32_t,
                                                int32_t, int32_t);

} // namespace tolv
