/*
 * Turns Qt's mouse, pen, key, wheel and pinch events into calls on the canvas engine, then has the
 * window repaint and refresh by the flags the engine returns. The window's event overrides and the
 * input command family forward to one WidgetChildInput, which holds the pointer state they share.
 * A press, move or release first brings the modifier keys up to date, then is offered to the
 * keyboardless bar and to the paste or gradation-map bar, and reaches the tool only if none takes
 * it. Pen events record a sample and may drive a stroke, and are then ignored so that mouse events
 * follow.
 */
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QApplication>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QTabletEvent>
#include <QWheelEvent>

#include <cmath>
#include <utility>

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
// Qt's angleDelta counts eighths of a degree, so 120 is the usual wheel notch of 15 degrees.
constexpr int canvasWheelStep = 120;
constexpr double canvasPinchScaleStep = 0.2;

// Whether the canvas itself is under the pointer: no popup menu or modal dialog holds the pointer,
// and no other window or widget lies over the canvas there. Neither sends the canvas a move, so
// the pointer over them is not over the canvas, whatever its position.
bool canvasUnderPointer(const QWidget& canvas, const QPoint& global)
{
    if (QApplication::activePopupWidget())
        return false;
    // A modal dialog that contains the canvas does not block it; one beside or above it does.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(&canvas))
        return false;
    const QWidget* under = QApplication::widgetAt(global);
    // A child widget of the canvas counts as the canvas too.
    return under && (under == &canvas || canvas.isAncestorOf(under));
}

} // namespace

WidgetChildInput::WidgetChildInput(WidgetChild& owner, tolv::CMangaCanvas& canvas, ICanvasHost* host)
    : owner_(owner), canvas_(canvas), host_(host)
{
    // The event controller is given the address of penSample, a member of this object, so that
    // what tabletEvent writes there is what the stroke input sees. The object must therefore stay
    // where it is, and it cannot be copied.
    canvas_.event->setTabletSample(&penSample);
    // The brush outline follows the pointer and shows only over the canvas: until the pointer comes in
    // there is no place to draw it, and drawn at the widget's corner it would stay there.
    canvas_.view->setPointerInside(false);
}

double WidgetChildInput::pressureOf() const
{
    // The setting is read at each event and counts as on when absent, so a change applies from the
    // next event.
    return mousePointerPressure(host_->settingsStore().value(QStringLiteral("env/enableNativePressure"), true).toBool(),
                                nativePressure);
}

bool WidgetChildInput::barTakesPointer(const QMouseEvent* event, void (WidgetMaterialPaste::*handler)(const QPointF&))
{
    WidgetMaterialPaste* bar = host_->surroundings().materialPasteBar;
    // A paste aimed at another canvas leaves this one's pointer alone. The handler gets the
    // position in widget coordinates, without the viewRatio scaling the tool's positions get.
    if (bar && bar->targetCanvas() == &owner_ && !owner_.isViewToolCursor()) {
        (bar->*handler)(event->position());
        owner_.updateCursor();
        return true;
    }
    // Asked whatever the tool is: a hand or zoom tool that passed the paste test above is still
    // held back here.
    if (host_->isGradMapBarVisible()) {
        owner_.updateCursor();
        return true;
    }
    return false;
}

bool WidgetChildInput::showToKeyboardSupport(QMouseEvent* event)
{
    ToolBarKeyboardlessSupport* bar = host_->surroundings().keyboardlessBar;
    if (!bar || !bar->onCanvasMouseEvent(event))
        return false;
    owner_.updateCursor();
    return true;
}

void WidgetChildInput::releaseModifiersUp(Qt::KeyboardModifiers held)
{
    static constexpr std::pair<Qt::KeyboardModifier, int> modifierKeys[] = {
        {Qt::ShiftModifier, tolv::keyCodeShift},
        {Qt::ControlModifier, tolv::keyCodeControl},
        {Qt::AltModifier, tolv::keyCodeAlt},
    };
    tolv::RefreshFlags flags;
    bool released = false;
    for (const auto& [modifier, vk] : modifierKeys) {
        // A key goes up only when all three sources agree. If Shift was let go inside a dialog,
        // the key table still holds it while the next mouse event lacks ShiftModifier, so the tool
        // gets the missing key up here.
        if (held.testFlag(modifier) || tolv::isKeyDown(vk) || !canvas_.event->keyTable().heldKeys(0)[vk])
            continue;
        flags |= canvas_.event->keyUp(nullptr, uint32_t(vk));
        released = true;
    }
    // Mouse moves pass through here too, so with nothing released there is no refresh.
    if (!released)
        return;
    if (flags.any())
        owner_.documentChanged(flags);
    owner_.updateCursor();
    host_->updateLayerListKeyState(&owner_);
}

