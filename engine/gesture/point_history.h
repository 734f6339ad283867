#pragma once

namespace tolv {

// The two newest smoothed pointer positions in view pixels, which smooth mouse input.
struct TPointHistory {
    double latestX = 0.0;
    double latestY = 0.0;
    double previousX = 0.0;
    double previousY = 0.0;

    void push(double x, double y);
    double distanceTo(double x, double y) const;
    // (x, y) becomes the mean of itself and the latest point.
    void average2(double& x, double& y) const;
    // (x, y) becomes the mean of itself, the latest and the previous point.
    void average3(double& x, double& y) const;
};

} // namespace tolv
