#include "ui/shell/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/brush/dialog_bs.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/window_groups.h"

bool MainWindow::hasCanvas() const
{
    for (QMdiSubWindow* window : central_->mdiArea->subWindowList())
        if (qobject_cast<WidgetChild*>(window->widget()))
            return true;
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Before the first show nothing was set up that a close could put away, and nothing is written
    // that the run has not read yet.
    if (groups_->startup.firstShowPending())
        return;
    // The brush-script editor keeps its text in its temporary file when it hides.
    if (DialogBS* editor = brushScriptEditor(); editor && editor->isVisible())
        editor->close();
    event->accept();
    central_->mdiArea->closeAllSubWindows();
    // A canvas whose save question was cancelled keeps the window open.
    if (hasCanvas() || !groups_->frameHost.confirmCloseWithUploads()
        || !groups_->frameHost.confirmCloseWithBrushUpload()) {
        event->ignore();
        return;
    }
    if (!closeDone)
        groups_->frameHost.shutDown();
}
