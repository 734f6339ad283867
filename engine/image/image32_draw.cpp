#include "engine/image/image32.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/clip.h"
#include "engine/geometry/line_walk.h"
#include "engine/geometry/run_clip.h"
#include "engine/pixel/aa_span.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/rows/fill_row32.h"

namespace tolv {

namespace {

// A disc end column as a pixel column, rounded down; ends far outside are pulled in to just
// outside the image, which the run clip then drops, so no conversion overflows.
int32_t drawDiscColumn(double x, int32_t width)
{
    return static_cast<int32_t>(std::clamp(std::floor(x), -1.0, static_cast<double>(width)));
}

} // namespace

bool CImage32::drawHLine(int32_t x1, int32_t x2, int32_t y, uint32_t colour, uint8_t opacity)
{
    int32_t first = 0;
    int32_t count = 0;
    if (!rowInside(y) || !clipRun(x1, x2, width, first, count))
        return false;
    TRowFill fill;
    fill.op = FillOp::normal;
    fill.opacity = opacity;
    fill.value = colour;
    fillRowWithColor(fill, rowWrite(y), first, count);
    return true;
}

bool CImage32::drawHSpanAA(double x1, double x2, int32_t y, uint32_t colour, uint8_t opacity)
{
    if (!rowInside(y))
        return false;
    TRowFill fill;
    fill.opacity = opacity;
    fill.value = colour;
    fillRowAA(fill, rowWrite(y), width, x1, x2);
    return true;
}

bool CImage32::drawVLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour, uint8_t opacity)
{
    int32_t first = 0;
    int32_t count = 0;
    if (!inside(x, 0) || !clipRun(y1, y2, height, first, count))
        return false;
    for (int32_t y = first; y < first + count; ++y) {
        uint32_t* p = pixelPtr(x, y);
        if (!p)
            continue;
        if ((*p >> 24) == 255)
            tolv::blendPixelNormal(pixelBytes(p), pixelBytes(&colour), opacity);
        else
            blendPixelNormalAlpha(pixelBytes(p), pixelBytes(&colour), opacity);
    }
    return true;
}

bool CImage32::drawVSpanAA(int32_t x, double y1, double y2, uint32_t colour, uint8_t opacity)
{
    // The coverage of the end rows comes from the span clipped to the column, as for the
    // horizontal span; rows the span does not cover at all are left alone.
    TAASpan span;
    if (!inside(x, 0) || !aaSpan(y1, y2, height, opacity, span))
        return false;
    for (int32_t y = span.first; y <= span.last; ++y) {
        const uint8_t o = y == span.first ? span.firstOpacity : y == span.last ? span.lastOpacity : opacity;
        if (o != 0)
            blendPixel(x, y, colour, o);
    }
    return true;
}

bool CImage32::drawLine(double x1, double y1, double x2, double y2, uint32_t colour, uint8_t opacity)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    bool swapped = false;
    bool mostlyHorizontal = true;
    if (!clipLine(x1, y1, x2, y2, TRect(0, 0, width, height), swapped, mostlyHorizontal))
        return false;
    if (mostlyHorizontal)
        drawLineWalk(x1, y1, x2, y2, height, [&](int32_t x, int32_t y) { blendPixel(x, y, colour, opacity); });
    else
        drawLineWalk(y1, x1, y2, x2, width, [&](int32_t y, int32_t x) { blendPixel(x, y, colour, opacity); });
    return true;
}

bool CImage32::drawRectOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity)
{
    // Sizes below 2 are drawn as 2, so even an empty rectangle leaves a visible mark.
    const double left = x;
    const double top = y;
    const double right = left + static_cast<double>(int64_t(w) - 1 > 0 ? int64_t(w) - 1 : 1);
    const double bottom = top + static_cast<double>(int64_t(h) - 1 > 0 ? int64_t(h) - 1 : 1);
    // Every edge is drawn; the outline touched the image when any of them did, not only the last.
    const bool topDrawn = drawLine(left, top, right, top, colour, opacity);
    const bool bottomDrawn = drawLine(left, bottom, right, bottom, colour, opacity);
    const bool leftDrawn = drawLine(left, top + 1, left, bottom - 1, colour, opacity);
    const bool rightDrawn = drawLine(right, top + 1, right, bottom - 1, colour, opacity);
    return topDrawn || bottomDrawn || leftDrawn || rightDrawn;
}

bool CImage32::drawBorder(uint32_t colour, uint8_t opacity)
{
    return drawRectOutline(0, 0, width, height, colour, opacity);
}

bool CImage32::fillCircle(double cx, double cy, double r, uint32_t colour, uint8_t opacity, bool antiAlias)
{
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r <= 0.0 || cx + r < 0.0 || cy + r < 0.0
        || cx - r > width || cy - r > height)
        return false;
    const int32_t firstRow = static_cast<int32_t>(std::max(std::trunc(cy - r), 0.0));
    const int32_t lastRow = static_cast<int32_t>(std::min(std::trunc(cy + r), static_cast<double>(height - 1)));
    for (int32_t i = firstRow; i <= lastRow; ++i) {
        const double dy = i - cy;
        const double g = r * r - dy * dy;
        if (g <= 0.0)
            continue;
        const double half = std::sqrt(g);
        if (antiAlias)
            drawHSpanAA(cx - half, cx + half, i, colour, opacity);
        else
            drawHLine(drawDiscColumn(cx - half, width), drawDiscColumn(cx + half, width), i, colour, opacity);
    }
    return true;
}

bool CImage32::drawCircleOutline(int32_t x, int32_t y, double radius, uint32_t colour, uint8_t opacity)
{
    if (!std::isfinite(radius) || radius <= 0.0)
        return true;
    // About one and a half points per pixel of circumference; huge radii are held to a bounded
    // walk, whose points then mostly miss the image anyway. A tiny radius still gets its one point.
    constexpr double threePi = 9.42477796076938;
    constexpr double maxPoints = 4194304.0;
    const int64_t count = std::max<int64_t>(1, int64_t(std::min(radius * threePi, maxPoints)));
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    // One pixel per step along the axis the outline is running on: a point is plotted when that
    // axis changes or the point moves on along it, so that the outline stays one pixel thin.
    enum { axisNone, axisX, axisY } prevAxis = axisNone;
    double prevX = 0.0;
    double prevY = 0.0;
    int64_t firstX = 0;
    int64_t firstY = 0;
    for (int64_t i = 0; i <= count; ++i) {
        const double a = 2.0 * M_PI * double(i) / double(count);
        const double px = cx + std::cos(a) * radius;
        const double py = cy + std::sin(a) * radius;
        const int64_t ix = int64_t(px);
        const int64_t iy = int64_t(py);
        bool plot = i == 0;
        if (i == 0) {
            firstX = ix;
            firstY = iy;
        } else {
            if (ix == firstX && iy == firstY)
                continue;
            const bool onX = std::fabs(px - prevX) > std::fabs(py - prevY);
            const auto axis = onX ? axisX : axisY;
            plot = axis != prevAxis || (onX ? ix != int64_t(prevX) : iy != int64_t(prevY));
            prevAxis = axis;
        }
        prevX = px;
        prevY = py;
        if (plot && ix >= 0 && iy >= 0 && ix < width && iy < height)
            blendPixel(int32_t(ix), int32_t(iy), colour, opacity);
    }
    return true;
}

} // namespace tolv
