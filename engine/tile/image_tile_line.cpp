#include <cmath>

#include "engine/geometry/clip.h"
#include "engine/tile/image_tile.h"
#include "engine/geometry/line_walk.h"

namespace tolv {

template <class TileImage>
bool CImageTile<TileImage>::drawLine(double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity)
    requires isDepth32
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return false;
    bool swapped = false;
    bool mostlyHorizontal = true;
    if (!clipLine(x0, y0, x1, y1, TRect(0, 0, width_, height_), swapped, mostlyHorizontal))
        return false;
    if (mostlyHorizontal)
        drawLineWalk(x0, y0, x1, y1, height_, [&](int32_t x, int32_t y) { blendPixel(x, y, colour, opacity); });
    else
        drawLineWalk(y0, x0, y1, x1, width_, [&](int32_t y, int32_t x) { blendPixel(x, y, colour, opacity); });
    return true;
}

template <class TileImage>
bool CImageTile<TileImage>::drawThickLine(double x0, double y0, double x1, double y1, uint32_t colour,
                                          uint8_t opacity)
    requires isDepth32
{
    if (!drawLine(x0, y0, x1, y1, colour, opacity))
        return false;
    if (std::fabs(x0 - x1) > std::fabs(y0 - y1))
        return drawLine(x0, y0 + 1, x1, y1 + 1, colour, opacity);
    return drawLine(x0 + 1, y0, x1 + 1, y1, colour, opacity);
}

template bool CImageTile<CImage32>::drawLine(double, double, double, double, uint32_t, uint8_t);
template bool CImageTile<CImage32>::drawThickLine(double, double, double, double, uint32_t, uint8_t);

} // namespace tolv
