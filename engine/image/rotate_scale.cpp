#include "engine/image/rotate_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/normalize_clip_rect.h"
#include "engine/image/image32.h"
#include "engine/pixel/bilinear_weights.h"

namespace tolv {

namespace {

// Positions run in 64 bits so that far zoom-outs and large offsets fall outside the source
// instead of wrapping back onto it. Steps below 2^30 over at most 2^31 pixels, plus a centring
// term below 2^61, keep every sum inside 64 bits.
constexpr double rotateScaleMaxStep = 1073741824.0;
constexpr double rotateScaleMaxCentre = 2305843009213693952.0;

// The 16.16 steps of one resampling: along a destination row (ox, oy), from one row to the next
// (bx, by), and the source position (cx, cy) that the destination's corner maps to.
struct TRotateScaleSteps {
    int64_t ox = 0;
    int64_t oy = 0;
    int64_t bx = 0;
    int64_t by = 0;
    int64_t cx = 0;
    int64_t cy = 0;
};

bool rotateScaleFits(double value, double limit)
{
    return std::fabs(value) < limit; // false for NaN as well
}

bool rotateScaleSetup(const CImage32& destination, double angle, double scale, const double* factors, int32_t offX,
                      int32_t offY, TRotateScaleSteps& steps)
{
    if (scale == 0 || !std::isfinite(scale))
        return false;
    const double fx = factors ? factors[0] : 1.0;
    const double fy = factors ? factors[1] : 1.0;
    const double inv = 1.0 / scale;
    const double g = inv * fx;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The row direction is taken at angle + pi/2 rather than as (-sin, cos): the last bits of
    // the steps depend on it.
    const double turned = angle + 1.5707963267948966;
    const double ox = g * c * 65536;
    const double oy = g * s * 65536;
    const double bx = std::cos(turned) * inv * fy * 65536;
    const double by = std::sin(turned) * inv * fy * 65536;
    const double u = -double(destination.width) / 2 * fx * inv;
    const double v = -double(destination.height) / 2 * fy * inv;
    const double cx = (u * c - v * s + offX) * 65536;
    const double cy = (v * c + u * s + offY) * 65536;
    if (!rotateScaleFits(ox, rotateScaleMaxStep) || !rotateScaleFits(oy, rotateScaleMaxStep)
        || !rotateScaleFits(bx, rotateScaleMaxStep) || !rotateScaleFits(by, rotateScaleMaxStep)
        || !rotateScaleFits(cx, rotateScaleMaxCentre) || !rotateScaleFits(cy, rotateScaleMaxCentre))
        return false;
    steps.ox = int64_t(ox);
    steps.oy = int64_t(oy);
    steps.bx = int64_t(bx);
    steps.by = int64_t(by);
    steps.cx = int64_t(cx);
    steps.cy = int64_t(cy);
    return true;
}

// A plain image keeps its rows back to back: read them without a call per pixel.
struct TRotateScalePlainSource {
    const uint8_t* pixels = nullptr;
    ptrdiff_t stride = 0;
    const uint32_t* at(int64_t x, int64_t y) const
    {
        return reinterpret_cast<const uint32_t*>(pixels + ptrdiff_t(y) * stride) + x;
    }
};

// A subclass may keep its rows elsewhere: reach them through its own addressing.
struct TRotateScaleSlotSource {
    const CImage32* image = nullptr;
    const uint32_t* at(int64_t x, int64_t y) const { return image->pixelPtrUnchecked(int32_t(x), int32_t(y)); }
};

template <class Source>
void rotateScaleRowNearest(uint32_t* out, int32_t count, int64_t sx, int64_t sy, int64_t ox, int64_t oy,
                           const Source& source, uint64_t width, uint64_t height)
{
    // One source pixel per pixel along one source row (an unturned view at its own scale): the
    // part of that row inside the source, copied as it stands.
    if (ox == 0x10000 && oy == 0) {
        const int64_t py = sy >> 16;
        const int64_t px = sx >> 16;
        const int64_t from = std::max<int64_t>(0, -px);
        const int64_t to = std::min<int64_t>(count, int64_t(width) - px);
        if (uint64_t(py) < height && to > from)
            std::copy_n(source.at(px + from, py), to - from, out + from);
        return;
    }
    for (int32_t i = 0; i < count; ++i, sx += ox, sy += oy) {
        const int64_t px = sx >> 16;
        const int64_t py = sy >> 16;
        if (uint64_t(px) < width && uint64_t(py) < height)
            out[i] = *source.at(px, py);
    }
}

// The weights sum to 255, so each weighted channel sum plus 510 stays below 65536: red and
// blue are summed side by side in 16-bit lanes of one word without carrying into each other.
uint32_t rotateScaleMix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t wa, uint32_t wb, uint32_t wc,
                        uint32_t wd)
{
    const uint32_t redBlue =
        (a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb + (c & 0x00FF00FFu) * wc + (d & 0x00FF00FFu) * wd + 0x01FE01FEu;
    const uint32_t green =
        ((a >> 8) & 0xFFu) * wa + ((b >> 8) & 0xFFu) * wb + ((c >> 8) & 0xFFu) * wc + ((d >> 8) & 0xFFu) * wd + 510;
    return 0xFF000000u | ((redBlue >> 8) & 0x00FF00FFu) | (green & 0xFF00u);
}

// Interpolates between pixel centres, so the grid moves by half a pixel; blocks reaching past
// the last source row or column come out transparent black.
template <class Source>
void rotateScaleRowBilinear(uint32_t* out, int32_t count, int64_t sx, int64_t sy, int64_t ox, int64_t oy,
                            const Source& source, uint64_t lastX, uint64_t lastY)
{
    for (int32_t i = 0; i < count; ++i, sx += ox, sy += oy) {
        const int64_t qx = sx - 0x8000;
        const int64_t qy = sy - 0x8000;
        const int64_t px = qx >> 16;
        const int64_t py = qy >> 16;
        if (uint64_t(px) >= lastX || uint64_t(py) >= lastY) {
            out[i] = 0;
            continue;
        }
        const uint32_t* top = source.at(px, py);
        const uint32_t* below = source.at(px, py + 1);
        const uint32_t a = top[0];
        const uint32_t b = top[1];
        const uint32_t c = below[0];
        const uint32_t d = below[1];
        if (a == b && a == c && a == d) {
            out[i] = a;
            continue;
        }
        const TBilinearWeights k = bilinearWeights(uint32_t(qx >> 8) & 0xFF, uint32_t(qy >> 8) & 0xFF);
        out[i] = rotateScaleMix(a, b, c, d, k.w00, k.w10, k.w01, k.w11);
    }
}

template <class Source>
void rotateScaleRowsFrom(CImage32& destination, const Source& source, int32_t sourceWidth, int32_t sourceHeight,
                         const TRotateScaleSteps& steps, bool interpolate, int32_t x0, int32_t w, int32_t rowBegin,
                         int32_t rowEnd)
{
    const uint64_t lastX = uint64_t(std::max(sourceWidth - 1, 0));
    const uint64_t lastY = uint64_t(std::max(sourceHeight - 1, 0));
    for (int32_t r = rowBegin; r < rowEnd; ++r) {
        uint32_t* out = destination.pixelPtr(x0, r);
        if (!out)
            continue;
        // The source position of the centre of destination pixel (x0, r).
        const int64_t sx = steps.ox * x0 + steps.bx * r + steps.ox / 2 + steps.bx / 2 + steps.cx;
        const int64_t sy = steps.oy * x0 + steps.by * r + steps.oy / 2 + steps.by / 2 + steps.cy;
        if (interpolate)
            rotateScaleRowBilinear(out, w, sx, sy, steps.ox, steps.oy, source, lastX, lastY);
        else
            rotateScaleRowNearest(out, w, sx, sy, steps.ox, steps.oy, source, uint64_t(sourceWidth),
                                  uint64_t(sourceHeight));
    }
}

void rotateScaleRows(CImage32& destination, const CImage32& source, const TRotateScaleSteps& steps, bool interpolate,
                     int32_t x0, int32_t w, int32_t rowBegin, int32_t rowEnd)
{
    if (source.pixelPtr(0, 0) == nullptr)
        return;
    if (typeid(source) == typeid(CImage32)) {
        const TRotateScalePlainSource plain{source.pixels, ptrdiff_t(source.stride)};
        rotateScaleRowsFrom(destination, plain, source.width, source.height, steps, interpolate, x0, w, rowBegin,
                            rowEnd);
    } else {
        const TRotateScaleSlotSource addressed{&source};
        rotateScaleRowsFrom(destination, addressed, source.width, source.height, steps, interpolate, x0, w, rowBegin,
                            rowEnd);
    }
}

} // namespace

void rotateScaleRect(CImage32& destination, const CImage32& source, double angle, double scale, bool interpolate,
                     const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t offX, int32_t offY)
{
    if (scale == 0 || !normalizeClipRect(destination.width, destination.height, x, y, w, h))
        return;
    TRotateScaleSteps steps;
    if (!rotateScaleSetup(destination, angle, scale, factors, offX, offY, steps))
        return;
    rotateScaleRows(destination, source, steps, interpolate, x, w, y, y + h);
}

void rotateScaleBand(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    const auto* record = static_cast<const TRotateScaleJob*>(param->get(slot, batchSize, jobId));
    if (!record || !record->destination || !record->source || record->band < 0 || record->bandHeight <= 0)
        return;
    TRotateScaleJob job = *record;
    CImage32& destination = *job.destination;
    if (job.scale == 0 || !normalizeClipRect(destination.width, destination.height, job.x, job.y, job.w, job.h))
        return;
    const int64_t first = int64_t(job.y) + int64_t(job.band) * job.bandHeight;
    const int64_t end = std::min(first + job.bandHeight, int64_t(job.y) + job.h);
    if (first >= end)
        return;
    TRotateScaleSteps steps;
    if (!rotateScaleSetup(destination, job.angle, job.scale, job.factors, job.offX, job.offY, steps))
        return;
    rotateScaleRows(destination, *job.source, steps, job.interpolate, job.x, job.w, int32_t(first), int32_t(end));
}

void rotateScaleRectParallel(CImage32& destination, const CImage32& source, double angle, double scale,
                             bool interpolate, const double* factors, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t offX, int32_t offY)
{
    // Bands are cut from the normalised, clipped rectangle: a negative height still gives rows.
    if (scale == 0 || !normalizeClipRect(destination.width, destination.height, x, y, w, h))
        return;
    const int32_t count = threadCountForJobs();
    const int32_t bandHeight = int32_t((int64_t(h) + count - 1) / count);
    std::vector<TRotateScaleJob> jobs(static_cast<size_t>(count));
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (int32_t k = 0; k < count; ++k) {
        TRotateScaleJob& job = jobs[size_t(k)];
        job.destination = &destination;
        job.source = &source;
        job.bandHeight = bandHeight;
        job.angle = angle;
        job.scale = scale;
        job.interpolate = interpolate;
        job.factors = factors;
        job.x = x;
        job.y = y;
        job.w = w;
        job.h = h;
        job.offX = offX;
        job.offY = offY;
        job.band = k;
        items.push_back(&job);
    }
    runParallelForEach(rotateScaleBand, items, nullptr);
}

void CImage32::rotateScaleFrom(const CImage32& source, double angle, double scale, bool interpolate,
                               const double* factors, int32_t offX, int32_t offY)
{
    rotateScaleRect(*this, source, angle, scale, interpolate, factors, 0, 0, width, height, offX, offY);
}

void CImage32::rotateScaleFromParallel(const CImage32& source, double angle, double scale, bool interpolate,
                                       const double* factors, int32_t offX, int32_t offY)
{
    rotateScaleRectParallel(*this, source, angle, scale, interpolate, factors, 0, 0, width, height, offX, offY);
}

} // namespace tolv
