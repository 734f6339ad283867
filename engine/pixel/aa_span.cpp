#include "engine/pixel/aa_span.h"

#include <cmath>
#include <utility>

namespace tolv {

namespace {

// int(f × 255) of the fractional part f of a non-negative x: the covered share of a pixel in 1/255.
inline int32_t aaSpanFraction255(double x)
{
    return static_cast<int32_t>((x - std::trunc(x)) * 255.0);
}

} // namespace

bool aaSpan(double x1, double x2, int32_t length, uint8_t o, TAASpan& span)
{
    if (length <= 0 || std::isnan(x1) || std::isnan(x2))
        return false;
    if (x1 > x2)
        std::swap(x1, x2);
    if (x2 < 0.0 || x1 >= static_cast<double>(length))
        return false;

    // A left end before the row covers pixel 0 from its start; a right end at or past the row
    // end covers the last pixel to its end.
    if (x1 < 0.0)
        x1 = 0.0;
    const bool clippedRight = x2 >= static_cast<double>(length);
    const int32_t left = static_cast<int32_t>(x1);
    span.first = left;
    span.last = clippedRight ? length - 1 : static_cast<int32_t>(x2);

    const uint32_t leftShare = 255u - static_cast<uint32_t>(aaSpanFraction255(x1));
    if (span.first == span.last) {
        const uint32_t share = clippedRight
            ? leftShare
            : static_cast<uint32_t>(static_cast<int32_t>((x2 - std::trunc(x2) - (x1 - std::trunc(x1))) * 255.0));
        span.firstOpacity = static_cast<uint8_t>(share * o / 255);
        span.lastOpacity = span.firstOpacity;
        return true;
    }
    span.firstOpacity = static_cast<uint8_t>(leftShare * o / 255);
    span.lastOpacity = clippedRight ? o : static_cast<uint8_t>(o * static_cast<uint32_t>(aaSpanFraction255(x2)) / 255);
    return true;
}

} // namespace tolv
