#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/filter/blur_depth.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"
#include "engine/pixel/blur_quotient.h"
#include "engine/pixel/kernel_isa.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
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
// The reach int(3 sigma) of the widest true Gaussian.
constexpr int32_t gaussMaxReach = 3 * gaussBoxRadiusFrom;

// The Gaussian's integer weights scaled by 64 for distances 0 .. int(3 sigma). Trailing zero
// weights (int(64 exp(-4.5)) = 0 at 3 sigma) add nothing to any sum or total and are left out.
std::vector<int32_t> gaussWeights(double sigma)
{
    const int32_t n = int32_t(3.0 * sigma);
    std::vector<int32_t> weights(size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i)
        weights[size_t(i)] = int32_t(64.0 * std::exp(-double(i) * i / (2.0 * sigma * sigma)));
    while (weights.size() > 1 && weights.back() == 0)
        weights.pop_back();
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

// Rows one job of a row pass takes.
constexpr int32_t gaussRowsPerJob = 32;

// One job of a row pass: rows [first, first + count), each read through rowIn and blurred by
// line into its row of the destination.
template <class Pixel, class RowIn, class LineFn>
struct TGaussPassJob {
    const RowIn* rowIn = nullptr;
    const std::vector<Pixel*>* to = nullptr;
    int32_t length = 0;
    int32_t first = 0;
    int32_t count = 0;
    const LineFn* line = nullptr;
};

// Each output row from its input row; an all-zero row gives an all-zero output without the work.
template <class Pixel, class RowIn, class LineFn>
void gaussPassJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    auto& job = *static_cast<TGaussPassJob<Pixel, RowIn, LineFn>*>(param->get(slot, batch, id));
    const size_t length = size_t(job.length);
    for (int32_t i = job.first; i < job.first + job.count; ++i) {
        const Pixel* in = (*job.rowIn)(i);
        Pixel* out = (*job.to)[size_t(i)];
        if (std::all_of(in, in + length, [](Pixel v) { return v == 0; }))
            std::fill_n(out, length, Pixel(0));
        else
            (*job.line)(in, out, job.length);
    }
}

