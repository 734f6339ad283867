/*
 * Works out image geometry and buffer sizes without touching pixels; stride and buffer size share
 * one row-length rule, so they agree.
 */
#include "engine/image/image_base.h"

#include <climits>
#include <cmath>

#include "engine/base/alloc_pixels.h"
#include "engine/base/numeric.h"
#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"

namespace tolv {

namespace {
int64_t baseRowBytes(int32_t w, double bytesPerPixel)
{
    // Rounds up so a partly used last byte counts: 9 pixels at 0.125 bytes take 2 bytes.
    return static_cast<int64_t>(std::ceil(static_cast<double>(w) * bytesPerPixel));
}
} // namespace

void CImageBase::setGeometry(int32_t w, int32_t h, double bytesPerPixel)
{
    width = w;
    height = h;
    stride = static_cast<int32_t>(baseRowBytes(w, bytesPerPixel));
    // Cleared first, so an object resized from square to oblong keeps no stale flags.
    powerOfTwo = 0;
    wrapMask = 0;
    if (w == h) {
        powerOfTwo = isPowerOfTwo(w) ? 1 : 0;
        // Usable as a bit mask only when powerOfTwo is set: side 64 gives 63, but side 100 gives
        // 99.
        wrapMask = w - 1;
    }
}

bool CImageBase::intersects(int32_t x, int32_t y, int32_t w, int32_t h) const
{
    TRect r(x, y, w, h);
    return clipRect(width, height, r);
}

uint64_t CImageBase::bufferBytes(int32_t w, int32_t h, double bytesPerPixel)
{
    if (w <= 0 || h <= 0)
        return 0;
    const uint64_t row = static_cast<uint64_t>(baseRowBytes(w, bytesPerPixel));
    // Checked before multiplying, so that no product of two int32 sizes can wrap.
    if (row == 0 || row > static_cast<uint64_t>(INT32_MAX) || static_cast<uint64_t>(h) > kMaxPixelBytes / row)
        return 0;
    return row * static_cast<uint64_t>(h);
}

} // namespace tolv
