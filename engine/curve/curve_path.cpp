/*
 * Builds cubic segments either operator by operator, each drawing on from the current point, or
 * all at once through the vertices of a polygon or polyline, and then flattens them into points. A
 * segment sits at the same index in xs_ and ys_, so whatever changes the size of one must change
 * the other. flags_ grows only with the operator calls and can differ in length from the segments,
 * which is why it is read through startsSubpath. Flattening measures a curved segment first and
 * takes its number of points from that length.
 */
#include "engine/curve/curve_path.h"

#include <cmath>

#include "engine/curve/spline_point.h"

namespace tolv {

void TCurvePath::clear()
{
    xs_.clear();
    ys_.clear();
    flags_.clear();
    mode_ = 0;
}

void TCurvePath::release()
{
    // The vectors must be emptied first, as shrink_to_fit can only drop capacity beyond the
    // current size.
    clear();
    xs_.shrink_to_fit();
    ys_.shrink_to_fit();
    flags_.shrink_to_fit();
}

void TCurvePath::setCurrentPoint(double x, double y)
{
    currentX_ = x;
    currentY_ = y;
}

size_t TCurvePath::pushSegment(bool subpathStart)
{
    xs_.emplace_back();
    ys_.emplace_back();
    flags_.push_back(subpathStart);
    return xs_.size() - 1;
}

void TCurvePath::moveTo(double x, double y)
{
    // A move takes up a segment of its own with four equal control values, so it has length 0 and
    // counts in segmentCount.
    const size_t i = pushSegment(true);
    xs_[i] = TBezierAxis(x, x, x, x);
    ys_[i] = TBezierAxis(y, y, y, y);
    setCurrentPoint(x, y);
}

void TCurvePath::lineTo(double x, double y)
{
    const size_t i = pushSegment(false);
    // Both controls sit exactly on the ends, the form that isStraight recognises, so flattening
    // adds just the end point.
    xs_[i] = TBezierAxis(currentX_, currentX_, x, x);
    ys_[i] = TBezierAxis(currentY_, currentY_, y, y);
    setCurrentPoint(x, y);
}

void TCurvePath::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const size_t i = pushSegment(false);
    xs_[i] = TBezierAxis(currentX_, x1, x2, x3);
    ys_[i] = TBezierAxis(currentY_, y1, y2, y3);
    setCurrentPoint(x3, y3);
}

void TCurvePath::curveToV(double x2, double y2, double x3, double y3)
{
    const size_t i = pushSegment(false);
    xs_[i] = TBezierAxis(currentX_, currentX_, x2, x3);
    ys_[i] = TBezierAxis(currentY_, currentY_, y2, y3);
    setCurrentPoint(x3, y3);
}

void TCurvePath::curveToY(double x1, double y1, double x3, double y3)
{
    const size_t i = pushSegment(false);
    xs_[i] = TBezierAxis(currentX_, x1, x3, x3);
    ys_[i] = TBezierAxis(currentY_, y1, y3, y3);
    setCurrentPoint(x3, y3);
}

void TCurvePath::resizeSegments(size_t n)
{
    // Flags left by earlier operator calls apply to the new segments by index, so clear a reused
    // path first if appendSubpaths is to see one unbroken curve.
    xs_.resize(n);
    ys_.resize(n);
}

namespace {

// The direction of (dx, dy) at the given length; zero for a zero length or direction.
TPoint2 curvePathTangent(double dx, double dy, double length)
{
    const double d = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0 || d == 0.0)
        return TPoint2{};
    return TPoint2{dx / d * length, dy / d * length};
}

} // namespace

void TCurvePath::setSmoothSegment(size_t i, const TPoint2& pa, const TPoint2& a, const TPoint2& b, const TPoint2& pb,
                                  double factor)
{
    // The neighbours give only the direction of a tangent; its length comes from this segment, so
    // a distant neighbour cannot stretch the controls. For a = (0, 0), b = (10, 0), pa = (0, -10),
    // half is 5, ta is about (3.54, 3.54), and a factor of 0.7 puts the first control near (2.47,
    // 2.47).
    const double half = pointDistance(a, b) / 2.0;
    const TPoint2 ta = curvePathTangent(b.x - pa.x, b.y - pa.y, half);
    const TPoint2 tb = curvePathTangent(pb.x - a.x, pb.y - a.y, half);
    xs_[i] = TBezierAxis(a.x, a.x + factor * ta.x, b.x - factor * tb.x, b.x);
    ys_[i] = TBezierAxis(a.y, a.y + factor * ta.y, b.y - factor * tb.y, b.y);
}

void TCurvePath::setClosedPolygon(const TPointList& points, double smoothing)
{
    const size_t n = points.size();
    if (n < 3)
        return;
    resizeSegments(n);
    const double factor = 0.7 * smoothing;
    for (size_t k = 0; k < n; ++k)
        setSmoothSegment(k, points[(k + n - 1) % n], points[k], points[(k + 1) % n], points[(k + 2) % n], factor);
}

