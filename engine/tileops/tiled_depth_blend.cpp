#include "engine/tileops/tiled_depth_blend.h"

#include <algorithm>
#include <cstring>

#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/row_spans.h"
#include "engine/tile/shared_tile.h"

#include "engine/geometry/clip.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/rows/row_convert64.h"
#include "engine/rows/row_convert8.h"
#include "engine/tileops/tiled_row_blend.h"

namespace tolv {

bool blendTileRect32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    // One image would read and write through the same row buffer.
    if (&src == &dst)
        return false;
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRow32>(blend));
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
                          recordRowKernel<blendRow1To32>(blend));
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
                          recordRowKernel<blendRowByMode>(blend));
}

bool blendImage8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage8>& src)
{
    return blendRect8To32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

void restoreBlendRect8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, CImageTile<CImage32>& before, int32_t x,
                           int32_t y, CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    TBlitRect restore{x, y, w, h, x, y};
    TBlitRect paint{sx, sy, w, h, x, y};
    const bool restoreClipped = clipBlit(before.width(), before.height(), dst.width(), dst.height(), restore);
    const bool paintClipped = clipBlit(src.width(), src.height(), dst.width(), dst.height(), paint);
    // Reading a row back after writing it gives the written pixels, except where writeRow leaves
    // a span of zeros to a slot whose fill is a default other than zero.
    const bool fused = restoreClipped && paintClipped && &before != &dst && blend.rowSlot == -1
        && restore.dx == paint.dx && restore.dy == paint.dy && restore.w == paint.w && restore.h == paint.h
        && dst.defaultFill() == 0;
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

namespace {

// Pixels a piece of a span is rebuilt through at a time: at most one tile's row of each image.
constexpr int32_t spanPieceMax = 256;

// Columns from x to the next tile edge of an image with tiles of the given width.
int32_t columnsToTileEdge(int32_t x, int32_t tileWidth)
{
    return tileWidth - (x & (tileWidth - 1));
}

// Slots a span commit keeps its tiles for, by column: a row's spans (a dab's two rims) often lie in
// different columns of tiles, and the next row's in the same ones again.
constexpr int32_t spanCursorWays = 4;

// The tiles of the slots of an image read by a span commit, kept while the spans stay in those
// slots: consecutive rows of a dab mostly lie in the same tiles, and nothing else changes the
// images while the spans are rebuilt.
template <class TileImage>
struct TSpanTileCursor {
    using Pixel = typename CImageTile<TileImage>::Pixel;

    struct TEntry {
        int32_t col = -1;
        int32_t row = -1;
        const TileImage* tile = nullptr;
        Pixel fill{};
    };

    const TEntry& at(const CImageTile<TileImage>& image, int32_t x, int32_t y)
    {
        const int32_t c = x >> image.tileBits();
        const int32_t r = y >> image.tileBits();
        TEntry& entry = entries[c & (spanCursorWays - 1)];
        if (c != entry.col || r != entry.row) {
            entry.col = c;
            entry.row = r;
            entry.tile = image.tileAndFillAt(x, y, entry.fill);
        }
        return entry;
    }

    TEntry entries[spanCursorWays];
};

// The destination's tiles of the slots already taken for writing: the same tile serves every later
// piece in its slot.
struct TSpanWriteCursor {
    struct TEntry {
        int32_t col = -1;
        int32_t row = -1;
        CImage32* tile = nullptr;
    };

    TEntry& at(int32_t col) { return entries[col & (spanCursorWays - 1)]; }

    TEntry entries[spanCursorWays];
};

// n pixels of the coverage rebuilt onto dst from before at (x, y) of dst, coverage at (cx, cy);
// the n columns lie within one tile of each image.
// Always inlined: a stroke commits hundreds of short pieces a dab, for which the call costs as
// much as the work.
template <bool Deferring>
[[gnu::always_inline]] inline void
restoreBlendPiece8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, const CImageTile<CImage32>& before,
                       const CImageTile<CImage8>& src, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t n,
                       TSpanTileCursor<CImage32>& beforeCursor, TSpanTileCursor<CImage8>& srcCursor,
                       TSpanWriteCursor& dstCursor, std::vector<TSpanPiece>* deferred)
{
    const int32_t col = x >> dst.tileBits();
    const int32_t row = y >> dst.tileBits();
    // Once the slot's tile is taken (it is then the destination's own, not a tile it shares with
    // before), the pixels are put back and painted in place.
    TSpanWriteCursor::TEntry& written = dstCursor.at(col);
    const bool inPlace = col == written.col && row == written.row;
    if constexpr (Deferring) {
        // Beside other jobs only a tile the destination holds alone is written: taking one would
        // change the slot under a job of the next rows.
        uint32_t slotFill = 0;
        const CImage32* tile = inPlace ? nullptr : dst.tileAndFillAt(x, y, slotFill);
        if (!inPlace && (!tile || isSharedTile(tile))) {
            deferred->push_back({cx, cy, n});
            return;
        }
    }
    uint32_t buffer[spanPieceMax];
    uint32_t* pixels =
        inPlace ? written.tile->rowWrite(y & (dst.tileWidth() - 1)) + (x & (dst.tileWidth() - 1)) : buffer;
    uint8_t fillRow[spanPieceMax];
    const uint8_t* cover = nullptr;
    const auto& coverage = srcCursor.at(src, cx, cy);
    if (coverage.tile) {
        cover = coverage.tile->rowRead(cy & (src.tileWidth() - 1)) + (cx & (src.tileWidth() - 1));
    } else if (coverage.fill != 0 || !opSkipsEmptySource(blend.op)) {
        std::fill_n(fillRow, n, coverage.fill);
        cover = fillRow;
    }
    const auto& kept = beforeCursor.at(before, x, y);
    const uint32_t* under =
        kept.tile ? kept.tile->rowRead(y & (before.tileWidth() - 1)) + (x & (before.tileWidth() - 1)) : nullptr;
    if (under && cover) {
        // Most pieces are the few columns a dab moved into: put back and painted in one pass.
        blendRowByModeOnto(blend, cover, under, pixels, n);
    } else {
        if (under)
            std::memcpy(pixels, under, size_t(n) * sizeof(uint32_t));
        else
            std::fill_n(pixels, n, kept.fill);
        if (cover)
            blendRowByMode(blend, cover, 0, pixels, 0, n);
    }
    if (inPlace)
        return;
    uint32_t dstFill = 0;
    // As writeRow: a slot without a tile and with the default fill takes no tile for zeros.
    if (!dst.tileAndFillAt(x, y, dstFill) && dstFill == dst.defaultFill()
        && std::all_of(pixels, pixels + n, [](uint32_t p) { return p == 0; }))
        return;
    written.tile = dst.tileForWrite(col, row);
    // A tile that could not be had is asked for again by the next piece.
    written.col = written.tile ? col : -1;
    written.row = row;
    if (written.tile)
        std::memcpy(written.tile->rowWrite(y & (dst.tileWidth() - 1)) + (x & (dst.tileWidth() - 1)), pixels,
                    size_t(n) * sizeof(uint32_t));
}

// The spans of rows first .. end - 1 (coverage rows) of a span commit, rebuilt in order; a deferring
// commit leaves the pieces in slots without a tile of the destination's own in deferred.
struct TSpanCommitBand {
    const TLayerBlend* blend = nullptr;
    CImageTile<CImage32>* dst = nullptr;
    const CImageTile<CImage32>* before = nullptr;
    const CImageTile<CImage8>* src = nullptr;
    const TRowSpans* spans = nullptr;
    int32_t ox = 0;
    int32_t oy = 0;
    int32_t first = 0;
    int32_t end = 0;
    std::vector<TSpanPiece>* deferred = nullptr;
};

template <bool Deferring>
void restoreBlendSpanRows(const TSpanCommitBand& band)
{
    const CImageTile<CImage32>& dst = *band.dst;
    const CImageTile<CImage32>& before = *band.before;
    const CImageTile<CImage8>& src = *band.src;
    const int32_t ox = band.ox;
    const int32_t oy = band.oy;
    const int32_t width = std::min(dst.width(), before.width());
    const int32_t height = std::min(dst.height(), before.height());
    const int32_t pieceMax = std::min({spanPieceMax, dst.tileWidth(), before.tileWidth(), src.tileWidth()});
    TSpanTileCursor<CImage32> beforeCursor;
    TSpanTileCursor<CImage8> srcCursor;
    TSpanWriteCursor dstCursor;
    band.spans->forEachIn(band.first, band.end, [&](int32_t cy, int32_t x0, int32_t x1) {
        const int32_t y = cy - oy;
        if (cy < 0 || cy >= src.height() || y < 0 || y >= height)
            return;
        const int64_t first = std::max<int64_t>({int64_t(x0), 0, int64_t(ox)});
        const int64_t end = std::min<int64_t>({int64_t(x1), int64_t(src.width()), int64_t(width) + ox});
        for (int64_t cx = first; cx < end;) {
            const int32_t x = int32_t(cx - ox);
            const int32_t n = int32_t(
                std::min<int64_t>({end - cx, int64_t(columnsToTileEdge(x, dst.tileWidth())),
                                   int64_t(columnsToTileEdge(x, before.tileWidth())),
                                   int64_t(columnsToTileEdge(int32_t(cx), src.tileWidth())), int64_t(pieceMax)}));
            restoreBlendPiece8To32<Deferring>(*band.blend, *band.dst, before, src, x, y, int32_t(cx), cy, n,
                                              beforeCursor, srcCursor, dstCursor, band.deferred);
            cx += n;
        }
    });
}

void runSpanCommitBand(TParallelFuncParam* param)
{
    restoreBlendSpanRows<false>(*static_cast<const TSpanCommitBand*>(param->item));
}

// Span commits of at least this many rows spread over two rows of tiles or more run one row of
// destination tiles a job: no two jobs then write the same tile, and fewer rows cost less than
// handing them out.
constexpr int32_t spanCommitParallelRows = 128;

} // namespace

