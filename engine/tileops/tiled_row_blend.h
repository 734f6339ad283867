#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/pixel/pixel_value.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The row buffer a blend with the given row slot reads or writes through: -1 the image's own
// buffer, 0..11 the job's scratch row; null for any other slot and for a scratch row the image
// does not have, so that a job never falls back onto a buffer another job may be using.
template <class TileImage>
typename CImageTile<TileImage>::Store* blendSlotBuffer(CImageTile<TileImage>& image, int32_t slot)
{
    if (slot == -1)
        return image.rowBuffer();
    return slot >= 0 ? image.scratchRow(slot) : nullptr;
}

// The kernel the row walks below take, for a row function of the (record, source row, sx,
// destination row, dx, w) form: every blend between two depths is one of these, differing only in
// the function and its record. The function is a template argument, so each walk still calls it
// directly, as a lambda written out at the call would.
template <auto RowFunction, class Record>
auto recordRowKernel(const Record& record)
{
    return [&record](const auto* in, int32_t from, auto* out, int32_t to, int32_t n) {
        RowFunction(record, in, from, out, to, n);
    };
}

// Composites the (sx, sy, w, h) rectangle of a tiled image onto a destination at (dx, dy), one
// row at a time: the source span is read through the slot's row buffer, kernel(source row, sx,
// destination row, dx, w) combines it into the destination row, and a tiled destination reads
// and writes its span through its own buffer of the same slot, so it creates tiles only where
// the span differs from an untouched slot. A plain destination (1-, 8- or 32-bit) is changed in
// place.
//
// Rows whose source span has no content are skipped when the op leaves the destination as it
// is under an empty source. touched, when given, grows by (dx, y) and (dx + w + 1, y) for every
// combined row. False only when clipping leaves nothing; rows without buffers are left out.
template <class Image>
inline constexpr bool tiledRowIsTiled = false;
template <class TileImage>
inline constexpr bool tiledRowIsTiled<CImageTile<TileImage>> = true;

template <class SourceTile, class Destination, class Kernel>
bool blendTiledRows(PasteOp op, int32_t slot, Destination& dst, int32_t dx, int32_t dy, CImageTile<SourceTile>& src,
                    int32_t sx, int32_t sy, int32_t w, int32_t h, TRect* touched, Kernel kernel)
{
    constexpr bool plainDestination = !tiledRowIsTiled<Destination>;
    int32_t dstWidth = 0;
    int32_t dstHeight = 0;
    if constexpr (plainDestination) {
        dstWidth = dst.width;
        dstHeight = dst.height;
    } else {
        dstWidth = dst.width();
        dstHeight = dst.height();
    }
    TBlitRect b{sx, sy, w, h, dx, dy};
    if (!clipBlit(src.width(), src.height(), dstWidth, dstHeight, b))
        return false;
    auto* in = blendSlotBuffer(src, slot);
    if (!in)
        return true;
    const bool skipEmpty = opSkipsEmptySource(op);
    for (int32_t r = 0; r < b.h; ++r) {
        const int32_t s = b.sy + r;
        const int32_t y = b.dy + r;
        if (skipEmpty && !src.rowHasContent(b.sx, s, b.w))
            continue;
        if (!src.readRow(in, b.sx, s, b.w))
            continue;
        if constexpr (plainDestination) {
            auto* out = dst.rowWrite(y);
            if (!out)
                continue;
            kernel(in, b.sx, out, b.dx, b.w);
        } else {
            auto* out = dst.readRow(blendSlotBuffer(dst, slot), b.dx, y, b.w);
            if (!out)
                continue;
            kernel(in, b.sx, out, b.dx, b.w);
            dst.writeRow(out, b.dx, y, b.w);
        }
        if (touched) {
            touched->unitePoint(b.dx, y);
            touched->unitePoint(b.dx + b.w + 1, y);
        }
    }
    return true;
}

// How many rows ahead of the one being combined a tile's row is asked into the cache. A tile's
// rows are one block of memory of their own, which the processor's prefetcher takes up afresh at
// each of its pages, so that the blends would otherwise wait on their source loads.
inline constexpr int32_t tilePrefetchRows = 8;
inline constexpr int32_t cacheLineBytes = 64;

inline void prefetchBytes(const char* from, int32_t bytes)
{
    for (int32_t b = 0; b < bytes; b += cacheLineBytes)
        __builtin_prefetch(from + b);
}

