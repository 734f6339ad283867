/*
 * Links the main window's project commands to the cloud project window and to the group that
 * raises it or offers a choice.
 */
#include "ui/shell/main_window.h"

#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"
#include "ui/shell/window_groups.h"

bool MainWindow::isProjectOpen() const
{
    // False both without a project window and with one that has no project open.
    const DialogProject* projectWindow = groups_->cloudHost.cloudProjectWindow();
    return projectWindow && projectWindow->isProjectOpen();
}

void MainWindow::openProjectNoWait(Kesv::ImageContainerBase* project)
{
    // Without a project window the request is dropped silently.
    if (DialogProject* projectWindow = groups_->cloudHost.cloudProjectWindow())
        projectWindow->openProject(project, false, true);
}

void MainWindow::onFileCloseProject()
{
    if (isCommandAllowed(ActionId::FileCloseProject, &MainWindow::onFileMenu))
        groups_->cloudHost.cloudProjectWindow()->closeProject();
}

void MainWindow::onShowProjectDialog()
{
    if (isCommandAllowed(ActionId::CloudProjectDialog, &MainWindow::onWindowMenu))
        groups_->cloudProjects.raiseProjectOrChoose();
}

// Does the same as onShowProjectDialog, but without the isCommandAllowed check.
void MainWindow::onProjectClicked(bool)
{
    groups_->cloudProjects.raiseProjectOrChoose();
}
