#pragma once

#include <algorithm>
#include <cstdint>

namespace tolv {

// A 32-bit pixel weighted by its alpha: B x A, G x A, R x A and A, each at most 65025, so that
// averages of transparent neighbours lend no colour.
struct TPremulSample {
    int32_t b = 0;
    int32_t g = 0;
    int32_t r = 0;
    int32_t a = 0;
};

inline TPremulSample premulSample(uint32_t pixel)
{
    const int32_t a = int32_t(pixel >> 24);
    return {int32_t(pixel & 0xFF) * a, int32_t((pixel >> 8) & 0xFF) * a, int32_t((pixel >> 16) & 0xFF) * a, a};
}

// Window sums of premultiplied samples. 64 bits, so that no window length can overflow them.
struct TPremulSum {
    int64_t b = 0;
    int64_t g = 0;
    int64_t r = 0;
    int64_t a = 0;

    TPremulSum& operator+=(const TPremulSample& s)
    {
        b += s.b;
        g += s.g;
        r += s.r;
        a += s.a;
        return *this;
    }
    TPremulSum& operator-=(const TPremulSample& s)
    {
        b -= s.b;
        g -= s.g;
        r -= s.r;
        a -= s.a;
        return *this;
    }
};

// What a box window does beyond the ends of its line: clamp repeats the end samples, so every
// window counts 2r + 1 samples; cut leaves them out, so windows near the ends count fewer.
enum class EBoxEdge { clamp, cut };

// The running-sum box pass behind every box blur: slides a window of 2r + 1 samples along a line
// of the given length and calls output(t, sum, count) for t = 0 .. length - 1 with the sum of the
// samples t - r .. t + r and their number, adding the entering sample and removing the leaving
// one at each step, so the cost per output does not depend on the radius. load(i) gives the
// sample at index i (always inside the line); Sum supports += and -= of a sample.
template <class Sum, class Load, class Output>
void slideBoxWindow(int32_t length, int32_t radius, EBoxEdge edge, Load&& load, Output&& output)
{
    if (length <= 0 || radius < 0)
        return;
    const int64_t r = radius;
    const int64_t last = length - 1;
    Sum sum{};
    if (edge == EBoxEdge::clamp) {
        // Start from the window around index -1.
        for (int64_t k = -r - 1; k < r; ++k)
            sum += load(int32_t(std::clamp<int64_t>(k, 0, last)));
        const int64_t count = 2 * r + 1;
        for (int64_t t = 0; t <= last; ++t) {
            sum += load(int32_t(std::min(t + r, last)));
            sum -= load(int32_t(std::max<int64_t>(t - r - 1, 0)));
            output(int32_t(t), sum, count);
        }
        return;
    }
    int64_t count = 0;
    for (int64_t k = 0; k < std::min(r, last + 1); ++k, ++count)
        sum += load(int32_t(k));
    for (int64_t t = 0; t <= last; ++t) {
        if (t + r <= last) {
            sum += load(int32_t(t + r));
            ++count;
        }
        if (t - r - 1 >= 0) {
            sum -= load(int32_t(t - r - 1));
            --count;
        }
        output(int32_t(t), sum, count);
    }
}

} // namespace tolv
