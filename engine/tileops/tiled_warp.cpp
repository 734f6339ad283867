/*
 * Draws warped quads and meshes from a tiled source into a tiled target by cutting the shape into
 * small cells and filling them with fillQuad. The cell walkers supply the geometry and run a
 * lambda per cell, so bilinear, perspective and mesh warps share one fill. warp picks between the
 * first two, and the macro near the end emits the template bodies for the three pixel depths.
 */
#include "engine/tileops/tiled_warp.h"
#include "engine/tileops/tiled_fill_quad.h"

namespace tolv {

template <class TileImage>
void TWarpQuadParams::warpBilinear(CImageTile<TileImage>& target, const CImageTile<TileImage>& source,
                                   const TQuad& corners, const TResampleParam& param) const
{
    // cells counts one side of the grid, so the default of 10 means 100 fillQuad calls.
    forEachBilinearCell(cells, corners, [&](const TQuad& cell) { fillQuad(target, source, cell, param); });
}

template <class TileImage>
void TWarpQuadParams::warp(CImageTile<TileImage>& target, const CImageTile<TileImage>& source, const TQuad& corners,
                           const TResampleParam& param) const
{
    // A false result promises an untouched target, so the bilinear warp below does not draw over a
    // half-finished perspective one.
    if (perspective && warpQuadPerspective(levels, target, source, corners, param))
        return;
    warpBilinear(target, source, corners, param);
}

template <class TileImage>
bool warpQuadPerspective(int32_t levels, CImageTile<TileImage>& target, const CImageTile<TileImage>& source,
                         const TQuad& corners, const TResampleParam& param)
{
    return forEachPerspectiveCell(levels, corners, [&](const TQuad& cell) { fillQuad(target, source, cell, param); });
}

template <class TileImage>
void warpMesh(int32_t n, CImageTile<TileImage>& target, const CImageTile<TileImage>& source, const TMeshRows& mesh,
              const TResampleParam& param)
{
    forEachMeshCell(n, mesh, [&](const TQuad& cell) { fillQuad(target, source, cell, param); });
}

// The bodies live in this source file, so an image type left out of this list compiles against the
// header but fails to link.
#define TILED_WARP_INSTANTIATE(T)                                                                                      \
    template void TWarpQuadParams::warpBilinear(CImageTile<T>&, const CImageTile<T>&, const TQuad&,                    \
                                                const TResampleParam&) const;                                          \
    template void TWarpQuadParams::warp(CImageTile<T>&, const CImageTile<T>&, const TQuad&, const TResampleParam&)     \
        const;                                                                                                         \
    template bool warpQuadPerspective(int32_t, CImageTile<T>&, const CImageTile<T>&, const TQuad&,                     \
                                      const TResampleParam&);                                                          \
    template void warpMesh(int32_t, CImageTile<T>&, const CImageTile<T>&, const TMeshRows&, const TResampleParam&);

TILED_WARP_INSTANTIATE(CImage1)
TILED_WARP_INSTANTIATE(CImage8)
TILED_WARP_INSTANTIATE(CImage32)

#undef TILED_WARP_INSTANTIATE

} // namespace tolv
