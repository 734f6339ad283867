#pragma once

#include "engine/filter/filter_applier.h"
#include "engine/geometry/int_point.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

#include <cstdint>
#include <vector>

namespace tolv {

// The pixels of one row span of the lens disc as a ring: alpha and alpha-weighted channels raised to p,
// with their running sums.
struct TLensBlurRun {
    std::vector<double> values; // four per pixel: a, a R^p, a G^p, a B^p
    int32_t length = 0;
    double sums[4] = {};
    int32_t position = 0;
};

// The disc of a radius sliding along one row of a source image: moving the centre one pixel right
// reads one pixel per span. Reads clamp to the image, so border pixels repeat beyond its edges.
class CLensBlurWindow {
public:
    void setRadius(int32_t radius);
    // Fills the runs around (cx, cy); the number of disc pixels.
    int64_t reset(const CImageTile<CImage32>& source, int32_t cx, int32_t cy, double p);
    // The centre moved to (cx, cy), one pixel right of the last.
    void advance(const CImageTile<CImage32>& source, int32_t cx, int32_t cy, double p);
    // Totals of a, a R^p, a G^p, a B^p over the disc.
    void sums(double out[4]) const;

private:
    std::vector<TIntPoint> spans_;
    std::vector<TLensBlurRun> runs_;
};

// A lens blur of a 32-bit layer: every pixel of the work rectangle becomes the power mean of order p of
// the pixels under a disc around it, alpha-weighted, mixed by the selection's values. Set up once, then
// advanced in time slices; the result image holds the layer with the rows filtered so far.
class CLensBlurJob {
public:
    // The dialog's largest radius; larger ones are held to it before anything is allocated.
    static constexpr int32_t maxRadius = 300;

    CLensBlurJob() = default;
    CLensBlurJob(const CLensBlurJob&) = delete;
    CLensBlurJob& operator=(const CLensBlurJob&) = delete;
    ~CLensBlurJob() { release(); }

    // Copies the layer twice (source and result, every result tile created) and starts at the first
    // row of the applier's rectangle (the whole layer when null), clipped to the layer.
    void setup(const CFilterApplier& applier, const CImageTile<CImage32>& layer, int32_t radius, double p);
    // Filters whole rows until budgetMsec have passed (at least one row), the last row is done, or the
    // progress callback answers false (canceled; the rows done stay).
    void step(int64_t budgetMsec);
    // The same in batches of 12 rows, one worker job per row.
    void stepParallel(int64_t budgetMsec);
    void release();

    bool isDone() const { return done != 0; }
    bool isCanceled() const { return canceled != 0; }

    CFilterApplier target;
    CImageTile<CImage32> source;
    CImageTile<CImage32> result;
    int32_t radius = 1;
    double p = 2.0;
    int32_t nextRow = 0;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t done = 1;
    uint8_t canceled = 0;
};

// Filters row cy from x0 over width pixels of source into result with its own window; with
// allocate, a missing result tile is created for a value other than its fill, else the pixel is
// skipped.
void lensBlurRow(const CFilterApplier& target, const CImageTile<CImage32>& source, CImageTile<CImage32>& result,
                 CLensBlurWindow& window, double p, int32_t cy, int32_t x0, int32_t width, bool allocate);

} // namespace tolv
