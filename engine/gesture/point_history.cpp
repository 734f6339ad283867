/*
 * Holds a window of two points that push alone moves on; the distance and averages only read it.
 */
#include "engine/gesture/point_history.h"

#include <cmath>

namespace tolv {

void TPointHistory::push(double x, double y)
{
    // The latest point must be saved before it is overwritten, or both would hold the new one.
    previousX = latestX;
    previousY = latestY;
    latestX = x;
    latestY = y;
}

double TPointHistory::distanceTo(double x, double y) const
{
    return std::hypot(x - latestX, y - latestY);
}

void TPointHistory::average2(double& x, double& y) const
{
    x = (x + latestX) / 2.0;
    y = (y + latestY) / 2.0;
}

void TPointHistory::average3(double& x, double& y) const
{
    x = (x + latestX + previousX) / 3.0;
    y = (y + latestY + previousY) / 3.0;
}

} // namespace tolv
