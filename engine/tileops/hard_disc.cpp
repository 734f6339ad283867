/*
 * Draws hard-edged discs and square-tipped lines into tiled images. forEachDiscSpan turns a disc
 * into row spans for the two fillDisc functions, and forEachSquareStamp turns a segment into
 * single pixels with a coverage for drawSquareLine. Both helpers clip to the image before calling
 * back, so the writing code receives only coordinates inside it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/round_dab.h"

namespace tolv {

namespace {

// Calls span(y, left, right) for every row of the disc of centre (cx, cy) and radius r that
// meets the image, after the radius and rectangle checks of the round dabs.
template <class TileImage, class Span>
bool forEachDiscSpan(const CImageTile<TileImage>& image, double cx, double cy, double r, Span&& span)
{
    TRect square;
    if (!dabRect(cx, cy, r, image, square))
        return false;
    for (int32_t y = square.y; y < square.y + square.h; ++y) {
        // g is the squared half-width of the disc on this row. With r = 5, cy = 10 and y = 13 it
        // is 25 - 9 = 16, so for cx = 20 the span runs from 16 to 24, both ends included. Rows
        // with g at or below 0 have no width, and a negative g has no real root.
        const double g = r * r - (y - cy) * (y - cy);
        if (g <= 0.0)
            continue;
        const double h = std::sqrt(g);
        const int32_t right = int32_t(cx + h);
        const int32_t left = int32_t(cx - h);
        if (right < 0 || left >= image.width())
            continue;
        span(y, std::max(left, 0), std::min(right, image.width() - 1));
    }
    // True says that the radius and rectangle checks passed, even if no row gave a span.
    return true;
}

// Square-tip stamps every 0.2 pixel along the segment clipped to the image, each n x n pixels
// with its top-left corner at the sample point; plot(x, y, coverage) writes one pixel.
template <class TileImage, class Plot>
bool forEachSquareStamp(const CImageTile<TileImage>& image, double x1, double y1, double x2, double y2, int32_t n,
                        uint8_t opacity, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy, Plot&& plot)
{
    // Pressure, scripts and brush files feed these; a NaN or far-off point draws nothing.
    for (const double v : {x1, y1, x2, y2})
        if (!std::isfinite(v) || std::fabs(v) >= 1e6)
            return false;
    bool swapped = false;
    bool horizontal = true;
    if (!clipLine(x1, y1, x2, y2, TRect(0, 0, image.width(), image.height()), swapped, horizontal))
        return false;
    double L = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // A segment of no length would divide by zero below. With 0.1 both steps become 0, and the
    // loop ends after a single stamp.
    if (L == 0.0)
        L = 0.1;
    // Dividing the direction by 5 gives steps of 0.2 pixel: from (0, 0) to (3, 4), L is 5 and the
    // step is (0.12, 0.16).
    const double dx = (x2 - x1) / L / 5.0;
    const double dy = (y2 - y1) / L / 5.0;
    // The loop goes on only while the major coordinate is strictly between lo and hi, so the
    // segment must run upwards along that axis; reversed ends would stop it after the first stamp.
    const double lo = horizontal ? x1 : y1;
    const double hi = horizontal ? x2 : y2;
    double x = x1;
    double y = y1;
    // The test comes last, so the start point is stamped even when the segment is too short for a
    // second sample. Neighbouring stamps overlap, and a pixel they share is plotted again by each.
    do {
        const int32_t px = int32_t(x);
        const int32_t py = int32_t(y);
        for (int32_t j = 0; j < n; ++j)
            for (int32_t i = 0; i < n; ++i) {
                const int32_t tx = px + i;
                const int32_t ty = py + j;
                // A stamp can reach past the right and bottom edges. As unsigned numbers negative
                // coordinates become huge, so one comparison per axis covers both sides.
                if (uint32_t(tx) >= uint32_t(image.width()) || uint32_t(ty) >= uint32_t(image.height()))
                    continue;
                uint32_t c = opacity;
                if (mask) {
                    uint8_t fill = 0;
                    const CImage8* tile = mask->tileAndFillAt(tx + maskDx, ty + maskDy, fill);
                    // An absent mask tile counts with its fill value. A mask value of 128 under
                    // opacity 200 gives 25600 / 255 = 100, rounded down; a coverage of 0 is not
                    // plotted at all.
                    const uint32_t m =
                        tile ? tile->rowRead((ty + maskDy) & tileMask)[(tx + maskDx) & tileMask] : uint32_t(fill);
                    c = m * opacity / 255;
                }
                if (c != 0)
                    plot(tx, ty, uint8_t(c));
            }
        x += dx;
        y += dy;
        const double major = horizontal ? x : y;
        if (!(major > lo && major < hi))
            break;
    } while (true);
    return true;
}

} // namespace

bool fillSpan(CImageTile<CImage1>& image, int32_t x0, int32_t x1, int32_t y, uint8_t value)
{
    if (uint32_t(y) >= uint32_t(image.height()))
        return false;
    // The ends may come in either order and both are included: x0 = 7 and x1 = -2 fill columns 0
    // to 7.
    const int32_t left = std::max(std::min(x0, x1), 0);
    const int32_t right = std::min(std::max(x0, x1), image.width() - 1);
    if (left > right)
        return false;
    // Only the lowest bit of value counts, so 255 sets the pixel and 2 clears it.
    for (int32_t x = left; x <= right; ++x)
        image.setPixel(x, y, value & 1u);
    return true;
}

bool fillDisc(CImageTile<CImage1>& image, double cx, double cy, double r, const uint8_t* param)
{
    // Without a parameter the disc is drawn with 1.
    const uint8_t value = param ? param[0] : 1;
    return forEachDiscSpan(image, cx, cy, r,
                           [&](int32_t y, int32_t left, int32_t right) { fillSpan(image, left, right, y, value); });
}

bool fillDisc(CImageTile<CImage8>& image, double cx, double cy, double r, const TDabParam8& param)
{
    // Used in maximum mode only: value 200 at opacity 128 gives level 100. Pixels below the level
    // are raised to it and others left alone, so repeating a dab there changes nothing, whereas
    // the other mode blends again with every dab.
    const uint8_t level = uint8_t(uint32_t(param.value) * param.opacity / 255);
    return forEachDiscSpan(image, cx, cy, r, [&](int32_t y, int32_t left, int32_t right) {
        for (int32_t x = left; x <= right; ++x) {
            if (!param.maximumMode) {
                image.blendPixel(x, y, param.value, param.opacity);
            } else if (image.getPixel8(x, y) < level) {
                image.setPixel(x, y, level);
            }
        }
    });
}

template <class TileImage>
bool drawSquareLine(CImageTile<TileImage>& image, double x1, double y1, double x2, double y2, int32_t n, uint8_t value,
                    uint8_t opacity, const CImageTile<CImage8>* mask, int32_t maskDx,
                    int32_t maskDy) requires(CImageTile<TileImage>::isDepth1 || CImageTile<TileImage>::isDepth8)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    const Pixel v = CImageTile<TileImage>::isDepth1 ? Pixel(value & 1u) : Pixel(value);
    return forEachSquareStamp(image, x1, y1, x2, y2, n, opacity, mask, maskDx, maskDy,
                              [&](int32_t x, int32_t y, uint8_t c) {
                                  Pixel fill = 0;
                                  // An absent tile whose fill already equals v would look the same
                                  // after drawing, so no tile is created for it.
                                  if (!image.tileAndFillAt(x, y, fill) && fill == v)
                                      return;
                                  TileImage* tile = image.tileForWrite(x >> tileShift, y >> tileShift);
                                  // If no tile can be had the pixel is skipped, and the line goes
                                  // on and still returns true.
                                  if (!tile)
                                      return;
                                  if constexpr (CImageTile<TileImage>::isDepth1)
                                      tile->plotIfCovered(x & tileMask, y & tileMask, v, c);
                                  else
                                      tile->blendPixelNormal(x & tileMask, y & tileMask, v, c);
                              });
}

template bool drawSquareLine(CImageTile<CImage1>&, double, double, double, double, int32_t, uint8_t, uint8_t,
                             const CImageTile<CImage8>*, int32_t, int32_t);
template bool drawSquareLine(CImageTile<CImage8>&, double, double, double, double, int32_t, uint8_t, uint8_t,
                             const CImageTile<CImage8>*, int32_t, int32_t);

} // namespace tolv
