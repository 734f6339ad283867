/*
 * Draws the line variants of CImage32 beyond the plain drawLine. Two-tone and multi-row lines are
 * repeated drawLine passes at small offsets, thick lines are discs stamped with fillCircle, and
 * drawLineAA splits the opacity at each position between two neighbouring pixels. The thick and
 * the antialiased line first run clipLine, which reports the dominant axis. After that they work
 * in major and minor coordinates, turned back into x and y when a pixel or disc is drawn.
 */
#include "engine/image/image32.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/geometry/clip.h"

namespace tolv {

bool CImage32::fillCircleAA(double cx, double cy, double r, uint32_t colour, uint8_t opacity)
{
    // Written as a negated range so that a NaN radius, which fails every comparison, is refused
    // along with zero, negative and too large ones.
    if (!(r > 0.0 && r <= 1000.0))
        return false;
    return fillCircle(cx, cy, r, colour, opacity, true);
}

bool CImage32::drawLine2px(double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity)
{
    return drawLineTwoTone(x0, y0, x1, y1, colour, colour, opacity);
}

bool CImage32::drawLineTwoTone(double x0, double y0, double x1, double y1, uint32_t colourA, uint32_t colourB,
                               uint8_t opacity)
{
    // The second line is attempted only if the first reports success, and its own result is
    // dropped, so the return value speaks for the first line alone.
    if (!drawLine(x0, y0, x1, y1, colourA, opacity))
        return false;
    // The second tone is shifted across the main direction: a line from (0, 0) to (10, 3) is
    // repeated one row further down, one from (0, 0) to (3, 10) one column to the right. An exact
    // diagonal takes the column shift.
    if (std::fabs(x1 - x0) > std::fabs(y1 - y0))
        drawLine(x0, y0 + 1.0, x1, y1 + 1.0, colourB, opacity);
    else
        drawLine(x0 + 1.0, y0, x1 + 1.0, y1, colourB, opacity);
    return true;
}

namespace {

// Minor positions this far out are outside any image, and their 16.16 form would overflow.
constexpr double overlayLineMinorLimit = 1073741824.0;

// One pass of drawLineAA along the major axis from a to b (clipped, a <= b): plot(major, minor,
// opacity) on the two pixels straddling each position.
template <class Plot>
void drawLineAAWalk(double a, double aMinor, double b, double bMinor, uint8_t opacity, Plot plot)
{
    // A line of a single position has no length to divide by, so its slope is 0.
    const double slope = b == a ? 0.0 : (bMinor - aMinor) / (b - a);
    const int32_t count = int32_t(b) - int32_t(a) + 1;
    const auto step = int64_t(slope * 65536.0);
    auto minor = int64_t(std::floor(aMinor * 65536.0));
    auto major = int32_t(a + 0.5);
    for (int32_t i = 0; i < count; ++i, ++major, minor += step) {
        // f is the way to the next minor pixel, 0 to 255, and the arithmetic shift rounds down to
        // match it below zero too: minor -0.25 is -16384, which gives whole -1 and f 192.
        const auto f = uint32_t(minor & 0xFFFF) >> 8;
        const auto whole = int32_t(minor >> 16);
        // Both shares round down, so together they never exceed opacity: at minor 10.5 with
        // opacity 200, f is 128, pixel 10 gets 99 and pixel 11 gets 100.
        plot(major, whole, uint8_t(opacity * (255 - f) / 255));
        plot(major, whole + 1, uint8_t(opacity * f / 255));
    }
}

// drawLine at each of the offsets, in order, along the y axis (rows) or the x axis (columns).
bool drawLineOffsets(CImage32& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity,
                     bool rows, std::initializer_list<int32_t> offsets)
{
    bool drawn = false;
    for (const int32_t d : offsets) {
        const int32_t dx = rows ? 0 : d;
        const int32_t dy = rows ? d : 0;
        // drawLine stands left of the || so that an earlier success cannot skip a later pass. The
        // result is true if at least one pass reported true.
        drawn = image.drawLine(double(x1) + dx, double(y1) + dy, double(x2) + dx, double(y2) + dy, colour, opacity)
            || drawn;
    }
    return drawn;
}

} // namespace

bool CImage32::drawLine2Rows(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity)
{
    return drawLineOffsets(*this, x1, y1, x2, y2, colour, opacity, true, {0, -1});
}

bool CImage32::drawLine3Rows(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity)
{
    return drawLineOffsets(*this, x1, y1, x2, y2, colour, opacity, true, {1, 0, -1});
}

bool CImage32::drawLine2Cols(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity)
{
    return drawLineOffsets(*this, x1, y1, x2, y2, colour, opacity, false, {0, -1});
}

bool CImage32::drawLine3Cols(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, uint8_t opacity)
{
    return drawLineOffsets(*this, x1, y1, x2, y2, colour, opacity, false, {1, 0, -1});
}

bool CImage32::drawThickLine(double x0, double y0, double x1, double y1, uint32_t colour, double width)
{
    // Checked before the conversions to int32_t below, as converting NaN or infinity to an integer
    // is undefined.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(width))
        return false;
    bool swapped = false;
    bool mostlyHorizontal = true;
    // The parameter width hides the member of the same name, so the image size needs this->
    // throughout this method.
    if (!clipLine(x0, y0, x1, y1, TRect(0, 0, this->width, this->height), swapped, mostlyHorizontal))
        return false;
    // Widths below 1 count as 1, so the radius never drops under 0.5.
    const double w = std::max(1.0, width);
    const double ratio = w / double(std::max(this->width, this->height));
    const double radius = w * 0.5;
    // The clip leaves the start of the major axis first.
    const double majorStart = mostlyHorizontal ? x0 : y0;
    const double majorEnd = mostlyHorizontal ? x1 : y1;
    const double minorStart = mostlyHorizontal ? y0 : x0;
    const double minorEnd = mostlyHorizontal ? y1 : x1;
    const double span = majorEnd - majorStart;
    const double slope = span == 0.0 ? 0.0 : (minorEnd - minorStart) / span;
    const int32_t count = int32_t(majorEnd) - int32_t(majorStart) + 1;
    // Once the width passes a fifth of the longer image side, discs are spaced out instead of
    // stamped at every position: width 50 on a 100-pixel image gives ratio 0.5 and a step of 12.
    // Lines of at most 5 positions keep step 1.
    const int32_t step = ratio > 0.2 && count > 5 ? int32_t((ratio + 1.0) * 8.0) : 1;
    // Alpha is forced to opaque, so the top byte of the colour passed in has no effect.
    const uint32_t paint = colour | 0xff000000u;
    int32_t major = int32_t(majorStart + 0.5);
    double minor = minorStart;
    for (int32_t left = count; left > 0; left -= step) {
        // Only the disc centre is rounded; minor keeps its fraction, so rounding errors do not add
        // up along the line.
        const double disc = std::trunc(minor + 0.5);
        if (mostlyHorizontal)
            fillCircle(major, disc, radius, paint, 255, false);
        else
            fillCircle(disc, major, radius, paint, 255, false);
        major += step;
        minor += slope * step;
    }
    return true;
}

bool CImage32::drawLineAA(double x0, double y0, double x1, double y1, uint32_t colour, uint8_t opacity)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return false;
    bool swapped = false;
    bool mostlyHorizontal = true;
    if (!clipLine(x0, y0, x1, y1, TRect(0, 0, width, height), swapped, mostlyHorizontal))
        return false;
    const double minor0 = mostlyHorizontal ? y0 : x0;
    const double minor1 = mostlyHorizontal ? y1 : x1;
    if (std::fabs(minor0) > overlayLineMinorLimit || std::fabs(minor1) > overlayLineMinorLimit)
        return false;
    // The walk is repeated one pixel further along the minor axis, which makes the line about two
    // pixels wide with soft edges. At minor 10.5 the passes touch pixels 10 and 11, then 11 and
    // 12, so the middle one is blended twice.
    for (int32_t shift = 0; shift < 2; ++shift) {
        const auto plot = [&](int32_t major, int32_t minor, uint8_t o) {
            // A position exactly on a pixel leaves its neighbour a share of 0, which is dropped
            // here instead of being blended.
            if (o == 0)
                return;
            if (mostlyHorizontal)
                blendPixel(major, minor + shift, colour, o);
            else
                blendPixel(minor + shift, major, colour, o);
        };
        if (mostlyHorizontal)
            drawLineAAWalk(x0, y0, x1, y1, opacity, plot);
        else
            drawLineAAWalk(y0, x0, y1, x1, opacity, plot);
    }
    return true;
}

} // namespace tolv
