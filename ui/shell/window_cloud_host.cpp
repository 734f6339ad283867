#include "ui/shell/window_cloud_host.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QToolButton>

#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/panel_files.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/project/dialog_project.h"
#include "ui/reference/widget_reference.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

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
    return groups_.frameHost.closing();
}

bool WindowCloudHost::closeProjectAndCloudCanvases()
{
    return documents_.closeProjectAndCloudCanvases();
}

DialogProject* WindowCloudHost::cloudProjectWindow() const
{
    return projectWindow_;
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
    const Kesv::ImageContainerBase* project = projectWindow_ ? projectWindow_->project() : nullptr;
    if (project && project->id() == projectId)
        projectWindow_->publishProject();
}

void WindowCloudHost::buildProjectWindow()
{
    WindowGroups& groups = groups_;
    projectWindow_ = new DialogProject(&window_);
    projectWindow_->closeCanvasesOfProject = [&groups](qint64 projectId) {
        return groups.cloudDocuments.closeCanvasesOfProjectItem(projectId);
    };
    projectWindow_->hasUnsavedCanvasOfProject = [&groups](qint64 projectId) {
        return groups.cloudDocuments.hasChangedCanvasOfProjectItem(projectId);
    };
    projectWindow_->projectStatusChanged = [&groups](bool opened) { groups.cloudProjects.setProjectStatus(opened); };
    projectWindow_->visibilityChanged = [&groups](bool visible) {
        if (groups.commandBars.project)
            groups.commandBars.project->setChecked(visible);
    };
    projectWindow_->chooseLocalFile = [&groups] { return groups.opening.chooseOpenFile(); };
    projectWindow_->canvasHost = &groups.canvasHost;
    projectWindow_->openPageCanvas = [&groups](Kesv::ImageBase& page, int version) {
        return groups.cloudDocuments.openCloudImage(&page, version);
    };
    projectWindow_->startAnnotationMode = [this] { window_.StartAnnotationMode(); };
    projectWindow_->closeArtworkCanvases = [&groups](qint64 artworkId) {
        return groups.cloudDocuments.closeCanvasesOfArtwork(artworkId);
    };
    projectWindow_->canvasOfArtwork = [&groups](qint64 artworkId, int version, DialogProject::CanvasMatch& match) {
        int found = 0;
        WidgetChild* canvas = groups.cloudDocuments.findCanvasOfArtwork(artworkId, version, found);
        match = DialogProject::CanvasMatch(found);
        return canvas;
    };
    projectWindow_->showInReference = [&groups](Kesv::ImageBase* page, int version) {
        if (page)
            groups.panels.openCloudReference(*page, version);
        else if (groups.panels.referenceDock)
            groups.panels.referenceDock->show();
    };
    projectWindow_->referencePanel = {groups.panels.referencePanel, [this] { onWindowReference(); }};
    projectWindow_->showFaceInReference = [&groups](const QImage& face) {
        groups.cloudProjects.showFaceInReference(face);
    };
    projectWindow_->config = &window_.settings();
}

void WindowCloudHost::buildCloud()
{
    cloudDataFolder() = groups_.folders.dataFolder;
    groups_.appLinks.buildDispatcher(&window_);
    THomeWindowHooks hooks;
    hooks.hasCanvasWindow = [this] { return window_.hasCanvas(); };
    hooks.languageName = [this] { return window_.languageName; };
    hooks.changeLanguage = [this](const QString& name) { window_.onLanguageChange(name); };
    // A start action that made or opened a canvas window leaves one more behind.
    const auto madeCanvas = [this](void (MainWindow::*command)()) {
        const qsizetype before = window_.canvasArea()->mdiArea->subWindowList().size();
        (window_.*command)();
        return window_.canvasArea()->mdiArea->subWindowList().size() > before;
    };
    hooks.newIllustration = [madeCanvas] { return madeCanvas(&MainWindow::onFileNew); };
    hooks.openLocalFile = [madeCanvas] { return madeCanvas(&MainWindow::onFileOpen); };
    hooks.openRecentFile = [madeCanvas] { return madeCanvas(&MainWindow::onFileMRU0); };
    hooks.hasRecentFiles = [this] { return !window_.recentFiles.isEmpty(); };
    // The cloud list is refused only to a user who stays signed out.
    hooks.openCloudFile = [this] {
        window_.onFileOpenCloud();
        return Kesv::authUser().isLoggedIn();
    };
    hooks.isProjectOpen = [this] { return window_.isProjectOpen(); };
    hooks.newProject = [this] { window_.onFileNewProject(); };
    hooks.timelapseList = [this] { window_.onTimelapseList(); };
    hooks.timelapseMovies = [this] { window_.onTimelapseMovies(); };
    hooks.environmentSettings = [this] { window_.onFileEnv(); };
    hooks.syncDownloadAll = [this] { window_.onHelpSyncDownloadAll(); };
    hooks.syncUploadAll = [this] { window_.onHelpSyncUploadAll(); };
    groups_.session.build(groups_.folders.dataFolder, std::move(hooks));
}
