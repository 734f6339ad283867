#include "resources/icon_set.h"

#include "resources/icon_glyphs.h"
#include "resources/icon_paint.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace tolv::icons {

namespace {

// The home dialog's start actions and user area, and the cloud material browser's filter and action
// buttons: 16 units, dark glyphs with a light edge and lines 2 units wide, like the panels' buttons.

constexpr double kCloudLine = 2.0;

QPainterPath cloudLine(double x0, double y0, double x1, double y1, double width = kCloudLine)
{
    return strokeArea(segmentPath(QPointF(x0, y0), QPointF(x1, y1)), width);
}

QPainterPath cloudRect(double x, double y, double w, double h, double radius = 0.0)
{
    QPainterPath path;
    if (radius > 0.0)
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath cloudFrame(double x, double y, double w, double h, double width = kCloudLine, double radius = 0.0)
{
    return strokeArea(cloudRect(x, y, w, h, radius), width);
}

QPainterPath cloudRing(QPointF centre, double radius, double width = kCloudLine)
{
    return strokeArea(discPath(centre, radius), width);
}

// The "new" mark: a plus at the lower right.
void addPlus(TIconShape& shape, QPointF centre, double arm = 2.5)
{
    shape.push_back(cloudLine(centre.x(), centre.y() - arm, centre.x(), centre.y() + arm, 1.75));
    shape.push_back(cloudLine(centre.x() - arm, centre.y(), centre.x() + arm, centre.y(), 1.75));
}

// The cloud of the service, its base flat, in the box.
QPainterPath cloudShape(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y + h * 0.45, w, h * 0.55), h * 0.27, h * 0.27);
    path.addEllipse(QRectF(x + w * 0.15, y + h * 0.2, w * 0.45, h * 0.6));
    path.addEllipse(QRectF(x + w * 0.4, y, w * 0.45, h * 0.75));
    return path.simplified();
}

void drawUserSettings(QPainter& p)
{
    // The account's settings: the gear of the brush list, centred.
    p.translate(2.0, 2.0);
    drawGear(p);
}

void drawTips(QPainter& p)
{
    // A light bulb on the left of the long tips strip, with rays, and a rule leading to the text.
    QPainterPath bulb = discPath(QPointF(10.0, 8.0), 5.0);
    bulb.addRect(QRectF(7.5, 11.0, 5.0, 4.0));
    bulb = bulb.simplified();
    TIconShape shape{bulb, cloudLine(7.5, 17.0, 12.5, 17.0, 1.5)};
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI + i * M_PI / 4.0;
        shape.push_back(cloudLine(10.0 + 6.8 * std::cos(a), 8.0 + 6.8 * std::sin(a), 10.0 + 8.8 * std::cos(a),
                                  8.0 + 8.8 * std::sin(a), 1.5));
    }
    shape.push_back(cloudLine(24.0, 10.0, 124.0, 10.0, 1.5));
    paintInk(p, shape);
}

void drawTutorial(QPainter& p)
{
    // An open book: two pages meeting at the spine.
    QPainterPath left = polygonPath({{1.5, 3.5}, {7.5, 5.0}, {7.5, 14.0}, {1.5, 12.5}});
    QPainterPath right = polygonPath({{14.5, 3.5}, {8.5, 5.0}, {8.5, 14.0}, {14.5, 12.5}});
    paintInk(p,
             {strokeArea(left, 1.5), strokeArea(right, 1.5), cloudLine(3.5, 7.0, 6.0, 7.6, 1.25),
              cloudLine(10.0, 7.6, 12.5, 7.0, 1.25)});
}

void drawNewIllustration(QPainter& p)
{
    // A pencil writing from the lower left, with the new mark under it.
    const QPointF tip(2.0, 14.0);
    const QPointF along(M_SQRT1_2, -M_SQRT1_2);
    const QPointF across(M_SQRT1_2 * 2.0, M_SQRT1_2 * 2.0);
    const QPointF base = tip + along * 3.5;
    const QPointF end = tip + along * 14.0;
    TIconShape shape{polygonPath({tip, base + across, end + across, end - across, base - across})};
    addPlus(shape, QPointF(12.5, 12.5));
    paintInk(p, shape);
}

void drawNewProject(QPainter& p)
{
    // A comic page of three frames with the new mark.
    TIconShape shape{cloudFrame(2.0, 1.5, 9.5, 13.0, 1.5), cloudLine(2.0, 7.0, 11.5, 7.0, 1.5),
                     cloudLine(6.5, 7.0, 6.5, 14.5, 1.5)};
    addPlus(shape, QPointF(13.0, 4.0));
    paintInk(p, shape);
}

