#include "ui/shell/main_window.h"

#include <QDockWidget>
#include <QMdiSubWindow>
#include <QToolButton>

#include "engine/document/manga_document.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_project.h"
#include "ui/shell/window_groups.h"

void MainWindow::buildProjectWindow()
{
    projectWindow = new DialogProject(this);
    projectWindow->closeCanvasesOfProject = [this](qint64 projectId) {
        return groups_->cloudDocuments.closeCanvasesOfProjectItem(projectId);
    };
    projectWindow->hasUnsavedCanvasOfProject = [this](qint64 projectId) {
        return groups_->cloudDocuments.hasChangedCanvasOfProjectItem(projectId);
    };
    projectWindow->projectStatusChanged = [this](bool opened) { groups_->cloudProjects.setProjectStatus(opened); };
    projectWindow->visibilityChanged = [this](bool visible) {
        if (groups_->commandBars.project)
            groups_->commandBars.project->setChecked(visible);
    };
    projectWindow->chooseLocalFile = [this] { return groups_->opening.chooseOpenFile(); };
    projectWindow->canvasHost = &groups_->canvasHost;
    projectWindow->openPageCanvas = [this](Kesv::ImageBase& page, int version) {
        return groups_->cloudDocuments.openCloudImage(&page, version);
    };
    projectWindow->startAnnotationMode = [this] { StartAnnotationMode(); };
    projectWindow->closeCanvasesOfArtwork = [this](qint64 artworkId) {
        return groups_->cloudDocuments.closeCanvasesOfArtwork(artworkId);
    };
    projectWindow->findCanvasOfArtwork = [this](qint64 artworkId, int version, DialogProject::CanvasMatch& match) {
        int found = 0;
        WidgetChild* canvas = groups_->cloudDocuments.findCanvasOfArtwork(artworkId, version, found);
        match = DialogProject::CanvasMatch(found);
        return canvas;
    };
    projectWindow->showInReference = [this](Kesv::ImageBase* page, int version) {
        if (page)
            groups_->panels.openCloudReference(*page, version);
        else if (groups_->panels.referenceDock)
            groups_->panels.referenceDock->show();
    };
    projectWindow->showFaceInReference = [this](const QImage& face) {
        groups_->cloudProjects.showFaceInReference(face);
    };
    projectWindow->config = settings_.get();
}

bool MainWindow::isProjectOpen() const
{
    return projectWindow && projectWindow->isProjectOpen();
}

void MainWindow::openProjectNoWait(Kesv::ImageContainerBase* project)
{
    if (projectWindow)
        projectWindow->openProject(project, false, true);
}

void MainWindow::onFileCloseProject()
{
    if (isCommandAllowed(ActionId::FileCloseProject, &MainWindow::onFileMenu))
        projectWindow->closeProject();
}

void MainWindow::onShowProjectDialog()
{
    if (isCommandAllowed(ActionId::CloudProjectDialog, &MainWindow::onWindowMenu))
        groups_->cloudProjects.raiseProjectOrChoose();
}

void MainWindow::onProjectClicked(bool)
{
    groups_->cloudProjects.raiseProjectOrChoose();
}
