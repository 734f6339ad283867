#pragma once

#include <cstdint>

#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/pixel_vectors.h"

namespace tolv {

// dst[i] = fn(dst[i], src[i]) over a row. The rows never overlap, and saying so lets the
// compiler vectorise the branch-free kernels.
template <class Src, class Fn>
[[gnu::always_inline]] inline void rowTransform(const Src* __restrict src, uint32_t* __restrict dst, int32_t count,
                                                Fn fn)
{
    for (int32_t i = 0; i < count; ++i)
        dst[i] = fn(dst[i], src[i]);
}

template <class Src, class Fn>
[[gnu::noinline, gnu::flatten]] void rowTransformBaseline(const Src* src, uint32_t* dst, int32_t count, Fn fn)
{
    rowTransform(src, dst, count, fn);
}

template <class Src, class Fn>
[[gnu::noinline, gnu::flatten, gnu::target("avx2")]] void rowTransformAvx2(const Src* src, uint32_t* dst, int32_t count,
                                                                           Fn fn)
{
    rowTransform(src, dst, count, fn);
}

template <class Src, class Fn>
[[gnu::noinline, gnu::flatten, TOLV_TARGET_AVX512_WIDE]] void rowTransformAvx512(const Src* src, uint32_t* dst,
                                                                                 int32_t count, Fn fn)
{
    rowTransform(src, dst, count, fn);
}

// rowTransform compiled once per instruction-set variant, run in the given one.
template <class Src, class Fn>
inline void rowTransformIsa(TKernelIsa isa, const Src* src, uint32_t* dst, int32_t count, Fn fn)
{
    switch (isa) {
    case TKernelIsa::avx512:
        rowTransformAvx512(src, dst, count, fn);
        return;
    case TKernelIsa::avx2:
        rowTransformAvx2(src, dst, count, fn);
        return;
    case TKernelIsa::baseline:
        break;
    }
    rowTransformBaseline(src, dst, count, fn);
}

// block.template operator()<V>(i) over whole blocks of V::lanes pixels from 0 (width times that
// where a block takes several steps), compiled once per instruction-set variant (4 lanes for
// SSE2, 8 for AVX2); returns how many pixels the blocks covered, leaving the rest of the row to
// the caller.
template <int32_t width = 1, class Block>
[[gnu::noinline, gnu::flatten]] int32_t rowBlocksBaseline(int32_t count, Block block)
{
    int32_t i = 0;
    for (; i + width * TPixelVec4::lanes <= count; i += width * TPixelVec4::lanes)
        block.template operator()<TPixelVec4>(i);
    return i;
}

// FMA comes with every AVX2 processor; the blocks' float arithmetic is exact, so fusing
// changes no result.
template <class Block>
[[gnu::noinline, gnu::flatten, gnu::target("avx2,fma")]] int32_t rowBlocksAvx2(int32_t count, Block block)
{
    int32_t i = 0;
    for (; i + TPixelVec8::lanes <= count; i += TPixelVec8::lanes)
        block.template operator()<TPixelVec8>(i);
    return i;
}

template <class Block>
[[gnu::noinline, gnu::flatten, TOLV_TARGET_AVX512]] int32_t rowBlocksAvx512(int32_t count, Block block)
{
    int32_t i = 0;
    for (; i + TPixelVec16::lanes <= count; i += TPixelVec16::lanes)
        block.template operator()<TPixelVec16>(i);
    return i;
}

// A row shorter than a 16-pixel block still takes 8-pixel ones, and so does the tail of a longer one.
// A block that combines lane comparisons (the & or | of two ==) asks for AVX2 at most as widest:
// GCC 12 builds such a combination, written in generic vectors, as one scalar step per lane at 16
// lanes, which makes those blocks slower than at 8.
template <TKernelIsa widest = TKernelIsa::avx512, class Block>
inline int32_t rowBlocksIsa(TKernelIsa isa, int32_t count, Block block)
{
    if constexpr (widest == TKernelIsa::avx512) {
        if (isa == TKernelIsa::avx512) {
            const int32_t done = rowBlocksAvx512(count, block);
            if (count - done < TPixelVec8::lanes)
                return done;
            return done + rowBlocksAvx2(count - done, [done, &block]<class V>(int32_t i) {
                       block.template operator()<V>(done + i);
                   });
        }
    }
    return isa != TKernelIsa::baseline ? rowBlocksAvx2(count, block) : rowBlocksBaseline(count, block);
}

// The AVX2 variant without FMA, for blocks whose float arithmetic must round every product as
// the scalar form does: with FMA in the target the compiler may fuse a product and a sum.
template <int32_t width = 1, class Block>
[[gnu::noinline, gnu::flatten, gnu::target("avx2")]] int32_t rowBlocksAvx2Unfused(int32_t count, Block block)
{
    int32_t i = 0;
    for (; i + width * TPixelVec8::lanes <= count; i += width * TPixelVec8::lanes)
        block.template operator()<TPixelVec8>(i);
    return i;
}

template <int32_t width = 1, class Block>
inline int32_t rowBlocksIsaUnfused(TKernelIsa isa, int32_t count, Block block)
{
    return isa != TKernelIsa::baseline ? rowBlocksAvx2Unfused<width>(count, block)
                                       : rowBlocksBaseline<width>(count, block);
}

} // namespace tolv
