#include "engine/pixel/blend_modes.h"
#include "engine/pixel/colour_model.h"

namespace tolv::blendmode {

namespace {

struct THcy {
    double hue;
    double chroma;
    double luma;
};

THcy blendHcyOf(uint32_t p)
{
    THcy v;
    rgbToHcy(p, v.hue, v.chroma, v.luma);
    return v;
}

uint32_t blendHcyColour(double hue, double chroma, double luma)
{
    int r, g, b;
    hcyToRgb(hue, chroma, luma, r, g, b);
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

} // namespace

uint32_t THue::colour(uint32_t d, uint32_t s)
{
    const THcy dv = blendHcyOf(d);
    return blendHcyColour(blendHcyOf(s).hue, dv.chroma, dv.luma);
}

uint32_t TSaturation::colour(uint32_t d, uint32_t s)
{
    const THcy dv = blendHcyOf(d);
    return blendHcyColour(dv.hue, blendHcyOf(s).chroma, dv.luma);
}

uint32_t TColor::colour(uint32_t d, uint32_t s)
{
    const THcy sv = blendHcyOf(s);
    return blendHcyColour(sv.hue, sv.chroma, blendHcyOf(d).luma);
}

uint32_t TLuminosity::colour(uint32_t d, uint32_t s)
{
    const THcy dv = blendHcyOf(d);
    return blendHcyColour(dv.hue, dv.chroma, blendHcyOf(s).luma);
}

} // namespace tolv::blendmode
