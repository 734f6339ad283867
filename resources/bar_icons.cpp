#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace tolv::icons {

namespace {

// Option and undo bar buttons: 16 units, dark glyphs with a light edge, lines 2 units wide.

constexpr double kBarLine = 2.0;

QPainterPath barLine(double x0, double y0, double x1, double y1)
{
    return strokeArea(segmentPath(QPointF(x0, y0), QPointF(x1, y1)), kBarLine);
}

QPainterPath barOutline(const QPainterPath& path)
{
    return strokeArea(path, kBarLine);
}

QPainterPath barEllipse(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

QPainterPath barOpenPath(std::initializer_list<QPointF> points)
{
    QPainterPath path(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

// An S-shaped stroke from the lower left to the upper right.
QPainterPath barCurve()
{
    QPainterPath path(QPointF(2.5, 12.5));
    path.cubicTo(QPointF(4.0, 3.0), QPointF(12.0, 13.0), QPointF(13.5, 3.5));
    return path;
}

void drawSnapOff(QPainter& p)
{
    // Snapping off: a ring struck through.
    paintInk(p, {barOutline(barEllipse(3.0, 3.0, 10.0, 10.0)), barLine(4.5, 11.5, 11.5, 4.5)});
}

void drawSnapParallel(QPainter& p)
{
    paintInk(p, {barLine(2.5, 8.5, 7.5, 3.5), barLine(3.5, 12.5, 12.5, 3.5), barLine(8.5, 12.5, 13.5, 7.5)});
}

void drawSnapGrid(QPainter& p)
{
    paintInk(p,
             {barLine(5.5, 2.5, 5.5, 13.5), barLine(10.5, 2.5, 10.5, 13.5), barLine(2.5, 5.5, 13.5, 5.5),
              barLine(2.5, 10.5, 13.5, 10.5)});
}

void drawSnapVanishing(QPainter& p)
{
    // Three lines meeting at a point on the horizon.
    paintInk(p, {barLine(2.5, 3.0, 13.0, 8.0), barLine(2.5, 8.0, 13.0, 8.0), barLine(2.5, 13.0, 13.0, 8.0)});
}

void drawSnapRadial(QPainter& p)
{
    TIconShape spokes;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4.0;
        spokes.push_back(barLine(8.0 + 2.5 * std::cos(a), 8.0 + 2.5 * std::sin(a), 8.0 + 6.0 * std::cos(a),
                                 8.0 + 6.0 * std::sin(a)));
    }
    paintInk(p, spokes);
}

void drawSnapCircle(QPainter& p)
{
    paintInk(p, {barOutline(barEllipse(2.5, 2.5, 11.0, 11.0)), barOutline(barEllipse(6.0, 6.0, 4.0, 4.0))});
}

void drawSnapCurve(QPainter& p)
{
    paintInk(p, {barOutline(barCurve())});
}

void drawSnapEllipse(QPainter& p)
{
    paintInk(p, {barOutline(barEllipse(2.0, 4.5, 12.0, 7.0))});
}

void drawSnap3D(QPainter& p)
{
    // A box seen from above a corner.
    const QPainterPath top = polygonPath({QPointF(8.0, 2.5), QPointF(13.0, 5.0), QPointF(8.0, 7.5), QPointF(3.0, 5.0)});
    paintInk(p,
             {barOutline(top), barLine(3.0, 5.0, 3.0, 11.0), barLine(13.0, 5.0, 13.0, 11.0),
              barLine(8.0, 7.5, 8.0, 13.5), barLine(3.0, 11.0, 8.0, 13.5), barLine(13.0, 11.0, 8.0, 13.5)});
}

void drawSnapSetting(QPainter& p)
{
    // Two sliders with their knobs.
    paintInk(p,
             {barLine(2.5, 5.0, 13.5, 5.0), barLine(2.5, 11.0, 13.5, 11.0), discPath(QPointF(6.0, 5.0), 2.5),
              discPath(QPointF(10.5, 11.0), 2.5)});
}

void drawShapeLine(QPainter& p)
{
    // The segment between its two end points.
    paintInk(p, {barLine(3.5, 12.5, 12.5, 3.5), discPath(QPointF(3.5, 12.5), 2.2), discPath(QPointF(12.5, 3.5), 2.2)});
}

void drawShapePolyline(QPainter& p)
{
    paintInk(
        p, {barOutline(barOpenPath({QPointF(2.5, 12.5), QPointF(6.0, 4.0), QPointF(10.0, 11.0), QPointF(13.5, 3.5)}))});
}

void drawShapePolygon(QPainter& p)
{
    paintInk(p,
             {barOutline(polygonPath({QPointF(8.0, 2.5), QPointF(13.5, 6.5), QPointF(11.5, 13.0), QPointF(4.5, 13.0),
                                      QPointF(2.5, 6.5)}))});
}

void drawShapeRect(QPainter& p)
{
    QPainterPath rect;
    // Off the pixel grid by a quarter, so that the 2x drawing has soft edges of its own.
    rect.addRect(QRectF(3.25, 4.25, 9.5, 7.5));
    paintInk(p, {barOutline(rect)});
}

void drawShapeEllipse(QPainter& p)
{
    paintInk(p, {barOutline(barEllipse(2.5, 3.5, 11.0, 9.0))});
}

void drawShapeCurve(QPainter& p)
{
    // The curve through its three points.
    paintInk(p, {barOutline(barCurve()), discPath(QPointF(2.5, 12.5), 1.8), discPath(QPointF(13.5, 3.5), 1.8)});
}

void drawButtonUndo(QPainter& p)
{
    paintInk(p, arrowGlyph(QPointF(13.5, 8.0), QPointF(2.0, 8.0), kBarLine, 5.0, 4.5));
}

void drawButtonRedo(QPainter& p)
{
    paintInk(p, arrowGlyph(QPointF(2.5, 8.0), QPointF(14.0, 8.0), kBarLine, 5.0, 4.5));
}

void drawButtonClearLayer(QPainter& p)
{
    // A layer sheet with a cross over it.
    QPainterPath sheet;
    sheet.addRect(QRectF(3.25, 3.25, 9.5, 9.5));
    TIconShape shape = crossGlyph(QPointF(8.0, 8.0), 2.0, kBarLine);
    shape.push_back(barOutline(sheet));
    paintInk(p, shape);
}

// Colour information buttons: a pencil edits the colour, three swatches open the
// palette generator.
void drawColorInfoEdit(QPainter& p)
{
    paintInk(p, pencilGlyph(QPointF(2.0, 2.0), 15.0, 4.0));
}

void drawColorInfoPaletteGen(QPainter& p)
{
    paintInk(p,
             {discPath(QPointF(4.5, 5.0), 3.0), discPath(QPointF(11.5, 5.0), 3.0), discPath(QPointF(8.0, 11.5), 3.0)});
}

// The update banner's close button: a plain cross.
void drawNetworkClose(QPainter& p)
{
    paintInk(p, crossGlyph(QPointF(8.0, 8.0), 4.5, kBarLine));
}

// Palette generator buttons: follow the foreground, add, set up and remove a tab.
void drawPaletteGenSync(QPainter& p)
{
    paintInk(p, rotateGlyph(QPointF(8.0, 8.0), 5.0, kBarLine, 4.0, 3.5));
}

void drawPaletteGenAdd(QPainter& p)
{
    paintInk(p, {barLine(8.0, 2.5, 8.0, 13.5), barLine(2.5, 8.0, 13.5, 8.0)});
}

void drawPaletteGenSettings(QPainter& p)
{
    paintInk(p,
             {barLine(2.5, 4.0, 13.5, 4.0), barLine(2.5, 8.0, 13.5, 8.0), barLine(2.5, 12.0, 13.5, 12.0),
              discPath(QPointF(5.5, 4.0), 1.8), discPath(QPointF(10.5, 8.0), 1.8), discPath(QPointF(6.5, 12.0), 1.8)});
}

void drawPaletteGenRemove(QPainter& p)
{
    paintInk(p, {barLine(2.5, 8.0, 13.5, 8.0)});
}

// Palette panel: a colour cell with a plus to add the foreground colour, with a minus to delete.
QPainterPath paletteCell()
{
    QPainterPath cell;
    cell.addRect(QRectF(2.25, 5.25, 8.5, 8.5));
    return barOutline(cell);
}

void drawPaletteAdd(QPainter& p)
{
    paintInk(p, {paletteCell(), barLine(12.0, 1.5, 12.0, 7.5), barLine(9.0, 4.5, 15.0, 4.5)});
}

void drawPaletteRemove(QPainter& p)
{
    paintInk(p, {paletteCell(), barLine(9.0, 4.5, 15.0, 4.5)});
}

// Layer panel buttons: 16 units, the same look; a layer is a sheet.

QPainterPath layerSheet(double x, double y)
{
    QPainterPath sheet;
    sheet.addRect(QRectF(x, y, 8.5, 9.5));
    return barOutline(sheet);
}

// The sheet at the lower left with a plus at the upper right.
TIconShape layerAddShape()
{
    return {layerSheet(2.25, 5.25), barLine(12.0, 1.5, 12.0, 7.5), barLine(9.0, 4.5, 15.0, 4.5)};
}

void drawLayerAdd(QPainter& p)
{
    paintInk(p, layerAddShape());
}

void drawLayerAdd8(QPainter& p)
{
    // Grey levels: two bands across the sheet.
    TIconShape shape = layerAddShape();
    shape.push_back(barLine(4.0, 8.5, 9.0, 8.5));
    shape.push_back(barLine(4.0, 11.5, 9.0, 11.5));
    paintInk(p, shape);
}

void drawLayerAdd1(QPainter& p)
{
    // One bit: a single dot in the sheet.
    TIconShape shape = layerAddShape();
    shape.push_back(discPath(QPointF(6.5, 10.0), 1.75));
    paintInk(p, shape);
}

void drawLayerAddOther(QPainter& p)
{
    // More kinds behind a menu: the plus and a small pointer down.
    TIconShape shape = layerAddShape();
    shape.push_back(polygonPath({QPointF(10.5, 11.0), QPointF(15.0, 11.0), QPointF(12.75, 14.0)}));
    paintInk(p, shape);
}

void drawLayerFolder(QPainter& p)
{
    paintInk(p,
             {barOutline(polygonPath({QPointF(2.0, 4.0), QPointF(6.5, 4.0), QPointF(8.0, 5.5), QPointF(14.0, 5.5),
                                      QPointF(14.0, 13.0), QPointF(2.0, 13.0)}))});
}

void drawLayerDuplicate(QPainter& p)
{
    paintInk(p,
             {layerSheet(2.25, 5.25),
              barOutline(barOpenPath({QPointF(5.5, 2.25), QPointF(13.75, 2.25), QPointF(13.75, 11.5)}))});
}

void drawLayerMerge(QPainter& p)
{
    // The upper sheet goes down into the one below.
    TIconShape shape = arrowGlyph(QPointF(8.0, 1.5), QPointF(8.0, 9.5), kBarLine, 3.5, 3.5);
    shape.push_back(barLine(2.5, 13.0, 13.5, 13.0));
    paintInk(p, shape);
}

void drawLayerRemove(QPainter& p)
{
    // A bin: lid and grip, a tapered body.
    paintInk(
        p,
        {barLine(2.5, 4.0, 13.5, 4.0),
         barOutline(barOpenPath({QPointF(6.0, 4.0), QPointF(6.0, 2.0), QPointF(10.0, 2.0), QPointF(10.0, 4.0)})),
         barOutline(polygonPath({QPointF(4.0, 6.0), QPointF(12.0, 6.0), QPointF(11.0, 14.0), QPointF(5.0, 14.0)}))});
}

void drawLayerAddHalftone(QPainter& p)
{
    TIconShape shape = layerAddShape();
    for (double y : {8.5, 11.5})
        for (double x : {5.0, 8.0})
            shape.push_back(discPath(QPointF(x, y), 1.0));
    paintInk(p, shape);
}

void drawLayerAddMask(QPainter& p)
{
    TIconShape shape = layerAddShape();
    shape.push_back(discPath(QPointF(6.5, 10.0), 2.5));
    paintInk(p, shape);
}

void drawLayerAddStencil(QPainter& p)
{
    // A hole cut in the sheet.
    TIconShape shape = layerAddShape();
    shape.push_back(barOutline(barEllipse(4.5, 8.0, 4.0, 4.0)));
    paintInk(p, shape);
}

// Cloud and annotation bar buttons: 16 units, the same look.

// A cloud of three lobes on a flat base.
QPainterPath barCloud()
{
    QPainterPath cloud;
    cloud.addEllipse(QRectF(2.0, 6.5, 6.0, 6.0));
    cloud.addEllipse(QRectF(5.0, 3.5, 7.0, 7.0));
    cloud.addEllipse(QRectF(8.5, 6.5, 5.5, 5.5));
    cloud.addRect(QRectF(5.0, 9.0, 6.0, 3.5));
    return cloud.simplified();
}

void drawNetworkOffline(QPainter& p)
{
    paintInk(p, {barOutline(barCloud())});
    paintInk(p, {barLine(3.0, 13.5, 13.0, 2.5)});
}

void drawNetworkLoggedIn(QPainter& p)
{
    // The cloud filled, a tick cut out of it.
    QPainterPath tick = barOpenPath({QPointF(5.5, 8.5), QPointF(7.5, 10.5), QPointF(11.0, 6.5)});
    paintInk(p, {barCloud().subtracted(barOutline(tick))});
}

void drawNetworkLoggedOut(QPainter& p)
{
    paintInk(p, {barOutline(barCloud())});
}

void drawNetworkPublish(QPainter& p)
{
    // An arrow rising out of a tray.
    TIconShape shape = arrowGlyph(QPointF(8.0, 10.5), QPointF(8.0, 2.0), kBarLine, 4.5, 4.0);
    shape.push_back(
        barOutline(barOpenPath({QPointF(2.5, 9.5), QPointF(2.5, 13.5), QPointF(13.5, 13.5), QPointF(13.5, 9.5)})));
    paintInk(p, shape);
}

void drawNetworkMaterial(QPainter& p)
{
    // A tone sheet: dots in a frame.
    QPainterPath frame;
    frame.addRect(QRectF(2.75, 2.75, 10.5, 10.5));
    TIconShape shape{barOutline(frame)};
    for (double y : {6.0, 10.0})
        for (double x : {6.0, 10.0})
            shape.push_back(discPath(QPointF(x, y), 1.3));
    paintInk(p, shape);
}

void drawNetworkAnnotation(QPainter& p)
{
    paintInk(p, bubbleGlyph(QPointF(8.5, 7.0), 5.0, QPointF(3.0, 14.0)));
}

void drawNetworkArtworkDetail(QPainter& p)
{
    // "i" in a ring.
    paintInk(
        p,
        {barOutline(barEllipse(2.5, 2.5, 11.0, 11.0)), discPath(QPointF(8.0, 5.3), 1.2), barLine(8.0, 7.8, 8.0, 10.8)});
}

void drawNetworkVersions(QPainter& p)
{
    // Two sheets, one behind the other.
    QPainterPath back;
    back.addRect(QRectF(5.25, 2.75, 8.0, 8.0));
    QPainterPath front;
    front.addRect(QRectF(2.75, 5.25, 8.0, 8.0));
    paintInk(p, {barOutline(back)});
    paintInk(p, {front});
}

void drawNetworkProject(QPainter& p)
{
    // A folder with its tab.
    paintInk(p,
             {polygonPath({QPointF(2.0, 4.0), QPointF(6.5, 4.0), QPointF(8.0, 5.5), QPointF(14.0, 5.5),
                           QPointF(14.0, 13.0), QPointF(2.0, 13.0)})});
    paintInk(p, {barLine(3.5, 8.0, 12.5, 8.0)});
}

void drawAnnotationReload(QPainter& p)
{
    paintInk(p, rotateGlyph(QPointF(8.0, 8.5), 5.0, kBarLine, 4.5, 3.5));
}

void drawAnnotationMarkBulk(QPainter& p)
{
    // Two ticks.
    paintInk(p,
             {barOutline(barOpenPath({QPointF(1.5, 8.0), QPointF(4.5, 11.5), QPointF(9.0, 4.0)})),
              barOutline(barOpenPath({QPointF(6.5, 9.5), QPointF(8.5, 11.5), QPointF(14.0, 4.0)}))});
}

void drawAnnotationAdd(QPainter& p)
{
    paintInk(p, bubbleGlyph(QPointF(7.0, 7.0), 5.0, QPointF(2.5, 14.0)));
    paintInk(p, {barLine(12.0, 8.5, 12.0, 14.0), barLine(9.25, 11.25, 14.75, 11.25)});
}

void drawAnnotationFilterAll(QPainter& p)
{
    // Every annotation hidden: a bubble struck through.
    paintInk(p, bubbleGlyph(QPointF(8.5, 7.0), 5.0, QPointF(3.0, 14.0)));
    paintInk(p, {barLine(2.5, 2.5, 13.5, 13.5)});
}

void drawAnnotationFilterRead(QPainter& p)
{
    // Only the unread: a bubble with the unread dot.
    paintInk(p, bubbleGlyph(QPointF(7.0, 8.0), 4.5, QPointF(2.5, 14.0)));
    paintBadge(p, {discPath(QPointF(12.0, 4.0), 2.8)}, QColor(0xe5, 0x37, 0x2c));
}

void drawAnnotationFilterInactive(QPainter& p)
{
    // Only the active: an open bubble.
    QPainterPath ring;
    ring.addEllipse(QPointF(8.5, 7.0), 5.0, 5.0);
    paintInk(p, {barOutline(ring), barLine(5.0, 10.5, 3.0, 14.0)});
}

void drawAnnotationFilterNone(QPainter& p)
{
    // All of them, the inactive too: two bubbles.
    paintInk(p, bubbleGlyph(QPointF(10.0, 5.5), 4.0, QPointF(14.0, 11.0)));
    paintInk(p, bubbleGlyph(QPointF(6.0, 9.0), 4.0, QPointF(2.0, 14.5)));
}

// Brush panel buttons: 16 units, the same look; a brush is a stroke with a round tip.

// The stroke at the lower left with a plus at the upper right.
TIconShape brushAddShape()
{
    QPainterPath stroke(QPointF(2.0, 13.5));
    stroke.cubicTo(QPointF(3.5, 9.0), QPointF(7.5, 12.5), QPointF(9.0, 8.0));
    return {strokeArea(stroke, kBarLine), discPath(QPointF(9.0, 8.0), 1.75), barLine(12.0, 1.5, 12.0, 7.5),
            barLine(9.0, 4.5, 15.0, 4.5)};
}

void drawBrushAdd(QPainter& p)
{
    paintInk(p, brushAddShape());
}

void drawBrushCloud(QPainter& p)
{
    // A cloud with an arrow coming down out of it.
    TIconShape shape = arrowGlyph(QPointF(8.0, 7.0), QPointF(8.0, 15.0), kBarLine, 3.0, 3.0);
    shape.push_back(barOutline(barCloud()));
    paintInk(p, shape);
}

void drawBrushBitmap(QPainter& p)
{
    // A picture: a frame with a hill, and a pointer down to its menu.
    QPainterPath frame;
    frame.addRect(QRectF(2.25, 3.25, 10.5, 8.5));
    paintInk(p,
             {barOutline(frame), polygonPath({QPointF(3.5, 10.5), QPointF(7.0, 6.5), QPointF(10.0, 10.5)}),
              polygonPath({QPointF(10.5, 12.5), QPointF(15.0, 12.5), QPointF(12.75, 15.5)})});
}

void drawBrushScript(QPainter& p)
{
    // Angle brackets of code around a slash.
    paintInk(p,
             {barOutline(barOpenPath({QPointF(5.0, 3.5), QPointF(1.5, 8.0), QPointF(5.0, 12.5)})),
              barOutline(barOpenPath({QPointF(11.0, 3.5), QPointF(14.5, 8.0), QPointF(11.0, 12.5)})),
              barLine(9.5, 3.0, 6.5, 13.0)});
}

// The navigator's view commands: a magnifier, the window frame, turns and the mirror.
TIconShape magnifierShape()
{
    return {barOutline(barEllipse(2.5, 2.5, 8.0, 8.0)), barLine(9.5, 9.5, 13.5, 13.5)};
}

void drawNaviZoomIn(QPainter& p)
{
    TIconShape shape = magnifierShape();
    shape.push_back(barLine(4.5, 6.5, 8.5, 6.5));
    shape.push_back(barLine(6.5, 4.5, 6.5, 8.5));
    paintInk(p, shape);
}

void drawNaviZoomOut(QPainter& p)
{
    TIconShape shape = magnifierShape();
    shape.push_back(barLine(4.5, 6.5, 8.5, 6.5));
    paintInk(p, shape);
}

void drawNaviZoomInit(QPainter& p)
{
    // The four corners of the window the picture fills.
    paintInk(p,
             {barOutline(barOpenPath({QPointF(2.5, 6.0), QPointF(2.5, 2.5), QPointF(6.0, 2.5)})),
              barOutline(barOpenPath({QPointF(10.0, 2.5), QPointF(13.5, 2.5), QPointF(13.5, 6.0)})),
              barOutline(barOpenPath({QPointF(13.5, 10.0), QPointF(13.5, 13.5), QPointF(10.0, 13.5)})),
              barOutline(barOpenPath({QPointF(6.0, 13.5), QPointF(2.5, 13.5), QPointF(2.5, 10.0)}))});
}

void drawNaviActualPixels(QPainter& p)
{
    // One to one.
    paintInk(p,
             {barLine(4.0, 3.0, 4.0, 13.0), barLine(12.0, 3.0, 12.0, 13.0), discPath(QPointF(8.0, 6.0), 1.2),
              discPath(QPointF(8.0, 10.5), 1.2)});
}

void drawNaviLeft(QPainter& p)
{
    paintInk(p, rotateGlyph(QPointF(8.0, 8.5), 5.0, kBarLine, 4.0, 3.5));
}

void drawNaviRight(QPainter& p)
{
    // The left turn mirrored.
    TIconShape shape = rotateGlyph(QPointF(8.0, 8.5), 5.0, kBarLine, 4.0, 3.5);
    const QTransform mirror(-1.0, 0.0, 0.0, 1.0, 16.0, 0.0);
    for (QPainterPath& path : shape)
        path = mirror.map(path);
    paintInk(p, shape);
}

void drawNaviNorot(QPainter& p)
{
    // Upright again: an arrow pointing up in a ring.
    TIconShape shape = arrowGlyph(QPointF(8.0, 12.0), QPointF(8.0, 3.5), kBarLine, 3.5, 3.0);
    shape.push_back(barOutline(barEllipse(2.0, 2.0, 12.0, 12.0)));
    paintInk(p, shape);
}

void drawNaviFlip(QPainter& p)
{
    paintInk(p, flipGlyph(QPointF(8.0, 8.0), 6.5, kBarLine, Qt::Vertical));
}

// The keyboard-substitute bar: what each held key does, drawn small.
void drawKeyboardlessReset(QPainter& p)
{
    // A key cap with a turn back over it.
    QPainterPath cap;
    cap.addRoundedRect(QRectF(2.5, 7.5, 11.0, 6.0), 1.5, 1.5);
    TIconShape shape = rotateGlyph(QPointF(8.0, 5.0), 3.0, 1.5, 2.5, 2.0);
    shape.push_back(barOutline(cap));
    paintInk(p, shape);
}

void drawKeyboardlessStraightLine(QPainter& p)
{
    // A straight line between two end points.
    paintInk(p, {barLine(3.5, 12.5, 12.5, 3.5), discPath(QPointF(3.0, 13.0), 2.0), discPath(QPointF(13.0, 3.0), 2.0)});
}

void drawKeyboardlessSetBase(QPainter& p)
{
    // Cross hairs over a point.
    paintInk(p,
             {barLine(8.0, 1.5, 8.0, 5.5), barLine(8.0, 10.5, 8.0, 14.5), barLine(1.5, 8.0, 5.5, 8.0),
              barLine(10.5, 8.0, 14.5, 8.0), discPath(QPointF(8.0, 8.0), 1.5)});
}

void drawKeyboardlessKeepEdge(QPainter& p)
{
    // A stroke held inside a bracket.
    paintInk(p,
             {barOutline(barOpenPath({QPointF(2.5, 3.5), QPointF(2.5, 12.5), QPointF(13.5, 12.5)})),
              barOutline(barCurve())});
}

void drawKeyboardlessGradVH(QPainter& p)
{
    // A shaded bar with a level arrow.
    QPainterPath bar;
    bar.addRect(QRectF(2.5, 2.5, 11.0, 5.0));
    TIconShape shape = arrowGlyph(QPointF(2.5, 12.0), QPointF(14.0, 12.0), kBarLine, 3.0, 2.5);
    shape.push_back(barOutline(bar));
    shape.push_back(polygonPath({QPointF(8.0, 2.5), QPointF(13.5, 2.5), QPointF(13.5, 7.5), QPointF(8.0, 7.5)}));
    paintInk(p, shape);
}

void drawKeyboardlessSnapPointMove(QPainter& p)
{
    // A guide point with arrows out of it.
    paintInk(p, fourWayGlyph(QPointF(8.0, 8.0), 6.0, 1.5));
}

void drawKeyboardlessSnapLockDegree(QPainter& p)
{
    // Two rays with the angle between them.
    QPainterPath arc(QPointF(11.5, 13.0));
    arc.arcTo(QRectF(-5.5, 3.0, 20.0, 20.0), 0.0, 45.0);
    paintInk(p, {barLine(2.0, 13.0, 14.5, 13.0), barLine(2.0, 13.0, 11.0, 4.0), barOutline(arc)});
}

void drawKeyboardlessSelectAdd(QPainter& p)
{
    // A selection frame and a plus.
    paintInk(p,
             {dashedOutline(barEllipse(1.5, 1.5, 9.0, 9.0)), barLine(12.0, 8.5, 12.0, 15.0),
              barLine(8.75, 11.75, 15.25, 11.75)});
}

void drawKeyboardlessSelectSub(QPainter& p)
{
    // A selection frame and a minus.
    paintInk(p, {dashedOutline(barEllipse(1.5, 1.5, 9.0, 9.0)), barLine(8.75, 11.75, 15.25, 11.75)});
}

void drawKeyboardlessVhMove(QPainter& p)
{
    // Arrows along the axes only.
    TIconShape shape = arrowGlyph(QPointF(8.0, 8.0), QPointF(15.0, 8.0), 1.5, 3.0, 2.5);
    const TIconShape up = arrowGlyph(QPointF(8.0, 8.0), QPointF(8.0, 1.0), 1.5, 3.0, 2.5);
    shape.insert(shape.end(), up.begin(), up.end());
    shape.push_back(discPath(QPointF(8.0, 8.0), 2.0));
    paintInk(p, shape);
}

void drawKeyboardlessKeepSide(QPainter& p)
{
    // A polygon with one side marked by its ends.
    paintInk(p,
             {barOutline(polygonPath({QPointF(2.5, 12.5), QPointF(13.5, 12.5), QPointF(10.5, 3.5), QPointF(4.0, 5.0)})),
              discPath(QPointF(2.5, 12.5), 2.0), discPath(QPointF(13.5, 12.5), 2.0)});
}

void drawKeyboardlessSlantDivide(QPainter& p)
{
    // A frame cut across its corner.
    QPainterPath frame;
    frame.addRect(QRectF(2.5, 2.5, 11.0, 11.0));
    paintInk(p, {barOutline(frame), barLine(2.5, 11.0, 13.5, 5.0)});
}

void drawKeyboardlessHandRotate(QPainter& p)
{
    // The view turning about its centre.
    TIconShape shape = rotateGlyph(QPointF(8.0, 8.0), 5.5, 1.5, 3.5, 3.0);
    shape.push_back(discPath(QPointF(8.0, 8.0), 2.0));
    paintInk(p, shape);
}

// Sized by its entries, so that an icon added is one line.
constexpr TIconSpec kBarIcons[] = {
    {"snap_off.png", 16, drawSnapOff},
    {"snap_para.png", 16, drawSnapParallel},
    {"snap_xy.png", 16, drawSnapGrid},
    {"snap_four.png", 16, drawSnapVanishing},
    {"snap_radial.png", 16, drawSnapRadial},
    {"snap_circle.png", 16, drawSnapCircle},
    {"snap_curve.png", 16, drawSnapCurve},
    {"snap_ellipse.png", 16, drawSnapEllipse},
    {"snap_3d.png", 16, drawSnap3D},
    {"snap_setting.png", 16, drawSnapSetting},
    {"tool_shape_line.png", 16, drawShapeLine},
    {"tool_shape_polyline.png", 16, drawShapePolyline},
    {"tool_shape_polygon.png", 16, drawShapePolygon},
    {"tool_shape_rect.png", 16, drawShapeRect},
    {"tool_shape_ellipse.png", 16, drawShapeEllipse},
    {"tool_shape_curve.png", 16, drawShapeCurve},
    {"button_undo.png", 16, drawButtonUndo},
    {"button_redo.png", 16, drawButtonRedo},
    {"button_clear_layer.png", 16, drawButtonClearLayer},
    {"layer_add.png", 16, drawLayerAdd},
    {"layer_add8.png", 16, drawLayerAdd8},
    {"layer_add1.png", 16, drawLayerAdd1},
    {"layer_add_other.png", 16, drawLayerAddOther},
    {"layer_folder.png", 16, drawLayerFolder},
    {"layer_duplicate.png", 16, drawLayerDuplicate},
    {"layer_merge.png", 16, drawLayerMerge},
    {"layer_remove.png", 16, drawLayerRemove},
    {"layer_add_halftone.png", 16, drawLayerAddHalftone},
    {"layer_add_mask.png", 16, drawLayerAddMask},
    {"layer_add_stencil.png", 16, drawLayerAddStencil},
    {"brush_cloud.png", 16, drawBrushCloud},
    {"brush_add.png", 16, drawBrushAdd},
    {"brush_bitmap.png", 16, drawBrushBitmap},
    {"brush_script.png", 16, drawBrushScript},
    {"brush_folder.png", 16, drawLayerFolder},
    {"brush_duplicate.png", 16, drawLayerDuplicate},
    {"brush_remove.png", 16, drawLayerRemove},
    {"colorinfo_edit.png", 16, drawColorInfoEdit},
    {"colorinfo_palette_gen.png", 16, drawColorInfoPaletteGen},
    {"network_close.png", 16, drawNetworkClose},
    {"palette_gen_sync_fg.png", 16, drawPaletteGenSync},
    {"palette_gen_add_tab.png", 16, drawPaletteGenAdd},
    {"palette_gen_settings_tab.png", 16, drawPaletteGenSettings},
    {"palette_gen_remove_tab.png", 16, drawPaletteGenRemove},
    {"palette_add.png", 16, drawPaletteAdd},
    {"palette_remove.png", 16, drawPaletteRemove},
    {"network_offline.png", 16, drawNetworkOffline},
    {"network_loggedin.png", 16, drawNetworkLoggedIn},
    {"network_loggedout.png", 16, drawNetworkLoggedOut},
    {"network_publish.png", 16, drawNetworkPublish},
    {"network_material.png", 16, drawNetworkMaterial},
    {"network_annotation.png", 16, drawNetworkAnnotation},
    {"network_artwork_detail.png", 16, drawNetworkArtworkDetail},
    {"network_versions.png", 16, drawNetworkVersions},
    {"network_project.png", 16, drawNetworkProject},
    {"annotation_reload.png", 16, drawAnnotationReload},
    {"annotation_mark_bulk.png", 16, drawAnnotationMarkBulk},
    {"annotation_add.png", 16, drawAnnotationAdd},
    {"annotation_filter_all.png", 16, drawAnnotationFilterAll},
    {"annotation_filter_read.png", 16, drawAnnotationFilterRead},
    {"annotation_filter_inactive.png", 16, drawAnnotationFilterInactive},
    {"annotation_filter_none.png", 16, drawAnnotationFilterNone},
    {"navi_zoom_in.png", 16, drawNaviZoomIn},
    {"navi_zoom_out.png", 16, drawNaviZoomOut},
    {"navi_zoom_init.png", 16, drawNaviZoomInit},
    {"navi_actual_pixels.png", 16, drawNaviActualPixels},
    {"navi_left.png", 16, drawNaviLeft},
    {"navi_right.png", 16, drawNaviRight},
    {"navi_norot.png", 16, drawNaviNorot},
    {"navi_flip.png", 16, drawNaviFlip},
    {"tool_keyboardless_sup_reset.png", 16, drawKeyboardlessReset},
    {"tool_keyboardless_sup_straight_line.png", 16, drawKeyboardlessStraightLine},
    {"tool_keyboardless_sup_set_base.png", 16, drawKeyboardlessSetBase},
    {"tool_keyboardless_sup_keep_edge.png", 16, drawKeyboardlessKeepEdge},
    {"tool_keyboardless_sup_grad_vh.png", 16, drawKeyboardlessGradVH},
    {"tool_keyboardless_sup_snap_pt_mv.png", 16, drawKeyboardlessSnapPointMove},
    {"tool_keyboardless_sup_snap_lock_deg.png", 16, drawKeyboardlessSnapLockDegree},
    {"tool_keyboardless_sup_select_add.png", 16, drawKeyboardlessSelectAdd},
    {"tool_keyboardless_sup_select_sub.png", 16, drawKeyboardlessSelectSub},
    {"tool_keyboardless_sup_vh_move.png", 16, drawKeyboardlessVhMove},
    {"tool_keyboardless_sup_keep_side.png", 16, drawKeyboardlessKeepSide},
    {"tool_keyboardless_sup_slant_div.png", 16, drawKeyboardlessSlantDivide},
    {"tool_keyboardless_sup_hand_rotate.png", 16, drawKeyboardlessHandRotate},
    // Buttons elsewhere that do what a bar button above does, drawn the same.
    {"annotation_detail_reload.png", 16, drawAnnotationReload},
    {"icons_reload.png", 16, drawAnnotationReload},
    {"versionlist_append_local_file.png", 16, drawLayerAdd},
    {"versionlist_apply_version.png", 16, drawAnnotationFilterRead},
    {"versionlist_update_version_comment.png", 16, drawColorInfoEdit},
    {"versionlist_delete_version.png", 16, drawLayerRemove},
    {"versionlist_tableview_fullcolumn.png", 16, drawSnapGrid},
    {"icon_unknown_user.png", 16, drawNetworkLoggedOut},
    // A friend whose picture has not arrived.
    {"network_unknown.png", 16, drawNetworkLoggedOut},
    {"annotation_detail_remove.png", 16, drawLayerRemove},
    {"icon_gradmap_remove.png", 16, drawLayerRemove},
    {"material_remove.png", 16, drawLayerRemove},
    {"icon_gradmap_copy.png", 16, drawLayerDuplicate},
    {"icon_gradmap_flip.png", 16, drawNaviFlip},
    {"material_cloud.png", 16, drawBrushCloud},
    {"reference_open_from_cloud.png", 16, drawBrushCloud},
    {"material_folder.png", 16, drawLayerFolder},
    {"reference_close.png", 16, drawNetworkClose},
    {"reference_zoom_in.png", 16, drawNaviZoomIn},
    {"reference_zoom_out.png", 16, drawNaviZoomOut},
    {"reference_zoom_init.png", 16, drawNaviZoomInit},
    {"reference_left.png", 16, drawNaviLeft},
    {"reference_right.png", 16, drawNaviRight},
    {"reference_norot.png", 16, drawNaviNorot},
    {"reference_flip.png", 16, drawNaviFlip},
};

} // namespace

std::span<const TIconSpec> barIconTable()
{
    return kBarIcons;
}

} // namespace tolv::icons
