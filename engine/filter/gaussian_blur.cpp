#include "engine/base/parallel_for_each.h"
#include "engine/filter/blur_depth.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Lines one job of a pass takes: a band of rows, or of columns gathered side by side, so that
// each source row is read in one run of pixels.
constexpr int32_t gaussRowsPerJob = 32;
constexpr int32_t gaussColumnsPerJob = 64;

// One job of a pass: lines [first, first + count) of source into destination.
template <class Plain, class LineFn>
struct TGaussPassJob {
    const std::vector<typename Plain::Store*>* from = nullptr;
    const std::vector<typename Plain::Store*>* to = nullptr;
    int32_t length = 0;
    int32_t first = 0;
    int32_t count = 0;
    bool columns = false;
    const LineFn* line = nullptr;
    bool done = false;
};

// Each output line from its input line; an all-zero line gives an all-zero output without the
// work. Columns are copied out and back gaussColumnsPerJob at a time.
template <class Plain, class LineFn>
void gaussPassJob(TParallelFuncParam* param)
{
    using Pixel = typename Plain::Store;
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    auto& job = *static_cast<TGaussPassJob<Plain, LineFn>*>(param->get(slot, batch, id));
    const size_t length = size_t(job.length);
    const auto isEmpty = [length](const Pixel* in) {
        return std::all_of(in, in + length, [](Pixel v) { return v == 0; });
    };
    if (!job.columns) {
        for (int32_t i = job.first; i < job.first + job.count; ++i) {
            const Pixel* in = (*job.from)[size_t(i)];
            Pixel* out = (*job.to)[size_t(i)];
            if (isEmpty(in))
                std::fill_n(out, length, Pixel(0));
            else
                (*job.line)(in, out, job.length);
        }
        job.done = true;
        return;
    }
    const size_t block = size_t(job.count);
    std::unique_ptr<Pixel[]> in(new (std::nothrow) Pixel[length * block]);
    std::unique_ptr<Pixel[]> out(new (std::nothrow) Pixel[length * block]);
    if (!in || !out)
        return;
    for (size_t k = 0; k < length; ++k) {
        const Pixel* row = (*job.from)[k] + job.first;
        for (size_t c = 0; c < block; ++c)
            in[c * length + k] = row[c];
    }
    for (size_t c = 0; c < block; ++c) {
        const Pixel* line = in.get() + c * length;
        if (isEmpty(line))
            std::fill_n(out.get() + c * length, length, Pixel(0));
        else
            (*job.line)(line, out.get() + c * length, job.length);
    }
    for (size_t k = 0; k < length; ++k) {
        Pixel* row = (*job.to)[k] + job.first;
        for (size_t c = 0; c < block; ++c)
            row[c] = out[c * length + k];
    }
    job.done = true;
}

