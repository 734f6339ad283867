/*
 * Combines two pixel rows into a third under the blend mode M. Whole blocks go through M::parts in
 * vector lanes, and the pixels left over go through M::colour one at a time.
 */
#include "engine/pixel/hcy_colour_row.h"

#include <type_traits>

#include "engine/pixel/blend_modes.h"
#include "engine/pixel/hcy_lanes.h"
#include "engine/pixel/row_loop.h"

namespace tolv {

template <class M>
void hcyColourRow(TKernelIsa isa, const uint32_t* d, const uint32_t* s, uint32_t* x, int32_t count)
{
    // Blocks of 4 pixels take two SSE2 steps, blocks of 8 two AVX2 steps.
    const int32_t done = rowBlocksIsaUnfused(isa, count, [d, s, x]<class V>(int32_t i) {
        using H = std::conditional_t<V::lanes == 4, THcyVec2, THcyVec4>;
        for (int32_t k = i; k < i + V::lanes; k += H::lanes)
            hcyLanesToRgb<H>(M::parts(hcyLanesOf<H>(d + k), hcyLanesOf<H>(s + k)), x + k);
    });
    // M::colour must agree with M::parts, or a pixel's result would depend on its place in the
    // row.
    for (int32_t i = done; i < count; ++i)
        x[i] = M::colour(d[i], s[i]);
}

// The template body is visible only here, so a further mode needs its own instantiation line to
// link.
template void hcyColourRow<blendmode::THue>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRow<blendmode::TSaturation>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRow<blendmode::TColor>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRow<blendmode::TLuminosity>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);

} // namespace tolv
