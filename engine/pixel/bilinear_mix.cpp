#include "engine/pixel/bilinear_mix.h"

#include "engine/pixel/bilinear_weights.h"

namespace tolv {

namespace {

// n / d truncated, for n < 2^24 and 0 < d <= 65025, by one double multiply: a quotient that is
// not whole lies at least 1 / d below the next integer, far more than the rounding error and
// the nudge, so the floor is exact.
uint32_t bilinearQuotient(uint32_t n, uint32_t d)
{
    return uint32_t(double(n) * (1.0 / double(d)) + 1e-7);
}

} // namespace

uint8_t bilinearMixBytes(const uint8_t* p, int64_t x, int64_t y)
{
    const TBilinearWeights k = bilinearWeights(uint32_t(x >> 8) & 255, uint32_t(y >> 8) & 255);
    const uint32_t sum = p[0] * k.w00 + p[1] * k.w10 + p[2] * k.w01 + p[3] * k.w11;
    return uint8_t(sum / 255);
}

uint32_t bilinearMixPixels(const uint32_t* p, int64_t x, int64_t y)
{
    // Four equal pixels give themselves: the weights sum to 255.
    if (p[0] == p[1] && p[0] == p[2] && p[0] == p[3])
        return (p[0] >> 24) ? p[0] : 0;
    const TBilinearWeights k = bilinearWeights(uint32_t(x >> 8) & 255, uint32_t(y >> 8) & 255);
    const uint32_t w[4] = {k.w00, k.w10, k.w01, k.w11};
    uint32_t sumC = 0;
    uint32_t sumB = 0;
    uint32_t sumG = 0;
    uint32_t sumR = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = (p[i] >> 24) * w[i];
        sumC += c;
        sumB += c * (p[i] & 255);
        sumG += c * ((p[i] >> 8) & 255);
        sumR += c * ((p[i] >> 16) & 255);
    }
    if (sumC == 0)
        return 0;
    return ((sumC / 255) << 24) | (bilinearQuotient(sumR, sumC) << 16) | (bilinearQuotient(sumG, sumC) << 8)
        | bilinearQuotient(sumB, sumC);
}

} // namespace tolv