// One pass over every row into destination, in bands of rows on the parallel for-each; rowIn(i)
// gives row i of the source (safe to call from any worker). Each row is made alone, so the
// bytes do not depend on how the jobs run.
template <class Plain, class RowIn, class LineFn>
void gaussPassRows(const RowIn& rowIn, Plain& destination, const LineFn& line)
{
    using Pixel = typename Plain::Store;
    const std::vector<Pixel*> to = gaussRowPointers(destination);
    std::vector<TGaussPassJob<Pixel, RowIn, LineFn>> jobs;
    for (int32_t first = 0; first < destination.height; first += gaussRowsPerJob) {
        TGaussPassJob<Pixel, RowIn, LineFn> job;
        job.rowIn = &rowIn;
        job.to = &to;
        job.length = destination.width;
        job.first = first;
        job.count = std::min(gaussRowsPerJob, destination.height - first);
        job.line = &line;
        jobs.push_back(job);
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    runParallelForEach(&gaussPassJob<Pixel, RowIn, LineFn>, items, nullptr);
}

// The loops below run groups of lanes outputs at a time: sixteen, one register, where the
// machine has AVX-512, else eight, since sixteen-lane vectors made of narrower registers cost
// far more than eight lanes do. The sums take two or four groups at once where they can, so that
// every weight is fetched once for several registers of sums and the multiplications of the
// groups overlap, then one group at a time, then one output at a time.
constexpr int32_t gaussWideLanes = 16;
constexpr int32_t gaussNarrowLanes = 8;
constexpr int32_t gaussGroupOutputs = 32;

// Sixteen lanes follow the engine's chosen instruction set, so that a test can run both widths on
// one machine.
bool gaussHasWideLanes()
{
    return kernelIsa() >= TKernelIsa::avx512;
}

// Runs run.template operator()<lanes>() with the lane count for this machine. It and the loops
// given it are inlined, so that they take the instruction set of the variant that calls them.
template <class Run>
[[gnu::always_inline]] inline void gaussWithLanes(const Run& run)
{
    if (gaussHasWideLanes())
        run.template operator()<gaussWideLanes>();
    else
        run.template operator()<gaussNarrowLanes>();
}

// Sums of weighted samples for the outputs [begin, end) of a line whose windows all lie inside
// it, their sums held while every tap is added. The weights are the same at j and -j, so each
// pair of samples is added before it is weighed: the same integers, half the multiplications.
[[gnu::always_inline]] inline void gaussTapSumsBody(const int32_t* samples, int32_t* sums, int32_t begin, int32_t end,
                                                    const int32_t* w, int32_t n)
{
    gaussWithLanes([&]<int32_t lanes>() __attribute__((always_inline)) {
        using Lanes = TBlurLanesOf<lanes>;
        const auto step = [&]<int32_t groups>(int32_t x) __attribute__((always_inline))
        {
            Lanes acc[groups];
            for (int32_t k = 0; k < groups; ++k) {
                Lanes centre;
                std::memcpy(&centre, samples + x + k * lanes, sizeof centre);
                acc[k] = centre * w[0];
            }
            for (int32_t j = 1; j <= n; ++j) {
                const int32_t weight = w[j];
                for (int32_t k = 0; k < groups; ++k) {
                    Lanes before;
                    Lanes after;
                    std::memcpy(&before, samples + x + k * lanes - j, sizeof before);
                    std::memcpy(&after, samples + x + k * lanes + j, sizeof after);
                    acc[k] += (before + after) * weight;
                }
            }
            for (int32_t k = 0; k < groups; ++k)
                std::memcpy(sums + x + k * lanes, &acc[k], sizeof acc[k]);
        };
        int32_t x = begin;
        for (; x + gaussGroupOutputs <= end; x += gaussGroupOutputs)
            step.template operator()<gaussGroupOutputs / lanes>(x);
        for (; x + lanes <= end; x += lanes)
            step.template operator()<1>(x);
        for (; x < end; ++x) {
            int32_t acc = samples[x] * w[0];
            for (int32_t j = 1; j <= n; ++j)
                acc += (samples[x - j] + samples[x + j]) * w[j];
            sums[x] = acc;
        }
    });
}
TOLV_KERNEL_AVX512_AVX2(void, gaussTapSums,
                        (const int32_t* samples, int32_t* sums, int32_t begin, int32_t end, const int32_t* w,
                         int32_t n),
                        (samples, sums, begin, end, w, n))

// sums[i] = the sum over t < taps of rows[t][offset + i] x w[t], for i < count: the taps of a
// column window, the sums held while every tap is added. A window that no image edge cuts weighs
// rows t and taps - 1 - t alike: those are added first.
[[gnu::always_inline]] inline void gaussWindowSumsBody(const int32_t* const* rows, size_t offset, const int32_t* w,
                                                       int32_t taps, int32_t* sums, int32_t count)
{
    bool symmetric = taps % 2 == 1;
    for (int32_t t = 0; t < taps / 2 && symmetric; ++t)
        symmetric = w[t] == w[taps - 1 - t];
    const int32_t pairs = symmetric ? taps / 2 : 0;
    gaussWithLanes([&]<int32_t lanes>() __attribute__((always_inline)) {
        using Lanes = TBlurLanesOf<lanes>;
        const auto step = [&]<int32_t groups>(int32_t i) __attribute__((always_inline))
        {
            Lanes acc[groups] = {};
            for (int32_t t = 0; t < pairs; ++t) {
                const int32_t* above = rows[t] + offset + size_t(i);
                const int32_t* below = rows[taps - 1 - t] + offset + size_t(i);
                const int32_t weight = w[t];
                for (int32_t k = 0; k < groups; ++k) {
                    Lanes a;
                    Lanes b;
                    std::memcpy(&a, above + k * lanes, sizeof a);
                    std::memcpy(&b, below + k * lanes, sizeof b);
                    acc[k] += (a + b) * weight;
                }
            }
            for (int32_t t = pairs; t < taps - pairs; ++t) {
                const int32_t* row = rows[t] + offset + size_t(i);
                const int32_t weight = w[t];
                for (int32_t k = 0; k < groups; ++k) {
                    Lanes v;
                    std::memcpy(&v, row + k * lanes, sizeof v);
                    acc[k] += v * weight;
                }
            }
            for (int32_t k = 0; k < groups; ++k)
                std::memcpy(sums + i + k * lanes, &acc[k], sizeof acc[k]);
        };
        int32_t i = 0;
        for (; i + gaussGroupOutputs <= count; i += gaussGroupOutputs)
            step.template operator()<gaussGroupOutputs / lanes>(i);
        for (; i + lanes <= count; i += lanes)
            step.template operator()<1>(i);
        for (; i < count; ++i) {
            int32_t acc = 0;
            for (int32_t t = 0; t < taps; ++t)
                acc += rows[t][offset + size_t(i)] * w[t];
            sums[i] = acc;
        }
    });
}
TOLV_KERNEL_AVX512_AVX2(void, gaussWindowSums,
                        (const int32_t* const* rows, size_t offset, const int32_t* w, int32_t taps, int32_t* sums,
                         int32_t count),
                        (rows, offset, w, taps, sums, count))

// The colour outputs from their sums: alpha = sum of alpha / weight, each colour = its sum / sum
// of alpha, truncated, 0 where the sum of alpha is 0 (there the colour sums are 0 too). Every
// sum and divisor is below 2^28 and every quotient below 256, so the quotients of a group of
// outputs at a time are exact (blur_quotient.h); the colours share one reciprocal of their divisor.
[[gnu::always_inline]] inline void gaussColourQuotientsBody(const int32_t* a, const int32_t* r, const int32_t* g,
                                                            const int32_t* b, const int32_t* weight, uint32_t* out,
                                                            int32_t length)
{
    int32_t x = 0;
    gaussWithLanes([&]<int32_t lanes>() __attribute__((always_inline)) {
        using Lanes = TBlurLanesOf<lanes>;
        for (; x + lanes <= length; x += lanes) {
            Lanes la;
            Lanes lr;
            Lanes lg;
            Lanes lb;
            Lanes lw;
            std::memcpy(&la, a + x, sizeof la);
            std::memcpy(&lr, r + x, sizeof lr);
            std::memcpy(&lg, g + x, sizeof lg);
            std::memcpy(&lb, b + x, sizeof lb);
            std::memcpy(&lw, weight + x, sizeof lw);
            // A zero sum of alpha divides its zero colour sums by 1.
            const Lanes byAlpha = la - (la == 0);
            const TBlurFloatsOf<lanes> reciprocal = blurReciprocals<lanes>(byAlpha);
            const Lanes q = blurQuotients<lanes>(la, lw) << 24 | blurQuotients<lanes>(lr, byAlpha, reciprocal) << 16
                | blurQuotients<lanes>(lg, byAlpha, reciprocal) << 8 | blurQuotients<lanes>(lb, byAlpha, reciprocal);
            std::memcpy(out + x, &q, sizeof q);
        }
    });
    for (; x < length; ++x) {
        if (a[x] == 0) {
            out[x] = 0;
            continue;
        }
        const auto alpha = uint32_t(a[x]);
        out[x] = alpha / uint32_t(weight[x]) << 24 | uint32_t(r[x]) / alpha << 16 | uint32_t(g[x]) / alpha << 8
            | uint32_t(b[x]) / alpha;
    }
}
TOLV_KERNEL_AVX512_AVX2(void, gaussColourQuotients,
                        (const int32_t* a, const int32_t* r, const int32_t* g, const int32_t* b, const int32_t* weight,
                         uint32_t* out, int32_t length),
                        (a, r, g, b, weight, out, length))

// The 8-bit outputs from their sums, eight at a time by the same exact quotients.
[[gnu::always_inline]] inline void gaussByteQuotientsBody(const int32_t* sums, const int32_t* weight, uint8_t* out,
                                                          int32_t length)
{
    int32_t x = 0;
    for (; x + 8 <= length; x += 8) {
        TBlurLanes n;
        TBlurLanes d;
        std::memcpy(&n, sums + x, sizeof n);
        std::memcpy(&d, weight + x, sizeof d);
        // The quotients are below 256: the low byte of each lane is the whole value.
        using TLaneBytes = uint8_t __attribute__((vector_size(32)));
        const auto bytes = TLaneBytes(blurQuotients(n, d));
        const auto q = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12, 16, 20, 24, 28);
        std::memcpy(out + x, &q, sizeof q);
    }
    for (; x < length; ++x)
        out[x] = uint8_t(uint32_t(sums[x]) / uint32_t(weight[x]));
}
TOLV_KERNEL_AVX2(void, gaussByteQuotients, (const int32_t* sums, const int32_t* weight, uint8_t* out, int32_t length),
                 (sums, weight, out, length))

