/*
 * Builds the canvas's mouse cursors as vector drawings and hands them out as a table of name, size
 * and drawing function. A drawing function gathers painter paths into one shape, partly from
 * shared glyph helpers and partly from its own coordinates, and gives it to the painter as ink;
 * coloured badges and light fills are painted separately. Order matters inside a drawing, since
 * what is painted later covers what came before. Tools with plain, plus and minus variants share
 * one function that takes a sign, and the table binds that sign. Nothing is kept between calls:
 * the output depends on the painter and the constants here.
 */
#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace tolv::icons {

namespace {

// Canvas cursors: 32 units, dark ink with a light edge so that they read on any artwork. The point that acts
// (a pen's tip, a crosshair's centre) sits exactly on the hot spot the canvas gives the cursor, so each
// drawing takes that point as its argument.

constexpr double kCursorStroke = 2.0;

// The arrow pointer whose tip is `tip`.
QPainterPath cursorPointer(QPointF tip)
{
    // Goes from the tip down the straight left edge, in to the notch, round the tail and out to
    // the right barb. No offset is negative, so the tip is the topmost and leftmost point; from
    // (0, 0) the arrow fills 10 by 16 units.
    return polygonPath({tip, tip + QPointF(0.0, 14.0), tip + QPointF(3.5, 10.5), tip + QPointF(6.0, 16.0),
                        tip + QPointF(8.2, 15.0), tip + QPointF(5.8, 9.6), tip + QPointF(10.0, 9.6)});
}

QPainterPath cursorRectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath cursorEllipsePath(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

// A crosshair whose arms meet at `centre`, with an open middle so the hot pixel shows what lies beneath.
TIconShape cursorCrosshair(QPointF centre, double arm)
{
    TIconShape shape;
    // Each arm runs from 2 units out to `arm` units out, so `arm` has to be larger than 2. With 6
    // around (6, 6), the right arm goes from x = 8 to x = 12.
    for (const QPointF& dir : {QPointF(1.0, 0.0), QPointF(-1.0, 0.0), QPointF(0.0, 1.0), QPointF(0.0, -1.0)})
        shape.push_back(strokeArea(segmentPath(centre + dir * 2.0, centre + dir * arm), kCursorStroke, true));
    shape.push_back(discPath(centre, 0.75));
    return shape;
}

// The combining marks of the selection tools: a plus adds, a minus takes away; 0 draws neither.
void cursorSign(QPainter& p, QPointF centre, int sign)
{
    // Leaves before the badge is painted, so a plain cursor gets no disc either.
    if (sign == 0)
        return;
    // The disc goes down first and the light bars over it. Around (24, 7) it covers x 19 to 29 and
    // y 2 to 12, and the 6 unit bar leaves 2 units of ink at either end.
    paintBadge(p, {discPath(centre, 5.0)}, kIconInk);
    p.fillRect(QRectF(centre.x() - 3.0, centre.y() - 1.0, 6.0, 2.0), kIconLight);
    if (sign > 0)
        p.fillRect(QRectF(centre.x() - 1.0, centre.y() - 3.0, 2.0, 6.0), kIconLight);
}

// The refusal mark: a red ring crossed by a bar.
void cursorRefusal(QPainter& p, QPointF centre)
{
    const QColor red(0xe5, 0x37, 0x2c);
    // The ring's line is centred on radius 4.5, and the bar's ends lie about 4.53 from the centre,
    // so the bar meets the ring without sticking out of it.
    QPainterPath ring = strokeArea(discPath(centre, 4.5), 2.0);
    paintBadge(p, {ring, strokeArea(segmentPath(centre + QPointF(-3.2, 3.2), centre + QPointF(3.2, -3.2)), 2.0)}, red);
}

void cursorPaint(QPainter& p, const TIconShape& shape)
{
    paintInk(p, shape);
}

// A pointer with a selection shape beside it and its combining mark.
void cursorSelection(QPainter& p, const QPainterPath& outline, int sign)
{
    // The pointer takes x 0 to 10 and y 0 to 16, and the sign's disc reaches down to y = 12. An
    // outline passed in should therefore start right of the pointer and below the disc, as the
    // present ones do from x = 13 and y = 15.
    cursorPaint(p, {cursorPointer(QPointF(0.0, 0.0)), dashedOutline(outline)});
    cursorSign(p, QPointF(24.0, 7.0), sign);
}

// The same shapes from a crosshair, for the tools whose hot spot is inside the drawing.
void cursorSelectionCross(QPainter& p, QPointF hot, const QPainterPath& outline, int sign)
{
    TIconShape shape = cursorCrosshair(hot, 6.0);
    shape.push_back(dashedOutline(outline));
    cursorPaint(p, shape);
    cursorSign(p, QPointF(24.0, 7.0), sign);
}

QPainterPath cursorPolygonOutline()
{
    return polygonPath(
        {QPointF(14.0, 19.0), QPointF(24.0, 15.0), QPointF(30.0, 22.0), QPointF(25.0, 30.0), QPointF(16.0, 28.0)});
}

QPainterPath cursorLassoOutline()
{
    QPainterPath loop;
    loop.addEllipse(QRectF(13.0, 15.0, 17.0, 10.0));
    // Starts a separate stroke for the rope's tail; without it the curve would set out from the
    // ellipse's end point on the right. (17, 23.5) lies just inside the loop, whose lower edge is
    // at about y = 24.2 there, so tail and loop touch.
    loop.moveTo(17.0, 23.5);
    loop.cubicTo(QPointF(15.0, 27.0), QPointF(19.0, 29.0), QPointF(16.0, 31.0));
    return loop;
}

void drawCursorBrush(QPainter& p)
{
    cursorPaint(p, pencilGlyph(QPointF(1.0, 1.0)));
}

void drawCursorBrushStraight(QPainter& p)
{
    TIconShape shape = pencilGlyph(QPointF(1.0, 1.0));
    // A ruler: a straight line with ticks.
    shape.push_back(strokeArea(segmentPath(QPointF(4.0, 28.0), QPointF(16.0, 28.0)), kCursorStroke, true));
    for (double x : {5.0, 10.0, 15.0})
        shape.push_back(strokeArea(segmentPath(QPointF(x, 28.0), QPointF(x, 24.5)), 1.5, true));
    cursorPaint(p, shape);
}

void drawCursorBrushDisabled(QPainter& p)
{
    // The same point as in the other two pencil cursors, so the pencil keeps its place when the
    // refusal mark appears. The mark is painted last to lie on top.
    cursorPaint(p, pencilGlyph(QPointF(1.0, 1.0)));
    cursorRefusal(p, QPointF(24.0, 9.0));
}

void drawCursorBrushSize(QPainter& p)
{
    TIconShape shape{cursorPointer(QPointF(0.0, 0.0)), strokeArea(discPath(QPointF(22.0, 22.0), 6.5), 1.5)};
    // Both arrows start at the ring's centre and run 9 units, to x = 31 and x = 13, so their heads
    // come out past the ring of radius 6.5. The glyph comes as several parts, which are added one
    // by one.
    for (const QPainterPath& part : arrowGlyph(QPointF(22.0, 22.0), QPointF(31.0, 22.0), 1.5, 3.0, 2.5))
        shape.push_back(part);
    for (const QPainterPath& part : arrowGlyph(QPointF(22.0, 22.0), QPointF(13.0, 22.0), 1.5, 3.0, 2.5))
        shape.push_back(part);
    cursorPaint(p, shape);
}

void drawCursorBucket(QPainter& p)
{
    // A tipped pail pouring one drop, the drop on the hot spot (4, 23).
    const QPainterPath pail =
        polygonPath({QPointF(9.0, 12.0), QPointF(20.0, 5.0), QPointF(28.0, 17.0), QPointF(18.0, 25.0)});
    QPainterPath drop;
    // Two mirrored curves about x = 4: a pointed top at y = 17 and a round bottom whose lowest
    // point is (4, 23).
    drop.moveTo(4.0, 17.0);
    drop.cubicTo(QPointF(6.5, 20.5), QPointF(6.5, 23.0), QPointF(4.0, 23.0));
    drop.cubicTo(QPointF(1.5, 23.0), QPointF(1.5, 20.5), QPointF(4.0, 17.0));
    cursorPaint(p, {pail, strokeArea(segmentPath(QPointF(9.0, 12.0), QPointF(5.0, 15.0)), kCursorStroke), drop});
    // Has to follow the ink, which would otherwise cover it; it lies within the pail and leaves a
    // dark wall around it.
    p.fillPath(polygonPath({QPointF(12.0, 12.5), QPointF(19.5, 8.0), QPointF(24.5, 16.0), QPointF(18.0, 21.0)}),
               kIconLight);
}

void drawCursorGradient(QPainter& p)
{
    cursorPaint(p, cursorCrosshair(QPointF(11.0, 11.0), 8.0));
    const QRectF bar(16.0, 21.0, 14.0, 7.0);
    QPainterPath frame;
    frame.addRect(bar);
    // The ramp ends in the light colour, so without an ink band its right end would be lost on
    // light artwork.
    paintBanded(p, {frame}, kIconLight, {{kIconInk, bandWidth(p)}, {kIconLight, bandWidth(p)}});
    // Both ends have the same y, so the colour changes only from left to right, ink at x = 16 and
    // light at x = 30.
    QLinearGradient ramp(bar.topLeft(), bar.topRight());
    ramp.setColorAt(0.0, kIconInk);
    ramp.setColorAt(1.0, kIconLight);
    p.fillRect(bar, ramp);
}

void drawCursorMove(QPainter& p)
{
    cursorPaint(p, fourWayGlyph(QPointF(11.0, 11.0), 10.0, kCursorStroke));
}

void drawCursorMoveSelection(QPainter& p)
{
    TIconShape shape = fourWayGlyph(QPointF(11.0, 11.0), 9.0, kCursorStroke);
    shape.push_back(dashedOutline(cursorRectPath(QRectF(19.0, 19.0, 11.0, 11.0))));
    cursorPaint(p, shape);
}

void drawCursorEraser(QPainter& p)
{
    // A block lying down and right, its light rubber end on the hot spot (1, 1).
    const QPointF d(M_SQRT1_2, M_SQRT1_2);
    // `d` runs along the block and `n` across it, both one unit long, so the factors below are
    // plain distances. The near corners come out at about (1, 6.7) and (6.7, 1).
    const QPointF n(-M_SQRT1_2, M_SQRT1_2);
    const QPointF tip(1.0, 1.0);
    const QPointF a = tip + n * 4.0 + d * 4.0, b = tip - n * 4.0 + d * 4.0;
    const QPainterPath rubber = polygonPath({a, b, b + d * 7.0, a + d * 7.0});
    paintBanded(p, {rubber}, kIconLight, {{kIconInk, bandWidth(p)}, {kIconLight, bandWidth(p)}});
    // The dark body starts 8 units past the near edge and the rubber ends at 7, which leaves a one
    // unit gap. The short line joins the hot spot to the rubber, which begins 4 units away.
    cursorPaint(p,
                {polygonPath({a + d * 8.0, b + d * 8.0, b + d * 20.0, a + d * 20.0}),
                 strokeArea(segmentPath(tip, tip + d * 4.0), kCursorStroke)});
}

void drawCursorLayer(QPainter& p)
{
    // An arrow pointing left at (0, 8) out of a stack of two sheets.
    const auto sheet = [](double dy) {
        // A sheet is 7 units high and the second is shifted by 8, so one unit stays open between
        // them; the upper is an outline, the lower solid.
        return polygonPath(
            {QPointF(14.0, 6.0 + dy), QPointF(28.0, 6.0 + dy), QPointF(24.0, 13.0 + dy), QPointF(10.0, 13.0 + dy)});
    };
    TIconShape shape = arrowGlyph(QPointF(11.0, 8.0), QPointF(0.0, 8.0), kCursorStroke, 5.0, 4.0);
    shape.push_back(strokeArea(sheet(0.0), 1.5));
    shape.push_back(sheet(8.0));
    cursorPaint(p, shape);
}

void drawCursorRotate(QPainter& p)
{
    TIconShape shape = rotateGlyph(QPointF(11.0, 12.0), 8.0, kCursorStroke, 5.0, 3.5);
    shape.push_back(discPath(QPointF(11.0, 12.0), 1.5));
    cursorPaint(p, shape);
}

void drawCursorDivide(QPainter& p)
{
    // A blade cutting along a dashed line from its point at (1, 4).
    const QPointF tip(1.0, 4.0);
    // A direction of two across to one down, rounded to length one; `n` is the same turned a
    // quarter. The blade ends at 13 along it and the handle begins at 14.
    const QPointF d(0.894, 0.447);
    const QPointF n(-0.447, 0.894);
    cursorPaint(p,
                {polygonPath({tip, tip + d * 13.0 + n * 3.5, tip + d * 13.0 - n * 0.5}),
                 polygonPath({tip + d * 14.0 + n * 4.0, tip + d * 24.0 + n * 4.0, tip + d * 24.0 - n * 1.0,
                              tip + d * 14.0 - n * 1.0}),
                 dashedOutline(segmentPath(QPointF(2.0, 14.0), QPointF(8.0, 30.0)))});
}

void drawCursorSelect(QPainter& p, int sign)
{
    cursorSelection(p, cursorRectPath(QRectF(13.0, 17.0, 16.0, 12.0)), sign);
}

void drawCursorEllipse(QPainter& p, int sign)
{
    // The acting point moves with the sign: the plain cursor acts at the pointer's tip, (0, 0),
    // the plus and minus ones at the crosshair's centre, (6, 6). The canvas's hot spots have to
    // differ in the same way. The rectangle, polygon and lasso keep the pointer for every sign.
    if (sign == 0)
        cursorSelection(p, cursorEllipsePath(QRectF(13.0, 16.0, 17.0, 13.0)), 0);
    else
        cursorSelectionCross(p, QPointF(6.0, 6.0), cursorEllipsePath(QRectF(13.0, 16.0, 17.0, 13.0)), sign);
}

void drawCursorPolygon(QPainter& p, int sign)
{
    cursorSelection(p, cursorPolygonOutline(), sign);
}

void drawCursorLasso(QPainter& p, int sign)
{
    cursorSelection(p, cursorLassoOutline(), sign);
}

void drawCursorSelectMove(QPainter& p)
{
    // The four arrows only show what the tool does; the acting point is the pointer's tip at (0,
    // 0).
    TIconShape shape = fourWayGlyph(QPointF(22.0, 22.0), 8.0, kCursorStroke);
    shape.push_back(cursorPointer(QPointF(0.0, 0.0)));
    cursorPaint(p, shape);
}

void drawCursorWand(QPainter& p, int sign)
{
    // A stick whose sparkle is centred on (6, 7).
    const QPointF star(6.0, 7.0);
    // The stick lies on the diagonal through the star: (6, 7) plus 4 each way gives its near end,
    // (10, 11).
    TIconShape shape{strokeArea(segmentPath(QPointF(10.0, 11.0), QPointF(24.0, 25.0)), 3.0)};
    for (const QPointF& dir : {QPointF(1.0, 0.0), QPointF(-1.0, 0.0), QPointF(0.0, 1.0), QPointF(0.0, -1.0)})
        shape.push_back(strokeArea(segmentPath(star + dir * 1.5, star + dir * 5.0), 1.5));
    shape.push_back(discPath(star, 1.25));
    cursorPaint(p, shape);
    cursorSign(p, QPointF(24.0, 8.0), sign);
}

void drawCursorSpoit(QPainter& p)
{
    // An eyedropper whose point is (4, 26).
    const QPointF tip(4.0, 26.0);
    const QPointF d(M_SQRT1_2, -M_SQRT1_2);
    const QPointF n(M_SQRT1_2, M_SQRT1_2);
    // Measured along `d` from the point: the tip widens until 4, the tube runs to 15, where the
    // collar crosses it, and the bulb spans 16.5 to 25.5.
    cursorPaint(p,
                {polygonPath({tip, tip + d * 4.0 + n * 1.75, tip + d * 15.0 + n * 1.75, tip + d * 15.0 - n * 1.75,
                              tip + d * 4.0 - n * 1.75}),
                 strokeArea(segmentPath(tip + d * 15.0 + n * 4.0, tip + d * 15.0 - n * 4.0), 2.5),
                 discPath(tip + d * 21.0, 4.5)});
}

void drawCursorZoom(QPainter& p, int sign)
{
    // A lens centred on (7, 7) with its handle to the lower right.
    const QPointF centre(7.0, 7.0);
    // The handle starts about 6.8 from the centre, within the ring's line, which covers 5 to 7, so
    // the two join.
    TIconShape shape{strokeArea(discPath(centre, 6.0), kCursorStroke),
                     strokeArea(segmentPath(QPointF(11.8, 11.8), QPointF(21.0, 21.0)), 3.5)};
    shape.push_back(strokeArea(segmentPath(QPointF(4.0, 7.0), QPointF(10.0, 7.0)), 1.5, true));
    // The horizontal bar is there for any sign, so 0 would look like zooming out; the table passes
    // only 1 and -1.
    if (sign > 0)
        shape.push_back(strokeArea(segmentPath(QPointF(7.0, 4.0), QPointF(7.0, 10.0)), 1.5, true));
    cursorPaint(p, shape);
}

void drawCursorMaterialMove(QPainter& p)
{
    TIconShape shape = fourWayGlyph(QPointF(7.0, 7.0), 7.0, kCursorStroke);
    QPainterPath frame = cursorRectPath(QRectF(15.0, 17.0, 15.0, 12.0));
    shape.push_back(strokeArea(frame, 1.5));
    // A picture's two peaks, with their base 2 units above the frame's lower edge.
    shape.push_back(polygonPath(
        {QPointF(17.0, 27.0), QPointF(21.0, 21.0), QPointF(24.0, 25.0), QPointF(26.0, 23.0), QPointF(28.0, 27.0)}));
    cursorPaint(p, shape);
}

void drawCursorAnnotationAdd(QPainter& p)
{
    cursorPaint(p, cursorCrosshair(QPointF(7.0, 7.0), 6.0));
    paintBadge(p, bubbleGlyph(QPointF(22.0, 19.0), 7.0, QPointF(15.0, 28.0)), QColor(0x2a, 0x7b, 0xe4));
    // The plus is centred on the bubble at (22, 19) and painted after it, or the badge would hide
    // it.
    p.fillRect(QRectF(19.0, 18.0, 6.0, 2.0), kIconLight);
    p.fillRect(QRectF(21.0, 16.0, 2.0, 6.0), kIconLight);
}

// The count has to change with the entries: one too many does not compile, while one too few
// leaves an entry at the end without name or drawing. The lambdas capture nothing and fix the
// sign, because an entry's drawing is called with the painter alone.
constexpr std::array<TIconSpec, 33> kCursorIcons{{
    {"cursor_brush.png", 32, drawCursorBrush},
    {"cursor_brush_str.png", 32, drawCursorBrushStraight},
    {"cursor_brush_dis.png", 32, drawCursorBrushDisabled},
    {"cursor_brush_size.png", 32, drawCursorBrushSize},
    {"cursor_bucket.png", 32, drawCursorBucket},
    {"cursor_grad.png", 32, drawCursorGradient},
    {"cursor_move.png", 32, drawCursorMove},
    {"cursor_moveselect.png", 32, drawCursorMoveSelection},
    {"cursor_eraser.png", 32, drawCursorEraser},
    {"cursor_layer.png", 32, drawCursorLayer},
    {"cursor_rot.png", 32, drawCursorRotate},
    {"cursor_div.png", 32, drawCursorDivide},
    {"cursor_select.png", 32, [](QPainter& p) { drawCursorSelect(p, 0); }},
    {"cursor_select_plus.png", 32, [](QPainter& p) { drawCursorSelect(p, 1); }},
    {"cursor_select_minus.png", 32, [](QPainter& p) { drawCursorSelect(p, -1); }},
    {"cursor_sellipse.png", 32, [](QPainter& p) { drawCursorEllipse(p, 0); }},
    {"cursor_sellipse_plus.png", 32, [](QPainter& p) { drawCursorEllipse(p, 1); }},
    {"cursor_sellipse_minus.png", 32, [](QPainter& p) { drawCursorEllipse(p, -1); }},
    {"cursor_spolygon.png", 32, [](QPainter& p) { drawCursorPolygon(p, 0); }},
    {"cursor_spolygon_plus.png", 32, [](QPainter& p) { drawCursorPolygon(p, 1); }},
    {"cursor_spolygon_minus.png", 32, [](QPainter& p) { drawCursorPolygon(p, -1); }},
    {"cursor_srope.png", 32, [](QPainter& p) { drawCursorLasso(p, 0); }},
    {"cursor_srope_plus.png", 32, [](QPainter& p) { drawCursorLasso(p, 1); }},
    {"cursor_srope_minus.png", 32, [](QPainter& p) { drawCursorLasso(p, -1); }},
    {"cursor_select_move.png", 32, drawCursorSelectMove},
    {"cursor_wand.png", 32, [](QPainter& p) { drawCursorWand(p, 0); }},
    {"cursor_wand_plus.png", 32, [](QPainter& p) { drawCursorWand(p, 1); }},
    {"cursor_wand_minus.png", 32, [](QPainter& p) { drawCursorWand(p, -1); }},
    {"cursor_spoit.png", 32, drawCursorSpoit},
    {"cursor_zoomin.png", 32, [](QPainter& p) { drawCursorZoom(p, 1); }},
    {"cursor_zoomout.png", 32, [](QPainter& p) { drawCursorZoom(p, -1); }},
    {"cursor_material_move.png", 32, drawCursorMaterialMove},
    {"cursor_annotation_add.png", 32, drawCursorAnnotationAdd},
}};

} // namespace

// The span views the constant table itself, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const TIconSpec> cursorIconTable()
{
    return kCursorIcons;
}

} // namespace tolv::icons
