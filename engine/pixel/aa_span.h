#pragma once

#include <cstdint>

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

// Clips the span to a row of length pixels and works out its end opacities from the
// fractional ends (truncated to 1/255) scaled by the opacity o. Returns false when no pixel
// is touched: a null or empty row, a span wholly outside it, or an end that is not a number.
// Ends outside the row are clipped before the fractions are taken, so an end opacity never
// exceeds o.
bool aaSpan(double x1, double x2, int32_t length, uint8_t o, TAASpan& span);

} // namespace tolv
