#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolv {

// Bending a point path by dragging one of its points to (tx, ty). The points are any type with
// x and y; other members (a stroke's width) are kept. out receives the whole path.
//
// An interior point k (0 < k < n - 1, n >= 3) pulls the interior points along with it: point i
// moves by (T - P[k]) x w(i), w rising as a quarter sine from the first point to k and falling
// from k towards the last (sin(i / k x pi / 2) before k, sin((1 - (i - k) / (n - k)) x pi / 2)
// after it); the ends stay.
//
// An end point drags the whole path about the other end F: stretched along the axis F -> P[k]
// by |T - F| / |P[k] - F| (0 when P[k] is on F), unchanged across it, then turned about F by
// the angle from P[k] - F to T - F.
template <class Point>
void dragPathPoint(const std::vector<Point>& points, size_t k, double tx, double ty, std::vector<Point>& out)
{
    out = points;
    const size_t n = points.size();
    if (k >= n)
        return;
    const double pi = std::acos(-1.0);
    if (k > 0 && k + 1 < n) {
        const double dx = tx - points[k].x;
        const double dy = ty - points[k].y;
        for (size_t i = 1; i + 1 < n; ++i) {
            double w = 1.0;
            if (i < k)
                w = std::sin(double(i) / double(k) * pi / 2.0);
            else if (i > k)
                w = std::sin((1.0 - double(i - k) / double(n - k)) * pi / 2.0);
            out[i].x = points[i].x + dx * w;
            out[i].y = points[i].y + dy * w;
        }
        return;
    }
    const Point& fixed = points[k == 0 ? n - 1 : 0];
    const double ax = points[k].x - fixed.x;
    const double ay = points[k].y - fixed.y;
    const double length = std::hypot(ax, ay);
    const double ratio = length > 0.0 ? std::hypot(tx - fixed.x, ty - fixed.y) / length : 0.0;
    const double ux = length > 0.0 ? ax / length : 1.0;
    const double uy = length > 0.0 ? ay / length : 0.0;
    const double turn = std::atan2(ty - fixed.y, tx - fixed.x) - std::atan2(ay, ax);
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    for (size_t i = 0; i < n; ++i) {
        const double qx = points[i].x - fixed.x;
        const double qy = points[i].y - fixed.y;
        const double along = (qx * ux + qy * uy) * ratio;
        const double across = qy * ux - qx * uy;
        const double rx = along * ux - across * uy;
        const double ry = along * uy + across * ux;
        out[i].x = fixed.x + rx * c - ry * s;
        out[i].y = fixed.y + rx * s + ry * c;
    }
}

// The box (left, top)-(right, bottom) with the side or corner of the handle moved to (x, y):
// 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left.
// A side dragged past the opposite one flips the box, so that w and h stay positive.
inline void dragBoxHandle(double left, double top, double right, double bottom, int32_t handle, double x, double y,
                          double& outX, double& outY, double& outW, double& outH)
{
    switch (handle) {
    case 0:
        left = x;
        top = y;
        break;
    case 1:
        top = y;
        break;
    case 2:
        right = x;
        top = y;
        break;
    case 3:
        right = x;
        break;
    case 4:
        right = x;
        bottom = y;
        break;
    case 5:
        bottom = y;
        break;
    case 6:
        left = x;
        bottom = y;
        break;
    case 7:
        left = x;
        break;
    default:
        break;
    }
    outX = std::fmin(left, right);
    outY = std::fmin(top, bottom);
    outW = std::fabs(right - left);
    outH = std::fabs(bottom - top);
}

} // namespace tolv
