// Painting primitives shared by every icon: one look (dark ink with a light edge, coloured badges with a
// light and a dark ring) so that the icons read on the white material bar and on any artwork.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <initializer_list>
#include <vector>

class QPainter;

namespace tolv::icons {

inline const QColor kIconInk(0x1f, 0x23, 0x28);
inline const QColor kIconLight(0xff, 0xff, 0xff);

// The parts of one drawing. Parts may overlap: they are banded together and then filled together, so no part's
// band ever covers another part's fill.
using TIconShape = std::vector<QPainterPath>;

// A band of colour around a shape's edge, `width` units wide.
struct TIconBand {
    QColor color;
    double width;
};

// Fills `shape` with `fill` and surrounds it with `bands`, innermost first; bands follow the shape's outline
// with round joins, so thin strokes and sharp tips get an even edge.
void paintBanded(QPainter& painter, const TIconShape& shape, const QColor& fill,
                 std::initializer_list<TIconBand> bands);

// Width of one outline band in units: one unit, but never under 1.5 pixels, so that at 1x a band keeps a core
// of fully covered pixels instead of two half-covered ones.
double bandWidth(const QPainter& painter);

// Dark ink with a light edge of one band: the glyph look of every button icon.
void paintInk(QPainter& painter, const TIconShape& shape);

// A coloured badge with a light band inside a dark band: the look of the marks.
void paintBadge(QPainter& painter, const TIconShape& shape, const QColor& core);

// The area covered by stroking `path` at `width` with round caps (flat caps when `flatCaps`).
QPainterPath strokeArea(const QPainterPath& path, double width, bool flatCaps = false);

QPainterPath segmentPath(QPointF from, QPointF to);
QPainterPath discPath(QPointF centre, double radius);

// A filled arrowhead whose tip lies `length` ahead of `base` along `direction` (a unit vector).
QPainterPath arrowHead(QPointF base, QPointF direction, double length, double halfWidth);

} // namespace tolv::icons
