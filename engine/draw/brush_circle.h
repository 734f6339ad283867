#pragma once

#include <cstdint>

#include "engine/draw/disc_aa32.h"

namespace tolv {

// The style of the discs that panels and dialogs draw into their own images (dials, markers, brush
// previews, size cells): the round-dab record of 32-bit images, whose inline alpha-over is the plain
// blend and whose other switch paints only pixels already painted.
using TDabStyle = TDabParam32;

// The style the widgets use: opaque colour, anti-aliased, 5 x 5 samples a pixel, plain blend, no
// falloff and no dither.
inline TDabStyle widgetDabStyle(uint32_t colour)
{
    TDabStyle style;
    style.colour = colour;
    style.opacity = 255;
    style.antialias = 1;
    style.subSamples = 5;
    style.subStepX = 1;
    style.subStepY = 1;
    style.inlineOver = 1;
    style.falloff = 0;
    style.hardness = 1.0;
    style.dither = 0;
    return style;
}

// A round, anti-aliased disc: false and nothing drawn for a radius outside (0, 1000] or a disc that
// misses the image. Discs of radius 3 or less are sub-sampled in every pixel.
inline bool drawBrushCircle(CImage32& image, double cx, double cy, double r, const TDabStyle& style)
{
    return fillCircleAA(image, cx, cy, r, style);
}

} // namespace tolv
