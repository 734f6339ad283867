#include "engine/rows/alpha_run.h"

#include <cstring>

#include "engine/pixel/pixel_vectors.h"

namespace tolv {

TAlphaRun alphaRunKind(const uint32_t* px, int32_t count)
{
    using U = TPixelVec4::u32;
    const uint32_t first = px[0] & 0xff000000u;
    if (first != 0 && first != 0xff000000u)
        return TAlphaRun::mixed;
    int32_t i = 0;
    // Groups of 32 pixels, tested once each: the alpha bytes that differ from the first pixel's
    // gathered by OR into four lanes, then into one word.
    for (; i + 32 <= count; i += 32) {
        U differ{};
        for (int32_t j = 0; j < 32; j += 4) {
            U v;
            std::memcpy(&v, px + i + j, sizeof v);
            differ |= v ^ first;
        }
        if ((differ[0] | differ[1] | differ[2] | differ[3]) >> 24)
            return TAlphaRun::mixed;
    }
    for (; i < count; ++i) {
        if ((px[i] ^ first) >> 24)
            return TAlphaRun::mixed;
    }
    return first ? TAlphaRun::opaque : TAlphaRun::clear;
}

} // namespace tolv
