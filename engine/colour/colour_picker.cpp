/*
 * Paints the two picker bitmaps into images whose own size sets the geometry, keeping no state
 * between calls. Both routines first draw edges and then fill the inside, mixing from the left
 * edge's shade towards the colour on the right. pickerBlend does the mixing, with an opacity from
 * 0 to 255.
 */
#include "engine/colour/colour_picker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/image/image32.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_bytes.h"

namespace tolv {

namespace {

constexpr uint32_t kPickerWhite = 0xffffffffu;
constexpr uint32_t kPickerBlack = 0xff000000u;

uint32_t pickerBlend(uint32_t under, uint32_t over, int32_t opacity)
{
    blendPixelNormal(pixelBytes(&under), pixelBytes(&over), uint8_t(std::clamp(opacity, 0, 255)));
    return under;
}

int32_t pickerRound(double v)
{
    return int32_t(std::round(v)); // half away from zero
}

} // namespace

void renderSvSquare(uint32_t hue, CImage32& image)
{
    const int32_t w = image.width;
    const int32_t h = image.height;
    image.fill(kPickerWhite);
    for (int32_t i = 1; i < h; ++i)
        image.blendPixelNormal(0, i, kPickerBlack, uint8_t(int32_t(double(i) / (h - 1) * 255)));
    for (int32_t j = 0; j < h; ++j) {
        image.setPixel(w - 1, j, hue);
        if (j >= 1)
            image.blendPixelNormal(w - 1, j, kPickerBlack, uint8_t(int32_t(double(j) / (h - 1) * 255)));
    }
    for (int32_t x = 0; x < w; ++x)
        image.setPixel(x, h - 1, kPickerBlack);
    // With a width of 1 the hue column has just covered this pixel, and with a height of 1 the
    // black row has, so the white corner is set again.
    image.setPixel(0, 0, kPickerWhite);
    for (int32_t j = 0; j < h; ++j) {
        const uint32_t left = image.getPixel(0, j);
        const uint32_t right = image.getPixel(w - 1, j);
        uint32_t* row = image.rowWrite(j);
        if (!row)
            continue;
        for (int32_t k = 1; k <= w - 2; ++k)
            row[k] = pickerBlend(left, right, int32_t(255 * int64_t(k) / w));
    }
}

void renderSvTriangle(uint32_t hue, CImage32& image, double scale)
{
    const int32_t width = image.width;
    const int32_t height = image.height;
    if (width <= 4 || height <= 4)
        return;
    image.fill(0);
    const int32_t side = std::min(width, height);
    const double cx = width / 2;
    const double cy = height / 2;
    // Distance from the centre to each corner of an equilateral triangle. A 200 x 200 image at
    // scale 1 gives r = 91, a left edge at x = 55 from y = 21 to 179, and the apex at (191, 100).
    const double r = (side - 18 * scale) / 2;
    const double rise = r * std::sin(M_PI / 3);
    const int32_t xL = pickerRound(cx - r / 2);
    const int32_t yT = pickerRound(cy - rise);
    const int32_t yB = pickerRound(cy + rise);
    const int32_t xA = pickerRound(cx + r);
    const int32_t yA = pickerRound(cy);
    const int32_t m = yB - yT + 1;
    const int32_t v = xA - xL + 1;
    if (m < 2 || v < 2)
        return;

    std::vector<uint32_t> left;
    left.reserve(size_t(m));
    for (int32_t y = yT; y <= yB; ++y) {
        const uint32_t c = pickerBlend(kPickerWhite, kPickerBlack, int32_t(double(y - yT) / m * 255));
        image.setPixel(xL, y, c);
        left.push_back(c);
    }

    const double step = double(yB - yA + 1) / v;
    double u = yB;
    for (int32_t x = xL; x < xA; ++x, u -= step)
        image.setPixel(x, int32_t(u), pickerBlend(hue, kPickerBlack, 255 - int32_t(double(x - xL) / v * 255)));

    // Each row of the left edge sends a ray to the apex. At column x the triangle begins sum
    // pixels below yT and is m - 2 * sum high, and the ray keeps its share of that height. Rays
    // overlap near the apex, so only pixels still transparent are written, which also preserves
    // the edges.
    for (int32_t row = yT; row < yB; ++row) {
        const uint32_t g = row == yB - 1 ? left.back() : left[size_t(int64_t(m - 1) * (row - yT) / m)];
        double sum = 0;
        for (int32_t x = xL; x <= xA; ++x) {
            const int32_t y = int32_t((m - 2 * sum) * (row - yT) / m + sum + yT);
            if (image.inside(x, y) && (image.getPixel(x, y) >> 24) == 0)
                image.setPixel(x, y, pickerBlend(g, hue, x == xA ? 255 : int32_t((x - xL) * 255 / v)));
            sum += (x == xL && row == yT) ? 1.0 : step;
        }
    }
}

} // namespace tolv
