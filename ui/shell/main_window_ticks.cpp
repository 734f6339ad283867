/*
 * Drives the window's periodic work from five coarse Qt timers: canvas upkeep, matching the panels
 * to the current canvas, animating the selection outline, scrolling during a drag, and a single
 * startup step. timerEvent tells the timers apart by the ids startTimers stored, and drops ticks
 * while a tool switch or an edit is running. The canvas sync makes its full pass only when the
 * current canvas differs from lastSyncedCanvas.
 */
#include "ui/shell/main_window.h"

#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStatusBar>
#include <QTimerEvent>

#include "engine/base/edit_busy.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/tick_rules.h"

namespace {

// The phase of the marching ants, shared by every canvas.
int32_t mainSelectionPhase = 0;

} // namespace

int64_t MainWindow::now() const
{
    // A clock set on the window takes precedence over the engine's elapsed time.
    return clock ? clock() : int64_t(tolv::elapsedMsec());
}

void MainWindow::startTimers()
{
    lastSelectionAnimation = 0;
    // The interval is tested on a 100 ms tick, so a spacing of 150 lets through roughly every
    // second tick, about 200 ms apart.
    selectionAnimationInterval = 150;
    canvasIdleTimerId = startTimer(50, Qt::CoarseTimer);
    syncTimerId = startTimer(200, Qt::CoarseTimer);
    selectionTimerId = startTimer(100, Qt::CoarseTimer);
    autoScrollTimerId = startTimer(80, Qt::CoarseTimer);
    startupTimerId = startTimer(500, Qt::CoarseTimer);
}

void MainWindow::stopTimers()
{
    // The ids are reset to -1, so a second call kills nothing, and a startup timer that has
    // already fired is passed over.
    for (int* id : {&canvasIdleTimerId, &syncTimerId, &selectionTimerId, &autoScrollTimerId, &startupTimerId}) {
        if (*id > 0)
            killTimer(*id);
        *id = -1;
    }
}

void MainWindow::timerEvent(QTimerEvent* event)
{
    // A dropped tick is not made up, but the timers repeat. The startup timer is killed only in
    // its own branch below, so its step is merely put off by another 500 ms.
    if (tools_.isSwitching() || tolv::isEditBusy())
        return;
    const int id = event->timerId();
    if (id == canvasIdleTimerId) {
        WidgetChild* child = currentChild();
        if (child && child->readyToRedud && !child->canvas.document->isBusy()) {
            child->checkRenderCache();
            child->updateHover();
        }
    } else if (id == syncTimerId) {
        syncCanvasState();
    } else if (id == selectionTimerId) {
        animateSelectionOutline();
        if (brushControlPanel)
            brushControlPanel->applyPendingOption();
    } else if (id == autoScrollTimerId) {
        autoScroll();
    } else if (id == startupTimerId) {
        // Killed before startupTick runs, so the step cannot start again if it opens an event loop
        // of its own.
        killTimer(startupTimerId);
        startupTimerId = -1;
        startupTick();
    }
}

void MainWindow::syncCanvasState()
{
    WidgetChild* child = currentChild();
    // With no canvas open child is null, and changing to that state also takes the full pass once.
    if (child == lastSyncedCanvas) {
        applyToolOptions();
        refreshIdlePanels(child);
        return;
    }
    onEditMenu();
    updateSelectionActions();
    // The gradation-map and material paste bars belong to the canvas they opened on.
    central->gradMap->onButtonCancelClicked();
    cancelMaterialPaste();
    updateStatusBar();
    syncPanels(child);
    lastSyncedCanvas = child;
    // A transform floats only on the canvas it began on.
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        // The loop covers each open canvas, the newly current one included.
        if (auto* canvas = qobject_cast<WidgetChild*>(window->widget()))
            canvas->finishTransform(false);
    }
    central->hideFloatingBars();
    applyToolOptions();
    refreshIdlePanels(child);
}

void MainWindow::animateSelectionOutline()
{
    if (tolv::isEditBusy())
        return;
    // Handled ahead of the interval test, so waiting status text need not wait for the outline to
    // be due. With the bar hidden the request is still cleared.
    if (statusPending) {
        if (ui->statusBar->isVisible())
            statusLabel_->setText(statusText);
        statusPending = false;
    }
    const int64_t start = now();
    if (start - lastSelectionAnimation < selectionAnimationInterval)
        return;
    // Stored before the canvas tests, so a tick that finds no ready canvas uses up the interval
    // too.
    lastSelectionAnimation = start;
    WidgetChild* child = currentChild();
    if (!child || !child->readyToRedud || child->canvas.document->isBusy())
        return;
    if (child->canvas.event->toolState().pointerDown && !child->canvas.event->toolState().selectionMovePending)
        return;
    // The one-pixel image is thrown away. The call is made for its result and its duration: false
    // ends the tick without a repaint.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    if (!child->canvas.view->control.drawSelectionOutline(painter, mainSelectionPhase++, 0.0, 0.0, false))
        return;
    child->requestMarkersRepaint();
    // The time the trial drawing took sets the wait before the next step.
    selectionAnimationInterval = selectionAnimationSpacing(now() - start);
}

void MainWindow::autoScroll()
{
    WidgetChild* child = currentChild();
    if (!child || !child->readyToRedud || child->canvas.document->isBusy()
        || child->canvas.view->floatingTransform.isActive() || central->materialPaste->isActive())
        return;
    tolv::CMangaEventTool& tool = child->canvas.event->toolState();
    if (!tool.pointerDown)
        return;
    child->updateHover();
    const QPoint hover = child->hoverPosition();
    const TAutoScrollStep step =
        autoScrollStep(hover.x(), hover.y(), child->canvas.viewWidth(), child->canvas.viewHeight());
    if (step.dx == 0 && step.dy == 0)
        return;
    // The press point moves along with the view: a step of 5 scrolls by -5 and takes a pressViewX
    // of 100 to 95.
    child->canvas.view->transform.scrollByScreen(-step.dx, -step.dy);
    // The dragged shape stays under the pointer.
    tool.pressViewX -= step.dx;
    tool.pressViewY -= step.dy;
    child->clearCacheAndRepaint();
}
