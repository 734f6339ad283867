/*
 * Handles two timelapse commands: switching recording for the current canvas and opening the
 * gallery of recordings. The switch updates the page, the menu entry, the stored setting and the
 * status bar together, while the gallery asks back through a callback which open document a
 * recording folder belongs to.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/features/timelapse/dialog_timelapse_list.h"
#include "ui/features/timelapse/timelapse_folders.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

void MainWindow::setTimelapseEnabled(bool enabled)
{
    WidgetChild* child = currentChild();
    if (!child)
        return;
    child->page().setTimelapseRecording(enabled);
    ui->action(ActionId::TimelapseEnabled)->setChecked(enabled);
    settings().setValue(QStringLiteral("timelapse/lastEnabled"), enabled);
    updateStatusBar();
}

void MainWindow::onTimelapseEnabled()
{
    // Qt flips a checkable action before it emits triggered, so the entry already shows the wanted
    // state.
    setTimelapseEnabled(ui->action(ActionId::TimelapseEnabled)->isChecked());
}

void MainWindow::onTimelapseList()
{
    DialogTimelapseList gallery(timelapseRoot(groups_->canvasHost.dataFolder()), this);
    // A recording of an open canvas names its video after the canvas's document, beside it.
    gallery.documentPathOf = [this](const QString& folder) {
        // Both paths are cleaned first, so "a/b/" and "a/b" compare equal.
        for (QMdiSubWindow* window : central_->mdiArea->subWindowList())
            if (const auto* canvas = qobject_cast<const WidgetChild*>(window->widget());
                canvas && QDir::cleanPath(canvas->timelapseFolderPath()) == QDir::cleanPath(folder))
                return canvas->documentPath();
        // No open canvas records into this folder.
        return QString();
    };
    groups_->commandHost.runCommandDialog(gallery);
}
