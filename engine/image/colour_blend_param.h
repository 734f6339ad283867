#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

class CImage8;
class CImage32;

// A solid colour painted through 8-bit coverage onto a 32-bit image by a coverage op of
// blendRowByMode (op 40 by default: normal blending with full alpha handling, so transparent
// pixels take the colour). A clip rectangle that is not null further limits the destination.
struct TColorBlendParam {
    PasteOp op = PASTE_NORMAL_ALPHA;
    uint8_t opacity = 255;
    uint32_t color = 0xff000000u;
    TRect clip;

    // The whole coverage image, or its (sx, sy, w, h) part, with its top-left at (x, y), clipped
    // to both images. False when nothing overlaps.
    bool paintCoverage(CImage32& dst, int32_t x, int32_t y, const CImage8& cover) const;
    bool paintCoverage(CImage32& dst, int32_t x, int32_t y, const CImage8& cover, int32_t sx, int32_t sy, int32_t w,
                       int32_t h) const;
};

} // namespace tolv
