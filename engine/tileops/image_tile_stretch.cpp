#include "engine/tileops/image_tile_stretch.h"

#include <cstring>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/image/stretch_rows.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_sample.h"
#include "engine/tileops/row_stretch.h"
#include "engine/tileops/stretch_tile_job.h"

namespace tolv {

namespace {

template <class TileImage>
auto* stretchTileLine(const TStretchTileJob<TileImage>& job, int32_t yd)
{
    using Image = CImageTile<TileImage>;
    return reinterpret_cast<typename Image::Store*>(job.tile->pixels
                                                    + size_t(yd - job.originY) * Image::Traits::rowBytes);
}

// The area average of a 32-bit tile's part [x0, x1) x [y0, y1) row by row where the footprints
// are small enough; false where the job goes pixel by pixel instead.
template <class TileImage>
bool stretchTileByRows(const TStretchTileJob<TileImage>& job, TTileReader<TileImage>& reader, int32_t x0, int32_t y0,
                       int32_t x1, int32_t y1)
{
    if constexpr (CImageTile<TileImage>::isDepth32) {
        if (job.nearest || !areaGoesByRows(job.stepX, job.stepY))
            return false;
        TAreaAxis columns;
        columns.make(job.stepX, x0, x1 - x0);
        TAreaRowWork work(columns);
        for (int32_t yd = y0; yd < y1; ++yd)
            stretchAreaRow(reader, job.stepY, columns, yd, work, stretchTileLine(job, yd) + (x0 - job.originX));
        return true;
    }
    return false;
}

// The nearest pixel row by row where the destination is at least as wide as the source: each
// row reads its source row's span once and picks through a table of columns, and a row whose
// source row is the previous row's copies that row. False where the job goes pixel by pixel.
template <class TileImage>
bool stretchTileNearestRows(const TStretchTileJob<TileImage>& job, TTileReader<TileImage>& reader, int32_t x0,
                            int32_t y0, int32_t x1, int32_t y1)
{
    using Store = typename CImageTile<TileImage>::Store;
    if (!job.nearest || job.stepX > (int64_t(1) << 16) || x1 <= x0)
        return false;
    const int64_t first = (int64_t(x0) * job.stepX) >> 16;
    const int64_t end = ((int64_t(x1 - 1) * job.stepX) >> 16) + 1;
    std::vector<Store> source(size_t(end - first));
    std::vector<int32_t> columns(size_t(x1 - x0));
    for (int32_t xd = x0; xd < x1; ++xd)
        columns[size_t(xd - x0)] = int32_t(((int64_t(xd) * job.stepX) >> 16) - first);
    const size_t rowBytes = size_t(x1 - x0) * sizeof(Store);
    int64_t previous = -1;
    for (int32_t yd = y0; yd < y1; ++yd) {
        Store* out = stretchTileLine(job, yd) + (x0 - job.originX);
        const int64_t sy = (int64_t(yd) * job.stepY) >> 16;
        if (sy == previous) {
            std::memcpy(out, stretchTileLine(job, yd - 1) + (x0 - job.originX), rowBytes);
            continue;
        }
        previous = sy;
        readSourceRow(reader, first, end, sy, source.data());
        for (size_t i = 0; i < columns.size(); ++i)
            out[i] = source[size_t(columns[i])];
    }
    return true;
}

template <class TileImage>
void stretchTileJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    auto* job = static_cast<TStretchTileJob<TileImage>*>(param->get(slot, batchSize, jobId));
    if (!job || !job->tile || !job->source)
        return;
    using Image = CImageTile<TileImage>;
    using Store = typename Image::Store;
    const int32_t x0 = std::max(job->x, job->originX);
    const int32_t y0 = std::max(job->y, job->originY);
    const int32_t x1 = std::min(job->x + job->w, job->originX + tileSide);
    const int32_t y1 = std::min(job->y + job->h, job->originY + tileSide);
    // A tile the stretch created holds undefined bytes: the part the rectangle leaves is its
    // slot's fill. Filling here, on the worker, keeps the whole new image from being filled
    // serially before the parallel work starts.
    if (job->created && (x1 - x0 < tileSide || y1 - y0 < tileSide))
        job->tile->fill(job->fill);
    TTileReader<TileImage> reader(*job->source);
    if (!stretchTileByRows(*job, reader, x0, y0, x1, y1) && !stretchTileNearestRows(*job, reader, x0, y0, x1, y1)) {
        for (int32_t yd = y0; yd < y1; ++yd) {
            Store* line = stretchTileLine(*job, yd);
            const int64_t sy = int64_t(yd) * job->stepY;
            if (job->nearest) {
                for (int32_t xd = x0; xd < x1; ++xd)
                    Image::PixelTraits::write(line, xd - job->originX,
                                              reader.at((int64_t(xd) * job->stepX) >> 16, sy >> 16));
            } else {
                for (int32_t xd = x0; xd < x1; ++xd)
                    Image::PixelTraits::write(
                        line, xd - job->originX,
                        readerAreaSample(reader, int64_t(xd) * job->stepX, sy, job->stepX, job->stepY));
            }
        }
    }
    if (job->created)
        job->holdsFill = job->tile->isUniformValue(job->fill);
}

} // namespace

void stretchTileJob32(TParallelFuncParam* param)
{
    stretchTileJob<CImage32>(param);
}

void stretchTileJob8(TParallelFuncParam* param)
{
    stretchTileJob<CImage8>(param);
}