void WidgetChildInput::mousePressEvent(QMouseEvent* event)
{
    // Done before any bar can take the event, so the tool's modifiers are right even when the
    // press goes no further.
    releaseModifiersUp(event->modifiers());
    if (showToKeyboardSupport(event))
        return;
    const double pressure = pressureOf();
    // While the right button is held, further presses are dropped. The flag is cleared by the
    // right release, Escape, the pen leaving proximity or endPointerGesture.
    if (rightButtonDown)
        return;
    if (barTakesPointer(event, &WidgetMaterialPaste::onPointerPress))
        return;
    // A press during a running stroke, such as a second button, only ends that stroke; it does not
    // start a new action.
    if (canvas_.event->strokeHandler().strokeActive) {
        canvas_.event->endStroke(nullptr);
        owner_.repaint();
        return;
    }
    onPointerPress(event->position(), event->button() == Qt::RightButton, pressure);
}

void WidgetChildInput::onPointerPress(const QPointF& pos, bool right, double pressure)
{
    lastPressPos = pos;
    // Every button but the right one counts as primary, the middle button included.
    int kind = canvasKindPrimary;
    if (right) {
        kind = canvasKindSecondary;
        rightButtonDown = true;
    }
    // viewRatio takes widget coordinates to the engine's: at a ratio of 2, a press at (100, 50)
    // goes in as (200, 100). lastPressPos keeps the unscaled position.
    const double r = owner_.viewRatio();
    const tolv::RefreshFlags flags =
        canvas_.press(nullptr, pos.x() * r, pos.y() * r, pressure, canvasMousePointer, kind);
    owner_.repaintDirty();
    owner_.documentChanged(flags);
    owner_.updateCursor();
}

void WidgetChildInput::mouseMoveEvent(QMouseEvent* event)
{
    releaseModifiersUp(event->modifiers());
    if (showToKeyboardSupport(event))
        return;
    const double pressure = pressureOf();
    // Mouse moves that arrive during a pinch must not reach the tool, or it would work while the
    // view zooms.
    if (pinchActive)
        return;
    if (barTakesPointer(event, &WidgetMaterialPaste::onPointerMove))
        return;
    onPointerMove(event->position(), pressure);
}

void WidgetChildInput::onPointerMove(const QPointF& pos, double pressure)
{
    lastMovePos = pos;
    const double r = owner_.viewRatio();
    const tolv::RefreshFlags flags = canvas_.move(nullptr, pos.x() * r, pos.y() * r, pressure, canvasMousePointer);
    owner_.repaintDirty();
    // Only a move that reports BRUSH leads to the full document refresh, with all its flags. Other
    // moves call afterInput instead, and their flags go no further.
    if (flags.has(tolv::RefreshFlag::BRUSH))
        owner_.documentChanged(flags);
    else
        owner_.afterInput();
    // Follows the move because it may set lastMovePos again when the pointer has just come into
    // the view.
    updateHover();
    owner_.updateCursor();
    if (owner_.isBrushCircleShown())
        owner_.showBrushCircle(0.0, false);
}

void WidgetChildInput::mouseReleaseEvent(QMouseEvent* event)
{
    releaseModifiersUp(event->modifiers());
    if (showToKeyboardSupport(event))
        return;
    // The mesh is divided before its first drag; a drag's mesh points would not survive a new
    // division.
    if (WidgetCentral* central = host_->surroundings().documentArea; central && !central->meshBar->isHidden())
        central->meshBar->setDivisionsEnabled(false);
    const double pressure = pressureOf();
    const bool right = event->button() == Qt::RightButton;
    // A left press made while the right button is held is dropped in mousePressEvent, so its
    // release must not reach the tool either.
    if (rightButtonDown && event->button() == Qt::LeftButton)
        return;
    if (barTakesPointer(event, &WidgetMaterialPaste::onPointerRelease))
        return;
    onPointerRelease(event->position(), right, pressure);
}

// Ends a press when there is no mouse event to end it with: the engine gets a release at (0, 0)
// with pressure 1. The render cache, the navigator and the text commands are not told, unlike in
// onPointerRelease.
void WidgetChildInput::endPointerGesture()
{
    rightButtonDown = false;
    owner_.documentChanged(canvas_.release(nullptr, 0.0, 0.0, 1.0, canvasMousePointer));
    owner_.repaintDirty();
    owner_.updateCursor();
}

