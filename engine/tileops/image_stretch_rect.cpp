#include "engine/base/parallel_for_each.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/stretch_rows.h"
#include "engine/pixel/area_rows.h"
#include "engine/pixel/area_sample.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_reader.h"
#include "engine/tileops/image_tile_stretch.h"
#include "engine/tileops/row_stretch.h"

#include <algorithm>
#include <vector>

namespace tolv {

namespace {

// Stretches whatever the reader reads into a plain destination through its bounds-checked
// store. area samples a footprint, toValue turns a nearest read into the stored value.
template <class Dest, class Reader, class Area, class ToValue>
bool stretchIntoPlain(Dest& dest, Reader& reader, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                      ProgressCallback progress, Area area, ToValue toValue)
{
    TStretchPlan plan;
    if (!plan.make(reader.width(), reader.height(), dest.width, dest.height, x, y, w, h, mode, true))
        return true;
    stretchRows(
        plan, progress, [&](int64_t sx, int64_t sy) { return toValue(reader.at(sx, sy)); },
        [&](int64_t sx0, int64_t sy0) { return area(sx0, sy0, plan.stepX, plan.stepY); },
        [&dest](int32_t xd, int32_t yd, auto value) { dest.setPixel(xd, yd, value); });
    return true;
}

// Rows y0 .. y1 - 1 of the plan's rectangle by the row-wise area average: the same bytes as a
// sampleAreaPixel for each pixel. Progress after each row, counted within the plan's rectangle.
template <class Reader>
void stretchAreaRows(CImage32& dest, Reader& reader, const TStretchPlan& plan, const TAreaAxis& columns, int32_t y0,
                     int32_t y1, ProgressCallback progress)
{
    TAreaRowWork work(columns);
    for (int32_t yd = y0; yd < y1; ++yd) {
        stretchAreaRow(reader, plan.stepY, columns, yd, work, dest.rowWrite(yd) + plan.x);
        reportProgress(progress, yd - plan.y, plan.h);
    }
}

template <class Reader>
bool stretchPixels(CImage32& dest, Reader& reader, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                   ProgressCallback progress)
{
    TStretchPlan plan;
    if (plan.make(reader.width(), reader.height(), dest.width, dest.height, x, y, w, h, mode, true)
        && plan.sampling == TStretchPlan::Sampling::area && areaGoesByRows(plan.stepX, plan.stepY)) {
        TAreaAxis columns;
        columns.make(plan.stepX, plan.x, plan.w);
        stretchAreaRows(dest, reader, plan, columns, plan.y, plan.y + plan.h, progress);
        return true;
    }
    return stretchIntoPlain(
        dest, reader, x, y, w, h, mode, progress,
        [&](int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY) {
            return sampleAreaPixel(reader, sx0, sy0, stepX, stepY);
        },
        [](uint32_t v) { return v; });
}

// Destination rows a job of the parallel area stretch takes.
constexpr int32_t areaBandRows = 16;

struct TAreaBandJob {
    CImage32* dest = nullptr;
    const CImageTile<CImage32>* source = nullptr;
    const TStretchPlan* plan = nullptr;
    const TAreaAxis* columns = nullptr;
    int32_t y0 = 0;
    int32_t y1 = 0;
};

void areaBandJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    const auto* job = static_cast<const TAreaBandJob*>(param->get(slot, batchSize, jobId));
    TTileReader<CImage32> reader(*job->source);
    stretchAreaRows(*job->dest, reader, *job->plan, *job->columns, job->y0, job->y1, nullptr);
}

template <class Reader, class ToByte>
bool stretchBytes(CImage8& dest, Reader& reader, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                  ProgressCallback progress, ToByte toByte)
{
    return stretchIntoPlain(
        dest, reader, x, y, w, h, mode, progress,
        [&](int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY) {
            return sampleAreaByte(reader, sx0, sy0, stepX, stepY, toByte);
        },
        toByte);
}

// A stretch whose rectangle is given in source pixels: its place in the destination is that
// rectangle scaled by the ratio of the two sizes.
template <class Image, class Source>
bool stretchScaledSourceRect(Image& image, const Source& source, int32_t sourceW, int32_t sourceH, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t mode, ProgressCallback progress)
{
    const TStretchSourceRect r(sourceW, sourceH, image.width, image.height, x, y, w, h);
    return image.stretchRectFrom(source, r.x, r.y, r.w, r.h, mode, progress);
}

} // namespace

bool stretchRectFromParallel(CImage32& image, const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w,
                             int32_t h, int32_t mode, ProgressCallback progress)
{
    TStretchPlan plan;
    if (!plan.make(source.width(), source.height(), image.width, image.height, x, y, w, h, mode, true))
        return true;
    if (plan.sampling != TStretchPlan::Sampling::area)
        return image.stretchRectFrom(source, x, y, w, h, mode, progress);
    TAreaAxis columns;
    columns.make(plan.stepX, plan.x, plan.w);
    std::vector<TAreaBandJob> jobs;
    for (int32_t y0 = plan.y; y0 < plan.y + plan.h; y0 += areaBandRows)
        jobs.push_back({&image, &source, &plan, &columns, y0, std::min(y0 + areaBandRows, plan.y + plan.h)});
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (TAreaBandJob& job : jobs)
        items.push_back(&job);
    runParallelForEach(areaBandJob, items, progress);
    return true;
}

uint32_t CImage32::sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const
{
    TPlainReader<CImage32> reader(*this);
    return sampleAreaPixel(reader, int64_t(x) * stepX, int64_t(y) * stepY, stepX, stepY);
}

bool CImage32::stretchRectFrom(const CImage32& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                               ProgressCallback progress)
{
    TPlainReader<CImage32> reader(source);
    return stretchPixels(*this, reader, x, y, w, h, mode, progress);
}

bool CImage32::stretchRectFrom(const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                               int32_t mode, ProgressCallback progress)
{
    TTileReader<CImage32> reader(source);
    return stretchPixels(*this, reader, x, y, w, h, mode, progress);
}

bool stretchRectFromBand(CImage32& image, const CImage32& band, int32_t top, int32_t sourceHeight, int32_t x, int32_t y,
                         int32_t w, int32_t h, int32_t mode)
{
    TPlainReader<CImage32> reader(band, top, sourceHeight);
    return stretchPixels(image, reader, x, y, w, h, mode, nullptr);
}

bool CImage32::stretchSourceRect(const CImage32& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                                 ProgressCallback progress)
{
    return stretchScaledSourceRect(*this, source, source.width, source.height, x, y, w, h, mode, progress);
}

bool CImage32::stretchSourceRect(const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t mode, ProgressCallback progress)
{
    return stretchScaledSourceRect(*this, source, source.width(), source.height(), x, y, w, h, mode, progress);
}

bool CImage8::stretchRectFrom(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t mode, ProgressCallback progress)
{
    TTileReader<CImage8> reader(source);
    return stretchBytes(*this, reader, x, y, w, h, mode, progress, byteOfByte);
}

bool CImage8::stretchRectFrom(const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t mode, ProgressCallback progress)
{
    TTileReader<CImage1> reader(source);
    return stretchBytes(*this, reader, x, y, w, h, mode, progress, byteOfBit);
}

bool CImage8::stretchSourceRect(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t mode, ProgressCallback progress)
{
    return stretchScaledSourceRect(*this, source, source.width(), source.height(), x, y, w, h, mode, progress);
}

bool CImage8::stretchSourceRect(const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t mode, ProgressCallback progress)
{
    return stretchScaledSourceRect(*this, source, source.width(), source.height(), x, y, w, h, mode, progress);
}

} // namespace tolv
