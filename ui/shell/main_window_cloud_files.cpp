#include "ui/shell/main_window.h"

#include "ui/canvas/widget_child.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Saving a linked canvas as another cloud artwork takes the admin role on the one it is linked to.
constexpr int saveAsCloudRole = 4;

} // namespace

void MainWindow::onFileSaveAsCloud()
{
    if (!isCommandAllowed(ActionId::FileSaveAsCloud, &MainWindow::onFileMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child || !session_.signedInOrPrompted())
        return;
    if (child->cloudImage && !child->cloudImage->checkPermission(saveAsCloudRole))
        return;
    child->saveAsCloud();
}

void MainWindow::onFileOpenCloud()
{
    cloudProjects_.onFileOpenCloud();
}

void MainWindow::onFileNewProject()
{
    cloudProjects_.onFileNewProject();
}

void MainWindow::onFileNewProjectFromLocalImage()
{
    cloudProjects_.onFileNewProjectFromLocalImage();
}
