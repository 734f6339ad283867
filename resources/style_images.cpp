/*
 * Draws the small images of the dark style sheet as vector shapes and lists them in one table of
 * file name, size in units and drawing function. Lines and chevrons are first turned into areas by
 * strokeArea, and styleFill then paints an area in one flat colour, so the painter's pen plays no
 * part. The drawings hold no state between calls. Their coordinates are in units, so scaling units
 * to pixels must already be set on the painter. styleImageTable hands the table out, and a drawing
 * runs when its entry's function is called.
 */
#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QPainter>
#include <QPolygonF>

#include <array>

namespace tolv::icons {

namespace {

// Images of the dark style sheet, under :/stylesheet/images/: light marks on the theme's #252525.

const QColor kStyleMark(0xc0, 0xc0, 0xc0);
// Besides the "-on" branch marks, this also colours the check tick and the four enabled arrows, so
// changing it affects more than hover images.
const QColor kStyleMarkHover(0xff, 0xff, 0xff);
const QColor kStyleMarkDisabled(0x70, 0x70, 0x70);
const QColor kStyleLine(0x6a, 0x6a, 0x6a);

void styleFill(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    p.fillPath(path, colour);
}

// addPolygon leaves its outline open at the third corner; closeSubpath adds the side back to the
// first.
QPainterPath styleTriangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({a, b, c}));
    path.closeSubpath();
    return path;
}

// A chevron of 10 units pointing along (dx, dy), one of the four axis directions.
QPainterPath styleChevron(double dx, double dy)
{
    // The centre is fixed at (5, 5), so the chevron suits 10-unit images; another size needs a
    // translated painter.
    const QPointF centre(5.0, 5.0);
    const QPointF along(dx, dy);
    // A quarter turn of the direction gives the axis for the two arms. Pointing right, (1, 0)
    // gives across (0, 1), and the path runs (3.5, 8), (6.5, 5), (3.5, 2). A direction of another
    // length than 1 would scale the chevron too.
    const QPointF across(-dy, dx);
    QPainterPath path(centre - along * 1.5 + across * 3.0);
    path.lineTo(centre + along * 1.5);
    path.lineTo(centre - along * 1.5 - across * 3.0);
    return strokeArea(path, 1.75);
}

void drawStyleArrow(QPainter& p, double dx, double dy, const QColor& colour)
{
    styleFill(p, styleChevron(dx, dy), colour);
}

void drawStyleLine(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width)
{
    styleFill(p, strokeArea(segmentPath(from, to), width, true), colour);
}

// Toolbar separators and grips: 10 units.
void drawHorizontalSeparator(QPainter& p)
{
    // The line stands upright: x stays at 5 while y runs from 1 to 9. The vertical separator is
    // the same line lying flat.
    drawStyleLine(p, QPointF(5.0, 1.0), QPointF(5.0, 9.0), kStyleLine, 1.0);
}

void drawVerticalSeparator(QPainter& p)
{
    drawStyleLine(p, QPointF(1.0, 5.0), QPointF(9.0, 5.0), kStyleLine, 1.0);
}

// Six dots in a 2 by 3 grid. With columns set, a becomes y and b becomes x, which gives two
// columns of three dots; otherwise the grid lies on its side, three dots across and two down.
void drawGrip(QPainter& p, bool columns)
{
    for (double a : {2.5, 5.0, 7.5})
        for (double b : {3.5, 6.5})
            styleFill(p, discPath(columns ? QPointF(b, a) : QPointF(a, b), 0.75), kStyleLine);
}

void drawHorizontalMove(QPainter& p)
{
    drawGrip(p, true);
}

void drawVerticalMove(QPainter& p)
{
    drawGrip(p, false);
}

void drawVerticalHandle(QPainter& p)
{
    for (double y : {3.0, 5.0, 7.0})
        drawStyleLine(p, QPointF(2.0, y), QPointF(8.0, y), kStyleLine, 1.0);
}

// Tree branches: 10 units for the open and closed marks, 16 for the lines.
void drawBranchClosed(QPainter& p, const QColor& colour)
{
    // The closed mark points right and the open one points down; the colour is passed in so that
    // one shape serves both the normal and the "-on" image.
    styleFill(p, styleTriangle(QPointF(3.0, 1.5), QPointF(8.0, 5.0), QPointF(3.0, 8.5)), colour);
}

