#pragma once

#include <cstdint>

namespace tolv {

// Colour-space conversions. Colours are 0xAARRGGBB words; alpha is ignored on input and the
// "to pixel" functions keep the alpha of the pixel they write. Fractions become bytes by
// truncation, int(x * 255), never by rounding.

// The luma weights of hue / chroma / luma.
inline constexpr double colourLumaR = 0.3;
inline constexpr double colourLumaG = 0.59;
inline constexpr double colourLumaB = 0.11;

// Hue / chroma / luma with luma = 0.3 R + 0.59 G + 0.11 B. Hue in degrees, -1 for grey.
void rgbToHcy(uint32_t colour, double& hue, double& chroma, double& luma);
// Keeps the requested luma: a chroma the gamut cannot hold at that luma is lowered, never clipped
// per channel. Channels are 0..255.
void hcyToRgb(double hue, double chroma, double luma, int& r, int& g, int& b);

// Floating-point HSV: hue in degrees 0..360, saturation and value 0..1.
bool pixelToHsv(uint32_t colour, double& hue, double& saturation, double& value);
bool hsvToPixel(double hue, double saturation, double value, uint32_t* pixel);

// Integer HSV: hue in tenths of a degree (0..3599), saturation in thousandths, value 0..255.
bool pixelToHsvFixed(uint32_t colour, int& hue, int& saturation, int& value);
bool hsvToPixelFixed(int hue, int saturation, int value, uint32_t* pixel);

// HSL; note the argument order (hue, lightness, saturation).
bool pixelToHsl(uint32_t colour, double& hue, double& lightness, double& saturation);
bool hslToPixel(double hue, double lightness, double saturation, uint32_t* pixel);
double hslComponent(double m1, double m2, double hue);

} // namespace tolv
