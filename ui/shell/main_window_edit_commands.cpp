#include "ui/shell/main_window.h"

#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

// The Edit menu's canvas commands: each runs on the current canvas, behind the Edit menu's states.

void MainWindow::onEditCut()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditCut", &MainWindow::onEditMenu, &WidgetChild::cut);
}

void MainWindow::onEditCopy()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditCopy", &MainWindow::onEditMenu, &WidgetChild::copy);
}

void MainWindow::onEditPaste()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditPaste", &MainWindow::onEditMenu, &WidgetChild::paste);
}

void MainWindow::onEditTrimming()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditTrimming", &MainWindow::onEditMenu, &WidgetChild::trimToSelection);
}

void MainWindow::onEditResolution()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditResolution", &MainWindow::onEditMenu, &WidgetChild::changeResolution);
    updateStatusBar();
}

void MainWindow::onEditResize()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditResize", &MainWindow::onEditMenu, &WidgetChild::resizeCanvas);
}

void MainWindow::onEditRotateLeft()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditRotateLeft", &MainWindow::onEditMenu, &WidgetChild::rotateCanvasLeft);
}

void MainWindow::onEditRotateRight()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditRotateRight", &MainWindow::onEditMenu, &WidgetChild::rotateCanvasRight);
}

void MainWindow::onEditMirror()
{
    const TCommandScope command(*this, __func__);
    runCanvasCommand("action_EditMirror", &MainWindow::onEditMenu, &WidgetChild::mirrorCanvas);
}
