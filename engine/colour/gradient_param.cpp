/*
 * Maps a pixel to one of 65536 gradient table entries. prepare() reduces the parameters to a start
 * point, a unit direction and a length, rawIndex() measures a pixel against them, and foldIndex()
 * brings the result into 16 bits. prepare() has to return true before pixels are looked up.
 */
#include "engine/colour/gradient_param.h"

#include <cmath>

namespace tolv {

namespace {

// Whole-pixel part of a coordinate, held to the integer range.
double gradientWholePixel(double v)
{
    return std::trunc(v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v);
}

} // namespace

bool CGradientGeometry::prepare(const TGradientParam& param)
{
    if (!std::isfinite(param.startX) || !std::isfinite(param.startY) || !std::isfinite(param.endX)
        || !std::isfinite(param.endY))
        return false;
    startX_ = gradientWholePixel(param.startX);
    startY_ = gradientWholePixel(param.startY);
    const double dx = gradientWholePixel(param.endX) - startX_;
    const double dy = gradientWholePixel(param.endY) - startY_;
    length_ = std::sqrt(dx * dx + dy * dy);
    shape_ = param.shape;
    repeat_ = param.repeat;
    // Leaving here keeps the divisions below, and the one in rawIndex(), away from a zero length.
    if (length_ == 0)
        return false;
    unitX_ = dx / length_;
    unitY_ = dy / length_;
    return true;
}

int64_t CGradientGeometry::rawIndex(int32_t x, int32_t y) const
{
    if (length_ == 0)
        return 0;
    const double px = x - startX_;
    const double py = y - startY_;
    double along = 0;
    // From (100, 100) to (200, 150), pixel (150, 125) lies halfway along and gets raw index 32767.
    if (shape_ == 0)
        along = px * unitX_ + py * unitY_;
    else if (shape_ == 1)
        along = std::sqrt(px * px + py * py);
    else
        return 0;
    // Held well inside 64 bits before the conversion; far pixels still fold correctly for every
    // distance an image can have.
    const double v = along / length_ * 65535;
    constexpr double kLimit = 4611686018427387904.0; // 2^62
    return int64_t(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
}

uint16_t CGradientGeometry::foldIndex(int64_t raw, int32_t repeat)
{
    if (repeat == 1)
        return uint16_t(uint64_t(raw) & 0xffff);
    if (repeat == 2) {
        // Negating as unsigned stays defined even for the lowest 64-bit value.
        const uint64_t m = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
        const uint16_t k = uint16_t(m & 0xffff);
        // Odd periods run backwards: raw 65636 has k = 100 and gives 65435.
        return ((m >> 16) & 1) ? uint16_t(65535 - k) : k;
    }
    return raw < 0 ? 0 : raw >= 65535 ? 65535 : uint16_t(raw);
}

} // namespace tolv