void drawOpenLocal(QPainter& p)
{
    // A folder.
    QPainterPath folder = polygonPath({{1.5, 3.0}, {6.0, 3.0}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}});
    paintInk(p, {strokeArea(folder, 1.75), cloudLine(1.5, 7.0, 14.5, 7.0, 1.5)});
}

void drawOpenRecent(QPainter& p)
{
    // A clock: the last file opened.
    paintInk(p,
             {cloudRing(QPointF(8.0, 8.0), 6.0, 1.75), cloudLine(8.0, 8.0, 8.0, 4.5, 1.75),
              cloudLine(8.0, 8.0, 10.5, 9.5, 1.75)});
}

void drawOpenCloud(QPainter& p)
{
    // The service's cloud with an arrow coming down out of it.
    TIconShape shape{strokeArea(cloudShape(1.0, 2.0, 14.0, 8.0), 1.5)};
    for (const QPainterPath& part : arrowGlyph(QPointF(8.0, 7.0), QPointF(8.0, 15.0), 1.75, 3.0, 2.5))
        shape.push_back(part);
    paintInk(p, shape);
}

void drawLibrary(QPainter& p)
{
    // Books on a shelf: three spines, the last one leaning.
    QTransform lean;
    lean.translate(12.0, 14.0);
    lean.rotate(-20.0);
    paintInk(p,
             {cloudFrame(1.5, 3.0, 3.0, 11.0, 1.5), cloudFrame(5.5, 1.5, 3.0, 12.5, 1.5),
              lean.map(cloudFrame(-1.5, -11.0, 3.0, 11.0, 1.5)), cloudLine(0.5, 14.5, 15.5, 14.5, 1.5)});
}

void drawTimelapseList(QPainter& p)
{
    // A film strip: the gallery of recordings.
    TIconShape shape{cloudFrame(3.5, 2.5, 9.0, 11.0, 1.5), cloudLine(6.0, 2.5, 6.0, 13.5, 1.25),
                     cloudLine(10.0, 2.5, 10.0, 13.5, 1.25)};
    for (double y : {5.0, 8.0, 11.0})
        shape.push_back(cloudLine(3.5, y, 6.0, y, 1.0));
    paintInk(p, shape);
}

void drawEnvironmentSettings(QPainter& p)
{
    // Three sliders, each at its own setting.
    TIconShape shape;
    const double knobs[] = {5.5, 10.0, 7.0};
    for (int i = 0; i < 3; ++i) {
        const double y = 3.5 + 4.5 * i;
        shape.push_back(cloudLine(3.0, y, 13.0, y, 1.25));
        shape.push_back(cloudRect(knobs[i] - 1.5, y - 2.0, 3.0, 4.0, 0.75));
    }
    paintInk(p, shape);
}

void drawTimelapseMovies(QPainter& p)
{
    // The play mark in a ring: the recordings on the product site.
    paintInk(p, {cloudRing(QPointF(8.0, 8.0), 6.25, 1.5), polygonPath({{6.0, 4.8}, {11.5, 8.0}, {6.0, 11.2}})});
}

// The size filters: a square that fills more of its frame the larger the size.
void drawSizeSquare(QPainter& p, double side)
{
    const double at = 8.0 - side / 2.0;
    paintInk(p, {cloudFrame(2.5, 2.5, 11.0, 11.0, 1.0), cloudRect(at, at, side, side, 0.75)});
}

void drawSizeFit(QPainter& p)
{
    // Any size: four corners pointing out of the frame.
    TIconShape shape;
    for (const QPointF& corner : {QPointF(3.0, 3.0), QPointF(13.0, 3.0), QPointF(3.0, 13.0), QPointF(13.0, 13.0)}) {
        const double dx = corner.x() < 8.0 ? 3.0 : -3.0;
        const double dy = corner.y() < 8.0 ? 3.0 : -3.0;
        QPainterPath path(QPointF(corner.x() + dx, corner.y()));
        path.lineTo(corner);
        path.lineTo(corner.x(), corner.y() + dy);
        shape.push_back(strokeArea(path, 2.0));
    }
    shape.push_back(cloudRect(6.0, 6.0, 4.0, 4.0, 0.75));
    paintInk(p, shape);
}

void drawSizeLarge(QPainter& p)
{
    drawSizeSquare(p, 7.5);
}

void drawSizeMedium(QPainter& p)
{
    drawSizeSquare(p, 5.5);
}

void drawSizeSmall(QPainter& p)
{
    drawSizeSquare(p, 3.5);
}

