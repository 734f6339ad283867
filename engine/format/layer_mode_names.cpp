/*
 * Translates blend and anti-aliasing modes to their stored words and back, with a fallback in both
 * directions so that no value is refused.
 */
#include "engine/format/layer_mode_names.h"

#include <array>

namespace tolv {

namespace {

constexpr int kBlendModeNormal = 1;

// Indexed by blend mode; "through" is the blend of a folder that passes its layers on unmerged.
constexpr std::array<const char*, 19> kBlendModeNames = {
    "through", "normal", "mul",  "add",       "inverse",   "div", "overlay",    "screen", "light",      "dark",
    "diff",    "dodge",  "burn", "softlight", "hardlight", "hue", "saturation", "color",  "luminosity",
};

} // namespace

// A mode outside 0..18, such as -1 or 19, is written as "normal". Mode 2 gives "mul", which
// blendModeFromName finds at index 2 again.
std::string blendModeToName(int mode)
{
    if (mode < 0 || mode >= static_cast<int>(kBlendModeNames.size()))
        return kBlendModeNames[kBlendModeNormal];
    return kBlendModeNames[static_cast<size_t>(mode)];
}

int blendModeFromName(std::string name)
{
    for (size_t i = 0; i < kBlendModeNames.size(); ++i)
        if (name == kBlendModeNames[i])
            return static_cast<int>(i);
    return kBlendModeNormal;
}

// Values other than 1 and 2 share "each", so a 5 comes back as 0.
std::string aaModeToName(int mode)
{
    if (mode == 1)
        return "on";
    if (mode == 2)
        return "off";
    return "each";
}

int aaModeFromName(std::string name)
{
    if (name == "on")
        return 1;
    if (name == "off")
        return 2;
    return 0;
}

} // namespace tolv
