/*
 * Runs a window's recurring work from five Qt timers that belong to the command parent widget.
 * start() arms them and keeps their ids; the id of a timer event goes to run(), which drops it
 * during a tool switch or an edit and otherwise picks the matching work. Between ticks the object
 * remembers the canvas last synced, a pending status text, and the time and spacing of the
 * selection outline's steps. stop() kills the timers still running and sets each id to -1.
 */
#include "ui/commandgroups/window_ticks.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QWidget>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/commandgroups/tick_rules.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/command_window.h"
#include "ui/commands/tick_window.h"
#include "ui/panels/widget_brush_control.h"

namespace {

// The phase of the marching ants, shared by every canvas.
int32_t mainSelectionPhase = 0;

// The active tool's own rule; without the painting state only the brush group stays still.
bool toolScrollsAtEdge()
{
    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    const tolv::CMangaTool* tool = engine.tool();
    const tolv::CMangaRedudState* state = engine.redudState();
    return !tool || (state ? tool->scrollsAtCanvasEdge(*state) : !tool->isBrushGroup());
}

} // namespace

// Stores new ids over the old ones without killing anything, so timers already running need stop()
// first.
void WindowTicks::start()
{
    QWidget* owner = window_.commandParent();
    lastSelectionAnimation_ = 0;
    selectionAnimationInterval_ = 150;
    canvasIdleTimerId_ = owner->startTimer(50, Qt::CoarseTimer);
    syncTimerId_ = owner->startTimer(200, Qt::CoarseTimer);
    selectionTimerId_ = owner->startTimer(100, Qt::CoarseTimer);
    autoScrollTimerId_ = owner->startTimer(80, Qt::CoarseTimer);
    startupTimerId_ = owner->startTimer(500, Qt::CoarseTimer);
}

void WindowTicks::stop()
{
    // startTimer() returns 0 on failure and -1 marks a timer that is not running, so only ids
    // above 0 are killed. Resetting to -1 makes a second stop() harmless.
    for (int* id : {&canvasIdleTimerId_, &syncTimerId_, &selectionTimerId_, &autoScrollTimerId_, &startupTimerId_}) {
        if (*id > 0)
            window_.commandParent()->killTimer(*id);
        *id = -1;
    }
}

int WindowTicks::timerId(WindowTick tick) const
{
    switch (tick) {
    case WindowTick::canvasIdle:
        return canvasIdleTimerId_;
    case WindowTick::sync:
        return syncTimerId_;
    case WindowTick::selection:
        return selectionTimerId_;
    case WindowTick::autoScroll:
        return autoScrollTimerId_;
    case WindowTick::startup:
        return startupTimerId_;
    }
    return -1;
}

void WindowTicks::cancelStartup()
{
    if (startupTimerId_ > 0)
        window_.commandParent()->killTimer(startupTimerId_);
    startupTimerId_ = -1;
}

void WindowTicks::setStatusText(const QString& text)
{
    if (text != statusText_) {
        statusText_ = text;
        statusPending_ = true;
    }
}

void WindowTicks::run(int id)
{
    // A refused tick is dropped, not queued, since the timer fires again by itself. The start-up
    // timer is killed only further down, so a start-up tick refused here gets another try 500 ms
    // later.
    if (tools_.isSwitching() || tolv::isEditBusy())
        return;
    if (id == canvasIdleTimerId_) {
        WidgetChild* child = window_.currentChild();
        if (child && child->readyToRedud && !child->isDocumentBusy()) {
            child->checkRenderCache();
            child->input().updateHover();
        }
    } else if (id == syncTimerId_) {
        syncCanvasState();
    } else if (id == selectionTimerId_) {
        animateSelectionOutline();
        if (WidgetBrushControl* brushControlPanel = panels_.brushControlPanel)
            brushControlPanel->applyPendingOption();
    } else if (id == autoScrollTimerId_) {
        autoScroll();
    } else if (id == startupTimerId_) {
        // Qt timers repeat until killed. Killing this one before the work keeps a second start-up
        // tick from arriving if that work runs an event loop.
        window_.commandParent()->killTimer(startupTimerId_);
        startupTimerId_ = -1;
        ticks_.startupTick();
    }
}

void WindowTicks::syncCanvasState()
{
    WidgetChild* child = window_.currentChild();
    // The member begins as an address no canvas has, so the first tick takes the long path even
    // when there is no canvas. It is only compared here, never dereferenced.
    if (child == lastSyncedCanvas_) {
        ticks_.applyToolOptions();
        panels_.refreshIdle(child, ticks_.now());
        return;
    }
    WidgetCentral* central = window_.canvasArea();
    ticks_.onEditMenu();
    window_.updateSelectionActions();
    // The gradation-map and material paste bars belong to the canvas they opened on.
    central->gradMap->onButtonCancelClicked();
    window_.cancelMaterialPaste();
    window_.updateStatusBar();
    panels_.syncWithCanvas();
    lastSyncedCanvas_ = child;
    // A transform floats only on the canvas it began on.
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        // Covers each open canvas, the newly current one included; sub-windows holding another
        // kind of widget are skipped.
        if (auto* canvas = qobject_cast<WidgetChild*>(window->widget()))
            canvas->transform().finishTransform(false);
    }
    central->hideFloatingBars();
    ticks_.applyToolOptions();
    panels_.refreshIdle(child, ticks_.now());
}

void WindowTicks::animateSelectionOutline()
{
    // run() has tested this already; the check here covers direct calls to this public method.
    if (tolv::isEditBusy())
        return;
    if (statusPending_) {
        if (ticks_.tickStatusBar()->isVisible())
            ticks_.statusLabel()->setText(statusText_);
        statusPending_ = false;
    }
    const int64_t start = ticks_.now();
    // The timer is finer than the spacing: with 150, a step at 1000 lets the tick at 1100 pass and
    // the outline moves again at 1200.
    if (start - lastSelectionAnimation_ < selectionAnimationInterval_)
        return;
    // Stored before the canvas is examined, so a busy canvas is also looked at again only after a
    // full interval.
    lastSelectionAnimation_ = start;
    WidgetChild* child = window_.currentChild();
    if (!child || !child->readyToRedud || child->isDocumentBusy() || child->input().isPointerDragging())
        return;
    // The phase advances even when the call returns false and nothing is repainted.
    if (!child->selection().stepSelectionOutline(mainSelectionPhase++))
        return;
    child->requestMarkersRepaint();
    // The time this step took decides the wait before the next one.
    selectionAnimationInterval_ = selectionAnimationSpacing(ticks_.now() - start);
}

void WindowTicks::autoScroll()
{
    WidgetChild* child = window_.currentChild();
    if (!child || !child->readyToRedud || child->isDocumentBusy() || child->transform().isTransformFloating()
        || window_.canvasArea()->materialPaste->isActive() || !child->input().isPointerDown() || !toolScrollsAtEdge())
        return;
    // A pointer held still at the edge sends no move events, so the hover position is brought up
    // to date before it is read.
    child->input().updateHover();
    const QPoint hover = child->input().hoverPosition();
    const TAutoScrollStep step = autoScrollStep(hover.x(), hover.y(), child->viewCommands().viewSize().width(),
                                                child->viewCommands().viewSize().height());
    if (step.dx == 0 && step.dy == 0)
        return;
    child->viewCommands().autoScrollBy(step.dx, step.dy);
}
