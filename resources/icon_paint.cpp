/*
 * Turns lines, discs and arrowheads into fillable areas and paints them with coloured edges. The
 * ink and badge painters take their band width from the painter's current scale and pass it to
 * paintBanded, which does the drawing. The scale must therefore be set before either is called.
 */
#include "resources/icon_paint.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace tolv::icons {

void paintBanded(QPainter& painter, const TIconShape& shape, const QColor& fill, std::initializer_list<TIconBand> bands)
{
    // Outermost band first: each stroke reaches from the edge to the band's outer limit, and the inner halves
    // of the strokes end up under the bands and the fill painted after them.
    std::vector<double> reach;
    double total = 0.0;
    for (const TIconBand& band : bands) {
        total += band.width;
        reach.push_back(total);
    }
    // Widths 1.5 and 1.5 give reaches 1.5 and 3.0, so the pens are 6.0, then 3.0 wide. Testing
    // before decrementing keeps the unsigned index from wrapping, also with no bands.
    for (size_t i = reach.size(); i-- > 0;) {
        QPen pen((bands.begin() + i)->color, 2.0 * reach[i], Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        for (const QPainterPath& part : shape)
            painter.strokePath(part, pen);
    }
    for (const QPainterPath& part : shape)
        painter.fillPath(part, fill);
}

double bandWidth(const QPainter& painter)
{
    // Scale 1 gives 1.5 units, scale 2 gives 1.0. Only m11 is read, so a quarter turn, where it
    // nears zero, would make the band enormous.
    return std::max(1.0, 1.5 / painter.transform().m11());
}

void paintInk(QPainter& painter, const TIconShape& shape)
{
    paintBanded(painter, shape, kIconInk, {{kIconLight, bandWidth(painter)}});
}

void paintBadge(QPainter& painter, const TIconShape& shape, const QColor& core)
{
    const double band = bandWidth(painter);
    paintBanded(painter, shape, core, {{kIconLight, band}, {kIconInk, band}});
}

QPainterPath strokeArea(const QPainterPath& path, double width, bool flatCaps)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(flatCaps ? Qt::FlatCap : Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath segmentPath(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath discPath(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath arrowHead(QPointF base, QPointF direction, double length, double halfWidth)
{
    // The direction turned by 90 degrees; a non-unit direction would stretch both length and
    // width.
    const QPointF normal(-direction.y(), direction.x());
    QPainterPath path;
    path.addPolygon(QPolygonF({base + direction * length, base + normal * halfWidth, base - normal * halfWidth}));
    path.closeSubpath();
    return path;
}

} // namespace tolv::icons
