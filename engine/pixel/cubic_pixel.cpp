/*
 * Interpolates one pixel from four neighbours by cubic convolution. cubicPixel turns its fraction
 * into four weights and passes them to the weighted form, which samplers can also call directly
 * with weights from cubicWeights. The weighted forms sum in float, convert through cubicTruncate
 * and then clamp to the inputs' own range.
 */
#include "engine/pixel/cubic_pixel.h"

#include <algorithm>
#include <cmath>

namespace tolv {

float cubicWeight(float x)
{
    const float a = std::fabs(x);
    if (a <= 1.0f)
        return 1.25f * a * a * a - 2.25f * a * a + 1.0f;
    if (a <= 2.0f)
        return -0.75f * a * a * a + 3.75f * a * a - 6.0f * a + 3.0f;
    return 0.0f;
}

namespace {

int32_t cubicChannel(const uint32_t* p, int32_t shift)
{
    return int32_t((p[0] >> shift) & 0xff);
}

// Truncation toward zero of a weighted sum; sums are bounded by 4 x 255 x 255 x the largest
// weight, far inside int32.
int32_t cubicTruncate(float v)
{
    return int32_t(v + 0.45f);
}

} // namespace

void cubicWeights(float t, float* w)
{
    // At t = 0.5 the weights are -0.09375, 0.59375, 0.59375 and -0.09375, which add up to 1.
    w[0] = cubicWeight(t + 1.0f);
    w[1] = cubicWeight(t);
    w[2] = cubicWeight(1.0f - t);
    w[3] = cubicWeight(2.0f - t);
}

uint32_t cubicPixel(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, float t)
{
    const uint32_t p[4] = {p0, p1, p2, p3};
    float w[4];
    cubicWeights(t, w);
    return cubicPixelWeighted(p, w);
}

uint32_t cubicPixelWeighted(const uint32_t* p, const float* w)
{
    if (p[0] == p[1] && p[1] == p[2] && p[2] == p[3])
        return p[0];
    int32_t alpha[4];
    for (int32_t i = 0; i < 4; ++i)
        alpha[i] = cubicChannel(&p[i], 24);
    const bool opaque = alpha[0] == 255 && alpha[1] == 255 && alpha[2] == 255 && alpha[3] == 255;

    int32_t out[4];
    int32_t a = 255;
    if (!opaque) {
        float sum = 0.0f;
        for (int32_t i = 0; i < 4; ++i)
            sum += w[i] * float(alpha[i]);
        a = cubicTruncate(sum);
    }
    out[3] = a;
    for (int32_t c = 0; c < 3; ++c) {
        float sum = 0.0f;
        for (int32_t i = 0; i < 4; ++i) {
            const float v = float(cubicChannel(&p[i], c * 8));
            sum += opaque ? w[i] * v : w[i] * v * float(alpha[i]);
        }
        const int32_t v = cubicTruncate(sum);
        // The sum holds colour times alpha, so the interpolated alpha divides it out again; an
        // alpha of 0 skips the division. Colour 200 with alphas 255, 255, 0, 0 at t = 0.5 gives
        // 25500 / 127 = 200.
        out[c] = opaque || a == 0 ? v : v / a;
    }
    uint32_t result = 0;
    for (int32_t c = 0; c < 4; ++c) {
        int32_t lo = 255;
        int32_t hi = 0;
        for (int32_t i = 0; i < 4; ++i) {
            lo = std::min(lo, cubicChannel(&p[i], c * 8));
            hi = std::max(hi, cubicChannel(&p[i], c * 8));
        }
        // Clamping comes before the shift because the negative weights can take out[c] below 0 or
        // above 255, which would spill into the other channels.
        result |= uint32_t(std::clamp(out[c], lo, hi)) << (c * 8);
    }
    return result;
}

uint8_t cubicPixelWeighted(const uint8_t* p, const float* w)
{
    float sum = 0.0f;
    for (int32_t i = 0; i < 4; ++i)
        sum += w[i] * float(p[i]);
    const int32_t lo = std::min(std::min(p[0], p[1]), std::min(p[2], p[3]));
    const int32_t hi = std::max(std::max(p[0], p[1]), std::max(p[2], p[3]));
    return uint8_t(std::clamp(cubicTruncate(sum), lo, hi));
}

} // namespace tolv
