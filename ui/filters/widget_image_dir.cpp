/*
 * Draws two small angle-dependent pictures, a direction dial and a motion blur preview, on top of
 * a shared base widget. A changed angle, strength or size leads to redraw(), which calls the
 * subclass's drawView() to fill view_ and then copies the result into picture_. Painting only
 * shows that stored picture, so a repaint costs no engine work. The view is measured in device
 * pixels while mouse positions and the widget's size are logical, so code that crosses between
 * them must apply the pixel ratio.
 */
#include "ui/filters/widget_image_dir.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/base/numeric.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/draw/brush_circle.h"
#include "engine/draw/coverage_paint.h"
#include "engine/filter/filter_applier.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/pixel/fill_param.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/filters/filter_dialog_frame.h"

namespace {

constexpr double dialPi = 3.141592653589793;
// Degrees per radian as the dial has always rounded it.
constexpr double dialDegreesPerRadian = 57.3;
constexpr uint32_t dialWhite = 0xFFFFFFFFu;
constexpr uint32_t dialDisc = 0xFFC0C0C0u;
constexpr double dialRadius = 0.45;
constexpr double needleLength = 0.35;
constexpr double needleWidth = 0.05;

// The view's pixels as a picture at the view's pixel ratio.
QImage viewPicture(const tolv::CImageView& view)
{
    QImage picture(view.width, view.height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < view.height; ++y)
        std::copy_n(view.rowRead(y), view.width, reinterpret_cast<uint32_t*>(picture.scanLine(y)));
    // Lets the painter show the picture at logical size: 300 pixels at ratio 2 cover 150 units.
    picture.setDevicePixelRatio(view.devicePixelRatio());
    return picture;
}

} // namespace

WidgetAnglePicture::WidgetAnglePicture(QSize logicalSize, QWidget* parent)
    : QWidget(parent), view_(logicalSize.width(), logicalSize.height()), logicalSize_(logicalSize)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WidgetAnglePicture::setDir(int degrees)
{
    // The same whole degree always gives the same double, so the exact comparison below is enough
    // to skip needless drawing.
    const double angle = degrees / 360.0 * 2.0 * dialPi;
    if (angle == angle_)
        return;
    angle_ = angle;
    redraw();
    update();
}

void WidgetAnglePicture::redraw()
{
    // On false the previous picture stays; before any successful draw it is null and nothing is
    // painted.
    if (drawView())
        picture_ = viewPicture(view_);
}

void WidgetAnglePicture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first drawing waits until here because drawView() is pure virtual and cannot be called
    // from the base constructor.
    if (redrawOnShow_) {
        redraw();
        update();
        redrawOnShow_ = false;
    }
}

void WidgetAnglePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void WidgetAnglePicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double ratio = devicePixelRatioF();
    view_.setDevicePixelRatio(ratio);
    // Rounded up so the view covers the widget: 150 units at ratio 1.25 are 187.5, hence 188
    // pixels.
    view_.resize(int32_t(std::ceil(ratio * logicalSize_.width())), int32_t(std::ceil(ratio * logicalSize_.height())));
    redraw();
}

WidgetImageDir::WidgetImageDir(QWidget* parent) : WidgetAnglePicture(QSize(side, side), parent)
{
}

bool WidgetImageDir::drawView()
{
    const int32_t w = view_.width;
    const int32_t h = view_.height;
    view_.fill(dialWhite);
    const int32_t cx = w / 2;
    const int32_t cy = h / 2;
    tolv::drawBrushCircle(view_, cx, cy, dialRadius * w, tolv::widgetDabStyle(dialDisc));
    const double c = std::cos(angle());
    const double s = std::sin(angle());
    tolv::TPointList needle;
    // The corners go round the outline in order, which keeps the polygon from crossing itself.
    // With y pointing down, the rotation turns clockwise for positive angles.
    for (const auto& [x, y] : {std::pair{0.0, -needleWidth * w}, std::pair{needleLength * w, 0.0},
                               std::pair{0.0, needleWidth * w}, std::pair{-needleLength * w, 0.0}})
        needle.push_back(tolv::TPoint2{x * c - y * s + cx, y * c + x * s + cy});
    tolv::TFillParam fill;
    fill.antialias = 1;
    view_.fillPolygon(needle, dialWhite, 255, fill);
    return true;
}

