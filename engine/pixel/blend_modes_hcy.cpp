/*
 * Both pixels are split into hue, chroma and luma, the mode type's parts function builds one
 * triple from the two, and that triple is turned back into a packed colour.
 */
#include "engine/pixel/blend_modes.h"
#include "engine/pixel/colour_model.h"

namespace tolv::blendmode {

namespace {

THcyParts<double> blendHcyOf(uint32_t p)
{
    THcyParts<double> v;
    rgbToHcy(p, v.hue, v.chroma, v.luma);
    return v;
}

template <class M>
uint32_t blendHcyColour(uint32_t d, uint32_t s)
{
    const THcyParts<double> x = M::parts(blendHcyOf(d), blendHcyOf(s));
    int r, g, b;
    hcyToRgb(x.hue, x.chroma, x.luma, r, g, b);
    // The alpha byte stays 0; r, g and b must lie in 0..255 or they would spill into neighbouring
    // bytes.
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

} // namespace

uint32_t THue::colour(uint32_t d, uint32_t s)
{
    return blendHcyColour<THue>(d, s);
}

uint32_t TSaturation::colour(uint32_t d, uint32_t s)
{
    return blendHcyColour<TSaturation>(d, s);
}

uint32_t TColor::colour(uint32_t d, uint32_t s)
{
    return blendHcyColour<TColor>(d, s);
}

uint32_t TLuminosity::colour(uint32_t d, uint32_t s)
{
    return blendHcyColour<TLuminosity>(d, s);
}

} // namespace tolv::blendmode
