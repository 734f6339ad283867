#pragma once

#include <vector>

namespace tolv {

// A piecewise-linear map between positions along a slider, as fractions of its length, and
// parameter values. Both lists ascend; the last position may lie past 1, reached by dragging
// beyond the track's end. Without points a position is its own value.
class SliderCurve {
public:
    void addPoint(double position, double value);
    void clear();
    int pointCount() const { return int(positions_.size()); }

    // px pixels along a track of length pixels; held to the first and last values outside the points.
    double positionToValue(double px, int length) const;
    // The inverse: pixels along the track.
    double valueToPosition(double v, int length) const;

private:
    std::vector<double> positions_;
    std::vector<double> values_;
};

} // namespace tolv