void WidgetChildInput::onPointerRelease(const QPointF& pos, bool right, double pressure)
{
    // Cleared before the engine call and the refreshes, so code that asks isRightButtonDown during
    // them sees the button up.
    if (right)
        rightButtonDown = false;
    const double r = owner_.viewRatio();
    const tolv::RefreshFlags flags = canvas_.release(nullptr, pos.x() * r, pos.y() * r, pressure, canvasMousePointer);
    owner_.repaintDirty();
    owner_.documentChanged(flags);
    owner_.updateCursor();
    owner_.checkRenderCache();
    host_->syncNavigator();
    // Takes the position in widget coordinates and comes last, when the document has already been
    // refreshed for the release.
    owner_.text().onRelease(pos);
}

void WidgetChildInput::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No test for a view tool here: a double click cancels the paste on this canvas even with the
    // hand or zoom tool.
    if (WidgetMaterialPaste* bar = host_->surroundings().materialPasteBar; bar && bar->targetCanvas() == &owner_) {
        bar->cancelPaste();
        return;
    }
    if (host_->isGradMapBarVisible()) {
        owner_.updateCursor();
        return;
    }
    if (owner_.text().openTextUnderPointer())
        return;
    // A left double click completes what was entered click by click (the hint says "double-click or
    // Enter"), clears the lasso's selection or puts a turned view upright. The press that follows adds no
    // point to a completed shape; with a pen or brush it carries on, so a double tap paints twice.
    tolv::RefreshFlags flags;
    if (event->button() == Qt::LeftButton)
        flags = canvas_.event->toolState().finishPath(nullptr);
    const double r = owner_.viewRatio();
    const QPointF pos = event->position();
    // The flags of both steps are joined so that the document is refreshed once. The press has a
    // fixed pressure of 1.0 instead of the one from pressureOf.
    flags |= canvas_.event->toolPointerDown(nullptr, 1, pos.x() * r, pos.y() * r, 1.0);
    owner_.repaintDirty();
    owner_.documentChanged(flags);
}

void WidgetChildInput::tabletEvent(QTabletEvent* event)
{
    const bool eraser = event->pointerType() == QPointingDevice::PointerType::Eraser;
    // Told at every pen event, so turning the pen over takes effect with the next sample.
    host_->penEraserSwitch(eraser);
    const bool edge = event->type() == QEvent::TabletPress || event->type() == QEvent::TabletRelease;
    const double pressure = edge ? 0.0 : event->pressure();
    const double r = owner_.viewRatio();
    // The same position and pressure are kept twice: in the host's surroundings and in penSample,
    // whose aux also tells the eraser end (-1) from the tip (1). Both positions are scaled by
    // viewRatio.
    TTabletSample& sample = host_->surroundings().tabletSample;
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
    const ToolBarKeyboardlessSupport* keyboardBar = host_->surroundings().keyboardlessBar;
    // While the keyboardless bar owns the pointer, the sample is still recorded above but feeds no
    // stroke.
    if (host_->surroundings().tabletEventsDriveStrokes() && !(keyboardBar && keyboardBar->ownsPointer())) {
        bool ended = false;
        const tolv::RefreshFlags flags =
            canvas_.event->tabletInputFromEvent(nullptr, sample.x, sample.y, pressure, 1.0, ended);
        owner_.repaintDirty();
        // Each sample repaints the changed area, but the document refresh waits for the end of the
        // stroke.
        if (ended)
            owner_.documentChanged(flags);
    }
    // Ignored, so that Qt delivers the mouse events that drive the tools.
    event->ignore();
}

void WidgetChildInput::onProximity(QEvent* event)
{
    if (event->type() == QEvent::TabletEnterProximity) {
        penSample.inProximity = 1;
        const auto* tablet = static_cast<QTabletEvent*>(event);
        // The eraser is switched as the pen comes near, before its first sample.
        host_->penEraserSwitch(tablet->pointerType() == QPointingDevice::PointerType::Eraser);
    } else if (event->type() == QEvent::TabletLeaveProximity) {
        penSample.active = 0;
        penSample.inProximity = 0;
        // With the pen gone, its right-button release may never come, and a flag left set would
        // make mousePressEvent drop the presses that follow.
        rightButtonDown = false;
        host_->penEraserSwitch(false);
    }
    updateHover();
}