bool spanCommitFuses(const TLayerBlend& blend, const CImageTile<CImage32>& dst, const CImageTile<CImage32>& before)
{
    return &before != &dst && blend.rowSlot == -1 && dst.defaultFill() == 0;
}

void restoreBlendOwnedSpans8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst,
                                 const CImageTile<CImage32>& before, const CImageTile<CImage8>& src, int32_t ox,
                                 int32_t oy, const TRowSpans& spans, int32_t first, int32_t end,
                                 std::vector<TSpanPiece>& deferred)
{
    TSpanCommitBand band{&blend, &dst, &before, &src, &spans, ox, oy, first, end, &deferred};
    restoreBlendSpanRows<true>(band);
}

void restoreBlendSpanPieces8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst,
                                 const CImageTile<CImage32>& before, const CImageTile<CImage8>& src, int32_t ox,
                                 int32_t oy, const std::vector<TSpanPiece>& pieces)
{
    TSpanTileCursor<CImage32> beforeCursor;
    TSpanTileCursor<CImage8> srcCursor;
    TSpanWriteCursor dstCursor;
    for (const TSpanPiece& piece : pieces)
        restoreBlendPiece8To32<false>(blend, dst, before, src, piece.cx - ox, piece.cy - oy, piece.cx, piece.cy,
                                      piece.n, beforeCursor, srcCursor, dstCursor, nullptr);
}

