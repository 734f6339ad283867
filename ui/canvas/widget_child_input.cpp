#include "ui/canvas/widget_child.h"

#include <utility>

#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QTabletEvent>
#include <QWheelEvent>

#include <cmath>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_pressure.h"
#include "ui/canvas/canvas_scroll_bar.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/virtual_key.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/canvas/widget_transform_mesh.h"

namespace {

constexpr int canvasKindPrimary = 3;
constexpr int canvasKindSecondary = 5;
constexpr int canvasMousePointer = -1;
constexpr int canvasWheelStep = 120;
constexpr double canvasPinchScaleStep = 0.2;

} // namespace

double WidgetChild::pressureOf() const
{
    return mousePointerPressure(host_->setting(QStringLiteral("env/enableNativePressure"), true).toBool(),
                                nativePressure);
}

WidgetMaterialPaste* WidgetChild::pointerPasteBar() const
{
    WidgetMaterialPaste* bar = host_->materialPasteBar();
    return bar && bar->targetCanvas() == this && !isViewToolCursor() ? bar : nullptr;
}

void WidgetChild::afterInput()
{
    updateWindowTitle();
    host_->updateStatusBar();
}

bool WidgetChild::showToKeyboardSupport(QMouseEvent* event)
{
    ToolBarKeyboardlessSupport* bar = host_->keyboardlessSupport();
    if (!bar || !bar->onCanvasMouseEvent(event))
        return false;
    updateCursor();
    return true;
}

void WidgetChild::mousePressEvent(QMouseEvent* event)
{
    if (showToKeyboardSupport(event))
        return;
    const double pressure = pressureOf();
    if (rightButtonDown)
        return;
    if (WidgetMaterialPaste* bar = pointerPasteBar()) {
        bar->onPointerPress(event->position());
        updateCursor();
        return;
    }
    if (host_->isGradMapBarVisible()) {
        updateCursor();
        return;
    }
    if (canvas.event->strokeHandler().strokeActive) {
        canvas.event->endStroke(nullptr);
        repaint();
        return;
    }
    onPointerPress(event->position(), event->button() == Qt::RightButton, pressure);
}

void WidgetChild::onPointerPress(const QPointF& pos, bool right, double pressure)
{
    lastPressPos = pos;
    int kind = canvasKindPrimary;
    if (right) {
        kind = canvasKindSecondary;
        rightButtonDown = true;
    }
    const double r = viewRatio();
    const tolv::RefreshFlags flags = canvas.press(nullptr, pos.x() * r, pos.y() * r, pressure, canvasMousePointer, kind);
    repaintDirty();
    afterInput();
    host_->refreshViews(flags);    updateCursor();
}

void WidgetChild::mouseMoveEvent(QMouseEvent* event)
{
    if (showToKeyboardSupport(event))
        return;
    const double pressure = pressureOf();
    if (pinchActive)
        return;
    if (WidgetMaterialPaste* bar = pointerPasteBar()) {
        bar->onPointerMove(event->position());
        updateCursor();
        return;
    }
    if (host_->isGradMapBarVisible()) {
        updateCursor();
        return;
    }
    onPointerMove(event->position(), pressure);
}

void WidgetChild::onPointerMove(const QPointF& pos, double pressure)
{
    lastMovePos = pos;
    const double r = viewRatio();
    const tolv::RefreshFlags flags = canvas.move(nullptr, pos.x() * r, pos.y() * r, pressure, canvasMousePointer);
    repaintDirty();
    afterInput();
    if (flags.has(tolv::RefreshFlag::BRUSH))
        host_->refreshViews(flags);
    updateHover();
    updateCursor();
    if (isBrushCircleShown())
        showBrushCircle(0.0, false);
}

void WidgetChild::mouseReleaseEvent(QMouseEvent* event)
{
    if (showToKeyboardSupport(event))
        return;
    // The mesh is divided before its first drag; a drag's mesh points would not survive a new
    // division.
    if (WidgetCentral* central = AppContext::instance().centralWidget; central && !central->meshBar->isHidden())
        central->meshBar->setDivisionsEnabled(false);
    const double pressure = pressureOf();
    const bool right = event->button() == Qt::RightButton;
    if (rightButtonDown && event->button() == Qt::LeftButton)
        return;
    if (WidgetMaterialPaste* bar = pointerPasteBar()) {
        bar->onPointerRelease(event->position());
        updateCursor();
        return;
    }
    if (host_->isGradMapBarVisible()) {
        updateCursor();
        return;
    }
    onPointerRelease(event->position(), right, pressure);
}

void WidgetChild::endPointerGesture()
{
    rightButtonDown = false;
    host_->refreshViews(canvas.release(nullptr, 0.0, 0.0, 1.0, canvasMousePointer));
    repaintDirty();
    updateCursor();
}

