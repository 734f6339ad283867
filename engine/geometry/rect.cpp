/*
 * Does rectangle arithmetic: grid alignment, clipping, intersection, splitting one rectangle
 * around another, aspect fitting and a growing double-precision box. Where a left or top edge
 * moves alone, the size is corrected by the same distance, so the opposite edge stays put before
 * any rounding or clipping.
 */
#include "engine/geometry/rect.h"

#include "engine/base/numeric.h"

#include <algorithm>
#include <cmath>

namespace tolv {

void TRect::alignOut(int32_t ax, int32_t ay)
{
    if (isNull())
        return;
    if (ax > 0) {
        const int32_t nx = floorToMultiple(x, ax);
        // The size must be computed while x still holds the old edge. With x = 5, w = 10 and ax =
        // 8, nx is 0 and w becomes 15 rounded up to 16, which still covers the old right edge at
        // 15.
        w = ceilToMultiple(w + x - nx, ax);
        x = nx;
    }
    if (ay > 0) {
        const int32_t ny = floorToMultiple(y, ay);
        h = ceilToMultiple(h + y - ny, ay);
        y = ny;
    }
}

void TRect::inflate(int32_t dx, int32_t dy)
{
    // A null rectangle has no position, so growing it would create an area around the origin.
    if (isNull())
        return;
    x -= dx;
    w += 2 * dx;
    y -= dy;
    h += 2 * dy;
}

void TRect::divide(int32_t n)
{
    if (n == 0)
        return;
    x /= n;
    y /= n;
    w /= n;
    h /= n;
}

void TRect::clipToSize(int32_t width, int32_t height)
{
    // The part left of 0 is cut off: x = -3, w = 10 becomes x = 0, w = 7.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    if (x >= width)
        w = 0;
    if (y >= height)
        h = 0;
    if (x + w > width)
        w = width - x;
    if (y + h > height)
        h = height - y;
    // The steps above can leave negative sizes: x = -10, w = 4 gives w = -6, and x = 12 with width
    // 10 gives w = -2. Both end as 0.
    w = std::max(w, 0);
    h = std::max(h, 0);
}

bool TRect::subtract(const TRect& b, std::vector<TRect>& list, int& code) const
{
    const TRect& a = *this;
    // Tested before equality, so two null rectangles give code 0 and one appended piece rather
    // than code 1.
    if (b.isNull()) {
        list.push_back(a);
        code = 0;
        return true;
    }
    if (b.equals(a)) {
        code = 1;
        return false;
    }
    const int32_t aRight = a.x + a.w;
    const int32_t aBottom = a.y + a.h;
    const int32_t bRight = b.x + b.w;
    const int32_t bBottom = b.y + b.h;
    if (bBottom < a.y || bRight < a.x || aBottom < b.y || aRight < b.x) {
        list.push_back(a);
        code = 2;
        return true;
    }

    // Candidate pieces for the cases below, computed before the case is known, so those not chosen
    // may have negative sizes. The Upper pieces run from the top of a to the bottom of b, the
    // Lower ones from the top of b to the bottom of a.
    const TRect top(a.x, a.y, a.w, b.y - a.y);
    const TRect bottom(a.x, bBottom, a.w, aBottom - bBottom);
    const TRect leftStrip(a.x, a.y, b.x - a.x, a.h);
    const TRect rightStrip(bRight, a.y, aRight - bRight, a.h);
    const TRect leftLower(a.x, b.y, b.x - a.x, aBottom - b.y);
    const TRect rightLower(bRight, b.y, aRight - bRight, aBottom - b.y);
    const TRect leftUpper(a.x, a.y, b.x - a.x, bBottom - a.y);
    const TRect rightUpper(bRight, a.y, aRight - bRight, bBottom - a.y);
    const TRect topLeft(a.x, a.y, bRight - a.x, b.y - a.y);
    const TRect bottomLeft(a.x, bBottom, bRight - a.x, aBottom - bBottom);
    const TRect topRight(b.x, a.y, aRight - b.x, b.y - a.y);
    const TRect bottomRight(b.x, bBottom, aRight - b.x, aBottom - bBottom);

    // Right and bottom edges are exclusive here, so a b flush with the right edge of a has its
    // right corners outside. For a = (0, 0, 10, 10) and b = (4, 2, 6, 3) only tl and bl hold.
    const bool tl = a.contains(b.x, b.y);
    const bool tr = a.contains(bRight, b.y);
    const bool bl = a.contains(b.x, bBottom);
    const bool br = a.contains(bRight, bBottom);

    auto append = [&list, &code](int c, std::initializer_list<TRect> pieces) {
        list.insert(list.end(), pieces);
        code = c;
        return true;
    };
    if (tl && tr && bl && br)
        return append(3, {a});
    // With a = (0, 0, 10, 10) and b = (3, 6, 4, 8) the pieces are (0, 0, 10, 6), (0, 6, 3, 4) and
    // (7, 6, 3, 4): 84 cells, which is 100 less the 16 covered.
    if (tl && tr)
        return append(4, {top, leftLower, rightLower});
    if (bl && br)
        return append(4, {bottom, leftUpper, rightUpper});
    if (tl && bl)
        return append(4, {leftStrip, topRight, bottomRight});
    if (tr && br)
        return append(4, {rightStrip, topLeft, bottomLeft});
    // The pairs were tried first, so from here on a corner that matches is the only one inside.
    if (bl)
        return append(5, {bottom, leftUpper});
    if (br)
        return append(5, {bottom, rightUpper});
    if (tr)
        return append(5, {top, rightLower});
    if (tl)
        return append(5, {top, leftLower});
    if (a.y < b.y)
        return append(6, {top});
    if (bBottom < aBottom)
        return append(6, {bottom});
    if (a.x < b.x)
        return append(6, {leftStrip});
    if (bRight < aRight)
        return append(6, {rightStrip});
    return append(7, {a});
}

void TRect::rotatedSize(double angle, double& outWidth, double& outHeight) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double hw = w / 2.0;
    const double hh = h / 2.0;
    // Corners are taken relative to the centre, so x and y play no part and the box is twice the
    // farthest reach on each axis. A 4 x 2 rectangle at a quarter turn gives about 2 x 4.
    const double corners[4][2] = {{hw, hh}, {hw, -hh}, {-hw, -hh}, {-hw, hh}};
    outWidth = 0.0;
    outHeight = 0.0;
    for (const auto& p : corners) {
        const double rx = p[0] * c - p[1] * s;
        const double ry = p[1] * c + p[0] * s;
        outWidth = std::max(outWidth, 2.0 * std::fabs(rx));
        outHeight = std::max(outHeight, 2.0 * std::fabs(ry));
    }
}

