#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaLayer;

// The reduced-level tiles of a layer that a lift can hand back unchanged. A level pixel is the
// average of the layer pixels under its square footprint and of nothing else, so once the
// lifted rectangle holds again the very pixels it held at the lift, every level tile whose
// footprint lies inside the rectangle is again what it was then, whatever happened to the layer
// in between. Putting the pixels back then costs copies of those tiles and reductions of the
// thin border of level pixels whose footprints cross the rectangle's edge, in place of reducing
// the whole rectangle at every level.
//
// The thumbnail is handled the same way: its pixels whose footprint lies well inside the
// rectangle are kept and copied back, and only those whose footprint may cross the rectangle's
// edge are drawn again.
//
// Only 32-bit layers without an edge effect or levels owed by a stroke and 8-bit layers without
// a halftone screen are kept: their levels and thumbnail are all the derived images a change of pixels touches.
// Rectangles near the image's right or bottom edge are not kept either (the levels rounded up
// to an even size read pixels past the edge there).
class CLiftedLevelTiles {
public:
    // Copies the level tiles of the layer whose footprint lies inside the rectangle (layer
    // pixels), replacing what was kept. The levels must be current. False, with nothing kept,
    // for a layer or rectangle this does not serve.
    bool keep(const CMangaLayer& layer, const TRect& rect);
    // For the layer kept, once its pixels inside the kept rectangle are back as they were: the
    // kept tiles copied back, the border reduced, uniform tiles folded and the thumbnail redrawn
    // over the rectangle, as a refresh of the rectangle would leave them. What was kept is
    // dropped either way. False, with the layer untouched, for another layer, one whose kind,
    // effects or level sizes changed, or when nothing was kept: the caller refreshes then.
    bool restore(CMangaLayer& layer);
    // Drops what was kept.
    void clear();
    bool isKept() const { return layerId >= 0; }

private:
    template <class Pyramid, class Level>
    bool keepLevels(const Pyramid& pyramid, Level (&kept)[CMipmapTile::levelCount]);
    template <class Pyramid, class Level>
    bool restoreLevels(Pyramid& pyramid, Level (&kept)[CMipmapTile::levelCount]);
    template <class Thumbnail>
    void restoreThumbnail(CMangaLayer& target, Thumbnail& thumbnail, const Thumbnail& keptThumbnail, int32_t width,
                          int32_t height, int32_t width2, int32_t height2);

    const CMangaLayer* layer = nullptr; // not owned; compared only
    int32_t layerId = -1;
    int32_t kind = 0;
    TRect rect;
    // Per level: the kept tiles, in tile units of that level (empty: none kept there).
    TRect tiles[CMipmapTile::levelCount];
    CImageTile<CImage32> kept32[CMipmapTile::levelCount];
    CImageTile<CImage8> kept8[CMipmapTile::levelCount];
    // The layer's thumbnail of its kind as it was.
    CImage32 keptThumbnail;
    CImage8 keptThumbnailMask;
};

} // namespace tolv
