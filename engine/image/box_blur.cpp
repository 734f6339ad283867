#include "engine/image/box_blur.h"

#include "engine/base/parallel_func_param.h"
#include "engine/base/parallel_runner.h"
#include "engine/base/progress.h"
#include "engine/image/box_blur_bytes.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blur_quotient.h"
#include "engine/pixel/box_window.h"
#include "engine/pixel/kernel_isa.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace tolv {

namespace {

// Widths beyond any image side; keeps the integer conversions of a script's huge sigma defined.
constexpr double boxSigmaLimit = 1.0e6;
// The dialog's largest sigma, always taken as given.
constexpr double boxSigmaDialogMax = 64.0;

uint32_t boxAveragePremul(const TPremulSum& sum, int64_t count)
{
    const int64_t a = std::clamp<int64_t>(sum.a / count, 0, 255);
    if (a == 0)
        return 0;
    // One division by count x a gives the same whole number as dividing by count and then by a.
    const int64_t divisor = count * a;
    auto channel = [&](int64_t s) { return uint32_t(std::clamp<int64_t>(s / divisor, 0, 255)); };
    return uint32_t(a) << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
}

// floor(n / d) by one multiply, for n < 2^32 and 2 <= d <= 2^32: with c = ceil(2^64 / d) =
// (2^64 + e) / d, 0 <= e < d, c n / 2^64 = n / d + e n / (d 2^64), and the added part is below
// n / 2^64 < 2^-32 <= 1 / d, so it never reaches the next whole number above n / d: the floor of
// the product is floor(n / d), the quotient a division gives.
struct TBoxDivisor {
    uint64_t c = 0;

    void set(uint64_t d) { c = ~uint64_t(0) / d + 1; }
    uint32_t of(uint64_t n) const { return uint32_t((static_cast<unsigned __int128>(c) * n) >> 64); }
};

// The divisions of one pass's windows, all of one count 2r + 1 (the ends are clamped): by the count
// for the mean alpha a, and by count x a for the colours, one divisor a value of a.
struct TBoxQuotients {
    TBoxDivisor count;
    TBoxDivisor colour[256];
};

// Window sums stay below 2^32 (premultiplied channels of at most 65025 each), and the divisors are
// at least 2, up to this count; wider windows and windows of one sample divide as they are.
constexpr int64_t boxQuickCountMax = (int64_t(1) << 32) / 65025;

bool boxQuickCount(int32_t radius)
{
    const int64_t count = 2 * int64_t(radius) + 1;
    return count >= 2 && count <= boxQuickCountMax;
}

void boxMakeQuotients(TBoxQuotients& q, int32_t radius)
{
    const uint64_t count = 2 * uint64_t(radius) + 1;
    q.count.set(count);
    for (uint64_t a = 1; a < 256; ++a)
        q.colour[a].set(count * a);
}

// boxAveragePremul by the pass's divisors: the same bytes.
uint32_t boxAverageQuick(const TPremulSum& sum, const TBoxQuotients& q)
{
    const uint32_t a = std::min<uint32_t>(q.count.of(uint64_t(sum.a)), 255);
    if (a == 0)
        return 0;
    const TBoxDivisor& divisor = q.colour[a];
    auto channel = [&](int64_t s) { return std::min<uint32_t>(divisor.of(uint64_t(s)), 255); };
    return a << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
}

// q null: the window's count is outside boxQuickCount.
void boxLine32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius, ptrdiff_t step,
               const TBoxQuotients* q)
{
    const auto load = [&](int32_t i) { return premulSample(source[i * step]); };
    if (q) {
        slideBoxWindow<TPremulSum>(
            length, radius, EBoxEdge::clamp, load,
            [&](int32_t t, const TPremulSum& sum, int64_t) { destination[t * step] = boxAverageQuick(sum, *q); });
        return;
    }
    slideBoxWindow<TPremulSum>(
        length, radius, EBoxEdge::clamp, load,
        [&](int32_t t, const TPremulSum& sum, int64_t count) { destination[t * step] = boxAveragePremul(sum, count); });
}

void boxLine8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius, ptrdiff_t step,
              const TBoxQuotients* q)
{
    const auto load = [&](int32_t i) { return int64_t(source[i * step]); };
    if (q) {
        slideBoxWindow<int64_t>(length, radius, EBoxEdge::clamp, load, [&](int32_t t, int64_t sum, int64_t) {
            destination[t * step] = uint8_t(q->count.of(uint64_t(sum)));
        });
        return;
    }
    slideBoxWindow<int64_t>(length, radius, EBoxEdge::clamp, load, [&](int32_t t, int64_t sum, int64_t count) {
        destination[t * step] = uint8_t(sum / count);
    });
}

// The pass's divisors, made once for all its lines; get() is null when its count divides as it is.
class TBoxPassQuotients {
public:
    explicit TBoxPassQuotients(int32_t radius) : quick_(boxQuickCount(radius))
    {
        if (quick_)
            boxMakeQuotients(quotients_, radius);
    }
    const TBoxQuotients* get() const { return quick_ ? &quotients_ : nullptr; }

private:
    bool quick_ = false;
    TBoxQuotients quotients_;
};

// Eight lines of a 32-bit pass at once, one a lane: the window sums stay in 32-bit lanes and
// their quotients are the exact ones of blur_quotient.h, so every pixel is the one boxLine32
// gives. The colour sums are first held to 255 x the divisor, which leaves a quotient above
// 255 at 255, as boxAverageQuick does, and keeps n + d below 2^31.
constexpr int32_t boxLaneCount = 8;

// The widest window whose sums (at most 65025 a sample) and held numerators plus divisors
// (at most 256 x 255 x count) stay below 2^31.
constexpr int64_t boxLaneCountMax = ((int64_t(1) << 31) - 1) / (256 * 255);

bool boxLanesTake(int32_t radius)
{
    return 2 * int64_t(radius) + 1 <= boxLaneCountMax;
}

struct TBoxLaneSums {
    TBlurLanes a{};
    TBlurLanes r{};
    TBlurLanes g{};
    TBlurLanes b{};
};

// x times y lane by lane where both and the product are below 2^16: one 16-bit multiply (the high
// halves give 0 x 0), where a 32-bit one costs twice its work.
inline __attribute__((always_inline)) TBlurLanes boxTimesNarrow(TBlurLanes x, TBlurLanes y)
{
    typedef uint16_t Halves __attribute__((vector_size(sizeof(TBlurLanes))));
    return TBlurLanes(Halves(x) * Halves(y));
}

template <int sign>
inline __attribute__((always_inline)) void boxAddLanes(TBoxLaneSums& sums, TBlurLanes p)
{
    typedef uint32_t Unsigned __attribute__((vector_size(sizeof(TBlurLanes))));
    const TBlurLanes a = TBlurLanes(Unsigned(p) >> 24);
    sums.a += sign * a;
    sums.r += sign * boxTimesNarrow((p >> 16) & 0xFF, a);
    sums.g += sign * boxTimesNarrow((p >> 8) & 0xFF, a);
    sums.b += sign * boxTimesNarrow(p & 0xFF, a);
}

