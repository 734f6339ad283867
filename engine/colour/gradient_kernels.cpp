/*
 * Draws two-colour gradients into tiled images of 32, 8 and 1 bit per pixel. prepareGradient
 * reduces the two points to a TGradientSetup, and gradientValue maps a pixel to 0..255 from it.
 * For 32 and 8 bits gradientPaint turns that value and the mask coverage into ink and opacity,
 * which gradientPut blends in; the 1-bit form dithers instead. The drawGradient forms go through
 * the rectangle pixel by pixel, whereas drawGradientTiled makes one job per tile and runs them in
 * parallel over one shared setup. Each form returns false when prepareGradient fails.
 */
#include "engine/colour/gradient_kernels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/image/dither.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_reader.h"

namespace tolv {

namespace {

// A 16.16 coefficient, truncated toward zero and held where the sums of step cannot wrap.
int64_t gradientFixed(double m)
{
    const double v = std::trunc(m * 65536.0);
    if (!std::isfinite(v))
        return 0;
    return int64_t(std::clamp(v, -1152921504606846976.0, 1152921504606846976.0));
}

// Brings a value into 0..255: mode 1 wraps (-1 gives 255), mode 2 runs back and forth (511 and 512
// both give 0), and other modes clamp.
int32_t gradientFold(int64_t t, int32_t edgeMode)
{
    if (edgeMode == 1)
        return int32_t(t & 255);
    if (edgeMode == 2) {
        const int64_t n = t < 0 ? -t : t;
        const int32_t folded = int32_t(n & 255);
        return (n / 256) % 2 ? 255 - folded : folded;
    }
    return int32_t(std::clamp<int64_t>(t, 0, 255));
}

// The job of one tile of the tiled form.
template <class TileImage>
struct TGradientTileJob {
    int32_t x = 0;
    int32_t y = 0;
    TileImage* tile = nullptr;
    const TGradientSetup* setup = nullptr;
    int32_t colourMode = 0;
    uint8_t protectAlpha = 0;
    uint32_t a = 0;
    uint32_t b = 0;
    const CImageTile<CImage8>* mask = nullptr;
    int32_t ox = 0;
    int32_t oy = 0;
};

// The colour (ink) and opacity of one pixel at value t and coverage g; false when nothing is
// painted there.
template <class TileImage>
bool gradientPaint(int32_t t, uint32_t g, int32_t colourMode, uint32_t a, uint32_t b, uint32_t& value, uint8_t& opacity)
{
    if (g == 0)
        return false;
    // Both modes paint a alone and leave b unused: mode 1 fades out as t grows, mode 2 fades in.
    // At full coverage t = 51 gives opacity 204 in mode 1 and 51 in mode 2.
    if (colourMode == 1 || colourMode == 2) {
        const uint32_t s = colourMode == 2 ? uint32_t(255 - t) : uint32_t(t);
        const uint32_t o = (255u - s) * g / 255u;
        value = a;
        opacity = uint8_t(o);
        return o > 0;
    }
    if (colourMode != 0)
        return false;
    if constexpr (CImageTile<TileImage>::isDepth32) {
        uint32_t c = a;
        blendPixelNormal(reinterpret_cast<uint8_t*>(&c), reinterpret_cast<const uint8_t*>(&b), uint8_t(t));
        value = c;
    } else {
        value = t == 0 ? a : t == 255 ? b : ((255u - uint32_t(t)) * a + b * uint32_t(t)) / 255u;
    }
    opacity = uint8_t(g);
    return true;
}

// Paints one pixel of a plain tile image.
template <class TileImage>
void gradientPut(TileImage& tile, int32_t x, int32_t y, uint32_t value, uint8_t opacity, bool protectAlpha)
{
    if constexpr (CImageTile<TileImage>::isDepth32) {
        if (protectAlpha)
            tile.blendPixelNormal(x, y, value, opacity);
        else
            tile.blendPixel(x, y, value, opacity);
    } else {
        tile.blendPixel(x, y, uint8_t(value), opacity);
    }
}

template <class TileImage>
void gradientTileJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    // The cast is right only when the list was filled with jobs of the same TileImage;
    // drawGradientTiled picks the job function by the type it builds its list with.
    auto* job = static_cast<TGradientTileJob<TileImage>*>(param->get(slot, batchSize, jobId));
    std::optional<TTileReader<CImage8>> coverage;
    // Each job has its own reader, made only when there is a mask; without one the coverage is
    // full.
    if (job->mask)
        coverage.emplace(*job->mask);
    for (int32_t row = 0; row < tileSide; ++row) {
        const int64_t y = int64_t(job->y) + row;
        for (int32_t col = 0; col < tileSide; ++col) {
            const int64_t x = int64_t(job->x) + col;
            const uint32_t g = coverage ? coverage->at(x + job->ox, y + job->oy) : 255u;
            uint32_t value = 0;
            uint8_t opacity = 0;
            if (gradientPaint<TileImage>(gradientValue(*job->setup, x, y), g, job->colourMode, job->a, job->b, value,
                                         opacity))
                gradientPut(*job->tile, col, row, value, opacity, job->protectAlpha);
        }
    }
}

// The rectangle the kernels work on: with protectAlpha only the tiles with content.
template <class TileImage>
TRect gradientArea(const CImageTile<TileImage>& image, const TRect& rect, bool protectAlpha)
{
    TRect area = rect;
    if (protectAlpha)
        intersectRect(area, area, image.getTileBounds());
    return area;
}

} // namespace

