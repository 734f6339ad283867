#pragma once

#include <cstdint>

#include <immintrin.h>

namespace tolv {

// Lane types for the hand-vectorised row loops, in the compiler's generic vector form so that one
// template compiles to SSE2 (4 pixels) and to AVX2 (8 pixels). u16 views the same bits as
// 16-bit lanes, whose multiply is one cheap instruction where a 32-bit multiply is not.
struct TPixelVec4 {
    static constexpr int32_t lanes = 4;
    using u16 [[gnu::vector_size(16)]] = uint16_t;
    using u32 [[gnu::vector_size(16)]] = uint32_t;
    using i32 [[gnu::vector_size(16)]] = int32_t;
    using f32 [[gnu::vector_size(16)]] = float;
};

struct TPixelVec8 {
    static constexpr int32_t lanes = 8;
    using u16 [[gnu::vector_size(32)]] = uint16_t;
    using u32 [[gnu::vector_size(32)]] = uint32_t;
    using i32 [[gnu::vector_size(32)]] = int32_t;
    using f32 [[gnu::vector_size(32)]] = float;
};

// The few operations generic vector code cannot express, one overload per width. The 8-lane
// forms carry the AVX2 target and are not forced inline: the row loops that use them are
// flattened into an AVX2 function, where they inline; anywhere else they would merely be calls.
// Vectors go by reference, so no call ever passes one in registers.

// R(x) = ((x + 1) + ((x + 1) >> 8)) >> 8 for lanes holding 0..65534, as the high half of the
// 16-bit product (x + 1) × 257.
inline void lanesDiv255Round(TPixelVec4::u32& out, const TPixelVec4::u32& x)
{
    out = reinterpret_cast<TPixelVec4::u32>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(x + 1u), _mm_set1_epi32(257)));
}

[[gnu::target("avx2,fma")]] inline void lanesDiv255Round(TPixelVec8::u32& out, const TPixelVec8::u32& x)
{
    out = reinterpret_cast<TPixelVec8::u32>(
        _mm256_mulhi_epu16(reinterpret_cast<__m256i>(x + 1u), _mm256_set1_epi32(257)));
}

// The same R(x) in every 16-bit half, for halves holding 0..65534.
inline void lanesDiv255RoundHalves(TPixelVec4::u16& x)
{
    x = reinterpret_cast<TPixelVec4::u16>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(x + 1), _mm_set1_epi16(257)));
}

[[gnu::target("avx2,fma")]] inline void lanesDiv255RoundHalves(TPixelVec8::u16& x)
{
    x = reinterpret_cast<TPixelVec8::u16>(_mm256_mulhi_epu16(reinterpret_cast<__m256i>(x + 1), _mm256_set1_epi16(257)));
}

// The high half of every 16-bit lane's product with m.
inline void lanesMulHigh(TPixelVec4::u16& x, uint16_t m)
{
    x = reinterpret_cast<TPixelVec4::u16>(
        _mm_mulhi_epu16(reinterpret_cast<__m128i>(x), _mm_set1_epi16(static_cast<int16_t>(m))));
}

[[gnu::target("avx2,fma")]] inline void lanesMulHigh(TPixelVec8::u16& x, uint16_t m)
{
    x = reinterpret_cast<TPixelVec8::u16>(
        _mm256_mulhi_epu16(reinterpret_cast<__m256i>(x), _mm256_set1_epi16(static_cast<int16_t>(m))));
}

// Whether every lane of a comparison's result is true.
inline bool lanesAllTrue(const TPixelVec4::i32& m)
{
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(m)) == 0xffff;
}

[[gnu::target("avx2,fma")]] inline bool lanesAllTrue(const TPixelVec8::i32& m)
{
    return _mm256_movemask_epi8(reinterpret_cast<__m256i>(m)) == -1;
}

// Byte 1 or 2 (shift 8 or 16) of every lane.
inline void lanesByte(TPixelVec4::u32& out, const TPixelVec4::u32& x, int shift)
{
    out = (x >> shift) & 0xffu;
}

[[gnu::target("avx2,fma")]] inline void lanesByte(TPixelVec8::u32& out, const TPixelVec8::u32& x, int shift)
{
    const char b = static_cast<char>(shift / 8);
    const char z = static_cast<char>(0x80);
    const __m256i pick = _mm256_setr_epi8(b, z, z, z, b + 4, z, z, z, b + 8, z, z, z, b + 12, z, z, z, b, z, z, z,
                                          b + 4, z, z, z, b + 8, z, z, z, b + 12, z, z, z);
    out = reinterpret_cast<TPixelVec8::u32>(_mm256_shuffle_epi8(reinterpret_cast<__m256i>(x), pick));
}

// The square root of every lane, correctly rounded.
inline void lanesSqrt(TPixelVec4::f32& x)
{
    x = reinterpret_cast<TPixelVec4::f32>(_mm_sqrt_ps(reinterpret_cast<__m128>(x)));
}

[[gnu::target("avx2,fma")]] inline void lanesSqrt(TPixelVec8::f32& x)
{
    x = reinterpret_cast<TPixelVec8::f32>(_mm256_sqrt_ps(reinterpret_cast<__m256>(x)));
}

// An estimate of 1 / w below it by between 2^-13 and 2^-10 relative, for w > 0: the processor's
// estimate is within 1.5 × 2^-12 relative, and lowering it by 2^-11 puts it below.
inline void lanesLowReciprocal(TPixelVec4::f32& out, const TPixelVec4::f32& w)
{
    out = reinterpret_cast<TPixelVec4::f32>(_mm_rcp_ps(reinterpret_cast<__m128>(w))) * (1.0f - 0x1p-11f);
}

[[gnu::target("avx2,fma")]] inline void lanesLowReciprocal(TPixelVec8::f32& out, const TPixelVec8::f32& w)
{
    out = reinterpret_cast<TPixelVec8::f32>(_mm256_rcp_ps(reinterpret_cast<__m256>(w))) * (1.0f - 0x1p-11f);
}

} // namespace tolv