// One pass over every row (or column) of source into destination, in bands of lines on the
// parallel for-each; each line is made alone, so the bytes do not depend on how the jobs run.
// False when a band's line buffers cannot be had.
template <class Plain, class LineFn>
bool gaussPassLines(Plain& source, Plain& destination, bool columns, const LineFn& line)
{
    const int32_t length = columns ? source.height : source.width;
    const int32_t lines = columns ? source.width : source.height;
    const std::vector<typename Plain::Store*> from = gaussRowPointers(source);
    const std::vector<typename Plain::Store*> to = gaussRowPointers(destination);
    const int32_t band = columns ? gaussColumnsPerJob : gaussRowsPerJob;
    std::vector<TGaussPassJob<Plain, LineFn>> jobs;
    for (int32_t first = 0; first < lines; first += band) {
        TGaussPassJob<Plain, LineFn> job;
        job.from = &from;
        job.to = &to;
        job.length = length;
        job.first = first;
        job.count = std::min(band, lines - first);
        job.columns = columns;
        job.line = &line;
        jobs.push_back(job);
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    runParallelForEach(&gaussPassJob<Plain, LineFn>, items, nullptr);
    return std::all_of(jobs.begin(), jobs.end(), [](const auto& job) { return job.done; });
}

template <class Pixel>
void gaussBoxLine(const Pixel* in, Pixel* out, int32_t length, int32_t radius)
{
    using Depth = TBlurDepth<Pixel>;
    slideBoxWindow<typename Depth::Sum>(
        length, radius, EBoxEdge::cut, [in](int32_t i) { return Depth::sample(in[i]); },
        [out](int32_t t, const typename Depth::Sum& sum, int64_t count) { out[t] = Depth::boxAverage(sum, count); });
}

// sums[i] += samples[i] x weight for i < count: vector work, on processors that have them with
// eight 32-bit products at once.
__attribute__((target_clones("avx2", "default"))) void gaussAddWeighted(const int32_t* samples, int32_t* sums,
                                                                        int32_t count, int32_t weight)
{
    for (int32_t i = 0; i < count; ++i)
        sums[i] += samples[i] * weight;
}

// Sums of weighted samples for the outputs [begin, end) of a line whose windows all lie inside
// it: eight outputs at a time, their sums held while every tap is added.
using TGaussEight = int32_t __attribute__((vector_size(32)));

__attribute__((target_clones("avx2", "default"))) void gaussTapSums(const int32_t* samples, int32_t* sums,
                                                                    int32_t begin, int32_t end, const int32_t* w,
                                                                    int32_t n)
{
    int32_t x = begin;
    for (; x + 8 <= end; x += 8) {
        TGaussEight acc = {};
        for (int32_t j = -n; j <= n; ++j) {
            TGaussEight v;
            std::memcpy(&v, samples + x + j, sizeof v);
            acc += v * w[j];
        }
        std::memcpy(sums + x, &acc, sizeof acc);
    }
    for (; x < end; ++x) {
        int32_t acc = 0;
        for (int32_t j = -n; j <= n; ++j)
            acc += samples[x + j] * w[j];
        sums[x] = acc;
    }
}

// The colour outputs from their sums: alpha = sum of alpha / weight, each colour = its sum / sum
// of alpha, truncated. The four quotients go through one division of doubles: every numerator
// and divisor is below 2^31, so the rounded quotient never reaches the next whole number and
// truncating it gives the integer quotient.
using TGaussQuad = double __attribute__((vector_size(32)));
using TGaussFour = int32_t __attribute__((vector_size(16)));

__attribute__((target_clones("avx2", "default"))) void gaussColourQuotients(const int32_t* a, const int32_t* r,
                                                                            const int32_t* g, const int32_t* b,
                                                                            const int32_t* weight, uint32_t* out,
                                                                            int32_t length)
{
    for (int32_t x = 0; x < length; ++x) {
        if (a[x] == 0) {
            out[x] = 0;
            continue;
        }
        const TGaussQuad numerators = {double(a[x]), double(r[x]), double(g[x]), double(b[x])};
        const TGaussQuad divisors = {double(weight[x]), double(a[x]), double(a[x]), double(a[x])};
        const TGaussFour q = __builtin_convertvector(numerators / divisors, TGaussFour);
        out[x] = uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | uint32_t(q[3]);
    }
}

// The 8-bit outputs from their sums, four at a time through the same division of doubles.
__attribute__((target_clones("avx2", "default"))) void gaussByteQuotients(const int32_t* sums, const int32_t* weight,
                                                                          uint8_t* out, int32_t length)
{
    int32_t x = 0;
    for (; x + 4 <= length; x += 4) {
        const TGaussQuad numerators = {double(sums[x]), double(sums[x + 1]), double(sums[x + 2]),
                                       double(sums[x + 3])};
        const TGaussQuad divisors = {double(weight[x]), double(weight[x + 1]), double(weight[x + 2]),
                                     double(weight[x + 3])};
        const TGaussFour q = __builtin_convertvector(numerators / divisors, TGaussFour);
        for (int32_t k = 0; k < 4; ++k)
            out[x + k] = uint8_t(q[k]);
    }
    for (; x < length; ++x)
        out[x] = uint8_t(uint32_t(sums[x]) / uint32_t(weight[x]));
}

// The Gaussian of one line: each output the weighted mean of the inputs within int(3 sigma) of it,
// exactly as TBlurDepth::weightedMean gives it, with the samples premultiplied once per line and
// the weights laid out in full. Below the box radius at most 53 taps of weight 64 over samples of
// at most 65025 are summed: the totals stay below 2^31, so 32 bits hold them.
template <class Pixel>
void gaussKernelLine(const Pixel* in, Pixel* out, int32_t length, const std::vector<int32_t>& weights)
{
    constexpr bool colour = std::is_same_v<Pixel, uint32_t>;
    constexpr int32_t planeCount = colour ? 4 : 1;
    const int32_t n = int32_t(weights.size()) - 1;
    thread_local std::vector<int32_t> taps;
    thread_local std::vector<int32_t> buffer;
    taps.resize(size_t(2 * n + 1));
    for (int32_t j = 0; j <= 2 * n; ++j)
        taps[size_t(j)] = weights[size_t(j < n ? n - j : j - n)];
    const int32_t* w = taps.data() + n;
    buffer.resize(size_t(length) * 2 * planeCount);
    int32_t* planes[planeCount];
    int32_t* sums[planeCount];
    for (int32_t p = 0; p < planeCount; ++p) {
        planes[p] = buffer.data() + size_t(length) * size_t(p);
        sums[p] = buffer.data() + size_t(length) * size_t(planeCount + p);
    }
    for (int32_t k = 0; k < length; ++k) {
        if constexpr (colour) {
            const TPremulSample s = premulSample(in[k]);
            planes[0][k] = s.a;
            planes[1][k] = s.r;
            planes[2][k] = s.g;
            planes[3][k] = s.b;
        } else {
            planes[0][k] = in[k];
        }
    }
    // Outputs whose windows are cut by the line's ends, one by one; the rest tap by tap.
    const int32_t inner0 = std::min(n, length);
    const int32_t inner1 = std::max(inner0, length - n);
    int32_t fullWeight = 0;
    for (int32_t j = -n; j <= n; ++j)
        fullWeight += w[j];
    for (int32_t p = 0; p < planeCount; ++p)
        gaussTapSums(planes[p], sums[p], inner0, inner1, w, n);
    // The weight of each output's window, and the sums of the outputs whose windows are cut.
    thread_local std::vector<int32_t> weightOf;
    weightOf.assign(size_t(length), fullWeight);
    const auto edgeSums = [&](int32_t x) {
        const int32_t from = std::max(x - n, 0);
        const int32_t to = std::min(x + n, length - 1);
        int32_t total = 0;
        for (int32_t k = from; k <= to; ++k)
            total += w[k - x];
        weightOf[size_t(x)] = total;
        for (int32_t p = 0; p < planeCount; ++p) {
            int32_t s = 0;
            for (int32_t k = from; k <= to; ++k)
                s += planes[p][k] * w[k - x];
            sums[p][x] = s;
        }
    };
    for (int32_t x = 0; x < inner0; ++x)
        edgeSums(x);
    for (int32_t x = inner1; x < length; ++x)
        edgeSums(x);
    if constexpr (colour) {
        gaussColourQuotients(sums[0], sums[1], sums[2], sums[3], weightOf.data(), out, length);
    } else {
        gaussByteQuotients(sums[0], weightOf.data(), out, length);
    }
}

// Rows and columns one job of the Gaussian's column pass makes.
constexpr int32_t gaussColumnJobRows = 32;
constexpr int32_t gaussColumnJobWidth = 512;

// One job of the column pass: outputs [x0, x1) of rows [y0, y1).
template <class Plain>
struct TGaussColumnJob {
    const std::vector<typename Plain::Store*>* from = nullptr;
    const std::vector<typename Plain::Store*>* to = nullptr;
    const std::vector<int32_t>* weights = nullptr;
    int32_t height = 0;
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
};

// The Gaussian down the columns made row by row: each output row sums the weighted source rows
// of its window across the job's columns at once, then divides as the line kernel does; the
// same sums and quotients as running the kernel down every column.
template <class Plain>
void gaussColumnJob(TParallelFuncParam* param)
{
    using Pixel = typename Plain::Store;
    constexpr bool colour = std::is_same_v<Pixel, uint32_t>;
    constexpr int32_t planeCount = colour ? 4 : 1;
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    const auto& job = *static_cast<const TGaussColumnJob<Plain>*>(param->get(slot, batch, id));
    const std::vector<int32_t>& weights = *job.weights;
    const int32_t n = int32_t(weights.size()) - 1;
    const int32_t width = job.x1 - job.x0;
    const int32_t first = std::max(job.y0 - n, 0);
    const int32_t last = std::min(job.y1 - 1 + n, job.height - 1);
    const int32_t rows = last - first + 1;
    // The source rows the job reads, premultiplied once: plane p of row k at
    // samples[((k - first) * planeCount + p) * width].
    thread_local std::vector<int32_t> samples;
    thread_local std::vector<int32_t> sums;
    thread_local std::vector<int32_t> weightOf;
    samples.resize(size_t(rows) * planeCount * size_t(width));
    sums.resize(size_t(planeCount) * size_t(width));
    weightOf.resize(size_t(width));
    for (int32_t k = first; k <= last; ++k) {
        const Pixel* in = (*job.from)[size_t(k)] + job.x0;
        int32_t* plane = samples.data() + size_t(k - first) * planeCount * size_t(width);
        for (int32_t i = 0; i < width; ++i) {
            if constexpr (colour) {
                const TPremulSample s = premulSample(in[i]);
                plane[i] = s.a;
                plane[width + i] = s.r;
                plane[2 * width + i] = s.g;
                plane[3 * width + i] = s.b;
            } else {
                plane[i] = in[i];
            }
        }
    }
    for (int32_t y = job.y0; y < job.y1; ++y) {
        const int32_t from = std::max(y - n, 0);
        const int32_t to = std::min(y + n, job.height - 1);
        int32_t total = 0;
        std::fill(sums.begin(), sums.end(), 0);
        for (int32_t k = from; k <= to; ++k) {
            const int32_t weight = weights[size_t(k < y ? y - k : k - y)];
            total += weight;
            const int32_t* row = samples.data() + size_t(k - first) * planeCount * size_t(width);
            gaussAddWeighted(row, sums.data(), planeCount * width, weight);
        }
        std::fill(weightOf.begin(), weightOf.end(), total);
        Pixel* out = (*job.to)[size_t(y)] + job.x0;
        if constexpr (colour)
            gaussColourQuotients(sums.data(), sums.data() + width, sums.data() + 2 * width, sums.data() + 3 * width,
                                 weightOf.data(), out, width);
        else
            gaussByteQuotients(sums.data(), weightOf.data(), out, width);
    }
}

template <class Plain>
void gaussColumnPass(Plain& source, Plain& destination, const std::vector<int32_t>& weights)
{
    const std::vector<typename Plain::Store*> from = gaussRowPointers(source);
    const std::vector<typename Plain::Store*> to = gaussRowPointers(destination);
    std::vector<TGaussColumnJob<Plain>> jobs;
    for (int32_t y0 = 0; y0 < source.height; y0 += gaussColumnJobRows)
        for (int32_t x0 = 0; x0 < source.width; x0 += gaussColumnJobWidth) {
            TGaussColumnJob<Plain> job;
            job.from = &from;
            job.to = &to;
            job.weights = &weights;
            job.height = source.height;
            job.x0 = x0;
            job.x1 = std::min(x0 + gaussColumnJobWidth, source.width);
            job.y0 = y0;
            job.y1 = std::min(y0 + gaussColumnJobRows, source.height);
            jobs.push_back(job);
        }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    runParallelForEach(&gaussColumnJob<Plain>, items, nullptr);
}

// Columns one job of a box column pass runs down.
constexpr int32_t gaussBoxJobWidth = 256;

// One job of a box column pass: columns [x0, x1) from top to bottom.
template <class Plain>
struct TGaussBoxColumnJob {
    const std::vector<typename Plain::Store*>* from = nullptr;
    const std::vector<typename Plain::Store*>* to = nullptr;
    int32_t height = 0;
    int32_t radius = 0;
    int32_t x0 = 0;
    int32_t x1 = 0;
};

// The box window down the columns made row by row: the running sums of all the job's columns
// take the entering row and give back the leaving one, windows cut at the ends as the line pass
// cuts them, and each average is the line pass's quotient (through doubles, exact for sums below
// 2^53).
template <class Plain>
void gaussBoxColumnJob(TParallelFuncParam* param)
{
    using Pixel = typename Plain::Store;
    constexpr bool colour = std::is_same_v<Pixel, uint32_t>;
    constexpr int32_t planeCount = colour ? 4 : 1;
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    const auto& job = *static_cast<const TGaussBoxColumnJob<Plain>*>(param->get(slot, batch, id));
    const int32_t width = job.x1 - job.x0;
    const int64_t last = job.height - 1;
    const int64_t r = job.radius;
    thread_local std::vector<int64_t> sums;
    sums.assign(size_t(planeCount) * size_t(width), 0);
    int64_t* a = sums.data();
    const auto take = [&](int64_t y, int64_t sign) {
        const Pixel* row = (*job.from)[size_t(y)] + job.x0;
        for (int32_t i = 0; i < width; ++i) {
            if constexpr (colour) {
                const TPremulSample s = premulSample(row[i]);
                a[i] += sign * s.a;
                a[width + i] += sign * s.r;
                a[2 * width + i] += sign * s.g;
                a[3 * width + i] += sign * s.b;
            } else {
                a[i] += sign * row[i];
            }
        }
    };
    int64_t count = 0;
    for (int64_t k = 0; k < std::min(r, last + 1); ++k, ++count)
        take(k, 1);
    for (int64_t t = 0; t <= last; ++t) {
        if (t + r <= last) {
            take(t + r, 1);
            ++count;
        }
        if (t - r - 1 >= 0) {
            take(t - r - 1, -1);
            --count;
        }
        Pixel* out = (*job.to)[size_t(t)] + job.x0;
        const double divisor = double(count);
        for (int32_t i = 0; i < width; ++i) {
            if constexpr (colour) {
                if (a[i] == 0) {
                    out[i] = 0;
                    continue;
                }
                const TGaussQuad numerators = {double(a[i]), double(a[width + i]), double(a[2 * width + i]),
                                               double(a[3 * width + i])};
                const TGaussQuad divisors = {divisor, double(a[i]), double(a[i]), double(a[i])};
                const TGaussFour q = __builtin_convertvector(numerators / divisors, TGaussFour);
                out[i] = uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | uint32_t(q[3]);
            } else {
                out[i] = Pixel(double(a[i]) / divisor);
            }
        }
    }
}

template <class Plain>
void gaussBoxColumnPass(Plain& source, Plain& destination, int32_t radius)
{
    const std::vector<typename Plain::Store*> from = gaussRowPointers(source);
    const std::vector<typename Plain::Store*> to = gaussRowPointers(destination);
    std::vector<TGaussBoxColumnJob<Plain>> jobs;
    for (int32_t x0 = 0; x0 < source.width; x0 += gaussBoxJobWidth) {
        TGaussBoxColumnJob<Plain> job;
        job.from = &from;
        job.to = &to;
        job.height = source.height;
        job.radius = radius;
        job.x0 = x0;
        job.x1 = std::min(x0 + gaussBoxJobWidth, source.width);
        jobs.push_back(job);
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    runParallelForEach(&gaussBoxColumnJob<Plain>, items, nullptr);
}

void gaussReport(const CFilterApplier& applier, double percent)
{
    if (applier.progress)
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
        if (!gaussPassLines(work, other, false, kernel))
            return false;
        gaussReport(applier, 50.0);
        gaussColumnPass(other, work, weights);
        gaussReport(applier, 100.0);
    } else {
        // A window wider than the range averages the whole line whatever its radius.
        const int32_t radius = int32_t(std::min<double>(sigma, std::max(range.w, range.h)));
        auto box = [radius](const Pixel* in, Pixel* out, int32_t length) { gaussBoxLine(in, out, length, radius); };
        for (int32_t pass = 0; pass < 6; ++pass) {
            const bool columns = pass % 2 == 1;
            if (columns)
                gaussBoxColumnPass(other, work, radius);
            else if (!gaussPassLines(work, other, false, box))
                return false;
            gaussReport(applier, 100.0 * (pass + 1) / 6.0);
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
