/*
 * Passes calls made on MainWindow to the member of groups_ that does the work, handing arguments
 * and results through unchanged in most cases. groups_ is dereferenced without a test, so it must
 * be set before a forwarded call arrives. A few methods add something of their own: a permission
 * check, a signal, a fixed tool number or the sender of a signal. The menu update methods are also
 * handed to isCommandAllowed as member pointers, which is why they exist on the window itself.
 */
#include "ui/shell/main_window.h"

#include <QAction>

#include "ui/brush/dialog_bs.h"
#include "ui/shell/window_groups.h"

// The window's face over its command groups: the commands that others call by name, forwarded to the
// group that owns them.

void MainWindow::onSnapSave()
{
    groups_->snap.onSnapSave();
}

void MainWindow::updateSnapButton()
{
    // The settings action is updated first, since the signal's argument is evaluated before the
    // emit; receivers get the value that update returned.
    emit snapButtonUpdated(groups_->snap.updateSettingsAction());
}

void MainWindow::onSelectExpand()
{
    groups_->select.onSelectExpand();
}

void MainWindow::onSelectContract()
{
    groups_->select.onSelectContract();
}

void MainWindow::onSelectBorder()
{
    groups_->select.onSelectBorder();
}

void MainWindow::onViewComicSettings()
{
    groups_->view.onViewComicSettings();
}

void MainWindow::onViewGridSettings()
{
    groups_->view.onViewGridSettings();
}

void MainWindow::onViewTrans()
{
    groups_->view.onViewTrans();
}

void MainWindow::onViewBG()
{
    groups_->view.onViewBG();
}

void MainWindow::onViewOnionPlay()
{
    groups_->view.onViewOnionPlay();
}

void MainWindow::applyMenuTexts()
{
    groups_->shortcuts.applyMenuTexts();
}

void MainWindow::registerAction(QAction* action, const QString& itemText, const QString& sectionText,
                                const QString& keyName)
{
    groups_->shortcuts.registerAction(action, itemText, sectionText, keyName);
}

void MainWindow::setMenuTitle(QMenu* menu, const QString& text)
{
    // Called on the class, not on the groups_ object, so this one needs no group instance.
    ShortcutCommands::setMenuTitle(menu, text);
}

void MainWindow::describeShortcuts()
{
    groups_->shortcuts.describeShortcuts();
}

void MainWindow::clearActionShortcuts()
{
    groups_->shortcuts.clearActionShortcuts();
}

void MainWindow::applyMenuRolesAndShortcuts()
{
    groups_->shortcuts.applyMenuRolesAndShortcuts();
}

void MainWindow::applyShortcuts()
{
    groups_->shortcuts.applyShortcuts();
}

void MainWindow::blockDeleteShortcut(bool block)
{
    groups_->shortcuts.blockDeleteShortcut(block);
}

void MainWindow::blockUndoRedoSignals(bool block)
{
    groups_->shortcuts.blockUndoRedoSignals(block);
}

void MainWindow::onFileShortcut()
{
    // The permission check stays in the window, with onFileMenu as the menu's update method. The
    // group is given the path of the shortcut file because folderPaths is reached from here.
    if (isCommandAllowed(ActionId::FileShortcut, &MainWindow::onFileMenu))
        groups_->shortcuts.editShortcuts(folderPaths.shortcutIniPath);
}

void MainWindow::onEditTrimming()
{
    groups_->edit.onEditTrimming();
}

// Also called by onLayerAddHalftone, when the user answers Ok to the low resolution warning.
void MainWindow::onEditResolution()
{
    groups_->edit.onEditResolution();
}

void MainWindow::onEditMenu()
{
    groups_->edit.onEditMenu();
}

// The filter commands pass this method's address to isCommandAllowed, so its signature has to stay
// the same as that of the other menu methods.
void MainWindow::onFilterMenu()
{
    groups_->filter.onFilterMenu();
}

