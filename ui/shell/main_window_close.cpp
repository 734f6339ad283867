#include "ui/shell/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>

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

bool MainWindow::closeForSessionEnd(bool mayAsk)
{
    return !mayAsk || close();
}

void MainWindow::watchSessionEnd()
{
    // Qt closes nothing at the end of a session: without this the session manager would end the
    // program over changed documents without a word.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction();
        const bool closed = closeForSessionEnd(mayAsk);
        if (mayAsk)
            manager.release();
        if (!closed)
            manager.cancel();
    });
}
