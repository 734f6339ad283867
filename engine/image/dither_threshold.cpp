#include "engine/image/dither_threshold.h"

#include "engine/base/elapsed_clock.h"
#include "engine/base/random.h"
#include "engine/image/image8.h"

namespace tolv {

namespace {
constexpr int32_t kDitherSize = 512;

void ditherFill(CImage8& t)
{
    seedRandom(uint32_t(elapsedMsec()));
    t.resize(kDitherSize, kDitherSize);
    for (int32_t y = 0; y < t.height; ++y)
        for (int32_t x = 0; x < t.width; ++x)
            t.setPixel(x, y, uint8_t(randomValue()));
}

// Seeded on first use, before any dab can read it; afterwards only reseeded between batches, so
// worker threads may share it.
CImage8& ditherTexture()
{
    static CImage8 texture = [] {
        CImage8 t;
        ditherFill(t);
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

void seedDitherTexture()
{
    ditherFill(ditherTexture());
}

} // namespace tolv
