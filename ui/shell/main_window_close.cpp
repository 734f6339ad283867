#include "ui/shell/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSessionManager>

#include <algorithm>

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

bool MainWindow::closeCanvasesUntilCancelled()
{
    // A Cancel at one document's question ends the whole close. Closing every sub-window regardless
    // would go on asking about the next document, and a No there would lose its changes while the
    // program stays open. The front document is asked about first, and each one is brought to the
    // front before its question, so that two untitled documents can be told apart.
    QMdiArea* area = central_->mdiArea;
    QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
    std::reverse(order.begin(), order.end());
    QList<QPointer<QMdiSubWindow>> windows(order.begin(), order.end());
    for (const QPointer<QMdiSubWindow>& window : windows) {
        if (!window || !area->subWindowList().contains(window.data()))
            continue;
        area->setActiveSubWindow(window);
        if (!window->close())
            return false;
    }
    return true;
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
    // A canvas whose save question was cancelled keeps the window open.
    if (!closeCanvasesUntilCancelled() || hasCanvas() || !groups_->frameHost.confirmCloseWithUploads()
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
