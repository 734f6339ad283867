/*
 * Trims copies and lines to the areas they may touch. clipBlit works in whole pixels and
 * clipStretch in doubles with a fixed source step per destination pixel; both move source and
 * destination together so that the mapping between them holds. clipLine cuts a line along its
 * longer axis only. A false result means there is nothing to draw, and after one clipBlit leaves
 * its rectangle unchanged while clipStretch may have altered it.
 */
#include "engine/geometry/clip.h"

#include <cmath>
#include <utility>

#include "engine/geometry/fractional_part.h"

namespace tolv {

bool clipBlit(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, TBlitRect& b)
{
    // 64-bit copies keep sums such as dx + w from overflowing with extreme 32-bit input.
    int64_t sx = b.sx, sy = b.sy, w = b.w, h = b.h, dx = b.dx, dy = b.dy;
    if (!(dx + w > 0 && dy + h > 0 && dx < dstWidth && dy < dstHeight && sx < srcWidth && sy < srcHeight && sx + w >= 0
          && sy + h >= 0))
        return false;
    if (sx + w >= srcWidth)
        w = srcWidth - sx;
    if (sy + h >= srcHeight)
        h = srcHeight - sy;
    // Source pixels before the edge are skipped in the destination as well: sx = -3, w = 10, dx =
    // 5 becomes sx = 0, w = 7, dx = 8.
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    if (dx + w > dstWidth)
        w = dstWidth - dx;
    if (dy + h > dstHeight)
        h = dstHeight - dy;
    // The first test lets sx + w == 0 through and the trims can use up the rest, so emptiness is
    // checked again.
    if (w <= 0 || h <= 0)
        return false;
    b = TBlitRect{int32_t(sx), int32_t(sy), int32_t(w), int32_t(h), int32_t(dx), int32_t(dy)};
    return true;
}

bool clipStretch(int32_t srcWidth, int32_t srcHeight, int32_t dstWidth, int32_t dstHeight, TStretchRect& s)
{
    // An empty source can never pass the final test; refusing it here keeps the steps finite.
    if (s.dw <= 0 || s.dh <= 0 || s.sw <= 0 || s.sh <= 0)
        return false;
    // The steps are taken before any trimming, so cutting an edge does not change the scale.
    const double stepX = s.sw / s.dw;
    const double stepY = s.sh / s.dh;
    if (s.sx < 0) {
        // A source overhang is converted to destination pixels: sx = -5 with a step of 0.5 skips
        // 10 of them.
        const double d = -s.sx / stepX;
        s.dx += d;
        s.dw -= d;
        s.sx = 0;
    }
    if (s.sy < 0) {
        const double d = -s.sy / stepY;
        s.dy += d;
        s.dh -= d;
        s.sy = 0;
    }
    if (s.dx < 0) {
        const double d = -s.dx * stepX;
        s.sx += d;
        s.sw -= d;
        s.dw += s.dx;
        s.dx = 0;
    }
    if (s.dy < 0) {
        const double d = -s.dy * stepY;
        s.sy += d;
        s.sh -= d;
        s.dh += s.dy;
        s.dy = 0;
    }
    if (s.dx + s.dw > dstWidth)
        s.dw = dstWidth - s.dx;
    if (s.dy + s.dh > dstHeight)
        s.dh = dstHeight - s.dy;
    // The source end follows from the trimmed dw, not from sw. With sx = 90, dw = 40 and a step of
    // 0.5 it is 110; a source 100 wide is exceeded by 10, so dw loses 20.
    const double overX = s.sx + s.dw * stepX - srcWidth;
    if (overX > 0)
        s.dw -= overX / stepX;
    const double overY = s.sy + s.dh * stepY - srcHeight;
    if (overY > 0)
        s.dh -= overY / stepY;
    // Rounding up keeps a partly covered last pixel.
    s.dw = std::ceil(s.dw);
    s.dh = std::ceil(s.dh);
    if (!(s.dw + s.dx > 0 && s.dh + s.dy > 0 && s.dx < dstWidth && s.dy < dstHeight && s.dw > 0 && s.dh > 0 && s.sw > 0
          && s.sh > 0))
        return false;
    s.stepX = stepX;
    s.stepY = stepY;
    // Moves the source start back to match the whole pixel that contains dx: for dx = 3.25 and a
    // step of 2, sx drops by 0.5. That can go below zero, hence the clamps that follow.
    s.sx -= fractionalPart(s.dx) * stepX;
    s.sy -= fractionalPart(s.dy) * stepY;
    if (s.sx < 0)
        s.sx = 0;
    if (s.sy < 0)
        s.sy = 0;
    return true;
}

bool clipLine(double& x1, double& y1, double& x2, double& y2, const TRect& r, bool& swapped, bool& mostlyHorizontal)
{
    swapped = false;
    mostlyHorizontal = true;
    const double left = r.x, top = r.y, right = double(r.x) + r.w, bottom = double(r.y) + r.h;
    // Rejects only lines with both ends beyond the same side; a diagonal passing outside a corner
    // still gets through.
    if ((x1 < left && x2 < left) || (y1 < top && y2 < top) || (x1 > right && x2 > right)
        || (y1 > bottom && y2 > bottom))
        return false;
    if (std::fabs(x1 - x2) > std::fabs(y1 - y2)) {
        // The ends are ordered so that one cut at each side is enough; swapped tells the caller
        // that the direction was reversed.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            swapped = true;
        }
        const double slope = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
        // With left = 0, a line from (-4,0) to (4,4) has slope 0.5, so its start moves to (0,2).
        if (x1 < left) {
            y1 += (left - x1) * slope;
            x1 = left;
        }
        if (x2 > right) {
            y2 -= (x2 - right) * slope;
            x2 = right;
        }
    } else {
        mostlyHorizontal = false;
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            swapped = true;
        }
        // A single point comes to this branch, where the zero slope avoids dividing by zero.
        const double slope = y2 == y1 ? 0.0 : (x2 - x1) / (y2 - y1);
        if (y1 < top) {
            x1 += (top - y1) * slope;
            y1 = top;
        }
        if (y2 > bottom) {
            x2 -= (y2 - bottom) * slope;
            y2 = bottom;
        }
    }
    // The shorter axis has not been cut, so its coordinates may still lie outside r and the caller
    // has to check them.
    return true;
}

} // namespace tolv
