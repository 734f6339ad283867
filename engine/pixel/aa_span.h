#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

namespace tolv {

// The pixels of a row that a span [x1, x2) touches, with the opacity of its two end pixels:
// every pixel strictly between first and last takes the full opacity. When first equals last
// the one pixel takes firstOpacity.
struct TAASpan {
    int32_t first = 0;
    int32_t last = -1;
    uint8_t firstOpacity = 0;
    uint8_t lastOpacity = 0;
};

// The whole part of an x in [0, length): a conversion, exact there, costs far less than std::trunc,
// which the base instruction set leaves to a library call.
inline double aaSpanWhole(double x)
{
    return static_cast<double>(static_cast<int32_t>(x));
}

// int(f × 255) of the fractional part f of an x in [0, length): the covered share of a pixel in 1/255.
inline int32_t aaSpanFraction255(double x)
{
    return static_cast<int32_t>((x - aaSpanWhole(x)) * 255.0);
}

// Clips the span to a row of length pixels and works out its end opacities from the
// fractional ends (truncated to 1/255) scaled by the opacity o. Returns false when no pixel
// is touched: a null or empty row, a span wholly outside it, or an end that is not a number.
// Ends outside the row are clipped before the fractions are taken, so an end opacity never
// exceeds o. Inline: fills work out a span on every sample row.
inline bool aaSpan(double x1, double x2, int32_t length, uint8_t o, TAASpan& span)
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
            : static_cast<uint32_t>(static_cast<int32_t>((x2 - aaSpanWhole(x2) - (x1 - aaSpanWhole(x1))) * 255.0));
        span.firstOpacity = static_cast<uint8_t>(share * o / 255);
        span.lastOpacity = span.firstOpacity;
        return true;
    }
    span.firstOpacity = static_cast<uint8_t>(leftShare * o / 255);
    span.lastOpacity = clippedRight ? o : static_cast<uint8_t>(o * static_cast<uint32_t>(aaSpanFraction255(x2)) / 255);
    return true;
}

} // namespace tolv
