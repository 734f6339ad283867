#include "engine/pixel/area_sample.h"
#include "engine/pixel/kernel_isa.h"

namespace tolv {

namespace {

// Summed in 32 bits a stretch at a time: each pixel adds at most 255^2, so a stretch of 65536
// stays below 2^32, whatever lanes the compiler splits it into. The integer sums are the same
// in any order, so every variant gives the same totals; the wide one multiplies eight lanes at
// once, where the baseline has no 32-bit lane multiply. Inlined into each variant below.
[[gnu::always_inline]] inline void areaRunSumsOf(const uint32_t* p, int64_t n, uint32_t w, uint64_t (&out)[4])
{
    constexpr int64_t stretch = 65536;
    for (int64_t at = 0; at < n; at += stretch) {
        const int64_t end = n - at < stretch ? n : at + stretch;
        uint32_t sb = 0;
        uint32_t sg = 0;
        uint32_t sr = 0;
        uint32_t sl = 0;
        if (w == 255) {
            for (int64_t i = at; i < end; ++i) {
                const uint32_t l = p[i] >> 24;
                sl += l;
                sb += (p[i] & 255) * l;
                sg += ((p[i] >> 8) & 255) * l;
                sr += ((p[i] >> 16) & 255) * l;
            }
        } else {
            for (int64_t i = at; i < end; ++i) {
                const uint32_t l = (p[i] >> 24) * w / 255;
                sl += l;
                sb += (p[i] & 255) * l;
                sg += ((p[i] >> 8) & 255) * l;
                sr += ((p[i] >> 16) & 255) * l;
            }
        }
        out[0] += sl;
        out[1] += sb;
        out[2] += sg;
        out[3] += sr;
    }
}

} // namespace

[[gnu::always_inline]] inline void areaRunSumsBody(const uint32_t* p, int64_t n, uint32_t w, uint64_t (&out)[4])
{
    areaRunSumsOf(p, n, w, out);
}
TOLV_KERNEL_AVX2(void, areaRunSums, (const uint32_t* p, int64_t n, uint32_t w, uint64_t (&out)[4]), (p, n, w, out))

[[gnu::always_inline]] inline void areaBlockSumsBody(const uint32_t* p, int64_t n, int64_t rows, int64_t stride,
                                                     uint32_t w, uint64_t (&out)[4])
{
    for (int64_t r = 0; r < rows; ++r)
        areaRunSumsOf(p + r * stride, n, w, out);
}
TOLV_KERNEL_AVX2(void, areaBlockSums,
                 (const uint32_t* p, int64_t n, int64_t rows, int64_t stride, uint32_t w, uint64_t (&out)[4]),
                 (p, n, rows, stride, w, out))

} // namespace tolv
