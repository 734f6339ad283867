#pragma once

#include <cstdint>

namespace tolv {

// The ranges the text dialog offers; styles read from files are held to them, and renderers
// bound what they are given by them, so no stored value asks for a page-sized glyph or margin.
inline constexpr double textMaxCharSize = 1024.0;
inline constexpr double textMinCharSize = 1.0;
inline constexpr double textMaxMargin = 512.0;
inline constexpr int32_t textMaxEdgePixels = 50;
inline constexpr uint32_t textMinDpi = 1;
inline constexpr uint32_t textMaxDpi = 9600;
// Pixel sizes a renderer accepts, whatever the unit and resolution gave.
inline constexpr double textMaxCharPixels = 4096.0;
inline constexpr double textMaxSpacingPixels = 4096.0;

} // namespace tolv

namespace tolv {

// The edge width a renderer draws: never negative, never beyond the dialog's largest.
inline int32_t textEdgeWidth(int32_t edgePixel)
{
    return edgePixel < 0 ? 0 : edgePixel > textMaxEdgePixels ? textMaxEdgePixels : edgePixel;
}

} // namespace tolv
