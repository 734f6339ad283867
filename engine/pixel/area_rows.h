#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolv {

// The area average of sampleAreaPixel for a whole row of destination pixels at once: the source
// rows of the row's footprint are added one after another into per-pixel sums, each pixel with
// the same weight (column weight x row weight / 255) and the same integer sums, so the bytes are
// those of the per-pixel sample while the footprints' bookkeeping is paid once per row.

// The footprints of destination pixels d0 .. d0 + count - 1 along one axis at a 16.16 step: pixel
// d reads the source indices first(d) .. first(d) + taps - 1 with weights(d)[k], the footprint's
// weights (TAreaFootprint), 0 past its last index. Sources start at index origin (the smallest
// first) and end before end (the largest first plus taps).
struct TAreaAxis {
    int32_t count = 0;
    int32_t taps = 0;
    int64_t origin = 0;
    int64_t end = 0;
    std::vector<int64_t> first;
    // first - origin, for the row loops.
    std::vector<int32_t> offsets;
    std::vector<uint32_t> weights;

    void make(int64_t step, int32_t d0, int32_t count);
    const uint32_t* weightsOf(int32_t i) const { return weights.data() + size_t(i) * size_t(taps); }
};

// Per destination pixel: the sum of l = alpha w / 255, of blue l, green l, red l, and of w.
struct TAreaSums {
    std::vector<uint64_t> l;
    std::vector<uint64_t> b;
    std::vector<uint64_t> g;
    std::vector<uint64_t> r;
    std::vector<uint64_t> w;

    // count pixels, every sum 0.
    void reset(int32_t count);
};

// Adds one source row, seen from index axis.origin on (at least axis.end - axis.origin pixels,
// zeros outside the source), at row weight wy to the sums of every destination pixel of the axis.
void areaRowAdd(const uint32_t* row, const TAreaAxis& axis, uint32_t wy, TAreaSums& sums);

// The pixels of the sums, as sampleAreaPixel gives them: 0 where no alpha is covered.
void areaRowFinish(const TAreaSums& sums, int32_t count, uint32_t* out);

} // namespace tolv