// onLayerAddHalftone names this method in its permission check.
void MainWindow::onLayerMenu()
{
    groups_->layer.onLayerMenu();
}

void MainWindow::onFileNewClip()
{
    groups_->file.onFileNewClip();
}

void MainWindow::onFileOpenAsLayer()
{
    groups_->file.onFileOpenAsLayer();
}

void MainWindow::onFileExport()
{
    groups_->file.onFileExport();
}

void MainWindow::onFileExportCMYK()
{
    groups_->file.onFileExportCMYK();
}

void MainWindow::onToolMenu()
{
    groups_->tools.onToolMenu();
}

// The index is forwarded without a range check. The named setters below use 0 to 18, and a caller
// passing a number has to follow the same numbering.
void MainWindow::setTool(int index)
{
    groups_->tools.setTool(index);
}

int MainWindow::currentToolIndex() const
{
    return groups_->tools.currentToolIndex();
}

// This and the setters that follow give each tool a method without parameters. The numbers are
// written out here, so renumbering the tools in the group means changing them too; the brush is 0.
void MainWindow::setBrushTool()
{
    groups_->tools.setTool(0);
}

void MainWindow::setDotTool()
{
    groups_->tools.setTool(1);
}

void MainWindow::setEraserTool()
{
    groups_->tools.setTool(2);
}

void MainWindow::setMoveTool()
{
    groups_->tools.setTool(3);
}

void MainWindow::setBucketTool()
{
    groups_->tools.setTool(4);
}

void MainWindow::setGradTool()
{
    groups_->tools.setTool(5);
}

void MainWindow::setFillTool()
{
    groups_->tools.setTool(6);
}

// The selection tools do not form one block: select, lasso and wand are 7 to 9, the selection pen
// and eraser 10 and 11.
void MainWindow::setSelectTool()
{
    groups_->tools.setTool(7);
}

void MainWindow::setLassoTool()
{
    groups_->tools.setTool(8);
}

void MainWindow::setWandTool()
{
    groups_->tools.setTool(9);
}

void MainWindow::setSelectPenTool()
{
    groups_->tools.setTool(10);
}

void MainWindow::setSelectEraseTool()
{
    groups_->tools.setTool(11);
}

void MainWindow::setTextTool()
{
    groups_->tools.setTool(12);
}

void MainWindow::setPathTool()
{
    groups_->tools.setTool(13);
}

void MainWindow::setDivTool()
{
    groups_->tools.setTool(14);
}

void MainWindow::setSpoitTool()
{
    groups_->tools.setTool(15);
}

void MainWindow::setHandTool()
{
    groups_->tools.setTool(16);
}

void MainWindow::setShapeBrushTool()
{
    groups_->tools.setTool(17);
}

// The last number in the sequence, 18; it stands apart from the plain eraser, which is 2.
void MainWindow::setLassoEraserTool()
{
    groups_->tools.setTool(18);
}

// Goes to the settings sync group, unlike onHelpRestoreBrushEL, which belongs to the help group.
// The two are separate commands despite their similar names.
void MainWindow::onHelpRestoreBrush()
{
    groups_->settingsSync.onHelpRestoreBrush();
}

void MainWindow::onHelpRestorePalette()
{
    groups_->settingsSync.onHelpRestorePalette();
}

void MainWindow::onHelpRestoreMaterial()
{
    groups_->settingsSync.onHelpRestoreMaterial();
}

void MainWindow::onHelpSyncDownloadAll()
{
    groups_->settingsSync.onHelpSyncDownloadAll();
}

void MainWindow::onHelpSyncDownloadBrush()
{
    groups_->settingsSync.onHelpSyncDownloadBrush();
}

void MainWindow::onHelpSyncDownloadPalette()
{
    groups_->settingsSync.onHelpSyncDownloadPalette();
}

void MainWindow::onHelpSyncDownloadMaterial()
{
    groups_->settingsSync.onHelpSyncDownloadMaterial();
}