namespace {

// The sequential stretch, row by row. A 1-bit image stretches by the nearest pixel alone: its
// plan takes no area average.
template <class TileImage>
bool stretchTiledRows(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                      int32_t w, int32_t h, int32_t mode, ProgressCallback progress)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    constexpr bool averages = !CImageTile<TileImage>::isDepth1;
    TStretchPlan plan;
    if (!plan.make(source.width(), source.height(), image.width(), image.height(), x, y, w, h, mode, averages))
        return true;
    TTileReader<TileImage> reader(source);
    stretchRows(
        plan, progress, [&](int64_t sx, int64_t sy) { return reader.at(sx, sy); },
        [&](int64_t sx0, int64_t sy0) {
            if constexpr (averages)
                return readerAreaSample(reader, sx0, sy0, plan.stepX, plan.stepY);
            else
                return Pixel(0);
        },
        [&image](int32_t xd, int32_t yd, Pixel value) { image.setPixel(xd, yd, value); });
    return true;
}

} // namespace

template <class TileImage>
bool stretchRectFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y, int32_t w,
                     int32_t h, int32_t mode, ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                                                  || CImageTile<TileImage>::isDepth32)
{
    return stretchTiledRows(image, source, x, y, w, h, mode, progress);
}

bool stretchRectFrom(CImageTile<CImage1>& image, const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w,
                     int32_t h, ProgressCallback progress)
{
    return stretchTiledRows(image, source, x, y, w, h, stretchNearest, progress);
}

template <class TileImage>
bool stretchSourceRect(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                       int32_t w, int32_t h, int32_t mode,
                       ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth
{
    const TStretchSourceRect r(source.width(), source.height(), image.width(), image.height(), x, y, w, h);
    if constexpr (CImageTile<TileImage>::isDepth1)
        return stretchRectFrom(image, source, r.x, r.y, r.w, r.h, progress);
    else
        return stretchRectFrom(image, source, r.x, r.y, r.w, r.h, mode, progress);
}

template <class TileImage>
bool stretchRectFromParallel(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t mode,
                             ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                                 || CImageTile<TileImage>::isDepth32)
{
    TStretchPlan plan;
    if (!plan.make(source.width(), source.height(), image.width(), image.height(), x, y, w, h, mode, true))
        return true;
    TRect tiles(plan.x, plan.y, plan.w, plan.h);
    tiles.alignOut(tileSide);
    tiles.divide(tileSide);
    std::vector<TStretchTileJob<TileImage>> jobs;
    jobs.reserve(size_t(tiles.w) * size_t(tiles.h));
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row) {
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
            TStretchTileJob<TileImage> job;
            job.created = image.tileAndFill(col, row, job.fill) == nullptr;
            // A new tile is only allocated here; its job fills what it does not write.
            job.tile = job.created ? image.tileForOverwrite(col, row) : image.tileForWrite(col, row);
            if (!job.tile)
                continue;
            job.originX = col * tileSide;
            job.originY = row * tileSide;
            job.source = &source;
            job.x = plan.x;
            job.y = plan.y;
            job.w = plan.w;
            job.h = plan.h;
            job.stepX = plan.stepX;
            job.stepY = plan.stepY;
            job.nearest = plan.sampling == TStretchPlan::Sampling::nearest;
            jobs.push_back(job);
        }
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    runParallelForEach(CImageTile<TileImage>::isDepth32 ? stretchTileJob32 : stretchTileJob8, items, progress);
    // A tile made only to be written and left at its fill goes again: stretching empty areas
    // allocates nothing, as on the sequential path.
    for (const auto& job : jobs)
        if (job.holdsFill)
            image.setTileFill(job.originX / tileSide, job.originY / tileSide, job.fill);
    return true;
}

template <class TileImage>
bool stretchSourceRectParallel(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                               int32_t w, int32_t h, int32_t mode,
                               ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                                   || CImageTile<TileImage>::isDepth32)
{
    const TStretchSourceRect r(source.width(), source.height(), image.width(), image.height(), x, y, w, h);
    return stretchRectFromParallel(image, source, r.x, r.y, r.w, r.h, mode, progress);
}

// The stretches, instantiated for the depths they exist for.
#define TOLV_TILE_STRETCH_DEPTH(T)                                                                                     \
    template bool stretchRectFrom(CImageTile<T>&, const CImageTile<T>&, int32_t, int32_t, int32_t, int32_t, int32_t,   \
                                  ProgressCallback);                                                                   \
    template bool stretchRectFromParallel(CImageTile<T>&, const CImageTile<T>&, int32_t, int32_t, int32_t, int32_t,    \
                                          int32_t, ProgressCallback);                                                  \
    template bool stretchSourceRectParallel(CImageTile<T>&, const CImageTile<T>&, int32_t, int32_t, int32_t, int32_t,  \
                                            int32_t, ProgressCallback);                                                \
    template bool stretchSourceRect(CImageTile<T>&, const CImageTile<T>&, int32_t, int32_t, int32_t, int32_t, int32_t, \
                                    ProgressCallback);
TOLV_TILE_STRETCH_DEPTH(CImage32)
TOLV_TILE_STRETCH_DEPTH(CImage8)
#undef TOLV_TILE_STRETCH_DEPTH
template bool stretchSourceRect(CImageTile<CImage1>&, const CImageTile<CImage1>&, int32_t, int32_t, int32_t, int32_t,
                                int32_t, ProgressCallback);

} // namespace tolv
