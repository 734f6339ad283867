/*
 * Draws a thumbnail of one layer, turned by an angle, and lets a drag change that angle. The
 * constructor builds the unturned thumbnail once and sizes the view around it; after that
 * setAngle() makes redraw() turn the stored thumbnail afresh, and paintEvent() only draws the
 * finished view. Image sizes and mouse points are in device pixels, while the size hint is in
 * logical ones.
 */
#include "ui/dialogs/widget_layer_rotate.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

#include "engine/document/manga_layer.h"
#include "engine/draw/coverage_paint.h"
#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/image/image_sampler.h"

namespace {

constexpr int rotatePreviewSide = 260;
constexpr int rotatePreviewMargin = 20;
constexpr uint32_t rotateCheckerLight = 0xFFF0F0F0u;
constexpr uint32_t rotateCheckerDark = 0xFFE0E0E0u;
constexpr double rotateCheckerPeriod = 8.0;
constexpr double rotateHalfTurn = 180.0;
constexpr double rotateFullTurn = 360.0;

double rotateRadians(double degrees)
{
    return degrees / rotateFullTurn * 2.0 * std::numbers::pi;
}

} // namespace

WidgetLayerRotate::WidgetLayerRotate(const tolv::CMangaLayer* layer, QWidget* parent) : QWidget(parent)
{
    const double r = devicePixelRatioF();
    const int side = int(std::ceil(r * rotatePreviewSide));
    layerImage.resize(0, 0);
    if (layer) {
        tolv::TRect fitted;
        tolv::fitAspect(side, side, layer->getWidth(), layer->getHeight(), fitted);
        tolv::CImage32 thumbnail;
        tolv::CImage8 coverage;
        // If either buffer can't be sized, layerImage stays 0 by 0 and the view is just the
        // checkered margin.
        if (thumbnail.resize(fitted.w, fitted.h) && coverage.resize(fitted.w, fitted.h)) {
            thumbnail.fillRect(0, 0, fitted.w, fitted.h, 0);
            coverage.fillRect(0, 0, fitted.w, fitted.h, 0);
            layer->drawThumbnail(thumbnail, coverage);
            // A layer of kind32 brings its own colours; for kind1 and kind8 the coverage is
            // painted in the layer's colour. Another kind leaves the preview without a thumbnail.
            if (layer->kind == tolv::CMangaLayer::kind32)
                layerImage = thumbnail;
            else if ((layer->kind == tolv::CMangaLayer::kind1 || layer->kind == tolv::CMangaLayer::kind8)
                     && layerImage.resize(fitted.w, fitted.h)) {
                layerImage.fillRect(0, 0, fitted.w, fitted.h, 0);
                tolv::paintCoverage(layerImage, 0, 0, coverage, layer->attributes.color);
            }
        }
    }
    view.setDevicePixelRatio(r);
    view.resize(layerImage.width + rotatePreviewMargin, layerImage.height + rotatePreviewMargin);
    hint_ = QSize(int(view.width / r), int(view.height / r));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
    redraw();
}

void WidgetLayerRotate::setAngle(double degrees)
{
    angle_ = degrees;
    redraw();
    update();
}

void WidgetLayerRotate::redraw()
{
    const double r = view.devicePixelRatio();
    view.fillRect(0, 0, view.width, view.height, 0);
    if (layerImage.width > 0 && layerImage.height > 0)
        tolv::drawRotated(view, layerImage, -rotateRadians(angle_), 1.0, angle_ != 0.0, nullptr, layerImage.width / 2,
                          layerImage.height / 2);
    // The floor of 2 keeps the half period handed on at 1 or more; at a pixel ratio of 1 the
    // period is 8 and the half is 4.
    const int period = std::max(2, int(r * rotateCheckerPeriod));
    view.flattenOnChecker(rotateCheckerLight, rotateCheckerDark, period / 2);
}

QPoint WidgetLayerRotate::devicePoint(const QMouseEvent& event) const
{
    const double r = view.devicePixelRatio();
    return QPoint(int(event.position().x() * r), int(event.position().y() * r));
}

void WidgetLayerRotate::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    previous_ = devicePoint(*event);
    setCursor(Qt::ClosedHandCursor);
}

void WidgetLayerRotate::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPoint centre(view.width / 2, view.height / 2);
    const QPoint p = devicePoint(*event);
    const auto degreesAt = [&centre](QPoint at) {
        return std::atan2(double(at.y() - centre.y()), double(at.x() - centre.x())) * rotateHalfTurn / std::numbers::pi;
    };
    // atan2 jumps by a full turn at the left of the centre, so the difference is brought back into
    // -180..180: from 179 to -179 degrees gives -358, which becomes a step of 2.
    double d = degreesAt(p) - degreesAt(previous_);
    if (d > rotateHalfTurn)
        d -= rotateFullTurn;
    if (d < -rotateHalfTurn)
        d += rotateFullTurn;
    previous_ = p;
    setAngle(angle_ + d);
}

void WidgetLayerRotate::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    // Sent on every release, also when the pointer didn't move and the angle is unchanged.
    emit dragFinished(angle_);
}

void WidgetLayerRotate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.drawAt(&painter, 0, 0);
}