// Box windows of at most this many samples keep every sum of 32-bit pixels (255 x 255 at most
// per sample) together with its divisor (255 per sample) below 2^31, and the 8-bit ones (256 per
// sample) too: their means go through the exact quotients of eight lanes from 32-bit sums.
// Wider windows take 64-bit sums and a quotient per output.
constexpr int64_t gaussNarrowWindow = INT32_MAX / (255 * 255 + 255);

bool gaussNarrowBox(int32_t length, int32_t radius)
{
    return std::min<int64_t>(2 * int64_t(radius) + 1, length) <= gaussNarrowWindow;
}

// The premultiplied samples of `lanes` pixels: alpha, then red, green and blue times alpha.
template <int32_t lanes>
[[gnu::always_inline]] inline std::array<TBlurLanesOf<lanes>, 4> gaussPremulLanes(const uint32_t* in)
{
    using Lanes = TBlurLanesOf<lanes>;
    Lanes p;
    std::memcpy(&p, in, sizeof p);
    const Lanes alpha = (p >> 24) & 0xFF;
    return {alpha, ((p >> 16) & 0xFF) * alpha, ((p >> 8) & 0xFF) * alpha, (p & 0xFF) * alpha};
}

// The premultiplied samples of count pixels as planes: alpha, then red, green and blue times
// alpha; a group of pixels at a time, the rest one by one.
[[gnu::always_inline]] inline void gaussPremulPlanesBody(const uint32_t* in, int32_t* a, int32_t* r, int32_t* g,
                                                         int32_t* b, int32_t count)
{
    int32_t i = 0;
    gaussWithLanes([&]<int32_t lanes>() __attribute__((always_inline)) {
        for (; i + lanes <= count; i += lanes) {
            const auto planes = gaussPremulLanes<lanes>(in + i);
            int32_t* outs[4] = {a + i, r + i, g + i, b + i};
            for (int32_t k = 0; k < 4; ++k)
                std::memcpy(outs[k], &planes[size_t(k)], sizeof planes[0]);
        }
    });
    for (; i < count; ++i) {
        const TPremulSample s = premulSample(in[i]);
        a[i] = s.a;
        r[i] = s.r;
        g[i] = s.g;
        b[i] = s.b;
    }
}
TOLV_KERNEL_AVX512_AVX2(void, gaussPremulPlanes,
                        (const uint32_t* in, int32_t* a, int32_t* r, int32_t* g, int32_t* b, int32_t count),
                        (in, a, r, g, b, count))

// Adds the premultiplied samples of count pixels to the plane sums a, r, g and b, or takes them
// away; eight pixels at a time, the rest one by one.
[[gnu::always_inline]] inline void gaussPremulAccumulateBody(const uint32_t* in, bool adds, int32_t* a, int32_t* r,
                                                             int32_t* g, int32_t* b, int32_t count)
{
    int32_t i = 0;
    gaussWithLanes([&]<int32_t lanes>() __attribute__((always_inline)) {
        using Lanes = TBlurLanesOf<lanes>;
        for (; i + lanes <= count; i += lanes) {
            const auto planes = gaussPremulLanes<lanes>(in + i);
            int32_t* sums[4] = {a + i, r + i, g + i, b + i};
            for (int32_t k = 0; k < 4; ++k) {
                Lanes sum;
                std::memcpy(&sum, sums[k], sizeof sum);
                sum = adds ? sum + planes[size_t(k)] : sum - planes[size_t(k)];
                std::memcpy(sums[k], &sum, sizeof sum);
            }
        }
    });
    const int32_t sign = adds ? 1 : -1;
    for (; i < count; ++i) {
        const TPremulSample s = premulSample(in[i]);
        a[i] += sign * s.a;
        r[i] += sign * s.r;
        g[i] += sign * s.g;
        b[i] += sign * s.b;
    }
}
TOLV_KERNEL_AVX512_AVX2(void, gaussPremulAccumulate,
                        (const uint32_t* in, bool adds, int32_t* a, int32_t* r, int32_t* g, int32_t* b, int32_t count),
                        (in, adds, a, r, g, b, count))