void WidgetChild::onPointerRelease(const QPointF& pos, bool right, double pressure)
{
    if (right)
        rightButtonDown = false;
    const double r = viewRatio();
    const tolv::RefreshFlags flags = canvas.release(nullptr, pos.x() * r, pos.y() * r, pressure, canvasMousePointer);
    repaintDirty();
    afterInput();
    host_->refreshViews(flags);
    updateCursor();
    checkRenderCache();
    host_->syncNavigator();
    // The release that ends a double click which opened a text starts no new one.
    if (std::exchange(textEditTookClick_, false))
        return;
    if (textToolMayStart(pos))
        startNewText(pos);
}

void WidgetChild::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (WidgetMaterialPaste* bar = host_->materialPasteBar(); bar && bar->targetCanvas() == this) {
        bar->cancelPaste();
        return;
    }
    if (host_->isGradMapBarVisible()) {
        updateCursor();
        return;
    }
    if (openTextUnderPointer()) {
        textEditTookClick_ = true;
        return;
    }
    const double r = viewRatio();
    const QPointF pos = event->position();
    const tolv::RefreshFlags flags = canvas.event->toolPointerDown(nullptr, 1, pos.x() * r, pos.y() * r, 1.0);
    repaintDirty();
    host_->refreshViews(flags);
}

void WidgetChild::tabletEvent(QTabletEvent* event)
{
    const bool eraser = event->pointerType() == QPointingDevice::PointerType::Eraser;
    host_->penEraserSwitch(eraser);
    const bool edge = event->type() == QEvent::TabletPress || event->type() == QEvent::TabletRelease;
    const double pressure = edge ? 0.0 : event->pressure();
    const double r = viewRatio();
    TTabletSample& sample = host_->lastTabletSample();
    sample.x = event->position().x() * r;
    sample.y = event->position().y() * r;
    sample.pressure = pressure;
    sample.w = 1.0;
    penSample.x = sample.x;
    penSample.y = sample.y;
    penSample.pressure = pressure;
    penSample.aux = eraser ? -1.0 : 1.0;
    penSample.active = 1;
    penSample.inProximity = 1;
    // Brush strokes take the pen's own samples; a press and a release carry no pressure, so a
    // stroke starts at the first sample with pressure and ends at the release.
    const ToolBarKeyboardlessSupport* keyboardBar = host_->keyboardlessSupport();
    if (host_->tabletEventsDriveStrokes() && !(keyboardBar && keyboardBar->ownsPointer())) {
        bool ended = false;
        const tolv::RefreshFlags flags = canvas.event->tabletInputFromEvent(nullptr, sample.x, sample.y, pressure, 1.0, ended);
        repaintDirty();
        if (ended)
            host_->refreshViews(flags);
    }
    // Ignored, so that Qt delivers the mouse events that drive the tools.
    event->ignore();
}

void WidgetChild::onProximity(QEvent* event)
{
    if (event->type() == QEvent::TabletEnterProximity) {
        penSample.inProximity = 1;
        const auto* tablet = static_cast<QTabletEvent*>(event);
        host_->penEraserSwitch(tablet->pointerType() == QPointingDevice::PointerType::Eraser);
    } else if (event->type() == QEvent::TabletLeaveProximity) {
        penSample.active = 0;
        penSample.inProximity = 0;
        rightButtonDown = false;
        host_->penEraserSwitch(false);
    }
    updateHover();
}

void WidgetChild::keyPress(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    if (ToolBarKeyboardlessSupport* bar = host_->keyboardlessSupport())
        bar->onKeyPress(event);
    WidgetMaterialPaste* pasteBar = host_->materialPasteBar();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        applyTransform();
        // Without a paste in progress this only hides the bar.
        if (pasteBar)
            pasteBar->applyPaste();
    }
    if (event->key() == Qt::Key_Escape && !canvas.view->floatingTransform.isActive() && pasteBar
        && pasteBar->isActive()) {
        pasteBar->cancelPaste();
    } else if (event->key() == Qt::Key_Escape) {
        pinchActive = false;
        rightButtonDown = false;
        nativePressure = -1.0;
        host_->penEraserSwitch(false);
        if (canvas.event->strokeHandler().strokeActive)
            canvas.event->endStroke(nullptr);
        finishTransform(false);
    }
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (tolv::isKeyDown(0x11) && event->key() == Qt::Key_Semicolon) {
        zoomStep(true);
        return;
    }
    tolv::RefreshFlags flags;
    if (const int vk = virtualKeyOfQtKey(event->key(), keypad))
        flags = canvas.event->keyDown(nullptr, uint32_t(vk));
    afterInput();
    if (flags.any())
        host_->refreshViews(flags);
    updateCursor();
    host_->updateLayerListKeyState(this);
}

