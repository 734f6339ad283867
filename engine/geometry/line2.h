#pragma once

#include "engine/geometry/point2.h"

namespace tolv {

// The line through A = (x0, y0) and B = (x1, y1): infinite for the crossings and the points at a
// coordinate. It is horizontal when y0 = y1 (a line of two equal points counts as horizontal),
// vertical when x0 = x1 and not horizontal, oblique otherwise.
struct TLine {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    TLine() = default;
    TLine(double ax, double ay, double bx, double by) : x0(ax), y0(ay), x1(bx), y1(by) {}
    TLine(const TPoint2& a, const TPoint2& b) { setPoints(a, b); }

    void setPoints(const TPoint2& a, const TPoint2& b)
    {
        x0 = a.x;
        y0 = a.y;
        x1 = b.x;
        y1 = b.y;
    }

    bool isHorizontal() const { return y0 == y1; }
    bool isVertical() const { return x0 == x1 && !isHorizontal(); }
    double slope() const { return (y1 - y0) / (x1 - x0); }
    // The point at x, for lines that are not vertical; the point at y, for oblique lines.
    TPoint2 pointAtX(double x) const { return TPoint2{x, y0 + (x - x0) * slope()}; }
    TPoint2 pointAtY(double y) const { return TPoint2{x0 + (y - y0) / slope(), y}; }

    // Where the two infinite lines cross, each kind of line handled apart so that horizontal and
    // vertical lines meet exactly. False for parallel lines, and for a crossing too far away to
    // be a number.
    bool intersect(const TLine& other, TPoint2& out) const;
    bool intersectPoint(const TLine& other, TPoint2& out) const { return intersect(other, out); }

    // Whether the point's projection onto the line falls on the segment AB, ends included: the
    // point lies in the band perpendicular to AB between A and B. Every point passes for A = B.
    bool projectsInside(const TPoint2& q) const;
    // The distance from the point to the infinite line and the foot of the perpendicular; for
    // A = B the distance 0 and the foot A.
    void distanceTo(const TPoint2& q, double& distance, double& footX, double& footY) const;
};

} // namespace tolv