// The box sums of one plane of samples, length long, windows of radius cut at the line's ends.
// Where whole windows lie inside, each sum is the last one plus the entering sample less the
// leaving one: eight such steps at a time, as a running sum of their eight differences on top of
// the sum before them. The 32-bit sums may wrap on the way; every window's true sum fits, so
// each ends right.
[[gnu::always_inline]] inline void gaussSlidePlaneBody(const int32_t* samples, int32_t* sums, int32_t length,
                                                       int32_t radius)
{
    const int64_t r = radius;
    const int64_t last = length - 1;
    uint32_t sum = 0;
    for (int64_t k = 0; k < std::min(r, last + 1); ++k)
        sum += uint32_t(samples[k]);
    const auto step = [&](int64_t t) __attribute__((always_inline))
    {
        if (t + r <= last)
            sum += uint32_t(samples[t + r]);
        if (t - r - 1 >= 0)
            sum -= uint32_t(samples[t - r - 1]);
        sums[t] = int32_t(sum);
    };
    int64_t t = 0;
    for (; t <= std::min(r, last); ++t)
        step(t);
    using TSteps = uint32_t __attribute__((vector_size(32)));
    constexpr TSteps none = {};
    for (; t + 8 - 1 + r <= last; t += 8) {
        TSteps entering;
        TSteps leaving;
        std::memcpy(&entering, samples + t + r, sizeof entering);
        std::memcpy(&leaving, samples + t - r - 1, sizeof leaving);
        TSteps run = entering - leaving;
        run += __builtin_shufflevector(run, none, 8, 0, 1, 2, 3, 4, 5, 6);
        run += __builtin_shufflevector(run, none, 8, 8, 0, 1, 2, 3, 4, 5);
        run += __builtin_shufflevector(run, none, 8, 8, 8, 8, 0, 1, 2, 3);
        run += sum;
        std::memcpy(sums + t, &run, sizeof run);
        sum = run[7];
    }
    for (; t <= last; ++t)
        step(t);
}
TOLV_KERNEL_AVX2(void, gaussSlidePlane, (const int32_t* samples, int32_t* sums, int32_t length, int32_t radius),
                 (samples, sums, length, radius))

// The box sums of planeCount planes of samples, each length long, and the number of samples in
// each window.
template <int32_t planeCount>
void gaussSlidePlanes(const int32_t* samples, int32_t* sums, int32_t* counts, int32_t length, int32_t radius)
{
    for (int32_t p = 0; p < planeCount; ++p)
        gaussSlidePlane(samples + size_t(p) * size_t(length), sums + size_t(p) * size_t(length), length, radius);
    const int64_t r = radius;
    for (int64_t t = 0; t < length; ++t)
        counts[t] = int32_t(std::min<int64_t>(t + r, length - 1) - std::max<int64_t>(t - r, 0) + 1);
}

