/*
 * Paints the current document as a small picture with the canvas's view frame over it, and turns
 * presses, drags and wheel steps there into changes of the canvas's view. The canvas is looked up
 * through the panel services whenever it is needed and its view commands do the work on navi_, the
 * picture that painting and input share. That picture works in device pixels, while geometry
 * handed out is in logical ones. The outer panel stacks the tool bar, the rotation slider and the
 * view, passes its services on to them and shows the slider as the pointer comes and goes.
 */
#include "ui/panels/widget_navi.h"

#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <initializer_list>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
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

// Asked again before a rebuild, a refresh and a paint, so a changed colour of the document area
// reaches the picture without any notification.
QRgb naviAreaBackground(const TPanelServices& services)
{
    const WidgetCentral* central = services.central;
    return central ? central->mdiArea->background().color().rgba() : naviBackground;
}

} // namespace

WidgetNaviMain::WidgetNaviMain()
{
    // Moves must arrive without a button held too: the open hand cursor and the status bar update
    // depend on them.
    setMouseTracking(true);
    setMinimumSize(32, 32);
}

const tolv::CMangaView* WidgetNaviMain::currentView() const
{
    const WidgetChild* child = panelCanvas();
    return child ? &child->view() : nullptr;
}

// Scales by the picture's own ratio, the one pageRect and documentPoint use, and cuts toward zero:
// at ratio 1.5 the position 10.5, 7 becomes 15, 10.
QPoint WidgetNaviMain::devicePoint(const QPointF& position) const
{
    const double r = navi_.pixelRatio();
    return QPoint(int(position.x() * r), int(position.y() * r));
}

void WidgetNaviMain::rebuild(bool force)
{
    renderPicture(force);
    repaint();
}

void WidgetNaviMain::renderPicture(bool force)
{
    WidgetChild* child = panelCanvas();
    const double r = devicePixelRatioF();
    // Rounded up so that a fractional size still covers its last partial pixel: 101 logical pixels
    // at 1.25 are 126.25 and give 127.
    const int32_t w = int32_t(std::ceil(width() * r));
    const int32_t h = int32_t(std::ceil(height() * r));
    navi_.setBackground(naviAreaBackground(panelServices()));
    // The canvas's commands supply the document. Without a canvas the picture is rebuilt from a
    // null document at the same size.
    if (child)
        child->viewCommands().rebuildNavigator(navi_, w, h, force, r);
    else
        navi_.rebuild(nullptr, w, h, true, 0, force, r);
}

// Repaints only when the command reports a refreshed picture. Without a canvas the last picture
// stays as it is; replacing it is the work of rebuild.
void WidgetNaviMain::checkDirty()
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    const double r = devicePixelRatioF();
    navi_.setBackground(naviAreaBackground(panelServices()));
    if (child->viewCommands().refreshNavigatorIfChanged(navi_, int32_t(std::ceil(width() * r)),
                                                        int32_t(std::ceil(height() * r)), r))
        repaint();
}

// At ratio 2 a page at 20, 10 of 300 by 400 device pixels comes back at 10, 5 with 150 by 200.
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
    // A turned view has no upright rectangle, so the frame is a polygon and its corners are scaled
    // one by one.
    QPolygonF frame = navi_.viewFrame(*view);
    for (QPointF& corner : frame)
        corner /= navi_.pixelRatio();
    return frame;
}

// Draws the picture already built with the view as it is now, so a drag needs a repaint but no
// rebuild.
void WidgetNaviMain::paintEvent(QPaintEvent*)
{
    navi_.setBackground(naviAreaBackground(panelServices()));
    QPainter painter(this);
    navi_.draw(painter, currentView());
}

void WidgetNaviMain::mousePressEvent(QMouseEvent* event)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    // The code is kept until the release, because a move has to tell the canvas which drag it
    // continues.
    button_ = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    const QPoint at = devicePoint(event->position());
    child->viewCommands().pressNavigator(navi_, at.x(), at.y(), button_);
    repaint();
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
    // A plain hover is passed on as button 0 and leaves out the repaint below.
    child->viewCommands().dragNavigator(navi_, at.x(), at.y(), button_);
    if (button_ != 0)
        repaint();
    if (IHostViews* host = panelHost<IHostViews>())
        host->updateStatusBar();
}

void WidgetNaviMain::mouseReleaseEvent(QMouseEvent*)
{
    WidgetChild* child = panelCanvas();
    if (!child)
        return;
    child->viewCommands().releaseNavigator(navi_);
    button_ = 0;
    repaint();
    setCursor(Qt::OpenHandCursor);
}

void WidgetNaviMain::wheelEvent(QWheelEvent* event)
{
    WidgetChild* child = panelCanvas();
    // Scroll phase events can come with both deltas null; zoomStep would take one of them for a
    // step.
    if ((event->angleDelta().isNull() && event->pixelDelta().isNull()) || !child)
        return;
    // Towards the user zooms in; the canvas's own step follows the reverse switch, and a touchpad's
    // pixel delta alone zooms out.
    child->input().zoomStep(event->angleDelta().y() < 0);
    rebuild(false);
}

void WidgetNaviMain::resizeEvent(QResizeEvent*)
{
    // The resized view is painted after the layout pass that resized it. A repaint here painted the
    // whole window while the layout was half done: a dock shown beside the navigator was drawn where it
    // had not been placed yet, over the menu bar, and nothing painted that place again.
    renderPicture(false);
}

WidgetNavi::WidgetNavi(QWidget* parent) : QWidget(parent)
{
    // Made without a parent: adding them to the layout below makes this panel their parent, and so
    // their owner.
    toolBar = new WidgetNaviPanel;
    view = new WidgetNaviMain;
    rotation = new WidgetNaviRot;
    for (PanelServicesHolder* part : std::initializer_list<PanelServicesHolder*>{toolBar, view, rotation})
        part->takeServicesFrom(*this);
    rotation->hide();
    // The slider changes the canvas's view, which the frame in the picture and the clear rotation
    // action both depend on.
    connect(rotation, &WidgetNaviRot::viewTurned, this, [this] {
        view->update();
        toolBar->updatePanel();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factors give nearly all spare height to the view: 100 parts of 102 with the
    // slider shown, 100 of 101 without.
    layout->addWidget(toolBar, 1);
    layout->addWidget(rotation, 1);
    layout->addWidget(view, 100);
    setContentsMargins(0, 0, 0, 0);
}

bool WidgetNavi::showRotationAlways() const
{
    const IHostSettings* host = panelHost<IHostSettings>();
    return host && host->settingsStore().value(QStringLiteral("env/showNaviRot"), false).toBool();
}

// Goes by the setting alone: with it off, the slider disappears even under the pointer, until the
// next enter event.
void WidgetNavi::updateRotationControl()
{
    const bool show = showRotationAlways();
    rotation->setEnabled(show);
    rotation->setVisible(show);
}

// Covers the controls but not the picture, which has rebuild and checkDirty.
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
