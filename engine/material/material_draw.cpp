/*
 * Draws one placed material into a target image. A picture is either blended on pixel for pixel or
 * resampled from a reduced level picked by materialLevelForScale, which also tells how much
 * scaling is left to do. Both frame kinds become an outline and share drawFrameOutline.
 */
#include "engine/material/material_draw.h"

#include <cmath>

#include "engine/base/numeric.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/resample_param.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tileops/tiled_fill_quad.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace tolv {

namespace {

bool drawFrameOutline(CImageTile<CImage32>& target, const TPointList& outline, const TMaterialPlacement& placement)
{
    // The shape and the shape shrunk by the width: by the even-odd rule only the band between
    // them is painted, so the line lies inside the shape.
    TPolygonList outlines;
    outlines.makeFrameOutlines(outline, placement.width, true);
    TFillParam param;
    return fillPolygons(target, outlines, placement.colour, 255, param);
}

} // namespace

int32_t materialLevelForScale(double scale, double& factor)
{
    factor = 1.0;
    if (scale > 0.5)
        return 0;
    // The comparison is strict, so a scale equal to a half size moves on a level: 0.3 stops at
    // level 1 with factor 0.5, while 0.25 goes on to level 2 with factor 0.25. Zero and negative
    // scales run to the last level.
    double f = 0.5;
    int32_t level = 0;
    do {
        f /= 2;
        ++level;
    } while (!(scale > f) && level < CMipmapTile::levelCount - 1);
    factor = 2 * f;
    return level;
}

bool drawImageMaterial(CImageTile<CImage32>& target, CMangaMaterial& material)
{
    const TMaterialPlacement& p = material.placement;
    const double px = std::floor(p.x);
    const double py = std::floor(p.y);
    if (material.isUntransformed()) {
        // The half size is an integer division: x = 100.7 with a picture 5 wide starts at column
        // 100 - 2 = 98.
        TLayerBlend blend;
        blend.op = PASTE_NORMAL_ALPHA;
        blend.opacity = 255;
        return blendTileImage32(blend, target, saturateToInt32(px - material.image.width() / 2),
                                saturateToInt32(py - material.image.height() / 2), material.image);
    }
    double factor = 1.0;
    const int32_t level = materialLevelForScale((p.scaleX + p.scaleY) / 2, factor);
    const CImageTile<CImage32>* source = level == 0 ? &material.image : material.pyramid.levelAt(level);
    if (!source)
        return false;
    TResampleParam param;
    param.colour = 0xff000000u;
    param.opacity = 255;
    param.interpolation = TResampleParam::bilinear;
    // The level is already reduced by factor, so only the rest is applied: a scale of 0.3 drawn
    // from level 1 resamples at 0.3 / 0.5 = 0.6.
    return drawScaledRotated(target, px, py, p.angle, p.scaleX / factor, p.scaleY / factor, false, *source, param);
}

// The corners are drawn as stored; rounding them is left to CMangaMaterial::normalize().
bool drawRectFrame(CImageTile<CImage32>& target, const TMaterialPlacement& placement)
{
    const TMaterialPlacement& p = placement;
    const TPointList outline = {{p.x0, p.y0}, {p.x1, p.y0}, {p.x1, p.y1}, {p.x0, p.y1}};
    return drawFrameOutline(target, outline, placement);
}

bool drawPolygonFrame(CImageTile<CImage32>& target, const TMaterialPlacement& placement)
{
    return drawFrameOutline(target, placement.points, placement);
}

} // namespace tolv
