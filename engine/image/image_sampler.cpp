/*
 * Reads pixel values from images at 16.16 positions and draws one image, rotated and scaled, into
 * another. The public overloads pick a pixel type and, where needed, a mixing function, then
 * forward to templates shared by the 32-bit and 8-bit formats. Drawing works backwards from the
 * destination: each row start is mapped into the source in floating point, and the rest of the row
 * is stepped in fixed point. No state is kept between calls.
 */
#include "engine/image/image_sampler.h"

#include <cmath>

#include "engine/geometry/normalize_clip_rect.h"
#include "engine/pixel/bilinear_mix.h"
#include "engine/pixel/cubic_pixel.h"

namespace tolv {

namespace {

// The 2 x 2 block from (x0, y0); outside pixels read 0.
template <class Image, class Pixel>
void samplerBlock(const Image& image, int64_t x0, int64_t y0, Pixel* p)
{
    // Coordinates stay 64-bit until they are known to lie inside, so narrowing them cannot turn a
    // distant position into a valid one.
    const auto at = [&image](int64_t x, int64_t y) -> Pixel {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
            return 0;
        return Pixel(image.getPixel(int32_t(x), int32_t(y)));
    };
    p[0] = at(x0, y0);
    p[1] = at(x0 + 1, y0);
    p[2] = at(x0, y0 + 1);
    p[3] = at(x0 + 1, y0 + 1);
}

template <class Image, class Pixel, class Mix>
bool samplerBilinear(const Image& image, int64_t x, int64_t y, Pixel& out, Mix mix)
{
    out = 0;
    const int64_t x0 = x >> 16;
    const int64_t y0 = y >> 16;
    // Position -1 is accepted because its block still touches column or row 0: x = -32768 gives x0
    // = -1, while x = -65537 gives -2 and is refused. At the far edge the missing neighbours read
    // 0.
    if (x0 < -1 || y0 < -1 || x0 >= image.width || y0 >= image.height)
        return false;
    Pixel p[4];
    samplerBlock(image, x0, y0, p);
    out = mix(p, x, y);
    return true;
}

// The mathematical remainder: negative positions wrap from the far edge.
int32_t samplerWrap(int64_t v, int32_t size)
{
    // The C++ remainder takes the sign of v: -1 % 10 is -1, which becomes 9. The size must be
    // positive.
    const int64_t r = v % size;
    return int32_t(r < 0 ? r + size : r);
}

template <class Image, class Pixel, class Mix>
void samplerBilinearWrapped(const Image& image, int32_t x, int32_t y, Pixel& out, Mix mix)
{
    out = 0;
    if (image.width <= 0 || image.height <= 0)
        return;
    const int64_t x0 = x >> 16;
    const int64_t y0 = y >> 16;
    const int32_t xa = samplerWrap(x0, image.width);
    // Each neighbour wraps on its own, so the last column mixes with the first: at width 10 and x0
    // = 9, xa is 9 and xb is 0. At width 1 both are 0.
    const int32_t xb = samplerWrap(x0 + 1, image.width);
    const int32_t ya = samplerWrap(y0, image.height);
    const int32_t yb = samplerWrap(y0 + 1, image.height);
    const Pixel p[4] = {Pixel(image.getPixel(xa, ya)), Pixel(image.getPixel(xb, ya)), Pixel(image.getPixel(xa, yb)),
                        Pixel(image.getPixel(xb, yb))};
    out = mix(p, x, y);
}

template <class Image, class Pixel>
bool samplerBicubic(const Image& image, int32_t x, int32_t y, Pixel& out)
{
    const int64_t x0 = x >> 16;
    const int64_t y0 = y >> 16;
    float wx[4];
    float wy[4];
    // Dividing by 255 maps the fraction byte onto 0 to 1 with both ends reached. Negative
    // positions work too: x = -1 has x0 = -1 and fraction 255.
    cubicWeights(float((x >> 8) & 0xff) / 255.0f, wx);
    cubicWeights(float((y >> 8) & 0xff) / 255.0f, wy);
    Pixel rows[4];
    for (int32_t r = 0; r < 4; ++r) {
        Pixel row[4];
        for (int32_t c = 0; c < 4; ++c) {
            // The window runs from x0 - 1 to x0 + 2, and likewise for y. No position is refused:
            // far outside, all sixteen pixels read 0 and the result is still true.
            const int64_t px = x0 - 1 + c;
            const int64_t py = y0 - 1 + r;
            const bool inside = px >= 0 && py >= 0 && px < image.width && py < image.height;
            row[c] = inside ? Pixel(image.getPixel(int32_t(px), int32_t(py))) : Pixel(0);
        }
        rows[r] = cubicPixelWeighted(row, wx);
    }
    out = cubicPixelWeighted(rows, wy);
    return true;
}

// Whether a 16.16 value converts to a 32-bit integer (false for NaN and infinities too).
bool samplerFits(double value)
{
    // Both limits are exclusive because the cast drops the fraction: -2147483648.5 still converts
    // to the lowest int32_t. Converting a value beyond them would be undefined behaviour.
    return value > -2147483649.0 && value < 2147483648.0;
}

// Pixel occurs in no parameter, so callers must name it explicitly. The destination is written
// while the source is still being read, so the two must be different images.
template <class Image, class Pixel, class Mix>
void samplerDrawRotated(Image& dst, const Image& src, double angle, double scale, bool bilinear, const double* factors,
                        int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx, int32_t cy, Mix mix)
{
    if (scale == 0 || !normalizeClipRect(dst.width, dst.height, x, y, w, h))
        return;
    const double k = 1.0 / scale;
    const double px = factors ? factors[0] : 1.0;
    const double py = factors ? factors[1] : 1.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Source distance covered by one destination column. At angle 0 and scale 2 with factor 1,
    // stepU is 32768, half a source pixel, so each source column is shown twice. A factor of 2
    // doubles the step and halves the drawn width.
    const double stepU = k * px * c * 65536;
    const double stepV = k * px * s * 65536;
    if (!samplerFits(stepU) || !samplerFits(stepV))
        return;
    // Truncation loses less than 1/65536 pixel per column, under 1/16 pixel after 4096 columns.
    // Rows do not add to it, since each one restarts from the floating-point position.
    const int64_t du = int32_t(stepU);
    const int64_t dv = int32_t(stepV);
    const double dx = double(x - dst.width / 2) * px * k;
    for (int32_t yd = y; yd < y + h; ++yd) {
        const double dy = double(yd - dst.height / 2) * py * k;
        // The added 0.5 aims at the middle of a source pixel: with zero offsets and cx = 10, u is
        // 688128, and the shift by 16 gives 10.
        const double u = (dx * c - dy * s + cx + 0.5) * 65536;
        const double v = (dx * s + dy * c + cy + 0.5) * 65536;
        // A row whose start does not fit 16.16 lies far outside the source.
        if (!samplerFits(u) || !samplerFits(v))
            continue;
        // Stepped in 64 bits: long rows of steep steps never wrap around.
        int64_t su = int32_t(u);
        int64_t sv = int32_t(v);
        for (int32_t xd = x; xd < x + w; ++xd, su += du, sv += dv) {
            if (bilinear) {
                Pixel sample = 0;
                // The return value can be ignored: a refused position leaves sample at 0, which is
                // what must be written there.
                samplerBilinear(src, su, sv, sample, mix);
                dst.setPixel(xd, yd, sample);
            } else {
                const int64_t sx = su >> 16;
                const int64_t sy = sv >> 16;
                if (sx >= 0 && sy >= 0 && sx < src.width && sy < src.height)
                    dst.setPixel(xd, yd, src.getPixel(int32_t(sx), int32_t(sy)));
            }
        }
    }
}

uint32_t samplerMix32(const uint32_t* p, int64_t x, int64_t y)
{
    return bilinearMixPixels(p, x, y);
}

uint8_t samplerMix8(const uint8_t* p, int64_t x, int64_t y)
{
    return bilinearMixBytes(p, x, y);
}

} // namespace

bool sampleBilinear(const CImage32& image, int32_t x, int32_t y, uint32_t& out)
{
    return samplerBilinear(image, x, y, out, samplerMix32);
}

bool sampleBilinear(const CImage8& image, int32_t x, int32_t y, uint8_t& out)
{
    return samplerBilinear(image, x, y, out, samplerMix8);
}

void sampleBilinearWrapped(const CImage32& image, int32_t x, int32_t y, uint32_t& out)
{
    samplerBilinearWrapped(image, x, y, out, samplerMix32);
}

void sampleBilinearWrapped(const CImage8& image, int32_t x, int32_t y, uint8_t& out)
{
    samplerBilinearWrapped(image, x, y, out, samplerMix8);
}

bool sampleBicubic(const CImage32& image, int32_t x, int32_t y, uint32_t& out)
{
    return samplerBicubic(image, x, y, out);
}

bool sampleBicubic(const CImage8& image, int32_t x, int32_t y, uint8_t& out)
{
    return samplerBicubic(image, x, y, out);
}

void drawRotatedRect(CImage32& dst, const CImage32& src, double angle, double scale, bool bilinear,
                     const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx, int32_t cy)
{
    samplerDrawRotated<CImage32, uint32_t>(dst, src, angle, scale, bilinear, factors, x, y, w, h, cx, cy, samplerMix32);
}

void drawRotatedRect(CImage8& dst, const CImage8& src, double angle, double scale, bool bilinear, const double* factors,
                     int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx, int32_t cy)
{
    samplerDrawRotated<CImage8, uint8_t>(dst, src, angle, scale, bilinear, factors, x, y, w, h, cx, cy, samplerMix8);
}

// The rectangle is the whole destination, so clipping leaves it unchanged unless the destination
// is empty.
void drawRotated(CImage32& dst, const CImage32& src, double angle, double scale, bool bilinear, const double* factors,
                 int32_t cx, int32_t cy)
{
    drawRotatedRect(dst, src, angle, scale, bilinear, factors, 0, 0, dst.width, dst.height, cx, cy);
}

void drawRotated(CImage8& dst, const CImage8& src, double angle, double scale, bool bilinear, const double* factors,
                 int32_t cx, int32_t cy)
{
    drawRotatedRect(dst, src, angle, scale, bilinear, factors, 0, 0, dst.width, dst.height, cx, cy);
}

} // namespace tolv
