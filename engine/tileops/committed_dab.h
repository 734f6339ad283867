#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"

namespace tolv {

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

// A round coverage dab held back to be drawn with the others of its segment: its centre, radius
// and record. The records of one batch mark the same changed rows, made ready for the dab's rows.
struct TQueuedDab {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    TDabParam8 param;
};

// drawDab of each of the dabs into the 8-bit coverage, in order, with the marked spans of the
// rows they cover (those of earlier dabs included) committed onto the layer in the same run on the
// pool and those rows' marks cleared: a batch of dabs that together are worth spreading over the
// threads (a large one, or many smaller ones of one segment) hands its work to the pool once.
// The rows are split into bands of about equal work; each band draws its rows of every dab in the
// dabs' order, so that every pixel sees the dabs as one thread would draw them. Where the batch
// runs no bands (too little work, the parallel switch off, a tile that cannot be had) or the
// commit would not run fused, the dabs are drawn one after another and the marks stay for the
// segment's commit. Either way the coverage, the layer and its tiles end as drawing the dabs one
// by one and then that commit leave them.
void drawDabsCommitted(CImageTile<CImage8>& coverage, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                       const std::vector<TQueuedDab>& dabs, const TDabCommitTarget& commit);

} // namespace tolv