bool prepareGradient(const TGradientParam& param, TGradientSetup& setup)
{
    const double dx = param.endX - param.startX;
    const double dy = param.endY - param.startY;
    const double squared = dx * dx + dy * dy;
    // The negated compare also catches NaN. Points less than one pixel apart are refused, and
    // lengthSquared thus is at least 1, which gradientValue needs because it divides by it.
    if (!(squared >= 1) || !std::isfinite(squared) || !std::isfinite(param.startX) || !std::isfinite(param.startY))
        return false;
    // 9.0e18 is just below the int64_t maximum, so the conversion stays defined for very distant
    // points.
    setup.lengthSquared = int64_t(std::min(squared, 9.0e18));
    setup.length = std::sqrt(double(setup.lengthSquared));
    const double angle = std::atan2(dy, dx);
    const double inverse = 1.0 / setup.length;
    // Turns the direction onto the x axis, scales the length to 1.0 and moves the start to 0. From
    // (10, 0) to (110, 0) c00 is 655 and c02 is -6553; x = 60 gives 32747 >> 8 = 127.
    setup.c00 = gradientFixed(inverse * std::cos(-angle));
    setup.c01 = gradientFixed(inverse * -std::sin(-angle));
    setup.c02 = gradientFixed(inverse * (std::cos(-angle) * -param.startX + -std::sin(-angle) * -param.startY));
    setup.shape = param.shape;
    setup.edgeMode = param.repeat;
    // The radial form measures from a whole pixel, the fraction being cut off; the linear form
    // keeps the fraction in c02.
    setup.startX = int64_t(std::clamp(std::trunc(param.startX), -4.0e9, 4.0e9));
    setup.startY = int64_t(std::clamp(std::trunc(param.startY), -4.0e9, 4.0e9));
    return true;
}

int32_t gradientValue(const TGradientSetup& setup, int64_t x, int64_t y)
{
    if (setup.shape != 1)
        return gradientFold((setup.c00 * x + setup.c01 * y + setup.c02) >> 8, setup.edgeMode);
    const int64_t dx = x - setup.startX;
    const int64_t dy = y - setup.startY;
    if (setup.edgeMode == 0) {
        // 128 bits because d2 * 255 can pass 64. Working with squares avoids a root and makes the
        // value follow the squared distance: half the length gives 63.
        const unsigned __int128 d2 = (unsigned __int128)(dx * dx) + (unsigned __int128)(dy * dy);
        if (d2 >= (unsigned __int128)setup.lengthSquared)
            return 255;
        return int32_t(d2 * 255u / (unsigned __int128)setup.lengthSquared);
    }
    if (setup.edgeMode != 1 && setup.edgeMode != 2)
        return 0;
    const double sum = double(dx) * double(dx) + double(dy) * double(dy);
    const double r = sum > 0 ? std::sqrt(sum) : 0.0;
    // Held before the conversion, as a double beyond the int64_t range has no defined result. With
    // length 100 and r = 150, n is 382: mode 1 gives 126, mode 2 gives 129.
    const int64_t n = int64_t(std::min(r * 255.0 / setup.length, 9.0e18));
    return gradientFold(n, setup.edgeMode);
}

