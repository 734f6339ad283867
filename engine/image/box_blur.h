#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/progress.h"

namespace tolv {

class CImage32;
class CImage8;

// n odd box widths whose succession approximates a Gaussian of standard deviation sigma (the sign
// of sigma does not matter): ideal width sqrt(12 sigma^2 / n + 1), the lower odd width wl and
// wl + 2, the first m boxes wl wide, m rounded half away from zero. A sigma that is not finite
// gives widths of 1, a blur that changes nothing.
void boxSizesForGauss(std::vector<int32_t>& out, double sigma, int32_t n);

// One box pass of radius r over a line, samples beyond the ends taking the end values, so every
// window averages 2r + 1 samples. 32-bit pixels are averaged premultiplied by their alpha and
// written straight again: alpha (sum of A) / (2r + 1), each colour (sum of C x A) / (2r + 1) / alpha.
// A column steps by stride pixels.
void boxBlurRow32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius);
void boxBlurColumn32(uint32_t* destination, const uint32_t* source, int32_t length, int32_t radius, int32_t stride);
void boxBlurRow8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius);
void boxBlurColumn8(uint8_t* destination, const uint8_t* source, int32_t length, int32_t radius, int32_t stride);

// The pass over every row or every column of a contiguous width x height image into another one.
void boxBlurRows32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius);
void boxBlurColumns32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius);
void boxBlurRows8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius);
void boxBlurColumns8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius);

// The same in n bands of lines on the band runner (L / n lines each, the first L mod n bands one
// more); the bytes do not depend on n.
void boxBlurRowsParallel32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height, int32_t radius,
                           int32_t n);
void boxBlurColumnsParallel32(uint32_t* destination, const uint32_t* source, int32_t width, int32_t height,
                              int32_t radius, int32_t n);
void boxBlurRowsParallel8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius,
                          int32_t n);
void boxBlurColumnsParallel8(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t radius,
                             int32_t n);

// A pair of passes, rows and then columns, done in place in n bands of rows (each blurring the
// rows of its neighbours its windows reach again), with no second image of the whole size; the
// bytes are those of the two whole passes and do not depend on n. False, nothing done, where the
// window is too wide for the lanes' sums (eight-lane 32-bit sums; 16-bit sums of 8-bit samples,
// taken up to every window of 185 samples, never past 257): the whole passes take those.
bool boxBlurPairInPlace32(uint32_t* pixels, int32_t width, int32_t height, int32_t radius, int32_t n);
bool boxBlurPairInPlace8(uint8_t* pixels, int32_t width, int32_t height, int32_t radius, int32_t n);

// The largest sigma the box blurs take for an image: its longer side, where one box already spans
// it, but never below the dialog's 64.
double boxSigmaBound(int32_t width, int32_t height);

// Three box pairs (rows, then columns) of the widths boxSizesForGauss(sigma, 3) over the whole
// image, in bands for the threads the pool is given (filterWorkerCount). sigma is held to boxSigmaBound; NaN changes
// nothing. False, the image unchanged, when the intermediate image cannot be allocated; false, the image part
// blurred, when the cancel flag stopped the passes (their bands poll it every 64 lines).
bool boxBlur3(CImage32& image, double sigma, CWorkCancel* cancel = nullptr);
bool boxBlur3(CImage8& image, double sigma, CWorkCancel* cancel = nullptr);
// The most bytes boxBlur3 holds beside a width x height image of pixelBytes a pixel (4 or 1) at once:
// its bands' copies, rooms and sums, or its second image where the windows are too wide for them.
uint64_t boxBlur3Bytes(int32_t width, int32_t height, double sigma, size_t pixelBytes);

} // namespace tolv
