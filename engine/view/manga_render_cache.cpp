/*
 * Keeps composited view tiles in a fixed set of slots and answers each lookup with a finished
 * image or a fresh one to fill. Each hit or fill stamps its slot from clock, and once no slot is
 * empty the lowest stamp gives way first. The pass number and the inUse flag keep a deferred
 * lookup from taking over a slot that an earlier record in pending may point at.
 */
#include "engine/view/manga_render_cache.h"

namespace tolv {

namespace {

// Stamps at or above this never make a slot the least recently used.
constexpr int32_t renderCacheStampLimit = 999999;

} // namespace

// Leaves pass, inUse, useCount and index as they were. chooseSlot recognises a free slot by its
// null image alone, so leftover values do not hold up reuse.
void TRenderCacheSlot::empty()
{
    image.reset();
    stamp = 0;
    tileX = emptyTile;
    tileY = emptyTile;
    scale = emptyScale;
}

void CMangaRenderCache::resize(int32_t n)
{
    clock = 0;
    pending.clear();
    if (n == slotCount()) {
        clear();
        return;
    }
    cacheSlots.clear();
    cacheSlots.resize(size_t(n > 0 ? n : 0));
    for (size_t i = 0; i < cacheSlots.size(); ++i)
        cacheSlots[i].index = int32_t(i);
}

void CMangaRenderCache::clear()
{
    clock = 0;
    for (TRenderCacheSlot& slot : cacheSlots)
        slot.empty();
}

TRenderCacheSlot* CMangaRenderCache::chooseSlot(bool deferred)
{
    for (TRenderCacheSlot& slot : cacheSlots)
        if (!slot.image)
            return &slot;
    TRenderCacheSlot* oldest = nullptr;
    for (TRenderCacheSlot& slot : cacheSlots) {
        // A miss writes the current pass into its slot and a hit sets inUse, so the two tests
        // together cover the slots this pass has already answered with.
        if (deferred && (slot.pass == pass || slot.inUse))
            continue;
        if (slot.stamp < renderCacheStampLimit && (!oldest || slot.stamp < oldest->stamp))
            oldest = &slot;
    }
    return oldest;
}

TRenderCacheSlot* CMangaRenderCache::lookup(const TRect& tile, int32_t level, double scale, bool& hit, bool deferred,
                                            int32_t column, int32_t row)
{
    hit = false;
    if (cacheSlots.empty())
        return nullptr;
    // Starts out as the uncached answer: no slot, hit 0, uncached 1. The hit and fill paths below
    // correct it before they append it.
    TRenderCachePending record{nullptr, tile, level, scale, column, row, 0, 1};

    for (TRenderCacheSlot& slot : cacheSlots) {
        if (!slot.image || slot.tileX != tile.x || slot.tileY != tile.y || slot.scale != scale)
            continue;
        hit = true;
        slot.inUse = 1;
        if (deferred) {
            record.slot = &slot;
            record.hit = 1;
            record.uncached = 0;
            pending.push_back(record);
        }
        slot.stamp = ++clock;
        ++slot.useCount;
        return &slot;
    }

    TRenderCacheSlot* slot = chooseSlot(deferred);
    // The image is allocated before the slot is touched, so a failed resize leaves the old tile
    // whole and still findable.
    std::unique_ptr<CImage32> image;
    if (slot) {
        image = std::make_unique<CImage32>();
        if (!image->resize(tileSide, tileSide))
            slot = nullptr;
    }
    if (!slot) {
        if (deferred)
            pending.push_back(record);
        return nullptr;
    }
    slot->image = std::move(image);
    slot->tileX = tile.x;
    slot->tileY = tile.y;
    slot->scale = scale;
    slot->stamp = ++clock;
    slot->pass = pass;
    slot->useCount = 0;
    if (deferred) {
        record.slot = slot;
        record.uncached = 0;
        pending.push_back(record);
    }
    return slot;
}

void CMangaRenderCache::markAllUnused(uint8_t value)
{
    for (TRenderCacheSlot& slot : cacheSlots)
        slot.inUse = value;
}

void CMangaRenderCache::invalidateRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    for (TRenderCacheSlot& slot : cacheSlots) {
        if (!slot.image)
            continue;
        // Document size of one tile at the slot's own scale: at 0.5 a tile spans 512 document
        // pixels, so a change at x = 700 must reach the tile that starts at 512.
        const auto step = int32_t(double(tileSide) / slot.scale);
        TRect area(x, y, w, h);
        if (step > 0)
            area.alignOut(step);
        if (area.contains(slot.tileX, slot.tileY))
            slot.empty();
    }
}

void CMangaRenderCache::memoryBytes(int32_t& count, int64_t& bytes) const
{
    count = 0;
    bytes = 0;
    for (const TRenderCacheSlot& slot : cacheSlots)
        if (slot.image) {
            ++count;
            // Four bytes a pixel, so a full tile counts 262144 bytes and four tiles make 1 MiB.
            bytes += int64_t(slot.image->width) * slot.image->height * 4;
        }
}

double CMangaRenderCache::memoryMiB() const
{
    int32_t count = 0;
    int64_t bytes = 0;
    memoryBytes(count, bytes);
    return double(bytes) / 1048576.0;
}

} // namespace tolv
