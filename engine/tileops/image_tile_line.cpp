#include "engine/tileops/tiled_polygon_fill.h"

#include <cmath>

#include "engine/geometry/clip.h"
#include "engine/geometry/line_walk.h"
#include "engine/tile/image_tile.h"

namespace tolv {

bool drawLine(CImageTile<CImage32>& image, double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return false;
    bool swapped = false;
    bool mostlyHorizontal = true;
    if (!clipLine(x0, y0, x1, y1, TRect(0, 0, image.width(), image.height()), swapped, mostlyHorizontal))
        return false;
    if (mostlyHorizontal)
        drawLineWalk(x0, y0, x1, y1, image.height(),
                     [&](int32_t x, int32_t y) { image.blendPixel(x, y, colour, opacity); });
    else
        drawLineWalk(y0, x0, y1, x1, image.width(),
                     [&](int32_t y, int32_t x) { image.blendPixel(x, y, colour, opacity); });
    return true;
}

bool drawThickLine(CImageTile<CImage32>& image, double x0, double y0, double x1, double y1, uint32_t colour,
                   uint8_t opacity)
{
    if (!drawLine(image, x0, y0, x1, y1, colour, opacity))
        return false;
    if (std::fabs(x0 - x1) > std::fabs(y0 - y1))
        return drawLine(image, x0, y0 + 1, x1, y1 + 1, colour, opacity);
    return drawLine(image, x0 + 1, y0, x1 + 1, y1, colour, opacity);
}

} // namespace tolv
