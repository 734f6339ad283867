#include "ui/shell/main_window_pending_commands.h"

#include "ui/shell/main_window.h"

// Commands whose work comes with their own features, each listed once: wired, guarded, nothing yet. When
// a command is built it leaves this list and becomes a slot of its own.
namespace {

const TPendingCommand pendingCommands[] = {
    {"onFileNewProject", "action_FileNewProject", true, &MainWindow::onFileMenu},
    {"onFileNewProjectFromLocalImage", "action_FileNewProjectFromLocalImage", true, &MainWindow::onFileMenu},
    {"onFileOpenCloud", "action_FileOpenCloud", true, &MainWindow::onFileMenu},
    {"onHelpRestoreBrush", "action_HelpRestoreBrush", true, &MainWindow::onFileMenu},
    {"onHelpRestorePalette", "action_HelpRestorePalette", true, &MainWindow::onFileMenu},
    {"onHelpRestoreMaterial", "action_HelpRestoreMaterial", true, &MainWindow::onFileMenu},
    {"onHelpSyncUploadAll", "action_HelpSyncUploadAll", true, &MainWindow::onFileMenu},
    {"onHelpSyncUploadBrush", "action_HelpSyncUploadBrush", true, &MainWindow::onFileMenu},
    {"onHelpSyncUploadPalette", "action_HelpSyncUploadPalette", true, &MainWindow::onFileMenu},
    {"onHelpSyncUploadMaterial", "action_HelpSyncUploadMaterial", true, &MainWindow::onFileMenu},
    {"onHelpSyncDownloadAll", "action_HelpSyncDownloadAll", true, &MainWindow::onFileMenu},
    {"onHelpSyncDownloadBrush", "action_HelpSyncDownloadBrush", true, &MainWindow::onFileMenu},
    {"onHelpSyncDownloadPalette", "action_HelpSyncDownloadPalette", true, &MainWindow::onFileMenu},
    {"onHelpSyncDownloadMaterial", "action_HelpSyncDownloadMaterial", true, &MainWindow::onFileMenu},
    {"onColorLockPalette", "action_ColorLockPalette", false, nullptr},
};

} // namespace

std::span<const TPendingCommand> pendingCommandList()
{
    return pendingCommands;
}
