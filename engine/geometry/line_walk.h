#pragma once

#include <cmath>
#include <cstdint>

namespace tolv {

// Walks a line one pixel per step along its major axis from a to b (a <= b, both already
// clipped to the image along that axis), the minor coordinate starting at aMinor and moving by
// the slope. The first pixel is the one nearest to a; the count comes from the whole-pixel parts
// of the two ends. The minor coordinate is rounded to the nearest pixel (floor of + 0.5, so that
// a line just above or left of the image stays outside it), and pixels whose minor coordinate
// falls outside 0..minorExtent - 1 are skipped.
template <class Plot>
void drawLineWalk(double a, double aMinor, double b, double bMinor, int32_t minorExtent, Plot plot)
{
    const double slope = b == a ? 0.0 : (bMinor - aMinor) / (b - a);
    const int32_t count = static_cast<int32_t>(b) - static_cast<int32_t>(a) + 1;
    int32_t major = static_cast<int32_t>(a + 0.5);
    double minor = aMinor;
    for (int32_t i = 0; i < count; ++i, ++major, minor += slope) {
        const double nearest = std::floor(minor + 0.5);
        if (nearest >= 0.0 && nearest < static_cast<double>(minorExtent))
            plot(major, static_cast<int32_t>(nearest));
    }
}

} // namespace tolv
