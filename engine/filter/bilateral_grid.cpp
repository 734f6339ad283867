#include "engine/filter/bilateral_grid.h"

#include "engine/base/parallel_runner.h"
#include "engine/pixel/pixel_density.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace tolv {

namespace {

// Sums are 64-bit, so a script's sigmas well beyond the dialog's 64 stay exact; these bounds keep the
// interpolation's weighted sums inside 64 bits too.
constexpr int64_t bilateralSpatialMax = 32768;
constexpr int64_t bilateralRangeMax = 4096;

struct TBilateralScalarCell {
    int64_t sum[1] = {};
    int64_t count = 0;
};

struct TBilateralColourCell {
    int64_t sum[4] = {}; // B x A, G x A, R x A, A
    int64_t count = 0;
};

// What a pass needs of a pixel kind: its key on the value axis, what it splats, how it is rebuilt.
struct TBilateralPlaneDepth {
    using Pixel = uint8_t;
    using Cell = TBilateralScalarCell;
    static int32_t key(uint8_t v) { return v; }
    static void splat(Cell& cell, uint8_t v) { cell.sum[0] += v; }
    static uint8_t rebuild(const int64_t* s) { return uint8_t(std::min<int64_t>(s[0], 255)); }
};

template <uint8_t (*Key)(uint32_t)>
struct TBilateralColourDepth {
    using Pixel = uint32_t;
    using Cell = TBilateralColourCell;
    static int32_t key(uint32_t p) { return Key(p); }
    static void splat(Cell& cell, uint32_t p)
    {
        const int64_t a = p >> 24;
        cell.sum[0] += int64_t(p & 0xFF) * a;
        cell.sum[1] += int64_t((p >> 8) & 0xFF) * a;
        cell.sum[2] += int64_t((p >> 16) & 0xFF) * a;
        cell.sum[3] += a;
    }
    static uint32_t rebuild(const int64_t* s)
    {
        const int64_t a = std::min<int64_t>(s[3], 255);
        if (a <= 0)
            return 0;
        auto channel = [a](int64_t v) { return uint32_t(std::min<int64_t>(v / a, 255)); };
        return uint32_t(a) << 24 | channel(s[2]) << 16 | channel(s[1]) << 8 | channel(s[0]);
    }
};

uint8_t bilateralLumaKey(uint32_t p)
{
    return pixelDensity(&p);
}

template <class Cell>
constexpr int32_t bilateralSums()
{
    return int32_t(sizeof(Cell::sum) / sizeof(int64_t));
}

struct TBilateralShape {
    int64_t ny = 0;
    int64_t nx = 0;
    int64_t nz = 0;
    int64_t index(int64_t y, int64_t x, int64_t z) const { return (y * nx + x) * nz + z; }
};

template <class Depth>
struct TBilateralSliceJob {
    typename Depth::Pixel* pixels = nullptr;
    int32_t width = 0;
    const typename Depth::Cell* grid = nullptr;
    TBilateralShape shape;
    int32_t minKey = 0;
    int64_t spatial = 1;
    int64_t range = 1;
    int32_t first = 0;
    int32_t end = 0;
};

template <class Depth>
void bilateralSliceRows(const TBilateralSliceJob<Depth>& job)
{
    constexpr int32_t sums = bilateralSums<typename Depth::Cell>();
    const int64_t divisor = job.spatial * job.spatial * job.range;
    for (int32_t y = job.first; y < job.end; ++y)
        for (int32_t x = 0; x < job.width; ++x) {
            auto& p = job.pixels[size_t(y) * size_t(job.width) + size_t(x)];
            const int64_t d = Depth::key(p) - job.minKey;
            const int64_t y0 = y / job.spatial + 2;
            const int64_t x0 = x / job.spatial + 2;
            const int64_t z0 = d / job.range + 2;
            const int64_t fy = y % job.spatial;
            const int64_t fx = x % job.spatial;
            const int64_t fz = d % job.range;
            const int64_t wy[2] = {job.spatial - fy, fy};
            const int64_t wx[2] = {job.spatial - fx, fx};
            const int64_t wz[2] = {job.range - fz, fz};
            int64_t total[4] = {};
            for (int32_t i = 0; i < 2; ++i)
                for (int32_t j = 0; j < 2; ++j)
                    for (int32_t k = 0; k < 2; ++k) {
                        const int64_t w = wy[i] * wx[j] * wz[k];
                        if (w == 0)
                            continue;
                        const auto& cell = job.grid[job.shape.index(y0 + i, x0 + j, z0 + k)];
                        for (int32_t c = 0; c < sums; ++c)
                            total[c] += w * cell.sum[c];
                    }
            for (int32_t c = 0; c < sums; ++c)
                total[c] /= divisor;
            p = Depth::rebuild(total);
        }
}

template <class Depth>
void bilateralSliceJob(void* record)
{
    bilateralSliceRows(*static_cast<const TBilateralSliceJob<Depth>*>(record));
}

template <class Depth>
bool bilateralBlurAxis(const typename Depth::Cell* src, typename Depth::Cell* dst, const TBilateralShape& shape,
                       int64_t step, CWorkCancel* cancel)
{
    constexpr int32_t sums = bilateralSums<typename Depth::Cell>();
    for (int64_t y = 1; y < shape.ny - 1; ++y) {
        if (workCancelled(cancel))
            return false;
        for (int64_t x = 1; x < shape.nx - 1; ++x)
            for (int64_t z = 1; z < shape.nz - 1; ++z) {
                const int64_t c = shape.index(y, x, z);
                auto& out = dst[c];
                for (int32_t s = 0; s < sums; ++s)
                    out.sum[s] = src[c - step].sum[s] + 2 * src[c].sum[s] + src[c + step].sum[s];
                out.count = src[c - step].count + 2 * src[c].count + src[c + step].count;
            }
    }
    return true;
}

// Cells normalised between two polls of the cancel flag.
constexpr int64_t bilateralCellsPerPoll = int64_t(1) << 16;

TBilateralShape bilateralShape(int64_t width, int64_t height, int64_t spatial, int64_t range, int32_t keySpan)
{
    return TBilateralShape{(height - 1) / spatial + 5, (width - 1) / spatial + 5, keySpan / range + 5};
}

template <class Depth, class Image>
bool bilateralPassAny(Image& image, const TBilateralParam& param, CWorkCancel* cancel)
{
    using Cell = typename Depth::Cell;
    using Pixel = typename Depth::Pixel;
    const int32_t w = image.width;
    const int32_t h = image.height;
    if (w <= 0 || h <= 0 || param.spatialSigma <= 0 || param.rangeSigma <= 0 || !image.pixels)
        return false;
    const int64_t spatial = std::min<int64_t>(param.spatialSigma, bilateralSpatialMax);
    const int64_t range = std::min<int64_t>(param.rangeSigma, bilateralRangeMax);
    auto* pixels = reinterpret_cast<Pixel*>(image.pixels);
    const size_t count = size_t(w) * size_t(h);
    int32_t minKey = 255;
    int32_t maxKey = 0;
    for (size_t i = 0; i < count && !(minKey == 0 && maxKey == 255); ++i) {
        const int32_t k = Depth::key(pixels[i]);
        minKey = std::min(minKey, k);
        maxKey = std::max(maxKey, k);
    }
    const TBilateralShape shape = bilateralShape(w, h, spatial, range, maxKey - minKey);
    const int64_t cells = shape.ny * shape.nx * shape.nz;
    std::unique_ptr<Cell[]> g(new (std::nothrow) Cell[size_t(cells)]());
    std::unique_ptr<Cell[]> t(new (std::nothrow) Cell[size_t(cells)]());
    if (!g || !t)
        return false;
    const auto nearest = [](int64_t v, int64_t sigma) { return v / sigma + (v % sigma > sigma / 2 ? 1 : 0) + 2; };
    for (int32_t y = 0; y < h; ++y) {
        if (workCancelled(cancel))
            return false;
        for (int32_t x = 0; x < w; ++x) {
            const Pixel p = pixels[size_t(y) * size_t(w) + size_t(x)];
            Cell& cell = g[size_t(
                shape.index(nearest(y, spatial), nearest(x, spatial), nearest(Depth::key(p) - minKey, range)))];
            Depth::splat(cell, p);
            ++cell.count;
        }
    }
    const int64_t steps[3] = {shape.nx * shape.nz, shape.nz, 1};
    for (const int64_t step : steps)
        if (!bilateralBlurAxis<Depth>(g.get(), t.get(), shape, step, cancel)
            || !bilateralBlurAxis<Depth>(t.get(), g.get(), shape, step, cancel))
            return false;
    for (int64_t c = 0; c < cells; ++c) {
        if (c % bilateralCellsPerPoll == 0 && workCancelled(cancel))
            return false;
        Cell& cell = g[size_t(c)];
        if (cell.count == 0)
            continue;
        for (int64_t& s : cell.sum)
            s /= cell.count;
        cell.count = 0;
    }
    // The image is written from here on: the last look at the flag.
    if (workCancelled(cancel))
        return false;
    TBilateralSliceJob<Depth> base{pixels, w, g.get(), shape, minKey, spatial, range, 0, h};
    const int32_t n = filterThreadCount();
    if (h <= 128 || n < 2) {
        bilateralSliceRows(base);
        return true;
    }
    std::vector<TBilateralSliceJob<Depth>> jobs(static_cast<size_t>(n), base);
    std::vector<void*> records;
    int32_t first = 0;
    for (int32_t i = 0; i < n; ++i) {
        jobs[size_t(i)].first = first;
        first += h / n + (i < h % n ? 1 : 0);
        jobs[size_t(i)].end = first;
        records.push_back(&jobs[size_t(i)]);
    }
    runParallel(n, &bilateralSliceJob<Depth>, records);
    return true;
}

} // namespace

