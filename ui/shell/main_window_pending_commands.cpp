#include "ui/shell/main_window_pending_commands.h"

#include "ui/shell/main_window.h"

// Commands whose work comes with their own features, each listed once: wired, guarded, nothing yet. When
// a command is built it leaves this list and becomes a slot of its own.
namespace {

const TPendingCommand pendingCommands[] = {
    {"onFileNewProject", "action_FileNewProject", true, &MainWindow::onFileMenu},
    {"onFileNewProjectFromLocalImage", "action_FileNewProjectFromLocalImage", true, &MainWindow::onFileMenu},
    {"onFileOpenCloud", "action_FileOpenCloud", true, &MainWindow::onFileMenu},
    {"onFileSaveAsCloud", "action_FileSaveAsCloud", true, &MainWindow::onFileMenu},
    {"onFileRasterize", "action_FileRasterize", true, &MainWindow::onFileMenu},
    {"onFileSerial", "action_FileSerial", false, nullptr},
    {"onFileExportToAnimationFile", "action_FileExportToAnimationFile", false, nullptr},
    {"onLayerMaterialProperty", "action_LayerMaterialProperty", true, &MainWindow::onLayerMenu},
    {"onLayerMaterial100Per", "action_LayerMaterial100", true, &MainWindow::onLayerMenu},
    {"onLayerMaterial0Degree", "action_LayerMaterial0", true, &MainWindow::onLayerMenu},
    {"onLayerMaterialDivide", "action_LayerMaterialDivide", true, &MainWindow::onLayerMenu},
    {"onLayerMaterialAddKoma", "action_LayerAddKoma", true, &MainWindow::onLayerMenu},
    {"onFilterPerlinNoise", "action_FilterPerlinNoise", true, &MainWindow::onFilterMenu},
    {"onFilterWagara", "action_FilterWagara", true, &MainWindow::onFilterMenu},
    {"onColorLockPalette", "action_ColorLockPalette", false, nullptr},
    {"onActOpenSupportSiteTriggered", "action_HelpOpenSupportSite", true, &MainWindow::onHelpMenu},
    {"onActOpenHowtoPageTriggered", "action_HelpOpenHowtoPage", true, &MainWindow::onHelpMenu},
    {"onActOpenContactPageTriggered", "action_HelpOpenContactPage", true, &MainWindow::onHelpMenu},
    {"onActOpenFAQPageTriggered", "action_HelpOpenFAQPage", true, &MainWindow::onHelpMenu},
    {"onActOpenTutorialPageTriggered", "action_HelpOpenTutorialPage", true, &MainWindow::onHelpMenu},
};

} // namespace

std::span<const TPendingCommand> pendingCommandList()
{
    return pendingCommands;
}
