#include "engine/geometry/disc_spans.h"

#include <cmath>

namespace tolv {

void makeDiscSpans(std::vector<TIntPoint>& spans, int32_t r)
{
    if (r < 0 || r > maxDiscSpanRadius)
        return;
    // Squared in 64 bits: r * r overflows an int above 46340.
    const int64_t rr = int64_t(r) * r;
    spans.reserve(spans.size() + size_t(4 * r + 2));
    for (int32_t i = -r; i <= r; ++i) {
        const int32_t w = int32_t(std::sqrt(double(rr - int64_t(i) * i)));
        spans.push_back(TIntPoint{-w, i});
        spans.push_back(TIntPoint{w, i});
    }
}

} // namespace tolv
