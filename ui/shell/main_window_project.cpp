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

void MainWindow::buildProjectWindow()
{
    projectWindow = new DialogProject(this);
    projectWindow->closeCanvasesOfProject = [this](qint64 projectId) {
        return cloudDocuments_.closeCanvasesOfProjectItem(projectId);
    };
    projectWindow->hasUnsavedCanvasOfProject = [this](qint64 projectId) {
        return cloudDocuments_.hasChangedCanvasOfProjectItem(projectId);
    };
    projectWindow->projectStatusChanged = [this](bool opened) { cloudProjects_.setProjectStatus(opened); };
    projectWindow->visibilityChanged = [this](bool visible) {
        if (commandBars_.project)
            commandBars_.project->setChecked(visible);
    };
    projectWindow->chooseLocalFile = [this] { return opening_.chooseOpenFile(); };
    projectWindow->canvasHost = &canvasHost_;
    projectWindow->openPageCanvas = [this](Kesv::ImageBase& page, int version) {
        return cloudDocuments_.openCloudImage(&page, version);
    };
    projectWindow->startAnnotationMode = [this] { StartAnnotationMode(); };
    projectWindow->closeCanvasesOfArtwork = [this](qint64 artworkId) {
        return cloudDocuments_.closeCanvasesOfArtwork(artworkId);
    };
    projectWindow->findCanvasOfArtwork = [this](qint64 artworkId, int version, DialogProject::CanvasMatch& match) {
        int found = 0;
        WidgetChild* canvas = cloudDocuments_.findCanvasOfArtwork(artworkId, version, found);
        match = DialogProject::CanvasMatch(found);
        return canvas;
    };
    projectWindow->showInReference = [this](Kesv::ImageBase* page, int version) {
        if (page)
            panels_.openCloudReference(*page, version);
        else if (panels_.referenceDock)
            panels_.referenceDock->show();
    };
    projectWindow->showFaceInReference = [this](const QImage& face) { cloudProjects_.showFaceInReference(face); };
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
        cloudProjects_.raiseProjectOrChoose();
}

void MainWindow::onProjectClicked(bool)
{
    cloudProjects_.raiseProjectOrChoose();
}
