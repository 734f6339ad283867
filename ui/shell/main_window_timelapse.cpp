#include "ui/shell/main_window.h"

#include <QAction>
#include <QMenu>

#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

void MainWindow::setTimelapseEnabled(bool enabled)
{
    WidgetChild* child = currentChild();
    if (!child)
        return;
    child->canvas.document->setTimelapseRecording(enabled);
    ui->action(QStringLiteral("action_TimelapseEnabled"))->setChecked(enabled);
    settings().setValue(QStringLiteral("timelapse/lastEnabled"), enabled);
    updateStatusBar();
}

void MainWindow::onTimelapseEnabled()
{
    setTimelapseEnabled(ui->action(QStringLiteral("action_TimelapseEnabled"))->isChecked());
}

void MainWindow::onTimelapseMenu()
{
    WidgetChild* child = currentChild();
    QAction* enabled = ui->action(QStringLiteral("action_TimelapseEnabled"));
    enabled->setEnabled(child != nullptr);
    if (child)
        enabled->setChecked(child->canvas.document->isTimelapseRecording());
}
