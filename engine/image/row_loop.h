#pragma once

#include <cstdint>

namespace tolv {

// dst[i] = fn(dst[i], src[i]) over a row. The rows never overlap, and saying so lets the
// compiler vectorise the branch-free kernels.
template <class Src, class Fn>
[[gnu::always_inline]] inline void rowTransform(const Src* __restrict src, uint32_t* __restrict dst, int32_t count, Fn fn)
{
    for (int32_t i = 0; i < count; ++i)
        dst[i] = fn(dst[i], src[i]);
}

// dst[i] = fn(dst[i]) over a row.
template <class Fn>
[[gnu::always_inline]] inline void rowUpdate(uint32_t* __restrict dst, int32_t count, Fn fn)
{
    for (int32_t i = 0; i < count; ++i)
        dst[i] = fn(dst[i]);
}

} // namespace tolv
