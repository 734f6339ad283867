#include "ui/shell/main_window.h"

#include <QMdiArea>

#include "ui/canvas/widget_central.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/shell/window_groups.h"

void MainWindow::buildCloud()
{
    cloudDataFolder() = folderPaths.dataFolder;
    groups_->appLinks.buildDispatcher(this);
    THomeWindowHooks hooks;
    hooks.hasCanvasWindow = [this] { return hasCanvas(); };
    hooks.languageName = [this] { return languageName; };
    hooks.changeLanguage = [this](const QString& name) { onLanguageChange(name); };
    // A start action that made or opened a canvas window leaves one more behind.
    const auto madeCanvas = [this](void (MainWindow::*command)()) {
        const qsizetype before = central_->mdiArea->subWindowList().size();
        (this->*command)();
        return central_->mdiArea->subWindowList().size() > before;
    };
    hooks.newIllustration = [madeCanvas] { return madeCanvas(&MainWindow::onFileNew); };
    hooks.openLocalFile = [madeCanvas] { return madeCanvas(&MainWindow::onFileOpen); };
    hooks.openRecentFile = [madeCanvas] { return madeCanvas(&MainWindow::onFileMRU0); };
    hooks.hasRecentFiles = [this] { return !recentFiles.isEmpty(); };
    // The cloud list is refused only to a user who stays signed out.
    hooks.openCloudFile = [this] {
        onFileOpenCloud();
        return Kesv::authUser().isLoggedIn();
    };
    hooks.isProjectOpen = [this] { return isProjectOpen(); };
    hooks.newProject = [this] { onFileNewProject(); };
    hooks.timelapseList = [this] { onTimelapseList(); };
    hooks.timelapseMovies = [this] { onTimelapseMovies(); };
    hooks.environmentSettings = [this] { onFileEnv(); };
    hooks.syncDownloadAll = [this] { onHelpSyncDownloadAll(); };
    hooks.syncUploadAll = [this] { onHelpSyncUploadAll(); };
    groups_->session.build(folderPaths.dataFolder, std::move(hooks));
}

void MainWindow::onNetworkLoggedIn()
{
    groups_->session.showLoginState(DialogNetwork::LoggedIn);
}

void MainWindow::onNetworkLoggedOut()
{
    groups_->session.showLoginState(DialogNetwork::LoggedOut);
}

void MainWindow::onNetworkOffline()
{
    groups_->session.showLoginState(DialogNetwork::Offline);
}

void MainWindow::onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status)
{
    groups_->session.onDialogNetworkFirstHidden(status);
}

void MainWindow::onNetworkClicked()
{
    if (isCommandAllowed(ActionId::CloudNetworkDialog, &MainWindow::onWindowMenu))
        groups_->session.showHomeDialog();
}

void MainWindow::recoverAutoSave(bool loggedIn)
{
    groups_->session.recoverAutoSave(loggedIn);
}
