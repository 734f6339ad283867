#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <array>
#include <cmath>

namespace tolv::icons {

namespace {

// Buttons of the panels and dialogs (annotation detail, gradation map, material library, reference bar,
// time-lapse): 16 units, dark glyphs with a light edge and lines 2 units wide, like the other bars.

constexpr double kPanelLine = 2.0;

QPainterPath panelLine(double x0, double y0, double x1, double y1, double width = kPanelLine)
{
    return strokeArea(segmentPath(QPointF(x0, y0), QPointF(x1, y1)), width);
}

QPainterPath panelOutline(const QPainterPath& path, double width = kPanelLine)
{
    return strokeArea(path, width);
}

QPainterPath panelRect(double x, double y, double w, double h, double radius = 0.0)
{
    QPainterPath path;
    if (radius > 0.0)
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath panelRing(QPointF centre, double radius)
{
    return panelOutline(discPath(centre, radius));
}

QPainterPath panelTick(QPointF a, QPointF b, QPointF c, double width = kPanelLine)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    return strokeArea(path, width);
}

// A plus at the upper right, the mark of every "add" button.
void panelAddPlus(TIconShape& shape, QPointF centre, double arm = 3.0)
{
    shape.push_back(panelLine(centre.x(), centre.y() - arm, centre.x(), centre.y() + arm));
    shape.push_back(panelLine(centre.x() - arm, centre.y(), centre.x() + arm, centre.y()));
}

// Annotation detail: what a button does to the selected comment.

void drawDetailMark(QPainter& p)
{
    // Read: a tick.
    paintInk(p, {panelTick(QPointF(2.5, 8.5), QPointF(6.0, 12.0), QPointF(13.5, 4.0))});
}

void drawDetailUnmark(QPainter& p)
{
    // Unread again: the ring with the unread dot inside.
    paintInk(p, {panelRing(QPointF(8.0, 8.0), 5.5)});
    paintBadge(p, {discPath(QPointF(8.0, 8.0), 2.5)}, QColor(0xe5, 0x37, 0x2c));
}

void drawDetailInactivate(QPainter& p)
{
    // Invalid: a ring struck through.
    paintInk(p, {panelRing(QPointF(8.0, 8.0), 5.5), panelLine(4.2, 11.8, 11.8, 4.2)});
}

void drawDetailReactivate(QPainter& p)
{
    // Valid again: a tick in a ring.
    paintInk(p,
             {panelRing(QPointF(8.0, 8.0), 5.5),
              panelTick(QPointF(5.3, 8.2), QPointF(7.2, 10.2), QPointF(10.8, 6.0), 1.75)});
}

// A padlock: a shackle over a body, drawn in a square.
void drawArtworkLock(QPainter& p)
{
    QPainterPath shackle(QPointF(4.5, 8.0));
    shackle.lineTo(4.5, 5.5);
    shackle.arcTo(QRectF(4.5, 1.75, 7.0, 7.5), 180.0, -180.0);
    shackle.lineTo(11.5, 8.0);
    paintInk(p, {panelOutline(shackle), panelRect(2.5, 7.5, 11.0, 7.0, 1.5)});
}

void drawArtworkUnlock(QPainter& p)
{
    // The same lock with its shackle swung open to the left.
    QPainterPath shackle(QPointF(7.5, 8.0));
    shackle.lineTo(7.5, 5.5);
    shackle.arcTo(QRectF(1.5, 1.75, 6.0, 7.5), 0.0, 180.0);
    paintInk(p, {panelOutline(shackle), panelRect(5.5, 7.5, 9.0, 7.0, 1.5)});
}

void drawArtworkTransferOwner(QPainter& p)
{
    // A page handed on to the right.
    paintInk(p,
             {panelOutline(panelRect(1.5, 2.5, 7.0, 9.0)), panelLine(6.0, 12.5, 13.0, 12.5),
              arrowHead(QPointF(12.0, 12.5), QPointF(1.0, 0.0), 3.5, 3.0)});
}

// The cloud artwork list: the lock badge of a tile, posting, the two views, the storage marks and the
// empty tile shown until a thumbnail arrives.

void drawArtworkLockedBadge(QPainter& p)
{
    paintInk(p, {panelOutline(panelRect(2.0, 2.0, 12.0, 12.0, 2.0), 1.5)});
    paintBadge(p, {panelRect(5.0, 7.5, 6.0, 4.5, 1.0), panelOutline(panelRect(6.25, 4.5, 3.5, 5.0, 1.75), 1.25)},
               QColor(0xf0, 0xb0, 0x30));
}

void drawArtworkPublish(QPainter& p)
{
    // A sheet sent up and away: an arrow rising out of a tray.
    paintInk(p,
             {panelTick(QPointF(2.5, 9.5), QPointF(2.5, 13.5), QPointF(13.5, 13.5)), panelLine(13.5, 13.5, 13.5, 9.5),
              panelLine(8.0, 11.0, 8.0, 3.5), arrowHead(QPointF(8.0, 4.5), QPointF(0.0, -1.0), 3.5, 3.5)});
}

void drawArtworkListDetails(QPainter& p)
{
    TIconShape shape;
    for (double y : {3.5, 8.0, 12.5}) {
        shape.push_back(panelRect(2.0, y - 1.0, 2.0, 2.0));
        shape.push_back(panelLine(6.0, y, 14.0, y));
    }
    paintInk(p, shape);
}

void drawArtworkListIcons(QPainter& p)
{
    paintInk(p,
             {panelRect(2.0, 2.0, 5.0, 5.0), panelRect(9.0, 2.0, 5.0, 5.0), panelRect(2.0, 9.0, 5.0, 5.0),
              panelRect(9.0, 9.0, 5.0, 5.0)});
}

// A storage drum, marked red when full and amber when nearly full.
void drawStorage(QPainter& p, const QColor& mark)
{
    paintInk(p, {panelOutline(panelRect(3.0, 2.0, 10.0, 12.0, 2.5), 1.5), panelLine(3.5, 6.0, 12.5, 6.0, 1.25)});
    paintBadge(p, {discPath(QPointF(11.5, 11.5), 3.0)}, mark);
}

void drawStorageExceeded(QPainter& p)
{
    drawStorage(p, QColor(0xe5, 0x37, 0x2c));
}

void drawStorageWarning(QPainter& p)
{
    drawStorage(p, QColor(0xf0, 0xb0, 0x30));
}

void drawProjectDummyItem(QPainter& p)
{
    // A blank page waiting for its picture.
    p.fillRect(QRectF(0.0, 0.0, 64.0, 64.0), QColor(0xe8, 0xe8, 0xe8));
    paintInk(p,
             {panelOutline(panelRect(16.0, 10.0, 32.0, 44.0), 2.0),
              polygonPath({QPointF(22.0, 44.0), QPointF(30.0, 32.0), QPointF(36.0, 39.0), QPointF(42.0, 44.0)}),
              discPath(QPointF(38.0, 22.0), 3.0)});
}

// The time-lapse dialog: play, and make a video (a film strip).

void drawTimelapsePlay(QPainter& p)
{
    paintInk(p, {polygonPath({QPointF(4.0, 2.5), QPointF(13.5, 8.0), QPointF(4.0, 13.5)})});
}

void drawTimelapseSave(QPainter& p)
{
    QPainterPath strip = panelRect(2.0, 2.5, 12.0, 11.0, 1.0);
    for (double x : {3.5, 7.0, 10.5}) {
        strip = strip.subtracted(panelRect(x, 3.5, 2.0, 1.5));
        strip = strip.subtracted(panelRect(x, 11.0, 2.0, 1.5));
    }
    strip = strip.subtracted(panelRect(3.5, 6.0, 9.0, 4.0));
    paintInk(p, {strip});
}

// The gradation map: blends stepped back and forth, the preset list, its settings and saves.

void drawGradmapBlendPrev(QPainter& p)
{
    paintInk(p, {polygonPath({QPointF(11.0, 3.0), QPointF(11.0, 13.0), QPointF(4.0, 8.0)})});
}

void drawGradmapBlendNext(QPainter& p)
{
    paintInk(p, {polygonPath({QPointF(5.0, 3.0), QPointF(5.0, 13.0), QPointF(12.0, 8.0)})});
}

TIconShape gradmapListShape()
{
    TIconShape shape;
    for (double y : {4.0, 8.0, 12.0}) {
        shape.push_back(discPath(QPointF(3.0, y), 1.4));
        shape.push_back(panelLine(6.0, y, 13.5, y));
    }
    return shape;
}

void drawGradmapList(QPainter& p)
{
    paintInk(p, gradmapListShape());
}

void drawGradmapListAdd(QPainter& p)
{
    // Two rows of the list, the plus below them.
    TIconShape shape;
    for (double y : {3.0, 7.0}) {
        shape.push_back(discPath(QPointF(3.0, y), 1.4));
        shape.push_back(panelLine(6.0, y, 13.5, y));
    }
    panelAddPlus(shape, QPointF(10.5, 12.25), 2.75);
    paintInk(p, shape);
}

void drawGradmapItemSettings(QPainter& p)
{
    // The brush list's gear.
    p.scale(16.0 / 12.0, 16.0 / 12.0);
    drawGear(p);
}

// A floppy disk: the body with a cut corner, the shutter at the top and the label below.
TIconShape floppyShape()
{
    QPainterPath body = polygonPath(
        {QPointF(2.0, 2.0), QPointF(11.5, 2.0), QPointF(14.0, 4.5), QPointF(14.0, 14.0), QPointF(2.0, 14.0)});
    body = body.subtracted(panelRect(4.5, 2.0, 6.0, 3.5));
    body = body.subtracted(panelRect(4.5, 8.5, 7.0, 4.0));
    return {body};
}

void drawGradmapSave(QPainter& p)
{
    paintInk(p, floppyShape());
}

void drawGradmapSaveNew(QPainter& p)
{
    // The disk smaller at the lower left, a plus above it.
    TIconShape shape = floppyShape();
    const QTransform shrink = QTransform::fromTranslate(0.0, 4.0).scale(0.75, 0.75);
    for (QPainterPath& part : shape)
        part = shrink.map(part);
    panelAddPlus(shape, QPointF(12.5, 4.0));
    paintInk(p, shape);
}

// The material library's tool bar and its category tabs.

// A sheet with a folded corner.
QPainterPath materialSheet(double x, double y, double w, double h)
{
    const double fold = 2.5;
    QPainterPath sheet = polygonPath(
        {QPointF(x, y), QPointF(x + w - fold, y), QPointF(x + w, y + fold), QPointF(x + w, y + h), QPointF(x, y + h)});
    return panelOutline(sheet, 1.75);
}

void drawMaterialAdd(QPainter& p)
{
    TIconShape shape{materialSheet(2.0, 5.5, 8.0, 9.0)};
    panelAddPlus(shape, QPointF(13.0, 3.5), 2.5);
    paintInk(p, shape);
}

void drawMaterialCanvas(QPainter& p)
{
    // A piece taken out of the canvas: a frame with a dashed cut and an arrow leaving it.
    TIconShape shape{panelOutline(panelRect(2.0, 5.0, 9.0, 9.0), 1.75)};
    for (const QPainterPath& part : arrowGlyph(QPointF(6.5, 9.5), QPointF(14.5, 1.5), 1.75, 4.0, 3.0))
        shape.push_back(part);
    paintInk(p, shape);
}

void drawMaterialPaste(QPainter& p)
{
    // A clipboard: the board with its clip.
    QPainterPath board = panelRect(2.5, 3.0, 11.0, 11.5, 1.5);
    board = board.subtracted(panelRect(4.5, 6.0, 7.0, 6.5));
    paintInk(p, {board, panelRect(5.5, 1.5, 5.0, 3.0, 1.0)});
}

void drawMaterialPreview(QPainter& p)
{
    // An eye: the preview shown or not.
    QPainterPath lid(QPointF(1.5, 8.0));
    lid.quadTo(QPointF(8.0, 0.5), QPointF(14.5, 8.0));
    lid.quadTo(QPointF(8.0, 15.5), QPointF(1.5, 8.0));
    paintInk(p, {panelOutline(lid, 1.75), discPath(QPointF(8.0, 8.0), 2.5)});
}

void drawMaterialTile(QPainter& p)
{
    // One tile repeated: four squares.
    TIconShape shape;
    for (double y : {2.0, 8.5})
        for (double x : {2.0, 8.5})
            shape.push_back(panelRect(x, y, 5.5, 5.5, 0.75));
    paintInk(p, shape);
}

void drawMaterialTone(QPainter& p)
{
    // A dot screen fading from large dots to small.
    TIconShape shape;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            shape.push_back(discPath(QPointF(3.5 + 4.5 * column, 3.5 + 4.5 * row), 2.1 - 0.35 * (row + column)));
    paintInk(p, shape);
}

void drawMaterialItem(QPainter& p)
{
    // A five-pointed star: a piece placed as it is.
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2.0 + i * M_PI / 5.0;
        const double r = (i % 2 == 0) ? 6.5 : 2.8;
        star << QPointF(8.0 + r * std::cos(a), 8.5 + r * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(star);
    path.closeSubpath();
    paintInk(p, {path});
}

// The reference bar: open a picture, pick a colour, pan, and a random picture.

void drawReferenceOpen(QPainter& p)
{
    // An open folder: its back with the tab, the front flap tilted.
    const QPainterPath back = polygonPath({QPointF(1.5, 3.0), QPointF(6.0, 3.0), QPointF(7.5, 4.5), QPointF(12.5, 4.5),
                                           QPointF(12.5, 7.0), QPointF(1.5, 7.0)});
    const QPainterPath front =
        polygonPath({QPointF(1.5, 13.5), QPointF(4.0, 7.0), QPointF(15.0, 7.0), QPointF(12.5, 13.5)});
    paintInk(
        p, {back, panelOutline(polygonPath({QPointF(1.5, 3.0), QPointF(1.5, 13.5), QPointF(12.5, 13.5)}), 1.5), front});
}

void drawReferenceSpoit(QPainter& p)
{
    // An eyedropper lying from its tip at the lower left to the bulb at the upper right.
    const QPointF tip(2.0, 14.0);
    const QPointF d(M_SQRT1_2, -M_SQRT1_2);
    const QPointF n(M_SQRT1_2, M_SQRT1_2);
    paintInk(p,
             {polygonPath({tip, tip + d * 2.5 + n * 1.3, tip + d * 8.0 + n * 1.3, tip + d * 8.0 - n * 1.3,
                           tip + d * 2.5 - n * 1.3}),
              strokeArea(segmentPath(tip + d * 8.0 + n * 3.0, tip + d * 8.0 - n * 3.0), 1.75),
              discPath(tip + d * 12.0, 3.0)});
}

void drawReferenceHand(QPainter& p)
{
    // An open hand: palm, four fingers and the thumb to the left.
    TIconShape shape{panelRect(4.0, 6.5, 8.5, 8.0, 2.5)};
    for (const double x : {5.0, 7.2, 9.4, 11.6})
        shape.push_back(panelLine(x, 2.5 + std::abs(x - 8.3) * 0.35, x, 8.0, 1.9));
    shape.push_back(panelLine(1.8, 7.5, 4.8, 11.5, 1.9));
    paintInk(p, shape);
}

void drawReferenceRandom(QPainter& p)
{
    // A die showing five.
    QPainterPath die = panelRect(2.0, 2.0, 12.0, 12.0, 2.5);
    for (const QPointF& pip :
         {QPointF(5.0, 5.0), QPointF(11.0, 5.0), QPointF(8.0, 8.0), QPointF(5.0, 11.0), QPointF(11.0, 11.0)})
        die = die.subtracted(discPath(pip, 1.3));
    paintInk(p, {die});
}

// The new-canvas dialog's two pages: 64 units, drawn with the same ink at a heavier line.

constexpr double kPageLine = 3.0;

QPainterPath pageSheet()
{
    return panelRect(12.0, 6.0, 40.0, 52.0, 2.0);
}

void drawNewIllust(QPainter& p)
{
    // A picture: the sheet with a sun over hills.
    QPainterPath hills(QPointF(12.0, 48.0));
    hills.cubicTo(QPointF(20.0, 34.0), QPointF(26.0, 34.0), QPointF(32.0, 42.0));
    hills.cubicTo(QPointF(38.0, 32.0), QPointF(46.0, 32.0), QPointF(52.0, 40.0));
    hills.lineTo(52.0, 58.0);
    hills.lineTo(12.0, 58.0);
    hills.closeSubpath();
    paintInk(
        p, {panelOutline(pageSheet(), kPageLine), hills.intersected(pageSheet()), discPath(QPointF(40.0, 20.0), 5.0)});
}

void drawNewComic(QPainter& p)
{
    // A comic page: the sheet divided into panels, one cut on the slant.
    paintInk(
        p,
        {panelOutline(pageSheet(), kPageLine), panelOutline(panelRect(17.0, 11.0, 30.0, 12.0), kPageLine),
         panelOutline(polygonPath({QPointF(17.0, 28.0), QPointF(30.0, 28.0), QPointF(26.0, 53.0), QPointF(17.0, 53.0)}),
                      kPageLine),
         panelOutline(polygonPath({QPointF(35.0, 28.0), QPointF(47.0, 28.0), QPointF(47.0, 53.0), QPointF(31.0, 53.0)}),
                      kPageLine)});
}

// The key-capture dialog's picture: a keyboard, shown until the first key press. 192 x 72 units.
void drawShortcutImage(QPainter& p)
{
    constexpr double kKey = 12.0;
    constexpr double kGap = 3.0;
    TIconShape shape{panelOutline(panelRect(4.0, 4.0, 184.0, 64.0, 6.0), 2.5)};
    const std::array<double, 3> rowIndent{0.0, 4.0, 10.0};
    for (size_t row = 0; row < rowIndent.size(); ++row) {
        const double y = 11.0 + row * (kKey + kGap);
        for (double x = 11.0 + rowIndent[row]; x + kKey <= 181.0; x += kKey + kGap)
            shape.push_back(panelRect(x, y, kKey, kKey, 2.0));
    }
    // The bottom row: Ctrl and Alt to the left of the space bar, more keys to the right.
    const double y = 11.0 + 3 * (kKey + kGap);
    shape.push_back(panelRect(11.0, y, 20.0, kKey, 2.0));
    shape.push_back(panelRect(34.0, y, 16.0, kKey, 2.0));
    shape.push_back(panelRect(53.0, y, 86.0, kKey, 2.0));
    shape.push_back(panelRect(142.0, y, 16.0, kKey, 2.0));
    shape.push_back(panelRect(161.0, y, 20.0, kKey, 2.0));
    paintInk(p, shape);
}

// The About box's picture: a brush stroke sweeping under a pencil, 320 x 96 units.
void drawAboutPicture(QPainter& p)
{
    QPainterPath stroke(QPointF(24.0, 70.0));
    stroke.cubicTo(QPointF(80.0, 10.0), QPointF(140.0, 90.0), QPointF(200.0, 40.0));
    stroke.cubicTo(QPointF(230.0, 16.0), QPointF(260.0, 24.0), QPointF(270.0, 36.0));
    paintBanded(p, {strokeArea(stroke, 12.0)}, QColor(0x2a, 0x7b, 0xe4), {{kIconLight, 2.0}, {kIconInk, 2.0}});
    paintBanded(p, pencilGlyph(QPointF(270.0, 38.0), 48.0, 14.0), QColor(0xf5, 0xa3, 0x00),
                {{kIconLight, 2.0}, {kIconInk, 2.0}});
}

// The login form: the providers' sign-in marks (light on the button's own colour) and the picture that
// explains what an account gives: the user's work kept in the cloud and reached from any desk.

void drawSigninGoogle(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kIconLight);
    p.drawEllipse(QRectF(1.0, 1.0, 36.0, 36.0));
    const QRectF ring(9.0, 9.0, 20.0, 20.0);
    const QColor quarters[] = {QColor(0x42, 0x85, 0xf4), QColor(0x34, 0xa8, 0x53), QColor(0xfb, 0xbc, 0x05),
                               QColor(0xea, 0x43, 0x35)};
    int start = -45;
    for (const QColor& colour : quarters) {
        QPainterPath arc;
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, 90.0);
        p.fillPath(strokeArea(arc, 5.0, true), colour);
        start -= 90;
    }
}

void drawSigninTwitter(QPainter& p)
{
    QPainterPath bird;
    bird.addEllipse(QRectF(8.0, 13.0, 22.0, 14.0));
    bird.addEllipse(QRectF(22.0, 8.0, 10.0, 10.0));
    bird = bird.united(polygonPath({QPointF(4.0, 10.0), QPointF(18.0, 16.0), QPointF(10.0, 22.0)}));
    bird = bird.united(polygonPath({QPointF(30.0, 10.0), QPointF(36.0, 9.0), QPointF(31.0, 15.0)}));
    p.fillPath(bird, kIconLight);
}

void drawSigninFacebook(QPainter& p)
{
    QPainterPath sheet = panelRect(2.0, 2.0, 26.0, 26.0, 4.0);
    QPainterPath stem = panelRect(15.0, 9.0, 5.0, 19.0);
    stem = stem.united(panelRect(12.0, 14.0, 11.0, 4.0));
    QPainterPath hook;
    hook.arcMoveTo(QRectF(15.0, 5.0, 12.0, 10.0), 180.0);
    hook.arcTo(QRectF(15.0, 5.0, 12.0, 10.0), 180.0, -90.0);
    stem = stem.united(strokeArea(hook, 5.0, true));
    p.fillPath(sheet.subtracted(stem), kIconLight);
}

void drawWhatIsAccount(QPainter& p)
{
    const QColor sky(0x26, 0xa8, 0xdb);
    QPainterPath cloud;
    for (const QRectF& puff :
         {QRectF(20.0, 40.0, 70.0, 60.0), QRectF(60.0, 14.0, 90.0, 86.0), QRectF(120.0, 34.0, 66.0, 66.0)})
        cloud.addEllipse(puff);
    cloud = cloud.united(panelRect(48.0, 70.0, 110.0, 30.0, 12.0)).simplified();
    paintBanded(p, {cloud}, QColor(0xe8, 0xf6, 0xfc), {{sky, 3.0}});
    // The user inside the cloud.
    QPainterPath user = discPath(QPointF(103.0, 50.0), 13.0);
    user.addEllipse(QRectF(80.0, 66.0, 46.0, 40.0));
    p.fillPath(user.intersected(cloud), sky);
    // Pages going up and coming back down.
    const QColor paper(0xff, 0xff, 0xff);
    for (int i = 0; i < 3; ++i) {
        const double x = 226.0 + 30.0 * i;
        paintBanded(p, {panelRect(x, 38.0 + 6.0 * i, 26.0, 36.0, 2.0)}, paper, {{kIconInk, 2.0}});
    }
    const QColor arrow(0xf1, 0x98, 0x1c);
    p.fillPath(strokeArea(segmentPath(QPointF(198.0, 76.0), QPointF(214.0, 60.0)), 4.0), arrow);
    p.fillPath(arrowHead(QPointF(210.0, 64.0), QPointF(M_SQRT1_2, -M_SQRT1_2), 10.0, 7.0), arrow);
}

// The cloud lists: page steps, the kinds of artwork, unread annotations and "open as reference".

QPainterPath pageTriangle(double tipX, double baseX)
{
    return polygonPath({QPointF(baseX, 3.0), QPointF(tipX, 8.0), QPointF(baseX, 13.0)});
}

void drawPageFirst(QPainter& p)
{
    paintInk(p, {panelRect(3.0, 3.0, 2.0, 10.0), pageTriangle(5.5, 12.5)});
}

void drawPageBack(QPainter& p)
{
    paintInk(p, {pageTriangle(4.0, 11.5)});
}

void drawPageNext(QPainter& p)
{
    paintInk(p, {pageTriangle(12.0, 4.5)});
}

void drawPageLast(QPainter& p)
{
    paintInk(p, {pageTriangle(10.5, 3.5), panelRect(11.0, 3.0, 2.0, 10.0)});
}

// The vertical page arrows of a top-to-bottom book: the horizontal ones turned a quarter clockwise, so
// back and first point up, next and last down.
void drawTurnedQuarter(QPainter& p, void (*draw)(QPainter&))
{
    p.save();
    p.translate(16.0, 0.0);
    p.rotate(90.0);
    draw(p);
    p.restore();
}

void drawPageUp(QPainter& p)
{
    drawTurnedQuarter(p, drawPageBack);
}
void drawPageUpEnd(QPainter& p)
{
    drawTurnedQuarter(p, drawPageFirst);
}
void drawPageDown(QPainter& p)
{
    drawTurnedQuarter(p, drawPageNext);
}
void drawPageDownEnd(QPainter& p)
{
    drawTurnedQuarter(p, drawPageLast);
}

void drawArtworkIllustration(QPainter& p)
{
    // A framed picture with a hill and the sun.
    paintInk(p,
             {panelOutline(panelRect(2.0, 3.0, 12.0, 10.0)),
              polygonPath({QPointF(3.0, 12.0), QPointF(7.0, 7.0), QPointF(10.0, 10.0), QPointF(13.0, 12.0)}),
              discPath(QPointF(11.0, 6.0), 1.3)});
}

// A page of three panels; a draft shows them dashed.
TIconShape comicPage(bool draft)
{
    const QPainterPath panels[] = {panelRect(4.0, 3.5, 8.0, 3.5), panelRect(4.0, 8.5, 3.5, 4.0),
                                   panelRect(8.5, 8.5, 3.5, 4.0)};
    TIconShape shape{panelOutline(panelRect(2.0, 1.5, 12.0, 13.0), 1.5)};
    for (const QPainterPath& panel : panels)
        shape.push_back(draft ? dashedOutline(panel, 1.0) : panel);
    return shape;
}

void drawArtworkComic(QPainter& p)
{
    paintInk(p, comicPage(false));
}

void drawArtworkDraftComic(QPainter& p)
{
    paintInk(p, comicPage(true));
}

void drawAnnotationHasUnread(QPainter& p)
{
    // A speech bubble with the mark of something new at its corner.
    TIconShape shape = bubbleGlyph(QPointF(7.0, 8.0), 5.0, QPointF(3.0, 14.5));
    paintInk(p, shape);
    paintBadge(p, {discPath(QPointF(12.5, 3.5), 2.5)}, QColor(0xe0, 0x40, 0x40));
}

void drawOpenAsReference(QPainter& p)
{
    // A picture pinned up beside the canvas.
    paintInk(p,
             {panelOutline(panelRect(2.5, 4.0, 11.0, 9.5)),
              polygonPath({QPointF(3.5, 12.5), QPointF(7.0, 8.5), QPointF(9.5, 11.0), QPointF(12.5, 12.5)}),
              discPath(QPointF(8.0, 3.0), 2.0)});
}

// The project window's page commands: a page, and what each command does to it.

QPainterPath projectPage(double x, double y)
{
    return panelOutline(panelRect(x, y, 8.0, 11.0, 1.0));
}

void drawProjectItemAdd(QPainter& p)
{
    TIconShape shape{projectPage(2.0, 3.0)};
    panelAddPlus(shape, QPointF(12.5, 4.0), 2.5);
    paintInk(p, shape);
}

void drawProjectItemRemove(QPainter& p)
{
    paintInk(p, {projectPage(2.0, 3.0), panelLine(10.0, 4.0, 15.0, 4.0, 1.5)});
}

void drawProjectItemDetail(QPainter& p)
{
    // The page with the lines of its details.
    TIconShape shape{projectPage(4.0, 2.5)};
    for (double y : {6.0, 8.5, 11.0})
        shape.push_back(panelLine(6.0, y, 10.0, y, 1.0));
    paintInk(p, shape);
}

void drawProjectItemVersions(QPainter& p)
{
    // Pages stacked behind one another.
    paintInk(p,
             {panelLine(6.0, 1.5, 14.0, 1.5, 1.0), panelLine(14.0, 1.5, 14.0, 11.0, 1.0),
              panelLine(4.5, 3.0, 12.5, 3.0, 1.0), panelLine(12.5, 3.0, 12.5, 12.5, 1.0), projectPage(2.0, 4.5)});
}

void drawProjectItemOpen(QPainter& p)
{
    // The page, and an arrow out of it towards the canvas.
    TIconShape shape{projectPage(2.0, 3.0)};
    for (const QPainterPath& arrow : arrowGlyph(QPointF(7.0, 8.5), QPointF(14.5, 8.5), 1.5, 3.0, 2.5))
        shape.push_back(arrow);
    paintInk(p, shape);
}

void drawIconPlus(QPainter& p)
{
    TIconShape shape;
    panelAddPlus(shape, QPointF(8.0, 8.0), 4.5);
    paintInk(p, shape);
}

void drawIconMinus(QPainter& p)
{
    paintInk(p, {panelLine(3.5, 8.0, 12.5, 8.0, 1.75)});
}

void drawPopularFavorite(QPainter& p)
{
    // A heart.
    QPainterPath heart;
    heart.moveTo(8.0, 14.0);
    heart.cubicTo(1.0, 9.0, 2.0, 2.5, 8.0, 5.5);
    heart.cubicTo(14.0, 2.5, 15.0, 9.0, 8.0, 14.0);
    paintInk(p, {heart});
}

void drawPopularView(QPainter& p)
{
    // An eye: its outline and the pupil.
    QPainterPath outer;
    outer.addEllipse(QRectF(1.5, 4.0, 13.0, 8.0));
    QPainterPath inner;
    inner.addEllipse(QRectF(3.0, 5.3, 10.0, 5.4));
    QPainterPath pupil;
    pupil.addEllipse(QRectF(6.0, 6.0, 4.0, 4.0));
    paintInk(p, {outer.subtracted(inner), pupil});
}

constexpr TIconSpec kPanelIcons[] = {
    {"annotation_detail_mark.png", 16, drawDetailMark},
    {"annotation_detail_unmark.png", 16, drawDetailUnmark},
    {"annotation_detail_inactivate.png", 16, drawDetailInactivate},
    {"annotation_detail_reactivate.png", 16, drawDetailReactivate},
    {"artworklist_artwork_lock.png", 16, drawArtworkLock},
    {"icon_artwork_locked.png", 16, drawArtworkLockedBadge},
    {"artworklist_artwork_publish.png", 16, drawArtworkPublish},
    {"artworklist_view_details.png", 16, drawArtworkListDetails},
    {"artworklist_view_icons.png", 16, drawArtworkListIcons},
    {"artworklist_storage_exceeded.png", 16, drawStorageExceeded},
    {"artworklist_storage_warning.png", 16, drawStorageWarning},
    {"project_dummyitem.png", 64, drawProjectDummyItem},
    {"icon_dialogtimelapse_play.png", 16, drawTimelapsePlay},
    {"icon_dialogtimelapse_save.png", 16, drawTimelapseSave},
    {"icon_gradmap_blend_prev.png", 16, drawGradmapBlendPrev},
    {"icon_gradmap_blend_next.png", 16, drawGradmapBlendNext},
    {"icon_gradmap_list.png", 16, drawGradmapList},
    {"icon_gradmap_list_add.png", 16, drawGradmapListAdd},
    {"icon_gradmap_item_settings.png", 16, drawGradmapItemSettings},
    {"icon_gradmap_save.png", 16, drawGradmapSave},
    {"icon_gradmap_save_new.png", 16, drawGradmapSaveNew},
    {"material_add.png", 16, drawMaterialAdd},
    {"material_canvas.png", 16, drawMaterialCanvas},
    {"material_paste.png", 16, drawMaterialPaste},
    {"material_preview_close.png", 16, drawMaterialPreview},
    {"material_tile.png", 16, drawMaterialTile},
    {"material_tone.png", 16, drawMaterialTone},
    {"material_item.png", 16, drawMaterialItem},
    {"reference_open.png", 16, drawReferenceOpen},
    {"reference_spoit.png", 16, drawReferenceSpoit},
    {"reference_hand.png", 16, drawReferenceHand},
    {"ref_random.png", 16, drawReferenceRandom},
    {"dialognew2_button_illust.png", 64, drawNewIllust},
    {"dialognew2_button_comic.png", 64, drawNewComic},
    {"shortcut_image.png", 192, drawShortcutImage, 72},
    {"about.png", 320, drawAboutPicture, 96},
    {"signin_button_google.png", 38, drawSigninGoogle},
    {"signin_button_twitter.png", 38, drawSigninTwitter},
    {"signin_button_facebook.png", 30, drawSigninFacebook},
    {"dialoglogin_what_is_account.png", 340, drawWhatIsAccount, 120},
    {"icon_popularworks_favorite.png", 16, drawPopularFavorite},
    // A like is the same star as a placed piece.
    {"icon_popularworks_like.png", 16, drawMaterialItem},
    {"icon_popularworks_view.png", 16, drawPopularView},
    {"icons_gotop.png", 16, drawPageFirst},
    {"icons_goback.png", 16, drawPageBack},
    {"icons_gonext.png", 16, drawPageNext},
    {"icons_goend.png", 16, drawPageLast},
    {"icons_goup.png", 16, drawPageUp},
    {"icons_goupend.png", 16, drawPageUpEnd},
    {"icons_godown.png", 16, drawPageDown},
    {"icons_godownend.png", 16, drawPageDownEnd},
    // A copy of an artwork is shown as stacked pages, a usable brush with the read tick.
    {"artworklist_artwork_duplicate.png", 16, drawProjectItemVersions},
    // The list's actions on an artwork draw like those on a project's pages.
    {"artworklist_artwork_unlock.png", 16, drawArtworkUnlock},
    {"artworklist_artwork_transfer_owner.png", 16, drawArtworkTransferOwner},
    // Sharing hands the artwork to a team made with a friend: drawn as the move to another team.
    {"artworklist_artwork_share_with.png", 16, drawArtworkTransferOwner},
    {"artworklist_artwork_detail.png", 16, drawProjectItemDetail},
    {"artworklist_versions.png", 16, drawProjectItemVersions},
    {"artworklist_artwork_remove.png", 16, drawProjectItemRemove},
    {"cloud_material_usable.png", 16, drawDetailMark},
    // The browser pastes a cloud material as the library pastes its own.
    {"cloud_material_paste.png", 16, drawMaterialPaste},
    {"bookview_open_as_reference.png", 16, drawOpenAsReference},
    {"icon_artwork_illustration.png", 16, drawArtworkIllustration},
    {"icon_artwork_comic.png", 16, drawArtworkComic},
    {"icon_artwork_draftcomic.png", 16, drawArtworkDraftComic},
    {"icon_annotation_has_unread.png", 16, drawAnnotationHasUnread},
    {"icons_reference.png", 16, drawOpenAsReference},
    // The version list's tool bar draws its paging and reference buttons like the other cloud lists.
    {"versionlist_gotop.png", 16, drawPageFirst},
    {"versionlist_goback.png", 16, drawPageBack},
    {"versionlist_gonext.png", 16, drawPageNext},
    {"versionlist_goend.png", 16, drawPageLast},
    {"versionlist_open_as_reference.png", 16, drawOpenAsReference},
    {"project_comicitem_add.png", 16, drawProjectItemAdd},
    {"project_comicitem_remove.png", 16, drawProjectItemRemove},
    {"project_comicitem_detail.png", 16, drawProjectItemDetail},
    {"project_comicitem_versions.png", 16, drawProjectItemVersions},
    {"project_comicitem_open.png", 16, drawProjectItemOpen},
    {"project_comicitem_open_as_reference.png", 16, drawOpenAsReference},
    {"icons_plus.png", 16, drawIconPlus},
    {"icons_minus.png", 16, drawIconMinus},
    // Where a picture from the service has not arrived yet: the illustration mark.
    {"network_image_placeholder.png", 64, drawArtworkIllustration},
    // A library row's thumbnail while it downloads, and the mark of a lesson already downloaded.
    {"kesv_library_thumb_downloading.png", 48, drawArtworkIllustration},
    {"kesv_library_page_download_done.png", 18, drawDetailMark},
};

} // namespace

std::span<const TIconSpec> panelIconTable()
{
    return kPanelIcons;
}

} // namespace tolv::icons
