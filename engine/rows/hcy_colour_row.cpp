#include "engine/rows/hcy_colour_row.h"

#include <type_traits>

#include "engine/pixel/blend_modes.h"
#include "engine/rows/hcy_lanes.h"
#include "engine/rows/row_loop.h"

namespace tolv {

namespace {

// source(i) points at the source colours from pixel i on.
template <class M, class Source>
void hcyColourRowFrom(TKernelIsa isa, const uint32_t* d, Source source, uint32_t* x, int32_t count)
{
    // Each block takes four steps of two (SSE2) or four (AVX2) pixels, all four converted to hue,
    // chroma and luma before any is converted back: each conversion is a long chain of dependent
    // divisions, and the processor overlaps the chains it sees side by side.
    constexpr int32_t width = 2;
    const int32_t done = rowBlocksIsaUnfused<width>(isa, count, [d, source, x]<class V>(int32_t i) {
        using H = std::conditional_t<V::lanes == 4, THcyVec2, THcyVec4>;
        constexpr int32_t steps = width * V::lanes / H::lanes;
        blendmode::THcyParts<typename H::D> parts[steps];
        for (int32_t k = 0; k < steps; ++k)
            parts[k] = M::parts(hcyLanesOf<H>(d + i + k * H::lanes), hcyLanesOf<H>(source(i + k * H::lanes)));
        for (int32_t k = 0; k < steps; ++k)
            hcyLanesToRgb<H>(parts[k], x + i + k * H::lanes);
    });
    for (int32_t i = done; i < count; ++i)
        x[i] = M::colour(d[i], *source(i));
}

} // namespace

template <class M>
void hcyColourRow(TKernelIsa isa, const uint32_t* d, const uint32_t* s, uint32_t* x, int32_t count)
{
    hcyColourRowFrom<M>(
        isa, d, [s](int32_t i) { return s + i; }, x, count);
}

template <class M>
void hcyColourRowOver(TKernelIsa isa, const uint32_t* d, uint32_t c, uint32_t* x, int32_t count)
{
    const uint32_t colours[THcyVec4::lanes] = {c, c, c, c};
    hcyColourRowFrom<M>(
        isa, d, [&colours](int32_t) { return colours; }, x, count);
}

template void hcyColourRow<blendmode::THue>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRow<blendmode::TSaturation>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRow<blendmode::TColor>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRow<blendmode::TLuminosity>(TKernelIsa, const uint32_t*, const uint32_t*, uint32_t*, int32_t);
template void hcyColourRowOver<blendmode::THue>(TKernelIsa, const uint32_t*, uint32_t, uint32_t*, int32_t);
template void hcyColourRowOver<blendmode::TSaturation>(TKernelIsa, const uint32_t*, uint32_t, uint32_t*, int32_t);
template void hcyColourRowOver<blendmode::TColor>(TKernelIsa, const uint32_t*, uint32_t, uint32_t*, int32_t);
template void hcyColourRowOver<blendmode::TLuminosity>(TKernelIsa, const uint32_t*, uint32_t, uint32_t*, int32_t);

} // namespace tolv
