/*
 * Blurs a 32-bit layer row by row, sliding a disc along each row and taking an alpha-weighted
 * power mean of the pixels under it. A job is set up first, then step or stepParallel carries
 * nextRow on from call to call until done or canceled is set. Both end in lensBlurRow, which
 * resets a window at the first pixel of a row and advances it for the others. Rows read only
 * source and write only result, so they can run in parallel.
 */
#include "engine/filter/lens_blur.h"

#include "engine/base/elapsed_clock.h"
#include "engine/base/parallel_for_each.h"
#include "engine/geometry/disc_spans.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

constexpr int32_t lensBatchRows = 12;

double lensPower(double v, double p)
{
    // For whole channel values the product stays exact, so sums rolled along a row at the default
    // order pick up no rounding.
    return p == 2.0 ? v * v : std::pow(v, p);
}

double lensRoot(double v, double p)
{
    // Adding and subtracting rounded powers can leave a colour sum slightly below zero, where pow
    // gives NaN for a fractional exponent; such values, and NaN itself, become 0.
    if (!(v > 0.0))
        return 0.0;
    return p == 2.0 ? std::sqrt(v) : std::pow(v, 1.0 / p);
}

// Truncated to a byte; what is not a number gives 0.
uint32_t lensByte(double v)
{
    return v >= 0.0 ? uint32_t(std::min(v, 255.0)) : 0u;
}

void lensValues(const CImageTile<CImage32>& source, int32_t x, int32_t y, double p, double out[4])
{
    // Clamping needs a source of at least 1 by 1; x = -3 reads column 0 again, so the disc keeps
    // its full pixel count at the edges.
    const uint32_t pixel =
        source.getPixel32(std::clamp(x, 0, source.width() - 1), std::clamp(y, 0, source.height() - 1));
    const double a = double(pixel >> 24);
    out[0] = a;
    out[1] = a * lensPower(double((pixel >> 16) & 0xFF), p);
    out[2] = a * lensPower(double((pixel >> 8) & 0xFF), p);
    out[3] = a * lensPower(double(pixel & 0xFF), p);
}

struct TLensBlurRowJob {
    const CFilterApplier* target = nullptr;
    const CImageTile<CImage32>* source = nullptr;
    CImageTile<CImage32>* result = nullptr;
    CLensBlurWindow window;
    double p = 2.0;
    int32_t row = 0;
    int32_t x0 = 0;
    int32_t width = 0;
};

void lensBlurRowJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    auto* job = static_cast<TLensBlurRowJob*>(param->get(slot, batch, id));
    lensBlurRow(*job->target, *job->source, *job->result, job->window, job->p, job->row, job->x0, job->width, false);
}

} // namespace

void CLensBlurWindow::setRadius(int32_t r)
{
    spans_.clear();
    makeDiscSpans(spans_, r);
}

int64_t CLensBlurWindow::reset(const CImageTile<CImage32>& source, int32_t cx, int32_t cy, double p)
{
    runs_.assign(spans_.size() / 2, TLensBlurRun());
    int64_t count = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
        const TIntPoint& left = spans_[2 * i];
        TLensBlurRun& run = runs_[i];
        // Takes the span as symmetric about the centre: a left end of -2 gives 5 pixels and 20
        // doubles.
        run.length = 2 * std::abs(left.x) + 1;
        run.values.assign(size_t(run.length) * 4, 0.0);
        for (int32_t k = 0; k < run.length; ++k) {
            double* v = &run.values[size_t(k) * 4];
            lensValues(source, cx + left.x + k, cy + left.y, p, v);
            for (int32_t c = 0; c < 4; ++c)
                run.sums[c] += v[c];
        }
        count += run.length;
    }
    return count;
}

void CLensBlurWindow::advance(const CImageTile<CImage32>& source, int32_t cx, int32_t cy, double p)
{
    for (size_t i = 0; i < runs_.size(); ++i) {
        const TIntPoint& right = spans_[2 * i + 1];
        TLensBlurRun& run = runs_[i];
        // position marks the leftmost pixel of the ring, the one leaving the disc. Its share comes
        // off the sums before the pixel entering on the right overwrites its slot; the other order
        // would subtract the new values.
        double* v = &run.values[size_t(run.position) * 4];
        for (int32_t c = 0; c < 4; ++c)
            run.sums[c] -= v[c];
        lensValues(source, cx + right.x, cy + right.y, p, v);
        for (int32_t c = 0; c < 4; ++c)
            run.sums[c] += v[c];
        run.position = run.position + 1 == run.length ? 0 : run.position + 1;
    }
}

void CLensBlurWindow::sums(double out[4]) const
{
    for (int32_t c = 0; c < 4; ++c)
        out[c] = 0.0;
    for (const TLensBlurRun& run : runs_)
        for (int32_t c = 0; c < 4; ++c)
            out[c] += run.sums[c];
}

