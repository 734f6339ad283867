/*
 * Stretches a whole 8-bit tiled picture over a whole 8-bit destination, tiled or not, and writes
 * only the pixels inside one rectangle. Both kinds of destination hand stretchRows a small
 * function that stores a pixel, so clipping, stepping and the choice between nearest and area
 * sampling are done in one place. The source-rectangle methods first scale their rectangle into
 * destination coordinates and then go through the destination-rectangle methods. Source positions
 * are 16.16 fixed point, worked out from the destination pixel's index, so a partial redraw
 * samples the same places as a full one.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/image/image8.h"
#include "engine/image/image_tile.h"

namespace tolv {

namespace {

constexpr int32_t stretchNearest = 0;
constexpr int32_t stretchAreaAverage = 1;

// The fraction byte of a 16.16 position.
inline int64_t stretchFraction(int64_t p)
{
    // Keeps the upper 8 of the 16 fraction bits: position 0x18000, which is 1.5, gives 0x80.
    return (p >> 8) & 0xff;
}

// One axis of the destination rectangle clipped to 0 .. size: the start and the length.
void stretchClipAxis(int32_t start, int32_t length, int32_t size, int32_t& outStart, int32_t& outLength)
{
    // With start -5, length 20 and size 10, 15 pixels remain after the left cut and 10 after the
    // right one. A start beyond size gives a length below 1, which the caller takes as nothing to
    // draw. The sum is made in 64 bits so that a huge length cannot overflow.
    outStart = std::max(start, 0);
    const int64_t kept = int64_t(length) + std::min(start, 0);
    outLength = int32_t(outStart + kept <= size ? kept : int64_t(size) - outStart);
}

// A scaled coordinate as an int, truncated toward zero and held inside the int range.
int32_t stretchTruncate(double value)
{
    // The clamp has to come before the cast, since converting a double outside the int range is
    // undefined.
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// The worker shared by every 8-bit destination: store(X, Y, value) writes one pixel.
template <class Store>
bool stretchRows(const CImageTile<CImage8>& source, int32_t dstWidth, int32_t dstHeight, int32_t x, int32_t y,
                 int32_t w, int32_t h, int32_t mode, ProgressCallback progress, Store store)
{
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
    stretchClipAxis(x, w, dstWidth, x0, width);
    stretchClipAxis(y, h, dstHeight, y0, height);
    // An empty rectangle or source counts as success. A positive clipped width and height also
    // mean that the destination sizes are positive, so the divisions below have a divisor.
    if (width <= 0 || height <= 0 || source.width() <= 0 || source.height() <= 0)
        return true;
    const double ratioX = double(source.width()) / dstWidth;
    const double ratioY = double(source.height()) / dstHeight;
    // Steps and positions in 64 bits: a reduction by 32768 or more still fits.
    const auto stepX = int64_t(ratioX * 65536.0);
    const auto stepY = int64_t(ratioY * 65536.0);
    bool area = false;
    // Enlarging to twice the size or more on either axis is drawn nearest for every mode: 100 onto
    // 200 gives 0.5 and skips this block. Otherwise an unknown mode draws nothing and still
    // returns true.
    if (ratioX > 0.5 && ratioY > 0.5) {
        if (mode == stretchAreaAverage)
            area = true;
        else if (mode != stretchNearest)
            return true;
    }
    // Starts from the clipped row's place in the whole stretch, not from 0, so clipping does not
    // shift the picture.
    int64_t sy = int64_t(y0) * stepY;
    for (int32_t Y = y0; Y < y0 + height; ++Y, sy += stepY) {
        int64_t sx = int64_t(x0) * stepX;
        for (int32_t X = x0; X < x0 + width; ++X, sx += stepX) {
            if (area) {
                store(X, Y, source.sampleArea(stepX, stepY, X, Y));
                continue;
            }
            const int64_t px = sx >> 16;
            const int64_t py = sy >> 16;
            // Only the far edges need a test, because the positions start at or above 0 and never
            // step backwards.
            const bool inside = px < source.width() && py < source.height();
            store(X, Y, inside ? source.getPixel8(int32_t(px), int32_t(py)) : uint8_t(0));
        }
        reportProgress(progress, Y - y0, height);
    }
    return true;
}

// The source-rectangle form: the destination rectangle that shows it.
template <class Worker>
bool stretchSourceToDestination(int32_t sourceWidth, int32_t sourceHeight, int32_t dstWidth, int32_t dstHeight,
                                int32_t x, int32_t y, int32_t w, int32_t h, Worker worker)
{
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return true;
    const double ex = double(dstWidth) / sourceWidth;
    const double ey = double(dstHeight) / sourceHeight;
    // The 1 is added while the value is still a double, so it cannot overflow an int. Scaling 100
    // to 150, a source span at 11 of length 5 becomes start 16 and length 8, which covers 16.5 to
    // 24.
    return worker(stretchTruncate(x * ex), stretchTruncate(y * ey), stretchTruncate(std::trunc(w * ex) + 1.0),
                  stretchTruncate(std::trunc(h * ey) + 1.0));
}

} // namespace

// Averages the source pixels under one destination pixel, each weighted by how much of it the
// footprint covers, with 255 standing for full cover on an axis. With a step of 1.5, X = 1 covers
// 1.5 to 3.0: column 1 weighs 127, column 2 weighs 255 and column 3 weighs 0.
template <class TileImage>
uint8_t CImageTile<TileImage>::sampleArea(int64_t stepX, int64_t stepY, int32_t X, int32_t Y) const
    requires isDepth8
{
    const int64_t sx0 = int64_t(X) * stepX;
    const int64_t sx1 = sx0 + stepX;
    const int64_t sy0 = int64_t(Y) * stepY;
    const int64_t sy1 = sy0 + stepY;
    const int64_t c0 = sx0 >> 16;
    const int64_t c1 = sx1 >> 16;
    const int64_t r0 = sy0 >> 16;
    const int64_t r1 = sy1 >> 16;
    uint64_t sumC = 0;
    uint64_t sumW = 0;
    for (int64_t r = r0; r <= r1; ++r) {
        int64_t wy = 255;
        if (r == r0)
            wy = 255 - stretchFraction(sy0);
        // Added to the weight rather than assigned, so that a footprint starting and ending in the
        // same row gets the difference of the two fractions.
        if (r == r1)
            wy += stretchFraction(sy1) - 255;
        for (int64_t c = c0; c <= c1; ++c) {
            int64_t wx = 255;
            if (c == c0)
                wx = 255 - stretchFraction(sx0);
            if (c == c1)
                wx += stretchFraction(sx1) - 255;
            // The footprint's last row or column may lie just past the source. It must not be
            // read, but its weight, often 0, still counts.
            const bool inside = c < width_ && r < height_;
            const uint64_t v = inside ? pixelValue(int32_t(c), int32_t(r)) : 0;
            if (r == r0 || r == r1 || c == c0 || c == c1) {
                const auto weight = uint64_t(wx * wy / 255);
                sumW += weight;
                sumC += v * weight / 255;
            } else {
                sumW += 255;
                sumC += v;
            }
        }
    }
    // A nonzero sumC implies a nonzero sumW, so this test also prevents a division by zero. The
    // factor 255 undoes the division made for each pixel.
    return sumC == 0 ? 0 : uint8_t(255 * sumC / sumW);
}

template <class TileImage>
bool CImageTile<TileImage>::stretchRectFrom(const CImageTile& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                            int32_t mode, ProgressCallback progress)
    requires isDepth8
{
    return stretchRows(source, width_, height_, x, y, w, h, mode, progress,
                       [this](int32_t X, int32_t Y, uint8_t value) { setPixel(X, Y, value); });
}

template <class TileImage>
bool CImageTile<TileImage>::stretchSourceRect(const CImageTile& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                              int32_t mode, ProgressCallback progress)
    requires isDepth8
{
    return stretchSourceToDestination(source.width(), source.height(), width_, height_, x, y, w, h,
                                      [&](int32_t dx, int32_t dy, int32_t dw, int32_t dh) {
                                          return stretchRectFrom(source, dx, dy, dw, dh, mode, progress);
                                      });
}

bool CImage8::stretchRectFrom(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t mode, ProgressCallback progress)
{
    return stretchRows(source, width, height, x, y, w, h, mode, progress,
                       [this](int32_t X, int32_t Y, uint8_t value) { setPixel(X, Y, value); });
}

bool CImage8::stretchSourceRect(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t mode, ProgressCallback progress)
{
    return stretchSourceToDestination(source.width(), source.height(), width, height, x, y, w, h,
                                      [&](int32_t dx, int32_t dy, int32_t dw, int32_t dh) {
                                          return stretchRectFrom(source, dx, dy, dw, dh, mode, progress);
                                      });
}

// The member templates are defined in this source file, so the instantiation that other files link
// against is made here.
template uint8_t CImageTile<CImage8>::sampleArea(int64_t, int64_t, int32_t, int32_t) const;
template bool CImageTile<CImage8>::stretchRectFrom(const CImageTile&, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                   ProgressCallback);
template bool CImageTile<CImage8>::stretchSourceRect(const CImageTile&, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                     ProgressCallback);

} // namespace tolv
