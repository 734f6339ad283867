/*
 * Pauses or resumes the central widget's auto save, and does nothing while either of them does not
 * exist.
 */
#include "ui/shell/main_window.h"

#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"

void MainWindow::setAutoSavePaused(bool paused)
{
    if (!central_ || !central_->autoSave)
        return;
    if (paused)
        central_->autoSave->pause();
    else
        central_->autoSave->resume();
}