void WidgetChildInput::keyPress(QKeyEvent* event)
{
    // A held key counts as one press: repeats are dropped here, and their releases in keyRelease.
    if (event->isAutoRepeat())
        return;
    if (ToolBarKeyboardlessSupport* bar = host_->surroundings().keyboardlessBar)
        bar->onKeyPress(event);
    WidgetMaterialPaste* pasteBar = host_->surroundings().materialPasteBar;
    // Enter applies a transform and a paste, and still goes on to the tool as a key at the end.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        owner_.transform().applyTransform();
        // Without a paste in progress this only hides the bar.
        if (pasteBar)
            pasteBar->applyPaste();
    }
    // A floating transform comes first: with both a transform and a paste open, Escape ends the
    // transform and leaves the paste for the next Escape.
    if (event->key() == Qt::Key_Escape && !canvas_.view->floatingTransform.isActive() && pasteBar
        && pasteBar->isActive()) {
        pasteBar->cancelPaste();
    } else if (event->key() == Qt::Key_Escape) {
        // Escape also puts the pointer state back to its starting values, so a pinch or a right
        // press whose end was missed no longer holds events back. A running stroke is ended before
        // the transform is finished.
        pinchActive = false;
        rightButtonDown = false;
        nativePressure = -1.0;
        host_->penEraserSwitch(false);
        if (canvas_.event->strokeHandler().strokeActive)
            canvas_.event->endStroke(nullptr);
        owner_.transform().finishTransform(false);
    }
    // This shortcut is used up here and the tool gets no key down for it, though the key's release
    // still passes through keyRelease.
    if (tolv::isKeyDown(0x11) && event->key() == Qt::Key_Semicolon) {
        zoomStep(true);
        return;
    }
    passKeyToTool(event, true);
}

void WidgetChildInput::keyRelease(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    if (ToolBarKeyboardlessSupport* bar = host_->surroundings().keyboardlessBar)
        bar->onKeyRelease(event);
    passKeyToTool(event, false);
}

void WidgetChildInput::passKeyToTool(const QKeyEvent* event, bool down)
{
    // The keypad flag goes into the mapping beside the Qt key, as Qt gives a keypad digit the same
    // key code as the one in the main row.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    tolv::RefreshFlags flags;
    // A zero means the key has no virtual key: the tool is not called and the flags stay empty,
    // but the cursor and the layer list are still updated.
    if (const int vk = virtualKeyOfQtKey(event->key(), keypad))
        flags = down ? canvas_.event->keyDown(nullptr, uint32_t(vk)) : canvas_.event->keyUp(nullptr, uint32_t(vk));
    if (flags.any())
        owner_.documentChanged(flags);
    else
        owner_.afterInput();
    owner_.updateCursor();
    host_->updateLayerListKeyState(&owner_);
}

void WidgetChildInput::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull() && event->pixelDelta().isNull())
        return;
    // Small deltas, as from a fine wheel or a touchpad, are summed until they make a notch. Three
    // events of 50 give 50, 100 and 150, and the third one zooms.
    int32_t& accumulator = host_->surroundings().gesture.wheelAccumulator;
    accumulator += event->angleDelta().y();
    if (std::abs(accumulator) < canvasWheelStep)
        return;
    const bool down = accumulator < 0;
    // The rest is dropped, not carried over: the 30 above 120 in that example is lost, and one
    // event of 360 still makes a single step.
    accumulator = 0;
    zoomStep(down);
    owner_.updateWindowTitle();
}

void WidgetChildInput::zoomStep(bool down)
{
    // The material paste bar places its material in view coordinates: the view holds still meanwhile.
    if (owner_.edit().isMaterialPasteTarget())
        return;
    // The inversion applies to each caller, the pinch and the key shortcut as well as the wheel.
    // Without it, down gives -1 and up gives 1; with it, down gives 1 and up gives -1.
    const bool invert = tolv::CMangaEngine::instance().settings()->invertWheelZoom != 0;
    tolv::RefreshFlags flags;
    {
        // The scope ends before afterViewMoved, so the wait cursor covers only the engine's zoom.
        tolv::CWaitCursorScope wait;
        flags = canvas_.zoomStep(nullptr, down != invert ? -1 : 1);
    }
    owner_.afterViewMoved(flags);
}