template <class Pixel>
void gaussBoxLine(const Pixel* in, Pixel* out, int32_t length, int32_t radius)
{
    using Depth = TBlurDepth<Pixel>;
    using Sum = typename Depth::Sum;
    constexpr bool colour = std::is_same_v<Pixel, uint32_t>;
    constexpr int32_t planeCount = colour ? 4 : 1;
    if (!gaussNarrowBox(length, radius)) {
        const auto load = [in](int32_t i) { return Depth::sample(in[i]); };
        slideBoxWindow<Sum>(length, radius, EBoxEdge::cut, load, [out](int32_t t, const Sum& sum, int64_t count) {
            out[t] = Depth::boxAverage(sum, count);
        });
        return;
    }
    // The samples as planes (alpha, red, green and blue premultiplied), their window sums as
    // planes, and the windows' sample counts.
    thread_local std::vector<int32_t> buffer;
    buffer.resize(size_t(length) * (2 * planeCount + 1));
    int32_t* samples = buffer.data();
    int32_t* sums = samples + size_t(planeCount) * size_t(length);
    int32_t* counts = sums + size_t(planeCount) * size_t(length);
    if constexpr (colour)
        gaussPremulPlanes(in, samples, samples + length, samples + 2 * length, samples + 3 * length, length);
    else
        std::copy_n(in, length, samples);
    gaussSlidePlanes<planeCount>(samples, sums, counts, length, radius);
    if constexpr (colour)
        gaussColourQuotients(sums, sums + length, sums + 2 * length, sums + 3 * length, counts, out, length);
    else
        gaussByteQuotients(sums, counts, out, length);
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
    if constexpr (colour)
        gaussPremulPlanes(in, planes[0], planes[1], planes[2], planes[3], length);
    else
        std::copy_n(in, length, planes[0]);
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

// Columns whose window sums and quotients are made together, so that the sums stay in the
// first-level cache between the two.
constexpr int32_t gaussColumnChunk = 512;

// One band of the Gaussian: output rows [y0, y1), every column. Its own source rows come from
// rowIn, the rows of its windows beyond it from halo, a copy taken before any band stored
// anything; store takes the band's output rows.
template <class Pixel, class RowIn, class StoreBand>
struct TGaussBandJob {
    const RowIn* rowIn = nullptr;
    const std::vector<const Pixel*>* halo = nullptr;
    const StoreBand* store = nullptr;
    const std::vector<int32_t>* weights = nullptr;
    uint64_t run = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
};

// Ids of the runs of the band jobs: a worker whose last band in the same run ended where its next
// one begins goes on from the rows its ring already holds instead of blurring them again.
std::atomic<uint64_t> gaussBandRuns{0};

// Both passes of the Gaussian over one band, going down it: each source row of the band's windows
// is blurred along the row once, as the line kernel gives it, and kept premultiplied as planes in
// a ring of the 2n + 1 rows the next output row's window needs; each output row then sums its
// window down the ring and divides as the line kernel does. The same sums and quotients as a row
// pass over the whole range followed by a column pass, without the range between them.
template <class Pixel, class RowIn, class StoreBand>
void gaussBandJob(TParallelFuncParam* param)
{
    constexpr bool colour = std::is_same_v<Pixel, uint32_t>;
    constexpr int32_t planeCount = colour ? 4 : 1;
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    const auto& job = *static_cast<const TGaussBandJob<Pixel, RowIn, StoreBand>*>(param->get(slot, batch, id));
    const std::vector<int32_t>& weights = *job.weights;
    const int32_t n = int32_t(weights.size()) - 1;
    const int32_t width = job.width;
    const size_t rowSize = size_t(planeCount) * size_t(width);
    const int32_t ringRows = 2 * n + 1;
    thread_local std::vector<int32_t> ring;
    // The run and the band end the ring was last left at, and the next source row it would take.
    thread_local uint64_t ringRun = 0;
    thread_local int32_t ringBandEnd = 0;
    thread_local int32_t ringNext = 0;
    thread_local std::vector<Pixel> line;
    thread_local std::vector<int32_t> sums;
    thread_local std::vector<int32_t> weightOf;
    ring.resize(size_t(ringRows) * rowSize);
    line.resize(size_t(width));
    sums.resize(size_t(planeCount) * gaussColumnChunk);
    weightOf.resize(gaussColumnChunk);
    const auto ringRow = [&](int32_t k) { return ring.data() + size_t(k % ringRows) * rowSize; };
    // Row k along the row, into its place in the ring; an all-zero row gives all-zero planes
    // without the work.
    const auto blurRow = [&](int32_t k) {
        const Pixel* in = k >= job.y0 && k < job.y1 ? (*job.rowIn)(k) : (*job.halo)[size_t(k)];
        int32_t* planes = ringRow(k);
        if (std::all_of(in, in + width, [](Pixel v) { return v == 0; })) {
            std::fill_n(planes, rowSize, 0);
            return;
        }
        gaussKernelLine(in, line.data(), width, weights);
        if constexpr (colour)
            gaussPremulPlanes(line.data(), planes, planes + width, planes + 2 * width, planes + 3 * width, width);
        else
            std::copy_n(line.data(), width, planes);
    };
    int32_t next = ringRun == job.run && ringBandEnd == job.y0 ? ringNext : std::max(job.y0 - n, 0);
    // Every output of the band is written before it is stored.
    const auto band = std::make_unique_for_overwrite<Pixel[]>(size_t(job.y1 - job.y0) * size_t(width));
    for (int32_t y = job.y0; y < job.y1; ++y) {
        const int32_t from = std::max(y - n, 0);
        const int32_t to = std::min(y + n, job.height - 1);
        for (; next <= to; ++next)
            blurRow(next);
        const int32_t* rows[2 * gaussMaxReach + 1];
        int32_t tapWeights[2 * gaussMaxReach + 1];
        int32_t total = 0;
        for (int32_t k = from; k <= to; ++k) {
            rows[k - from] = ringRow(k);
            tapWeights[k - from] = weights[size_t(k < y ? y - k : k - y)];
            total += tapWeights[k - from];
        }
        std::fill(weightOf.begin(), weightOf.end(), total);
        Pixel* out = band.get() + size_t(y - job.y0) * size_t(width);
        for (int32_t x0 = 0; x0 < width; x0 += gaussColumnChunk) {
            const int32_t count = std::min(gaussColumnChunk, width - x0);
            for (int32_t p = 0; p < planeCount; ++p)
                gaussWindowSums(rows, size_t(p) * size_t(width) + size_t(x0), tapWeights, to - from + 1,
                                sums.data() + p * gaussColumnChunk, count);
            if constexpr (colour)
                gaussColourQuotients(sums.data(), sums.data() + gaussColumnChunk, sums.data() + 2 * gaussColumnChunk,
                                     sums.data() + 3 * gaussColumnChunk, weightOf.data(), out + x0, count);
            else
                gaussByteQuotients(sums.data(), weightOf.data(), out + x0, count);
        }
    }
    ringRun = job.run;
    ringBandEnd = job.y1;
    ringNext = next;
    (*job.store)(job.y0, job.y1, band.get());
}

// The Gaussian of the width x height rows rowIn(i) gives (safe to call from any worker), in bands
// of output rows from each of bandStarts to the next (the last to height) on the parallel
// for-each; store(y0, y1, rows) takes each band's rows as it is done, while other bands still
// read. The rows within reach of a band's edge are copied first, so that a band may store over
// its own source rows. Each output is made alone, so the bytes do not depend on the bands.
template <class Pixel, class RowIn, class StoreBand>
void gaussKernelBands(const RowIn& rowIn, int32_t width, int32_t height, const std::vector<int32_t>& weights,
                      const std::vector<int32_t>& bandStarts, const StoreBand& store)
{
    const int32_t n = int32_t(weights.size()) - 1;
    std::vector<const Pixel*> halo(size_t(height), nullptr);
    std::vector<Pixel> copies;
    std::vector<int32_t> copied;
    for (size_t i = 1; i < bandStarts.size(); ++i)
        for (int32_t k = std::max(bandStarts[i] - n, 0); k < std::min(bandStarts[i] + n, height); ++k)
            if (copied.empty() || copied.back() < k)
                copied.push_back(k);
    copies.resize(copied.size() * size_t(width));
    for (size_t i = 0; i < copied.size(); ++i) {
        Pixel* copy = copies.data() + i * size_t(width);
        std::copy_n(rowIn(copied[i]), width, copy);
        halo[size_t(copied[i])] = copy;
    }
    std::vector<TGaussBandJob<Pixel, RowIn, StoreBand>> jobs(bandStarts.size());
    const uint64_t run = ++gaussBandRuns;
    for (size_t i = 0; i < bandStarts.size(); ++i) {
        auto& job = jobs[i];
        job.rowIn = &rowIn;
        job.halo = &halo;
        job.store = &store;
        job.weights = &weights;
        job.run = run;
        job.width = width;
        job.height = height;
        job.y0 = bandStarts[i];
        job.y1 = i + 1 < bandStarts.size() ? bandStarts[i + 1] : height;
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    runParallelForEach(&gaussBandJob<Pixel, RowIn, StoreBand>, items, nullptr);
}

// Columns one job of a box column pass runs down: wide enough that each row it takes is a long
// run of memory the hardware prefetcher follows, narrow enough that the running sums stay in the
// second-level cache. A serial pass runs each strip from top to bottom; a parallel one also cuts
// the rows into bands, a few for each worker the jobs plan for, each band summing the window
// above its first row once more, so that no band is thinner than a few windows.
constexpr int32_t gaussBoxJobWidth = 2048;
constexpr int32_t gaussBoxJobsPerWorker = 3;
constexpr int32_t gaussBoxBandWindows = 4;

// One job of a box column pass: columns [x0, x1) of rows [y0, y1).
template <class Plain>
struct TGaussBoxColumnJob {
    const std::vector<typename Plain::Store*>* from = nullptr;
    const std::vector<typename Plain::Store*>* to = nullptr;
    int32_t height = 0;
    int32_t radius = 0;
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
};

// The box window down the columns made row by row: the running sums of all the job's columns
// take the entering row and give back the leaving one, windows cut at the ends as the line pass
// cuts them, and each average is the line pass's quotient: eight lanes at a time from 32-bit sums
// for narrow windows, one by one from 64-bit sums for wider ones.
template <class Plain, class Sum>
void gaussBoxColumns(const TGaussBoxColumnJob<Plain>& job)
{
    using Pixel = typename Plain::Store;
    constexpr bool colour = std::is_same_v<Pixel, uint32_t>;
    constexpr int32_t planeCount = colour ? 4 : 1;
    const int32_t width = job.x1 - job.x0;
    const int64_t last = job.height - 1;
    const int64_t r = job.radius;
    thread_local std::vector<Sum> sums;
    thread_local std::vector<int32_t> counts;
    sums.assign(size_t(planeCount) * size_t(width), 0);
    counts.resize(size_t(width));
    Sum* a = sums.data();
    const auto take = [&](int64_t y, Sum sign) {
        const Pixel* row = (*job.from)[size_t(y)] + job.x0;
        if constexpr (colour && std::is_same_v<Sum, int32_t>) {
            gaussPremulAccumulate(row, sign > 0, a, a + width, a + 2 * width, a + 3 * width, width);
            return;
        }
        for (int32_t i = 0; i < width; ++i) {
            if constexpr (colour) {
                const TPremulSample s = premulSample(row[i]);
                a[i] += sign * s.a;
                a[width + i] += sign * s.r;
                a[2 * width + i] += sign * s.g;
                a[3 * width + i] += sign * s.b;
            } else {
                a[i] += sign * Sum(row[i]);
            }
        }
    };
    // The window of the row above the band, whose first step then gives back its top row.
    int64_t count = 0;
    for (int64_t k = std::max<int64_t>(job.y0 - r - 1, 0); k < std::min<int64_t>(job.y0 + r, last + 1); ++k, ++count)
        take(k, 1);
    for (int64_t t = job.y0; t < job.y1; ++t) {
        if (t + r <= last) {
            take(t + r, 1);
            ++count;
        }
        if (t - r - 1 >= 0) {
            take(t - r - 1, -1);
            --count;
        }
        Pixel* out = (*job.to)[size_t(t)] + job.x0;
        if constexpr (std::is_same_v<Sum, int32_t>) {
            std::fill(counts.begin(), counts.end(), int32_t(count));
            if constexpr (colour)
                gaussColourQuotients(a, a + width, a + 2 * width, a + 3 * width, counts.data(), out, width);
            else
                gaussByteQuotients(a, counts.data(), out, width);
        } else {
            for (int32_t i = 0; i < width; ++i) {
                if constexpr (colour)
                    out[i] = TBlurDepth<Pixel>::boxAverage(
                        TPremulSum{a[3 * width + i], a[2 * width + i], a[width + i], a[i]}, count);
                else
                    out[i] = TBlurDepth<Pixel>::boxAverage(a[i], count);
            }
        }
    }
}

template <class Plain, class Sum>
void gaussBoxColumnJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    gaussBoxColumns<Plain, Sum>(*static_cast<const TGaussBoxColumnJob<Plain>*>(param->get(slot, batch, id)));
}

// One band of the last box column pass: every column of its rows, made into a buffer of the
// band and stored from there.
template <class Plain, class StoreBand>
struct TGaussBoxStoreJob {
    TGaussBoxColumnJob<Plain> columns;
    const StoreBand* store = nullptr;
};

template <class Plain, class Sum, class StoreBand>
void gaussBoxStoreJob(TParallelFuncParam* param)
{
    using Pixel = typename Plain::Store;
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    const auto& job = *static_cast<const TGaussBoxStoreJob<Plain, StoreBand>*>(param->get(slot, batch, id));
    TGaussBoxColumnJob<Plain> columns = job.columns;
    const int32_t width = columns.x1 - columns.x0;
    // Every output of the band is written before it is stored.
    const auto band = std::make_unique_for_overwrite<Pixel[]>(size_t(columns.y1 - columns.y0) * size_t(width));
    std::vector<Pixel*> to(size_t(columns.height), nullptr);
    for (int32_t y = columns.y0; y < columns.y1; ++y)
        to[size_t(y)] = band.get() + size_t(y - columns.y0) * size_t(width);
    columns.to = &to;
    gaussBoxColumns<Plain, Sum>(columns);
    (*job.store)(columns.y0, columns.y1, band.get());
}

// The last box column pass from source, in bands of whole tile rows from each of bandStarts to
// the next (the last to the source's height), each band's rows going to store(y0, y1, rows) as
// soon as they are made: the blur goes into the tiles without a working image of its own.
template <class Plain, class StoreBand>
void gaussBoxColumnStorePass(Plain& source, int32_t radius, const std::vector<int32_t>& bandStarts,
                             const StoreBand& store)
{
    const std::vector<typename Plain::Store*> from = gaussRowPointers(source);
    std::vector<TGaussBoxStoreJob<Plain, StoreBand>> jobs(bandStarts.size());
    for (size_t i = 0; i < bandStarts.size(); ++i) {
        auto& job = jobs[i].columns;
        job.from = &from;
        job.height = source.height;
        job.radius = radius;
        job.x0 = 0;
        job.x1 = source.width;
        job.y0 = bandStarts[i];
        job.y1 = i + 1 < bandStarts.size() ? bandStarts[i + 1] : source.height;
        jobs[i].store = &store;
    }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    if (gaussNarrowBox(source.height, radius))
        runParallelForEach(&gaussBoxStoreJob<Plain, int32_t, StoreBand>, items, nullptr);
    else
        runParallelForEach(&gaussBoxStoreJob<Plain, int64_t, StoreBand>, items, nullptr);
}

template <class Plain>
void gaussBoxColumnPass(Plain& source, Plain& destination, int32_t radius)
{
    const std::vector<typename Plain::Store*> from = gaussRowPointers(source);
    const std::vector<typename Plain::Store*> to = gaussRowPointers(destination);
    const int32_t strips = (source.width + gaussBoxJobWidth - 1) / gaussBoxJobWidth;
    const int32_t bands =
        isMultiThreadEnabled() ? std::max(1, (threadCountForJobs() * gaussBoxJobsPerWorker + strips - 1) / strips) : 1;
    const int64_t fewestRows = gaussBoxBandWindows * (2 * int64_t(radius) + 1);
    const auto bandRows = int32_t(std::max<int64_t>((source.height + bands - 1) / bands, fewestRows));
    std::vector<TGaussBoxColumnJob<Plain>> jobs;
    for (int32_t y0 = 0; y0 < source.height; y0 += bandRows)
        for (int32_t x0 = 0; x0 < source.width; x0 += gaussBoxJobWidth) {
            TGaussBoxColumnJob<Plain> job;
            job.from = &from;
            job.to = &to;
            job.height = source.height;
            job.radius = radius;
            job.x0 = x0;
            job.x1 = std::min(x0 + gaussBoxJobWidth, source.width);
            job.y0 = y0;
            job.y1 = int32_t(std::min<int64_t>(int64_t(y0) + bandRows, source.height));
            jobs.push_back(job);
        }
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (auto& job : jobs)
        items.push_back(&job);
    if (gaussNarrowBox(source.height, radius))
        runParallelForEach(&gaussBoxColumnJob<Plain, int32_t>, items, nullptr);
    else
        runParallelForEach(&gaussBoxColumnJob<Plain, int64_t>, items, nullptr);
}

void gaussReport(const CFilterApplier& applier, double percent)
{
    if (applier.progress)
        reportProgressPercent(applier.progress, percent);
}

// Puts the blurred range's part in tile row `row` back into the tiled image, mixing through the
// selection's values, and allocates a tile only where a value differs from its slot's fill, so
// empty areas stay empty; blurredRow(y) is row y of the range's blur, from its left edge. It
// creates and writes only the tiles of its own row, so tile rows may be stored side by side.
template <class TileImage, class BlurredRow>
void gaussStoreTileRow(const CFilterApplier& applier, CImageTile<TileImage>& image, const BlurredRow& blurredRow,
                       const TRect& range, int32_t row)
{
    using Pixel = typename CImageTile<TileImage>::Store;
    auto result = [&](int32_t x, int32_t y, Pixel current) {
        const Pixel b = blurredRow(y)[x - range.x];
        const uint32_t m = applier.selectionByte(x, y);
        return m == 255 ? b : m == 0 ? current : TBlurDepth<Pixel>::mix(b, current, m);
    };
    const TRect tiles = tileRangeOfRect(range);
    for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
        TRect part;
        intersectRect(part, range, TRect(col * tileSide, row * tileSide, tileSide, tileSide));
        if (part.w <= 0 || part.h <= 0)
            continue;
        Pixel fill = 0;
        TileImage* tile = image.ownTileAndFill(col, row, fill);
        if (!applier.selection) {
            // Without a selection every pixel takes the blurred value: whole runs of a row.
            const auto blurredRun = [&](int32_t y) { return blurredRow(y) + (part.x - range.x); };
            if (!tile) {
                bool differs = false;
                for (int32_t y = part.y; y < part.y + part.h && !differs; ++y)
                    differs = std::any_of(blurredRun(y), blurredRun(y) + part.w, [fill](Pixel v) { return v != fill; });
                if (!differs || !(tile = image.tileForWrite(col, row)))
                    continue;
            }
            for (int32_t y = part.y; y < part.y + part.h; ++y)
                std::copy_n(blurredRun(y), part.w, tile->pixelPtr(part.x - col * tileSide, y - row * tileSide));
            continue;
        }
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

// The first rows of bands of whole tile rows over the range, counted from its top: a band per tile
// row, or as many as make every band but the last at least fewestRows tall.
std::vector<int32_t> gaussTileRowBands(const TRect& range, int64_t fewestRows)
{
    const TRect tiles = tileRangeOfRect(range);
    std::vector<int32_t> starts;
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row) {
        const int32_t start = std::max(row * tileSide, range.y) - range.y;
        if (starts.empty() || start - starts.back() >= fewestRows)
            starts.push_back(start);
    }
    return starts;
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
    // The first pass reads the range's rows straight from the tiles, a worker's buffer at a time;
    // the later row passes read the working image.
    const auto layerRow = [&image, &range](int32_t i) -> const Pixel* {
        thread_local std::vector<Pixel> buffer;
        buffer.resize(size_t(image.tilesX()) * size_t(tileSide));
        return image.readRow(buffer.data(), range.x, range.y + i, range.w) + range.x;
    };

    // Each band of whole tile rows goes into its tiles as soon as it is made.
    const auto storeBand = [&](int32_t y0, int32_t y1, const Pixel* blurred) {
        const auto blurredRow = [&](int32_t y) { return blurred + size_t(y - range.y - y0) * size_t(range.w); };
        for (int32_t row = (range.y + y0) / tileSide; row * tileSide < range.y + y1; ++row)
            gaussStoreTileRow(applier, image, blurredRow, range, row);
    };
    if (sigma < gaussBoxRadiusFrom) {
        // A band per tile row.
        const std::vector<int32_t> weights = gaussWeights(sigma);
        gaussKernelBands<Pixel>(layerRow, range.w, range.h, weights, gaussTileRowBands(range, 1), storeBand);
        gaussReport(applier, 100.0);
        return true;
    }
    TileImage work;
    TileImage other;
    if (!work.resize(range.w, range.h) || !other.resize(range.w, range.h))
        return false;
    const std::vector<Pixel*> workRows = gaussRowPointers(work);
    const auto workRow = [&workRows](int32_t i) -> const Pixel* { return workRows[size_t(i)]; };
    // A window wider than the range averages the whole line whatever its radius.
    const int32_t radius = int32_t(std::min<double>(sigma, std::max(range.w, range.h)));
    auto box = [radius](const Pixel* in, Pixel* out, int32_t length) { gaussBoxLine(in, out, length, radius); };
    for (int32_t pass = 0; pass < 5; ++pass) {
        if (pass % 2 == 1)
            gaussBoxColumnPass(other, work, radius);
        else if (pass == 0)
            gaussPassRows(layerRow, other, box);
        else
            gaussPassRows(workRow, other, box);
        gaussReport(applier, 100.0 * (pass + 1) / 6.0);
    }
    // The last column pass stores as it goes, each band at least a few windows tall, since each
    // sums the window above its first row once more.
    gaussBoxColumnStorePass(other, radius, gaussTileRowBands(range, gaussBoxBandWindows * (2 * int64_t(radius) + 1)),
                            storeBand);
    gaussReport(applier, 100.0);
    return true;
}

} // namespace

int32_t CFilterApplier::gaussianBlurReach(double sigma)
{
    if (!std::isfinite(sigma) || sigma <= 0.0)
        return 0;
    if (sigma < gaussBoxRadiusFrom)
        return int32_t(3.0 * sigma);
    // Three box pairs of radius int(sigma), held to the int range.
    return int32_t(std::min(3.0 * std::floor(sigma), double(INT32_MAX)));
}

bool CFilterApplier::gaussianBlur32(CImageTile<CImage32>& image, double sigma) const
{
    return gaussBlurTiled(*this, image, sigma);
}

bool CFilterApplier::gaussianBlur8(CImageTile<CImage8>& image, double sigma) const
{
    return gaussBlurTiled(*this, image, sigma);
}

} // namespace tolv
