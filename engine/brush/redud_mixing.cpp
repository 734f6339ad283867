/*
 * Keeps the running paint of a stroke in a TRedudMix and adds small helpers for averaging pixels
 * and sizing brush tips. An init function has to run first, since mixFour32 and mixFour8 move the
 * channels on from their previous values and pull them back towards the base. mixColour and mixInk
 * cut the channels to bytes without changing the mix, so fractions carry over from one dab to the
 * next. The 8-bit path works on c0 alone.
 */
#include "engine/brush/redud_mixing.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/rect.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

double mixChannel(uint32_t colour, int32_t shift)
{
    return double((colour >> shift) & 0xff);
}

uint32_t mixByte(double v)
{
    // The negated test also sends NaN to 0, ahead of an integer conversion that has no defined
    // result for it. Fractions are cut: 254.9 gives 254.
    if (!(v > 0.0))
        return 0;
    return uint32_t(std::min(255, int32_t(v)));
}

} // namespace

void initMix32(TRedudMix& mix, uint32_t sampled, uint32_t brush, double ratio)
{
    mix.base = brush;
    // Sample alpha 128 at ratio 0.5 gives k = 0.251, so brush red 200 and sample red 100 start at
    // about 174.9.
    const double k = mixChannel(sampled, 24) / 255.0 * ratio;
    mix.c0 = mixChannel(brush, 16) + (mixChannel(sampled, 16) - mixChannel(brush, 16)) * k;
    mix.c1 = mixChannel(brush, 8) + (mixChannel(sampled, 8) - mixChannel(brush, 8)) * k;
    mix.c2 = mixChannel(brush, 0) + (mixChannel(sampled, 0) - mixChannel(brush, 0)) * k;
}

void initMix8(TRedudMix& mix, uint32_t sampled, uint32_t brush, double ratio)
{
    const uint32_t ink = uint32_t(255 - luminance(&brush));
    mix.base = (brush & 0xff00ffffu) | (ink << 16);
    mix.c0 = ink + (mixChannel(sampled, 16) - ink) * ratio;
}

void mixFour32(TRedudMix& mix, const uint32_t* colours, double mixing, double refill)
{
    double sumA = 0;
    double sumR = 0;
    double sumG = 0;
    double sumB = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const double a = mixChannel(colours[i], 24);
        sumA += a;
        sumR += mixChannel(colours[i], 16) * a;
        sumG += mixChannel(colours[i], 8) * a;
        sumB += mixChannel(colours[i], 0) * a;
    }
    // Without alpha the quotient would be NaN and would survive the multiplication by m = 0 below;
    // with 0.0 the channel moves by the refill alone.
    const double sampled[3] = {sumA > 0 ? sumR / sumA : 0.0, sumA > 0 ? sumG / sumA : 0.0,
                               sumA > 0 ? sumB / sumA : 0.0};
    const double m = sumA / 4.0 / 255.0;
    double* channels[3] = {&mix.c0, &mix.c1, &mix.c2};
    for (int32_t c = 0; c < 3; ++c) {
        // Channel 200, sample 100, mixing 0.5 and m = 0.5 give p = 175; base 200 at refill 0.2
        // then gives 180.
        const double p = (sampled[c] - *channels[c]) * mixing * m + *channels[c];
        *channels[c] = (mixChannel(mix.base, 16 - 8 * c) - p) * refill + p;
    }
}

void mixFour8(TRedudMix& mix, const uint32_t* values, double mixing, double refill)
{
    double sum = 0;
    for (int32_t i = 0; i < 4; ++i)
        sum += mixChannel(values[i], 16);
    const double p = (sum / 4.0 - mix.c0) * mixing + mix.c0;
    mix.c0 = (mixChannel(mix.base, 16) - p) * refill + p;
}

uint32_t mixColour(const TRedudMix& mix)
{
    return 0xff000000u | (mixByte(mix.c0) << 16) | (mixByte(mix.c1) << 8) | mixByte(mix.c2);
}

uint8_t mixInk(const TRedudMix& mix)
{
    return uint8_t(mixByte(mix.c0));
}

uint32_t averageColour32(const CImageTile<CImage32>& image, const TPointList& points)
{
    uint64_t sumA = 0;
    uint64_t sumR = 0;
    uint64_t sumG = 0;
    uint64_t sumB = 0;
    for (const TPoint2& p : points) {
        // NaN and far points are skipped because they do not convert to int32_t. They still count
        // in points.size(), so they lower the mean alpha as transparent pixels do.
        if (!(std::fabs(p.x) < 1e9) || !(std::fabs(p.y) < 1e9))
            continue;
        const uint32_t c = image.getPixel32(int32_t(p.x), int32_t(p.y));
        const uint64_t a = c >> 24;
        sumA += a;
        sumR += ((c >> 16) & 0xff) * a;
        sumG += ((c >> 8) & 0xff) * a;
        sumB += (c & 0xff) * a;
    }
    // Also covers an empty list, so neither division below meets a zero.
    if (sumA == 0)
        return 0;
    const uint64_t alpha = sumA / points.size();
    return uint32_t(alpha << 24 | (sumR / sumA) << 16 | (sumG / sumA) << 8 | (sumB / sumA));
}

uint8_t averageValue8(const CImageTile<CImage8>& image, const TPointList& points)
{
    if (points.empty())
        return 0;
    uint64_t sum = 0;
    for (const TPoint2& p : points) {
        if (std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9)
            sum += image.getPixel8(int32_t(p.x), int32_t(p.y));
    }
    return uint8_t(sum / points.size());
}

double scatterDensity(const TBrushParamTable& params, int32_t index)
{
    const double v = params.value[index];
    // The second term starts from 0 at 70, so the curve has no jump there: 70 gives 17.5 and 100
    // gives 115.
    return v < 70 ? 0.25 * v : 0.25 * v + 3.0 * (v - 70);
}

bool isDarkColour(uint32_t colour)
{
    return ((colour & 0xff) + ((colour >> 8) & 0xff) + ((colour >> 16) & 0xff)) / 3 < 128;
}

uint8_t inkOfColour(uint32_t colour)
{
    return uint8_t(255 - ((colour & 0xff) + ((colour >> 8) & 0xff) + ((colour >> 16) & 0xff)) / 3);
}

int32_t tipLevel(double g, double& factor)
{
    factor = g;
    if (g > 0.5)
        return 0;
    int32_t level = 1;
    // g = 0.2 stops at level 2 with factor 0.8; g = 0.001 stops at the cap of 7 with factor 0.128.
    while (level < 7 && g <= std::pow(0.5, level + 1))
        ++level;
    factor = g * std::pow(2.0, level);
    return level;
}

void rotatedTipSize(int32_t width, int32_t height, double scale, double angle, int32_t& outWidth, int32_t& outHeight)
{
    double w = 0;
    double h = 0;
    TRect(0, 0, width, height).rotatedSize(angle, w, h);
    const auto side = [scale](double v) {
        // A scaled side of 10.2 becomes 11, then 12, then 14.
        int32_t n = int32_t(std::ceil(v * scale));
        if (n % 2 != 0)
            ++n;
        return n + 2;
    };
    outWidth = side(w);
    outHeight = side(h);
}

} // namespace tolv
