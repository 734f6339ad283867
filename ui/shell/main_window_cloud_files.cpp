/*
 * Starts cloud commands of the File menu: saving to the cloud is checked here, while opening and
 * creating projects go straight to groups_->cloudProjects.
 */
#include "ui/shell/main_window.h"

#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/shell/window_groups.h"

void MainWindow::onFileSaveAsCloud()
{
    if (!isCommandAllowed(ActionId::FileSaveAsCloud, &MainWindow::onFileMenu))
        return;
    WidgetChild* child = currentChild();
    // The canvas is tested first, so that no sign-in prompt appears when there is nothing to save.
    if (!child || !groups_->session.signedInOrPrompted())
        return;
    // A canvas not linked to a cloud image has no role to check and passes.
    if (child->cloudImage && !child->cloudImage->checkPermission(Kesv::PermissionRole::admin))
        return;
    child->cloud().saveAsCloud();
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
