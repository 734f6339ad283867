#pragma once

#include <cstdint>
#include <vector>

#include "engine/curve/cubic_curve.h"
#include "engine/geometry/point2.h"

namespace tolv {

// One coordinate of one path segment: start, two controls, end.
using TBezierAxis = TCubicCurve;

// A path of cubic Bezier segments, built by PDF-like operators (brush scripts) or laid smoothly
// through the vertices of a polygon or polyline (lasso, selection and fill commands), and turned
// back into points with a density that follows each segment's length. The two axes live in
// separate arrays so that moving, scaling and evaluating run over plain doubles. One flag per
// operator-made segment marks the start of a subpath (a move); the smoothing calls resize only
// the segments and leave the flags alone.
class TCurvePath {
public:
    TCurvePath() = default;
    TCurvePath(const TCurvePath& other) = default;
    TCurvePath& operator=(const TCurvePath& other) = default;
    void assign(const TCurvePath& other) { *this = other; }

    // Removes every segment and flag and returns to mode 0; the current point stays.
    void clear();
    // clear, and the storage is given back.
    void release();
    void setCurrentPoint(double x, double y);
    // 1 while a script fill evaluates the path: three times as many points per segment.
    void setMode(int32_t mode) { mode_ = mode; }
    int32_t mode() const { return mode_; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

    // Appends a zero segment with its subpath flag; returns its index.
    size_t pushSegment(bool subpathStart);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    // The first control is the current point.
    void curveToV(double x2, double y2, double x3, double y3);
    // The second control is the end point.
    void curveToY(double x1, double y1, double x3, double y3);

    // Both segment arrays get n segments; the flags stay as they are.
    void resizeSegments(size_t n);
    // A closed smooth curve through the points, one segment per point, the last one back to the
    // first; fewer than 3 points change nothing.
    void setClosedPolygon(const TPointList& points, double smoothing);
    // An open smooth curve through the points, n - 1 segments; fewer than 2 points change
    // nothing; two points give a straight segment.
    void setOpenPolyline(const TPointList& points, double smoothing);

    size_t segmentCount() const { return xs_.size(); }
    // int(L / 10) for a five-chord length L above 40, else 5; three times that in mode 1.
    int32_t segmentSteps(size_t i) const;
    // Segment i's points after its start (the start too when the list is empty): only the end
    // of a straight segment, else segmentSteps evenly spaced values of t up to 1.
    void appendSegmentPoints(size_t i, TPointList& points) const;
    void appendPoints(TPointList& points) const;
    // One polyline per subpath; a path that begins with a move gives an empty first polyline.
    void appendSubpaths(std::vector<TPointList>& polylines) const;
    bool pointAt(size_t i, double t, double& x, double& y) const;
    // The distance from (x, y) to the nearest sampled point of the path (engine/geometry/
    // curve_path_nearest.cpp), with its segment and t: six samples a segment first, then the
    // chosen segment at about two samples per pixel of its length; a later sample wins a tie.
    // A path without segments gives 0, segment 0 and t 0.
    double nearestPoint(double x, double y, int32_t& segment, double& t) const;
    // Sum of n chords; 0 for an index out of range.
    double segmentLength(size_t i, int32_t n) const;
    const TBezierAxis* segmentX(size_t i) const { return i < xs_.size() ? &xs_[i] : nullptr; }
    const TBezierAxis* segmentY(size_t i) const { return i < ys_.size() ? &ys_[i] : nullptr; }
    bool hasSubpathStart() const;

    // Every control value moves; the current point does not.
    void translate(double dx, double dy);
    // Translates by minus the mean of all control values per axis; an empty path stays.
    void centreAtOrigin();
    void scale(double sx, double sy);
    // About the origin: (x, y) becomes (x cos a - y sin a, x sin a + y cos a).
    void rotate(double angle);

private:
    bool startsSubpath(size_t i) const { return i < flags_.size() && flags_[i]; }
    // The segment from a to b with end tangents from the neighbours (pa before a, pb after b),
    // each of half the segment's length, pulled in by factor.
    void setSmoothSegment(size_t i, const TPoint2& pa, const TPoint2& a, const TPoint2& b, const TPoint2& pb,
                          double factor);

    int32_t mode_ = 0;
    double currentX_ = 0;
    double currentY_ = 0;
    std::vector<TBezierAxis> xs_;
    std::vector<TBezierAxis> ys_;
    std::vector<bool> flags_;
};

} // namespace tolv
