#pragma once

#include <cstdint>

#include <immintrin.h>

namespace tolv {

// Lane types for the hand-vectorised row loops, in the compiler's generic vector form so that one
// template compiles to SSE2 (4 pixels), to AVX2 (8 pixels) and to AVX-512 (16 pixels). u16 views the same bits as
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

struct TPixelVec16 {
    static constexpr int32_t lanes = 16;
    using u16 [[gnu::vector_size(64)]] = uint16_t;
    using u32 [[gnu::vector_size(64)]] = uint32_t;
    using i32 [[gnu::vector_size(64)]] = int32_t;
    using f32 [[gnu::vector_size(64)]] = float;
};

// The target of the 16-lane forms: the AVX-512 variant (engine/pixel/kernel_isa.h) with FMA.
#define TOLV_AVX512_FEATURES "avx512f,avx512bw,avx512dq,avx512vbmi,fma"
#define TOLV_TARGET_AVX512 gnu::target(TOLV_AVX512_FEATURES)
// The same for loops the compiler vectorises: GCC's tuning keeps those to 256 bits even where
// AVX-512 is on, and full width is what the variant is for. Clang has no such option (nor needs
// it), and the fuzz tree it builds checks behaviour, not speed.
#if defined(__clang__)
#define TOLV_TARGET_AVX512_WIDE TOLV_TARGET_AVX512
#else
#define TOLV_TARGET_AVX512_WIDE gnu::target(TOLV_AVX512_FEATURES ",prefer-vector-width=512")
#endif

// The few operations generic vector code cannot express, one overload per width. The 8- and
// 16-lane forms carry the AVX2 or AVX-512 target and are not forced inline: the row loops that use them are
// flattened into a function of that target, where they inline; anywhere else they would merely be calls.
// Vectors go by reference, so no call ever passes one in registers. Where a 16-lane form takes the
// zero-masked intrinsic with every lane kept, that is the plain one without its undefined
// pass-through vector, which GCC 12 warns of as uninitialised.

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

[[TOLV_TARGET_AVX512]] inline void lanesDiv255Round(TPixelVec16::u32& out, const TPixelVec16::u32& x)
{
    out = reinterpret_cast<TPixelVec16::u32>(
        _mm512_mulhi_epu16(reinterpret_cast<__m512i>(x + 1u), _mm512_set1_epi32(257)));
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

[[TOLV_TARGET_AVX512]] inline void lanesDiv255RoundHalves(TPixelVec16::u16& x)
{
    x = reinterpret_cast<TPixelVec16::u16>(
        _mm512_mulhi_epu16(reinterpret_cast<__m512i>(x + 1), _mm512_set1_epi16(257)));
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

[[TOLV_TARGET_AVX512]] inline void lanesMulHigh(TPixelVec16::u16& x, uint16_t m)
{
    x = reinterpret_cast<TPixelVec16::u16>(
        _mm512_mulhi_epu16(reinterpret_cast<__m512i>(x), _mm512_set1_epi16(static_cast<int16_t>(m))));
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

[[TOLV_TARGET_AVX512]] inline bool lanesAllTrue(const TPixelVec16::i32& m)
{
    return _mm512_movepi32_mask(reinterpret_cast<__m512i>(m)) == 0xffff;
}

// Whether any lane of a comparison's result is true.
inline bool lanesAnyTrue(const TPixelVec4::i32& m)
{
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(m)) != 0;
}

[[gnu::target("avx2,fma")]] inline bool lanesAnyTrue(const TPixelVec8::i32& m)
{
    return _mm256_movemask_epi8(reinterpret_cast<__m256i>(m)) != 0;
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

[[TOLV_TARGET_AVX512]] inline void lanesByte(TPixelVec16::u32& out, const TPixelVec16::u32& x, int shift)
{
    const char b = static_cast<char>(shift / 8);
    const char z = static_cast<char>(0x80);
    const auto lane = [ b, z ](int k) __attribute__((always_inline))
    {
        return int32_t(uint8_t(b + k)) | int32_t(uint8_t(z)) << 8 | int32_t(uint8_t(z)) << 16
            | int32_t(uint8_t(z)) << 24;
    };
    const __m512i pick = _mm512_set4_epi32(lane(12), lane(8), lane(4), lane(0));
    out = reinterpret_cast<TPixelVec16::u32>(_mm512_shuffle_epi8(reinterpret_cast<__m512i>(x), pick));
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

[[TOLV_TARGET_AVX512]] inline void lanesSqrt(TPixelVec16::f32& x)
{
    x = reinterpret_cast<TPixelVec16::f32>(_mm512_maskz_sqrt_ps(0xffff, reinterpret_cast<__m512>(x)));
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

// AVX-512's estimate is within 2^-14 relative, so the same lowering keeps it in the same bounds.
[[TOLV_TARGET_AVX512]] inline void lanesLowReciprocal(TPixelVec16::f32& out, const TPixelVec16::f32& w)
{
    out = reinterpret_cast<TPixelVec16::f32>(_mm512_maskz_rcp14_ps(0xffff, reinterpret_cast<__m512>(w)))
        * (1.0f - 0x1p-11f);
}

} // namespace tolv