void TCurvePath::setOpenPolyline(const TPointList& points, double smoothing)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    resizeSegments(n - 1);
    // With two points the factor 0 puts both controls on the ends, so isStraight holds.
    const double factor = n == 2 ? 0.0 : 0.6 * smoothing;
    for (size_t k = 0; k + 1 < n; ++k) {
        const int32_t ik = int32_t(k);
        // At the first and last segment the indices -1 and n fall outside the list, and
        // pathPointExtended supplies the missing neighbour.
        setSmoothSegment(k, pathPointExtended(points, ik - 1), points[k], points[k + 1],
                         pathPointExtended(points, ik + 2), factor);
    }
}

int32_t TCurvePath::segmentSteps(size_t i) const
{
    const double length = segmentLength(i, 5);
    // A length of 39 gives 5 steps, 41 gives int(4.1) = 4, and 100 gives 10, or 30 in mode 1.
    const int32_t steps = length > 40.0 ? int32_t(length / 10.0) : 5;
    return mode_ == 1 ? steps * 3 : steps;
}

void TCurvePath::appendSegmentPoints(size_t i, TPointList& points) const
{
    if (i >= xs_.size())
        return;
    const TBezierAxis& x = xs_[i];
    const TBezierAxis& y = ys_[i];
    // A list that already holds points is taken to end where this segment starts, so the start is
    // not repeated.
    if (points.empty())
        points.push_back(TPoint2{x.p0, y.p0});
    if (x.isStraight() && y.isStraight()) {
        points.push_back(TPoint2{x.p3, y.p3});
        return;
    }
    const int32_t n = segmentSteps(i);
    for (int32_t k = 1; k <= n; ++k) {
        // Dividing afresh for each k makes the last t exactly 1, so the final point is p3 itself
        // and no rounding gap opens before the next segment.
        const double t = double(k) / n;
        points.push_back(TPoint2{x.value(t), y.value(t)});
    }
}

void TCurvePath::appendPoints(TPointList& points) const
{
    for (size_t i = 0; i < xs_.size(); ++i)
        appendSegmentPoints(i, points);
}

void TCurvePath::appendSubpaths(std::vector<TPointList>& polylines) const
{
    polylines.clear();
    // Segments before the first move need a list to go to; an empty path therefore gives one empty
    // polyline.
    polylines.emplace_back();
    for (size_t i = 0; i < xs_.size(); ++i) {
        // The move adds no point itself: the next segment finds an empty list and pushes its own
        // start.
        if (startsSubpath(i))
            polylines.emplace_back();
        else
            appendSegmentPoints(i, polylines.back());
    }
}

bool TCurvePath::pointAt(size_t i, double t, double& x, double& y) const
{
    if (i >= xs_.size())
        return false;
    x = xs_[i].value(t);
    y = ys_[i].value(t);
    return true;
}

double TCurvePath::segmentLength(size_t i, int32_t n) const
{
    return i < xs_.size() ? bezierLength(xs_[i], ys_[i], n) : 0.0;
}

bool TCurvePath::hasSubpathStart() const
{
    for (size_t i = 0; i < xs_.size(); ++i) {
        if (startsSubpath(i))
            return true;
    }
    return false;
}

void TCurvePath::translate(double dx, double dy)
{
    for (TBezierAxis& x : xs_)
        x.offset(dx);
    for (TBezierAxis& y : ys_)
        y.offset(dy);
}

void TCurvePath::centreAtOrigin()
{
    if (xs_.empty())
        return;
    double sumX = 0;
    double sumY = 0;
    for (size_t i = 0; i < xs_.size(); ++i) {
        sumX += xs_[i].p0 + xs_[i].p1 + xs_[i].p2 + xs_[i].p3;
        sumY += ys_[i].p0 + ys_[i].p1 + ys_[i].p2 + ys_[i].p3;
    }
    // Four control values per segment; a joint shared by two segments is counted in both.
    const double count = 4.0 * double(xs_.size());
    translate(-sumX / count, -sumY / count);
}

void TCurvePath::scale(double sx, double sy)
{
    for (TBezierAxis& x : xs_)
        x = TBezierAxis(x.p0 * sx, x.p1 * sx, x.p2 * sx, x.p3 * sx);
    for (TBezierAxis& y : ys_)
        y = TBezierAxis(y.p0 * sy, y.p1 * sy, y.p2 * sy, y.p3 * sy);
}

void TCurvePath::rotate(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (size_t i = 0; i < xs_.size(); ++i) {
        TBezierAxis& x = xs_[i];
        TBezierAxis& y = ys_[i];
        double* px[4] = {&x.p0, &x.p1, &x.p2, &x.p3};
        double* py[4] = {&y.p0, &y.p1, &y.p2, &y.p3};
        for (int32_t k = 0; k < 4; ++k) {
            // Both old values are read before either is written, since the new y still needs the
            // old x.
            const double ox = *px[k];
            const double oy = *py[k];
            *px[k] = ox * c - oy * s;
            *py[k] = ox * s + oy * c;
        }
    }
}

} // namespace tolv
