#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

// "#rrggbb" in lowercase from the R, G and B of a 0xAARRGGBB colour.
std::string colorToHexText(uint32_t colour);

// Accepts "rgb", "rrggbb", "#rgb" and "#rrggbb" (either case) and gives an opaque colour;
// anything else fails and leaves out unchanged.
bool colorFromHexText(uint32_t& out, std::string_view text);

} // namespace tolv
