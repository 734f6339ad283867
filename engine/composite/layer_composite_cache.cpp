#include "engine/composite/layer_composite_cache.h"

#include <algorithm>

namespace tolv {

namespace {

// The cache slot of a job slot: a negative slot is the single-threaded one, slot 0.
int32_t layerCacheSlot(int32_t slot)
{
    return slot < 0 ? 0 : slot;
}

} // namespace

CLayerCompositeCache::CLayerCompositeCache()
{
    // No pass reads a slot's flag before setting it; starting them set costs one refill at most.
    std::fill(std::begin(cacheRefresh), std::end(cacheRefresh), uint8_t(1));
}

bool CLayerCompositeCache::getCacheFlag(int32_t slot) const
{
    return cacheRefresh[slot >= 0 && slot < cacheSlotCount ? slot : 0] != 0;
}

void CLayerCompositeCache::setCacheFlag(bool value, int32_t slot)
{
    cacheRefresh[slot >= 0 && slot < cacheSlotCount ? slot : 0] = value ? 1 : 0;
}

CImage32* CLayerCompositeCache::getCacheImage(int32_t slot)
{
    slot = layerCacheSlot(slot);
    return slot < cacheSlotCount ? &cacheImage[slot] : nullptr;
}

CImage32* CLayerCompositeCache::getClipCacheImage(int32_t slot)
{
    slot = layerCacheSlot(slot);
    return slot < cacheSlotCount ? &clipCacheImage[slot] : nullptr;
}

TRect* CLayerCompositeCache::getClipCacheRect(int32_t slot)
{
    slot = layerCacheSlot(slot);
    return slot < cacheSlotCount ? &clipCacheRect[slot] : nullptr;
}

} // namespace tolv
