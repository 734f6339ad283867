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
// each returns false when nothing is left to draw. clipRect is inline: every dab clips its square.
inline bool clipRect(int32_t width, int32_t height, TRect& r)
{
    // 64-bit sums: a huge rectangle must not wrap around and pass as visible.
    const int64_t right = int64_t(r.x) + r.w;
    const int64_t bottom = int64_t(r.y) + r.h;
    if (r.w <= 0 || r.h <= 0 || r.x >= width || r.y >= height || right <= 0 || bottom <= 0)
        return false;
    int64_t x = r.x, y = r.y, w = r.w, h = r.h;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (x + w > width)
        w = width - x;
    if (y + h > height)
        h = height - y;
    r = TRect(int32_t(x), int32_t(y), int32_t(w), int32_t(h));
    return true;
}

bool clipBlit(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, TBlitRect& b);
bool clipStretch(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, TStretchRect& s);
// Clips only the major axis of the line; the drawing code still tests every pixel it plots.
bool clipLine(double& x1, double& y1, double& x2, double& y2, const TRect& r, bool& swapped, bool& mostlyHorizontal);

} // namespace tolv
