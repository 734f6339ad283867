#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TDabParam8;

// The stroke's commit that a coverage dab's changed columns go through: restoreBlendSpans8To32's
// record, layer, copy of the layer from before the stroke and coverage offset, the coverage being
// the dab's image and the spans its record's changed rows.
struct TDabCommitTarget {
    const TLayerBlend* blend = nullptr;
    CImageTile<CImage32>* layer = nullptr;
    const CImageTile<CImage32>* before = nullptr;
    int32_t ox = 0;
    int32_t oy = 0;
};

// drawDab of 8-bit coverage whose record marks the changed columns (changedRows, the dab's rows
// made ready), with the marked spans of the dab's rows, those of earlier dabs included, committed
// onto the layer in the same run on the pool as the dab's bands, and those rows' marks cleared:
// a large dab then hands its work to the pool once instead of twice. Where the dab runs no bands
// on the pool (radius below 100, the parallel switch off, a tile that cannot be had) or the commit
// would not run fused, it is drawDab alone and the marks stay for the segment's commit. Either way
// the layer and its tiles end as that commit leaves them.
bool drawDabCommitted(CImageTile<CImage8>& coverage, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                      double cx, double cy, double r, const TDabParam8& param, const TDabCommitTarget& commit);

} // namespace tolv
