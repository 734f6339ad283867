/*
 * Smears a tiled image along one direction: each pixel becomes a weighted average of source pixels
 * on a line through it. motionBlurRun turns distance and angle into a fixed-point step and a tap
 * count, makes a job for each target tile near content, and hands the jobs to parallel workers. A
 * worker averages the taps, then mixes the result with the source by the selection's value. The
 * source must not change while workers run, so the in-place forms read from a copy.
 */
#include <cmath>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/motion_blur_job.h"

namespace tolv {

namespace {

// Gaussian weights of the taps 0..taps, sigma a third of the tap count: 100 in the middle, 1 at
// the ends.
std::vector<uint64_t> motionBlurWeights(int32_t taps)
{
    std::vector<uint64_t> weights(size_t(taps) + 1);
    // At the ends the exponent is about -4.59, and 100 * exp(-4.59) is about 1.01, which truncates
    // to 1. No weight is therefore 0, and a weight sum of 0 later means that no tap hit the image.
    const double s = 0.33 * taps;
    for (int32_t i = 0; i <= taps; ++i)
        weights[size_t(i)] = uint64_t(100.0 * std::exp(-double(i * i) / (2.0 * s * s)));
    return weights;
}

// Positions outside the selection count as unselected, so the source pixel stays there.
uint8_t motionBlurSelection(const CImageTile<CImage8>* selection, int64_t x, int64_t y)
{
    if (!selection || x < 0 || y < 0 || x >= selection->width() || y >= selection->height())
        return 0;
    return selection->getPixel8(int32_t(x), int32_t(y));
}

uint32_t motionBlurSource(const CImageTile<CImage32>& image, int32_t x, int32_t y)
{
    return image.getPixel32(x, y);
}

uint8_t motionBlurSource(const CImageTile<CImage8>& image, int32_t x, int32_t y)
{
    return image.getPixel8(x, y);
}

uint32_t motionBlurMix32(uint32_t blurred, uint32_t source, uint32_t m)
{
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const uint32_t b = blurred >> shift & 0xFF;
        const uint32_t s = source >> shift & 0xFF;
        // For example b = 200, s = 100 and m = 128 give 38300 / 255 = 150.
        out |= ((b * m + s * (255 - m)) / 255) << shift;
    }
    return out;
}

uint32_t motionBlurPixel32(const TMotionBlurTileJob<CImage32>& job, const std::vector<uint64_t>& weights, int32_t x,
                           int32_t y)
{
    const CImageTile<CImage32>& source = *job.source;
    uint64_t sw = 0, sa = 0, sr = 0, sg = 0, sb = 0;
    uint32_t last = 0;
    for (int32_t k = -job.taps; k <= job.taps; ++k) {
        // The shift rounds down, not towards zero: with stepX = 32768, k = 1 lands on offset 0 and
        // k = -1 on offset -1.
        const int32_t tx = x + ((k * job.stepX) >> 16);
        const int32_t ty = y + ((k * job.stepY) >> 16);
        if (tx < 0 || ty < 0 || tx >= source.width() || ty >= source.height()) {
            last = 0;
            continue;
        }
        const uint64_t w = weights[size_t(std::abs(k))];
        const uint32_t p = source.getPixel32(tx, ty);
        last = p;
        // Transparent taps count here and so thin the alpha; taps outside the image do not, so the
        // borders don't fade.
        sw += w;
        const uint64_t aw = uint64_t(p >> 24) * w;
        if (aw) {
            sa += aw;
            sr += uint64_t(p >> 16 & 0xFF) * aw;
            sg += uint64_t(p >> 8 & 0xFF) * aw;
            sb += uint64_t(p & 0xFF) * aw;
        }
    }
    if (sw == 0)
        return 0;
    // Each tap sets last, so it now holds the final tap's pixel, or 0 if that tap was outside; its
    // colour is kept at alpha 0.
    if (sa == 0)
        return last & 0x00FFFFFFu;
    // Colour is divided by the alpha-weighted sum, so transparent pixels do not tint it. An opaque
    // red tap and a transparent one of weight 100 each give alpha 25500 / 200 = 127 and red still
    // 255.
    return uint32_t(sa / sw) << 24 | uint32_t(sr / sa) << 16 | uint32_t(sg / sa) << 8 | uint32_t(sb / sa);
}

uint8_t motionBlurPixel8(const TMotionBlurTileJob<CImage8>& job, const std::vector<uint64_t>& weights, int32_t x,
                         int32_t y)
{
    const CImageTile<CImage8>& source = *job.source;
    uint64_t sw = 0, s = 0;
    for (int32_t k = -job.taps; k <= job.taps; ++k) {
        const int32_t tx = x + ((k * job.stepX) >> 16);
        const int32_t ty = y + ((k * job.stepY) >> 16);
        if (tx < 0 || ty < 0 || tx >= source.width() || ty >= source.height())
            continue;
        const uint64_t w = weights[size_t(std::abs(k))];
        s += uint64_t(source.getPixel8(tx, ty)) * w;
        sw += w;
    }
    return sw ? uint8_t(s / sw) : 0;
}

template <class Image, class Blur, class Mix>
void motionBlurTile(const TMotionBlurTileJob<Image>& job, Blur blur, Mix mix)
{
    const std::vector<uint64_t> weights = motionBlurWeights(job.taps);
    for (int32_t j = 0; j < 128; ++j) {
        const int32_t y = job.y0 + j;
        if (y >= job.source->height())
            break;
        auto* row = job.tile->rowWrite(j);
        for (int32_t i = 0; i < 128; ++i) {
            const int32_t x = job.x0 + i;
            if (x >= job.source->width())
                break;
            const auto b = blur(job, weights, x, y);
            if (!job.selection) {
                row[i] = b;
                continue;
            }
            const uint32_t m = motionBlurSelection(job.selection, int64_t(x) + job.offsetX, int64_t(y) + job.offsetY);
            row[i] = m == 255 ? b : mix(b, motionBlurSource(*job.source, x, y), m);
        }
    }
}

template <class Image, class Worker>
bool motionBlurRun(const CFilterApplier& applier, const CImageTile<Image>& source, CImageTile<Image>& target,
                   double distance, double angle, Worker worker)
{
    // Half a pixel per tap in 16.16, so 2 * distance taps reach distance pixels to each side: 10
    // pixels need 20 taps.
    const int32_t stepX = int32_t(std::cos(angle) * 65536.0 * 0.5);
    const int32_t stepY = int32_t(std::sin(angle) * 65536.0 * 0.5);
    const int32_t taps = int32_t(2.0 * distance);
    // Less than half a pixel of distance gives no taps; the target is left alone and
    // motionBlurWeights never gets a sigma of 0.
    if (!(taps >= 1) || !std::isfinite(angle))
        return true;
    const int32_t margin = taps < 128 ? 1 : taps < 256 ? 2 : 3;
    const TRect r = applier.workArea(target.width(), target.height());
    const int32_t cx0 = r.x / 128;
    const int32_t cy0 = r.y / 128;
    // The rectangle may start inside a tile: x = 100 and w = 100 touch tiles 0 and 1, while the
    // rounded-up width alone gives 1. It only picks tiles; a job covers its whole tile.
    const int32_t columns = (r.w + 127) / 128 + 2;
    const int32_t rows = (r.h + 127) / 128 + 2;
    std::vector<TMotionBlurTileJob<Image>> jobs;
    for (int32_t ty = cy0; ty < cy0 + rows; ++ty)
        for (int32_t tx = cx0; tx < cx0 + columns; ++tx) {
            int32_t count = 0;
            for (int32_t yy = ty - margin; yy <= ty + margin && !count; ++yy)
                for (int32_t xx = tx - margin; xx <= tx + margin && !count; ++xx)
                    count += source.tileHasContent(xx, yy) ? 1 : 0;
            if (!count || !target.containsTile(tx, ty))
                continue;
            Image* tile = target.tileForWrite(tx, ty);
            if (!tile)
                continue;
            TMotionBlurTileJob<Image> job;
            job.stepX = stepX;
            job.stepY = stepY;
            job.taps = taps;
            job.tile = tile;
            job.source = &source;
            job.x0 = tx * 128;
            job.y0 = ty * 128;
            job.selection = applier.selection;
            job.offsetX = applier.offsetX;
            job.offsetY = applier.offsetY;
            jobs.push_back(job);
        }
    // Pointers are taken only once jobs is complete, because push_back can move its elements. Both
    // vectors are locals and must outlive the workers' run.
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (TMotionBlurTileJob<Image>& job : jobs)
        items.push_back(&job);
    runParallelForEach(worker, items, applier.progress);
    return true;
}

} // namespace

