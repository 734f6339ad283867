/*
 * Refills the colour profile list from the profile folders, emptying it first so that profiles of
 * an earlier run do not stay.
 */
#include "ui/shell/main_window.h"

void MainWindow::collectColorProfiles()
{
    colorProfiles_.clear();
    for (const std::u16string& folder : tolv::colorProfileFolders(folderPaths.dataFolder.toStdU16String()))
        colorProfiles_.addFolder(folder);
}
