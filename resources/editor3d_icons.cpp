#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QPainter>

#include <array>

namespace tolv::icons {

namespace {

// The 3D perspective editor's buttons: 16 units, dark glyphs with a light edge like the other bar buttons.

constexpr double k3DLine = 1.5;

QPainterPath line3D(double x0, double y0, double x1, double y1)
{
    return strokeArea(segmentPath(QPointF(x0, y0), QPointF(x1, y1)), k3DLine);
}

QPainterPath outline3D(const QPainterPath& path)
{
    return strokeArea(path, k3DLine);
}

// A cube seen from above and the right: the front square and the edges going back.
TIconShape cubeGlyph(double x, double y, double side, double depth)
{
    QPainterPath front;
    front.addRect(QRectF(x, y + depth, side, side));
    QPainterPath back(QPointF(x, y + depth));
    back.lineTo(x + depth, y);
    back.lineTo(x + side + depth, y);
    back.lineTo(x + side + depth, y + side);
    back.lineTo(x + side, y + side + depth);
    QPainterPath edge(QPointF(x + side, y + depth));
    edge.lineTo(x + side + depth, y);
    return {outline3D(front), outline3D(back), outline3D(edge)};
}

// A flat plane in perspective.
QPainterPath planeOutline()
{
    return polygonPath({QPointF(1.5, 12.5), QPointF(5.0, 5.5), QPointF(14.5, 5.5), QPointF(11.0, 12.5)});
}

// A camera body with its lens to the right.
TIconShape cameraGlyph(double x, double y)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(x, y, 8.0, 6.0), 1.0, 1.0);
    QPainterPath lens =
        polygonPath({QPointF(x + 8.0, y + 3.0), QPointF(x + 12.0, y + 0.5), QPointF(x + 12.0, y + 5.5)});
    return {body, lens};
}

// A plus at the lower right marks the adding buttons.
void addPlus(TIconShape& shape)
{
    shape.push_back(strokeArea(segmentPath(QPointF(12.5, 10.0), QPointF(12.5, 15.0)), 2.0));
    shape.push_back(strokeArea(segmentPath(QPointF(10.0, 12.5), QPointF(15.0, 12.5)), 2.0));
}

void drawToolCamera(QPainter& p)
{
    paintInk(p, cameraGlyph(1.5, 5.0));
}

void drawMergeCanvas(QPainter& p)
{
    // A picture (a mountain in a frame) behind a cube's outline.
    QPainterPath frame;
    frame.addRect(QRectF(1.5, 1.5, 13.0, 13.0));
    QPainterPath mountain(QPointF(2.0, 14.0));
    mountain.lineTo(6.0, 8.0);
    mountain.lineTo(9.0, 11.0);
    mountain.lineTo(11.0, 9.0);
    mountain.lineTo(14.0, 14.0);
    mountain.closeSubpath();
    paintInk(p, {outline3D(frame), mountain});
}

void drawGround(QPainter& p)
{
    // A cube with an arrow down onto the ground line.
    TIconShape shape = cubeGlyph(3.0, 1.0, 6.0, 2.0);
    for (const QPainterPath& part : arrowGlyph(QPointF(12.5, 3.0), QPointF(12.5, 12.0), 1.5, 3.0, 2.5))
        shape.push_back(part);
    shape.push_back(line3D(1.0, 14.5, 15.0, 14.5));
    paintInk(p, shape);
}

void drawAddBox(QPainter& p)
{
    TIconShape shape = cubeGlyph(1.5, 1.5, 7.0, 3.0);
    addPlus(shape);
    paintInk(p, shape);
}

void drawAddPlane(QPainter& p)
{
    TIconShape shape{outline3D(planeOutline())};
    addPlus(shape);
    paintInk(p, shape);
}

void drawAddCamera(QPainter& p)
{
    TIconShape shape = cameraGlyph(1.0, 2.0);
    addPlus(shape);
    paintInk(p, shape);
}

// The axis handles the renderer puts at the current object's axes: 12 units, the letter of the axis in the
// axis colour on a ground of pure blue, which the renderer leaves out when it pastes them.
void drawAxisHandle(QPainter& p, const QColor& colour, std::initializer_list<QPainterPath> letter)
{
    p.fillRect(QRectF(0.0, 0.0, 12.0, 12.0), QColor(0x00, 0x00, 0xff));
    QPainterPath disc = discPath(QPointF(6.0, 6.0), 5.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(disc, QColor(0xff, 0xff, 0xff));
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const QPainterPath& part : letter)
        p.fillPath(part, colour);
}

QPainterPath letterStroke(double x0, double y0, double x1, double y1)
{
    return strokeArea(segmentPath(QPointF(x0, y0), QPointF(x1, y1)), 1.5, true);
}

void drawAxisX(QPainter& p)
{
    drawAxisHandle(p, QColor(0xd0, 0x20, 0x20), {letterStroke(3.5, 3.0, 8.5, 9.0), letterStroke(8.5, 3.0, 3.5, 9.0)});
}

void drawAxisY(QPainter& p)
{
    drawAxisHandle(
        p, QColor(0x10, 0x90, 0x10),
        {letterStroke(3.5, 3.0, 6.0, 6.0), letterStroke(8.5, 3.0, 6.0, 6.0), letterStroke(6.0, 6.0, 6.0, 9.0)});
}

void drawAxisZ(QPainter& p)
{
    drawAxisHandle(
        p, QColor(0x20, 0x40, 0xc0),
        {letterStroke(3.5, 3.0, 8.5, 3.0), letterStroke(8.5, 3.0, 3.5, 9.0), letterStroke(3.5, 9.0, 8.5, 9.0)});
}

constexpr std::array<TIconSpec, 9> kEditor3DIcons{{
    {"tool_camera.png", 16, drawToolCamera},
    {"3d_merge_canvas.png", 16, drawMergeCanvas},
    {"3d_ground.png", 16, drawGround},
    {"3d_add_box.png", 16, drawAddBox},
    {"3d_add_plane.png", 16, drawAddPlane},
    {"3d_add_camera.png", 16, drawAddCamera},
    {"obj3d_x.png", 12, drawAxisX},
    {"obj3d_y.png", 12, drawAxisY},
    {"obj3d_z.png", 12, drawAxisZ},
}};

} // namespace

std::span<const TIconSpec> editor3DIconTable()
{
    return kEditor3DIcons;
}

} // namespace tolv::icons
