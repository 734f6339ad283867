/*
 * Warps a tiled source image into a 32-bit target by reducing each kind of transform to quads. The
 * affine, perspective, bilinear and mesh routes end in mapQuad, where scanQuad walks the covered
 * pixels and quadRasterSample supplies the colour to blend. TQuadWarp tries the perspective route
 * if enabled and falls back to the bilinear one. The templates are defined here rather than in the
 * header, so the instantiations at the end decide which source types can be linked.
 */
#include "engine/view/quad_raster.h"

#include <algorithm>
#include <type_traits>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad_scan.h"
#include "engine/geometry/scaled_rotated_quad.h"

namespace tolv {

namespace {

// The value painted for the source sample at the 16.16 position (S, T): a 32-bit source's own
// pixel, or the colour with a 1- or 8-bit coverage as alpha (a set bit is 255).
template <class TileImage>
uint32_t quadRasterSample(const CImageTile<TileImage>& source, uint32_t mode, int64_t S, int64_t T, uint32_t colour)
{
    // The type of value depends on the tile image, and if constexpr compiles only the matching
    // branch. For 8-bit coverage 0x80 and colour 0xff112233 the result is 0x80112233: the colour's
    // own alpha is dropped, and the record's opacity is applied later by blendPixel.
    const auto value = source.sampleQuad(mode, S, T);
    if constexpr (std::is_same_v<TileImage, CImage32>)
        return value;
    else if constexpr (std::is_same_v<TileImage, CImage1>)
        return (colour & 0x00ffffff) | (value ? 0xff000000u : 0u);
    else
        return (colour & 0x00ffffff) | (uint32_t(value) << 24);
}

} // namespace

template <class TileImage>
bool mapQuad(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad, const TQuadRedud& paint)
{
    const uint32_t mode = paint.interpolation;
    // 0x8000 is half a source pixel in 16.16 fixed point; nearest sampling passes no such offset.
    const int64_t centre = mode == TResampleParam::nearest ? 0 : 0x8000;
    return scanQuad(quad, target.width, target.height, centre, [&](int32_t x, int32_t y, int64_t S, int64_t T) {
        target.blendPixel(x, y, quadRasterSample(source, mode, S, T, paint.colour), paint.opacity);
    });
}

template <class TileImage>
void drawTransformed(CImage32& target, double cx, double cy, double angle, double scaleX, double scaleY, bool flip,
                     const CImageTile<TileImage>& source, const TQuadRedud& paint)
{
    drawTransformedRect(target, cx, cy, angle, scaleX, scaleY, flip, source, 0, 0, source.width(), source.height(),
                        paint);
}

template <class TileImage>
void drawTransformedRect(CImage32& target, double cx, double cy, double angle, double scaleX, double scaleY, bool flip,
                         const CImageTile<TileImage>& source, double x0, double y0, double w, double h,
                         const TQuadRedud& paint)
{
    const TQuad quad = scaledRotatedQuad(cx, cy, angle, scaleX, scaleY, flip, x0, y0, w, h);
    mapQuad(target, source, quad, paint);
}

template <class TileImage>
bool drawPerspective(CImage32& target, int32_t depth, const CImageTile<TileImage>& source, const TQuad& quad,
                     const TQuadRedud& paint)
{
    // Each level quadruples the number of cells: depth 6 means 64 x 64 = 4096 calls of mapQuad.
    // The cap matters because setDepth accepts values up to 16.
    return forEachPerspectiveCell(std::min(depth, perspectiveMaxLevels), quad,
                                  [&](const TQuad& cell) { mapQuad(target, source, cell, paint); });
}

void TQuadWarp::setCells(int32_t value)
{
    // A value out of range is ignored, not clamped: setCells(20) on a new record leaves 10. The
    // fields are public, so assigning them directly bypasses this check.
    if (value >= minSetting && value <= maxSetting)
        cells = value;
}

void TQuadWarp::setDepth(int32_t value)
{
    if (value >= minSetting && value <= maxSetting)
        depth = value;
}

template <class TileImage>
void TQuadWarp::drawBilinear(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad,
                             const TQuadRedud& paint) const
{
    forEachBilinearCell(cells, quad, [&](const TQuad& cell) { mapQuad(target, source, cell, paint); });
}

template <class TileImage>
void TQuadWarp::draw(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad,
                     const TQuadRedud& paint) const
{
    // The fallback depends on drawPerspective drawing nothing when it returns false. Had it
    // painted some cells first, the bilinear pass would blend over them and translucent areas
    // would come out too strong.
    if (perspective && drawPerspective(target, depth, source, quad, paint))
        return;
    drawBilinear(target, source, quad, paint);
}

template <class TileImage>
void drawMesh(CImage32& target, int32_t subdivisions, const CImageTile<TileImage>& source, const TMeshRows& mesh,
              const TQuadRedud& paint)
{
    // The work grows with the square of subdivisions: a mesh of 3 x 3 cells at 4 subdivisions
    // makes 9 * 16 = 144 quads.
    forEachMeshCell(subdivisions, mesh, [&](const TQuad& cell) { mapQuad(target, source, cell, paint); });
}

// A new function template in this file needs its own line in this macro, and a new source type
// needs another use of it below; otherwise callers elsewhere compile but fail to link.
#define QUAD_RASTER_INSTANTIATE(T)                                                                                     \
    template bool mapQuad(CImage32&, const CImageTile<T>&, const TQuad&, const TQuadRedud&);                           \
    template void drawTransformed(CImage32&, double, double, double, double, double, bool, const CImageTile<T>&,       \
                                  const TQuadRedud&);                                                                  \
    template void drawTransformedRect(CImage32&, double, double, double, double, double, bool, const CImageTile<T>&,   \
                                      double, double, double, double, const TQuadRedud&);                              \
    template bool drawPerspective(CImage32&, int32_t, const CImageTile<T>&, const TQuad&, const TQuadRedud&);          \
    template void TQuadWarp::drawBilinear(CImage32&, const CImageTile<T>&, const TQuad&, const TQuadRedud&) const;     \
    template void TQuadWarp::draw(CImage32&, const CImageTile<T>&, const TQuad&, const TQuadRedud&) const;             \
    template void drawMesh(CImage32&, int32_t, const CImageTile<T>&, const TMeshRows&, const TQuadRedud&);

QUAD_RASTER_INSTANTIATE(CImage1)
QUAD_RASTER_INSTANTIATE(CImage8)
QUAD_RASTER_INSTANTIATE(CImage32)

#undef QUAD_RASTER_INSTANTIATE

} // namespace tolv
