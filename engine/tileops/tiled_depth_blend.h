#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class TRowSpans;

// Tiled images of one depth composited onto tiled images of another, row by row: the
// (sx, sy, w, h) rectangle of the source (the whole source in the short forms) at (dx, dy) of
// the destination. Both images read through their buffers of the record's row slot (-1 their
// own, 0..11 a job's scratch row; rows are left out when one is missing), so parallel jobs
// with their own slots may work on disjoint destination rows. Source rows without content are
// skipped when the op leaves the destination unchanged under an empty source, and destination
// tiles are created only where a written span differs from an untouched slot. False only when
// clipping leaves nothing.

// 32-bit pixels onto 32-bit pixels by the record's op and opacity (blendRow32). The source
// must be another image: false for the destination itself.
bool blendTileRect32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendTileImage32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                      CImageTile<CImage32>& src);

// 1-bit coverage of the record's colour onto 32-bit pixels (blendRow1To32).
bool blendImage1To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage1To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage1>& src);

// 8-bit coverage of the record's colour (0 paints opaque black) onto 32-bit pixels
// (blendRowByMode).
bool blendRect8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage8>& src);
// The stroke's commit: the w x h rectangle at (x, y) of dst put back from the same rectangle of
// before (copyRect), then the (sx, sy) rectangle of 8-bit coverage blended onto it as
// blendRect8To32 does, each row read and written once instead of twice. Where the two steps
// would clip differently, or the record asks for a job's row slot, they run one after the other.
void restoreBlendRect8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, CImageTile<CImage32>& before, int32_t x,
                           int32_t y, CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
// The same over the marked columns of the coverage alone: each span (x0, x1) of row y of spans,
// in src coordinates, rebuilds pixels (x0 - ox .. x1 - 1 - ox, y - oy) of dst from before and the
// coverage; pixels off any of the three images are left out. The pixels of the rest keep what they
// hold, so the caller marks every column whose coverage changed since dst was last rebuilt. False,
// with nothing done, where the rectangle commit would not run fused (the same image twice, a
// job's row slot, a default fill other than zero): the caller then commits the rectangle. Many
// rows through several rows of destination tiles run one row of tiles a job on the pool.
bool restoreBlendSpans8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, const CImageTile<CImage32>& before,
                            const CImageTile<CImage8>& src, int32_t ox, int32_t oy, const TRowSpans& spans);
// Whether restoreBlendSpans8To32 commits these images (it answers false otherwise).
bool spanCommitFuses(const TLayerBlend& blend, const CImageTile<CImage32>& dst, const CImageTile<CImage32>& before);
// A piece of a span commit left for later: n coverage columns from (cx, cy), within one tile of
// each image.
struct TSpanPiece {
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t n = 0;
};
// That commit over coverage rows first .. end - 1 alone, on the calling thread, for images it
// commits, taking no tile of the destination: pieces in slots without a tile the destination holds
// alone (none yet, or one shared with another image) are appended to deferred instead. Jobs on
// disjoint rows may run at once while nothing else changes the images or their rows of spans;
// restoreBlendSpanPieces8To32 then commits what they left, on one thread.
void restoreBlendOwnedSpans8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst,
                                 const CImageTile<CImage32>& before, const CImageTile<CImage8>& src, int32_t ox,
                                 int32_t oy, const TRowSpans& spans, int32_t first, int32_t end,
                                 std::vector<TSpanPiece>& deferred);
void restoreBlendSpanPieces8To32(const TLayerBlend& blend, CImageTile<CImage32>& dst,
                                 const CImageTile<CImage32>& before, const CImageTile<CImage8>& src, int32_t ox,
                                 int32_t oy, const std::vector<TSpanPiece>& pieces);

// 1-bit onto 8-bit: op 0 writes 255 or 0 by the bit, op 2 writes 255 where it is set
// (blendRow1To8).
bool blendImage1To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage1To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage1>& src);

// 32-bit pixels onto 8-bit values: ink, alpha or colour match by the record's op
// (blendRow32To8); op 6 blends each pixel's ink at its alpha.
bool blendTileImage32To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage32>& src);
// 32-bit pixels onto 1-bit by the record's op (blendRow32To1): op 6 sets the bit of a dark pixel
// of at least half alpha and clears it for a light one.
bool blendTileImage32To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage32>& src);
// The brush engine's 64-bit stroke colour onto 32-bit layer pixels (blendRow64To32: 0 narrows
// every channel, 6 normal keeping the alpha, 40 normal, 30 erases by the source alpha). Grows
// the record's touchedRect by (dx, y) and (dx + w + 1, y) for every combined row.
bool blendRect64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, CImageTile<CImage64>& src,
                     int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage64To32(TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy, CImageTile<CImage64>& src);

} // namespace tolv
