/*
 * Checks a cache of rendered 256 x 256 tiles: how a tile is matched to a slot, which slot is
 * reused when the cache is full, and how slots are emptied. A lookup returns a slot and reports
 * through hit whether that slot already held the tile. It also stamps the slot from a rising
 * clock, which puts the slots in order of last use. Deferred lookups are logged in a pending list
 * as well, and can come back without a slot.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/view/manga_render_cache.h"

using tolv::CMangaRenderCache;
using tolv::TRect;
using tolv::TRenderCacheSlot;

namespace {

TRenderCacheSlot* cacheLookup(CMangaRenderCache& cache, int32_t x, int32_t y, double scale, bool& hit,
                              bool deferred = false)
{
    return cache.lookup(TRect(x, y, 256, 256), 0, scale, hit, deferred, 0, 0);
}

} // namespace

TEST(RenderCache, TilesAreFoundByExactPositionAndScale)
{
    CMangaRenderCache cache;
    // Starting from true proves that a lookup sets hit to false even when the cache has no slots
    // to give.
    bool hit = true;
    EXPECT_EQ(cacheLookup(cache, 0, 0, 1.0, hit), nullptr);
    EXPECT_FALSE(hit);

    cache.resize(3);
    TRenderCacheSlot* half = cacheLookup(cache, 512, 0, 0.5, hit);
    ASSERT_NE(half, nullptr);
    EXPECT_FALSE(hit);
    ASSERT_NE(half->image, nullptr);
    EXPECT_EQ(half->image->width, 256);
    EXPECT_EQ(half->stamp, 1);

    // Scales must be equal, not merely close, so 0.499 gets a slot of its own. It takes stamp 2,
    // and the next lookup of the first tile takes stamp 3.
    TRenderCacheSlot* near = cacheLookup(cache, 512, 0, 0.499, hit);
    EXPECT_FALSE(hit);
    EXPECT_NE(near, half);
    EXPECT_EQ(cacheLookup(cache, 512, 0, 0.5, hit), half);
    EXPECT_TRUE(hit);
    EXPECT_EQ(half->stamp, 3);
    EXPECT_EQ(half->useCount, 1);
    EXPECT_EQ(half->inUse, 1);

    int32_t count = 0;
    int64_t bytes = 0;
    cache.memoryBytes(count, bytes);
    // The third slot has no image and is not counted. Two tiles of 256 x 256 pixels at 4 bytes are
    // 524288 bytes, or 0.5 MiB.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(bytes, 2 * 256 * 256 * 4);
    EXPECT_DOUBLE_EQ(cache.memoryMiB(), 0.5);
}

TEST(RenderCache, FullCacheTakesTheLeastRecentlyUsedSlotUnlessDeferred)
{
    CMangaRenderCache cache;
    cache.resize(2);
    bool hit = false;
    TRenderCacheSlot* a = cacheLookup(cache, 0, 0, 1.0, hit);
    TRenderCacheSlot* b = cacheLookup(cache, 256, 0, 1.0, hit);
    cacheLookup(cache, 0, 0, 1.0, hit); // a is now the more recent
    // The slot a was stamped 1 and then 3, while b still has 2, so b gives up its tile.
    EXPECT_EQ(cacheLookup(cache, 512, 0, 1.0, hit), b);
    EXPECT_EQ(b->tileX, 512);

    // Every slot was filled in this pass: a deferred lookup of a new tile gets none.
    cache.markAllUnused(0);
    EXPECT_EQ(cacheLookup(cache, 768, 0, 1.0, hit, true), nullptr);
    ASSERT_EQ(cache.pending.size(), 1u);
    EXPECT_EQ(cache.pending[0].slot, nullptr);
    EXPECT_EQ(cache.pending[0].uncached, 1);
    EXPECT_EQ(cache.pending[0].tile.x, 768);

    // A hit is recorded too; in a later pass the older unused slot can be taken.
    EXPECT_EQ(cacheLookup(cache, 0, 0, 1.0, hit, true), a);
    ASSERT_EQ(cache.pending.size(), 2u);
    EXPECT_EQ(cache.pending[1].hit, 1);
    cache.beginPass();
    EXPECT_EQ(cacheLookup(cache, 768, 0, 1.0, hit, true), b); // a is marked in use
    // beginPass keeps the pending list, so this third deferred lookup is entry 2.
    EXPECT_EQ(cache.pending[2].slot, b);
    EXPECT_EQ(cache.pending[2].uncached, 0);
}

TEST(RenderCache, InvalidateEmptiesTilesInsideTheAlignedRectangle)
{
    CMangaRenderCache cache;
    cache.resize(4);
    bool hit = false;
    TRenderCacheSlot* full = cacheLookup(cache, 256, 0, 1.0, hit);
    TRenderCacheSlot* farAway = cacheLookup(cache, 1024, 0, 1.0, hit);
    TRenderCacheSlot* reduced = cacheLookup(cache, 0, 0, 0.5, hit);
    // (300, 10, 5, 5) aligns out to 256 at scale 1 (256..511) and to 512 at scale 0.5 (0..511).
    cache.invalidateRect(300, 10, 5, 5);
    EXPECT_EQ(full->image, nullptr);
    // Position and scale go back to the empty values together with the image, so a later lookup
    // cannot match the slot by its old tile.
    EXPECT_EQ(full->tileX, TRenderCacheSlot::emptyTile);
    EXPECT_EQ(full->scale, TRenderCacheSlot::emptyScale);
    EXPECT_NE(farAway->image, nullptr);
    EXPECT_EQ(reduced->image, nullptr);

    cache.clear();
    // Clearing also restarts the clock, so stamps count from the beginning again.
    EXPECT_EQ(cache.clock, 0);
    EXPECT_EQ(farAway->image, nullptr);
    cache.resize(4);
    EXPECT_EQ(cache.slotCount(), 4);
    cache.resize(1);
    EXPECT_EQ(cache.slotCount(), 1);
    EXPECT_TRUE(cache.pending.empty());
}
