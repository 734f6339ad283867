#include "ui/shell/main_window.h"

void MainWindow::collectColorProfiles()
{
    colorProfiles_.clear();
    for (const std::u16string& folder : tolv::colorProfileFolders(dataFolder_.toStdU16String()))
        colorProfiles_.addFolder(folder);
}