void lensBlurRow(const CFilterApplier& target, const CImageTile<CImage32>& source, CImageTile<CImage32>& result,
                 CLensBlurWindow& window, double p, int32_t cy, int32_t x0, int32_t width, bool allocate)
{
    int64_t count = 1;
    for (int32_t cx = x0; cx < x0 + width; ++cx) {
        // The window moves for every pixel, selected or not, since advance is right only from the
        // neighbour on the left; the selection test must come after it.
        if (cx == x0)
            count = window.reset(source, cx, cy, p);
        else
            window.advance(source, cx, cy, p);
        const uint32_t s = target.selectionByte(cx, cy);
        if (s == 0)
            continue;
        double totals[4];
        window.sums(totals);
        const double alpha = totals[0] / double(count);
        uint32_t fresh = 0;
        // Alpha totals are sums of whole numbers and so exact, which makes this test reliable; it
        // keeps a zero total out of the division below.
        if (alpha != 0.0) {
            fresh = lensByte(alpha) << 24;
            for (int32_t c = 1; c < 4; ++c)
                fresh |= lensByte(lensRoot(totals[c] / totals[0], p)) << (8 * (3 - c));
        }
        if (s != 255) {
            const uint32_t old = source.getPixel32(cx, cy);
            uint32_t mixed = 0;
            for (int32_t shift = 0; shift < 32; shift += 8) {
                // Integer division by 255, rounded down. With fresh 200, old 100 and s 128, t is
                // 38301, and (38301 + 149) >> 8 gives 150.
                const uint32_t t = ((fresh >> shift) & 0xFF) * s + ((old >> shift) & 0xFF) * (255 - s) + 1;
                mixed |= ((t + (t >> 8)) >> 8) << shift;
            }
            fresh = mixed;
        }
        if (allocate) {
            result.setPixel(cx, cy, fresh);
        } else {
            uint32_t fill = 0;
            if (uint32_t* pixel = result.ownPixelAndFill(cx, cy, fill))
                *pixel = fresh;
        }
    }
}

void CLensBlurJob::setup(const CFilterApplier& applier, const CImageTile<CImage32>& layer, int32_t r, double power)
{
    release();
    target = applier;
    source.copyFrom(layer);
    result.copyFrom(layer);
    // Tiles are made here so that the parallel rows, which pass allocate as false, find one for
    // every pixel.
    result.allocateTiles(TRect(0, 0, result.width(), result.height()));
    radius = std::clamp(r, 0, maxRadius);
    p = power;
    TRect area = applier.workArea(layer.width(), layer.height());
    area.clipToSize(layer.width(), layer.height());
    x0 = area.x;
    y0 = area.y;
    width = std::max(area.w, 0);
    height = std::max(area.h, 0);
    nextRow = y0;
    done = 0;
    canceled = 0;
}

void CLensBlurJob::step(int64_t budgetMsec)
{
    if (done)
        return;
    if (height <= 0 || width <= 0) {
        done = 1;
        return;
    }
    CLensBlurWindow window;
    window.setRadius(radius);
    const int64_t start = elapsedMsec();
    for (;;) {
        lensBlurRow(target, source, result, window, p, nextRow, x0, width, true);
        if (!reportProgressPercent(target.progress, double(nextRow - y0) / height * 100.0)) {
            canceled = 1;
            return;
        }
        if (++nextRow >= y0 + height) {
            done = 1;
            return;
        }
        if (elapsedMsec() - start >= budgetMsec)
            return;
    }
}

void CLensBlurJob::stepParallel(int64_t budgetMsec)
{
    if (done)
        return;
    if (height <= 0 || width <= 0) {
        done = 1;
        return;
    }
    const int64_t start = elapsedMsec();
    for (;;) {
        // 50 rows go in batches of 12, 12, 12, 12 and 2, with progress of 0, 24, 48, 72 and 96
        // percent.
        const int32_t rows = std::min(lensBatchRows, y0 + height - nextRow);
        // Sized once up front, so the addresses put in items stay valid. The jobs end with this
        // pass of the loop, so runParallelForEach must be done with them when it returns.
        std::vector<TLensBlurRowJob> jobs(static_cast<size_t>(rows));
        std::vector<void*> items;
        for (int32_t i = 0; i < rows; ++i) {
            TLensBlurRowJob& job = jobs[size_t(i)];
            job.target = &target;
            job.source = &source;
            job.result = &result;
            job.window.setRadius(radius);
            job.p = p;
            job.row = nextRow + i;
            job.x0 = x0;
            job.width = width;
            items.push_back(&job);
        }
        runParallelForEach(&lensBlurRowJob, items, nullptr);
        if (!reportProgressPercent(target.progress, double(nextRow - y0) / height * 100.0)) {
            canceled = 1;
            return;
        }
        nextRow += lensBatchRows;
        if (nextRow >= y0 + height) {
            done = 1;
            return;
        }
        if (elapsedMsec() - start >= budgetMsec)
            return;
    }
}

void CLensBlurJob::release()
{
    // Only the images go; done and nextRow keep their values, so the job needs setup before it is
    // stepped again.
    source.freeAll();
    result.freeAll();
}

} // namespace tolv
