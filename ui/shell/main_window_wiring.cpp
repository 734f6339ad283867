/*
 * Connects the form's actions and menus to the code that runs them. Tables pair an action id or
 * menu name with a log name and a method of the window; the command groups bring lists of their
 * own. connectActions wraps these through the command runner and connects them to Qt signals.
 * Commands from the action tables are also stored in formCommands_, where runFormCommand finds
 * them by id without going through the QAction.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <functional>
#include <iterator>
#include <map>

#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

// The form actions whose commands the window itself still holds, grouped by the top-level menu.
const TGroupCommand<MainWindow> wiredActions[] = {
    // File menu.
    {ActionId::FileNew, "onFileNew", &MainWindow::onFileNew},
    {ActionId::FileOpen, "onFileOpen", &MainWindow::onFileOpen},
    {ActionId::FileSave, "onFileSave", &MainWindow::onFileSave},
    {ActionId::FileSaveAs, "onFileSaveAs", &MainWindow::onFileSaveAs},
    {ActionId::FileClose, "onFileClose", &MainWindow::onFileClose},
    {ActionId::FileCloseProject, "onFileCloseProject", &MainWindow::onFileCloseProject},
    {ActionId::FileShortcut, "onFileShortcut", &MainWindow::onFileShortcut},
    {ActionId::FileEnv, "onFileEnv", &MainWindow::onFileEnv},
    {ActionId::FileEnvBrush, "onFileEnvBrush", &MainWindow::onFileEnvBrush},
    {ActionId::FileSaveAsCloud, "onFileSaveAsCloud", &MainWindow::onFileSaveAsCloud},
    {ActionId::FileOpenCloud, "onFileOpenCloud", &MainWindow::onFileOpenCloud},
    {ActionId::FileNewProject, "onFileNewProject", &MainWindow::onFileNewProject},
    {ActionId::FileNewProjectFromLocalImage, "onFileNewProjectFromLocalImage",
     &MainWindow::onFileNewProjectFromLocalImage},
    {ActionId::ViewCMSSettings, "onViewCMSSettings", &MainWindow::onViewCMSSettings},
    // Layer menu.
    {ActionId::LayerAddHalftone, "onLayerAddHalftone", &MainWindow::onLayerAddHalftone},
    {ActionId::HelpOtherBrushWiden, "onActBrushWidenTriggered", &MainWindow::onActBrushWidenTriggered},
    {ActionId::HelpOtherBrushShrink, "onActBrushShrinkTriggered", &MainWindow::onActBrushShrinkTriggered},
    {ActionId::LayerRotateDeg, "onLayerRotateDegree", &MainWindow::onLayerRotateDegree},
    {ActionId::HelpAbout, "onHelpAbout", &MainWindow::onHelpAbout},
    {ActionId::HelpOpenContactPage, "onActOpenContactPageTriggered", &MainWindow::onActOpenContactPageTriggered},
    {ActionId::HelpOpenFAQPage, "onActOpenFAQPageTriggered", &MainWindow::onActOpenFAQPageTriggered},
    {ActionId::HelpOpenHowtoPage, "onActOpenHowtoPageTriggered", &MainWindow::onActOpenHowtoPageTriggered},
    {ActionId::HelpOpenSupportSite, "onActOpenSupportSiteTriggered", &MainWindow::onActOpenSupportSiteTriggered},
    {ActionId::HelpOpenTutorialPage, "onActOpenTutorialPageTriggered", &MainWindow::onActOpenTutorialPageTriggered},
    {ActionId::LayerMaterialProperty, "onLayerMaterialProperty", &MainWindow::onLayerMaterialProperty},
    {ActionId::LayerMaterial100, "onLayerMaterial100Per", &MainWindow::onLayerMaterial100Per},
    {ActionId::LayerMaterial0, "onLayerMaterial0Degree", &MainWindow::onLayerMaterial0Degree},
    {ActionId::LayerMaterialDivide, "onLayerMaterialDivide", &MainWindow::onLayerMaterialDivide},
    {ActionId::LayerAddKoma, "onLayerMaterialAddKoma", &MainWindow::onLayerMaterialAddKoma},
    {ActionId::LayerMergeAll, "onLayerMergeAll", &MainWindow::onLayerMergeAll},
    // Select menu.
    {ActionId::SelectTransform, "onSelectTransform", &MainWindow::onSelectTransform},
    {ActionId::SelectMesh, "onSelectMesh", &MainWindow::onSelectMesh},
    // Filter menu: the gradation-map bar.
    {ActionId::FilterGradMap, "onFilterGradMap", &MainWindow::onFilterGradMap},
    // Tool menu.
    {ActionId::ToolBrush, "setBrushTool", &MainWindow::setBrushTool},
    {ActionId::ToolDotBrush, "setDotTool", &MainWindow::setDotTool},
    {ActionId::ToolEraser, "setEraserTool", &MainWindow::setEraserTool},
    {ActionId::ToolMove, "setMoveTool", &MainWindow::setMoveTool},
    {ActionId::ToolBucket, "setBucketTool", &MainWindow::setBucketTool},
    {ActionId::ToolGradient, "setGradTool", &MainWindow::setGradTool},
    {ActionId::ToolFill, "setFillTool", &MainWindow::setFillTool},
    {ActionId::ToolSelect, "setSelectTool", &MainWindow::setSelectTool},
    {ActionId::ToolLasso, "setLassoTool", &MainWindow::setLassoTool},
    {ActionId::ToolWand, "setWandTool", &MainWindow::setWandTool},
    {ActionId::ToolSelectPen, "setSelectPenTool", &MainWindow::setSelectPenTool},
    {ActionId::ToolSelectErase, "setSelectEraseTool", &MainWindow::setSelectEraseTool},
    {ActionId::ToolText, "setTextTool", &MainWindow::setTextTool},
    {ActionId::ToolObject, "setPathTool", &MainWindow::setPathTool},
    {ActionId::toolDivide, "setDivTool", &MainWindow::setDivTool},
    {ActionId::ToolSpoit, "setSpoitTool", &MainWindow::setSpoitTool},
    {ActionId::ToolHand, "setHandTool", &MainWindow::setHandTool},
    {ActionId::ToolShapeBrush, "setShapeBrushTool", &MainWindow::setShapeBrushTool},
    {ActionId::ToolLassoEraser, "setLassoEraserTool", &MainWindow::setLassoEraserTool},
    // Window menu: the cloud bar's commands.
    {ActionId::CloudNetworkDialog, "onNetworkClicked", &MainWindow::onNetworkClicked},
    {ActionId::CloudAnnotationMode, "onAnnotationMode", &MainWindow::onAnnotationMode},
    {ActionId::CloudProjectDialog, "onShowProjectDialog", &MainWindow::onShowProjectDialog},
    {ActionId::CloudShowDetails, "onArtworkDetailClicked", &MainWindow::onArtworkDetailClicked},
    {ActionId::CloudVersionsDialog, "onVersionsClicked", &MainWindow::onVersionsClicked},
    {ActionId::CloudSubmitToKestrova, "onPublishClicked", &MainWindow::onPublishClicked},
    // Timelapse menu.
    {ActionId::TimelapseList, "onTimelapseList", &MainWindow::onTimelapseList},
    {ActionId::TimelapseEnabled, "onTimelapseEnabled", &MainWindow::onTimelapseEnabled},
    {ActionId::TimelapseMovies, "onTimelapseMovies", &MainWindow::onTimelapseMovies},
    // Help menu.
    {ActionId::HelpAuto, "onHelpLanguageChanged", &MainWindow::onHelpLanguageChanged},
    {ActionId::HelpConfig, "onHelpConfig", &MainWindow::onHelpConfig},
    {ActionId::HelpBS, "onHelpBS", &MainWindow::onHelpBS},
    {ActionId::HelpDialogDisplaySettings, "onActDialogDisplaySettingsTriggered",
     &MainWindow::onActDialogDisplaySettingsTriggered},
    {ActionId::HelpRestoreBrushEL, "onHelpRestoreBrushEL", &MainWindow::onHelpRestoreBrushEL},
};

// The top-level menus' state handlers, run as they open.
struct TWiredMenu {
    // The menu's object name in the form, not its title. It must match exactly: an unknown name
    // gives a null menu, and Qt then refuses the connection with a warning at run time.
    const char* menu;
    // Handed to the command runner beside the handler. It is plain text, so renaming the method
    // does not change it.
    const char* name;
    // Called on the main window, so only its own methods fit here. Menus whose handler belongs to
    // a command group are connected one by one in connectActions.
    void (MainWindow::*handler)();
};

// Select, Snap, View and Color are missing here because their handlers are methods of command
// groups. The handlers run on aboutToShow, which Qt emits just before the menu appears, so entry
// states are fresh when the user sees them.
const TWiredMenu wiredMenus[] = {
    {"menu_File", "onFileMenu", &MainWindow::onFileMenu},
    {"menu_Edit", "onEditMenu", &MainWindow::onEditMenu},
    {"menu_Layer", "onLayerMenu", &MainWindow::onLayerMenu},
    {"menu_Filter", "onFilterMenu", &MainWindow::onFilterMenu},
    {"menu_Tool", "onToolMenu", &MainWindow::onToolMenu},
    {"menu_Window", "onWindowMenu", &MainWindow::onWindowMenu},
    {"menu_Help", "onHelpMenu", &MainWindow::onHelpMenu},
    {"menu_Timelapse", "onTimelapseMenu", &MainWindow::onTimelapseMenu},
};

// Every top-level menu but Timelapse releases Alt as it closes.
const char* const wiredMenusReleasingAlt[] = {"menu_File",   "menu_Edit",   "menu_Layer", "menu_Filter",
                                              "menu_Select", "menu_Snap",   "menu_Color", "menu_View",
                                              "menu_Tool",   "menu_Window", "menu_Help"};

// A command of the main window and the name the command log knows it by.
struct TMainWindowSlot {
    const char* name;
    // Takes no arguments, so a recent-file method knows its entry by being a separate method, not
    // by an index passed to it.
    void (MainWindow::*slot)();
};

// The recent-file entries, newest first.
const TMainWindowSlot wiredRecentFiles[] = {
    {"onFileMRU0", &MainWindow::onFileMRU0}, {"onFileMRU1", &MainWindow::onFileMRU1},
    {"onFileMRU2", &MainWindow::onFileMRU2}, {"onFileMRU3", &MainWindow::onFileMRU3},
    {"onFileMRU4", &MainWindow::onFileMRU4}, {"onFileMRU5", &MainWindow::onFileMRU5},
    {"onFileMRU6", &MainWindow::onFileMRU6}, {"onFileMRU7", &MainWindow::onFileMRU7},
};

// Joins the group's form actions to its commands, which run in the command log's scope, and keeps each
// command under its action.
template <class Group>
void connectGroup(MainWindow& window, CommandRunner& commands, Group& group,
                  std::map<ActionId, std::function<void()>>& byAction)
{
    // The list comes from the group's type and the object from the argument, so a new entry in a
    // group's formCommands is connected without a change here.
    for (const TGroupCommand<Group>& wired : Group::formCommands()) {
        // The group is passed by address, so the command works on the window's own group and not
        // on a copy.
        const auto run = commands.slot(wired.name, &group, wired.run);
        // The window is the context object: Qt drops the connection when the window is destroyed.
        QObject::connect(window.ui->action(wired.action), &QAction::triggered, &window, run);
        // Assignment replaces an earlier entry for the same action, but its signal connection
        // stays. If two lists named one action, a click would run both commands and runFormCommand
        // only the later one.
        byAction[wired.action] = run;
    }
}

} // namespace

// Needs a built form and existing groups, since it looks up actions and menus in one and handlers
// in the other. Run it once: a second run would connect everything again, and one click would run
// its command twice. Language entries are connected to toggled and not triggered, so their command
// also runs when code changes the check mark, and both when a mark is set and when it is cleared.
void MainWindow::connectActions()
{
    QAction* aboutQt = ui->action(ActionId::HelpQt);
    aboutQt->setStatusTip(tr("Show the Qt library's About box"));
    // The window's own commands go in before those of the groups, so a group naming the same
    // action would take its place in formCommands_.
    for (const TGroupCommand<MainWindow>& wired : wiredActions) {
        const auto run = groups_->commands.slot(wired.name, this, wired.run);
        connect(ui->action(wired.action), &QAction::triggered, this, run);
        // Keeps the same wrapped callable that the signal runs, so a command started by id passes
        // through the command runner too.
        formCommands_[wired.action] = run;
    }
    // The template is instantiated for each group's type. A group with form commands needs a line
    // here, or its actions do nothing when clicked and runFormCommand does not find them.
    connectGroup(*this, groups_->commands, groups_->edit, formCommands_);
    connectGroup(*this, groups_->commands, groups_->snap, formCommands_);
    connectGroup(*this, groups_->commands, groups_->select, formCommands_);
    connectGroup(*this, groups_->commands, groups_->view, formCommands_);
    connectGroup(*this, groups_->commands, groups_->filter, formCommands_);
    connectGroup(*this, groups_->commands, groups_->layer, formCommands_);
    connectGroup(*this, groups_->commands, groups_->colour, formCommands_);
    connectGroup(*this, groups_->commands, groups_->file, formCommands_);
    connectGroup(*this, groups_->commands, groups_->settingsSync, formCommands_);
    connectGroup(*this, groups_->commands, groups_->docks, formCommands_);
    // The single uploads ask their question when the menu runs them.
    connect(ui->action(ActionId::HelpSyncUploadBrush), &QAction::triggered, this,
            groups_->commands.slot("onHelpSyncUploadBrush",
                                   [this] { groups_->settingsSync.onHelpSyncUploadBrush(false); }));
    // A lambda is used because the upload method takes an argument, which the tables'
    // argument-free method pointers cannot supply. The three upload connections made here are not
    // added to formCommands_.
    connect(ui->action(ActionId::HelpSyncUploadPalette), &QAction::triggered, this,
            groups_->commands.slot("onHelpSyncUploadPalette",
                                   [this] { groups_->settingsSync.onHelpSyncUploadPalette(false); }));
    connect(ui->action(ActionId::HelpSyncUploadMaterial), &QAction::triggered, this,
            groups_->commands.slot("onHelpSyncUploadMaterial",
                                   [this] { groups_->settingsSync.onHelpSyncUploadMaterial(false); }));
    // Goes straight to Qt's own dialog, without the command runner and without an entry in
    // formCommands_.
    connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    // The window is both the object the handler is called on and the context that ends the
    // connection.
    for (const TWiredMenu& wired : wiredMenus)
        connect(ui->menu(QString::fromLatin1(wired.menu)), &QMenu::aboutToShow, this,
                groups_->commands.slot(wired.name, this, wired.handler));
    // The next four menus repeat the pattern of wiredMenus, but with a group as the target. Each
    // method pointer has its group's type, so they cannot share the table's MainWindow pointer
    // type.
    connect(ui->menu(QStringLiteral("menu_Select")), &QMenu::aboutToShow, this,
            groups_->commands.slot("onSelectMenu", &groups_->select, &SelectCommands::onSelectMenu));
    connect(ui->menu(QStringLiteral("menu_Snap")), &QMenu::aboutToShow, this,
            groups_->commands.slot("onSnapMenu", &groups_->snap, &SnapCommands::onSnapMenu));
    connect(ui->menu(QStringLiteral("menu_View")), &QMenu::aboutToShow, this,
            groups_->commands.slot("onViewMenu", &groups_->view, &ViewCommands::onViewMenu));
    connect(ui->menu(QStringLiteral("menu_Color")), &QMenu::aboutToShow, this,
            groups_->commands.slot("onColorMenu", &groups_->colour, &ColourCommands::onColorMenu));
    // One handler serves all the listed menus and is not told which of them closed. It runs
    // however the menu is left, with or without a chosen entry, as aboutToHide covers both.
    for (const char* menu : wiredMenusReleasingAlt)
        connect(ui->menu(QString::fromLatin1(menu)), &QMenu::aboutToHide, this,
                groups_->commands.slot("onMenuHide", this, &MainWindow::onMenuHide));
    groups_->commandHost.connectOptionBars();
    // The place in the table decides the action: i = 2 joins onFileMRU2 to the action two places
    // after File0. The recent-file ids must therefore stay in sequence, and the table's length
    // sets how many entries are connected.
    for (size_t i = 0; i < std::size(wiredRecentFiles); ++i)
        connect(ui->action(actionAfter(ActionId::File0, int(i))), &QAction::triggered, this,
                groups_->commands.slot(wiredRecentFiles[i].name, this, wiredRecentFiles[i].slot));
    // A language entry of the menu reaches the language command as its check mark changes.
    for (QAction* language : groups_->help.languageActions())
        connect(language, &QAction::toggled, this,
                groups_->commands.slot("onHelpLanguageChanged", this, &MainWindow::onHelpLanguageChanged));
}

// Runs the stored command directly, without triggering the QAction. The action's enabled state is
// therefore not consulted and a checkable action's mark does not flip, so any such check has to
// come from the command itself. An action with no stored command, such as a recent-file entry
// connected above, is ignored without notice unless another list supplied it.
void MainWindow::runFormCommand(ActionId action)
{
    // find leaves the map as it is. Indexing with an unknown id would insert an empty function,
    // and calling that throws std::bad_function_call.
    const auto command = formCommands_.find(action);
    if (command != formCommands_.end())
        command->second();
}
