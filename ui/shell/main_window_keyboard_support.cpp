/*
 * Lets other parts of the interface ask about the current brush and the gradient map bar, and
 * follow brush and tool changes, without knowing the panels. The panels may be absent, so the
 * queries then return false, null or -1 and the other calls skip them.
 */
#include "ui/shell/main_window.h"

#include <QAction>

#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_trackbar_simple.h"
#include "ui/shell/main_window_ui.h"

bool MainWindow::isGradMapBarVisible() const
{
    return central_ && central_->gradMap && central_->gradMap->isVisible();
}

tolv::TBrushInfo* MainWindow::currentBrush() const
{
    return panels_.brushPanel && panels_.brushPanel->list ? panels_.brushPanel->list->currentBrush() : nullptr;
}

// -1 stands for no brush list.
int MainWindow::currentBrushIndex() const
{
    return panels_.brushPanel && panels_.brushPanel->list ? panels_.brushPanel->list->activeIndex() : -1;
}

// The one slot is tied to an int signal and a double signal, so a slot without parameters fits
// both. A panel that does not exist yet is skipped and not connected later; calling twice connects
// twice.
void MainWindow::connectBrushChanges(QObject* receiver, const char* slot)
{
    if (panels_.brushPanel && panels_.brushPanel->list)
        connect(panels_.brushPanel->list, SIGNAL(brushChanged(int)), receiver, slot);
    // Queued: the slider tells its value before the panel has written it into the brush.
    if (panels_.brushControlPanel && panels_.brushControlPanel->opacitySlider)
        connect(panels_.brushControlPanel->opacitySlider, SIGNAL(valueChanged(double)), receiver, slot,
                Qt::QueuedConnection);
}

void MainWindow::applyActiveBrush()
{
    if (panels_.brushPanel && panels_.brushPanel->list)
        panels_.brushPanel->list->applyActiveBrush();
}

void MainWindow::toolSelected(int previous)
{
    emit afterToolSelected(previous);
}
