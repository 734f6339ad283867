#include "ui/shell/main_window.h"

#include "ui/canvas/widget_child.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/shell/window_groups.h"

namespace {

// Saving a linked canvas as another cloud artwork takes the admin role on the one it is linked to.
constexpr int saveAsCloudRole = 4;

} // namespace

void MainWindow::onFileSaveAsCloud()
{
    if (!isCommandAllowed(ActionId::FileSaveAsCloud, &MainWindow::onFileMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child || !groups_->session.signedInOrPrompted())
        return;
    if (child->cloudImage && !child->cloudImage->checkPermission(saveAsCloudRole))
        return;
    child->saveAsCloud();
}

void MainWindow::onFileOpenCloud()
{
    groups_->cloudProjects.onFileOpenCloud();
}

void MainWindow::onFileNewProject()
{
    groups_->cloudProjects.onFileNewProject();
}

void MainWindow::onFileNewProjectFromLocalImage()
{
    groups_->cloudProjects.onFileNewProjectFromLocalImage();
}