// The rows sy .. sy + rows - 1 of a 32-, 8- or 1-bit tiled source, all inside one tile row, onto a
// plain 32-bit destination from (dx, dy) without copying them out first, one tile at a time:
// each tile's span of every row goes to kernel(tile row, x in tile, out, to, n) straight from
// the tile, so a tile is read from start to end in one sweep, and a slot without a tile as a run
// of its fill written once into the row buffer in (indexed by source x; a 1-bit source's bits
// fill whole bytes, which only that run reads) and passed from there; a run of fill 0 is skipped
// when skipClear says the op keeps the destination under it. Span sx .. sx + w - 1, inside the
// source. Each pixel is combined once, as a row-by-row walk would.
template <class SourceTile, class Kernel>
void blendTiledBandDirect(const CImageTile<SourceTile>& src, typename CImageTile<SourceTile>::Store* in, int32_t sx,
                          int32_t sy, int32_t w, int32_t rows, CImage32& dst, int32_t dx, int32_t dy, bool skipClear,
                          Kernel& kernel)
{
    const int32_t bits = src.tileBits();
    const int32_t side = src.tileWidth();
    const int32_t row = sy >> bits;
    const int32_t tileY = sy & (side - 1);
    for (int32_t x = sx; x < sx + w;) {
        const int32_t col = x >> bits;
        const int32_t within = x & (side - 1);
        const int32_t n = std::min(side - within, sx + w - x);
        const int32_t to = dx + (x - sx);
        typename CImageTile<SourceTile>::Pixel fill = 0;
        if (const SourceTile* tile = src.tileAndFill(col, row, fill)) {
            const auto* first = reinterpret_cast<const char*>(tile->rowRead(tileY));
            const int32_t ahead = std::min(rows, tile->height - tileY);
            for (int32_t r = 0; r < rows; ++r) {
                if (r + tilePrefetchRows < ahead)
                    prefetchBytes(first + ptrdiff_t(r + tilePrefetchRows) * tile->stride, tile->stride);
                if (uint32_t* out = dst.rowWrite(dy + r))
                    kernel(tile->rowRead(tileY + r), within, out, to, n);
            }
        } else if (!skipClear || fill != 0) {
            if constexpr (CImageTile<SourceTile>::isDepth1)
                fillPixels1(in + (x >> 3), size_t(((x + n + 7) >> 3) - (x >> 3)), fill);
            else
                std::fill_n(in + x, n, fill);
            for (int32_t r = 0; r < rows; ++r)
                if (uint32_t* out = dst.rowWrite(dy + r))
                    kernel(in, x, out, to, n);
        }
        x += n;
    }
}

// blendTiledRows for a 32-, 8- or 1-bit source onto a plain 32-bit destination, one tile row of the
// source at a time through blendTiledBandDirect; the same rows are skipped and touched as there
// (whether a row has content is a property of its tile row).
template <class SourceTile, class Kernel>
bool blendTiledRowsDirect(PasteOp op, int32_t slot, CImage32& dst, int32_t dx, int32_t dy, CImageTile<SourceTile>& src,
                          int32_t sx, int32_t sy, int32_t w, int32_t h, TRect* touched, bool skipClear,
                          Kernel kernel) requires(CImageTile<SourceTile>::isDepth32 || CImageTile<SourceTile>::isDepth8
                                                  || CImageTile<SourceTile>::isDepth1)
{
    TBlitRect b{sx, sy, w, h, dx, dy};
    if (!clipBlit(src.width(), src.height(), dst.width, dst.height, b))
        return false;
    auto* in = blendSlotBuffer(src, slot);
    if (!in)
        return true;
    const bool skipEmpty = opSkipsEmptySource(op);
    const int32_t side = src.tileWidth();
    for (int32_t r = 0; r < b.h;) {
        const int32_t s = b.sy + r;
        const int32_t y = b.dy + r;
        const int32_t rows = std::min(side - (s & (side - 1)), b.h - r);
        r += rows;
        if (skipEmpty && !src.rowHasContent(b.sx, s, b.w))
            continue;
        blendTiledBandDirect(src, in, b.sx, s, b.w, rows, dst, b.dx, y, skipClear, kernel);
        if (touched) {
            touched->unitePoint(b.dx, y);
            touched->unitePoint(b.dx + b.w + 1, y + rows - 1);
        }
    }
    return true;
}

} // namespace tolv
