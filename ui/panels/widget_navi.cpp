#include "ui/panels/widget_navi.h"

#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/debug_log.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_navi_panel.h"
#include "ui/panels/widget_navi_rot.h"

namespace {

// The document area's background when the window has none to ask.
constexpr QRgb naviBackground = 0xFF4A4747;

QRgb naviAreaBackground()
{
    const WidgetCentral* central = AppContext::instance().centralWidget;
    return central ? central->mdiArea->background().color().rgba() : naviBackground;
}

} // namespace

WidgetNaviMain::WidgetNaviMain()
{
    setMouseTracking(true);
    setMinimumSize(32, 32);
}

tolv::CMangaView* WidgetNaviMain::currentView() const
{
    WidgetChild* child = panelCanvas();
    return child ? child->canvas.view.get() : nullptr;
}

QPoint WidgetNaviMain::devicePoint(const QPointF& position) const
{
    const double r = navi_.pixelRatio();
    return QPoint(int(position.x() * r), int(position.y() * r));
}

void WidgetNaviMain::rebuild(bool force)
{
    const WidgetChild* child = panelCanvas();
    const uint64_t stamp = child ? child->canvas.history->getChangeCounter() : 0;
    const double r = devicePixelRatioF();
    navi_.setBackground(naviAreaBackground());
    navi_.rebuild(currentView(), int(std::ceil(width() * r)), int(std::ceil(height() * r)), true, stamp, force, r);
    repaint();
}

void WidgetNaviMain::checkDirty()
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    tolv::CMangaDocument& document = *child->canvas.document;
    // A stroke draws its parts on the canvas as it goes and empties the dirty rectangle on the way: an
    // edit the history recorded since the last image is a change as well, or the navigator would show
    // it only with the next edit.
    const uint64_t stamp = child->canvas.history->getChangeCounter();
    const bool dirty = !document.getDirtyRect().isNull();
    if (document.isBusy() || (!dirty && stamp == navi_.stamp()))
        return;
    const int64_t start = tolv::elapsedMsec();
    tolv::CMangaLayer* layer = document.getActiveLayer();
    if (layer && layer->kind == tolv::CMangaLayer::kindVector) {
        const tolv::CWaitCursorScope wait;
        layer->refreshVectorPreview();
        layer->rebuildPyramid();
    }
    const double r = devicePixelRatioF();
    navi_.setBackground(naviAreaBackground());
    navi_.rebuild(child->canvas.view.get(), int(std::ceil(width() * r)), int(std::ceil(height() * r)), true, stamp,
                  dirty, r);
    repaint();
    debugLog(QStringLiteral("CheckDirty: %1 [ms]").arg(tolv::elapsedMsec() - start));
}

QRectF WidgetNaviMain::pageRect() const
{
    const QRectF page = navi_.pageRect();
    const double r = navi_.pixelRatio();
    return QRectF(page.topLeft() / r, page.size() / r);
}

QPointF WidgetNaviMain::documentPoint(const QPointF& point) const
{
    return navi_.documentPoint(point * navi_.pixelRatio());
}

QPolygonF WidgetNaviMain::viewFrame() const
{
    const tolv::CMangaView* view = currentView();
    if (!view)
        return QPolygonF();
    QPolygonF frame = navi_.viewFrame(*view);
    for (QPointF& corner : frame)
        corner /= navi_.pixelRatio();
    return frame;
}

void WidgetNaviMain::paintEvent(QPaintEvent*)
{
    navi_.setBackground(naviAreaBackground());
    QPainter painter(this);
    navi_.draw(painter, currentView());
}

void WidgetNaviMain::mousePressEvent(QMouseEvent* event)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    button_ = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    const QPoint at = devicePoint(event->position());
    navi_.press(*child->canvas.view, at.x(), at.y(), button_);
    repaint();
    child->repaintAll();
    setCursor(Qt::ClosedHandCursor);
}

void WidgetNaviMain::mouseMoveEvent(QMouseEvent* event)
{
    WidgetChild* child = panelCanvas();
    if (!child) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (button_ == 0)
        setCursor(Qt::OpenHandCursor);
    const QPoint at = devicePoint(event->position());
    navi_.move(*child->canvas.view, at.x(), at.y(), button_);
    if (button_ != 0) {
        repaint();
        child->repaintAll();
    }
    if (ICanvasHost* host = panelHost())
        host->updateStatusBar();
}

void WidgetNaviMain::mouseReleaseEvent(QMouseEvent*)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    navi_.release();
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
    // Towards the user zooms in; the canvas's own step follows the reverse switch, and a touchpad's
    // pixel delta alone zooms out.
    child->zoomStep(event->angleDelta().y() < 0);
    rebuild(false);
}

void WidgetNaviMain::resizeEvent(QResizeEvent*)
{
    rebuild(false);
}

WidgetNavi::WidgetNavi(QWidget* parent) : QWidget(parent)
{
    toolBar = new WidgetNaviPanel;
    view = new WidgetNaviMain;
    rotation = new WidgetNaviRot;
    rotation->hide();
    connect(rotation, &WidgetNaviRot::viewTurned, this, [this] {
        view->update();
        toolBar->updatePanel();
    });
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

void WidgetNavi::updateRotationControl()
{
    const bool show = showRotationAlways();
    rotation->setEnabled(show);
    rotation->setVisible(show);
}

void WidgetNavi::syncWithCanvas()
{
    toolBar->updatePanel();
    rotation->updateAngle();
}

void WidgetNavi::onUiPixelRatioChanged()
{
    toolBar->onUiPixelRatioChanged();
    rotation->onUiPixelRatioChanged();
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
        connect(rotation, &WidgetNaviRot::viewTurned, this, [this] {
            view->update();
            toolBar->updatePanel();
        });
    }
}
