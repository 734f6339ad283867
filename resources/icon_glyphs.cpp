#include "resources/icon_glyphs.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolv::icons {

namespace {

QPointF glyphUnit(QPointF from, QPointF to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    return length > 0.0 ? d / length : QPointF(0.0, -1.0);
}

// Point of the circle at a Qt angle (degrees, counter-clockwise from 3 o'clock, y pointing down).
QPointF glyphCirclePoint(QPointF centre, double radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(std::cos(a), -std::sin(a)) * radius;
}

// The triangle whose edges lie `inset` inside those of `triangle`: scaled about its incentre.
QPolygonF glyphInsetTriangle(const QPolygonF& triangle, double inset)
{
    const QPointF a = triangle[0], b = triangle[1], c = triangle[2];
    const double la = QLineF(b, c).length(), lb = QLineF(c, a).length(), lc = QLineF(a, b).length();
    const double perimeter = la + lb + lc;
    const QPointF incentre = (a * la + b * lb + c * lc) / perimeter;
    const double doubleArea = std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y()));
    const double inradius = doubleArea / perimeter;
    const double k = std::max(0.0, inradius - inset) / inradius;
    QPolygonF inner;
    for (const QPointF& corner : triangle)
        inner << incentre + (corner - incentre) * k;
    return inner;
}

} // namespace

TIconShape arrowGlyph(QPointF tail, QPointF tip, double width, double headLength, double headHalfWidth)
{
    const QPointF direction = glyphUnit(tail, tip);
    const QPointF base = tip - direction * headLength;
    // The shaft runs a little into the head so that no seam shows between them.
    return {strokeArea(segmentPath(tail, base + direction * (headLength * 0.3)), width),
            arrowHead(base, direction, headLength, headHalfWidth)};
}

TIconShape rotateGlyph(QPointF centre, double radius, double width, double headLength, double headHalfWidth)
{
    const double startDegrees = 125.0;
    const double sweepDegrees = 260.0;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, sweepDegrees);
    const double endDegrees = startDegrees + sweepDegrees;
    const double a = endDegrees * std::numbers::pi / 180.0;
    // Tangent of a counter-clockwise turn on screen (y down) at the arc's end.
    const QPointF direction(-std::sin(a), -std::cos(a));
    const QPointF end = glyphCirclePoint(centre, radius, endDegrees);
    return {strokeArea(arc, width),
            arrowHead(end - direction * (headLength * 0.25), direction, headLength, headHalfWidth)};
}

// Two units wide, so that an axis through a whole-unit centre fills whole pixels at 1x instead of blurring
// into two half-covered columns.
constexpr double kFlipDashWidth = 2.0;

TIconShape flipGlyph(QPointF centre, double half, double width, Qt::Orientation axis)
{
    // Drawn for a vertical axis through the origin, then turned for a horizontal one.
    const double gap = half * 0.22;
    const double depth = half * 0.78;
    const double spread = half * 0.9;
    TIconShape shape;
    const int dashes = 4;
    const double dash = 2.0 * half / (2 * dashes - 1);
    for (int i = 0; i < dashes; ++i) {
        const double y = -half + 2.0 * i * dash;
        shape.push_back(strokeArea(segmentPath(QPointF(0.0, y), QPointF(0.0, y + dash)), kFlipDashWidth, true));
    }
    const QPolygonF left({QPointF(-gap, -spread), QPointF(-gap, spread), QPointF(-gap - depth, 0.0)});
    QPainterPath solid;
    solid.addPolygon(left);
    solid.closeSubpath();
    shape.push_back(solid);
    // The hollow one is the mirror image drawn with a thinner stroke, its path inset by half that stroke so that
    // its outer edge matches the solid one.
    const double rim = width * 0.75;
    QPainterPath hollow;
    hollow.addPolygon(glyphInsetTriangle(QTransform::fromScale(-1.0, 1.0).map(left), rim * 0.5));
    hollow.closeSubpath();
    shape.push_back(strokeArea(hollow, rim));
    QTransform place;
    place.translate(centre.x(), centre.y());
    if (axis == Qt::Horizontal)
        place.rotate(90.0);
    for (QPainterPath& part : shape)
        part = place.map(part);
    return shape;
}

TIconShape crossGlyph(QPointF centre, double half, double width)
{
    return {strokeArea(segmentPath(centre + QPointF(-half, -half), centre + QPointF(half, half)), width),
            strokeArea(segmentPath(centre + QPointF(-half, half), centre + QPointF(half, -half)), width)};
}

TIconShape bubbleGlyph(QPointF centre, double radius, QPointF tailTip)
{
    const QLineF toTip(centre, tailTip);
    const double tipDegrees = toTip.angle();
    QPainterPath tail;
    tail.addPolygon(QPolygonF({glyphCirclePoint(centre, radius * 0.9, tipDegrees - 40.0), tailTip,
                               glyphCirclePoint(centre, radius * 0.9, tipDegrees + 40.0), centre}));
    tail.closeSubpath();
    return {discPath(centre, radius), tail};
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

TIconShape pencilGlyph(QPointF tip, double length, double width)
{
    const QPointF d(M_SQRT1_2, M_SQRT1_2);
    const QPointF n(-M_SQRT1_2, M_SQRT1_2);
    const double half = width * 0.5;
    const QPointF shoulder = tip + d * width;
    const QPointF end = tip + d * length;
    return {
        polygonPath({tip, shoulder + n * half, shoulder - n * half}),
        polygonPath({shoulder + d * 1.0 + n * half, end + n * half, end - n * half, shoulder + d * 1.0 - n * half})};
}

QPainterPath dashedOutline(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    // The pattern is in stroke widths: 2 units on, 2 off.
    stroker.setDashPattern(QList<qreal>{2.0 / width, 2.0 / width});
    return stroker.createStroke(path);
}

TIconShape fourWayGlyph(QPointF centre, double arm, double width)
{
    TIconShape shape;
    for (const QPointF& dir : {QPointF(1.0, 0.0), QPointF(-1.0, 0.0), QPointF(0.0, 1.0), QPointF(0.0, -1.0)}) {
        for (const QPainterPath& part : arrowGlyph(centre, centre + dir * arm, width, arm * 0.45, arm * 0.35))
            shape.push_back(part);
    }
    return shape;
}

} // namespace tolv::icons
