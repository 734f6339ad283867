/*
 * Turns raw pen samples into the stored points of a stroke and answers positions along them.
 * addPoint averages, filters and appends; positions are then read through segmentAt and pointOn,
 * or through interpolate, which does both for one t. smoothPoint and applyTaperByLength rewrite
 * stored points in place, and the taper needs the whole stroke because it works from the total
 * length and the highest pressure. Without reset between strokes, the old window and points carry
 * over into the next one.
 */
#include "engine/paint/stroke_smoother.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/curve/cubic_curve.h"

namespace tolv {

namespace {

constexpr double kSmootherSplinePull = 0.2;
constexpr int32_t kSmootherUnthinnedPoints = 7;
constexpr int32_t kSmootherFirstCopies = 7;

double smootherDistance(const TStrokePoint& a, const TStrokePoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

bool StrokeSmoother::addPoint(TStrokePoint& p, double zoom, bool force, bool repeatFirst)
{
    // Taken before the correction, so it also follows samples that are dropped below.
    lastRaw_ = p;
    windowSize = std::clamp(windowSize, 0, kMaxWindow);
    if (windowSize > 0) {
        // The first sample fills the window with copies of itself, so the average starts at the
        // pen's own position. With N = 4 it holds 4 copies, then 5 samples, and stays at 5 because
        // the oldest goes from then on.
        do
            window_.push_back(p);
        while (int32_t(window_.size()) < windowSize);
        if (int32_t(window_.size()) > windowSize + 1)
            window_.erase(window_.begin());
        double x = 0, y = 0, pressure = 0;
        for (const TStrokePoint& w : window_) {
            x += w.x;
            y += w.y;
            pressure += w.pressure;
        }
        const double n = double(window_.size());
        p.x = x / n;
        p.y = y / n;
        p.pressure = pressure / n;
    }
    if (!points_.empty()) {
        const TStrokePoint& last = points_.back();
        // Compares corrected positions only, so a change of pressure alone does not keep a point.
        // force does not get past this test; keepDuplicates does.
        if (!keepDuplicates && p.x == last.x && p.y == last.y)
            return false;
        // A point is thinned only when it is close in both time and view distance: at zoom 2, a
        // point 2 canvas pixels and 30 ms away is dropped under the default limits. The seven
        // copies from repeatFirst count as stored points, so the next distinct point still gets in
        // unthinned.
        if (int32_t(points_.size()) > kSmootherUnthinnedPoints && !force && p.time - last.time < thinningTime
            && smootherDistance(last, p) * zoom < thinningDistance)
            return false;
    }
    const bool first = points_.empty();
    points_.push_back(p);
    if (first && repeatFirst)
        points_.insert(points_.end(), kSmootherFirstCopies - 1, p);
    return true;
}

void StrokeSmoother::reset()
{
    window_.clear();
    points_.clear();
    dirty_.clear();
    // The settings and the last raw sample stay. The mode becomes straight although a new object
    // starts with the spline, so a caller wanting another mode sets it after this.
    curveMode = curveStraight;
}

TStrokePoint StrokeSmoother::pointClamped(int32_t i) const
{
    if (points_.empty())
        return TStrokePoint{};
    return points_[size_t(std::clamp(i, 0, int32_t(points_.size()) - 1))];
}

void StrokeSmoother::smoothPoint(int32_t i)
{
    if (i < 0 || i >= int32_t(points_.size()))
        return;
    // Copies are read before the write. At either end the missing neighbour is the point itself: a
    // first x of 0 followed by 3 becomes 1. Going forward through the points, each mean includes
    // the already smoothed previous one.
    const TStrokePoint a = pointClamped(i - 1);
    const TStrokePoint b = pointClamped(i);
    const TStrokePoint c = pointClamped(i + 1);
    TStrokePoint& p = points_[size_t(i)];
    p.x = (a.x + b.x + c.x) / 3.0;
    p.y = (a.y + b.y + c.y) / 3.0;
    p.pressure = (a.pressure + b.pressure + c.pressure) / 3.0;
}

double StrokeSmoother::segmentDistance(const TStrokePoint& a, const TStrokePoint& b) const
{
    // The all-zero start state is a valid entry, as two points at the origin are 0 apart. This
    // const method writes the cache, so two threads must not ask the same object at once.
    if (a.x == distanceFrom_[0] && a.y == distanceFrom_[1] && b.x == distanceFrom_[2] && b.y == distanceFrom_[3])
        return distance_;
    distance_ = smootherDistance(a, b);
    distanceFrom_[0] = a.x;
    distanceFrom_[1] = a.y;
    distanceFrom_[2] = b.x;
    distanceFrom_[3] = b.y;
    return distance_;
}

bool StrokeSmoother::interpolate(int32_t i, double t, double& x, double& y, double& pressure, double& length) const
{
    TSegment segment;
    if (!segmentAt(i, segment))
        return false;
    pointOn(segment, t, x, y, pressure);
    length = segment.length;
    return true;
}

bool StrokeSmoother::segmentAt(int32_t i, TSegment& segment) const
{
    segment.index = i;
    segment.mode = curveMode;
    // Past the last point both ends clamp to the same point, which gives a segment of length 0 in
    // each known mode.
    segment.p0 = pointClamped(i);
    segment.p1 = pointClamped(i + 1);
    const TStrokePoint& p0 = segment.p0;
    const TStrokePoint& p1 = segment.p1;
    switch (curveMode) {
    case curveStraight:
        segment.length = segmentDistance(p0, p1);
        return true;
    case curveSpline: {
        const TStrokePoint before = pointClamped(i - 1);
        const TStrokePoint after = pointClamped(i + 2);
        segment.curveX = TCubicCurve::throughPoints(before.x, p0.x, p1.x, after.x, kSmootherSplinePull);
        segment.curveY = TCubicCurve::throughPoints(before.y, p0.y, p1.y, after.y, kSmootherSplinePull);
        // The length is that of the chord between the points, not of the curve itself.
        segment.length = segmentDistance(p0, p1);
        return true;
    }
    case curveArc: {
        const double a0 = std::atan2(p0.y - arcCenterY, p0.x - arcCenterX);
        const double a1 = std::atan2(p1.y - arcCenterY, p1.x - arcCenterX);
        // The turn takes the short way round: from 170 to -170 degrees the difference is -340,
        // which becomes 20.
        double d = a1 - a0;
        if (d > std::numbers::pi)
            d -= 2 * std::numbers::pi;
        else if (d < -std::numbers::pi)
            d += 2 * std::numbers::pi;
        segment.angle0 = a0;
        segment.turn = d;
        segment.length = std::fabs(d) * arcRadius;
        return true;
    }
    default:
        return false;
    }
}

void StrokeSmoother::arcPointOn(const TSegment& segment, double t, double& x, double& y) const
{
    x = arcCenterX + arcRadius * std::cos(segment.angle0 + segment.turn * t);
    y = arcCenterY + arcRadius * std::sin(segment.angle0 + segment.turn * t);
}

double StrokeSmoother::totalLength() const
{
    double sum = 0;
    for (size_t i = 1; i < points_.size(); ++i)
        sum += smootherDistance(points_[i - 1], points_[i]);
    return sum;
}

double StrokeSmoother::maxPressure() const
{
    double m = 0;
    for (const TStrokePoint& p : points_)
        m = std::max(m, p.pressure);
    return m;
}

void StrokeSmoother::applyTaperByLength(const TTaper& taper)
{
    const size_t n = points_.size();
    if (n < 5)
        return;
    const double total = totalLength();
    // With all points in one place, the division by the total below would be 0 / 0.
    if (total == 0)
        return;
    const double top = maxPressure();
    double run = 0;
    for (size_t i = 0; i < n; ++i) {
        // The running length reaches point i - 1 before the segment into point i is added.
        if (i >= 2)
            run += smootherDistance(points_[i - 2], points_[i - 1]);
        const double t = i == 0 ? 0.0 : run / total;
        double f = 1.0;
        bool shaped = false;
        if (taper.start != 0 && t < taper.start) {
            // With start 0.25 and t 0.125, f is 0.5, which the sine ramp lifts to about 0.71.
            // Where both ramps cover a point, the end ramp replaces this value.
            f = t / taper.start;
            shaped = true;
        }
        if (taper.end != 0 && t > 1.0 - taper.end) {
            f = 1.0 - (t - (1.0 - taper.end)) / taper.end;
            shaped = true;
        }
        if (shaped && taper.curve == 1)
            f = std::sin(f * std::numbers::pi / 2);
        // The point's own pressure is replaced, not scaled: between the ramps f is 1, so every
        // inner point there takes the stroke's highest pressure, held to 1.
        points_[i].pressure = (i == 0 || i + 1 == n) ? 0.0 : std::min(1.0, std::max(0.0, f * top));
    }
}

} // namespace tolv
