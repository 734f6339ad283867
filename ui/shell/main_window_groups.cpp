#include "ui/shell/main_window.h"

#include <QAction>

#include "ui/brush/dialog_bs.h"

// The window's face over its command groups: the commands that others call by name, forwarded to the
// group that owns them.

void MainWindow::onSnapSave()
{
    snap_.onSnapSave();
}

void MainWindow::updateSnapButton()
{
    emit snapButtonUpdated(snap_.updateSettingsAction());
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

void MainWindow::onToolMenu()
{
    tools_.onToolMenu();
}

void MainWindow::setTool(int index)
{
    tools_.setTool(index);
}

int MainWindow::currentToolIndex() const
{
    return tools_.currentToolIndex();
}

void MainWindow::setBrushTool()
{
    tools_.setTool(0);
}

void MainWindow::setDotTool()
{
    tools_.setTool(1);
}

void MainWindow::setEraserTool()
{
    tools_.setTool(2);
}

void MainWindow::setMoveTool()
{
    tools_.setTool(3);
}

void MainWindow::setBucketTool()
{
    tools_.setTool(4);
}

void MainWindow::setGradTool()
{
    tools_.setTool(5);
}

void MainWindow::setFillTool()
{
    tools_.setTool(6);
}

void MainWindow::setSelectTool()
{
    tools_.setTool(7);
}

void MainWindow::setLassoTool()
{
    tools_.setTool(8);
}

void MainWindow::setWandTool()
{
    tools_.setTool(9);
}

void MainWindow::setSelectPenTool()
{
    tools_.setTool(10);
}

void MainWindow::setSelectEraseTool()
{
    tools_.setTool(11);
}

void MainWindow::setTextTool()
{
    tools_.setTool(12);
}

void MainWindow::setPathTool()
{
    tools_.setTool(13);
}

void MainWindow::setDivTool()
{
    tools_.setTool(14);
}

void MainWindow::setSpoitTool()
{
    tools_.setTool(15);
}

void MainWindow::setHandTool()
{
    tools_.setTool(16);
}

void MainWindow::setShapeBrushTool()
{
    tools_.setTool(17);
}

void MainWindow::setLassoEraserTool()
{
    tools_.setTool(18);
}

void MainWindow::onHelpRestoreBrush()
{
    settingsSync_.onHelpRestoreBrush();
}

void MainWindow::onHelpRestorePalette()
{
    settingsSync_.onHelpRestorePalette();
}

void MainWindow::onHelpRestoreMaterial()
{
    settingsSync_.onHelpRestoreMaterial();
}

void MainWindow::onHelpSyncDownloadAll()
{
    settingsSync_.onHelpSyncDownloadAll();
}

void MainWindow::onHelpSyncDownloadBrush()
{
    settingsSync_.onHelpSyncDownloadBrush();
}

void MainWindow::onHelpSyncDownloadPalette()
{
    settingsSync_.onHelpSyncDownloadPalette();
}

void MainWindow::onHelpSyncDownloadMaterial()
{
    settingsSync_.onHelpSyncDownloadMaterial();
}

void MainWindow::onHelpSyncUploadAll()
{
    settingsSync_.onHelpSyncUploadAll();
}

void MainWindow::onHelpSyncUploadBrush(bool noQuestion)
{
    settingsSync_.onHelpSyncUploadBrush(noQuestion);
}

void MainWindow::onHelpSyncUploadPalette(bool noQuestion)
{
    settingsSync_.onHelpSyncUploadPalette(noQuestion);
}

void MainWindow::onHelpSyncUploadMaterial(bool noQuestion)
{
    settingsSync_.onHelpSyncUploadMaterial(noQuestion);
}

void MainWindow::restoreBrush(const QString& folder, bool silent)
{
    settingsSync_.restoreBrush(folder, silent);
}

void MainWindow::restorePalette(const QString& folder, bool silent)
{
    settingsSync_.restorePalette(folder, silent);
}

int MainWindow::restoreMaterial(const QString& folder, bool silent, int option)
{
    return settingsSync_.restoreMaterial(folder, silent, option);
}

int MainWindow::restoreMaterialOrlet(const QString& folder, bool silent, int option)
{
    return settingsSync_.restoreMaterialOrlet(folder, silent, option);
}

void MainWindow::TerminateDialogSyncBrushUp()
{
    settingsSync_.endBrushUpload();
}

void MainWindow::onFileRasterize()
{
    file_.onFileRasterize();
}

void MainWindow::onFilePrint()
{
    file_.onFilePrint();
}

void MainWindow::onFileExportToAnimationFile()
{
    file_.onFileExportToAnimationFile();
}

void MainWindow::onFileSerial()
{
    file_.onFileSerial();
}

void MainWindow::onLayerRotateV()
{
    layer_.onLayerRotateV();
}

void MainWindow::onLayerRotateH()
{
    layer_.onLayerRotateH();
}

void MainWindow::setTransparentColor(bool on)
{
    colour_.setTransparentColor(on);
}

void MainWindow::onColorSwap()
{
    colour_.onColorSwap();
}

void MainWindow::refreshAfterColorChange()
{
    colour_.refreshAfterColorChange();
}

void MainWindow::onHelpMenu()
{
    help_.onHelpMenu();
}

void MainWindow::onHelpLanguageChanged()
{
    help_.onHelpLanguageChanged(qobject_cast<QAction*>(sender()));
}

void MainWindow::onLanguageChange(const QString& name)
{
    help_.onLanguageChange(name);
}

void MainWindow::onHelpConfig()
{
    help_.onHelpConfig();
}

void MainWindow::onHelpRestoreBrushEL()
{
    help_.onHelpRestoreBrushEL();
}

void MainWindow::onHelpBS()
{
    help_.onHelpBS();
}

void MainWindow::onActDialogDisplaySettingsTriggered()
{
    help_.onActDialogDisplaySettingsTriggered();
}

void MainWindow::onHelpAbout()
{
    help_.onHelpAbout();
}

void MainWindow::onActOpenContactPageTriggered()
{
    help_.onActOpenContactPageTriggered();
}

void MainWindow::onActOpenFAQPageTriggered()
{
    help_.onActOpenFAQPageTriggered();
}

void MainWindow::onActOpenHowtoPageTriggered()
{
    help_.onActOpenHowtoPageTriggered();
}

void MainWindow::onActOpenSupportSiteTriggered()
{
    help_.onActOpenSupportSiteTriggered();
}

void MainWindow::onActOpenTutorialPageTriggered()
{
    help_.onActOpenTutorialPageTriggered();
}

void MainWindow::onTimelapseMovies()
{
    help_.onTimelapseMovies();
}

void MainWindow::refreshBrushScriptEditor()
{
    if (DialogBS* editor = brushScriptEditor())
        editor->updateButtons();
}

void MainWindow::onLayerMaterialAddKoma()
{
    materials_.onLayerMaterialAddKoma();
}

void MainWindow::onLayerMaterialDivide()
{
    materials_.onLayerMaterialDivide();
}

void MainWindow::onLayerMaterialProperty()
{
    materials_.onLayerMaterialProperty();
}

void MainWindow::onLayerMaterial100Per()
{
    materials_.onLayerMaterial100Per();
}

void MainWindow::onLayerMaterial0Degree()
{
    materials_.onLayerMaterial0Degree();
}

void MainWindow::editMaterialFromCanvas()
{
    materials_.editMaterialFromCanvas();
}
