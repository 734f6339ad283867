#include "engine/pixel/layer_blend_mode.h"

#include <array>
#include <cstddef>

#include "engine/pixel/paste_op.h"

namespace tolv {
namespace {

// Both families run the same mode formula, but add, mul and div are not at a fixed distance.
struct TModeOps {
    PasteOp keeping;
    PasteOp compositing;
};

constexpr std::array<TModeOps, 19> layerModeOps = {{
    {PASTE_NORMAL, PASTE_NORMAL_ALPHA},         // through: children of a through folder
    {PASTE_NORMAL, PASTE_NORMAL_ALPHA},         // normal
    {PASTE_MUL, PASTE_MUL_ALPHA},               // mul
    {PASTE_ADD, PASTE_ADD_ALPHA},               // add
    {PASTE_INVERSE, PASTE_INVERSE_ALPHA},       // inverse
    {PASTE_DIV, PASTE_DIV_ALPHA},               // div
    {PASTE_OVERLAY, PASTE_OVERLAY_ALPHA},       // overlay
    {PASTE_SCREEN, PASTE_SCREEN_ALPHA},         // screen
    {PASTE_LIGHT, PASTE_LIGHT_ALPHA},           // light
    {PASTE_DARK, PASTE_DARK_ALPHA},             // dark
    {PASTE_DIFF, PASTE_DIFF_ALPHA},             // diff
    {PASTE_DODGE, PASTE_DODGE_ALPHA},           // dodge
    {PASTE_BURN, PASTE_BURN_ALPHA},             // burn
    {PASTE_SOFTLIGHT, PASTE_SOFTLIGHT_ALPHA},   // softlight
    {PASTE_HARDLIGHT, PASTE_HARDLIGHT_ALPHA},   // hardlight
    {PASTE_HUE, PASTE_HUE_ALPHA},               // hue
    {PASTE_SATURATION, PASTE_SATURATION_ALPHA}, // saturation
    {PASTE_COLOR, PASTE_COLOR_ALPHA},           // color
    {PASTE_LUMINOSITY, PASTE_LUMINOSITY_ALPHA}, // luminosity
}};

const TModeOps& layerModeEntry(int32_t mode)
{
    const bool known = mode >= 0 && size_t(mode) < layerModeOps.size();
    return layerModeOps[known ? size_t(mode) : 1];
}

} // namespace

PasteOp alphaKeepingOpForMode(int32_t mode)
{
    return layerModeEntry(mode).keeping;
}

PasteOp alphaCompositingOpForMode(int32_t mode)
{
    return layerModeEntry(mode).compositing;
}

} // namespace tolv
