#pragma once

#include "engine/material/manga_material.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// How placed materials are drawn into a layer's material image.

// The reduced level (0..7) to draw at a scale, and that level's size relative to level 0
// (1, 1/2 ... 1/128): level 0 above 0.5, else the first level i whose half size 0.5^(i + 1) lies
// below the scale, level 7 at the least.
int32_t materialLevelForScale(double scale, double& factor);

// An image material: an untransformed picture is blended on unresampled with its top-left at
// (floor(x) - w / 2, floor(y) - h / 2); a scaled or turned one is resampled bilinearly about
// (floor(x), floor(y)) from the smallest reduced level that is still at least its mean scale.
// False when nothing was drawn (the picture misses the target, or its level is missing).
bool drawImageMaterial(CImageTile<CImage32>& target, CMangaMaterial& material);
// A frame: a band of the frame's width just inside the rectangle (x0, y0)-(x1, y1), or inside
// the polygon, in the frame colour. False when the fill failed.
bool drawRectFrame(CImageTile<CImage32>& target, const TMaterialPlacement& placement);
bool drawPolygonFrame(CImageTile<CImage32>& target, const TMaterialPlacement& placement);

} // namespace tolv
