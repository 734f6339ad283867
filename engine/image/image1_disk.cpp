/*
 * Draws a filled disk by deciding each pixel of its clipped bounding square. For larger radii,
 * corner distances in eighths of a pixel settle the pixels clearly inside or outside. The rest are
 * decided by counting sub-samples in integer arithmetic, one interval per sub-row.
 */
#include <cmath>
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"

namespace tolv {

namespace {

// Centres beyond this are refused before any conversion to int could overflow.
constexpr double diskCentreLimit = 1.0e8;

// The largest s with s * s < limit, for limit >= 1.
int64_t diskInnerSpan(int64_t limit)
{
    // The double square root may land on either side of the exact answer, so the two loops correct
    // it. A limit of 25 gives 4, since 5 * 5 is not below 25.
    int64_t s = static_cast<int64_t>(std::sqrt(static_cast<double>(limit - 1)));
    while (s > 0 && s * s >= limit)
        --s;
    while ((s + 1) * (s + 1) < limit)
        ++s;
    return s;
}

// Number of i in 0, step, 2 step ... below samples with -span <= base + i <= span.
int64_t diskCountInside(int64_t base, int64_t span, int64_t samples, int64_t step)
{
    int64_t lo = -span - base;
    int64_t hi = span - base;
    if (lo < 0)
        lo = 0;
    if (hi > samples - 1)
        hi = samples - 1;
    // This must come before the divisions: they truncate toward zero, so hi = -1 with step 2 would
    // give last = 0 and count a sample that is not inside.
    if (lo > hi)
        return 0;
    // Rounds lo up and hi down to multiples of step. Base -3, span 2, 8 samples and step 2 give lo
    // 1 and hi 5, so i = 2 and 4 count.
    const int64_t first = (lo + step - 1) / step;
    const int64_t last = hi / step;
    return last >= first ? last - first + 1 : 0;
}

int64_t diskSquare(int64_t v)
{
    return v * v;
}

} // namespace

bool CImage1::drawDisk(double cx, double cy, double r, const TDiskParam& param)
{
    // The comparisons are written so that a NaN fails them and is refused.
    if (!(r > 0.0 && r <= 1000.0) || !(std::fabs(cx) < diskCentreLimit) || !(std::fabs(cy) < diskCentreLimit))
        return false;
    const int32_t side = static_cast<int32_t>(2.0 * r + 2.0);
    TRect area(static_cast<int32_t>(cx - r), static_cast<int32_t>(cy - r), side, side);
    if (!clipRect(width, height, area))
        return false;

    const int64_t r8 = static_cast<int64_t>(8.0 * r);
    const int64_t c8x = static_cast<int64_t>(8.0 * cx);
    const int64_t c8y = static_cast<int64_t>(8.0 * cy);
    // Only a pixel's top-left corner is tested against this radius. The margin of 2 exceeds the
    // pixel's diagonal, so the whole pixel is inside when that corner is.
    const int64_t inner = r > 2.0 ? diskSquare(static_cast<int64_t>(8.0 * (r - 2.0))) : 0;
    const int64_t outer = r8 * r8;

    // Non-positive settings become 1, which keeps the divisions below from dividing by zero.
    const int64_t s = param.samples > 0 ? param.samples : 1;
    const int64_t stepX = param.stepX > 0 ? param.stepX : 1;
    const int64_t stepY = param.stepY > 0 ? param.stepY : 1;
    const int64_t sx0 = static_cast<int64_t>(static_cast<double>(s) * cx);
    const int64_t sy0 = static_cast<int64_t>(static_cast<double>(s) * cy);
    const int64_t rs = static_cast<int64_t>(static_cast<double>(s) * r);
    const int64_t limit = rs * rs;
    const int64_t perRow = (s + stepX - 1) / stepX;
    const int64_t total = perRow * ((s + stepY - 1) / stepY);

    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        const int64_t top = 8 * int64_t(y) - c8y;
        const int64_t top2 = diskSquare(top);
        const int64_t bottom2 = diskSquare(top + 8);
        const int64_t by = int64_t(y) * s - sy0;
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const int64_t left = 8 * int64_t(x) - c8x;
            if (r > 3.0) {
                const int64_t left2 = diskSquare(left);
                const int64_t right2 = diskSquare(left + 8);
                if (left2 + top2 < inner) {
                    setPixel(x, y, param.value);
                    continue;
                }
                // With all four corners outside, the disk can only bulge through an edge by a
                // shallow sliver, too little to set the pixel.
                if (left2 + top2 >= outer && right2 + top2 >= outer && left2 + bottom2 >= outer
                    && right2 + bottom2 >= outer)
                    continue;
            }
            // Each sub-row's inside samples form one run about the centre column: count it
            // from the run's half-width instead of testing every sample.
            const int64_t bx = int64_t(x) * s - sx0;
            int64_t inside = 0;
            for (int64_t j = 0; j < s; j += stepY) {
                const int64_t rowLimit = limit - diskSquare(by + j);
                // The test also meets diskInnerSpan's need for a limit of at least 1.
                if (rowLimit > 0)
                    inside += diskCountInside(bx, diskInnerSpan(rowLimit), s, stepX);
            }
            // With 64 samples, 32 inside give 127 and leave the pixel alone, while 33 give 131 and
            // set it.
            if (inside * 255 / total >= 128)
                setPixel(x, y, param.value);
        }
    }
    return true;
}

} // namespace tolv
