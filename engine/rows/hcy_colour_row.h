#pragma once

#include <cstdint>

#include "engine/pixel/kernel_isa.h"

namespace tolv {

// x[i] = M::colour(d[i], s[i]) for the non-separable blend modes (THue, TSaturation, TColor,
// TLuminosity), the colours of a run of pixels computed in double lanes in the given variant,
// bit for bit the per-pixel form.
template <class M>
void hcyColourRow(TKernelIsa isa, const uint32_t* d, const uint32_t* s, uint32_t* x, int32_t count);

// The same with the one source colour c for every pixel (a paint colour).
template <class M>
void hcyColourRowOver(TKernelIsa isa, const uint32_t* d, uint32_t c, uint32_t* x, int32_t count);

} // namespace tolv
