/*
 * Builds the halftone pattern and condenses it into one threshold per pixel of its repeat, so that
 * isSet needs only a comparison.
 */
#include "engine/image/dither.h"

namespace tolv {

namespace {

constexpr int32_t kDitherNever = 255;

} // namespace

void TDither::TPeriod::set(int32_t n)
{
    length = uint32_t(n < 1 ? 1 : n);
    magic = length == 1 ? 0 : UINT64_MAX / length + 1;
}

TDither::TDither()
{
    pattern.build(CHalftonePattern::modeCircle, frequency, resolution);
    periodX_.set(pattern.repeatWidth());
    periodY_.set(pattern.repeatHeight());
    const int32_t w = int32_t(periodX_.length);
    const int32_t h = int32_t(periodY_.length);
    thresholds_.assign(size_t(w) * size_t(h), uint8_t(kDitherNever));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // The lowest density 1..254 that sets the pixel, found by halving; 255 sets every pixel.
            int32_t lo = 1;
            // Halving relies on a pixel staying set at every density above the first that sets it.
            // mid never exceeds 254, so a pixel that none of the probed densities sets ends with
            // 255.
            int32_t hi = kDitherNever;
            while (lo < hi) {
                const int32_t mid = (lo + hi) / 2;
                uint8_t bit = 0;
                pattern.sample(bit, x, y, mid);
                if (bit & 1)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            thresholds_[size_t(y) * size_t(w) + size_t(x)] = uint8_t(lo);
        }
    }
}

} // namespace tolv