uint8_t averageDarknessKey(uint32_t pixel)
{
    const uint32_t a = pixel >> 24;
    if (a == 0)
        return 0;
    uint32_t k = 255 - ((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF)) / 3;
    if (a != 255 && k != 0) {
        const uint32_t x = a * k + 1;
        k = (x + (x >> 8)) >> 8;
    }
    return uint8_t(k);
}

int64_t bilateralGridBytes(int32_t width, int32_t height, const TBilateralParam& param, bool colourCells)
{
    if (width <= 0 || height <= 0 || param.spatialSigma <= 0 || param.rangeSigma <= 0)
        return 0;
    const int64_t spatial = std::min<int64_t>(param.spatialSigma, bilateralSpatialMax);
    const int64_t range = std::min<int64_t>(param.rangeSigma, bilateralRangeMax);
    const TBilateralShape shape = bilateralShape(width, height, spatial, range, 255);
    const int64_t cellBytes =
        colourCells ? int64_t(sizeof(TBilateralColourCell)) : int64_t(sizeof(TBilateralScalarCell));
    return 2 * shape.ny * shape.nx * shape.nz * cellBytes;
}

bool bilateralParamWithin(int32_t width, int32_t height, TBilateralParam& param, bool colourCells, int64_t maxCells,
                          int64_t maxBytes)
{
    const int64_t cellBytes =
        colourCells ? int64_t(sizeof(TBilateralColourCell)) : int64_t(sizeof(TBilateralScalarCell));
    const int64_t limit = std::min(maxBytes, maxCells * 2 * cellBytes);
    const auto fits = [&](const TBilateralParam& p) {
        return bilateralGridBytes(width, height, p, colourCells) <= limit;
    };
    if (fits(param))
        return true;
    // The cells shrink as the side grows: the smallest side that fits, found by halving.
    TBilateralParam coarse = param;
    coarse.spatialSigma = int32_t(std::min<int64_t>(std::max(width, height), bilateralSpatialMax));
    while (!fits(coarse) && coarse.rangeSigma < bilateralRangeMax)
        coarse.rangeSigma = int32_t(std::min<int64_t>(int64_t(coarse.rangeSigma) * 2, bilateralRangeMax));
    if (!fits(coarse))
        return false;
    int32_t low = std::max(param.spatialSigma, 1);
    int32_t high = std::max(coarse.spatialSigma, low);
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        coarse.spatialSigma = middle;
        if (fits(coarse))
            high = middle;
        else
            low = middle + 1;
    }
    coarse.spatialSigma = high;
    param = coarse;
    return true;
}

bool bilateralPass8(CImage8& plane, const TBilateralParam& param, CWorkCancel* cancel)
{
    return bilateralPassAny<TBilateralPlaneDepth>(plane, param, cancel);
}

bool bilateralPassLuma(CImage32& image, const TBilateralParam& param, CWorkCancel* cancel)
{
    return bilateralPassAny<TBilateralColourDepth<bilateralLumaKey>>(image, param, cancel);
}

bool bilateralPassAverage(CImage32& image, const TBilateralParam& param, CWorkCancel* cancel)
{
    return bilateralPassAny<TBilateralColourDepth<averageDarknessKey>>(image, param, cancel);
}

} // namespace tolv