// The linear and radial entry points run the same code, as gradientValue reads the shape from the
// setup; they are plain functions that can be assigned to a ParallelForEachJob.
void gradientLinearTile32(TParallelFuncParam* param)
{
    gradientTileJob<CImage32>(param);
}

void gradientRadialTile32(TParallelFuncParam* param)
{
    gradientTileJob<CImage32>(param);
}

void gradientLinearTile8(TParallelFuncParam* param)
{
    gradientTileJob<CImage8>(param);
}

void gradientRadialTile8(TParallelFuncParam* param)
{
    gradientTileJob<CImage8>(param);
}

template <class TileImage>
bool drawGradient(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t ox,
                  int32_t oy, const TGradientParam& param, typename CImageTile<TileImage>::Pixel a,
                  typename CImageTile<TileImage>::Pixel b, int32_t colourMode,
                  ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                      || CImageTile<TileImage>::isDepth32)
{
    const bool protect = param.keepAlpha != 0;
    TRect area = gradientArea(image, rect, protect);
    TGradientSetup setup;
    if (!prepareGradient(param, setup))
        return false;
    if (setup.shape != 0 && setup.shape != 1)
        return true;
    intersectRect(area, area, TRect(0, 0, image.width(), image.height()));
    TileImage scratch(1, 1);
    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const uint32_t g = mask ? mask->getPixel8(x + ox, y + oy) : 255u;
            uint32_t value = 0;
            uint8_t opacity = 0;
            if (!gradientPaint<TileImage>(gradientValue(setup, x, y), g, colourMode, a, b, value, opacity))
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            TileImage* tile = image.ownTileAndFill(x >> image.tileBits(), y >> image.tileBits(), fill);
            if (!tile) {
                // A slot gets pixels only when the paint changes its fill.
                scratch.setPixelUnchecked(0, 0, fill);
                // The same function paints a real tile, so the trial shows what the pixel would
                // become there. Its result is then dropped, and the new tile gets the paint below.
                gradientPut(scratch, 0, 0, value, opacity, protect);
                if (scratch.getPixel(0, 0) == fill)
                    continue;
                tile = image.tileForWrite(x >> tileShift, y >> tileShift);
                if (!tile)
                    continue;
            }
            gradientPut(*tile, x & tileMask, y & tileMask, value, opacity, protect);
        }
        if (!reportProgress(progress, y - area.y + 1, area.h))
            return false;
    }
    return true;
}

bool drawGradient(CImageTile<CImage1>& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t ox,
                  int32_t oy, const TGradientParam& param, uint8_t a, uint8_t b, int32_t colourMode,
                  const TDither& dither, ProgressCallback progress)
{
    TGradientSetup setup;
    if (!prepareGradient(param, setup))
        return false;
    if (setup.shape != 0 && setup.shape != 1)
        return true;
    TRect area = rect;
    intersectRect(area, area, TRect(0, 0, image.width(), image.height()));
    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const uint32_t g = mask ? mask->getPixel8(x + ox, y + oy) : 255u;
            // One bit cannot hold partial coverage, so a mask value of 128 or more counts as full
            // and a lower one as none.
            if (g < 128)
                continue;
            const int32_t t = gradientValue(setup, x, y);
            if (colourMode == 1 || colourMode == 2) {
                const int32_t s = colourMode == 2 ? 255 - t : t;
                // These modes only set pixels and never clear them, so the old content stays
                // between the dither dots. a = 200 at t = 51 in mode 1 gives level 160.
                const int32_t level = (255 - s) * a / 255;
                if (dither.isSet(x, y, level))
                    image.setPixel(x, y, 1);
            } else if (colourMode == 0) {
                // The difference may be negative: a = 200, b = 100 and t = 51 give 180. Both
                // outcomes of the dither are written, so this mode replaces the old pixels.
                const int32_t level = a + (int32_t(b) - int32_t(a)) * t / 255;
                image.setPixel(x, y, dither.isSet(x, y, level) ? 1 : 0);
            }
        }
        if (!reportProgress(progress, y - area.y + 1, area.h))
            return false;
    }
    return true;
}