// Windows of at most blurMeanCountMax samples divide by one rounded product each (blurMeanQuotients);
// wider ones estimate and correct (blurQuotients).
bool boxMeansNear(int32_t radius)
{
    return 2 * int64_t(radius) + 1 <= blurMeanCountMax;
}

// The pixels of eight windows of count samples from their sums; near as boxMeansNear gives it.
template <bool near>
inline __attribute__((always_inline)) TBlurLanes boxLanesPixels(const TBoxLaneSums& sums, TBlurLanes count,
                                                                TBlurFloats countReciprocal)
{
    TBlurLanes a;
    if constexpr (near)
        a = blurMeanQuotients(sums.a, countReciprocal);
    else
        a = blurQuotients(sums.a, count, countReciprocal);
    // A true comparison is -1 in its lane: where the alpha is 0 the divisor is the count, and the
    // pixel is cleared below.
    const TBlurLanes clear = a == 0;
    const TBlurLanes divisor = near ? boxTimesNarrow(count, a - clear) : count * (a - clear);
    const TBlurFloats reciprocal = near ? blurMeanReciprocals(divisor) : blurReciprocals(divisor);
    const TBlurLanes most = (divisor << 8) - divisor;
    const auto channel = [&](TBlurLanes n) __attribute__((always_inline))
    {
        if constexpr (near)
            return blurMeanQuotients(n < most ? n : most, reciprocal);
        else
            return blurQuotients(n < most ? n : most, divisor, reciprocal);
    };
    return (a << 24 | channel(sums.r) << 16 | channel(sums.g) << 8 | channel(sums.b)) & ~clear;
}

inline __attribute__((always_inline)) TBlurLanes boxCountLanes(int32_t radius)
{
    TBlurLanes count;
    for (int32_t k = 0; k < boxLaneCount; ++k)
        count[k] = 2 * radius + 1;
    return count;
}

