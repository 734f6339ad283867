#pragma once

#include <cstdint>
#include <vector>

#include "engine/curve/cubic_curve.h"
#include "engine/geometry/rect.h"
#include "engine/paint/stroke_point.h"
#include "engine/paint/taper.h"

namespace tolv {

struct TBrushInfo;

// The stroke input: pen samples are corrected by a moving average over the last N samples,
// thinned in space and time, and kept as the stroke's points, through which the brush engine
// asks for positions by curve mode (0 arc about a centre, 1 spline, 2 straight). It also holds
// the stroke's dirty rectangle.
class StrokeSmoother {
public:
    static constexpr int32_t kMaxWindow = 40;
    enum : int32_t { curveArc = 0, curveSpline = 1, curveStraight = 2 };

    StrokeSmoother() = default;
    StrokeSmoother(const StrokeSmoother&) = delete;
    StrokeSmoother& operator=(const StrokeSmoother&) = delete;

    // The brush record the stroke draws with; not owned.
    TBrushInfo* getBrush() const { return brush_; }
    void setBrush(TBrushInfo* brush) { brush_ = brush; }

    // Corrects the point in place and appends it to the stroke's points; false when it was
    // dropped as a duplicate or as too close in space and time (force keeps it). With
    // repeatFirst the first point of a stroke is stored seven times.
    bool addPoint(TStrokePoint& point, double zoom, bool force, bool repeatFirst);
    // Empties window, points and dirty rectangle; straight curve mode.
    void reset();

    int32_t pointCount() const { return int32_t(points_.size()); }
    // Point i with i held to the points there are; a cleared point when there are none.
    TStrokePoint pointClamped(int32_t i) const;
    // Point i (below pointCount) for a stroke guide to move in place.
    TStrokePoint& pointAt(int32_t i) { return points_[size_t(i)]; }
    // Position and pressure of point i become the mean of points i - 1, i and i + 1.
    void smoothPoint(int32_t i);
    // Position, pressure and segment length at t in 0..1 of the segment from point i to i + 1;
    // false for an unknown curve mode.
    bool interpolate(int32_t i, double t, double& x, double& y, double& pressure, double& length) const;
    // The segment from point i to i + 1 in the current curve mode with all that interpolate works
    // out before t (its points, curves, angles and length), so that the many dabs a walk lays
    // along one segment fetch it once; pointOn then gives what interpolate gives at t.
    struct TSegment {
        int32_t index = 0;
        int32_t mode = curveStraight;
        TStrokePoint p0;
        TStrokePoint p1;
        TCubicCurve curveX;
        TCubicCurve curveY;
        double angle0 = 0;
        double turn = 0;
        double length = 0;
    };
    // False for an unknown curve mode.
    bool segmentAt(int32_t i, TSegment& segment) const;
    void pointOn(const TSegment& segment, double t, double& x, double& y, double& pressure) const
    {
        const TStrokePoint& p0 = segment.p0;
        const TStrokePoint& p1 = segment.p1;
        switch (segment.mode) {
        case curveStraight:
            x = p0.x + (p1.x - p0.x) * t;
            y = p0.y + (p1.y - p0.y) * t;
            break;
        case curveSpline:
            x = segment.curveX.value(t);
            y = segment.curveY.value(t);
            break;
        default:
            arcPointOn(segment, t, x, y);
            break;
        }
        pressure = p0.pressure + (p1.pressure - p0.pressure) * t;
    }
    double totalLength() const;
    double maxPressure() const;
    // Rewrites the pressures of a finished stroke so that it rises and falls over the taper's
    // lengths; the first and last points get 0. Strokes of fewer than 5 points stay.
    void applyTaperByLength(const TTaper& taper);

    TRect& dirtyRect() { return dirty_; }
    const TRect& dirtyRect() const { return dirty_; }
    const TStrokePoint& lastRawPoint() const { return lastRaw_; }

    // Set before every point by the stroke handler.
    int32_t windowSize = 0;        // moving-average window N, held to 0..40 when a point comes
    uint64_t thinningTime = 50;    // milliseconds
    double thinningDistance = 5.0; // view pixels
    bool keepDuplicates = false;
    int32_t curveMode = curveSpline;
    bool pointSmoothing = true;
    // The arc of curve mode 0.
    double arcRadius = 0;
    double arcCenterX = 0;
    double arcCenterY = 0;

private:
    void arcPointOn(const TSegment& segment, double t, double& x, double& y) const;
    // The distance between two points; the brush engine asks for the same segment's length at
    // every dab along it, so the last pair asked for and its length are kept.
    double segmentDistance(const TStrokePoint& a, const TStrokePoint& b) const;

    std::vector<TStrokePoint> window_;
    TRect dirty_;
    std::vector<TStrokePoint> points_;
    TStrokePoint lastRaw_;
    TBrushInfo* brush_ = nullptr;
    mutable double distanceFrom_[4] = {};
    mutable double distance_ = 0.0;
};

} // namespace tolv
