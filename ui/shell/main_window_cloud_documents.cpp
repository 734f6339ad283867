#include "ui/shell/main_window.h"

#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"

void MainWindow::onArtworkDetailClicked()
{
    cloudDocuments_.onArtworkDetailClicked();
}

void MainWindow::onVersionsClicked()
{
    cloudDocuments_.onVersionsClicked();
}

void MainWindow::onPublishClicked()
{
    cloudDocuments_.onPublishClicked();
}

bool MainWindow::cloudDocumentCommandAllowed(ActionId action, bool windowMenuStep)
{
    return isCommandAllowed(action, windowMenuStep ? &MainWindow::onWindowMenu : nullptr);
}

void MainWindow::publishOpenProject(qint64 projectId)
{
    const Kesv::ImageContainerBase* project = projectWindow ? projectWindow->project() : nullptr;
    if (project && project->id() == projectId)
        projectWindow->publishProject();
}