void motionBlurTileJob32(TParallelFuncParam* param)
{
    int32_t slot = 0, batch = 0, id = 0;
    // The item is a pointer from motionBlurRun's list, so the job type here has to match the image
    // type of that run.
    const auto& job = *static_cast<const TMotionBlurTileJob<CImage32>*>(param->get(slot, batch, id));
    motionBlurTile(job, motionBlurPixel32, motionBlurMix32);
}

void motionBlurTileJob8(TParallelFuncParam* param)
{
    int32_t slot = 0, batch = 0, id = 0;
    const auto& job = *static_cast<const TMotionBlurTileJob<CImage8>*>(param->get(slot, batch, id));
    motionBlurTile(job, motionBlurPixel8,
                   [](uint32_t b, uint32_t s, uint32_t m) { return uint8_t((b * m + s * (255 - m)) / 255); });
}

bool CFilterApplier::motionBlur32(const CImageTile<CImage32>& source, CImageTile<CImage32>& target, double distance,
                                  double angle) const
{
    return motionBlurRun(*this, source, target, distance, angle, motionBlurTileJob32);
}

bool CFilterApplier::motionBlur8(const CImageTile<CImage8>& source, CImageTile<CImage8>& target, double distance,
                                 double angle) const
{
    return motionBlurRun(*this, source, target, distance, angle, motionBlurTileJob8);
}

bool CFilterApplier::motionBlurInPlace32(CImageTile<CImage32>& image, double distance, double angle) const
{
    // Without the copy, a worker could read neighbouring tiles that another has already blurred.
    CImageTile<CImage32> copy;
    if (!copy.copyFrom(image))
        return true;
    return motionBlur32(copy, image, distance, angle);
}

bool CFilterApplier::motionBlurInPlace8(CImageTile<CImage8>& image, double distance, double angle) const
{
    CImageTile<CImage8> copy;
    if (!copy.copyFrom(image))
        return true;
    return motionBlur8(copy, image, distance, angle);
}

} // namespace tolv
