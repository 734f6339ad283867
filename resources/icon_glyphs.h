// Glyph shapes of the icons, built in icon units (one unit is one pixel at 1x).
#pragma once

#include "resources/icon_paint.h"

#include <initializer_list>

namespace tolv::icons {

// A straight arrow from `tail` to `tip`: a round-capped shaft ending under a filled head.
TIconShape arrowGlyph(QPointF tail, QPointF tip, double width, double headLength, double headHalfWidth);

// An open circle about `centre` with an arrowhead at its end: turning counter-clockwise, the gap at the upper right.
TIconShape rotateGlyph(QPointF centre, double radius, double width, double headLength, double headHalfWidth);

// A mirror axis of dashes through `centre` with a solid triangle on one side and a hollow one on the other,
// both pointing away from the axis. Qt::Vertical mirrors left and right, Qt::Horizontal up and down.
// Everything stays within `half` units of the centre.
TIconShape flipGlyph(QPointF centre, double half, double width, Qt::Orientation axis);

// Two crossing diagonals of `half` units each way from the centre.
TIconShape crossGlyph(QPointF centre, double half, double width);

// A round speech bubble whose tail points at `tailTip`.
TIconShape bubbleGlyph(QPointF centre, double radius, QPointF tailTip);

// The brush list's gear, 12 units: eight teeth around a hub with a hole.
void drawGear(QPainter& p);

// A closed polygon through the points.
QPainterPath polygonPath(std::initializer_list<QPointF> points);

// A pencil lying down and right from its point at `tip`, `length` units long and `width` wide.
TIconShape pencilGlyph(QPointF tip, double length = 21.0, double width = 6.0);

// The outline of `path` as dashes of 2 units with gaps of 2, `width` units wide.
QPainterPath dashedOutline(const QPainterPath& path, double width = 1.5);

// Four arrows out of `centre`, `arm` units long, shafts `width` wide.
TIconShape fourWayGlyph(QPointF centre, double arm, double width);

} // namespace tolv::icons
