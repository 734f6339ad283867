#include "ui/panels/widget_navi.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QVBoxLayout>

#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_navi_panel.h"
#include "ui/panels/widget_navi_rot.h"

namespace {

// The document area's background.
constexpr QRgb naviBackground = 0xFF4A4747;

} // namespace

WidgetNaviMain::WidgetNaviMain()
{
    setMouseTracking(true);
    setMinimumSize(32, 32);
}

void WidgetNaviMain::rebuild(bool)
{
    pageRect_ = QRectF();
    if (const WidgetChild* child = panelCanvas()) {
        const tolv::CMangaDocument& document = *child->canvas.document;
        if (document.width > 0 && document.height > 0) {
            const double scale = std::min(width() / double(document.width), height() / double(document.height));
            const double w = document.width * scale;
            const double h = document.height * scale;
            pageRect_ = QRectF((width() - w) * 0.5, (height() - h) * 0.5, w, h);
        }
    }
    repaint();
}

void WidgetNaviMain::checkDirty()
{
    if (panelCanvas())
        rebuild(false);
}

QPointF WidgetNaviMain::documentPoint(const QPointF& point) const
{
    const WidgetChild* child = panelCanvas();
    if (!child || pageRect_.isEmpty())
        return QPointF();
    const double scale = pageRect_.width() / child->canvas.document->width;
    return (point - pageRect_.topLeft()) / scale;
}

QPolygonF WidgetNaviMain::viewFrame() const
{
    const WidgetChild* child = panelCanvas();
    if (!child || pageRect_.isEmpty())
        return QPolygonF();
    const tolv::CMangaView& view = *child->canvas.view;
    const double scale = pageRect_.width() / child->canvas.document->width;
    const double w = child->canvas.viewWidth();
    const double h = child->canvas.viewHeight();
    QPolygonF frame;
    for (const QPointF& corner : {QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}) {
        double x = 0.0;
        double y = 0.0;
        view.screenToCanvas(corner.x(), corner.y(), x, y);
        frame << pageRect_.topLeft() + QPointF(x, y) * scale;
    }
    return frame;
}

void WidgetNaviMain::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(naviBackground));
    if (pageRect_.isEmpty())
        return;
    painter.fillRect(pageRect_, Qt::white);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawPolygon(viewFrame());
}

void WidgetNaviMain::navigate(const QPointF& point)
{
    WidgetChild* child = panelCanvas();
    if (!child || button_ == 0 || button_ == 4)
        return;
    tolv::CMangaView& view = *child->canvas.view;
    if (button_ == 2) {
        const double factor = 1.0 - (lastPoint_.y() - point.y()) / 100.0;
        view.transform.setZoom(view.transform.zoom * factor);
        view.centerOn(pressCentre_.x(), pressCentre_.y());
    } else {
        const QPointF target = documentPoint(point);
        view.centerOn(target.x(), target.y());
    }
    lastPoint_ = point;
    child->clearCacheAndRepaint();
    repaint();
}

void WidgetNaviMain::mousePressEvent(QMouseEvent* event)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    button_ = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    double cx = 0.0;
    double cy = 0.0;
    child->canvas.view->getCenterOnCanvas(cx, cy);
    pressCentre_ = QPointF(cx, cy);
    lastPoint_ = event->position();
    navigate(event->position());
    setCursor(Qt::ClosedHandCursor);
}

void WidgetNaviMain::mouseMoveEvent(QMouseEvent* event)
{
    if (!panelCanvas()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (button_ == 0)
        setCursor(Qt::OpenHandCursor);
    navigate(event->position());
    if (ICanvasHost* host = panelHost())
        host->updateStatusBar();
}

void WidgetNaviMain::mouseReleaseEvent(QMouseEvent*)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    button_ = 0;
    repaint();
    child->clearCacheAndRepaint();
    setCursor(Qt::OpenHandCursor);
}

void WidgetNaviMain::wheelEvent(QWheelEvent* event)
{
    WidgetChild* child = panelCanvas();
    if ((event->angleDelta().isNull() && event->pixelDelta().isNull()) || !child)
        return;
    // Towards the user zooms in; the canvas's own step follows the reverse switch.
    child->zoomStep(event->angleDelta().y() < 0);
    rebuild(false);
}

void WidgetNaviMain::resizeEvent(QResizeEvent*)
{
    rebuild(false);
}

WidgetNavi::WidgetNavi(QWidget* parent)
    : QWidget(parent)
{
    toolBar = new WidgetNaviPanel;
    view = new WidgetNaviMain;
    rotation = new WidgetNaviRot;
    rotation->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar, 1);
    layout->addWidget(rotation, 1);
    layout->addWidget(view, 100);
    setContentsMargins(0, 0, 0, 0);
}

bool WidgetNavi::showRotationAlways() const
{
    const ICanvasHost* host = panelHost();
    return host && host->setting(QStringLiteral("env/showNaviRot"), false).toBool();
}

void WidgetNavi::applyShowNaviRot()
{
    const bool show = showRotationAlways();
    rotation->setEnabled(show);
    rotation->setVisible(show);
}

void WidgetNavi::syncWithCanvas()
{
    toolBar->syncWithCanvas();
    rotation->syncWithCanvas();
}

void WidgetNavi::onUiPixelRatioChanged()
{
    toolBar->updateIcons();
    rotation->updateIcons();
}

void WidgetNavi::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    rotation->setEnabled(true);
    rotation->show();
}

void WidgetNavi::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!showRotationAlways()) {
        rotation->setEnabled(false);
        rotation->hide();
    }
}
