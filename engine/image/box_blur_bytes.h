#pragma once

#include <cstdint>
#include <vector>

#include "engine/pixel/blur_quotient.h"

namespace tolv {

// The kernels of an 8-bit box pair, vectorised in the kernel variant's lanes (eight 16-bit sums for
// SSE2, sixteen for AVX2): windows of 2r + 1 samples, the ends of a line clamped, every mean
// floor(sum / (2r + 1)) through divisor, the bytes the scalar passes give. The sums of a window stay
// in 16 bits because divisor took its count.

// Room for boxRowsBytes: one line with its clamped ends and the running sums along it.
class CBoxByteRowScratch {
public:
    void fit(int32_t width, int32_t radius);

    std::vector<uint8_t> line;
    std::vector<uint16_t> running;
};

// count rows one after another (width samples each, no gaps) blurred along themselves into
// destination, radius at least 1. A window's sum is the difference of two running sums along the
// line, taken modulo 2^16, which is exact as the sum itself fits in 16 bits.
void boxRowsBytes(uint8_t* destination, const uint8_t* source, int32_t width, int32_t count, int32_t radius,
                  const TByteMeanDivisor& divisor, CBoxByteRowScratch& scratch);

// The column windows of one row of width samples: sums[x] += row[x].
void boxColumnSumsAdd(uint16_t* sums, const uint8_t* row, int32_t width);

// One step of the column windows down the image: every sum takes the entering row's sample and
// drops the leaving row's, and out gets the means.
void boxColumnSumsStep(uint16_t* sums, const uint8_t* entering, const uint8_t* leaving, uint8_t* out, int32_t width,
                       const TByteMeanDivisor& divisor);

} // namespace tolv