void drawBranchOpen(QPainter& p, const QColor& colour)
{
    styleFill(p, styleTriangle(QPointF(1.5, 3.0), QPointF(8.5, 3.0), QPointF(5.0, 8.0)), colour);
}

void drawBranchEnd(QPainter& p)
{
    // A line one unit wide around x = 8 covers 7.5 to 8.5, and the arm covers the same range in y.
    // Ending the upright at 8.5 and starting the arm at 7.5 fills the corner without a notch.
    drawStyleLine(p, QPointF(8.0, 0.0), QPointF(8.0, 8.5), kStyleLine, 1.0);
    drawStyleLine(p, QPointF(7.5, 8.0), QPointF(16.0, 8.0), kStyleLine, 1.0);
}

void drawBranchMore(QPainter& p)
{
    // The upright touches both the top and the bottom edge, so images stacked without a gap form
    // one unbroken line.
    drawStyleLine(p, QPointF(8.0, 0.0), QPointF(8.0, 16.0), kStyleLine, 1.0);
    drawStyleLine(p, QPointF(8.0, 8.0), QPointF(16.0, 8.0), kStyleLine, 1.0);
}

void drawBranchLine(QPainter& p)
{
    drawStyleLine(p, QPointF(8.0, 0.0), QPointF(8.0, 16.0), kStyleLine, 1.0);
}

// Check box marks, close, undock, size grip: 16 units.
void drawCheck(QPainter& p)
{
    QPainterPath tick(QPointF(3.5, 8.5));
    tick.lineTo(6.5, 11.5);
    tick.lineTo(12.5, 4.5);
    styleFill(p, strokeArea(tick, 2.25), kStyleMarkHover);
}

void drawIndeterminate(QPainter& p)
{
    drawStyleLine(p, QPointF(4.0, 8.0), QPointF(12.0, 8.0), kStyleMark, 2.0);
}

void drawClose(QPainter& p)
{
    // The glyph comes as several parts. They share one opaque colour, so filling them one after
    // another shows no seam where they overlap.
    for (const QPainterPath& part : crossGlyph(QPointF(8.0, 8.0), 4.0, 1.75))
        styleFill(p, part, kStyleMark);
}

void drawUndock(QPainter& p)
{
    QPainterPath back;
    back.addRect(QRectF(5.5, 2.5, 8.0, 8.0));
    QPainterPath front;
    front.addRect(QRectF(2.5, 5.5, 8.0, 8.0));
    styleFill(p, strokeArea(back, 1.25), kStyleMark);
    // Blanks the back frame's lines where the front frame lies over them, so this must come
    // between the two strokes. The patch reaches half a unit beyond the front outline on each
    // side, and that frame's 1.25 stroke covers its edge. The colour is the theme's #252525 and
    // has to change along with it.
    p.fillRect(QRectF(2.0, 5.0, 9.0, 9.0), QColor(0x25, 0x25, 0x25));
    styleFill(p, strokeArea(front, 1.25), kStyleMark);
}

void drawSizeGrip(QPainter& p)
{
    // Row 0 has a dot in column 2, row 1 in columns 1 and 2, and row 2 in all three: six dots
    // forming a triangle in the lower right corner, with centres at 5, 9 and 13.
    for (int row = 0; row < 3; ++row)
        for (int column = 2 - row; column < 3; ++column)
            styleFill(p, discPath(QPointF(5.0 + 4.0 * column, 5.0 + 4.0 * row), 1.0), kStyleLine);
}

// Paints nothing on purpose, leaving the image as the painter's device was prepared; the table
// entry still needs a function to call.
void drawTransparent(QPainter&)
{
}

void drawMenuArrow(QPainter& p)
{
    drawStyleArrow(p, 1.0, 0.0, kStyleMark);
}

// The menu bar's button for the menus that do not fit beside the others: two chevrons pointing on.
void drawMoreMenus(QPainter& p)
{
    for (double shift : {-2.0, 2.0}) {
        // Save and restore drop one shift before the next is applied; otherwise +2 would add to -2
        // and the second chevron would land at 0. The chevron path spans x 3.5 to 6.5, so the pair
        // spans 1.5 to 4.5 and 5.5 to 8.5.
        p.save();
        p.translate(shift, 0.0);
        drawStyleArrow(p, 1.0, 0.0, kStyleMark);
        p.restore();
    }
}

