/*
 * Converts packed colours to hue-based models and back, in doubles for HCY, HSV and HSL and in
 * whole numbers for a second HSV pair. Each forward conversion splits the word into channels and
 * finds the largest and smallest; greys leave early, before any division by their zero difference.
 * Each way back picks a sixth of the hue circle or evaluates a curve over it, then forces the
 * channels into bytes before packing them. No state is kept between calls, and the functions
 * returning bool return true on every path.
 */
#include "engine/pixel/colour_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tolv {

namespace {

// int(x * 255) truncated toward zero. Out-of-range or NaN input is held to 0..255 so that a
// caller's stray value can neither wrap a byte nor reach an undefined float-to-int cast.
int colourFractionToByte(double x)
{
    const double v = x * 255.0;
    // Negated so that NaN, for which every comparison is false, also ends up as 0.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<int>(v);
}

int colourClampByte(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, 0, 255));
}

void colourSplit(uint32_t colour, int& r, int& g, int& b)
{
    r = static_cast<int>((colour >> 16) & 0xff);
    g = static_cast<int>((colour >> 8) & 0xff);
    b = static_cast<int>(colour & 0xff);
}

void colourWriteRgb(uint32_t* pixel, int r, int g, int b)
{
    *pixel = (*pixel & 0xff000000u) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8)
        | static_cast<uint32_t>(b);
}

// Hue in degrees from fractions whose maximum and minimum differ; ties go to R, then G, then B.
double colourHueDegrees(double r, double g, double b, double mx, double mn)
{
    const double d = mx - mn;
    double hue;
    if (r == mx)
        hue = 60.0 * ((g - b) / d);
    else if (g == mx)
        hue = 60.0 * ((b - r) / d + 2.0);
    else
        hue = 60.0 * ((r - g) / d + 4.0);
    // Only the red case can be negative, when blue exceeds green: -60 up to 0 becomes 300 up to
    // 360.
    if (hue < 0.0)
        hue += 360.0;
    return hue;
}

// The six hue sectors as (R, G, B) picks from (v, t, p, q) = indices 0..3.
constexpr int colourSectorPick[6][3] = {
    {0, 1, 2}, {3, 0, 2}, {2, 0, 1}, {2, 3, 0}, {1, 2, 0}, {0, 2, 3},
};

} // namespace

void rgbToHcy(uint32_t colour, double& hue, double& chroma, double& luma)
{
    int ri, gi, bi;
    colourSplit(colour, ri, gi, bi);
    // Greys return with these values, and hcyToRgb treats either one as the mark of a grey.
    hue = -1.0;
    chroma = 0.0;
    // The weighted sum for white would give 0.9999999999999999.
    if (ri == 255 && gi == 255 && bi == 255) {
        luma = 1.0;
        return;
    }
    if (ri == 0 && gi == 0 && bi == 0) {
        luma = 0.0;
        return;
    }
    const double r = ri / 255.0;
    const double g = gi / 255.0;
    const double b = bi / 255.0;
    // Set before the grey test, so that a grey still reports its luma.
    luma = g * colourLumaG + r * colourLumaR + b * colourLumaB;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    if (mx == mn)
        return;
    chroma = mx - mn;
    if (r == mx)
        hue = (g - b) * 60.0 / chroma;
    else if (g == mx)
        hue = (b - r) * 60.0 / chroma + 120.0;
    else
        hue = (r - g) * 60.0 / chroma + 240.0;
    if (hue < 0.0)
        hue += 360.0;
}

