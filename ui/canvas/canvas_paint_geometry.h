#pragma once

#include <QRect>

#include "engine/geometry/rect.h"

// The logical widget rectangle that shows a rectangle of device pixels at pixel ratio s: position
// rounded down, size rounded up.
QRect logicalRepaintRect(const tolv::TRect& device, double s);

// The device part copied for a paint event's logical rectangle: the position truncated, one device
// pixel more than the rounded-up size.
tolv::TRect devicePartOfLogical(const QRect& logical, double r);

// The on-screen diameter of the pointer-following brush circle: size x zoom / s rounded half away
// from zero, raised to the next odd number.
int brushCircleDiameter(double size, double zoom, double s);

// The region a brush circle of diameter d around the centre repaints, 8 pixels of margin around it.
tolv::TRect brushCircleRect(double centreX, double centreY, int d);

// The two radii of the brush circle (black outer, white inner); 0 for a circle not drawn.
struct TBrushCircleRadii {
    double black = 0.0;
    double white = 0.0;
};
TBrushCircleRadii brushCircleRadii(double size, double zoom, double s);
