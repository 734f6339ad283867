#pragma once

#include <cstdint>

#include "engine/pixel/blend_modes.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

// The row compositors run one loop per op; this picks the blend mode of a mode op (7..24 but 12,
// 41..58 but 46) and calls visit.template operator()<Mode>() with it. False for any other op.
template <class Visit>
inline bool visitBlendMode(PasteOp op, Visit&& visit)
{
    using namespace blendmode;
    switch (op) {
    case PASTE_ADD:
    case PASTE_ADD_ALPHA:
        visit.template operator()<TAdd>();
        return true;
    case PASTE_MUL:
    case PASTE_MUL_ALPHA:
        visit.template operator()<TMul>();
        return true;
    case PASTE_DIV:
    case PASTE_DIV_ALPHA:
        visit.template operator()<TDiv>();
        return true;
    case PASTE_OVERLAY:
    case PASTE_OVERLAY_ALPHA:
        visit.template operator()<TOverlay>();
        return true;
    case PASTE_SCREEN:
    case PASTE_SCREEN_ALPHA:
        visit.template operator()<TScreen>();
        return true;
    case PASTE_LIGHT:
    case PASTE_LIGHT_ALPHA:
        visit.template operator()<TLight>();
        return true;
    case PASTE_DARK:
    case PASTE_DARK_ALPHA:
        visit.template operator()<TDark>();
        return true;
    case PASTE_DIFF:
    case PASTE_DIFF_ALPHA:
        visit.template operator()<TDiff>();
        return true;
    case PASTE_EXCLUSION:
    case PASTE_EXCLUSION_ALPHA:
        visit.template operator()<TExclusion>();
        return true;
    case PASTE_DODGE:
    case PASTE_DODGE_ALPHA:
        visit.template operator()<TDodge>();
        return true;
    case PASTE_BURN:
    case PASTE_BURN_ALPHA:
        visit.template operator()<TBurn>();
        return true;
    case PASTE_SOFTLIGHT:
    case PASTE_SOFTLIGHT_ALPHA:
        visit.template operator()<TSoftLight>();
        return true;
    case PASTE_HARDLIGHT:
    case PASTE_HARDLIGHT_ALPHA:
        visit.template operator()<THardLight>();
        return true;
    case PASTE_HUE:
    case PASTE_HUE_ALPHA:
        visit.template operator()<THue>();
        return true;
    case PASTE_SATURATION:
    case PASTE_SATURATION_ALPHA:
        visit.template operator()<TSaturation>();
        return true;
    case PASTE_COLOR:
    case PASTE_COLOR_ALPHA:
        visit.template operator()<TColor>();
        return true;
    case PASTE_LUMINOSITY:
    case PASTE_LUMINOSITY_ALPHA:
        visit.template operator()<TLuminosity>();
        return true;
    default:
        return false;
    }
}

// Whether op is one of the mode ops visitBlendMode takes.
inline bool isBlendModeOp(PasteOp op)
{
    return visitBlendMode(op, []<class>() {});
}

// Mode ops from 40 up composite with full alpha; those below keep the destination alpha.
constexpr bool isFullAlphaOp(PasteOp op)
{
    return op >= PASTE_NORMAL_ALPHA;
}

} // namespace tolv