// Uses the same halved pixel centre as drawView(), brought back to logical units. A pointer 10
// right and 10 below gives 45, straight up gives -90. Only the signal is sent: the needle moves
// once setDir() receives the value.
void WidgetImageDir::pointAt(const QPointF& position)
{
    const double ratio = view_.devicePixelRatio();
    const double degrees =
        tolv::safeAtan2(position.y() - (view_.height / 2) / ratio, position.x() - (view_.width / 2) / ratio)
        * dialDegreesPerRadian;
    emit dirChanged(int(degrees));
}

void WidgetImageDir::mousePressEvent(QMouseEvent* event)
{
    pointAt(event->position());
    dragging_ = true;
}

void WidgetImageDir::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves without a button, which must not change the angle.
    if (dragging_)
        pointAt(event->position());
}

void WidgetImageDir::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

// The canvas is not owned and is read again at later redraws, so it must outlive this widget. An
// edit to the layer does not itself trigger a redraw.
WidgetMotionBlurPreview::WidgetMotionBlurPreview(WidgetChild* canvas, QWidget* parent)
    : WidgetAnglePicture(QSize(previewWidth, previewHeight), parent), canvas_(canvas)
{
}

void WidgetMotionBlurPreview::setStrength(int strength)
{
    if (strength == strength_)
        return;
    strength_ = strength;
    redraw();
    update();
}

bool WidgetMotionBlurPreview::drawView()
{
    const tolv::CMangaLayer* layer = canvas_ ? canvas_->filters().filterLayer() : nullptr;
    // Also protects the division by the layer's width further down.
    if (!layer || layer->getWidth() <= 0 || layer->getHeight() <= 0)
        return false;
    const int32_t w = view_.width;
    const int32_t h = view_.height;
    tolv::TRect fit;
    tolv::fitAspect(w, h, layer->getWidth(), layer->getHeight(), fit);
    if (fit.w <= 0 || fit.h <= 0)
        return false;
    tolv::CImage32 thumbnail(fit.w, fit.h);
    tolv::CImage8 coverage(fit.w, fit.h);
    // Cleared first so that parts the thumbnail leaves untouched stay transparent.
    thumbnail.fill(0);
    coverage.fill(0);
    layer->drawThumbnail(thumbnail, coverage);
    view_.fill(dialWhite);
    const int32_t x = w / 2 - fit.w / 2;
    const int32_t y = h / 2 - fit.h / 2;
    // A layer of another kind leaves the view white.
    if (layer->kind == tolv::CMangaLayer::kind32)
        view_.blendImage(x, y, thumbnail, 255);
    else if (layer->kind == tolv::CMangaLayer::kind8)
        tolv::paintCoverage(view_, x, y, coverage, 0xFF000000u);
    // Strength is in layer pixels: 50 on a layer 2000 wide with a 200 wide thumbnail gives 5.
    // Small results are raised to 1.
    const double length = std::max(1, int32_t(strength_ * double(fit.w) / layer->getWidth()));
    tolv::CImageTile<tolv::CImage32> blurred;
    // The blur covers the whole view, margins included, so the thumbnail's edges run into the
    // white. If either conversion fails, the unblurred picture is kept and still counts as drawn.
    if (blurred.setFromImage(view_)) {
        tolv::CFilterApplier applier;
        applier.motionBlurInPlace32(blurred, length, angle());
        tolv::CImage32 result;
        if (blurred.copyToImage(result))
            view_.copyRect(0, 0, result, 0, 0, w, h);
    }
    return true;
}