// Takes no noQuestion flag, while the three uploads for a single kind pass one on.
void MainWindow::onHelpSyncUploadAll()
{
    groups_->settingsSync.onHelpSyncUploadAll();
}

void MainWindow::onHelpSyncUploadBrush(bool noQuestion)
{
    groups_->settingsSync.onHelpSyncUploadBrush(noQuestion);
}

void MainWindow::onHelpSyncUploadPalette(bool noQuestion)
{
    groups_->settingsSync.onHelpSyncUploadPalette(noQuestion);
}

void MainWindow::onHelpSyncUploadMaterial(bool noQuestion)
{
    groups_->settingsSync.onHelpSyncUploadMaterial(noQuestion);
}

void MainWindow::restoreBrush(const QString& folder, bool silent)
{
    groups_->settingsSync.restoreBrush(folder, silent);
}

void MainWindow::restorePalette(const QString& folder, bool silent)
{
    groups_->settingsSync.restorePalette(folder, silent);
}

// Returns the group's number as it is; the brush and palette versions return nothing, so their
// callers get no result to test.
int MainWindow::restoreMaterial(const QString& folder, bool silent, int option)
{
    return groups_->settingsSync.restoreMaterial(folder, silent, option);
}

int MainWindow::restoreMaterialOrlet(const QString& folder, bool silent, int option)
{
    return groups_->settingsSync.restoreMaterialOrlet(folder, silent, option);
}

// The group's method has a different name, endBrushUpload; look for that one when tracing the
// call.
void MainWindow::TerminateDialogSyncBrushUp()
{
    groups_->settingsSync.endBrushUpload();
}

void MainWindow::onFileRasterize()
{
    groups_->file.onFileRasterize();
}

void MainWindow::onFilePrint()
{
    groups_->file.onFilePrint();
}

void MainWindow::onFileExportToAnimationFile()
{
    groups_->file.onFileExportToAnimationFile();
}

void MainWindow::onFileSerial()
{
    groups_->file.onFileSerial();
}

void MainWindow::onLayerRotateV()
{
    groups_->layer.onLayerRotateV();
}

void MainWindow::onLayerRotateH()
{
    groups_->layer.onLayerRotateH();
}

void MainWindow::setTransparentColor(bool on)
{
    groups_->colour.setTransparentColor(on);
}

void MainWindow::onColorSwap()
{
    groups_->colour.onColorSwap();
}

void MainWindow::refreshAfterColorChange()
{
    groups_->colour.refreshAfterColorChange();
}

void MainWindow::onHelpMenu()
{
    groups_->help.onHelpMenu();
}

void MainWindow::onHelpLanguageChanged()
{
    // sender() belongs to this QObject and is meaningful while a slot runs in answer to a signal,
    // so it has to be read here before forwarding. A direct call, or a sender that is not a
    // QAction, gives the group a null pointer.
    groups_->help.onHelpLanguageChanged(qobject_cast<QAction*>(sender()));
}

void MainWindow::onLanguageChange(const QString& name)
{
    groups_->help.onLanguageChange(name);
}

void MainWindow::onHelpConfig()
{
    groups_->help.onHelpConfig();
}

void MainWindow::onHelpRestoreBrushEL()
{
    groups_->help.onHelpRestoreBrushEL();
}

void MainWindow::onHelpBS()
{
    groups_->help.onHelpBS();
}

void MainWindow::onActDialogDisplaySettingsTriggered()
{
    groups_->help.onActDialogDisplaySettingsTriggered();
}

void MainWindow::onHelpAbout()
{
    groups_->help.onHelpAbout();
}

void MainWindow::onActOpenContactPageTriggered()
{
    groups_->help.onActOpenContactPageTriggered();
}

void MainWindow::onActOpenFAQPageTriggered()
{
    groups_->help.onActOpenFAQPageTriggered();
}