void WidgetChild::keyRelease(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    if (ToolBarKeyboardlessSupport* bar = host_->keyboardlessSupport())
        bar->onKeyRelease(event);
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    tolv::RefreshFlags flags;
    if (const int vk = virtualKeyOfQtKey(event->key(), keypad))
        flags = canvas.event->keyUp(nullptr, uint32_t(vk));
    afterInput();
    if (flags.any())
        host_->refreshViews(flags);
    updateCursor();
    host_->updateLayerListKeyState(this);
}

void WidgetChild::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull() && event->pixelDelta().isNull())
        return;
    int32_t& accumulator = host_->gestureState().wheelAccumulator;
    accumulator += event->angleDelta().y();
    if (std::abs(accumulator) < canvasWheelStep)
        return;
    const bool down = accumulator < 0;
    accumulator = 0;
    zoomStep(down);
    updateWindowTitle();
}

void WidgetChild::zoomStep(bool down)
{
    // The material paste bar places its material in view coordinates: the view holds still meanwhile.
    if (isMaterialPasteTarget())
        return;
    const bool invert = tolv::CMangaEngine::instance().settings()->invertWheelZoom != 0;
    tolv::RefreshFlags flags;
    {
        tolv::CWaitCursorScope wait;
        flags = canvas.zoomStep(nullptr, down != invert ? -1 : 1);
    }
    canvas.view->updateScrollBars();
    repaintAll();
    host_->refreshViews(flags);
    host_->updateStatusBar();
    emit canvasDisplayAreaChange();
}

bool WidgetChild::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture && host_->setting(QStringLiteral("env/gesture"), true).toBool()) {
        if (canvas.event->strokeHandler().strokeActive)
            canvas.event->endStroke(nullptr);
        repaint();
        if (auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture)))
            pinchGestureTriggered(pinch);
        return true;
    }
    return QWidget::event(event);
}

void WidgetChild::pinchGestureTriggered(QPinchGesture* gesture)
{
    TCanvasGestureState& state = host_->gestureState();
    switch (gesture->state()) {
    case Qt::GestureStarted:
        pinchActive = true;
        state.pinchScale = gesture->scaleFactor();
        state.pinchAngle = int32_t(gesture->rotationAngle());
        break;
    case Qt::GestureUpdated: {
        const QPinchGesture::ChangeFlags changed = gesture->changeFlags();
        if (changed & QPinchGesture::CenterPointChanged) {
            const QPointF delta = gesture->lastCenterPoint() - gesture->centerPoint();
            horizontalBar->setValue(horizontalBar->QScrollBar::value() + int(delta.x()));
            verticalBar->setValue(verticalBar->QScrollBar::value() + int(delta.y()));
            scrollBarMoved();
        }
        if (changed & QPinchGesture::ScaleFactorChanged) {
            const double f = gesture->totalScaleFactor();
            if (std::abs(f - state.pinchScale) > canvasPinchScaleStep) {
                zoomStep(f > state.pinchScale);
                state.pinchScale = f;
            }
        }
        if (changed & QPinchGesture::RotationAngleChanged) {
            const int32_t delta = int32_t(state.pinchAngle - gesture->rotationAngle());
            const int32_t threshold = state.pinchAngle == 0 ? 10 : 3;
            if (std::abs(delta) > threshold) {
                tolv::RefreshFlags flags;
                {
                    tolv::CWaitCursorScope wait;
                    flags = canvas.event->rotateViewStep(nullptr, delta < 0, std::abs(delta));
                }
                canvas.view->updateScrollBars();
                repaintAll();
                host_->refreshViews(flags);
                state.pinchAngle = int32_t(gesture->rotationAngle());
                emit canvasDisplayAreaChange();
            }
        }
        break;
    }
    case Qt::GestureFinished:
        pinchActive = false;
        break;
    default:
        break;
    }
}

void WidgetChild::scrollBarMoved()
{
    canvas.view->scrollFromScrollBars();
    repaintAll();
    host_->refreshViews(tolv::RefreshFlag::NAVI);
    emit canvasDisplayAreaChange();
}

void WidgetChild::enterEvent(QEnterEvent*)
{
    pointerOverWidget = true;
    canvas.view->setPointerInside(true);
    repaint();
    updateHover();
}

void WidgetChild::leaveEvent(QEvent*)
{
    pointerOverWidget = false;
    canvas.view->setPointerInside(false);
    repaint();
    updateHover();
}

void WidgetChild::updateHover()
{
    hoverGlobalPos = QCursor::pos();
    hoverLocalPos = mapFromGlobal(hoverGlobalPos);
    const bool inside = hoverLocalPos.x() >= 0 && hoverLocalPos.x() < canvas.viewWidth() &&
                        hoverLocalPos.y() >= 0 && hoverLocalPos.y() < canvas.viewHeight();
    if (pointerInsideView && !inside)
        setCursor(Qt::ArrowCursor);
    pointerInsideView = inside;
    if (inside != canvas.view->isPointerInside()) {
        canvas.view->setPointerInside(inside);
        repaint();
    }
}