// A vertical tool bar's button for the tools below its last one that it has no room for: two chevrons
// pointing on down the bar, as the menu bar's point on along it.
void drawMoreTools(QPainter& p)
{
    for (double shift : {-2.0, 2.0}) {
        p.save();
        p.translate(0.0, shift);
        drawStyleArrow(p, 0.0, 1.0, kStyleMark);
        p.restore();
    }
}

void drawUp(QPainter& p)
{
    drawStyleArrow(p, 0.0, -1.0, kStyleMarkHover);
}

void drawDown(QPainter& p)
{
    drawStyleArrow(p, 0.0, 1.0, kStyleMarkHover);
}

void drawLeft(QPainter& p)
{
    drawStyleArrow(p, -1.0, 0.0, kStyleMarkHover);
}

void drawRight(QPainter& p)
{
    drawStyleArrow(p, 1.0, 0.0, kStyleMarkHover);
}

void drawUpDisabled(QPainter& p)
{
    drawStyleArrow(p, 0.0, -1.0, kStyleMarkDisabled);
}

void drawDownDisabled(QPainter& p)
{
    drawStyleArrow(p, 0.0, 1.0, kStyleMarkDisabled);
}

void drawLeftDisabled(QPainter& p)
{
    drawStyleArrow(p, -1.0, 0.0, kStyleMarkDisabled);
}

void drawRightDisabled(QPainter& p)
{
    drawStyleArrow(p, 1.0, 0.0, kStyleMarkDisabled);
}

// The number in an entry has to match the units its function draws in: a 10-unit drawing is
// centred on 5, a 16-unit one on 8. The array length is written out, so a new entry means raising
// it, and a length set too high would leave blank entries at the end. The lambdas fix a colour for
// the functions that take one.
constexpr std::array<TIconSpec, 29> kStyleImages{{
    {"stylesheet/Hsepartoolbar.png", 10, drawHorizontalSeparator},
    {"stylesheet/Vsepartoolbar.png", 10, drawVerticalSeparator},
    {"stylesheet/Hmovetoolbar.png", 10, drawHorizontalMove},
    {"stylesheet/Vmovetoolbar.png", 10, drawVerticalMove},
    {"stylesheet/toolbar_handle_vertical.png", 10, drawVerticalHandle},
    {"stylesheet/branch_closed.png", 10, [](QPainter& p) { drawBranchClosed(p, kStyleMark); }},
    {"stylesheet/branch_closed-on.png", 10, [](QPainter& p) { drawBranchClosed(p, kStyleMarkHover); }},
    {"stylesheet/branch_open.png", 10, [](QPainter& p) { drawBranchOpen(p, kStyleMark); }},
    {"stylesheet/branch_open-on.png", 10, [](QPainter& p) { drawBranchOpen(p, kStyleMarkHover); }},
    {"stylesheet/stylesheet-branch-end.png", 16, drawBranchEnd},
    {"stylesheet/stylesheet-branch-more.png", 16, drawBranchMore},
    {"stylesheet/stylesheet-vline.png", 16, drawBranchLine},
    {"stylesheet/checkbox.png", 16, drawCheck},
    {"stylesheet/checkbox_indeterminate.png", 16, drawIndeterminate},
    {"stylesheet/close.png", 16, drawClose},
    {"stylesheet/undock.png", 16, drawUndock},
    {"stylesheet/sizegrip.png", 16, drawSizeGrip},
    {"stylesheet/transparent.png", 16, drawTransparent},
    {"stylesheet/menu_arrow.png", 10, drawMenuArrow},
    {"stylesheet/more_menus.png", 10, drawMoreMenus},
    {"stylesheet/more_tools.png", 10, drawMoreTools},
    {"stylesheet/up_arrow.png", 10, drawUp},
    {"stylesheet/down_arrow.png", 10, drawDown},
    {"stylesheet/left_arrow.png", 10, drawLeft},
    {"stylesheet/right_arrow.png", 10, drawRight},
    {"stylesheet/up_arrow_disabled.png", 10, drawUpDisabled},
    {"stylesheet/down_arrow_disabled.png", 10, drawDownDisabled},
    {"stylesheet/left_arrow_disabled.png", 10, drawLeftDisabled},
    {"stylesheet/right_arrow_disabled.png", 10, drawRightDisabled},
}};

} // namespace

// The span points into a constant of static storage, so it stays valid for the whole run and
// callers need not copy the entries.
std::span<const TIconSpec> styleImageTable()
{
    return kStyleImages;
}

} // namespace tolv::icons
