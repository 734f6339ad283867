#include "ui/shell/window_cloud_host.h"

#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/panel_files.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"
#include "ui/shell/main_window.h"

bool WindowCloudHost::cloudCommandAllowed(ActionId action)
{
    return window_.isCommandAllowed(action, &MainWindow::onFileMenu);
}

void WindowCloudHost::showMaterialDock(bool visible)
{
    docks_.showMaterialDock(visible);
}

void WindowCloudHost::saveBrushGroups()
{
    panelFiles_.saveBrushGroups();
}

bool WindowCloudHost::isClosing() const
{
    return window_.closing;
}

bool WindowCloudHost::closeProjectAndCloudCanvases()
{
    return documents_.closeProjectAndCloudCanvases();
}

DialogProject* WindowCloudHost::cloudProjectWindow() const
{
    return window_.projectWindow;
}

void WindowCloudHost::onWindowReference()
{
    docks_.onWindowReference();
}

bool WindowCloudHost::cloudDocumentCommandAllowed(ActionId action, bool windowMenuStep)
{
    return window_.isCommandAllowed(action, windowMenuStep ? &MainWindow::onWindowMenu : nullptr);
}

void WindowCloudHost::onFileNew()
{
    window_.onFileNew();
}

void WindowCloudHost::publishOpenProject(qint64 projectId)
{
    DialogProject* projectWindow = window_.projectWindow;
    const Kesv::ImageContainerBase* project = projectWindow ? projectWindow->project() : nullptr;
    if (project && project->id() == projectId)
        projectWindow->publishProject();
}
