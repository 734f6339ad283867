/*
 * Builds the outlines of ellipses, rectangles, thick lines and tapered marks in one list of
 * points. Shapes with an angle are laid out upright first and turned about their centre by
 * rotateAbout as the last step. Round shapes take their point count from the length of arc, within
 * limits. Stroked shapes offset the line by half the width to both sides and store the second side
 * backwards, so that the list runs round the band. The setters do not repeat the first point at
 * the end; close does that.
 */
#include "engine/geometry/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/numeric.h"
#include "engine/geometry/polygon_offset.h"

namespace tolv {

namespace {

constexpr double kPolygonArcStep = 8.0; // pixels of arc per point
constexpr double kPolygonEllipseMin = 32;
constexpr double kPolygonEllipseMax = 512;
constexpr double kPolygonCornerMin = 16;
constexpr double kPolygonCornerMax = 256;

// Point counts from a length of arc, truncated, then held to lo..hi (a count that is not a number
// takes lo).
int32_t polygonArcCount(double arc, double lo, double hi)
{
    // Limited while still a double, so that a huge arc cannot overflow the conversion to int32_t.
    return int32_t(clampReal(std::trunc(arc / kPolygonArcStep), lo, hi));
}

// The unit normal of p0 -> p1 (its direction turned by +pi/2).
TPoint2 polygonUnitNormal(const TPoint2& p0, const TPoint2& p1)
{
    return segmentOffset(p0, p1, 1.0);
}

} // namespace

void TPolygon::rotateAbout(double cx, double cy, double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (TPoint2& p : points) {
        // Both offsets are taken before p is overwritten, since each new coordinate needs the two
        // old ones.
        const double x = p.x - cx;
        const double y = p.y - cy;
        p = TPoint2{cx + x * c - y * s, cy + x * s + y * c};
    }
}

void TPolygon::setEllipse(double cx, double cy, double w, double h, double a)
{
    points.clear();
    const double rx = w / 2;
    const double ry = h / 2;
    // The larger radius decides, so a flat ellipse gets the points of its enclosing circle: w =
    // 200 and h = 100 give an arc of 628.3 and 78 points.
    const int32_t n = polygonArcCount(std::max(rx, ry) * 2 * std::numbers::pi, kPolygonEllipseMin, kPolygonEllipseMax);
    points.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        // i stops at n - 1, one step short of the full turn, so the first point is not stored
        // twice.
        const double t = 2 * std::numbers::pi * i / n;
        points.push_back(TPoint2{cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    rotateAbout(cx, cy, a);
}

void TPolygon::setRoundRect(double cx, double cy, double w, double h, double ratio)
{
    points.clear();
    // ratio is a share of the largest radius that fits: 1 makes the shorter sides fully round, 0
    // puts the points of each corner on the corner itself.
    const double r = std::min(w, h) / 2 * ratio;
    // c is the number of arc steps per corner. A radius of 100 has a quarter arc of 157.1, which
    // gives 19 steps and 18 points between the edge points.
    const int32_t c = polygonArcCount(r * 2 * std::numbers::pi / 4, kPolygonCornerMin, kPolygonCornerMax);
    const double L = cx - w / 2, R = cx + w / 2, T = cy - h / 2, B = cy + h / 2;
    // Eight edge points plus c - 1 inner points for each of the four corners.
    points.reserve(size_t(8 + 4 * (c - 1)));
    // One corner: the points strictly between its two edge points, at quarter-arc angles s.
    auto corner = [&](auto at) {
        for (int32_t i = 1; i < c; ++i) {
            const double s = double(i) / c * std::numbers::pi / 2;
            points.push_back(at(std::sin(s), std::cos(s)));
        }
    };
    points.push_back({L + r, T});
    points.push_back({R - r, T});
    // Each corner formula gives the edge point pushed before it at s = 0 and the one pushed after
    // it at s = pi / 2. Swapping sine and cosine in one of them would run that arc backwards and
    // make the outline cross itself.
    corner([&](double sn, double cs) { return TPoint2{R - r + r * sn, T + r - r * cs}; });
    points.push_back({R, T + r});
    points.push_back({R, B - r});
    corner([&](double sn, double cs) { return TPoint2{R - r + r * cs, B - r + r * sn}; });
    points.push_back({R - r, B});
    points.push_back({L + r, B});
    corner([&](double sn, double cs) { return TPoint2{L + r - r * sn, B - r + r * cs}; });
    points.push_back({L, B - r});
    points.push_back({L, T + r});
    corner([&](double sn, double cs) { return TPoint2{L + r - r * cs, T + r - r * sn}; });
}

void TPolygon::setRoundRectRotated(double cx, double cy, double w, double h, double a, double ratio)
{
    setRoundRect(cx, cy, w, h, ratio);
    rotateAbout(cx, cy, a);
}

void TPolygon::setRectRotated(double cx, double cy, double w, double h, double a)
{
    const double L = cx - w / 2, R = cx + w / 2, T = cy - h / 2, B = cy + h / 2;
    points = {{L, T}, {R, T}, {R, B}, {L, B}};
    rotateAbout(cx, cy, a);
}

void TPolygon::setRectHandlesRotated(double cx, double cy, double w, double h, double a)
{
    const double L = cx - w / 2, R = cx + w / 2, T = cy - h / 2, B = cy + h / 2;
    // Starts at the top-left corner with corners at even and side middles at odd places, the same
    // numbering as the handles of dragBoxHandle.
    points = {{L, T}, {cx, T}, {R, T}, {R, cy}, {R, B}, {cx, B}, {L, B}, {L, cy}};
    rotateAbout(cx, cy, a);
}

void TPolygon::setThickPolyline(const TPointList& line, double width)
{
    const size_t n = line.size();
    // A single point has no direction to offset from; the polygon then keeps the points it had.
    if (n < 2)
        return;
    // line must not be this polygon's own list, which is overwritten here before it is read.
    points.assign(2 * n, TPoint2{});
    const double d[2] = {width / 2, -width / 2};
    for (int side = 0; side < 2; ++side) {
        for (size_t j = 0; j < n; ++j) {
            TPoint2 p;
            if (j == 0) {
                // The two ends have one neighbour, so they are offset square to their only
                // segment; inner points use the mitre of both segments.
                const TPoint2 o = segmentOffset(line[0], line[1], d[side]);
                p = TPoint2{line[0].x + o.x, line[0].y + o.y};
            } else if (j + 1 == n) {
                const TPoint2 o = segmentOffset(line[n - 2], line[n - 1], d[side]);
                p = TPoint2{line[j].x + o.x, line[j].y + o.y};
            } else {
                p = mitrePoint(line[j - 1], line[j], line[j + 1], d[side]);
            }
            // With n = 3 the first side fills 0, 1, 2 and the second 5, 4, 3, so consecutive
            // points stay neighbours on the band's edge.
            points[side == 0 ? j : 2 * n - 1 - j] = p;
        }
    }
}

void TPolygon::setThickOutline(const TPointList& outline, double width)
{
    points.clear();
    const size_t n = outline.size();
    // The smallest closed outline is a triangle, which takes four points because the first is
    // repeated.
    if (n < 4)
        return;
    points.assign(2 * n, TPoint2{});
    const double d[2] = {width / 2, -width / 2};
    for (int side = 0; side < 2; ++side) {
        for (size_t j = 0; j < n; ++j) {
            // The last point repeats the first: the first's predecessor is the one before it,
            // the last's successor the second point.
            const TPoint2& prev = j == 0 ? outline[n - 2] : outline[j - 1];
            const TPoint2& next = j + 1 == n ? outline[1] : outline[j + 1];
            // The first and last points share both neighbours, so their mitres coincide and the
            // band meets without a gap.
            points[side == 0 ? j : 2 * n - 1 - j] = mitrePoint(prev, outline[j], next, d[side]);
        }
    }
}

void TPolygon::setHexagonOutline(double cx, double cy, double hw, double hh, double width)
{
    // Seven points, the last repeating the first as setThickOutline expects. The tips lie 2 * hh
    // above and below the centre and the upright sides span hh each way.
    const TPointList hexagon = {{cx - hw, cy - hh}, {cx, cy - 2 * hh},  {cx + hw, cy - hh}, {cx + hw, cy + hh},
                                {cx, cy + 2 * hh},  {cx - hw, cy + hh}, {cx - hw, cy - hh}};
    setThickOutline(hexagon, width);
}

void TPolygon::setTaperedSegment(double x0, double y0, double r0, double x1, double y1, double r1)
{
    const TPoint2 u = polygonUnitNormal({x0, y0}, {x1, y1});
    // The two points at the start are followed by those at the end beginning on the same side;
    // another order would cross the long edges.
    points = {{x0 + r0 * u.x, y0 + r0 * u.y},
              {x0 - r0 * u.x, y0 - r0 * u.y},
              {x1 - r1 * u.x, y1 - r1 * u.y},
              {x1 + r1 * u.x, y1 + r1 * u.y}};
}

void TPolygon::setWedge(double x0, double y0, double x1, double y1, double r)
{
    const TPoint2 u = polygonUnitNormal({x0, y0}, {x1, y1});
    points = {{x0 + r * u.x, y0 + r * u.y}, {x0 - r * u.x, y0 - r * u.y}, {x1, y1}};
}

void TPolygon::setSpindle(double x0, double y0, double x1, double y1, double r, double centre, double length)
{
    // centre and length are fractions of the segment. A window that sticks out at one end slides
    // inwards with its length kept, for lengths up to 1: centre 0.1 and length 0.4 give -0.1 to
    // 0.3, moved to 0 to 0.4.
    double lo = centre - length / 2;
    double hi = centre + length / 2;
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const TPoint2 u = polygonUnitNormal({x0, y0}, {x1, y1});
    // Runs from the start along the +r side to the far tip and back along the -r side.
    points = {
        {x0, y0}, {x0 + lo * dx + r * u.x, y0 + lo * dy + r * u.y}, {x0 + hi * dx + r * u.x, y0 + hi * dy + r * u.y},
        {x1, y1}, {x0 + hi * dx - r * u.x, y0 + hi * dy - r * u.y}, {x0 + lo * dx - r * u.x, y0 + lo * dy - r * u.y}};
}

void TPolygon::close()
{
    // Each call appends one more copy, so call it once per shape; an empty list has no first point
    // to copy.
    if (!points.empty())
        points.push_back(points.front());
}

} // namespace tolv
