#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/view/view_read_area.h"

namespace tolv {

class CMangaView;
class CMangaViewComposite;

// The view's own composite of the document at one display level, kept in tiles of 256 x 256
// level pixels on a grid anchored at the canvas origin, so that pans, turns and zooms within the
// level show it again without compositing the layers. A tile is composited by the same call as
// an uncached render of its area, and every step of that call works pixel by pixel at positions
// taken from the canvas origin, so a cached render gives the uncached render's bytes.
//
// What a tile does not follow, it is not used for: a floating move or transform, a captured
// filter preview, vector layers (their view images follow zoom and pan), placed materials, an
// animation, colour management, and a selection shown as a tint. Everything else a composite
// reads besides layer pixels (sizes, background, each layer's attributes and place in the
// tree, the active layer) is keyed: another key empties the cache. Pixels are followed through
// the document's change records (compositeSerial empties the cache, compositeChangedRect the
// tiles under it) and through invalidateRect, which the view calls for every area it redraws.
// Memory stays bounded: beyond tileBudget tiles, those unused longest are freed.
class CViewLevelCache {
public:
    static constexpr int32_t cacheTileSide = 256;

    // Composites the region at the level into the rectangle at of destination (destination pixel
    // (at.x + i, at.y + j) is level pixel (region.x x scale + i, region.y x scale + j), for i below
    // at.w and j below at.h, as far as the destination reaches), compositing the tiles it lacks.
    // The tiles are composited and copied out on the parallel runner when multi-threading is on.
    // Tiles wholly outside needed are neither composited nor copied: their part of the destination
    // is left as it was. False, with destination untouched, when the cache cannot serve: switched
    // off, a state it does not follow, a scale other than 0.5^level or a region not on whole
    // level pixels.
    bool composite(CMangaView& view, CMangaViewComposite& compositor, CImage32& destination, const TRect& at,
                   const TRect& region, int32_t level, double scale, bool noVectors,
                   const TViewReadArea& needed = TViewReadArea());
    // The tiles under a canvas rectangle composite again when next used.
    void invalidateRect(const TRect& rect);
    // Every tile freed.
    void clear();
    int32_t keptTileCount() const;
    int32_t allocatedTileCount() const;
    // Tiles the last composite call had to composite.
    int32_t compositedTileCount() const { return composited_; }
    // Tiles composited since the cache was made.
    uint64_t totalCompositedTiles() const { return compositedTotal_; }

    // Off: composite answers false and nothing is kept.
    bool enabled = true;
    // Above this many tiles (256: 64 MiB), those the last render did not use are freed, least
    // recently used first.
    int32_t tileBudget = 256;

private:
    bool canServe(const CMangaView& view, bool noVectors) const;
    uint64_t stateKey(const CMangaView& view, bool noVectors) const;
    void follow(CMangaView& view, int32_t level, bool noVectors);
    void trim();

    int32_t level_ = -1;
    uint64_t key_ = 0;
    uint64_t serial_ = 0;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<std::unique_ptr<CImage32>> tiles_;
    std::vector<uint8_t> valid_;
    // The render that last used each tile.
    std::vector<uint64_t> used_;
    uint64_t renders_ = 0;
    int32_t composited_ = 0;
    uint64_t compositedTotal_ = 0;
};

} // namespace tolv
