#pragma once

#include "engine/pixel/box_window.h"
#include "engine/pixel/div255.h"

#include <cstdint>

namespace tolv {

// How the layer blurs average, weight and merge the pixels of one depth: 8-bit values directly,
// 32-bit pixels weighted by their alpha so that transparent neighbours lower the alpha but lend
// no colour.
template <class Pixel>
struct TBlurDepth;

template <>
struct TBlurDepth<uint8_t> {
    using Sum = int64_t;

    static int64_t sample(uint8_t value) { return value; }
    // Up to this many samples the sum fits 32 bits, whose division is cheaper and the same.
    static uint8_t boxAverage(const Sum& sum, int64_t count)
    {
        constexpr int64_t narrowCount = 16843009;
        return count <= narrowCount ? uint8_t(uint32_t(sum) / uint32_t(count)) : uint8_t(sum / count);
    }

    // The weighted mean of line[from .. to] with weight weights[|k - centre|]; 0 when the weighted
    // total is 0.
    static uint8_t weightedMean(const uint8_t* line, int32_t from, int32_t to, int32_t centre, const int32_t* weights)
    {
        int64_t total = 0;
        int64_t sum = 0;
        for (int32_t k = from; k <= to; ++k) {
            const int64_t v = weights[k < centre ? centre - k : k - centre];
            total += line[k] * v;
            sum += v;
        }
        return total == 0 ? 0 : uint8_t(total / sum);
    }

    // m between 1 and 254: the blurred value mixed over the target by the selection value.
    static uint8_t mix(uint8_t blurred, uint8_t target, uint32_t m)
    {
        return uint8_t(div255Round(blurred * m + target * (255 - m)));
    }
};

template <>
struct TBlurDepth<uint32_t> {
    using Sum = TPremulSum;

    static TPremulSample sample(uint32_t pixel) { return premulSample(pixel); }

    // The four quotients through one division of doubles: the sums stay below 2^53, so the
    // rounded quotient never reaches the next whole number and truncating it is exact.
    static uint32_t boxAverage(const Sum& sum, int64_t count)
    {
        if (sum.a == 0)
            return 0;
        using Quad = double __attribute__((vector_size(32)));
        using Four = int32_t __attribute__((vector_size(16)));
        const double a = double(sum.a);
        const Quad numerators = {a, double(sum.r), double(sum.g), double(sum.b)};
        const Quad divisors = {double(count), a, a, a};
        const Four q = __builtin_convertvector(numerators / divisors, Four);
        return uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | uint32_t(q[3]);
    }

    static uint32_t weightedMean(const uint32_t* line, int32_t from, int32_t to, int32_t centre, const int32_t* weights)
    {
        int64_t sum = 0;
        TPremulSum weighted;
        for (int32_t k = from; k <= to; ++k) {
            const int32_t v = weights[k < centre ? centre - k : k - centre];
            const TPremulSample s = premulSample(line[k]);
            sum += v;
            weighted.a += int64_t(s.a) * v;
            weighted.r += int64_t(s.r) * v;
            weighted.g += int64_t(s.g) * v;
            weighted.b += int64_t(s.b) * v;
        }
        if (weighted.a == 0)
            return 0;
        return compose(weighted.a / sum, weighted.r / weighted.a, weighted.g / weighted.a, weighted.b / weighted.a);
    }

    // A transparent target takes the blurred colour; otherwise each colour channel that differs
    // mixes by m. The alpha always mixes.
    static uint32_t mix(uint32_t blurred, uint32_t target, uint32_t m)
    {
        const uint32_t targetAlpha = target >> 24;
        uint32_t out = div255Round(targetAlpha * (255 - m) + (blurred >> 24) * m) << 24;
        for (int32_t shift = 0; shift < 24; shift += 8) {
            const uint32_t b = (blurred >> shift) & 0xFF;
            const uint32_t t = (target >> shift) & 0xFF;
            const uint32_t c = targetAlpha == 0 || b == t ? b : div255Round(b * m + t * (255 - m));
            out |= c << shift;
        }
        return out;
    }

private:
    static uint32_t compose(int64_t a, int64_t r, int64_t g, int64_t b)
    {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
};

} // namespace tolv
