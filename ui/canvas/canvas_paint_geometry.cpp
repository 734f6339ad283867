/*
 * Converts rectangles between device and logical pixels and works out the size, bounds and radii
 * of the brush circle; s is a divisor throughout, so it must not be zero.
 */
#include "ui/canvas/canvas_paint_geometry.h"

#include <cmath>

QRect logicalRepaintRect(const tolv::TRect& device, double s)
{
    return QRect(int(std::floor(device.x / s)), int(std::floor(device.y / s)), int(std::ceil(device.w / s)),
                 int(std::ceil(device.h / s)));
}

tolv::TRect devicePartOfLogical(const QRect& logical, double r)
{
    // The extra pixel makes up for the truncated origin: x 1, width 2 at r 1.5 starts at 1 and
    // must reach 4.5, which width 3 misses and 4 covers.
    return tolv::TRect(int32_t(logical.x() * r), int32_t(logical.y() * r), int32_t(std::ceil(logical.width() * r) + 1),
                       int32_t(std::ceil(logical.height() * r) + 1));
}

int brushCircleDiameter(double size, double zoom, double s)
{
    const double scaled = size * zoom / s;
    // Halves round away from zero, then an even result grows by one so the circle has a centre
    // pixel: 10 becomes 11, 0 becomes 1.
    int d = int(scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5));
    if (d % 2 == 0)
        ++d;
    return d;
}

tolv::TRect brushCircleRect(double centreX, double centreY, int d)
{
    tolv::TRect r(int32_t(centreX) - d / 2, int32_t(centreY) - d / 2, d, d);
    r.inflate(8, 8);
    return r;
}

TBrushCircleRadii brushCircleRadii(double size, double zoom, double s)
{
    TBrushCircleRadii radii;
    // Truncation comes before the division: size 5, zoom 1, s 2 gives 2 / 2 = 1, enough for black
    // but not for white.
    const double radius = int(zoom * size * 0.5) / s;
    if (radius < 1.0)
        return radii;
    radii.black = radius;
    if (radius - 1.0 >= 1.0)
        radii.white = radius - 1.0;
    return radii;
}