void hcyToRgb(double hue, double chroma, double luma, int& r, int& g, int& b)
{
    if (chroma == 0.0 || hue == -1.0) {
        r = g = b = colourFractionToByte(luma);
        return;
    }
    const double s = hue / 60.0;
    const double sectorTrunc = std::trunc(s);
    // A NaN hue fails this test too. Hue 360 falls in sector 6 and gives black here, so the hue
    // has to stay below 360, as rgbToHcy delivers it.
    if (!(sectorTrunc >= 0.0 && sectorTrunc <= 5.0)) {
        r = g = b = 0;
        return;
    }
    const int sector = static_cast<int>(sectorTrunc);
    // The middle channel's share of the chroma: it climbs from 0 to 1 over an even sector and
    // falls back over an odd one. Hue 30 and hue 90 both give 0.5, hue 60 gives 1.
    const double f = 1.0 - std::fabs((s - 2 * (sector / 2)) - 1.0);
    const double x = chroma * f;

    // Channel order per sector as (max, middle, min); 0 = R, 1 = G, 2 = B.
    static constexpr int order[6][3] = {
        {0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}, {0, 2, 1},
    };
    static constexpr double weight[3] = {colourLumaR, colourLumaG, colourLumaB};
    const double wMx = weight[order[sector][0]];
    const double wMd = weight[order[sector][1]];

    double mx, md, mn;
    // The three weights add up to 1, so this is the smallest channel for which the weighted sum
    // equals luma at full chroma.
    const double m = luma - (wMx * chroma + wMd * x);
    if (m < 0.0) {
        // Pins the smallest channel at 0 and shrinks the chroma to luma / (wMx + wMd * f). Hue
        // 240, chroma 1, luma 0.055 gives m = -0.055 and k = 1 - 0.055 / 0.11 = 0.5, and blue at
        // 0.5 has luma 0.055 again.
        const double k = chroma + m / (wMx + wMd * f);
        mx = k;
        md = f * k;
        mn = 0.0;
    } else if (m + chroma > 1.0) {
        // Here the largest channel is pinned at 1 instead. Hue 240, chroma 1, luma 0.5 gives k =
        // 0.5 / 0.89, about 0.562, so red and green rise to about 0.438. The divisor is at least
        // the smallest channel's weight, so never 0.
        const double k = (1.0 - luma) / (1.0 - wMx - wMd * f);
        mn = luma - (wMx * k + wMd * f * k);
        mx = mn + k;
        md = mn + f * k;
    } else {
        mx = m + chroma;
        md = m + x;
        mn = m;
    }
    int channel[3];
    channel[order[sector][0]] = colourFractionToByte(mx);
    channel[order[sector][1]] = colourFractionToByte(md);
    channel[order[sector][2]] = colourFractionToByte(mn);
    r = channel[0];
    g = channel[1];
    b = channel[2];
}

bool pixelToHsv(uint32_t colour, double& hue, double& saturation, double& value)
{
    int ri, gi, bi;
    colourSplit(colour, ri, gi, bi);
    const double r = ri / 255.0;
    const double g = gi / 255.0;
    const double b = bi / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    value = mx;
    // Black would divide by zero, and its saturation of 0 also skips the hue division below.
    saturation = mx == 0.0 ? 0.0 : (mx - mn) / mx;
    hue = saturation == 0.0 ? 0.0 : colourHueDegrees(r, g, b, mx, mn);
    return true;
}

bool hsvToPixel(double hue, double saturation, double value, uint32_t* pixel)
{
    if (saturation == 0.0) {
        const int v = colourFractionToByte(value);
        colourWriteRgb(pixel, v, v, v);
        return true;
    }
    if (hue == 360.0)
        hue = 0.0;
    const double h = hue / 60.0;
    const double i = std::floor(h);
    // Sectors outside 0..5, and a NaN hue, write black; 360 itself was folded to 0 above.
    if (!(i >= 0.0 && i <= 5.0)) {
        colourWriteRgb(pixel, 0, 0, 0);
        return true;
    }
    const double f = h - i;
    // In the order v, t, p, q that colourSectorPick indexes. Hue 90 with saturation and value 1
    // has i = 1 and f = 0.5, so the picks {3, 0, 2} give 0.5, 1, 0, written as bytes 127, 255, 0.
    const double pqtv[4] = {
        value,
        (1.0 - (1.0 - f) * saturation) * value,
        (1.0 - saturation) * value,
        (1.0 - f * saturation) * value,
    };
    const int* pick = colourSectorPick[static_cast<int>(i)];
    colourWriteRgb(pixel, colourFractionToByte(pqtv[pick[0]]), colourFractionToByte(pqtv[pick[1]]),
                   colourFractionToByte(pqtv[pick[2]]));
    return true;
}