template <class TileImage>
bool drawGradientTiled(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t ox,
                       int32_t oy, const TGradientParam& param, typename CImageTile<TileImage>::Pixel a,
                       typename CImageTile<TileImage>::Pixel b, int32_t colourMode,
                       ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                           || CImageTile<TileImage>::isDepth32)
{
    const bool protect = param.keepAlpha != 0;
    TRect cells = gradientArea(image, rect, protect);
    TGradientSetup setup;
    if (!prepareGradient(param, setup))
        return false;
    if (setup.shape != 0 && setup.shape != 1)
        return true;
    if (cells.isNull() || cells.w <= 0 || cells.h <= 0)
        return true;
    // From here on cells counts tiles, not pixels. A job covers its whole tile, not just the part
    // inside the rectangle.
    cells.alignOut(tileSide);
    cells.divide(tileSide);
    std::vector<TGradientTileJob<TileImage>> jobs;
    for (int32_t row = cells.y; row < cells.y + cells.h; ++row) {
        for (int32_t col = cells.x; col < cells.x + cells.w; ++col) {
            if (!image.containsTile(col, row))
                continue;
            // Tiles are fetched for writing here, before the parallel run, so the jobs only touch
            // pixels and never ask the image for a tile.
            TileImage* tile = image.tileForWrite(col, row);
            if (!tile)
                continue;
            TGradientTileJob<TileImage> job;
            job.x = col * tileSide;
            job.y = row * tileSide;
            job.tile = tile;
            job.setup = &setup;
            job.colourMode = colourMode;
            job.protectAlpha = protect ? 1 : 0;
            job.a = a;
            job.b = b;
            job.mask = mask;
            job.ox = ox;
            job.oy = oy;
            jobs.push_back(job);
        }
    }
    // The pointers are taken after the last push_back, as a growing vector moves its elements. The
    // jobs and the setup they point to are locals, so the run must be over before this function
    // returns.
    std::vector<void*> items;
    for (TGradientTileJob<TileImage>& job : jobs)
        items.push_back(&job);
    ParallelForEachJob run = nullptr;
    if constexpr (CImageTile<TileImage>::isDepth32)
        run = setup.shape == 1 ? gradientRadialTile32 : gradientLinearTile32;
    else
        run = setup.shape == 1 ? gradientRadialTile8 : gradientLinearTile8;
    runParallelForEach(run, items, progress);
    return true;
}

// The template bodies live in this .cpp, so other code can link only to the pixel types listed
// here; another type needs its own lines and must pass the requires clause.
template bool drawGradient(CImageTile<CImage32>&, const CImageTile<CImage8>*, const TRect&, int32_t, int32_t,
                           const TGradientParam&, uint32_t, uint32_t, int32_t, ProgressCallback);
template bool drawGradient(CImageTile<CImage8>&, const CImageTile<CImage8>*, const TRect&, int32_t, int32_t,
                           const TGradientParam&, uint8_t, uint8_t, int32_t, ProgressCallback);
template bool drawGradientTiled(CImageTile<CImage32>&, const CImageTile<CImage8>*, const TRect&, int32_t, int32_t,
                                const TGradientParam&, uint32_t, uint32_t, int32_t, ProgressCallback);
template bool drawGradientTiled(CImageTile<CImage8>&, const CImageTile<CImage8>*, const TRect&, int32_t, int32_t,
                                const TGradientParam&, uint8_t, uint8_t, int32_t, ProgressCallback);

} // namespace tolv
