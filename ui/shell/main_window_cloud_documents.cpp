#include "ui/shell/main_window.h"

#include <QDockWidget>

#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/panels/widget_reference.h"
#include "ui/panels/widget_reference_main.h"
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

void MainWindow::openCloudReference(Kesv::ImageBase& image, int version)
{
    if (!panels_.referencePanel)
        return;
    panels_.referenceDock->show();
    panels_.referencePanel->view->openCloudImage(image, version);
}
