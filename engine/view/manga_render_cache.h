#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

namespace tolv {

// One cached tile: the composite of the 256 x 256 destination pixels whose top-left document
// point is (tileX, tileY), made at scale. Empty: no image, tile (-999, -999), scale 0.99.
struct TRenderCacheSlot {
    static constexpr int32_t emptyTile = -999;
    static constexpr double emptyScale = 0.99;

    int32_t stamp = 0; // the cache clock at the slot's last use
    int32_t pass = 0;  // the pass that filled it
    int32_t index = 0;
    uint8_t inUse = 0;
    int32_t useCount = 0;
    int32_t tileX = emptyTile;
    int32_t tileY = emptyTile;
    double scale = emptyScale;
    std::unique_ptr<CImage32> image;

    void empty();
};

// A deferred lookup's answer, kept for the render that composites the tiles afterwards.
struct TRenderCachePending {
    TRenderCacheSlot* slot = nullptr; // none: the tile is composited without being kept
    TRect tile;
    int32_t level = 0;
    double scale = 0.0;
    int32_t column = 0;
    int32_t row = 0;
    uint8_t hit = 0;
    uint8_t uncached = 0;
};

// Composited 256 x 256 tiles of the view kept for reuse across scrolls, found by exact document
// position and scale. Changed only on the GUI thread; the tiles' images are filled by jobs.
class CMangaRenderCache {
public:
    static constexpr int32_t tileSide = 256;

    CMangaRenderCache() = default;
    CMangaRenderCache(const CMangaRenderCache&) = delete;
    CMangaRenderCache& operator=(const CMangaRenderCache&) = delete;

    // n empty slots (the same count is only emptied); the clock restarts and the pending list,
    // which may point at the old slots, is emptied.
    void resize(int32_t n);
    // Every slot emptied, clock 0.
    void clear();
    // Starts a render pass: slots filled in earlier passes may be taken for other tiles by
    // deferred lookups, those filled in this pass may not.
    void beginPass() { ++pass; }
    // The slot holding the tile at exactly this scale (hit true), or the one chosen to receive it
    // with a fresh 256 x 256 image for the caller to composite into (hit false): the first empty
    // slot, else the least recently used one. A deferred lookup appends its answer to pending and
    // leaves slots filled in this pass or marked in use alone; when it finds none it appends an
    // uncached record and returns null. Null without slots.
    TRenderCacheSlot* lookup(const TRect& tile, int32_t level, double scale, bool& hit, bool deferred, int32_t column,
                             int32_t row);
    void markAllUnused(uint8_t value);
    // Empties every filled slot whose tile position lies inside the rectangle aligned out to the
    // document size of the slot's tiles.
    void invalidateRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Slots holding an image and the bytes of their pixels.
    void memoryBytes(int32_t& count, int64_t& bytes) const;
    double memoryMiB() const;
    int32_t slotCount() const { return int32_t(cacheSlots.size()); }

    std::vector<TRenderCacheSlot> cacheSlots;
    int32_t clock = 0;
    // Per cent of the tiles of the last cached render found in the cache.
    int32_t hitRate = 0;
    int32_t pass = 1;
    std::vector<TRenderCachePending> pending;

private:
    TRenderCacheSlot* chooseSlot(bool deferred);
};

} // namespace tolv
