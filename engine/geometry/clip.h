#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

// Source and destination of a rectangle copy between two images.
struct TBlitRect {
    int32_t sx = 0;
    int32_t sy = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

// Source and destination of a scaled copy; the clip fills in the two steps.
struct TStretchRect {
    double sx = 0;
    double sy = 0;
    double sw = 0;
    double sh = 0;
    double dx = 0;
    double dy = 0;
    double dw = 0;
    double dh = 0;
    double stepX = 0;
    double stepY = 0;
};

// Every rectangle, blit, stretch and line operation of the images clips through these first;
// each returns false when nothing is left to draw.
bool clipRect(int32_t width, int32_t height, TRect& r);
bool clipBlit(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, TBlitRect& b);
bool clipStretch(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, TStretchRect& s);
// Clips only the major axis of the line; the drawing code still tests every pixel it plots.
bool clipLine(double& x1, double& y1, double& x2, double& y2, const TRect& r, bool& swapped, bool& mostlyHorizontal);

} // namespace tolv
