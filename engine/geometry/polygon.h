#pragma once

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"

namespace tolv {

// An outline to fill: points in order (closed only where a builder says so) and the bounding
// rectangle the fills use. Angles are radians; a rotation by a turns (x, y) relative to the
// centre into (x cos a - y sin a, x sin a + y cos a). Curved outlines get one point per 8 pixels
// of arc within per-shape bounds. Every builder first empties the points.
struct TPolygon {
    TPointList points;
    TRect bounds;

    // The ellipse of radii w / 2 and h / 2 about (cx, cy), rotated by a: 32..512 points.
    void setEllipse(double cx, double cy, double w, double h, double a);
    // A rectangle centred at (cx, cy) with corners of radius min(w, h) / 2 x ratio, clockwise
    // on a y-down canvas from the top edge: 8 + 4 (c - 1) points, c = 16..256 per corner. A ratio
    // of 0 gives the plain rectangle with its corners repeated.
    void setRoundRect(double cx, double cy, double w, double h, double ratio);
    void setRoundRectRotated(double cx, double cy, double w, double h, double a, double ratio);
    // Corners top-left, top-right, bottom-right, bottom-left, rotated about the centre.
    void setRectRotated(double cx, double cy, double w, double h, double a);
    // The eight handle points, numbered as the handles: 0 top-left, 1 top, 2 top-right, 3 right,
    // 4 bottom-right, 5 bottom, 6 bottom-left, 7 left.
    void setRectHandlesRotated(double cx, double cy, double w, double h, double a);
    // The closed band of the width around an open polyline: out along one side and back along the
    // other, 2n points, mitred at the inner vertices. Fewer than 2 points leave the polygon as it was.
    void setThickPolyline(const TPointList& line, double width);
    // The same around a closed outline whose last point repeats the first, mitred at every vertex.
    // Fewer than 4 points leave the polygon empty.
    void setThickOutline(const TPointList& outline, double width);
    // The thick outline of the closed hexagon (cx - hw, cy - hh), (cx, cy - 2hh), (cx + hw, cy - hh),
    // (cx + hw, cy + hh), (cx, cy + 2hh), (cx - hw, cy + hh).
    void setHexagonOutline(double cx, double cy, double hw, double hh, double width);
    // A quadrilateral of half-width r0 at (x0, y0) and r1 at (x1, y1).
    void setTaperedSegment(double x0, double y0, double r0, double x1, double y1, double r1);
    // A triangle with a base of half-width r at (x0, y0) and its tip at (x1, y1).
    void setWedge(double x0, double y0, double x1, double y1, double r);
    // Six points pointed at both ends, of half-width r over the part of the segment of the
    // length (a fraction) about the centre (a fraction), shifted to lie within the segment.
    void setSpindle(double x0, double y0, double x1, double y1, double r, double centre, double length);
    // Appends a copy of the first point; nothing for an empty polygon.
    void close();

private:
    void rotateAbout(double cx, double cy, double a);
};

} // namespace tolv
