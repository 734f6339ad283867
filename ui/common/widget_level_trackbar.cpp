#include "ui/common/widget_level_trackbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace {

constexpr double levelTrackbarFull = 255.0;
constexpr double levelTrackbarMiddle = 128.0;
constexpr int levelTrackbarWidth = 200;
constexpr int levelTrackbarHeight = 20;
constexpr int levelMiddleHandle = 1;

} // namespace

WidgetLevelTrackbar::WidgetLevelTrackbar(int kind, QWidget* parent)
    : QWidget(parent), kind_(kind == threeHandles ? threeHandles : twoHandles)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    resize(levelTrackbarWidth, levelTrackbarHeight);
    fitView();
    view.setRange(0, levelTrackbarFull, levelTrackbarFull);
    view.addHandle(0);
    if (kind_ == threeHandles)
        view.addHandle(levelTrackbarMiddle);
    view.addHandle(levelTrackbarFull);
}

void WidgetLevelTrackbar::fitView()
{
    const double ratio = devicePixelRatioF();
    view.resize(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)), ratio);
    view.setTrackInset(tolv::TrackbarView::levelTrackInset(ratio));
}

void WidgetLevelTrackbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitView();
}

void WidgetLevelTrackbar::keepMiddleCentred()
{
    if (kind_ == threeHandles && view.isDragging() && view.activeHandle() != levelMiddleHandle)
        view.centreHandle(levelMiddleHandle);
}

void WidgetLevelTrackbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.redud(&painter);
}

void WidgetLevelTrackbar::mousePressEvent(QMouseEvent* event)
{
    const double ratio = view.devicePixelRatio();
    view.mousePress(int(event->position().x() * ratio), int(event->position().y() * ratio));
    keepMiddleCentred();
    repaint();
    if (onPress)
        onPress();
}

void WidgetLevelTrackbar::mouseMoveEvent(QMouseEvent* event)
{
    const double ratio = view.devicePixelRatio();
    view.mouseMove(int(event->position().x() * ratio), int(event->position().y() * ratio));
    if (view.isDragging()) {
        keepMiddleCentred();
        if (onMove)
            onMove(view);
    }
    repaint();
}

void WidgetLevelTrackbar::mouseReleaseEvent(QMouseEvent* event)
{
    const double ratio = view.devicePixelRatio();
    view.mouseRelease(int(event->position().x() * ratio), int(event->position().y() * ratio));
    repaint();
    if (onRelease)
        onRelease();
}
