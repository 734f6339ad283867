/*
 * Draws round dabs by fixing the clipped rectangle, setting up a dab context over it and handing
 * row ranges to the row kernels. The serial driver runs one context over the whole height; the
 * banded one gives each band its own context and job, shares the disc widths between them and
 * passes the jobs to the parallel runner. The row kernel is a parameter of both drivers, so the
 * coverage, alpha-over and mixing dabs differ only in the function they plug in. Refusals are
 * settled before a kernel runs, so a false result means no pixel was written.
 */
#include "engine/tileops/round_dab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/geometry/clip.h"
#include "engine/pixel/dab_context.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/dab_band_job.h"

namespace tolv {

namespace {

// The context is passed on as mutable because the row functions set its row fields as they
// advance. rows takes a half-open range, so the last row drawn is square.y + square.h - 1.
template <class TileImage, class Record, class Rows>
bool drawDabSerial(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                   double cx, double cy, double r, const Record& param, Rows rows)
{
    TRect square;
    if (!dabRect(cx, cy, r, image, square))
        return false;
    TDabContext context;
    if (!context.setup(cx, cy, r, param, square.x, square.y, square.w, square.h))
        return false;
    rows(image, mask, context, square.y, square.y + square.h, maskDx, maskDy);
    return true;
}

// The colour buffer's rows, one after another.
template <auto Row>
void dabRowsOneByOne(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, TDabContext& context, int32_t first,
                     int32_t end, int32_t maskDx, int32_t maskDy)
{
    // setRow has to come before the kernel for each y: the kernel takes the context as const and
    // relies on the row fields being set for that same row.
    for (int32_t y = first; y < end; ++y) {
        context.setRow(y, maskDx, maskDy);
        Row(image, mask, context, y);
    }
}

// Gives the bands of different image depths one plain function type, so a job needs only a void
// target and a function pointer. The target must be the very CImageTile<TileImage> this instance
// was made for, which setupBands ensures by storing both together.
template <class TileImage, auto Rows>
void dabBandRows(void* target, const CImageTile<CImage8>* mask, TDabContext& context, int32_t first, int32_t end,
                 int32_t maskDx, int32_t maskDy)
{
    Rows(*static_cast<CImageTile<TileImage>*>(target), mask, context, first, end, maskDx, maskDy);
}

// The rows split into n bands of H / n rows, H the height rounded up to a multiple of n. Every
// tile under the bands is allocated first, so that no band allocates; when one cannot be, the
// dab is left to the serial driver.
template <class TileImage, auto Rows, class Record>
TDabBandSetup setupBands(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                         double cx, double cy, double r, const Record& param, int32_t bands, TDabBands& out)
{
    TRect& square = out.square;
    if (!dabRect(cx, cy, r, image, square))
        return TDabBandSetup::refused;
    // A count of 0 or less asks for the ideal thread count; either way the result stays within 1
    // .. dabMaxBands, the range the jobs array is indexed by.
    const int32_t n = std::clamp(bands > 0 ? bands : idealThreadCount(), 1, dabMaxBands);
    // For 203 rows and n = 8, H is 208 and each band gets 26 rows; the last one starts at row 182
    // and is cut at 203, leaving it 21. With fewer rows than bands, say 3 and 8, each band gets
    // one row and the later ones have an end at or before their first, so they hold no rows.
    const int32_t H = (square.h + n - 1) / n * n;
    const int32_t rows = H / n;
    if (!image.allocateTiles(square.x, square.y, square.w, square.h))
        return TDabBandSetup::serial;
    // The first band's context starts the dab in the kept widths; the bands run at once and read
    // the widths only once all of them are worked out.
    if (!out.jobs[0].context.setup(cx, cy, r, param, square.x, square.y, square.w, square.h))
        return TDabBandSetup::refused;
    // Both tables are filled here, on the calling thread, because the bands share this one object
    // and must find it complete. A null pointer means there are no widths to share.
    TDabWidths* widths = out.jobs[0].context.widths;
    if (widths) {
        widths->subRows.fillAll();
        widths->cornerRows.fillAll();
    }
    // The later contexts are set up from a copy of the record without the kept widths, so that
    // only the first context's setup is handed them. The requires test lets records that have no
    // such field compile too.
    Record bandParam = param;
    if constexpr (requires { bandParam.widths; })
        bandParam.widths = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        TDabBandJob& job = out.jobs[size_t(i)];
        // Job 0 was set up above. Each context covers the whole square rather than its band, so
        // the geometry is the same in all of them and only first and end tell the bands apart.
        if (i > 0 && !job.context.setup(cx, cy, r, bandParam, square.x, square.y, square.w, square.h))
            return TDabBandSetup::refused;
        job.context.widths = widths;
        job.target = &image;
        job.rows = &dabBandRows<TileImage, Rows>;
        job.mask = mask;
        job.maskDx = maskDx;
        job.maskDy = maskDy;
        job.first = square.y + i * rows;
        job.end = std::min(square.y + square.h, square.y + (i + 1) * rows);
    }
    out.count = n;
    return TDabBandSetup::ready;
}

template <class TileImage, auto Rows, class Record>
bool drawDabInBands(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                    double cx, double cy, double r, const Record& param, int32_t bands)
{
    TDabBands run;
    switch (setupBands<TileImage, Rows>(image, mask, maskDx, maskDy, cx, cy, r, param, bands, run)) {
    case TDabBandSetup::refused:
        return false;
    case TDabBandSetup::serial:
        // Nothing has been drawn at this point, so the serial driver starts afresh with a context
        // of its own and the partly filled run is ignored.
        return drawDabSerial(image, mask, maskDx, maskDy, cx, cy, r, param, Rows);
    case TDabBandSetup::ready:
        break;
    }
    // The items point into run, a local of this function, so run has to outlive the parallel call.
    std::vector<void*> items;
    for (int32_t i = 0; i < run.count; ++i)
        items.push_back(&run.jobs[size_t(i)]);
    runParallelForEach(&runDabBand, items, nullptr);
    return true;
}

} // namespace