void drawOfficial(QPainter& p)
{
    // A seal with its two ribbons: materials the service itself publishes.
    paintInk(p,
             {cloudRing(QPointF(8.0, 6.5), 4.75, 1.5), cloudRect(6.5, 5.0, 3.0, 3.0, 0.75),
              polygonPath({{4.5, 10.0}, {7.0, 11.0}, {5.5, 15.0}, {4.5, 13.5}, {3.0, 14.0}}),
              polygonPath({{11.5, 10.0}, {9.0, 11.0}, {10.5, 15.0}, {11.5, 13.5}, {13.0, 14.0}})});
}

void drawSizeCustom(QPainter& p)
{
    // A ruler measuring a dashed square: sizes typed in.
    TIconShape shape{dashedOutline(cloudRect(1.5, 1.5, 9.0, 9.0), 1.5), cloudFrame(1.5, 12.0, 13.0, 3.0, 1.25)};
    for (double x : {4.5, 7.5, 10.5})
        shape.push_back(cloudLine(x, 12.0, x, 13.5, 1.0));
    paintInk(p, shape);
}

void drawDetail(QPainter& p)
{
    // A funnel: the finer filters.
    paintInk(
        p, {strokeArea(polygonPath({{1.5, 2.0}, {14.5, 2.0}, {9.5, 8.0}, {9.5, 14.0}, {6.5, 12.5}, {6.5, 8.0}}), 1.5)});
}

void drawStock(QPainter& p)
{
    // A tray the material goes down into: kept for later.
    TIconShape shape{strokeArea(
        polygonPath(
            {{1.5, 9.0}, {5.0, 9.0}, {6.0, 11.0}, {10.0, 11.0}, {11.0, 9.0}, {14.5, 9.0}, {14.5, 14.5}, {1.5, 14.5}}),
        1.5)};
    for (const QPainterPath& part : arrowGlyph(QPointF(8.0, 1.0), QPointF(8.0, 9.5), 1.75, 3.0, 2.5))
        shape.push_back(part);
    paintInk(p, shape);
}

void drawPartnerItem(QPainter& p)
{
    // A shopping bag: items of a partner's shop.
    QPainterPath handle(QPointF(5.5, 7.5));
    handle.cubicTo(5.5, 0.5, 10.5, 0.5, 10.5, 7.5);
    paintInk(
        p,
        {strokeArea(polygonPath({{2.5, 5.5}, {13.5, 5.5}, {14.5, 14.5}, {1.5, 14.5}}), 1.5), strokeArea(handle, 1.5)});
}

void drawPartnerTag(QPainter& p)
{
    // A price tag with its hole, drawn at four times the unit: the file is named for that density.
    p.scale(4.0, 4.0);
    QPainterPath tag = polygonPath({{1.5, 8.0}, {6.0, 3.0}, {14.5, 3.0}, {14.5, 13.0}, {6.0, 13.0}});
    paintInk(p, {strokeArea(tag, 1.5), cloudRing(QPointF(6.5, 8.0), 1.25, 1.25)});
}

constexpr TIconSpec kCloudIcons[] = {
    {"network_user_settings.png", 16, drawUserSettings},
    {"network_tips_icon.png", 128, drawTips, 20},
    {"network_tutorial.png", 16, drawTutorial},
    {"startaction_newillust.png", 16, drawNewIllustration},
    {"startaction_newproject.png", 16, drawNewProject},
    {"startaction_openlocal.png", 16, drawOpenLocal},
    {"staraction_openrecent.png", 16, drawOpenRecent},
    {"startaction_opencloud.png", 16, drawOpenCloud},
    {"startaction_kesv_library.png", 16, drawLibrary},
    {"startaction_timelapse_list.png", 16, drawTimelapseList},
    {"startaction_envsettings.png", 16, drawEnvironmentSettings},
    {"startaction_timelapse_movies.png", 16, drawTimelapseMovies},
    {"cloud_material_size_fit.png", 16, drawSizeFit},
    {"cloud_material_size_large.png", 16, drawSizeLarge},
    {"cloud_material_size_medium.png", 16, drawSizeMedium},
    {"cloud_material_size_small.png", 16, drawSizeSmall},
    {"cloud_material_size_custom.png", 16, drawSizeCustom},
    {"cloud_material_detail.png", 16, drawDetail},
    {"cloud_material_stock.png", 16, drawStock},
    {"cloud_material_official.png", 16, drawOfficial},
    {"material_zuvoitem.png", 16, drawPartnerItem},
    {"material_orletitem@4x.png", 64, drawPartnerTag},
};

} // namespace

std::span<const TIconSpec> cloudIconTable()
{
    return kCloudIcons;
}

} // namespace tolv::icons
