#pragma once

#include "engine/image/image32.h"
#include "engine/pixel/dab_params.h"

namespace tolv {

// An anti-aliased disc of a 32-bit dab record on a plain image: the colour at the record's
// opacity (or the falloff of the radius and hardness), decided per pixel from the four corners
// in 1/32 pixel and, at the edge, from the record's sub-sample grid; dither turns each pixel
// fully on or off against the threshold texture; anti-alias off paints a pixel whole when at
// least half its samples are inside. Inline alpha-over also paints transparent pixels,
// otherwise only painted ones change. False for a radius outside (0, 1000], a centre that is
// not finite or beyond a million pixels, or a disc that misses the image.
bool fillCircleAA(CImage32& image, double cx, double cy, double r, const TDabParam32& param);
// The same disc less its inside up to r - width (the canvas overlays' brush rings): outside a
// small disc (r <= 3) a pixel with a corner inside r - width is left out. Sub-samples count
// against r only. False as fillCircleAA, and for a width that is not finite.
bool fillRingAA(CImage32& image, double cx, double cy, double r, double width, const TDabParam32& param);

} // namespace tolv