void MainWindow::onActOpenHowtoPageTriggered()
{
    groups_->help.onActOpenHowtoPageTriggered();
}

void MainWindow::onActOpenSupportSiteTriggered()
{
    groups_->help.onActOpenSupportSiteTriggered();
}

void MainWindow::onActOpenTutorialPageTriggered()
{
    groups_->help.onActOpenTutorialPageTriggered();
}

void MainWindow::onTimelapseMovies()
{
    groups_->help.onTimelapseMovies();
}

void MainWindow::refreshBrushScriptEditor()
{
    // Does nothing while there is no editor; it does not create one. onHelpBS is where the editor
    // is made.
    if (DialogBS* editor = brushScriptEditor())
        editor->updateButtons();
}

void MainWindow::onLayerMaterialAddKoma()
{
    groups_->materials.onLayerMaterialAddKoma();
}

void MainWindow::onLayerMaterialDivide()
{
    groups_->materials.onLayerMaterialDivide();
}

void MainWindow::onLayerMaterialProperty()
{
    groups_->materials.onLayerMaterialProperty();
}

void MainWindow::onLayerMaterial100Per()
{
    groups_->materials.onLayerMaterial100Per();
}

void MainWindow::onLayerMaterial0Degree()
{
    groups_->materials.onLayerMaterial0Degree();
}

void MainWindow::editMaterialFromCanvas()
{
    groups_->materials.editMaterialFromCanvas();
}

// Hands out a reference into groups_, seen through its ICanvasHost interface; it must not be kept
// beyond the life of groups_.
ICanvasHost& MainWindow::canvasHost()
{
    return groups_->canvasHost;
}

// Gives direct access to the groups for code that needs more than the forwarding methods offer.
// The reference is valid as long as groups_ holds the same object.
WindowGroups& MainWindow::groups()
{
    return *groups_;
}

QMdiSubWindow* MainWindow::findSubWindowByPath(const QString& path) const
{
    return groups_->opening.findSubWindowByPath(path);
}

QString MainWindow::updateFlagNames(tolv::RefreshFlags flags)
{
    // The leading :: is essential: without it the name would find this member again and the call
    // would recurse without end.
    return ::updateFlagNames(flags);
}

// Reaches the same object that canvasHost() returns, but through its own type.
void MainWindow::penEraserSwitch(bool eraser)
{
    groups_->canvasHost.penEraserSwitch(eraser);
}

void MainWindow::showGradMapListDock(bool visible)
{
    groups_->docks.showGradMapListDock(visible);
}

QAction* MainWindow::toolActionOf(int toolIndex) const
{
    return groups_->bars.toolActionOf(toolIndex);
}

// The argument is accepted and dropped; the group's method takes none.
void MainWindow::updateGradPreview(int)
{
    groups_->bars.updateGradPreview();
}

void MainWindow::onWindowReference()
{
    groups_->docks.onWindowReference();
}

void MainWindow::showMaterialDock(bool visible)
{
    groups_->docks.showMaterialDock(visible);
}

void MainWindow::togglePaletteGenerator()
{
    groups_->docks.togglePaletteGeneratorDock();
}

// onHelpRestoreBrushEL calls this after resetting the brush list, so that the defaults are also
// saved.
void MainWindow::saveBrushes()
{
    groups_->panelFiles.saveBrushes();
}

void MainWindow::saveBrushGroups()
{
    groups_->panelFiles.saveBrushGroups();
}

void MainWindow::savePalettes()
{
    groups_->panelFiles.savePalettes();
}

DialogVersionCreateBackgroundManager* MainWindow::backgroundVersionManager() const
{
    return groups_->session.versionUploader();
}

// Hands back the group's answer, so the caller has to look at the result before going on.
bool MainWindow::closeProjectAndCloudCanvases()
{
    return groups_->cloudDocuments.closeProjectAndCloudCanvases();
}