bool WidgetChildInput::gestureEvent(QEvent* event)
{
    // False hands the event to QWidget::event. The setting counts as on when absent.
    if (event->type() != QEvent::Gesture || !host_->settingsStore().value(QStringLiteral("env/gesture"), true).toBool())
        return false;
    // The first finger may have started a stroke before the second came down; it is ended so that
    // the pinch does not go on drawing.
    if (canvas_.event->strokeHandler().strokeActive)
        canvas_.event->endStroke(nullptr);
    owner_.repaint();
    // gesture() returns null when the event holds no pinch; the event still counts as taken.
    if (auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture)))
        pinchGestureTriggered(pinch);
    return true;
}

void WidgetChildInput::pinchGestureTriggered(QPinchGesture* gesture)
{
    TCanvasGestureState& state = host_->surroundings().gesture;
    switch (gesture->state()) {
    case Qt::GestureStarted:
        pinchActive = true;
        state.pinchScale = gesture->scaleFactor();
        state.pinchAngle = int32_t(gesture->rotationAngle());
        break;
    case Qt::GestureUpdated: {
        const QPinchGesture::ChangeFlags changed = gesture->changeFlags();
        if (changed & QPinchGesture::CenterPointChanged) {
            // The old centre minus the new one makes the page follow the fingers: 10 to the right
            // gives -10 and lowers the horizontal bar's value by 10.
            const QPointF delta = gesture->lastCenterPoint() - gesture->centerPoint();
            owner_.parts().horizontalBar->setValue(owner_.parts().horizontalBar->QScrollBar::value() + int(delta.x()));
            owner_.parts().verticalBar->setValue(owner_.parts().verticalBar->QScrollBar::value() + int(delta.y()));
            scrollBarMoved();
        }
        if (changed & QPinchGesture::ScaleFactorChanged) {
            const double f = gesture->totalScaleFactor();
            // Measured from the scale at the last step, not from the last event: starting at 1.0,
            // a total of 1.15 does nothing, while 1.25 makes one step and becomes the new base.
            if (std::abs(f - state.pinchScale) > canvasPinchScaleStep) {
                zoomStep(f > state.pinchScale);
                state.pinchScale = f;
            }
        }
        if (changed & QPinchGesture::RotationAngleChanged) {
            const int32_t delta = int32_t(state.pinchAngle - gesture->rotationAngle());
            // A pinch that starts at angle 0 needs a turn of more than 10 degrees, so a slight
            // twist while zooming does not rotate the view. After that, more than 3 is enough: a
            // turn to 12 rotates by 12, and going on to 16 rotates by 4 more.
            const int32_t threshold = state.pinchAngle == 0 ? 10 : 3;
            if (std::abs(delta) > threshold) {
                tolv::RefreshFlags flags;
                {
                    tolv::CWaitCursorScope wait;
                    flags = canvas_.event->rotateViewStep(nullptr, delta < 0, std::abs(delta));
                }
                canvas_.view->updateScrollBars();
                owner_.repaintAll();
                owner_.documentChanged(flags);
                state.pinchAngle = int32_t(gesture->rotationAngle());
                emit owner_.canvasDisplayAreaChange();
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

void WidgetChildInput::scrollBarMoved()
{
    // The view takes its position from the scroll bars, so a caller such as the pinch sets their
    // values first.
    canvas_.view->scrollFromScrollBars();
    owner_.repaintAll();
    owner_.documentChanged(tolv::RefreshFlag::NAVI);
    emit owner_.canvasDisplayAreaChange();
}

void WidgetChildInput::enterEvent()
{
    pointerOverWidget = true;
    // Set at once and then checked by updateHover, which takes it back if a popup or another
    // window covers the canvas.
    canvas_.view->setPointerInside(true);
    owner_.repaint();
    updateHover();
}

void WidgetChildInput::leaveEvent()
{
    pointerOverWidget = false;
    canvas_.view->setPointerInside(false);
    owner_.repaint();
    updateHover();
}

// Asks the system for the pointer's position instead of taking it from an event, so it can also be
// called when no mouse event came, as after a proximity change.
void WidgetChildInput::updateHover()
{
    hoverGlobalPos = QCursor::pos();
    hoverLocalPos = owner_.mapFromGlobal(hoverGlobalPos);
    const bool inside = hoverLocalPos.x() >= 0 && hoverLocalPos.x() < canvas_.viewWidth() && hoverLocalPos.y() >= 0
        && hoverLocalPos.y() < canvas_.viewHeight() && canvasUnderPointer(owner_, hoverGlobalPos);
    // Only the step from inside to outside sets the arrow; repeated calls outside leave the cursor
    // alone.
    if (pointerInsideView && !inside)
        owner_.setCursor(Qt::ArrowCursor);
    // The brush outline goes where the pointer is, also when it came over the canvas without a move
    // (the canvas opened or grew under it, or the menu or dialog over it went): the last move may be
    // none, at the widget's corner.
    if (inside && !pointerInsideView)
        lastMovePos = hoverLocalPos;
    pointerInsideView = inside;
    // Compared with the view's own flag, because enterEvent and leaveEvent set that one directly.
    // The canvas repaints only when it changes.
    if (inside != canvas_.view->isPointerInside()) {
        canvas_.view->setPointerInside(inside);
        owner_.repaint();
    }
}

void WidgetChild::mousePressEvent(QMouseEvent* event)
{
    families_->pointer.mousePressEvent(event);
}
void WidgetChild::mouseReleaseEvent(QMouseEvent* event)
{
    families_->pointer.mouseReleaseEvent(event);
}
void WidgetChild::mouseDoubleClickEvent(QMouseEvent* event)
{
    families_->pointer.mouseDoubleClickEvent(event);
}
void WidgetChild::mouseMoveEvent(QMouseEvent* event)
{
    families_->pointer.mouseMoveEvent(event);
}
void WidgetChild::wheelEvent(QWheelEvent* event)
{
    families_->pointer.wheelEvent(event);
}
void WidgetChild::tabletEvent(QTabletEvent* event)
{
    families_->pointer.tabletEvent(event);
}
void WidgetChild::enterEvent(QEnterEvent*)
{
    families_->pointer.enterEvent();
}
void WidgetChild::leaveEvent(QEvent*)
{
    families_->pointer.leaveEvent();
}
// The input state's family.
bool CanvasInputCommands::isPointerDown() const
{
    return canvas_.event->toolState().pointerDown != 0;
}
bool CanvasInputCommands::isStrokeActive() const
{
    return canvas_.event->strokeHandler().strokeActive != 0;
}
bool CanvasInputCommands::isPointerDragging() const
{
    const tolv::CMangaEventTool& tool = canvas_.event->toolState();
    // A pointer that is down does not count as dragging while a selection move is still pending.
    return tool.pointerDown && !tool.selectionMovePending;
}
bool CanvasInputCommands::isRightButtonDown() const
{
    return input_.rightButtonDown;
}
bool CanvasInputCommands::hasEnteredShape() const
{
    return !canvas_.event->enteredShape().points.empty();
}
void CanvasInputCommands::dropEnteredShape()
{
    canvas_.event->enteredShape().clearPoints();
    // The points are gone from the event controller, so the full repaint takes the shape off the
    // canvas.
    owner_.repaintAll();
}
bool CanvasInputCommands::isOnlyKeyHeld(uint32_t virtualKey) const
{
    return canvas_.event->keyTable().isOnlyKeyHeld(virtualKey);
}
void CanvasInputCommands::pressVirtualKey(uint32_t virtualKey)
{
    // Changes the key table only: unlike a real key in passKeyToTool, it calls no tool handler and
    // refreshes nothing.
    canvas_.event->keyTable().press(virtualKey);
}
void CanvasInputCommands::releaseVirtualKey(uint32_t virtualKey)
{
    canvas_.event->keyTable().release(virtualKey);
}
void CanvasInputCommands::clearHeldKeys()
{
    canvas_.event->resetKeyTable(nullptr);
}
void CanvasInputCommands::keyPress(QKeyEvent* event)
{
    input_.keyPress(event);
}
void CanvasInputCommands::keyRelease(QKeyEvent* event)
{
    input_.keyRelease(event);
}
void CanvasInputCommands::onProximity(QEvent* event)
{
    input_.onProximity(event);
}
void CanvasInputCommands::zoomStep(bool down)
{
    input_.zoomStep(down);
}
void CanvasInputCommands::updateHover()
{
    input_.updateHover();
}
QPoint CanvasInputCommands::hoverPosition() const
{
    // The position is in widget coordinates, as the last updateHover left it; call that first if
    // the pointer may have moved since.
    return input_.hoverLocalPos;
}
void CanvasInputCommands::endPointerGesture()
{
    input_.endPointerGesture();
}
void CanvasInputCommands::resetBrushScriptCursor()
{
    canvas_.view->scriptCursor = 0;
    owner_.repaintAll();
}

bool WidgetChild::event(QEvent* event)
{
    // The base class sees the event only when the gesture handler did not take it.
    return families_->pointer.gestureEvent(event) || QWidget::event(event);
}
