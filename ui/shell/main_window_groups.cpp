#include "ui/shell/main_window.h"

// The window's face over its command groups: the commands that others call by name, forwarded to the
// group that owns them.

void MainWindow::onSnapSave()
{
    snap_.onSnapSave();
}

void MainWindow::loadSnap(int index)
{
    snap_.loadSnap(index);
}

void MainWindow::strokeSnapGuide(bool fade)
{
    snap_.strokeSnapGuide(fade);
}

void MainWindow::applySnapButton()
{
    snap_.applySnapButton();
}

void MainWindow::reapplySnapGuide()
{
    snap_.reapplySnapGuide();
}

void MainWindow::updateSnapButton()
{
    emit snapButtonUpdated(snap_.updateSettingsAction());
}

void MainWindow::resetSnapPoints()
{
    snap_.resetSnapPoints();
}

bool MainWindow::restoreSnapMode(int mode)
{
    return snap_.restoreSnapMode(mode);
}

void MainWindow::onSelectExpand()
{
    select_.onSelectExpand();
}

void MainWindow::onSelectContract()
{
    select_.onSelectContract();
}

void MainWindow::onSelectBorder()
{
    select_.onSelectBorder();
}

void MainWindow::onViewComicSettings()
{
    view_.onViewComicSettings();
}

void MainWindow::onViewGridSettings()
{
    view_.onViewGridSettings();
}

void MainWindow::onViewTrans()
{
    view_.onViewTrans();
}

void MainWindow::onViewBG()
{
    view_.onViewBG();
}

void MainWindow::refreshColorDisplay()
{
    view_.refreshColorDisplay();
}

void MainWindow::onViewOnionPlay()
{
    view_.onViewOnionPlay();
}

void MainWindow::applyMenuTexts()
{
    shortcuts_.applyMenuTexts();
}

void MainWindow::registerAction(QAction* action, const QString& itemText, const QString& sectionText,
                                const QString& keyName)
{
    shortcuts_.registerAction(action, itemText, sectionText, keyName);
}

void MainWindow::setMenuTitle(QMenu* menu, const QString& text)
{
    ShortcutCommands::setMenuTitle(menu, text);
}

void MainWindow::describeShortcuts()
{
    shortcuts_.describeShortcuts();
}

void MainWindow::clearActionShortcuts()
{
    shortcuts_.clearActionShortcuts();
}

void MainWindow::applyMenuRolesAndShortcuts()
{
    shortcuts_.applyMenuRolesAndShortcuts();
}

void MainWindow::applyShortcuts()
{
    shortcuts_.applyShortcuts();
}

void MainWindow::blockDeleteShortcut(bool block)
{
    shortcuts_.blockDeleteShortcut(block);
}

void MainWindow::blockUndoRedoSignals(bool block)
{
    shortcuts_.blockUndoRedoSignals(block);
}

void MainWindow::onFileShortcut()
{
    if (isCommandAllowed(ActionId::FileShortcut, &MainWindow::onFileMenu))
        shortcuts_.editShortcuts(folderPaths.shortcutIniPath);
}

void MainWindow::onEditTrimming()
{
    edit_.onEditTrimming();
}

void MainWindow::onEditResolution()
{
    edit_.onEditResolution();
}

void MainWindow::onEditMenu()
{
    edit_.onEditMenu();
}

void MainWindow::onFilterMenu()
{
    filter_.onFilterMenu();
}

void MainWindow::onLayerMenu()
{
    layer_.onLayerMenu();
}

void MainWindow::onFileNewClip()
{
    file_.onFileNewClip();
}

void MainWindow::onFileOpenAsLayer()
{
    file_.onFileOpenAsLayer();
}

void MainWindow::onFileExport()
{
    file_.onFileExport();
}

void MainWindow::onFileExportCMYK()
{
    file_.onFileExportCMYK();
}
