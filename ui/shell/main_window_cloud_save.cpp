#include "ui/shell/main_window.h"

#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"

void MainWindow::setAutoSavePaused(bool paused)
{
    if (!central || !central->autoSave)
        return;
    if (paused)
        central->autoSave->pause();
    else
        central->autoSave->resume();
}
