#include "engine/filter/blur_depth.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace tolv {

namespace {

// Below this radius the blur is a true Gaussian; from it on three box pairs, whose cost does not
// grow with the radius.
constexpr int32_t gaussBoxRadiusFrom = 9;

// The Gaussian's integer weights scaled by 64 for distances 0 .. int(3 sigma).
std::vector<int32_t> gaussWeights(double sigma)
{
    const int32_t n = int32_t(3.0 * sigma);
    std::vector<int32_t> weights(size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i)
        weights[size_t(i)] = int32_t(64.0 * std::exp(-double(i) * i / (2.0 * sigma * sigma)));
    return weights;
}

// The rows of a plain working image, so that columns are walked without a call per pixel.
template <class Plain>
std::vector<typename Plain::Store*> gaussRowPointers(Plain& image)
{
    std::vector<typename Plain::Store*> rows(size_t(image.height));
    for (int32_t y = 0; y < image.height; ++y)
        rows[size_t(y)] = image.rowWrite(y);
    return rows;
}

// One pass over every row (or column) of source into destination: line(in, out, length) makes each
// output line from its input line. An all-zero line gives an all-zero output without the work.
// progress(i) is told the index of each line. False when the line buffers cannot be had.
template <class Plain, class LineFn, class ProgressFn>
bool gaussPassLines(Plain& source, Plain& destination, bool columns, LineFn&& line, ProgressFn&& progress)
{
    using Pixel = typename Plain::Store;
    const int32_t length = columns ? source.height : source.width;
    const int32_t lines = columns ? source.width : source.height;
    std::unique_ptr<Pixel[]> in(new (std::nothrow) Pixel[size_t(length)]);
    std::unique_ptr<Pixel[]> out(new (std::nothrow) Pixel[size_t(length)]);
    if (!in || !out)
        return false;
    const std::vector<Pixel*> from = gaussRowPointers(source);
    const std::vector<Pixel*> to = gaussRowPointers(destination);
    for (int32_t i = 0; i < lines; ++i) {
        bool empty = true;
        for (int32_t k = 0; k < length; ++k) {
            in[size_t(k)] = columns ? from[size_t(k)][i] : from[size_t(i)][k];
            empty = empty && in[size_t(k)] == 0;
        }
        if (empty)
            std::fill_n(out.get(), length, Pixel(0));
        else
            line(in.get(), out.get(), length);
        for (int32_t k = 0; k < length; ++k)
            (columns ? to[size_t(k)][i] : to[size_t(i)][k]) = out[size_t(k)];
        progress(i);
    }
    return true;
}

template <class Pixel>
void gaussBoxLine(const Pixel* in, Pixel* out, int32_t length, int32_t radius)
{
    using Depth = TBlurDepth<Pixel>;
    slideBoxWindow<typename Depth::Sum>(
        length, radius, EBoxEdge::cut, [in](int32_t i) { return Depth::sample(in[i]); },
        [out](int32_t t, const typename Depth::Sum& sum, int64_t count) { out[t] = Depth::boxAverage(sum, count); });
}

template <class Pixel>
void gaussKernelLine(const Pixel* in, Pixel* out, int32_t length, const std::vector<int32_t>& weights)
{
    const int32_t n = int32_t(weights.size()) - 1;
    for (int32_t x = 0; x < length; ++x)
        out[x] = TBlurDepth<Pixel>::weightedMean(in, std::max(x - n, 0), std::min(x + n, length - 1), x,
                                                 weights.data());
}

void gaussReport(const CFilterApplier& applier, int32_t index, double percent)
{
    if (applier.progress && index % 10 == 0)
        reportProgressPercent(applier.progress, percent);
}

// Puts the blurred range back into the tiled image, mixing through the selection's values, and
// allocates a tile only where a value differs from its slot's fill, so empty areas stay empty.
template <class TileImage, class Plain>
void gaussStore(const CFilterApplier& applier, CImageTile<TileImage>& image, Plain& blurred, const TRect& range)
{
    using Pixel = typename Plain::Store;
    const std::vector<Pixel*> rows = gaussRowPointers(blurred);
    auto result = [&](int32_t x, int32_t y, Pixel current) {
        const Pixel b = rows[size_t(y - range.y)][x - range.x];
        const uint32_t m = applier.selectionByte(x, y);
        return m == 255 ? b : m == 0 ? current : TBlurDepth<Pixel>::mix(b, current, m);
    };
    const TRect tiles = tileRangeOfRect(range);
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row)
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
            TRect part;
            intersectRect(part, range, TRect(col * tileSide, row * tileSide, tileSide, tileSide));
            if (part.w <= 0 || part.h <= 0)
                continue;
            Pixel fill = 0;
            TileImage* tile = image.ownTileAndFill(col, row, fill);
            if (!tile) {
                bool differs = false;
                for (int32_t y = part.y; y < part.y + part.h && !differs; ++y)
                    for (int32_t x = part.x; x < part.x + part.w && !differs; ++x)
                        differs = result(x, y, fill) != fill;
                if (!differs || !(tile = image.tileForWrite(col, row)))
                    continue;
            }
            for (int32_t y = part.y; y < part.y + part.h; ++y) {
                Pixel* target = tile->pixelPtr(0, y - row * tileSide);
                for (int32_t x = part.x; x < part.x + part.w; ++x) {
                    Pixel& p = target[x - col * tileSide];
                    p = result(x, y, p);
                }
            }
        }
}

