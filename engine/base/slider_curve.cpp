/*
 * Interpolates linearly between two parallel lists, in either direction. Points are appended as
 * given, not sorted, so the caller must add them in ascending order.
 */
#include "engine/base/slider_curve.h"

namespace tolv {

void SliderCurve::addPoint(double position, double value)
{
    positions_.push_back(position);
    values_.push_back(value);
}

void SliderCurve::clear()
{
    positions_.clear();
    values_.clear();
}

namespace {

// Where x falls in the ascending list from: its segment's start, found from the top.
int sliderSegment(const std::vector<double>& from, double x)
{
    // Searching from the top picks the last of equal entries, so the segment found has two
    // different ends and the callers do not divide by zero.
    int i = int(from.size()) - 2;
    while (i > 0 && x < from[size_t(i)])
        --i;
    return i;
}

} // namespace

double SliderCurve::positionToValue(double px, int length) const
{
    const size_t n = positions_.size();
    if (n == 0)
        return px;
    const double t = px / length;
    if (t >= positions_[n - 1])
        return values_[n - 1];
    if (t < positions_[0])
        return values_[0];
    const size_t i = size_t(sliderSegment(positions_, t));
    // With points (0, 0), (0.5, 100), (1, 1000) and length 200, px 150 gives t = 0.75 and 100 +
    // 0.5 * 900 = 550; valueToPosition takes 550 back to 150.
    return values_[i] + (t - positions_[i]) / (positions_[i + 1] - positions_[i]) * (values_[i + 1] - values_[i]);
}

double SliderCurve::valueToPosition(double v, int length) const
{
    const size_t n = values_.size();
    if (n == 0)
        return v;
    if (v >= values_[n - 1])
        return length * positions_[n - 1];
    if (v < values_[0])
        return length * positions_[0];
    const size_t i = size_t(sliderSegment(values_, v));
    return length
        * (positions_[i] + (v - values_[i]) / (values_[i + 1] - values_[i]) * (positions_[i + 1] - positions_[i]));
}

} // namespace tolv
