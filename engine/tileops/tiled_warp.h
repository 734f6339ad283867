#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// How a four-corner warp is drawn: the bilinear grid's cells per side, the perspective warp's
// subdivision levels (2^levels cells per side) and whether the perspective warp is tried first.
struct TWarpQuadParams {
    int32_t cells = 10;
    int32_t levels = 6;
    bool perspective = false;

    // The fineness a committed transform of a w x h source draws at: one bilinear cell per 64
    // source pixels along the longer side, at least 10, and 6 perspective levels.
    static TWarpQuadParams forCommit(int32_t w, int32_t h, bool perspective)
    {
        TWarpQuadParams params;
        params.cells = std::max(10, std::max(w / 64, h / 64));
        params.levels = 6;
        params.perspective = perspective;
        return params;
    }

    // The corner quad's bilinear surface cut into cells x cells quads, each filled from the source.
    template <class TileImage>
    void warpBilinear(CImageTile<TileImage>& target, const CImageTile<TileImage>& source, const TQuad& corners,
                      const TResampleParam& param) const;
    // The perspective warp when it is asked for and succeeds, else the bilinear one.
    template <class TileImage>
    void warp(CImageTile<TileImage>& target, const CImageTile<TileImage>& source, const TQuad& corners,
              const TResampleParam& param) const;
};

// The corner quad as the perspective image of the source rectangle, cut into 4^levels cells. False,
// having drawn nothing, for a quad that is not convex or a subdivision that finds no crossing: the
// caller then draws the bilinear warp.
template <class TileImage>
bool warpQuadPerspective(int32_t levels, CImageTile<TileImage>& target, const CImageTile<TileImage>& source,
                         const TQuad& corners, const TResampleParam& param);

// The mesh's Catmull-Rom surface, each cell cut into n x n quads filled from the source.
template <class TileImage>
void warpMesh(int32_t n, CImageTile<TileImage>& target, const CImageTile<TileImage>& source, const TMeshRows& mesh,
              const TResampleParam& param);

} // namespace tolv
