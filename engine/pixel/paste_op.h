#pragma once

#include <cstdint>

namespace tolv {

// Paste ops: the first field of every compositor's parameter record. The numbers are the ones
// records and stored settings carry. A compositor that does not handle an op leaves its
// destination unchanged; 26 and 59 upward are handled by none. A type of its own, so that a fill
// code or a bare number cannot be passed where a paste op is meant.
enum class PasteOp : int32_t {
    PASTE_COPY = 0,
    PASTE_AND = 1,
    PASTE_OR = 2,
    PASTE_XOR = 3,
    PASTE_ERASE = 4,
    PASTE_ERASE_OUTSIDE = 5,
    PASTE_NORMAL = 6,
    PASTE_ADD = 7,
    PASTE_MUL = 8,
    PASTE_DIV = 9,
    PASTE_OVERLAY = 10,
    PASTE_SCREEN = 11,
    PASTE_INVERSE = 12,
    PASTE_LIGHT = 13,
    PASTE_DARK = 14,
    PASTE_DIFF = 15,
    PASTE_EXCLUSION = 16,
    PASTE_DODGE = 17,
    PASTE_BURN = 18,
    PASTE_SOFTLIGHT = 19,
    PASTE_HARDLIGHT = 20,
    PASTE_HUE = 21,
    PASTE_SATURATION = 22,
    PASTE_COLOR = 23,
    PASTE_LUMINOSITY = 24,
    PASTE_FILL_COVER = 25,
    PASTE_FILL_UNCOVERED = 27,
    PASTE_INK = 28,
    PASTE_ALPHA_TO_VALUE = 29,
    PASTE_ERASE_ALPHA = 30,
    PASTE_ERASE_ALPHA_OUTSIDE = 31,
    PASTE_HALF_SHIFT = 32,
    PASTE_KEYED = 33,
    PASTE_MAX = 34,
    PASTE_MIN = 35,
    PASTE_COLOR_BY_ALPHA = 36,
    PASTE_INVERSE_BY_ALPHA = 37,
    PASTE_COLOR_MATCH = 38,
    PASTE_CLAMP_ALPHA = 39,
    PASTE_NORMAL_ALPHA = 40,
    PASTE_MUL_ALPHA = 41,
    PASTE_DIV_ALPHA = 42,
    PASTE_ADD_ALPHA = 43,
    PASTE_OVERLAY_ALPHA = 44,
    PASTE_SCREEN_ALPHA = 45,
    PASTE_INVERSE_ALPHA = 46,
    PASTE_LIGHT_ALPHA = 47,
    PASTE_DARK_ALPHA = 48,
    PASTE_DIFF_ALPHA = 49,
    PASTE_EXCLUSION_ALPHA = 50,
    PASTE_DODGE_ALPHA = 51,
    PASTE_BURN_ALPHA = 52,
    PASTE_SOFTLIGHT_ALPHA = 53,
    PASTE_HARDLIGHT_ALPHA = 54,
    PASTE_HUE_ALPHA = 55,
    PASTE_SATURATION_ALPHA = 56,
    PASTE_COLOR_ALPHA = 57,
    PASTE_LUMINOSITY_ALPHA = 58,
};
using enum PasteOp;

} // namespace tolv
