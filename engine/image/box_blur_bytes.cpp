/*
 * Box-blurs 8-bit samples using 16-bit sums, eight or sixteen lanes at a time depending on what
 * kernelIsa reports. Rows are padded into a scratch line and turned into running sums, and each
 * window's sum is the difference of two of those. Columns are handled a whole row at a time: the
 * caller keeps one sum per column, fills it with boxColumnSumsAdd, and boxColumnSumsStep then
 * slides the window down a row and writes the means. The lane code is written once as templates,
 * with a baseline and an AVX2 instance behind each entry point. Sums wrap modulo 65536, which does
 * no harm while a full window fits 16 bits.
 */
#include "engine/image/box_blur_bytes.h"

#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/pixel_vectors.h"

#include <cstddef>
#include <cstring>

namespace tolv {

namespace {

// The bytes that widen into one vector of 16-bit lanes.
template <class V>
struct TByteLanes;

// __builtin_convertvector needs equal lane counts on both sides, so eight bytes pair with the
// eight 16-bit lanes here and sixteen with those of TPixelVec8.
template <>
struct TByteLanes<TPixelVec4> {
    using u8 [[gnu::vector_size(8)]] = uint8_t;
};

template <>
struct TByteLanes<TPixelVec8> {
    using u8 [[gnu::vector_size(16)]] = uint8_t;
};

template <class V>
constexpr int32_t byteLanes = int32_t(sizeof(typename V::u16) / sizeof(uint16_t));

// The widest lanes of any variant, for the room around the lines.
constexpr int32_t byteLanesMost = byteLanes<TPixelVec8>;

template <class V>
[[gnu::always_inline]] inline typename V::u16 loadBytes(const uint8_t* p)
{
    // memcpy sets no alignment demand on p, but a full vector of bytes must be readable there. The
    // conversion zero-extends, so 200 stays 200.
    typename TByteLanes<V>::u8 b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, typename V::u16);
}

// The lanes hold means of bytes, at most 255.
template <class V>
[[gnu::always_inline]] inline void storeBytes(uint8_t* p, const typename V::u16& v)
{
    // The narrowing keeps the low eight bits and does not saturate: a lane of 256 would be stored
    // as 0.
    const auto b = __builtin_convertvector(v, typename TByteLanes<V>::u8);
    std::memcpy(p, &b, sizeof b);
}

template <class V>
[[gnu::always_inline]] inline typename V::u16 loadSums(const uint16_t* p)
{
    // Unaligned by necessity: the row pass loads at running + t + 2r + 1, an odd offset from the
    // other load.
    typename V::u16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
[[gnu::always_inline]] inline void storeSums(uint16_t* p, const typename V::u16& v)
{
    std::memcpy(p, &v, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline typename V::u16 byteMeans(typename V::u16 sums, const TByteMeanDivisor& divisor)
{
    // lanesMulHigh changes sums in place. As sums came by value, the caller's vector, which the
    // column step also stores, keeps the undivided sums.
    lanesMulHigh(sums, divisor.multiplier);
    return sums >> divisor.shift;
}

// Lane i becomes the sum of lanes 0 .. i; and every lane the last lane.
[[gnu::always_inline]] inline TPixelVec4::u16 runningInLanes(TPixelVec4::u16 v)
{
    // Each step adds the vector to itself moved up by 1, 2, then 4 lanes, with zeros shifted in
    // from z. Eight ones become 1 2 2 2 2 2 2 2, then 1 2 3 4 4 4 4 4, then 1 to 8.
    const TPixelVec4::u16 z{};
    v += __builtin_shufflevector(z, v, 0, 8, 9, 10, 11, 12, 13, 14);
    v += __builtin_shufflevector(z, v, 0, 1, 8, 9, 10, 11, 12, 13);
    v += __builtin_shufflevector(z, v, 0, 1, 2, 3, 8, 9, 10, 11);
    return v;
}

[[gnu::always_inline]] inline TPixelVec4::u16 lastLane(const TPixelVec4::u16& v)
{
    return __builtin_shufflevector(v, v, 7, 7, 7, 7, 7, 7, 7, 7);
}

[[gnu::always_inline]] inline TPixelVec8::u16 runningInLanes(TPixelVec8::u16 v)
{
    // Sixteen lanes take a fourth step, a move by 8.
    const TPixelVec8::u16 z{};
    v += __builtin_shufflevector(z, v, 0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30);
    v += __builtin_shufflevector(z, v, 0, 1, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29);
    v += __builtin_shufflevector(z, v, 0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27);
    v += __builtin_shufflevector(z, v, 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23);
    return v;
}

[[gnu::always_inline]] inline TPixelVec8::u16 lastLane(const TPixelVec8::u16& v)
{
    return __builtin_shufflevector(v, v, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15);
}

// line holds the row with radius copies of each end sample on its side; running[j] is the sum of
// line[0 .. j - 1], so the window around t, line[t .. t + 2r], sums to running[t + 2r + 1] -
// running[t]. The lanes read up to a vector past the ends: the scratch holds that room, and what
// the lanes find there reaches only lanes past the row, which are not stored.
template <class V>
[[gnu::always_inline]] inline void rowsBytesLanes(uint8_t* destination, const uint8_t* source, int32_t width,
                                                  int32_t count, int32_t radius, const TByteMeanDivisor& divisor,
                                                  uint8_t* line, uint16_t* running)
{
    using U = typename V::u16;
    constexpr int32_t n = byteLanes<V>;
    const int32_t span = width + 2 * radius;
    // With r = 1 the row 10 20 30 is padded to 10 10 20 30 30 and its running sums are 0 10 20 40
    // 70 100. The windows sum to 40 - 0 = 40, 70 - 10 = 60 and 100 - 20 = 80, each then divided by
    // 3.
    const int32_t reach = 2 * radius + 1;
    const int32_t whole = width / n * n;
    for (int32_t row = 0; row < count; ++row) {
        const uint8_t* in = source + ptrdiff_t(row) * width;
        uint8_t* out = destination + ptrdiff_t(row) * width;
        // The whole row is copied before any of it is written, so destination may be the same
        // image as source.
        std::memset(line, in[0], size_t(radius));
        std::memcpy(line + radius, in, size_t(width));
        std::memset(line + radius + width, in[width - 1], size_t(radius));
        running[0] = 0;
        // The total of all earlier blocks, in every lane. On a line of tens with eight lanes, the
        // first block gives 10 to 80 and the second starts at 80 + 10 = 90.
        U carry{};
        for (int32_t k = 0; k < span; k += n) {
            const U v = runningInLanes(loadBytes<V>(line + k)) + carry;
            storeSums<V>(running + k + 1, v);
            carry = lastLane(v);
        }
        // Running sums of a long row pass 65535 and wrap, yet the difference is still exact
        // because the lanes subtract modulo 65536: 65736 is held as 200, and 200 - 65000 gives
        // 736.
        for (int32_t t = 0; t < whole; t += n)
            storeBytes<V>(out + t, byteMeans<V>(loadSums<V>(running + t + reach) - loadSums<V>(running + t), divisor));
        // The last samples go through a local vector, since a full store would run into the next
        // row or past the image. A row narrower than a vector is done entirely here.
        if (whole < width) {
            uint8_t rest[n];
            storeBytes<V>(rest,
                          byteMeans<V>(loadSums<V>(running + whole + reach) - loadSums<V>(running + whole), divisor));
            std::memcpy(out + whole, rest, size_t(width - whole));
        }
    }
}

template <class V>
[[gnu::always_inline]] inline int32_t columnAddLanes(uint16_t* sums, const uint8_t* row, int32_t width)
{
    constexpr int32_t n = byteLanes<V>;
    int32_t x = 0;
    for (; x + n <= width; x += n)
        storeSums<V>(sums + x, loadSums<V>(sums + x) + loadBytes<V>(row + x));
    // The first column not handled, from which the caller goes on: for width 24 that is 24 with
    // eight lanes but 16 with sixteen.
    return x;
}

template <class V>
[[gnu::always_inline]] inline int32_t columnStepLanes(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving,
                                                      uint8_t* out, int32_t width, const TByteMeanDivisor& divisor)
{
    constexpr int32_t n = byteLanes<V>;
    int32_t x = 0;
    for (; x + n <= width; x += n) {
        // Adding before subtracting may wrap for a moment, and the subtraction undoes it. The
        // window's own sum must fit: 257 samples of 255 make exactly 65535.
        const typename V::u16 s = loadSums<V>(sums + x) + loadBytes<V>(entering + x) - loadBytes<V>(leaving + x);
        storeSums<V>(sums + x, s);
        storeBytes<V>(out + x, byteMeans<V>(s, divisor));
    }
    return x;
}

[[gnu::noinline, gnu::flatten]] void rowsBytesBaseline(uint8_t* destination, const uint8_t* source, int32_t width,
                                                       int32_t count, int32_t radius, const TByteMeanDivisor& divisor,
                                                       uint8_t* line, uint16_t* running)
{
    rowsBytesLanes<TPixelVec4>(destination, source, width, count, radius, divisor, line, running);
}

// The templates are inlined here and so compiled for AVX2, while noinline keeps that code out of
// the callers. It may run only after the kernelIsa check, as a processor without AVX2 faults on
// it.
[[gnu::noinline, gnu::flatten, gnu::target("avx2,fma")]] void
rowsBytesAvx2(uint8_t* destination, const uint8_t* source, int32_t width, int32_t count, int32_t radius,
              const TByteMeanDivisor& divisor, uint8_t* line, uint16_t* running)
{
    rowsBytesLanes<TPixelVec8>(destination, source, width, count, radius, divisor, line, running);
}

[[gnu::noinline, gnu::flatten]] int32_t columnAddBaseline(uint16_t* sums, const uint8_t* row, int32_t width)
{
    return columnAddLanes<TPixelVec4>(sums, row, width);
}

[[gnu::noinline, gnu::flatten, gnu::target("avx2,fma")]] int32_t columnAddAvx2(uint16_t* sums, const uint8_t* row,
                                                                               int32_t width)
{
    return columnAddLanes<TPixelVec8>(sums, row, width);
}

[[gnu::noinline, gnu::flatten]] int32_t columnStepBaseline(uint16_t* sums, const uint8_t* entering,
                                                           const uint8_t* leaving, uint8_t* out, int32_t width,
                                                           const TByteMeanDivisor& divisor)
{
    return columnStepLanes<TPixelVec4>(sums, entering, leaving, out, width, divisor);
}

[[gnu::noinline, gnu::flatten, gnu::target("avx2,fma")]] int32_t columnStepAvx2(uint16_t* sums, const uint8_t* entering,
                                                                                const uint8_t* leaving, uint8_t* out,
                                                                                int32_t width,
                                                                                const TByteMeanDivisor& divisor)
{
    return columnStepLanes<TPixelVec8>(sums, entering, leaving, out, width, divisor);
}

} // namespace

void CBoxByteRowScratch::fit(int32_t width, int32_t radius)
{
    // The line and its running sums with a vector of room past each end of the lanes' reach.
    const size_t span = size_t(width) + 2 * size_t(radius);
    // The furthest lane access is running[span - 1 + n], within one vector of the span, so three
    // of the widest vectors are ample.
    const size_t room = span + 3 * size_t(byteLanesMost);
    // Buffers only grow, so one scratch can serve many calls. Old contents do not matter, since
    // each row rewrites the entries its stored samples depend on.
    if (line.size() < room)
        line.assign(room, 0);
    if (running.size() < room)
        running.assign(room, 0);
}

// The divisor must be the one for 2 * radius + 1 samples; nothing here checks it. Both scratch
// buffers are overwritten, so calls running at the same time need a scratch each.
void boxRowsBytes(uint8_t* destination, const uint8_t* source, int32_t width, int32_t count, int32_t radius,
                  const TByteMeanDivisor& divisor, CBoxByteRowScratch& scratch)
{
    // An empty row must stop here: in[width - 1] would read before its start.
    if (width < 1 || count < 1)
        return;
    scratch.fit(width, radius);
    // Every value other than baseline takes the AVX2 route, so a new one must imply both AVX2 and
    // FMA.
    if (kernelIsa() != TKernelIsa::baseline)
        rowsBytesAvx2(destination, source, width, count, radius, divisor, scratch.line.data(), scratch.running.data());
    else
        rowsBytesBaseline(destination, source, width, count, radius, divisor, scratch.line.data(),
                          scratch.running.data());
}

void boxColumnSumsAdd(uint16_t* sums, const uint8_t* row, int32_t width)
{
    int32_t x =
        kernelIsa() != TKernelIsa::baseline ? columnAddAvx2(sums, row, width) : columnAddBaseline(sums, row, width);
    for (; x < width; ++x)
        sums[x] = uint16_t(sums[x] + row[x]);
}

// sums must hold the window before the move; the means written are those after it. Both rows are
// read at a position before out is written there, so out may be either of them.
void boxColumnSumsStep(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, uint8_t* out, int32_t width,
                       const TByteMeanDivisor& divisor)
{
    int32_t x = kernelIsa() != TKernelIsa::baseline ? columnStepAvx2(sums, entering, leaving, out, width, divisor)
                                                    : columnStepBaseline(sums, entering, leaving, out, width, divisor);
    for (; x < width; ++x) {
        sums[x] = uint16_t(sums[x] + entering[x] - leaving[x]);
        // divisor.of has to agree with byteMeans for every sum: at width 24, columns 16 to 23 come
        // through here on AVX2 but through the lanes on baseline, and the bytes would otherwise
        // differ between machines.
        out[x] = uint8_t(divisor.of(sums[x]));
    }
}

} // namespace tolv
