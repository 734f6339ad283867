#pragma once

#include <cstdint>
#include <functional>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Alpha taken off 32-bit pixels by an 8-bit mask whose pixel (mx, my) lies over destination
// pixel (mx + dx, my + dy), inside the destination rectangle area only: PASTE_ERASE_ALPHA by the
// mask, PASTE_ERASE_ALPHA_OUTSIDE by its complement, at the record's opacity. The pixels end as
// blendRect8To32 with the same record over the mask under area leaves them, but the mask is
// walked by its tiles: a tile of one value that keeps the pixels is skipped and one that erases
// them fully fills the block with 0, so selections made of whole tiles cost no pixel kernel.
// touched, when given, grows by every block that may have changed (in destination pixels), and
// beforeChange, when given, is called with each such block before it changes (to save what it
// held). False when area misses the mask or the destination.
bool eraseByMaskBlocks32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage8>& mask, const TRect& area, TRect* touched = nullptr,
                         const std::function<void(const TRect&)>& beforeChange = {});

} // namespace tolv