namespace {

// One axis of an intersection; the start and length stay 0 when the spans do not meet.
void rectIntersectAxis(int32_t aStart, int32_t aLen, int32_t bStart, int32_t bLen, int32_t& start, int32_t& len)
{
    const bool aFirst = aStart < bStart;
    const int32_t end1 = aFirst ? aStart + aLen : bStart + bLen;
    const int32_t start2 = aFirst ? bStart : aStart;
    const int32_t end2 = aFirst ? bStart + bLen : aStart + aLen;
    // Touching spans pass with length 0. Spans 0..10 and 6..14 give start 6 and length min(10, 14)
    // - 6 = 4.
    if (start2 <= end1) {
        start = start2;
        len = std::min(end1, end2) - start2;
    }
}

// Truncating cast that gives 0 for a result no int can hold (0 / 0 from a zero aspect).
int32_t rectTruncate(double v)
{
    // Written as a negation so that NaN, which fails both comparisons, is caught too.
    if (!(v > -2147483648.0 && v < 2147483648.0))
        return 0;
    return static_cast<int32_t>(v);
}

} // namespace

void intersectRect(TRect& out, const TRect& a, const TRect& b)
{
    // Built aside so that out may be one of the inputs.
    TRect r;
    rectIntersectAxis(a.x, a.w, b.x, b.w, r.x, r.w);
    rectIntersectAxis(a.y, a.h, b.y, b.h, r.y, r.h);
    // One axis may have set a start or length although the other found no overlap; clearing makes
    // the result truly null.
    if (r.w == 0 || r.h == 0)
        r.clear();
    out = r;
}

void fitAspect(int32_t w, int32_t h, int32_t aw, int32_t ah, TRect& out)
{
    const double r = ah == 0 ? 1.0 : static_cast<double>(aw) / ah;
    const double s = h == 0 ? 1.0 : static_cast<double>(w) / h;
    // The smaller ratio decides which side is filled: 100 x 50 with aspect 1:1 has s = 2 > r = 1,
    // so the height is kept and the result is 50 x 50.
    if (s <= r)
        out.set(0, 0, w, rectTruncate(w / r));
    else
        out.set(0, 0, rectTruncate(h * r), h);
}

void TRectD::unitePoint(double px, double py)
{
    // The first point leaves a box of size 0, which no longer counts as empty, so later points
    // extend it: (2, 3) then (5, 1) gives x = 2, y = 1, w = 3, h = 2.
    if (isEmpty()) {
        *this = TRectD(px, py, 0.0, 0.0);
        return;
    }
    if (px < x) {
        w += x - px;
        x = px;
    }
    if (py < y) {
        h += y - py;
        y = py;
    }
    if (px > x + w)
        w = px - x;
    if (py > y + h)
        h = py - y;
}

} // namespace tolv
