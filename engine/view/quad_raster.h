#pragma once

#include <cstdint>
#include <vector>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad.h"
#include "engine/image/image32.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The live preview of a free transform: a tiled layer image (1, 8 or 32 bits) warped into a
// plain 32-bit image. A 32-bit source paints its sampled pixels; 1- and 8-bit sources paint the
// record's colour with their coverage as alpha (a set bit is 255). Sampling: 0 the pixel at the
// integer position, 1 bilinear (nearest for 1-bit), 2 the 4 x 4 cubic (nearest for 1-bit), any
// other mode samples 0. Every value is blended on at the record's opacity.
using TQuadRedud = TResampleParam;

// Vertices 0..3 of a quad are its top-left, top-right, bottom-right and bottom-left corners
// wherever a warp needs corners. Positions are destination pixels, (s, t) source pixels.

// Scanline texture fill of the quad's interior. False for fewer than 3 vertices.
template <class TileImage>
bool mapQuad(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad, const TQuadRedud& paint);

// The source rectangle (x0, y0, w, h), or the whole source, turned by angle radians, scaled by
// (scaleX, scaleY) and, with flip, mirrored left to right about its centre, which is placed at
// (cx, cy).
template <class TileImage>
void drawTransformed(CImage32& target, double cx, double cy, double angle, double scaleX, double scaleY, bool flip,
                     const CImageTile<TileImage>& source, const TQuadRedud& paint);
template <class TileImage>
void drawTransformedRect(CImage32& target, double cx, double cy, double angle, double scaleX, double scaleY, bool flip,
                         const CImageTile<TileImage>& source, double x0, double y0, double w, double h,
                         const TQuadRedud& paint);

// Perspective-correct four-corner warp: the quad is cut into 2^depth x 2^depth cells (at most
// 1024 x 1024) at the perspective midpoints of their edges (forEachPerspectiveCell). False, with
// nothing drawn, when the quad is not a convex four-corner one or a crossing the cutting needs
// does not exist.
template <class TileImage>
bool drawPerspective(CImage32& target, int32_t depth, const CImageTile<TileImage>& source, const TQuad& quad,
                     const TQuadRedud& paint);

// Settings of a four-corner warp. The setters take only 1..16.
struct TQuadWarp {
    static constexpr int32_t minSetting = 1;
    static constexpr int32_t maxSetting = 16;

    // The bilinear grid is cells x cells.
    int32_t cells = 10;
    // Levels of perspective cutting.
    int32_t depth = 6;
    // Try the perspective warp first.
    uint8_t perspective = 1;

    void setCells(int32_t value);
    void setDepth(int32_t value);

    // The quad's corners blended bilinearly, positions and source positions alike, over a
    // cells x cells grid. Nothing for fewer than four vertices.
    template <class TileImage>
    void drawBilinear(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad,
                      const TQuadRedud& paint) const;
    // The perspective warp when it is on and succeeds, else the bilinear one.
    template <class TileImage>
    void draw(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad, const TQuadRedud& paint) const;
};

// Mesh warp: each mesh cell becomes the Catmull-Rom patch through its 4 x 4 neighbourhood (points
// beyond the mesh extrapolated linearly), cut into subdivisions x subdivisions quads that share the
// cell's source rectangle evenly (forEachMeshCell). A mesh that is not rectangular draws nothing.
template <class TileImage>
void drawMesh(CImage32& target, int32_t subdivisions, const CImageTile<TileImage>& source, const TMeshRows& mesh,
              const TQuadRedud& paint);

} // namespace tolv