// Runs one prepared band on the calling thread; the job must have been filled as setupBands does,
// with its context set up and its widths complete.
void drawDabBand(TDabBandJob& job)
{
    job.rows(job.target, job.mask, job.context, job.first, job.end, job.maskDx, job.maskDy);
}

// Adapter to the parallel runner's signature: the item has to be a TDabBandJob pointer, as
// drawDabInBands puts in its list.
void runDabBand(TParallelFuncParam* param)
{
    drawDabBand(*static_cast<TDabBandJob*>(param->item));
}

// The range kernel goes in whole, so it can share work between rows, unlike the colour buffer's
// kernels, which are called one row at a time.
template <class TileImage, class Record>
bool drawRoundDab(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                  double cx, double cy, double r,
                  const Record& param) requires(isBandedDabDepth<TileImage> || CImageTile<TileImage>::isDepth32)
{
    return drawDabSerial(image, mask, maskDx, maskDy, cx, cy, r, param, &drawDabRows<TileImage>);
}

// The kernel is a template argument here, not a call argument, because dabBandRows must know it at
// compile time to become a plain function pointer.
template <class TileImage, class Record>
bool drawRoundDabBanded(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                        double cx, double cy, double r, const Record& param,
                        int32_t bands) requires isBandedDabDepth<TileImage>
{
    return drawDabInBands<TileImage, &drawDabRows<TileImage>>(image, mask, maskDx, maskDy, cx, cy, r, param, bands);
}

