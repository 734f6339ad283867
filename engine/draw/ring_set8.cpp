/*
 * Builds rings by painting ever smaller discs over one another.
 */
#include "engine/draw/ring_set8.h"

#include "engine/geometry/disc_param.h"
#include "engine/image/image8.h"

namespace tolv {

bool drawRingSet(CImage8& mask, double cx, double cy, double r)
{
    TDiscParam disc;
    disc.value = 255;
    if (!mask.fillCircle(cx, cy, r, disc))
        return false;
    // Must run from large to small: for r = 60 the radii are 50, 40, 30, 20 and 10.
    for (int step = 5; step >= 1; --step) {
        disc.value = step % 2 == 1 ? 0 : 255;
        mask.fillCircle(cx, cy, r * step / 6, disc);
    }
    return true;
}

} // namespace tolv
