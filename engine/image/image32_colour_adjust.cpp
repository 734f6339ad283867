// Colour adjustments of 32-bit images, plain and through a selection mask.
#include "engine/image/image32.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image8.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/invert_pixel.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/pixel/pixel_value.h"
#include "engine/rows/row_loop.h"

namespace tolv {

namespace {

// fn(pixel) -> new pixel over every row.
template <class Fn>
void adjustEveryPixel(CImage32& image, Fn fn)
{
    for (int32_t y = 0; y < image.height; ++y)
        if (uint32_t* row = image.rowWrite(y))
            for (int32_t x = 0; x < image.width; ++x)
                row[x] = fn(row[x]);
}

// fn(pixel, mask value) -> new pixel over every row; false when the mask does not fit.
template <class Fn>
bool adjustEveryMaskedPixel(CImage32& image, const CImage8& mask, Fn fn)
{
    if (mask.width != image.width || mask.height != image.height)
        return false;
    for (int32_t y = 0; y < image.height; ++y) {
        uint32_t* row = image.rowWrite(y);
        const uint8_t* maskRow = mask.rowRead(y);
        if (row && maskRow)
            rowTransform(maskRow, row, image.width, fn);
    }
    return true;
}

// The adjusted colour, carrying the pixel's alpha, blended onto the pixel at the mask value.
uint32_t adjustBlendMasked(uint32_t pixel, uint32_t adjusted, uint8_t maskValue)
{
    if (maskValue != 0)
        blendPixelNormal(pixelBytes(&pixel), pixelBytes(&adjusted), maskValue);
    return pixel;
}

// Runs of equal pixels are common in layer tiles, so the last result is reused. Both cached
// adjustments map 0 to 0, which lets the cache start there.
template <class Fn>
class TAdjustMemo {
public:
    explicit TAdjustMemo(Fn fn) : fn_(fn) {}
    uint32_t operator()(uint32_t pixel)
    {
        if (pixel != lastIn_) {
            lastIn_ = pixel;
            lastOut_ = fn_(pixel);
        }
        return lastOut_;
    }

private:
    Fn fn_;
    uint32_t lastIn_ = 0;
    uint32_t lastOut_ = 0;
};

bool adjustHasAlpha(uint32_t pixel)
{
    return (pixel >> 24) != 0;
}

// Truncation toward zero that stays defined for NaN (0) and for any magnitude.
int64_t adjustTruncate(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int64_t>(std::clamp(v, -1e15, 1e15));
}

// Hue in 0 .. 360 for any shift: a negative or large shift goes round the wheel instead of
// leaving the range the HSL conversion reads.
double adjustWrapDegrees(double hue)
{
    hue = std::fmod(hue, 360.0);
    if (hue < 0.0)
        hue += 360.0;
    return hue >= 360.0 ? 0.0 : hue;
}

struct TAdjustHslFactors {
    double shift;
    double lightness;
    double saturation;
};

uint32_t adjustHslPixel(uint32_t pixel, const TAdjustHslFactors& f)
{
    double hue = 0.0;
    double lightness = 0.0;
    double saturation = 0.0;
    pixelToHsl(pixel, hue, lightness, saturation);
    hue = adjustWrapDegrees(hue + f.shift);
    lightness = std::clamp(lightness * f.lightness, 0.0, 1.0);
    saturation = std::clamp(saturation * f.saturation, 0.0, 1.0);
    hslToPixel(hue, lightness, saturation, &pixel);
    return pixel;
}

struct TAdjustHsvFactors {
    int64_t shift10; // tenths of a degree, 0..3599
    int64_t saturation;
    int64_t value;
};

TAdjustHsvFactors adjustHsvFactors(double shift, double saturationFactor, double valueFactor)
{
    const int64_t shift10 = adjustTruncate(shift * 10.0) % 3600;
    // Negative factors count as 0; the cap keeps the products within 64 bits.
    const auto factor = [](double f) { return std::clamp<int64_t>(adjustTruncate(f * 1000.0), 0, 1000000000); };
    return {shift10 < 0 ? shift10 + 3600 : shift10, factor(saturationFactor), factor(valueFactor)};
}

uint32_t adjustHsvFixedPixel(uint32_t pixel, const TAdjustHsvFactors& f)
{
    int hue = 0;
    int saturation = 0;
    int value = 0;
    pixelToHsvFixed(pixel, hue, saturation, value);
    // Below 0 the integer HSV conversion gives black; the shift was reduced to 0..3599 and the
    // hue is 0..3599, so one subtraction brings the sum round the wheel.
    int64_t h = hue + f.shift10;
    if (h >= 3600)
        h -= 3600;
    const int64_t s = std::min<int64_t>(f.saturation * saturation / 1000, 1000);
    const int64_t v = std::min<int64_t>(value * f.value / 1000, 255);
    hsvToPixelFixed(static_cast<int>(h), static_cast<int>(s), static_cast<int>(v), &pixel);
    return pixel;
}

// m = 255 sets the grey; otherwise each channel moves toward it by m / 255, truncated.
uint32_t adjustGreyMix(uint32_t pixel, uint32_t grey, uint32_t maskValue)
{
    if (maskValue == 255)
        return (pixel & 0xff000000u) | grey * 0x010101u;
    uint32_t out = pixel & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (pixel >> shift) & 0xffu;
        out |= ((maskValue * grey + (255u - maskValue) * c) / 255u) << shift;
    }
    return out;
}

uint32_t adjustGreyAverage(uint32_t pixel)
{
    return static_cast<uint32_t>(averageRGB(&pixel));
}

uint32_t adjustGreyLuminance(uint32_t pixel)
{
    return static_cast<uint32_t>(luminance(&pixel));
}

template <uint32_t (*Grey)(uint32_t)>
void adjustGrey(CImage32& image)
{
    adjustEveryPixel(image, [](uint32_t p) { return adjustHasAlpha(p) ? adjustGreyMix(p, Grey(p), 255) : p; });
}

template <uint32_t (*Grey)(uint32_t)>
bool adjustGreyMasked(CImage32& image, const CImage8& mask)
{
    return adjustEveryMaskedPixel(image, mask, [](uint32_t p, uint8_t m) {
        return adjustHasAlpha(p) && m != 0 ? adjustGreyMix(p, Grey(p), m) : p;
    });
}

struct TAdjustTables {
    const uint8_t* red;
    const uint8_t* green;
    const uint8_t* blue;