// A radius of exactly dabBandRadius already goes to the bands. The band count is left at its
// default of 0, so the thread count decides it.
template <class TileImage, class Record>
bool drawDab(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy, double cx,
             double cy, double r, const Record& param) requires isBandedDabDepth<TileImage>
{
    return r >= dabBandRadius ? drawRoundDabBanded(image, mask, maskDx, maskDy, cx, cy, r, param)
                              : drawRoundDab(image, mask, maskDx, maskDy, cx, cy, r, param);
}

// drawDabOverRow draws a single row, so dabRowsOneByOne wraps it into the range form the driver
// expects and sets the row fields.
bool drawRoundDabOver(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                      double cx, double cy, double r, const TDabParam64& param)
{
    return drawDabSerial(image, mask, maskDx, maskDy, cx, cy, r, param, &dabRowsOneByOne<&drawDabOverRow>);
}

bool drawRoundDabMix(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                     double cx, double cy, double r, const TDabParam64& param)
{
    return drawDabSerial(image, mask, maskDx, maskDy, cx, cy, r, param, &dabRowsOneByOne<&drawDabMixRow>);
}

// Uses the same wrapped row kernel as drawRoundDabOver, which the serial fallback inside
// drawDabInBands relies on to give the same result.
bool drawRoundDabOverBanded(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx,
                            int32_t maskDy, double cx, double cy, double r, const TDabParam64& param, int32_t bands)
{
    return drawDabInBands<CImage64, &dabRowsOneByOne<&drawDabOverRow>>(image, mask, maskDx, maskDy, cx, cy, r, param,
                                                                       bands);
}

bool drawRoundDabMixBanded(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                           double cx, double cy, double r, const TDabParam64& param, int32_t bands)
{
    return drawDabInBands<CImage64, &dabRowsOneByOne<&drawDabMixRow>>(image, mask, maskDx, maskDy, cx, cy, r, param,
                                                                      bands);
}

// Picks the driver by radius alone, before clipping: a large dab that shows only a few rows still
// goes to the bands.
bool drawDabOver(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                 double cx, double cy, double r, const TDabParam64& param)
{
    return r >= dabBandRadius ? drawRoundDabOverBanded(image, mask, maskDx, maskDy, cx, cy, r, param)
                              : drawRoundDabOver(image, mask, maskDx, maskDy, cx, cy, r, param);
}

bool drawDabMix(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy, double cx,
                double cy, double r, const TDabParam64& param)
{
    return r >= dabBandRadius ? drawRoundDabMixBanded(image, mask, maskDx, maskDy, cx, cy, r, param)
                              : drawRoundDabMix(image, mask, maskDx, maskDy, cx, cy, r, param);
}

// The template bodies live in this source file, so other sources can link only to the instances
// named here. The 32-bit image gets the serial form alone, since isBandedDabDepth leaves it out.
template bool drawRoundDab(CImageTile<CImage32>&, const CImageTile<CImage8>*, int32_t, int32_t, double, double, double,
                           const TDabParam32&);

// Instantiates the serial, banded and choosing forms for one depth with its record; a further
// pairing of image and record needs a line of its own below.
#define REDUD_BANDED_DAB_DEPTH(Image, Record)                                                                          \
    template bool drawRoundDab(CImageTile<Image>&, const CImageTile<CImage8>*, int32_t, int32_t, double, double,       \
                               double, const Record&);                                                                 \
    template bool drawRoundDabBanded(CImageTile<Image>&, const CImageTile<CImage8>*, int32_t, int32_t, double, double, \
                                     double, const Record&, int32_t);                                                  \
    template bool drawDab(CImageTile<Image>&, const CImageTile<CImage8>*, int32_t, int32_t, double, double, double,    \
                          const Record&);
REDUD_BANDED_DAB_DEPTH(CImage16, TDabParam16)
REDUD_BANDED_DAB_DEPTH(CImage8, TDabParam8)
REDUD_BANDED_DAB_DEPTH(CImage1, TDabParam1)
#undef REDUD_BANDED_DAB_DEPTH

} // namespace tolv
