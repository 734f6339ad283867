#include "engine/geometry/normalize_clip_rect.h"

#include <limits>

#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"

namespace tolv {

namespace {
// Flips one negative extent in 64 bits; an extent whose flip leaves 32-bit range stays negative
// and is clipped away.
void normalizeClipExtent(int32_t& origin, int32_t& extent)
{
    if (extent >= 0)
        return;
    const int64_t start = int64_t(origin) + extent;
    if (start < std::numeric_limits<int32_t>::min() || extent == std::numeric_limits<int32_t>::min())
        return;
    origin = int32_t(start);
    extent = -extent;
}
} // namespace

bool normalizeClipRect(int32_t width, int32_t height, int32_t& x, int32_t& y, int32_t& w, int32_t& h)
{
    normalizeClipExtent(x, w);
    normalizeClipExtent(y, h);
    TRect r(x, y, w, h);
    if (!clipRect(width, height, r))
        return false;
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
    return true;
}

} // namespace tolv