// An 8 x 8 block of pixels turned over its diagonal: lane j of m[k] becomes lane k of m[j].
inline __attribute__((always_inline)) void boxTranspose8(TBlurLanes (&m)[boxLaneCount])
{
    TBlurLanes t[boxLaneCount];
    for (int32_t k = 0; k < boxLaneCount; k += 2) {
        t[k] = __builtin_shufflevector(m[k], m[k + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[k + 1] = __builtin_shufflevector(m[k], m[k + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    TBlurLanes u[boxLaneCount];
    for (int32_t k = 0; k < boxLaneCount; k += 4) {
        u[k] = __builtin_shufflevector(t[k], t[k + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[k + 1] = __builtin_shufflevector(t[k], t[k + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[k + 2] = __builtin_shufflevector(t[k + 1], t[k + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[k + 3] = __builtin_shufflevector(t[k + 1], t[k + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (int32_t k = 0; k < 4; ++k) {
        m[k] = __builtin_shufflevector(u[k], u[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        m[k + 4] = __builtin_shufflevector(u[k], u[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// Eight lanes loaded from and stored to memory of any alignment, as whole registers: GCC copies the
// elements of an array of lanes through memcpy 16 bytes at a time.
typedef int32_t TBoxLanesUnaligned __attribute__((vector_size(sizeof(TBlurLanes)), aligned(4), may_alias));

inline __attribute__((always_inline)) TBlurLanes boxLoadLanes(const void* p)
{
    return *static_cast<const TBoxLanesUnaligned*>(p);
}

inline __attribute__((always_inline)) void boxStoreLanes(void* p, TBlurLanes v)
{
    *static_cast<TBoxLanesUnaligned*>(p) = v;
}

// count rows, 1 to 8 (pixel i of row k at rows[k x stride + i]), turned into a strip of length samples
// of eight lanes (sample i at strip[8 i], row k in lane k), 8 x 8 blocks at a time. Fewer than eight
// rows fill the lanes past them with their last row.
inline __attribute__((always_inline)) void boxTurnStrip(const uint32_t* rows, int32_t* strip, int32_t length,
                                                        ptrdiff_t stride, int32_t count)
{
    const uint32_t* row[boxLaneCount];
    for (int32_t k = 0; k < boxLaneCount; ++k)
        row[k] = rows + std::min(k, count - 1) * stride;
    int32_t x = 0;
    for (; x + boxLaneCount <= length; x += boxLaneCount) {
        TBlurLanes m[boxLaneCount];
#pragma GCC unroll 8
        for (int32_t k = 0; k < boxLaneCount; ++k)
            m[k] = boxLoadLanes(row[k] + x);
        boxTranspose8(m);
#pragma GCC unroll 8
        for (int32_t k = 0; k < boxLaneCount; ++k)
            boxStoreLanes(strip + (x + k) * boxLaneCount, m[k]);
    }
    for (; x < length; ++x)
        for (int32_t k = 0; k < boxLaneCount; ++k)
            strip[x * boxLaneCount + k] = int32_t(row[k][x]);
}

// Samples x .. x + 7 of count rows (as boxTurnStrip lays them out), block[j] holding sample x + j of
// every row in its lanes, turned back and stored; only the first samples of a block the rows still
// hold (samples below length) go out.
inline __attribute__((always_inline)) void boxStoreTurned(uint32_t* rows, const TBlurLanes (&block)[boxLaneCount],
                                                          int32_t x, int32_t samples, ptrdiff_t stride, int32_t count)
{
    if (samples == boxLaneCount) {
        TBlurLanes m[boxLaneCount];
#pragma GCC unroll 8
        for (int32_t j = 0; j < boxLaneCount; ++j)
            m[j] = block[j];
        boxTranspose8(m);
        if (count == boxLaneCount) {
#pragma GCC unroll 8
            for (int32_t k = 0; k < boxLaneCount; ++k)
                boxStoreLanes(rows + k * stride + x, m[k]);
            return;
        }
        for (int32_t k = 0; k < count; ++k)
            boxStoreLanes(rows + k * stride + x, m[k]);
        return;
    }
    for (int32_t j = 0; j < samples; ++j)
        for (int32_t k = 0; k < count; ++k)
            rows[k * stride + x + j] = uint32_t(block[j][k]);
}

// lines rows, 1 to 8, one below the other (pixel i of row k at source[k x stride + i]), each along its
// length, the ends clamped as in slideBoxWindow. The rows are turned into a strip of eight lanes
// (strips holds length x 8 samples) and blurred along it, each eight pixels turned back as they are made.
template <bool near>
[[gnu::always_inline]] inline void boxRowLanes32Run(uint32_t* destination, const uint32_t* source, int32_t length,
                                                    int32_t radius, ptrdiff_t stride, int32_t lines, int32_t* strips)
{
    int32_t* in = strips;
    boxTurnStrip(source, in, length, stride, lines);
    const auto load = [in](int64_t i) __attribute__((always_inline))
    {
        return boxLoadLanes(in + i * boxLaneCount);
    };
    const int64_t r = radius;
    const int64_t last = length - 1;
    const TBlurLanes count = boxCountLanes(radius);
    const TBlurFloats countReciprocal = near ? blurMeanReciprocals(count) : blurReciprocals(count);
    TBoxLaneSums sums;
    // Start from the window around index -1.
    for (int64_t k = -r - 1; k < r; ++k)
        boxAddLanes<1>(sums, load(std::clamp<int64_t>(k, 0, last)));
    TBlurLanes block[boxLaneCount];
    const auto step = [&](int64_t t, int64_t entering, int64_t leaving) __attribute__((always_inline))
    {
        boxAddLanes<1>(sums, load(entering));
        boxAddLanes<-1>(sums, load(leaving));
        block[t % boxLaneCount] = boxLanesPixels<near>(sums, count, countReciprocal);
        if (t % boxLaneCount == boxLaneCount - 1)
            boxStoreTurned(destination, block, int32_t(t - (boxLaneCount - 1)), boxLaneCount, stride, lines);
    };
    // The windows that reach past the start, those inside the line, and those that reach past its end.
    const int64_t inside = std::min(r + 1, last + 1);
    const int64_t insideEnd = std::max(inside, last - r + 1);
    int64_t t = 0;
    for (; t < inside; ++t)
        step(t, std::min(t + r, last), 0);
    for (; t < insideEnd; ++t)
        step(t, t + r, t - r - 1);
    for (; t <= last; ++t)
        step(t, last, std::max<int64_t>(t - r - 1, 0));
    const int32_t rest = int32_t(length % boxLaneCount);
    if (rest > 0)
        boxStoreTurned(destination, block, length - rest, rest, stride, lines);
}

[[gnu::always_inline]] inline void boxRowLanes32Body(uint32_t* destination, const uint32_t* source, int32_t length,
                                                     int32_t radius, ptrdiff_t stride, int32_t lines, int32_t* strips)
{
    if (boxMeansNear(radius))
        boxRowLanes32Run<true>(destination, source, length, radius, stride, lines, strips);
    else
        boxRowLanes32Run<false>(destination, source, length, radius, stride, lines, strips);
}
TOLV_KERNEL_AVX512_AVX2(void, boxRowLanes32,
                        (uint32_t * destination, const uint32_t* source, int32_t length, int32_t radius,
                         ptrdiff_t stride, int32_t lines, int32_t* strips),
                        (destination, source, length, radius, stride, lines, strips))

// The sums of the groups of a column pass between rows, a group's four lanes after each other,
// copied in and out: a buffer of the heap holds no more than 16-byte alignment for the lanes.
constexpr int32_t boxGroupSumsInts = 4 * boxLaneCount;

inline __attribute__((always_inline)) void boxKeepGroup(int32_t* sums, int32_t g, const TBoxLaneSums& group)
{
    std::memcpy(sums + g * boxGroupSumsInts, &group.a, sizeof group.a);
    std::memcpy(sums + g * boxGroupSumsInts + boxLaneCount, &group.r, sizeof group.r);
    std::memcpy(sums + g * boxGroupSumsInts + 2 * boxLaneCount, &group.g, sizeof group.g);
    std::memcpy(sums + g * boxGroupSumsInts + 3 * boxLaneCount, &group.b, sizeof group.b);
}

inline __attribute__((always_inline)) TBoxLaneSums boxTakeGroup(const int32_t* sums, int32_t g)
{
    TBoxLaneSums group;
    std::memcpy(&group.a, sums + g * boxGroupSumsInts, sizeof group.a);
    std::memcpy(&group.r, sums + g * boxGroupSumsInts + boxLaneCount, sizeof group.r);
    std::memcpy(&group.g, sums + g * boxGroupSumsInts + 2 * boxLaneCount, sizeof group.g);
    std::memcpy(&group.b, sums + g * boxGroupSumsInts + 3 * boxLaneCount, sizeof group.b);
    return group;
}

// Columns 0 .. 8 groups - 1 of a height-row image (rows stride pixels apart), eight columns a group,
// row by row: each row's entering and leaving samples update the groups' sums, kept in sums
// (boxGroupSumsInts a group), so the pass streams through whole rows instead of walking down one
// column at a time.
template <bool near>
[[gnu::always_inline]] inline void boxColumnGroups32Run(uint32_t* destination, const uint32_t* source, int32_t height,
                                                        int32_t radius, ptrdiff_t stride, int32_t groups, int32_t* sums)
{
    const auto keep = [sums](int32_t g, const TBoxLaneSums& group) __attribute__((always_inline))
    {
        boxKeepGroup(sums, g, group);
    };
    const auto take = [sums](int32_t g) __attribute__((always_inline))
    {
        return boxTakeGroup(sums, g);
    };
    const auto load = [&](int64_t row, int32_t g) __attribute__((always_inline))
    {
        TBlurLanes v;
        std::memcpy(&v, source + row * stride + g * boxLaneCount, sizeof v);
        return v;
    };
    const int64_t r = radius;
    const int64_t last = height - 1;
    const TBlurLanes count = boxCountLanes(radius);
    const TBlurFloats countReciprocal = near ? blurMeanReciprocals(count) : blurReciprocals(count);
    for (int32_t g = 0; g < groups; ++g) {
        TBoxLaneSums group;
        for (int64_t k = -r - 1; k < r; ++k)
            boxAddLanes<1>(group, load(std::clamp<int64_t>(k, 0, last), g));
        keep(g, group);
    }
    for (int64_t t = 0; t <= last; ++t) {
        const int64_t entering = std::min(t + r, last);
        const int64_t leaving = std::max<int64_t>(t - r - 1, 0);
        uint32_t* out = destination + t * stride;
        for (int32_t g = 0; g < groups; ++g) {
            TBoxLaneSums group = take(g);
            boxAddLanes<1>(group, load(entering, g));
            boxAddLanes<-1>(group, load(leaving, g));
            keep(g, group);
            const TBlurLanes pixel = boxLanesPixels<near>(group, count, countReciprocal);
            std::memcpy(out + g * boxLaneCount, &pixel, sizeof pixel);
        }
    }
}

[[gnu::always_inline]] inline void boxColumnGroups32Body(uint32_t* destination, const uint32_t* source, int32_t height,
                                                         int32_t radius, ptrdiff_t stride, int32_t groups,
                                                         int32_t* sums)
{
    if (boxMeansNear(radius))
        boxColumnGroups32Run<true>(destination, source, height, radius, stride, groups, sums);
    else
        boxColumnGroups32Run<false>(destination, source, height, radius, stride, groups, sums);
}
TOLV_KERNEL_AVX512_AVX2(void, boxColumnGroups32,
                        (uint32_t * destination, const uint32_t* source, int32_t height, int32_t radius,
                         ptrdiff_t stride, int32_t groups, int32_t* sums),
                        (destination, source, height, radius, stride, groups, sums))

// The strip boxRowLanes32 turns eight rows of a width into.
size_t boxStripInts(int32_t width)
{
    return size_t(width) * size_t(boxLaneCount);
}

// count rows one after the other (width pixels each, no gaps) blurred along themselves: eight at a
// time in lanes where the window is narrow enough (the last few, the few rows of a band's margins
// too, in lanes of their own), else one by one. strips holds boxStripInts.
void boxRowRange32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t count, int32_t radius,
                   const TBoxQuotients* q, int32_t* strips)
{
    const ptrdiff_t w = width;
    if (boxLanesTake(radius)) {
        for (int32_t i = 0; i < count; i += boxLaneCount)
            boxRowLanes32(destination + i * w, source + i * w, width, radius, w, std::min(boxLaneCount, count - i),
                          strips);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        boxLine32(destination + i * w, source + i * w, width, radius, 1, q);
}

// One band of a pass: lines first .. end - 1 of a width x height image.
template <class Pixel>
struct TBoxBlurBandOf {
    Pixel* destination = nullptr;
    const Pixel* source = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t radius = 0;
    int32_t first = 0;
    int32_t end = 0;
    const TBoxQuotients* quotients = nullptr;
    CWorkCancel* cancel = nullptr;
};

template <class Pixel>
void boxLineOf(Pixel* destination, const Pixel* source, int32_t length, int32_t radius, ptrdiff_t step,
               const TBoxQuotients* q)
{
    if constexpr (sizeof(Pixel) == 4)
        boxLine32(destination, source, length, radius, step, q);
    else
        boxLine8(destination, source, length, radius, step, q);
}

// Columns at a time in one group: gathered into contiguous lines, blurred there and scattered back,
// so a column pass reads and writes whole cache lines instead of one pixel per image row.
constexpr int32_t boxColumnGroup = 16;

template <class Pixel>
void boxRunColumns(const TBoxBlurBandOf<Pixel>& band)
{
    if (band.first >= band.end)
        return;
    const ptrdiff_t w = band.width;
    const size_t h = size_t(band.height);
    std::vector<Pixel> lines(size_t(boxColumnGroup) * h);
    std::vector<Pixel> blurred(lines.size());
    for (int32_t first = band.first; first < band.end; first += boxColumnGroup) {
        const int32_t count = std::min(boxColumnGroup, band.end - first);
        for (size_t y = 0; y < h; ++y) {
            const Pixel* row = band.source + ptrdiff_t(y) * w + first;
            for (int32_t c = 0; c < count; ++c)
                lines[size_t(c) * h + y] = row[c];
        }
        for (int32_t c = 0; c < count; ++c)
            boxLineOf(blurred.data() + size_t(c) * h, lines.data() + size_t(c) * h, band.height, band.radius, 1,
                      band.quotients);
        for (size_t y = 0; y < h; ++y) {
            Pixel* row = band.destination + ptrdiff_t(y) * w + first;
            for (int32_t c = 0; c < count; ++c)
                row[c] = blurred[size_t(c) * h + y];
        }
    }
}

template <class Pixel>
void boxRunBand(const TBoxBlurBandOf<Pixel>& band, bool columns)
{
    const ptrdiff_t w = band.width;
    int32_t first = band.first;
    if constexpr (sizeof(Pixel) == 4) {
        if (boxLanesTake(band.radius) && columns) {
            const int32_t groups = (band.end - first) / boxLaneCount;
            std::vector<int32_t> sums(size_t(std::max(groups, 0)) * size_t(boxGroupSumsInts));
            if (groups > 0)
                boxColumnGroups32(band.destination + first, band.source + first, band.height, band.radius, w, groups,
                                  sums.data());
            first += groups * boxLaneCount;
        } else if (!columns) {
            std::vector<int32_t> strips(boxStripInts(band.width));
            boxRowRange32(band.destination + first * w, band.source + first * w, band.width, band.end - first,
                          band.radius, band.quotients, strips.data());
            return;
        }
    }
    if (columns) {
        TBoxBlurBandOf<Pixel> rest = band;
        rest.first = first;
        boxRunColumns(rest);
        return;
    }
    for (int32_t i = first; i < band.end; ++i)
        boxLineOf(band.destination + i * w, band.source + i * w, band.width, band.radius, 1, band.quotients);
}

// Lines of a band between two polls of the cancel flag: a pass over the longest side of a large image
// stops within a few milliseconds of the flag.
constexpr int32_t boxLinesPerPoll = 64;

template <class Pixel>
void boxRunBandPolled(const TBoxBlurBandOf<Pixel>& band, bool columns)
{
    if (!band.cancel) {
        boxRunBand(band, columns);
        return;
    }
    for (int32_t first = band.first; first < band.end && !workCancelled(band.cancel); first += boxLinesPerPoll) {
        TBoxBlurBandOf<Pixel> part = band;
        part.first = first;
        part.end = std::min(band.end, first + boxLinesPerPoll);
        boxRunBand(part, columns);
    }
}

template <class Pixel, bool columns>
void boxBandJob(void* record)
{
    boxRunBandPolled(*static_cast<TBoxBlurBandOf<Pixel>*>(record), columns);
}

template <class Pixel, bool columns>
void boxPassBands(Pixel* destination, const Pixel* source, int32_t width, int32_t height, int32_t radius, int32_t n,
                  CWorkCancel* cancel = nullptr)
{
    const int32_t lines = columns ? width : height;
    const TBoxPassQuotients quotients(radius);
    n = std::clamp(n, 1, 12);
    if (n < 2 || lines < 2) {
        boxRunBandPolled(
            TBoxBlurBandOf<Pixel>{destination, source, width, height, radius, 0, lines, quotients.get(), cancel},
            columns);
        return;
    }
    std::vector<TBoxBlurBandOf<Pixel>> bands(static_cast<size_t>(n));
    std::vector<void*> records;
    int32_t first = 0;
    for (int32_t b = 0; b < n; ++b) {
        const int32_t count = lines / n + (b < lines % n ? 1 : 0);
        bands[size_t(b)] = {destination, source, width, height, radius, first, first + count, quotients.get(), cancel};
        records.push_back(&bands[size_t(b)]);
        first += count;
    }
    runParallel(n, &boxBandJob<Pixel, columns>, records);
}

// The column windows of a 32-bit pair's band: eight columns a group in lanes, as in
// boxColumnGroups32, the sums kept between rows (boxGroupSumsInts a group), and the columns past the
// last whole group one by one.
struct TBoxColumnSums32 {
    int32_t groups = 0;
    int32_t rest = 0;
    int32_t radius = 0;
    const TBoxQuotients* quotients = nullptr;
    std::vector<int32_t> sums;
    std::vector<TPremulSum> restSums;
};

inline __attribute__((always_inline)) TBlurLanes boxLoadGroup(const uint32_t* row, int32_t g)
{
    TBlurLanes v;
    std::memcpy(&v, row + g * boxLaneCount, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void boxColumnSumsAdd32Body(TBoxColumnSums32& columns, const uint32_t* row)
{
    for (int32_t g = 0; g < columns.groups; ++g) {
        TBoxLaneSums group = boxTakeGroup(columns.sums.data(), g);
        boxAddLanes<1>(group, boxLoadGroup(row, g));
        boxKeepGroup(columns.sums.data(), g, group);
    }
    for (int32_t c = 0; c < columns.rest; ++c)
        columns.restSums[size_t(c)] += premulSample(row[columns.groups * boxLaneCount + c]);
}
TOLV_KERNEL_AVX512_AVX2(void, boxColumnSumsAdd32, (TBoxColumnSums32 & columns, const uint32_t* row), (columns, row))

template <bool near>
[[gnu::always_inline]] inline void boxColumnSumsStep32Run(TBoxColumnSums32& columns, const uint32_t* entering,
                                                          const uint32_t* leaving, uint32_t* out)
{
    const TBlurLanes count = boxCountLanes(columns.radius);
    const TBlurFloats countReciprocal = near ? blurMeanReciprocals(count) : blurReciprocals(count);
    int32_t* sums = columns.sums.data();
    for (int32_t g = 0; g < columns.groups; ++g) {
        TBoxLaneSums group = boxTakeGroup(sums, g);
        boxAddLanes<1>(group, boxLoadGroup(entering, g));
        boxAddLanes<-1>(group, boxLoadGroup(leaving, g));
        boxKeepGroup(sums, g, group);
        const TBlurLanes pixel = boxLanesPixels<near>(group, count, countReciprocal);
        std::memcpy(out + g * boxLaneCount, &pixel, sizeof pixel);
    }
    const int32_t restFirst = columns.groups * boxLaneCount;
    for (int32_t c = 0; c < columns.rest; ++c) {
        TPremulSum& sum = columns.restSums[size_t(c)];
        sum += premulSample(entering[restFirst + c]);
        sum -= premulSample(leaving[restFirst + c]);
        out[restFirst + c] = columns.quotients ? boxAverageQuick(sum, *columns.quotients)
                                               : boxAveragePremul(sum, 2 * int64_t(columns.radius) + 1);
    }
}

[[gnu::always_inline]] inline void boxColumnSumsStep32Body(TBoxColumnSums32& columns, const uint32_t* entering,
                                                           const uint32_t* leaving, uint32_t* out)
{
    if (boxMeansNear(columns.radius))
        boxColumnSumsStep32Run<true>(columns, entering, leaving, out);
    else
        boxColumnSumsStep32Run<false>(columns, entering, leaving, out);
}
TOLV_KERNEL_AVX512_AVX2(void, boxColumnSumsStep32,
                        (TBoxColumnSums32 & columns, const uint32_t* entering, const uint32_t* leaving, uint32_t* out),
                        (columns, entering, leaving, out))

// What a box pair in place does at one depth: the pass's constants (Pass), which windows it takes,
// whether a window changes anything, and a band's worker (Work) that blurs rows along themselves
// and keeps the column windows' sums. The pair's bands and their ring are one template for both.
struct TBoxPairDepth32 {
    using Pixel = uint32_t;
    using Pass = TBoxPassQuotients;

    static bool takes(int32_t radius) { return boxLanesTake(radius); }
    // A window of one pixel still clears the colour of a transparent one.
    static bool changes(int32_t) { return true; }
    // The bytes of a Work for rows of width pixels.
    static uint64_t workBytes(int32_t width, int32_t)
    {
        return boxStripInts(width) * sizeof(int32_t) + size_t(width / boxLaneCount) * boxGroupSumsInts * sizeof(int32_t)
            + boxLaneCount * sizeof(TPremulSum);
    }

    class Work {
    public:
        Work(int32_t width, int32_t radius, const Pass& pass)
            : width_(width), radius_(radius), quotients_(pass.get()), strips_(new int32_t[boxStripInts(width)])
        {
            columns_.groups = width / boxLaneCount;
            columns_.rest = width - columns_.groups * boxLaneCount;
            columns_.radius = radius;
            columns_.quotients = quotients_;
            columns_.sums.assign(size_t(columns_.groups) * boxGroupSumsInts, 0);
            columns_.restSums.assign(size_t(columns_.rest), TPremulSum());
        }
        void rows(uint32_t* destination, const uint32_t* source, int32_t count)
        {
            boxRowRange32(destination, source, width_, count, radius_, quotients_, strips_.get());
        }
        void add(const uint32_t* row) { boxColumnSumsAdd32(columns_, row); }
        void step(const uint32_t* entering, const uint32_t* leaving, uint32_t* out)
        {
            boxColumnSumsStep32(columns_, entering, leaving, out);
        }

    private:
        int32_t width_ = 0;
        int32_t radius_ = 0;
        const TBoxQuotients* quotients_ = nullptr;
        // Written before it is read: left as the heap gives it.
        std::unique_ptr<int32_t[]> strips_;
        TBoxColumnSums32 columns_;
    };
};

// 8-bit samples: 16-bit sums in lanes (box_blur_bytes.h) where the divisor takes the count.
struct TBoxPairDepth8 {
    using Pixel = uint8_t;

    class Pass {
    public:
        explicit Pass(int32_t radius) { taken_ = divisor_.set(2 * radius + 1); }
        bool taken() const { return taken_; }
        const TByteMeanDivisor& divisor() const { return divisor_; }

    private:
        TByteMeanDivisor divisor_;
        bool taken_ = false;
    };

    static bool takes(int32_t radius) { return !changes(radius) || Pass(radius).taken(); }
    // The mean of one sample is the sample.
    static bool changes(int32_t radius) { return radius > 0; }
    // The bytes of a Work: the column sums, and the row scratch's line and running sums with their room.
    static uint64_t workBytes(int32_t width, int32_t radius)
    {
        // The widest byte lanes, AVX-512's.
        constexpr uint64_t lanesMost = 64;
        const uint64_t room = uint64_t(width) + 2 * uint64_t(radius) + 3 * lanesMost;
        return uint64_t(width) * sizeof(uint16_t) + room * (sizeof(uint8_t) + sizeof(uint16_t));
    }

    class Work {
    public:
        Work(int32_t width, int32_t radius, const Pass& pass)
            : width_(width), radius_(radius), divisor_(pass.divisor()), sums_(size_t(width), 0)
        {
        }
        void rows(uint8_t* destination, const uint8_t* source, int32_t count)
        {
            boxRowsBytes(destination, source, width_, count, radius_, divisor_, scratch_);
        }
        void add(const uint8_t* row) { boxColumnSumsAdd(sums_.data(), row, width_); }
        void step(const uint8_t* entering, const uint8_t* leaving, uint8_t* out)
        {
            boxColumnSumsStep(sums_.data(), entering, leaving, out, width_, divisor_);
        }

    private:
        int32_t width_ = 0;
        int32_t radius_ = 0;
        TByteMeanDivisor divisor_;
        std::vector<uint16_t> sums_;
        CBoxByteRowScratch scratch_;
    };
};

template <class Pixel>
struct TBoxPairDepthOf;

template <>
struct TBoxPairDepthOf<uint32_t> {
    using Type = TBoxPairDepth32;
};

template <>
struct TBoxPairDepthOf<uint8_t> {
    using Type = TBoxPairDepth8;
};

// One pair of a chain of box pairs (rows, then columns) in one band of rows: its windows' worker, the
// output rows it makes (lo .. hi, one at a time, for the next pair or the image), and the ring of its
// input rows blurred along themselves (inputLo .. inputHi, fetched eight at a time through staging).
template <class Depth>
struct TBoxPairStage {
    using Pixel = typename Depth::Pixel;

    int32_t radius = 0;
    const typename Depth::Pass* pass = nullptr;
    int32_t lo = 0;
    int32_t hi = 0;
    int32_t inputLo = 0;
    int32_t inputHi = 0;
    // The next output row and the next input row to fetch.
    int32_t next = 0;
    int32_t ready = 0;
    bool started = false;
    int64_t ringRows = 0;
    // Every row of the ring and of staging is written before it is read: left as the heap gives them.
    std::unique_ptr<Pixel[]> ring;
    std::unique_ptr<Pixel[]> staging;
    std::unique_ptr<typename Depth::Work> work;
};

// One band of rows first .. end - 1 of a chain of box pairs done in place: no second image of the
// whole size, whose first touch of fresh pages would cost more than the pairs themselves, and each
// row passes through every pair while it is in the cache instead of the whole image once a pair. The
// rows of the neighbour bands the chain reaches are copied before any band writes (the neighbours
// overwrite them), so the bytes do not depend on the bands.
template <class Depth>
struct TBoxChainBand {
    using Pixel = typename Depth::Pixel;

    Pixel* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t first = 0;
    int32_t end = 0;
    std::vector<TBoxPairStage<Depth>> stages;
    // The first pair's input rows above first and from end on, as they were.
    std::vector<Pixel> above;
    std::vector<Pixel> below;
    CWorkCancel* cancel = nullptr;
    bool stopped = false;
};

// The rows each pair makes and takes, from the last (the band's own rows) back to the first, the
// ends clamped to the image; the copies of the neighbours' rows the first pair takes.
template <class Depth>
void boxChainPrepare(TBoxChainBand<Depth>& band)
{
    using Pixel = typename Depth::Pixel;
    const size_t w = size_t(band.width);
    const int64_t last = band.height - 1;
    const auto roundUp = [](int64_t n) { return (n + boxLaneCount - 1) / boxLaneCount * boxLaneCount; };
    int64_t lo = band.first;
    int64_t hi = band.end - 1;
    for (size_t k = band.stages.size(); k-- > 0;) {
        TBoxPairStage<Depth>& stage = band.stages[k];
        const int64_t r = stage.radius;
        stage.lo = int32_t(lo);
        stage.hi = int32_t(hi);
        stage.next = stage.lo;
        lo = std::max<int64_t>(0, lo - r - 1);
        hi = std::min(last, hi + r);
        stage.inputLo = int32_t(lo);
        stage.inputHi = int32_t(hi);
        stage.ready = stage.inputLo;
        // A window spans 2r + 1 rows, the row leaving it one more, and rows are fetched eight ahead.
        stage.ringRows = std::min(roundUp(2 * r + 2 + boxLaneCount), roundUp(hi - lo + 1));
    }
    const Pixel* pixels = band.pixels;
    band.above.assign(pixels + lo * ptrdiff_t(w), pixels + band.first * ptrdiff_t(w));
    band.below.assign(pixels + band.end * ptrdiff_t(w),
                      pixels + (std::max<int64_t>(hi, band.end - 1) + 1) * ptrdiff_t(w));
}

template <class Depth>
void boxChainStep(TBoxChainBand<Depth>& band, size_t k, typename Depth::Pixel* out);

// Row i of pair k's input, blurred along itself; rows are fetched in order, eight at a time (chunks
// start eight rows apart from inputLo, so none wraps round the ring).
template <class Depth>
const typename Depth::Pixel* boxChainInput(TBoxChainBand<Depth>& band, size_t k, int64_t i)
{
    using Pixel = typename Depth::Pixel;
    TBoxPairStage<Depth>& stage = band.stages[k];
    const ptrdiff_t w = band.width;
    // The first pair's row from the copies above and below the band or from the band itself.
    const auto original = [&](int64_t row) -> const Pixel* {
        return row < band.first ? band.above.data() + (row - stage.inputLo) * w
            : row >= band.end   ? band.below.data() + (row - band.end) * w
                                : band.pixels + row * w;
    };
    const auto part = [&](int64_t row) { return (row >= band.first) + (row >= band.end); };
    while (stage.ready <= i) {
        const int32_t count = std::min(boxLaneCount, stage.inputHi - stage.ready + 1);
        const int64_t end = stage.ready + count - 1;
        const Pixel* rows = stage.staging.get();
        // The first pair's chunks lying in one of the three parts are blurred where they are.
        if (k == 0 && part(stage.ready) == part(end))
            rows = original(stage.ready);
        else
            for (int32_t j = 0; j < count; ++j) {
                Pixel* row = stage.staging.get() + j * w;
                if (k > 0)
                    boxChainStep(band, k - 1, row);
                else
                    std::memcpy(row, original(stage.ready + j), size_t(w) * sizeof(Pixel));
            }
        stage.work->rows(stage.ring.get() + (stage.ready - stage.inputLo) % stage.ringRows * w, rows, count);
        stage.ready += count;
    }
    return stage.ring.get() + (i - stage.inputLo) % stage.ringRows * w;
}

// Pair k's next output row into out; the first starts from the window around row lo - 1.
template <class Depth>
void boxChainStep(TBoxChainBand<Depth>& band, size_t k, typename Depth::Pixel* out)
{
    TBoxPairStage<Depth>& stage = band.stages[k];
    const int64_t r = stage.radius;
    const int64_t last = band.height - 1;
    if (!stage.started) {
        stage.started = true;
        for (int64_t j = stage.lo - r - 1; j < stage.lo + r; ++j) {
            if ((j - stage.lo) % boxLinesPerPoll == 0 && workCancelled(band.cancel))
                band.stopped = true;
            if (band.stopped)
                return;
            stage.work->add(boxChainInput(band, k, std::clamp<int64_t>(j, 0, last)));
        }
    }
    if (band.stopped)
        return;
    const int64_t t = stage.next++;
    // Each pair polls as it would alone, so a chain stops as soon as its pairs one after the other.
    if ((t - stage.lo) % boxLinesPerPoll == 0 && workCancelled(band.cancel)) {
        band.stopped = true;
        return;
    }
    const auto* entering = boxChainInput(band, k, std::min(t + r, last));
    const auto* leaving = boxChainInput(band, k, std::max<int64_t>(t - r - 1, 0));
    stage.work->step(entering, leaving, out);
}

template <class Depth>
void boxChainStream(TBoxChainBand<Depth>& band)
{
    using Pixel = typename Depth::Pixel;
    const ptrdiff_t w = band.width;
    // Each pair's room lives while its band runs, so that the bands a worker runs one after the
    // other take the memory of the one before instead of faulting in pages of their own.
    for (TBoxPairStage<Depth>& stage : band.stages) {
        stage.ring.reset(new Pixel[size_t(stage.ringRows) * size_t(w)]);
        stage.staging.reset(new Pixel[size_t(boxLaneCount) * size_t(w)]);
        stage.work = std::make_unique<typename Depth::Work>(band.width, stage.radius, *stage.pass);
    }
    const size_t lastStage = band.stages.size() - 1;
    for (int64_t t = band.first; t < band.end && !band.stopped; ++t)
        boxChainStep(band, lastStage, band.pixels + t * w);
    for (TBoxPairStage<Depth>& stage : band.stages) {
        stage.ring.reset();
        stage.staging.reset();
        stage.work.reset();
    }
}

// Bands no thinner than this many windows, so that blurring the neighbours' rows again stays a
// part of a band's work (at most half its row pass) that more bands running at once repay.
constexpr int32_t boxPairBandWindows = 2;
// Where the windows are narrow, up to this many bands a worker, each at least boxPairSpareWindows
// windows tall (the rows blurred again at most an eighth of the rows): a worker put off its core
// by another program then leaves its rows to the others instead of holding up the whole pair.
constexpr int32_t boxPairBandsPerWorker = 3;
constexpr int32_t boxPairSpareWindows = 8;

// The bands of a chain reaching reach rows each way over height rows on workers threads; one on one thread.
int32_t boxPairBandCount(int32_t height, int64_t reach, int32_t workers)
{
    if (workers <= 1)
        return 1;
    const int64_t window = 2 * reach + 2;
    const int64_t fewest = std::min<int64_t>(workers, height / (boxPairBandWindows * window));
    const int64_t most =
        std::min<int64_t>(int64_t(workers) * boxPairBandsPerWorker, height / (boxPairSpareWindows * window));
    return int32_t(std::max<int64_t>({1, fewest, most}));
}

// The pairs of the radii one after the other over the image in n bands. False, nothing done, where
// the depth does not take a window.
template <class Depth>
bool boxBlurChainInPlace(typename Depth::Pixel* pixels, int32_t width, int32_t height,
                         const std::vector<int32_t>& radii, int32_t n, CWorkCancel* cancel = nullptr)
{
    if (!std::all_of(radii.begin(), radii.end(), [](int32_t radius) { return Depth::takes(radius); }))
        return false;
    std::vector<int32_t> changing;
    std::copy_if(radii.begin(), radii.end(), std::back_inserter(changing),
                 [](int32_t radius) { return Depth::changes(radius); });
    if (width < 1 || height < 1 || changing.empty())
        return true;
    std::vector<std::unique_ptr<typename Depth::Pass>> passes;
    for (const int32_t radius : changing)
        passes.push_back(std::make_unique<typename Depth::Pass>(radius));
    n = std::clamp(std::min(n, height), 1, parallelBatchSize * boxPairBandsPerWorker);
    std::vector<TBoxChainBand<Depth>> bands(static_cast<size_t>(n));
    std::vector<void*> records;
    int32_t first = 0;
    for (int32_t b = 0; b < n; ++b) {
        TBoxChainBand<Depth>& band = bands[size_t(b)];
        const int32_t rows = height / n + (b < height % n ? 1 : 0);
        band.pixels = pixels;
        band.width = width;
        band.height = height;
        band.first = first;
        band.end = first + rows;
        band.cancel = cancel;
        band.stages.resize(changing.size());
        for (size_t k = 0; k < changing.size(); ++k) {
            band.stages[k].radius = changing[k];
            band.stages[k].pass = passes[k].get();
        }
        records.push_back(&band);
        first += rows;
    }
    runParallel(
        n, [](void* record) { boxChainPrepare(*static_cast<TBoxChainBand<Depth>*>(record)); }, records);
    runParallel(
        n, [](void* record) { boxChainStream(*static_cast<TBoxChainBand<Depth>*>(record)); }, records);
    return true;
}

// The radii of the pairs a chain takes at once: all of them where the bands for the whole chain's
// reach are as many as those for its widest pair, else one pair at a time (a wide chain would leave
// too few bands for the workers, or blur too many of the neighbours' rows again).
template <class Depth>
std::vector<std::vector<int32_t>> boxChainGroups(const std::vector<int32_t>& radii, int32_t height, int32_t workers)
{
    int64_t reach = 0;
    int32_t widest = 0;
    for (const int32_t radius : radii) {
        reach += radius;
        widest = std::max(widest, radius);
    }
    if (boxPairBandCount(height, reach, workers) >= boxPairBandCount(height, widest, workers))
        return {radii};
    std::vector<std::vector<int32_t>> groups;
    for (const int32_t radius : radii)
        groups.push_back({radius});
    return groups;
}

template <class Image, class Pixel>
bool boxBlur3Any(Image& image, double sigma, CWorkCancel* cancel)
{
    using Depth = typename TBoxPairDepthOf<Pixel>::Type;
    if (std::isnan(sigma))
        return true;
    sigma = std::min(std::fabs(sigma), boxSigmaBound(image.width, image.height));
    std::vector<int32_t> widths;
    boxSizesForGauss(widths, sigma, 3);
    auto* pixels = reinterpret_cast<Pixel*>(image.pixels);
    const int32_t n = filterWorkerCount();
    std::vector<int32_t> radii;
    for (const int32_t width : widths)
        radii.push_back((width - 1) / 2);
    if (std::all_of(radii.begin(), radii.end(), [](int32_t radius) { return Depth::takes(radius); })) {
        for (const std::vector<int32_t>& group : boxChainGroups<Depth>(radii, image.height, n)) {
            int64_t reach = 0;
            for (const int32_t radius : group)
                reach += radius;
            boxBlurChainInPlace<Depth>(pixels, image.width, image.height, group,
                                       boxPairBandCount(image.height, reach, n), cancel);
        }
        return !workCancelled(cancel);
    }
    Image other;
    if (!other.resize(image.width, image.height))
        return false;
    auto* scratch = reinterpret_cast<Pixel*>(other.pixels);
    for (const int32_t radius : radii) {
        boxPassBands<Pixel, false>(scratch, pixels, image.width, image.height, radius, n, cancel);
        boxPassBands<Pixel, true>(pixels, scratch, image.width, image.height, radius, n, cancel);
    }
    return !workCancelled(cancel);
}

// What boxBlur3Any holds beside the image at once, at most, on the plan it takes for the size.
template <class Pixel>
uint64_t boxBlur3BytesAny(int32_t width, int32_t height, double sigma)
{
    using Depth = typename TBoxPairDepthOf<Pixel>::Type;
    if (std::isnan(sigma) || width < 1 || height < 1)
        return 0;
    sigma = std::min(std::fabs(sigma), boxSigmaBound(width, height));
    std::vector<int32_t> widths;
    boxSizesForGauss(widths, sigma, 3);
    std::vector<int32_t> radii;
    for (const int32_t w : widths)
        radii.push_back((w - 1) / 2);
    const uint64_t row = uint64_t(width) * sizeof(Pixel);
    const int32_t workers = filterWorkerCount();
    if (!std::all_of(radii.begin(), radii.end(), [](int32_t radius) { return Depth::takes(radius); })) {
        // The second image, and each band's lines of a column pass or the strip of a row pass.
        const uint64_t line = uint64_t(std::max(width, height));
        const uint64_t band = 2 * boxColumnGroup * line * sizeof(Pixel) + boxStripInts(int32_t(line)) * sizeof(int32_t);
        return uint64_t(height) * row + uint64_t(std::clamp(workers, 1, 12)) * band;
    }
    const auto roundUp = [](int64_t n) { return (n + boxLaneCount - 1) / boxLaneCount * boxLaneCount; };
    uint64_t most = 0;
    for (const std::vector<int32_t>& group : boxChainGroups<Depth>(radii, height, workers)) {
        int64_t reach = 0;
        int64_t above = 0;
        int64_t below = 0;
        uint64_t running = 0;
        for (const int32_t radius : group) {
            reach += radius;
            if (!Depth::changes(radius))
                continue;
            above += radius + 1;
            below += radius;
            const int64_t ringRows = std::min(roundUp(2 * int64_t(radius) + 2 + boxLaneCount), roundUp(height));
            running += uint64_t(ringRows + boxLaneCount) * row + Depth::workBytes(width, radius);
        }
        const int32_t n = std::clamp(std::min(boxPairBandCount(height, reach, workers), height), 1,
                                     parallelBatchSize * boxPairBandsPerWorker);
        // Every band's copies of its neighbours' rows at once, then the rooms of the bands running.
        const uint64_t copies =
            uint64_t(n) * uint64_t(std::min<int64_t>(above, height) + std::min<int64_t>(below, height)) * row;
        most = std::max(most, copies + uint64_t(std::min(n, workers)) * running);
    }
    return most;
}

} // namespace

uint64_t boxBlur3Bytes(int32_t width, int32_t height, double sigma, size_t pixelBytes)
{
    return pixelBytes == sizeof(uint32_t) ? boxBlur3BytesAny<uint32_t>(width, height, sigma)
                                          : boxBlur3BytesAny<uint8_t>(width, height, sigma);
}

double boxSigmaBound(int32_t width, int32_t height)
{
    return std::max(boxSigmaDialogMax, double(std::max(width, height)));
}

void boxSizesForGauss(std::vector<int32_t>& out, double sigma, int32_t n)
{
    out.assign(size_t(std::max(n, 0)), 1);
    if (n <= 0 || !std::isfinite(sigma))
        return;
    sigma = std::min(std::fabs(sigma), boxSigmaLimit);
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int64_t wl = int64_t(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int64_t wu = wl + 2;
    const double mIdeal = (12.0 * sigma * sigma - double(n) * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    const int64_t m = int64_t(std::round(mIdeal));
    for (int32_t k = 0; k < n; ++k)
        out[size_t(k)] = int32_t(k < m ? wl : wu);
}

void boxBlurRow32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius)
{
    boxLine32(destination, source, length, radius, 1, TBoxPassQuotients(radius).get());
}

void boxBlurColumn32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius, int32_t stride)
{
    boxLine32(destination, source, length, radius, stride, TBoxPassQuotients(radius).get());
}

void boxBlurRow8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius)
{
    boxLine8(destination, source, length, radius, 1, TBoxPassQuotients(radius).get());
}

void boxBlurColumn8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius, int32_t stride)
{
    boxLine8(destination, source, length, radius, stride, TBoxPassQuotients(radius).get());
}

void boxBlurRows32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint32_t, false>(destination, source, width, height, radius, 1);
}

void boxBlurColumns32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint32_t, true>(destination, source, width, height, radius, 1);
}

void boxBlurRows8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint8_t, false>(destination, source, width, height, radius, 1);
}

void boxBlurColumns8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius)
{
    boxPassBands<uint8_t, true>(destination, source, width, height, radius, 1);
}

void boxBlurRowsParallel32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius,
                           int32_t n)
{
    boxPassBands<uint32_t, false>(destination, source, width, height, radius, n);
}

void boxBlurColumnsParallel32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height,
                              int32_t radius, int32_t n)
{
    boxPassBands<uint32_t, true>(destination, source, width, height, radius, n);
}

void boxBlurRowsParallel8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius,
                          int32_t n)
{
    boxPassBands<uint8_t, false>(destination, source, width, height, radius, n);
}

void boxBlurColumnsParallel8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius,
                             int32_t n)
{
    boxPassBands<uint8_t, true>(destination, source, width, height, radius, n);
}

bool boxBlurPairInPlace32(uint32_t* pixels, int32_t width, int32_t height, int32_t radius, int32_t n)
{
    return boxBlurChainInPlace<TBoxPairDepth32>(pixels, width, height, {radius}, n);
}

bool boxBlurPairInPlace8(uint8_t* pixels, int32_t width, int32_t height, int32_t radius, int32_t n)
{
    return boxBlurChainInPlace<TBoxPairDepth8>(pixels, width, height, {radius}, n);
}

bool boxBlur3(CImage32& image, double sigma, CWorkCancel* cancel)
{
    return boxBlur3Any<CImage32, uint32_t>(image, sigma, cancel);
}

bool boxBlur3(CImage8& image, double sigma, CWorkCancel* cancel)
{
    return boxBlur3Any<CImage8, uint8_t>(image, sigma, cancel);
}

} // namespace tolv