bool restoreBlendSpans8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, const CImageTile<CImage32>& before,
                            const CImageTile<CImage8>& src, int32_t ox, int32_t oy, const TRowSpans& spans)
{
    if (!spanCommitFuses(blend, dst, before))
        return false;
    if (!isMultiThreadEnabled()) {
        restoreBlendSpanRows<false>({&blend, &dst, &before, &src, &spans, ox, oy, spans.top(), spans.end()});
        return true;
    }
    // The rows from the first marked to the last: a large dab commits its own rows as it is drawn
    // and leaves them empty, the rows around them made ready for it too.
    int32_t top = spans.end();
    int32_t bottom = spans.top();
    spans.forEach([&](int32_t y, int32_t, int32_t) {
        top = std::min(top, y);
        bottom = y + 1;
    });
    if (top >= bottom)
        return true;
    TSpanCommitBand whole{&blend, &dst, &before, &src, &spans, ox, oy, top, bottom};
    // The destination's rows of tiles the spans' rows fall in, as coverage rows.
    const int64_t side = dst.tileWidth();
    const auto tileRowOf = [side, oy](int64_t cy) {
        const int64_t y = cy - oy;
        return y >= 0 ? y / side : -((-y + side - 1) / side);
    };
    if (bottom - top < spanCommitParallelRows || tileRowOf(top) == tileRowOf(int64_t(bottom) - 1)) {
        restoreBlendSpanRows<false>(whole);
        return true;
    }
    std::vector<TSpanCommitBand> bands;
    for (int64_t cy = top; cy < bottom;) {
        const int64_t next = std::min<int64_t>((tileRowOf(cy) + 1) * side + oy, bottom);
        TSpanCommitBand band = whole;
        band.first = int32_t(cy);
        band.end = int32_t(next);
        bands.push_back(band);
        cy = next;
    }
    std::vector<void*> items;
    for (TSpanCommitBand& band : bands)
        items.push_back(&band);
    runParallelForEach(&runSpanCommitBand, items, nullptr);
    return true;
}

bool blendImage1To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, sx, sy, w, h, nullptr,
                          recordRowKernel<blendRow1To8>(param));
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
                          recordRowKernel<blendRow32To8>(param));
}

bool blendTileImage32To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage32>& src)
{
    return blendTiledRows(param.op, param.rowSlot, dst, dx, dy, src, 0, 0, src.width(), src.height(), nullptr,
                          recordRowKernel<blendRow32To1>(param));
}

bool blendRect64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, CImageTile<CImage64>& src,
                     int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    return blendTiledRows(blend.op, blend.rowSlot, dst, dx, dy, src, sx, sy, w, h, &blend.touchedRect,
                          recordRowKernel<blendRow64To32>(blend));
}

bool blendImage64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, CImageTile<CImage64>& src)
{
    return blendRect64To32(blend, dst, dx, dy, src, 0, 0, src.width(), src.height());
}

} // namespace tolv
