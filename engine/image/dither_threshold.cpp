#include "engine/image/dither_threshold.h"

#include <random>

#include "engine/image/image8.h"

namespace tolv {

namespace {
constexpr int32_t kDitherSize = 512;

// Built on first use, before any dab can read it; read-only afterwards, so worker threads
// may share it.
const CImage8& ditherTexture()
{
    static const CImage8 texture = [] {
        CImage8 t(kDitherSize, kDitherSize);
        std::minstd_rand random(1);
        for (int32_t y = 0; y < t.height; ++y)
            for (int32_t x = 0; x < t.width; ++x)
                t.setPixel(x, y, uint8_t(random()));
        return t;
    }();
    return texture;
}
} // namespace

uint8_t ditherThreshold(int32_t x, int32_t y)
{
    const CImage8& t = ditherTexture();
    // A texture that could not be allocated is 1 x 1: every position reads its one byte.
    return t.getPixel(x & (kDitherSize - 1) & t.wrapMask, y & (kDitherSize - 1) & t.wrapMask);
}

} // namespace tolv
