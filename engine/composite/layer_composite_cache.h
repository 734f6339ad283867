#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

namespace tolv {

// What the composite of the layer stack keeps on a layer between passes, one entry per job slot:
// a folder's composite with the flag that it must be recomputed, and a clipping base's image with
// the rectangle its group drew into. Compositing jobs run in at most cacheSlotCount slots at once.
class CLayerCompositeCache {
public:
    static constexpr int32_t cacheSlotCount = 12;

    CLayerCompositeCache();

    // The flags take slot 0 for any slot outside 0..11; the images and rectangles take slot 0 for
    // a negative slot and are null from slot 12 on.
    bool getCacheFlag(int32_t slot) const;
    void setCacheFlag(bool value, int32_t slot);
    CImage32* getCacheImage(int32_t slot);
    CImage32* getClipCacheImage(int32_t slot);
    TRect* getClipCacheRect(int32_t slot);

    // Per job slot: the composite cached in the slot must be recomputed.
    uint8_t cacheRefresh[cacheSlotCount];
    // Per job slot: a folder's composite, and a clipping base's image with its rectangle.
    CImage32 cacheImage[cacheSlotCount];
    CImage32 clipCacheImage[cacheSlotCount];
    TRect clipCacheRect[cacheSlotCount];
};

} // namespace tolv