template <class TileImage>
bool gaussBlurTiled(const CFilterApplier& applier, CImageTile<TileImage>& image, double sigma)
{
    using Pixel = typename CImageTile<TileImage>::Store;
    if (!std::isfinite(sigma) || sigma <= 0.0)
        return true;
    TRect range = applier.workArea(image.width(), image.height());
    range.clipToSize(image.width(), image.height());
    if (range.w <= 0 || range.h <= 0)
        return true;
    TileImage work;
    TileImage other;
    if (!work.resize(range.w, range.h) || !other.resize(range.w, range.h))
        return false;
    if constexpr (std::is_same_v<TileImage, CImage32>)
        readTiledRect32(work, 0, 0, image, range.x, range.y, range.w, range.h);
    else
        readTiledRect8(work, 0, 0, image, range.x, range.y, range.w, range.h);

    if (sigma < gaussBoxRadiusFrom) {
        const std::vector<int32_t> weights = gaussWeights(sigma);
        auto kernel = [&weights](const Pixel* in, Pixel* out, int32_t length) {
            gaussKernelLine(in, out, length, weights);
        };
        if (!gaussPassLines(work, other, false, kernel,
                            [&](int32_t y) { gaussReport(applier, y, double(y) / range.h * 50.0); }) ||
            !gaussPassLines(other, work, true, kernel,
                            [&](int32_t x) { gaussReport(applier, x, 50.0 + double(x) / range.w * 50.0); }))
            return false;
    } else {
        // A window wider than the range averages the whole line whatever its radius.
        const int32_t radius = int32_t(std::min<double>(sigma, std::max(range.w, range.h)));
        auto box = [radius](const Pixel* in, Pixel* out, int32_t length) { gaussBoxLine(in, out, length, radius); };
        for (int32_t pass = 0; pass < 6; ++pass) {
            const bool columns = pass % 2 == 1;
            const int32_t lines = columns ? range.w : range.h;
            auto report = [&](int32_t i) { gaussReport(applier, i, double(i) / lines * 100.0 / 6.0 + 16.0 * pass); };
            if (!(columns ? gaussPassLines(other, work, true, box, report)
                          : gaussPassLines(work, other, false, box, report)))
                return false;
        }
    }
    gaussStore(applier, image, work, range);
    return true;
}

} // namespace

bool CFilterApplier::gaussianBlur32(CImageTile<CImage32>& image, double sigma) const
{
    return gaussBlurTiled(*this, image, sigma);
}

bool CFilterApplier::gaussianBlur8(CImageTile<CImage8>& image, double sigma) const
{
    return gaussBlurTiled(*this, image, sigma);
}

} // namespace tolv
