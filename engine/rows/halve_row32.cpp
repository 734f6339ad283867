#include "engine/rows/halve_row32.h"

#include <cstring>

#include "engine/pixel/averaging.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/pixel_vectors.h"
#include "engine/rows/row_loop.h"

namespace tolv {

namespace {

// The even and the odd pixels of the 2 x lanes pixels lo, hi, each in order.
inline void halveSplit(const TPixelVec4::u32& lo, const TPixelVec4::u32& hi, TPixelVec4::u32& even,
                       TPixelVec4::u32& odd)
{
    const auto a = reinterpret_cast<__m128>(lo);
    const auto b = reinterpret_cast<__m128>(hi);
    even = reinterpret_cast<TPixelVec4::u32>(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    odd = reinterpret_cast<TPixelVec4::u32>(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

// Within each 128-bit half the shuffle gives lo's two and hi's two; the 64-bit pairs are then
// put back in pixel order.
[[gnu::target("avx2,fma")]] inline void halveSplit(const TPixelVec8::u32& lo, const TPixelVec8::u32& hi,
                                                   TPixelVec8::u32& even, TPixelVec8::u32& odd)
{
    const auto a = reinterpret_cast<__m256>(lo);
    const auto b = reinterpret_cast<__m256>(hi);
    const __m256 e = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 o = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    even =
        reinterpret_cast<TPixelVec8::u32>(_mm256_permute4x64_pd(reinterpret_cast<__m256d>(e), _MM_SHUFFLE(3, 1, 2, 0)));
    odd =
        reinterpret_cast<TPixelVec8::u32>(_mm256_permute4x64_pd(reinterpret_cast<__m256d>(o), _MM_SHUFFLE(3, 1, 2, 0)));
}

// Channel c (at shift) of the four pixels, each times its alpha, summed. Channel and alpha both
// fit in the low half of a 32-bit lane, so their product is one 16-bit multiply.
template <class V>
[[gnu::always_inline]] inline void halveWeightedSum(typename V::u32& sum, const typename V::u32 (&p)[4],
                                                    const typename V::u32 (&a)[4], int shift)
{
    using U16 = typename V::u16;
    sum = typename V::u32{};
    for (int k = 0; k < 4; ++k) {
        const typename V::u32 c = (p[k] >> shift) & 0xffu;
        sum += reinterpret_cast<typename V::u32>(reinterpret_cast<U16>(c) * reinterpret_cast<U16>(a[k]));
    }
}

} // namespace

// Each colour is sum(c a) / sum(a) and the alpha sum(a) >> 2, as average2x2Pixel gives: four
// opaque pixels give sum(c) 255 / 1020, the plain average it takes there, and a block without
// alpha gives 0. The quotients go through a division of floats: numerators below 2^18 and
// divisors up to 1020 are exact, and a true quotient short of a whole number falls short of it by
// at least 1 / 1020, far more than the rounding, so truncating gives the integer quotient.
void halveRows32(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int32_t count)
{
    // The blocks combine lane comparisons: AVX2 at most (row_loop.h).
    const int32_t done = rowBlocksIsa<TKernelIsa::avx2>(kernelIsa(), count, [top, bottom, out]<class V>(int32_t i) {
        using U = typename V::u32;
        using I = typename V::i32;
        using F = typename V::f32;
        constexpr int32_t lanes = V::lanes;
        U rows[4];
        std::memcpy(&rows[0], top + 2 * i, sizeof(U));
        std::memcpy(&rows[1], top + 2 * i + lanes, sizeof(U));
        std::memcpy(&rows[2], bottom + 2 * i, sizeof(U));
        std::memcpy(&rows[3], bottom + 2 * i + lanes, sizeof(U));
        U p[4];
        halveSplit(rows[0], rows[1], p[0], p[1]);
        halveSplit(rows[2], rows[3], p[2], p[3]);
        U a[4];
        for (int k = 0; k < 4; ++k)
            a[k] = p[k] >> 24;
        const U alphaSum = a[0] + a[1] + a[2] + a[3];
        if (lanesAllTrue((a[0] == a[1]) & (a[0] == a[2]) & (a[0] == a[3]))) {
            // Four equal alphas weigh alike: sum(c a) / (4 a) is the plain average sum(c) / 4,
            // and a block without alpha is 0. Opaque and empty areas, most of a page, take this
            // way and need no division.
            U result = a[0] << 24;
            for (int c = 0; c < 3; ++c)
                result |= ((((p[0] >> 8 * c) & 0xffu) + ((p[1] >> 8 * c) & 0xffu) + ((p[2] >> 8 * c) & 0xffu)
                            + ((p[3] >> 8 * c) & 0xffu))
                           >> 2)
                    << (8 * c);
            result &= reinterpret_cast<U>(a[0] != 0u);
            std::memcpy(out + i, &result, sizeof result);
            return;
        }
        // A block without alpha divides its zero sums by 1.
        const F divisor =
            __builtin_convertvector(reinterpret_cast<I>(alphaSum - reinterpret_cast<U>(alphaSum == 0u)), F);
        U result = (alphaSum >> 2) << 24;
        for (int c = 0; c < 3; ++c) {
            U weighted;
            halveWeightedSum<V>(weighted, p, a, 8 * c);
            const F sum = __builtin_convertvector(reinterpret_cast<I>(weighted), F);
            result |= reinterpret_cast<U>(__builtin_convertvector(sum / divisor, I)) << (8 * c);
        }
        std::memcpy(out + i, &result, sizeof result);
    });
    for (int32_t i = done; i < count; ++i) {
        const uint32_t block[4] = {top[2 * i], top[2 * i + 1], bottom[2 * i], bottom[2 * i + 1]};
        out[i] = average2x2Pixel(block, 2);
    }
}

} // namespace tolv