    bool valid() const { return red && green && blue; }
    uint32_t map(uint32_t p) const
    {
        return (p & 0xff000000u) | (uint32_t(red[(p >> 16) & 0xffu]) << 16) | (uint32_t(green[(p >> 8) & 0xffu]) << 8)
            | uint32_t(blue[p & 0xffu]);
    }
};

} // namespace

void CImage32::colorBalance(const TColorBalanceParam& params)
{
    TAdjustMemo memo([&params](uint32_t p) {
        colorBalancePixel(p, params);
        return p;
    });
    adjustEveryPixel(*this, [&memo](uint32_t p) { return adjustHasAlpha(p) ? memo(p) : p; });
}

bool CImage32::colorBalanceMasked(const CImage8& mask, const TColorBalanceParam& params)
{
    TAdjustMemo memo([&params](uint32_t p) {
        colorBalancePixel(p, params);
        return p;
    });
    return adjustEveryMaskedPixel(*this, mask, [&memo](uint32_t p, uint8_t m) {
        return adjustHasAlpha(p) && m != 0 ? adjustBlendMasked(p, memo(p), m) : p;
    });
}

void CImage32::adjustHsl(double hueShift, double lightnessFactor, double saturationFactor)
{
    const TAdjustHslFactors f{hueShift, lightnessFactor, saturationFactor};
    adjustEveryPixel(*this, [&f](uint32_t p) { return adjustHslPixel(p, f); });
}

bool CImage32::adjustHslMasked(const CImage8& mask, double hueShift, double lightnessFactor, double saturationFactor)
{
    const TAdjustHslFactors f{hueShift, lightnessFactor, saturationFactor};
    return adjustEveryMaskedPixel(*this, mask, [&f](uint32_t p, uint8_t m) {
        return m != 0 ? adjustBlendMasked(p, adjustHslPixel(p, f), m) : p;
    });
}

void CImage32::adjustHsvFixed(double hueShift, double saturationFactor, double valueFactor)
{
    const TAdjustHsvFactors f = adjustHsvFactors(hueShift, saturationFactor, valueFactor);
    TAdjustMemo memo([&f](uint32_t p) { return adjustHsvFixedPixel(p, f); });
    adjustEveryPixel(*this, [&memo](uint32_t p) { return memo(p); });
}

bool CImage32::adjustHsvFixedMasked(const CImage8& mask, double hueShift, double saturationFactor, double valueFactor)
{
    const TAdjustHsvFactors f = adjustHsvFactors(hueShift, saturationFactor, valueFactor);
    TAdjustMemo memo([&f](uint32_t p) { return adjustHsvFixedPixel(p, f); });
    return adjustEveryMaskedPixel(
        *this, mask, [&memo](uint32_t p, uint8_t m) { return m != 0 ? adjustBlendMasked(p, memo(p), m) : p; });
}

void CImage32::invert()
{
    adjustEveryPixel(*this, [](uint32_t p) {
        invertPixel(p, true);
        return p;
    });
}

bool CImage32::invertMasked(const CImage8& mask)
{
    return adjustEveryMaskedPixel(*this, mask, [](uint32_t p, uint8_t m) {
        invertPixel(p, m != 0);
        return p;
    });
}

void CImage32::greyByAverage()
{
    adjustGrey<adjustGreyAverage>(*this);
}

bool CImage32::greyByAverageMasked(const CImage8& mask)
{
    return adjustGreyMasked<adjustGreyAverage>(*this, mask);
}

void CImage32::greyByLuminance()
{
    adjustGrey<adjustGreyLuminance>(*this);
}

bool CImage32::greyByLuminanceMasked(const CImage8& mask)
{
    return adjustGreyMasked<adjustGreyLuminance>(*this, mask);
}

bool CImage32::applyTables(const uint8_t* redTable, const uint8_t* greenTable, const uint8_t* blueTable)
{
    const TAdjustTables tables{redTable, greenTable, blueTable};
    if (!tables.valid())
        return false;
    adjustEveryPixel(*this, [&tables](uint32_t p) { return tables.map(p); });
    return true;
}

bool CImage32::applyTablesMasked(const CImage8& mask, const uint8_t* redTable, const uint8_t* greenTable,
                                 const uint8_t* blueTable)
{
    const TAdjustTables tables{redTable, greenTable, blueTable};
    if (!tables.valid())
        return false;
    return adjustEveryMaskedPixel(
        *this, mask, [&tables](uint32_t p, uint8_t m) { return m != 0 ? adjustBlendMasked(p, tables.map(p), m) : p; });
}

} // namespace tolv