bool pixelToHsvFixed(uint32_t colour, int& hue, int& saturation, int& value)
{
    int r, g, b;
    colourSplit(colour, r, g, b);
    const int v = std::max({r, g, b});
    value = v;
    hue = 0;
    saturation = 0;
    if (v == 0)
        return true;
    const int d = v - std::min({r, g, b});
    saturation = d * 1000 / v;
    // Zero only when all channels are equal, since a difference of 1 at v = 255 already gives 3;
    // this keeps d from being 0 below.
    if (saturation == 0)
        return true;
    int h;
    if (r == v)
        h = (g - b) * 100 / d;
    else if (g == v)
        h = (b - r) * 100 / d + 200;
    else
        h = (r - g) * 100 / d + 400;
    // A sector spans 100 units up to here and 600 tenths of a degree after, so hues come out as
    // multiples of 6. Channels 255, 128, 0 give 12800 / 255 = 50, hence 300.
    h *= 6;
    if (h < 0)
        h += 3600;
    hue = h;
    return true;
}

bool hsvToPixelFixed(int hue, int saturation, int value, uint32_t* pixel)
{
    if (saturation == 0) {
        const int v = colourClampByte(value);
        colourWriteRgb(pixel, v, v, v);
        return true;
    }
    if (hue == 3600)
        hue = 0;
    const int sector = hue / 600;
    if (sector < 0 || sector > 5) {
        colourWriteRgb(pixel, 0, 0, 0);
        return true;
    }
    // 64-bit so that out-of-range saturation or value cannot overflow.
    const int64_t s = saturation;
    const int64_t v = value;
    // Hundredths of a sector, 0..99 for a valid hue; the division by 6 makes 900 and 905 both give
    // 50 in sector 1.
    const int64_t frac = hue / 6 - sector * 100;
    const int64_t f = frac * 10;
    // Each product is scaled back by 1000 with truncation. Hue 300, saturation 1000, value 200 has
    // f = 500 and yields 200, 100, 0 for R, G, B.
    const int64_t pqtv[4] = {
        v,
        (1000 - (1000 - f) * s / 1000) * v / 1000,
        (1000 - s) * v / 1000,
        (1000 - f * s / 1000) * v / 1000,
    };
    const int* pick = colourSectorPick[sector];
    colourWriteRgb(pixel, colourClampByte(pqtv[pick[0]]), colourClampByte(pqtv[pick[1]]),
                   colourClampByte(pqtv[pick[2]]));
    return true;
}

bool pixelToHsl(uint32_t colour, double& hue, double& lightness, double& saturation)
{
    int ri, gi, bi;
    colourSplit(colour, ri, gi, bi);
    const double r = ri / 255.0;
    const double g = gi / 255.0;
    const double b = bi / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    lightness = (mn + mx) * 0.5;
    if (mx == mn) {
        saturation = 0.0;
        hue = 0.0;
        return true;
    }
    // Neither divisor can be 0: a sum of 0 means black and a sum of 2 means white, and both
    // returned above as greys.
    saturation = lightness <= 0.5 ? (mx - mn) / (mn + mx) : (mx - mn) / (2.0 - (mn + mx));
    hue = colourHueDegrees(r, g, b, mx, mn);
    return true;
}

bool hslToPixel(double hue, double lightness, double saturation, uint32_t* pixel)
{
    if (saturation == 0.0) {
        const int l = colourFractionToByte(lightness);
        colourWriteRgb(pixel, l, l, l);
        return true;
    }
    // m2 is the largest channel and m1 the smallest, placed evenly around lightness; lightness 0.5
    // with saturation 1 gives 1 and 0.
    const double m2 =
        lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    // All three channels read the same curve, with red and blue shifted a third of a turn either
    // way.
    colourWriteRgb(pixel, colourFractionToByte(hslComponent(m1, m2, hue + 120.0)),
                   colourFractionToByte(hslComponent(m1, m2, hue)),
                   colourFractionToByte(hslComponent(m1, m2, hue - 120.0)));
    return true;
}

double hslComponent(double m1, double m2, double hue)
{
    // One turn is enough for hues of 0..360, because the shifts of 120 keep the argument within
    // -120..480.
    if (hue > 360.0)
        hue -= 360.0;
    else if (hue < 0.0)
        hue += 360.0;
    // The curve ramps up to 60, holds m2 to 180, ramps down to 240 and then stays at m1. For hue
    // 0, red reads 120 and gets m2, while green at 0 and blue at 240 get m1.
    if (hue < 60.0)
        return m1 + (m2 - m1) * hue / 60.0;
    if (hue < 180.0)
        return m2;
    if (hue < 240.0)
        return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    return m1;
}

} // namespace tolv
