#pragma once

#include <cstdint>

#include "engine/image/kernel_isa.h"

namespace tolv {

// dst[i] = fn(dst[i], src[i]) over a row. The rows never overlap, and saying so lets the
// compiler vectorise the branch-free kernels.
template <class Src, class Fn>
[[gnu::always_inline]] inline void rowTransform(const Src* __restrict src, uint32_t* __restrict dst, int32_t count, Fn fn)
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
[[gnu::noinline, gnu::flatten, gnu::target("avx2")]] void rowTransformAvx2(const Src* src, uint32_t* dst, int32_t count, Fn fn)
{
    rowTransform(src, dst, count, fn);
}

// rowTransform compiled once per instruction-set variant, run in the given one.
template <class Src, class Fn>
inline void rowTransformIsa(TKernelIsa isa, const Src* src, uint32_t* dst, int32_t count, Fn fn)
{
    if (isa == TKernelIsa::avx2)
        rowTransformAvx2(src, dst, count, fn);
    else
        rowTransformBaseline(src, dst, count, fn);
}

} // namespace tolv
