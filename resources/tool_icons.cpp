/*
 * Draws the tool bar icons in a 20-unit square and lists them in one table of file name, size and
 * drawing function. A drawing collects its parts in a TIconShape, a list of paths, and passes it
 * to toolPaint, which gives every icon the same light fill and dark band. The small helpers return
 * paths or part lists without painting, so that several icons can share them. Only the gradient
 * icon paints once more after its banded shape. toolIconTable exposes the table, and nothing is
 * kept between calls.
 */
#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cmath>

namespace tolv::icons {

namespace {

// Tool bar icons: 20 units, light drawings with a dark edge for the dark tool bar.

void toolPaint(QPainter& p, const TIconShape& shape)
{
    // There is a single band, and its width is worked out from the painter instead of being fixed
    // in units.
    paintBanded(p, shape, kIconLight, {{kIconInk, bandWidth(p)}});
}

QPainterPath toolRect(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath toolEllipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

// A selection shape's marching ants, with what the tool adds in front of them.
TIconShape toolWithAnts(const QPainterPath& outline, TIconShape front)
{
    // The ants go in at index 0, so the tool's parts keep their order after them. The list is
    // taken by value, which leaves the caller's own shape as it was.
    front.insert(front.begin(), dashedOutline(outline, 1.5));
    return front;
}

// An eraser block lying from lower left to upper right.
TIconShape toolEraserBlock(QPointF corner, double length, double width)
{
    // Unit vectors at 45 degrees: d runs up and right along the block, n down and right across it.
    // Since y grows downwards, corner is the block's lowest point. Corner (9, 18) with length 10
    // and width 5 gives about (16.1, 10.9), (12.5, 7.4) and (5.5, 14.5) for the others.
    const QPointF d(M_SQRT1_2, -M_SQRT1_2);
    const QPointF n(M_SQRT1_2, M_SQRT1_2);
    return {polygonPath({corner, corner + d * length, corner + d * length - n * width, corner - n * width})};
}

QPainterPath toolLassoLoop(double x, double y, double w, double h)
{
    QPainterPath loop = toolEllipse(x, y, w, h);
    // The tail is a second, open subpath that starts just inside the ellipse's lower left edge and
    // ends 1.7 times h below y. A height of 9 from y = 2.5 therefore reaches down to 17.8. Callers
    // must stroke or dash the result, because a fill would close the tail into a blob.
    loop.moveTo(x + w * 0.25, y + h * 0.9);
    loop.cubicTo(QPointF(x + w * 0.1, y + h * 1.3), QPointF(x + w * 0.4, y + h * 1.4),
                 QPointF(x + w * 0.2, y + h * 1.7));
    return loop;
}

void drawToolBrush(QPainter& p)
{
    // A round brush: handle up and right, a tuft down and left ending in a point.
    QPainterPath tuft(QPointF(2.0, 18.0));
    tuft.cubicTo(QPointF(3.0, 13.0), QPointF(5.0, 11.0), QPointF(8.0, 11.0));
    tuft.lineTo(9.5, 12.5);
    tuft.cubicTo(QPointF(9.5, 15.5), QPointF(7.0, 17.0), QPointF(2.0, 18.0));
    tuft.closeSubpath();
    toolPaint(p, {tuft, strokeArea(segmentPath(QPointF(9.5, 10.5), QPointF(17.5, 2.5)), 3.0)});
}

void drawToolDot(QPainter& p)
{
    TIconShape shape = pencilGlyph(QPointF(6.0, 6.0), 13.0, 4.5);
    // The cells are 3 units wide on a pitch of 4 where they are neighbours, so a gap of 1 unit
    // keeps them apart as single pixels.
    for (const QPointF& cell : {QPointF(1.0, 1.0), QPointF(1.0, 14.0), QPointF(5.0, 14.0), QPointF(1.0, 10.0)})
        shape.push_back(toolRect(cell.x(), cell.y(), 3.0, 3.0));
    toolPaint(p, shape);
}

void drawToolEraser(QPainter& p)
{
    toolPaint(p, toolEraserBlock(QPointF(4.0, 17.0), 15.0, 7.0));
}

void drawToolLassoEraser(QPainter& p)
{
    // The loop is stroked before the eraser's parts are appended, which keeps the line and the
    // block as separate entries in the list.
    TIconShape shape{strokeArea(toolLassoLoop(1.5, 1.5, 12.0, 8.0), 1.5)};
    for (const QPainterPath& part : toolEraserBlock(QPointF(9.0, 18.0), 10.0, 5.0))
        shape.push_back(part);
    toolPaint(p, shape);
}

void drawToolMove(QPainter& p)
{
    toolPaint(p, fourWayGlyph(QPointF(10.0, 10.0), 8.5, 2.0));
}

void drawToolBucket(QPainter& p)
{
    const QPainterPath pail =
        polygonPath({QPointF(5.0, 8.0), QPointF(12.0, 3.0), QPointF(18.0, 11.0), QPointF(11.0, 17.0)});
    QPainterPath drop;
    // The drop starts and ends at its point, (3, 11), so its outline is closed without
    // closeSubpath; the two curves mirror each other around x = 3.
    drop.moveTo(3.0, 11.0);
    drop.cubicTo(QPointF(5.0, 14.0), QPointF(5.0, 16.0), QPointF(3.0, 16.0));
    drop.cubicTo(QPointF(1.0, 16.0), QPointF(1.0, 14.0), QPointF(3.0, 11.0));
    toolPaint(p, {pail, drop});
}

void drawToolGradient(QPainter& p)
{
    const QRectF bar(2.0, 5.0, 16.0, 10.0);
    paintBanded(p, {toolRect(bar.x(), bar.y(), bar.width(), bar.height())}, kIconLight, {{kIconInk, bandWidth(p)}});
    // The ramp has to be filled last, because the light fill of paintBanded covers the same
    // rectangle and would hide it. It runs from ink at x = 2 to light at x = 18.
    QLinearGradient ramp(bar.topLeft(), bar.topRight());
    ramp.setColorAt(0.0, kIconInk);
    ramp.setColorAt(1.0, kIconLight);
    p.fillRect(bar, ramp);
}

void drawToolFill(QPainter& p)
{
    // The square and the circle overlap around (12, 12). They stay two parts, since in a single
    // path Qt's default odd-even rule would leave that overlap empty.
    toolPaint(p, {toolRect(2.0, 2.0, 10.0, 10.0), toolEllipse(8.0, 8.0, 10.0, 10.0)});
}

void drawToolFillEllipse(QPainter& p)
{
    toolPaint(p, {toolEllipse(2.0, 4.0, 16.0, 12.0)});
}

// Shared by the polygon fill and polygon selection icons, so a change to these corners alters
// both.
QPainterPath toolPentagon()
{
    return polygonPath(
        {QPointF(10.0, 2.5), QPointF(17.5, 8.0), QPointF(14.5, 17.0), QPointF(5.5, 17.0), QPointF(2.5, 8.0)});
}

void drawToolFillPolygon(QPainter& p)
{
    toolPaint(p, {toolPentagon()});
}

void drawToolSelectEllipse(QPainter& p)
{
    toolPaint(p, {dashedOutline(toolEllipse(2.5, 4.5, 15.0, 11.0), 2.0)});
}

void drawToolSelectPolygon(QPainter& p)
{
    toolPaint(p, {dashedOutline(toolPentagon(), 2.0)});
}

void drawToolSelect(QPainter& p)
{
    toolPaint(p, {dashedOutline(toolRect(3.0, 4.0, 14.0, 12.0), 2.0)});
}

void drawToolLasso(QPainter& p)
{
    toolPaint(p, {dashedOutline(toolLassoLoop(2.5, 2.5, 15.0, 9.0), 2.0)});
}

void drawToolWand(QPainter& p)
{
    const QPointF star(6.0, 6.0);
    TIconShape shape{strokeArea(segmentPath(QPointF(9.0, 9.0), QPointF(18.0, 18.0)), 3.0)};
    // Four rays run from 1.5 to 4.5 units around the star's centre. The disc of 1.25 in the middle
    // stays clear of them, and the stick starts at (9, 9), in the diagonal gap between two rays.
    for (const QPointF& dir : {QPointF(1.0, 0.0), QPointF(-1.0, 0.0), QPointF(0.0, 1.0), QPointF(0.0, -1.0)})
        shape.push_back(strokeArea(segmentPath(star + dir * 1.5, star + dir * 4.5), 1.5));
    shape.push_back(discPath(star, 1.25));
    toolPaint(p, shape);
}

void drawToolSelectPen(QPainter& p)
{
    // The pencil has the same position and size as in drawToolDot, so both icons show the same
    // tool.
    toolPaint(p, toolWithAnts(toolRect(2.0, 2.0, 10.0, 10.0), pencilGlyph(QPointF(6.0, 6.0), 13.0, 4.5)));
}

void drawToolSelectErase(QPainter& p)
{
    toolPaint(p, toolWithAnts(toolRect(2.0, 2.0, 10.0, 10.0), toolEraserBlock(QPointF(8.0, 18.0), 11.0, 5.0)));
}

void drawToolText(QPainter& p)
{
    // A serif T built from bars (no fonts at build time).
    toolPaint(p,
              {toolRect(3.0, 3.0, 14.0, 3.0), toolRect(8.5, 3.0, 3.0, 13.0), toolRect(6.5, 15.0, 7.0, 2.0),
               toolRect(3.0, 3.0, 2.0, 4.5), toolRect(15.0, 3.0, 2.0, 4.5)});
}

void drawToolPath(QPainter& p)
{
    // Comic panels: a page of three frames, the lower ones cut by a slanted gutter.
    toolPaint(
        p,
        {strokeArea(toolRect(3.0, 3.0, 14.0, 6.0), 2.0),
         strokeArea(polygonPath({QPointF(3.0, 11.0), QPointF(10.0, 11.0), QPointF(8.0, 17.0), QPointF(3.0, 17.0)}),
                    2.0),
         strokeArea(polygonPath({QPointF(12.0, 11.0), QPointF(17.0, 11.0), QPointF(17.0, 17.0), QPointF(10.0, 17.0)}),
                    2.0)});
}

void drawToolDivide(QPainter& p)
{
    toolPaint(p,
              {strokeArea(toolRect(2.0, 2.0, 16.0, 16.0), 1.5),
               strokeArea(segmentPath(QPointF(13.0, 2.0), QPointF(7.0, 18.0)), 2.0)});
}

void drawToolSpoit(QPainter& p)
{
    // All points are measured from the tip, with d along the tool and n across it. The outline
    // widens from the tip to 3 units at distance 3, keeps that width to distance 10, where a
    // 7-unit cross bar sits, and the bulb is centred at distance 15, about (13.1, 6.9).
    const QPointF tip(2.5, 17.5);
    const QPointF d(M_SQRT1_2, -M_SQRT1_2);
    const QPointF n(M_SQRT1_2, M_SQRT1_2);
    toolPaint(p,
              {polygonPath({tip, tip + d * 3.0 + n * 1.5, tip + d * 10.0 + n * 1.5, tip + d * 10.0 - n * 1.5,
                            tip + d * 3.0 - n * 1.5}),
               strokeArea(segmentPath(tip + d * 10.0 + n * 3.5, tip + d * 10.0 - n * 3.5), 2.0),
               discPath(tip + d * 15.0, 3.5)});
}

void drawToolHand(QPainter& p)
{
    // An open hand: palm and four fingers, thumb to the left.
    TIconShape shape{QPainterPath()};
    QPainterPath palm;
    palm.addRoundedRect(QRectF(5.0, 8.0, 10.0, 10.0), 3.0, 3.0);
    shape[0] = palm;
    // Finger tops follow their distance from 9.75, the middle of the four: x = 6 and 13.5 start at
    // y = 4.625, while 8.5 and 11 start higher, at 3.875. All end at y = 10, inside the palm that
    // begins at 8, so no gap shows.
    for (const double x : {6.0, 8.5, 11.0, 13.5})
        shape.push_back(strokeArea(segmentPath(QPointF(x, 3.5 + std::abs(x - 9.75) * 0.3), QPointF(x, 10.0)), 2.2));
    shape.push_back(strokeArea(segmentPath(QPointF(2.5, 9.0), QPointF(6.0, 14.0)), 2.2));
    toolPaint(p, shape);
}

void drawToolShape(QPainter& p)
{
    TIconShape shape{strokeArea(toolEllipse(1.5, 1.5, 9.0, 9.0), 1.5), strokeArea(toolRect(9.5, 9.5, 9.0, 9.0), 1.5)};
    // The pencil's parts are appended after the two outlines, since it crosses both of them.
    for (const QPainterPath& part : pencilGlyph(QPointF(8.0, 8.0), 11.0, 4.0))
        shape.push_back(part);
    toolPaint(p, shape);
}

// The drawings assume a 20-unit square, which is why 20 stands in each entry; changing that number
// alone would not rescale the coordinates. The array length has to grow with a new entry.
constexpr std::array<TIconSpec, 23> kToolIcons{{
    {"tool_brush.png", 20, drawToolBrush},
    {"tool_dot.png", 20, drawToolDot},
    {"tool_erase.png", 20, drawToolEraser},
    {"tool_lasso_eraser.png", 20, drawToolLassoEraser},
    {"tool_move.png", 20, drawToolMove},
    {"tool_bucket.png", 20, drawToolBucket},
    {"tool_grad.png", 20, drawToolGradient},
    {"tool_fill.png", 20, drawToolFill},
    {"tool_fill_ellipse.png", 20, drawToolFillEllipse},
    {"tool_fill_polygon.png", 20, drawToolFillPolygon},
    {"tool_select.png", 20, drawToolSelect},
    {"tool_select_ellipse.png", 20, drawToolSelectEllipse},
    {"tool_select_polygon.png", 20, drawToolSelectPolygon},
    {"tool_select_rope.png", 20, drawToolLasso},
    {"tool_wand.png", 20, drawToolWand},
    {"tool_selectpen.png", 20, drawToolSelectPen},
    {"tool_selecterase.png", 20, drawToolSelectErase},
    {"tool_text.png", 20, drawToolText},
    {"tool_path.png", 20, drawToolPath},
    {"tool_div.png", 20, drawToolDivide},
    {"tool_spoit.png", 20, drawToolSpoit},
    {"tool_hand.png", 20, drawToolHand},
    {"tool_shape.png", 20, drawToolShape},
}};

} // namespace

// The returned span refers to a static constant, so it may be kept and read at any time during the
// run.
std::span<const TIconSpec> toolIconTable()
{
    return kToolIcons;
}

} // namespace tolv::icons
