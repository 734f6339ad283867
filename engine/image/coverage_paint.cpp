/*
 * Turns a coverage mask into a 32-bit image of one colour in which only the alpha varies from
 * pixel to pixel.
 */
#include "engine/image/coverage_paint.h"

#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace tolv {

namespace {

constexpr uint32_t coverageFull = 255;
constexpr uint32_t coverageRgbMask = 0x00ffffffu;
constexpr int coverageAlphaShift = 24;

} // namespace

bool paintCoverage(CImage32& dst, const CImage8& coverage, uint32_t colour)
{
    if (!dst.resize(coverage.width, coverage.height))
        return false;
    const uint32_t alpha = colour >> coverageAlphaShift;
    const uint32_t rgb = colour & coverageRgbMask;
    for (int32_t y = 0; y < coverage.height; ++y) {
        const uint8_t* in = pixelPtr(coverage, 0, y);
        uint32_t* out = dst.pixelPtr(0, y);
        for (int32_t x = 0; x < coverage.width; ++x) {
            // Adding 127 before the division rounds to nearest: coverage 128 with a colour alpha
            // of 200 gives (25600 + 127) / 255 = 100.
            const uint32_t a = (in[x] * alpha + coverageFull / 2) / coverageFull;
            out[x] = (a << coverageAlphaShift) | rgb;
        }
    }
    return true;
}

} // namespace tolv
